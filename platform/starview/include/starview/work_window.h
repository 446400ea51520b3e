// WorkWindow: a top-level window made from a window resource (its controls
// with it) or in code, with its icon, title, state, menu and close.
#pragma once

#include "starview/res_id.h"
#include "starview/system_window.h"
#include "starview/win_bits.h"

class Icon;

class WorkWindow : public SystemWindow {
public:
    // From a window resource: positions and sizes in application-font
    // units, made hidden.
    WorkWindow(Window* parent, const ResId& id);
    // Made in code, hidden.
    WorkWindow(Window* parent, WinBits style);
    ~WorkWindow() override;

    // The base really closes: the main window of a running application
    // ends its loop (and is destroyed after it), any other is destroyed.
    bool Close() override;
    // Destroys the window now.
    void Destroy() { DestroyHandle(); }

    void SetIcon(const Icon& icon);
    bool IsMinimized() const;
    bool IsMaximized() const;
    void Minimize();
    void Maximize();
    void Restore();

    // The class of the library's top-level windows.
    static const char* ClassName();

protected:
    bool Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Make(DWORD style, const char* caption, const RECT& client);
};

// Application-font units of a window resource in pixels, through the
// dialog base units: x and width by a quarter of the base width, y and
// height by an eighth of the base height.
RECT DialogUnitsToPixels(short x, short y, short cx, short cy);
