// The message boxes of the maintenance dialog, all captioned "Maintenance
// Message": a numbered message of the environment library with its inserts.
#pragma once

#include "win/types.h"

#include <string>

class Window;

namespace tendrow {

inline constexpr const char* BOX_CAPTION = "Maintenance Message";

class MaintenanceBoxes {
public:
    virtual ~MaintenanceBoxes() = default;
    virtual void error(WORD number, const std::string& insert1 = {}, const std::string& insert2 = {}) = 0;
    virtual void info(WORD number, const std::string& insert1 = {}) = 0;
    // A question: true for yes.
    virtual bool ask(WORD number, const std::string& insert1 = {}) = 0;
};

// The environment library's boxes, owned by `parent` (may be null).
class EnvironmentBoxes : public MaintenanceBoxes {
public:
    explicit EnvironmentBoxes(Window* parent) : m_parent(parent) {}
    void error(WORD number, const std::string& insert1, const std::string& insert2) override;
    void info(WORD number, const std::string& insert1) override;
    bool ask(WORD number, const std::string& insert1) override;

private:
    Window* m_parent;
};

} // namespace tendrow
