// FileDialog: the window layer's open-file dialog with a path, named
// filters and the current filter.
#pragma once

#include "starview/string.h"

#include <utility>
#include <vector>

class Window;

class FileDialog {
public:
    explicit FileDialog(Window* parent) : m_parent(parent) {}
    void SetPath(const String& path) { m_path = path; }
    const String& GetPath() const { return m_path; }
    void AddFilter(const String& name, const String& mask) { m_filters.emplace_back(name, mask); }
    // The filter of that name becomes current; an unknown name changes nothing.
    void SetCurFilter(const String& name);
    String GetCurFilter() const;
    // 1 with the chosen path, 0 when cancelled.
    short Execute();

private:
    Window* m_parent;
    String m_path;
    std::vector<std::pair<String, String>> m_filters;
    std::size_t m_current{ 0 };
};
