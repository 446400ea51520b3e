// Control: a child window of a window or dialog resource, found by its id
// as a kind of control, with its notifications to the library's handlers.
#pragma once

#include "starview/res_id.h"
#include "starview/window.h"

class Control : public Window {
public:
    ~Control() override;

protected:
    // The control `id` names as `kind` in the parent's resource; a control
    // that does not exist is reported as a missing resource. Two controls
    // may share a number when they are of different kinds.
    Control(Window* parent, const ResId& id, ResourceType kind);
    // A control made in code as a child of `parent`.
    Control(Window* parent, const char* class_name, DWORD style);

    // A notification code the control sent its parent (WM_COMMAND).
    virtual void Notify(WORD code);
    bool Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The control's number in its resource.
    std::uint16_t GetId() const { return m_id; }

private:
    void Bind(HWND hwnd);
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    std::uint16_t m_id{ 0 };
};
