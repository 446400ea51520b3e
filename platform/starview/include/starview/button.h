// Buttons of dialogs: push buttons (OK, Cancel and Help ones with their own
// default actions) and check boxes, each with a click handler.
#pragma once

#include "starview/control.h"

class PushButton : public Control {
public:
    PushButton(Window* parent, const ResId& id) : PushButton(parent, id, ResourceType::push_button) {}
    void SetClickHdl(const Link& link) {
        m_click = link;
        m_has_click = true;
    }
    // The base calls the click handler.
    virtual void Click();
    // Makes it the dialog's default button (Enter presses it), or a plain one.
    void SetDefault(bool is_default = true);

protected:
    PushButton(Window* parent, const ResId& id, ResourceType kind) : Control(parent, id, kind) {}
    void Notify(WORD code) override;
    bool HasClickHdl() const { return m_has_click; }

private:
    Link m_click;
    bool m_has_click{ false };
};

// Ends its dialog with RET_OK unless a click handler is set.
class OKButton : public PushButton {
public:
    OKButton(Window* parent, const ResId& id) : PushButton(parent, id, ResourceType::ok_button) {}
    void Click() override;
};

// Ends its dialog with RET_CANCEL unless a click handler is set.
class CancelButton : public PushButton {
public:
    CancelButton(Window* parent, const ResId& id) : PushButton(parent, id, ResourceType::cancel_button) {}
    void Click() override;
};

// Shows the help of its dialog's help id (its own when the dialog has none)
// unless a click handler replaces that.
class HelpButton : public PushButton {
public:
    HelpButton(Window* parent, const ResId& id) : PushButton(parent, id, ResourceType::help_button) {}
    void Click() override;
};

class CheckBox : public Control {
public:
    CheckBox(Window* parent, const ResId& id) : Control(parent, id, ResourceType::check_box) {}
    void Check(bool checked = true);
    bool IsChecked() const;
    void SetClickHdl(const Link& link) { m_click = link; }
    virtual void Click() { m_click.Call(this); }

protected:
    void Notify(WORD code) override;

private:
    Link m_click;
};
