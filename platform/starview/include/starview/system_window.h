// SystemWindow: what top-level windows and dialogs share: closing that a
// window may refuse, and the commands of their controls and menus.
#pragma once

#include "starview/window.h"

class SystemWindow : public Window {
public:
    // Asked when the user closes the window (the close box, the system
    // menu): false keeps it open. The bases really close.
    virtual bool Close() = 0;

protected:
    explicit SystemWindow(Window* parent) : Window(parent) {}
    // A command goes to the control that sent it, else to the menu holding
    // the item; owner-drawn items to their control.
    bool Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;
};
