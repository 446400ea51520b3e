// SpinButton: an up and a down arrow, each calling its handler when
// clicked and again and again while held.
#pragma once

#include "starview/control.h"

class SpinButton : public Control {
public:
    SpinButton(Window* parent, const ResId& id) : Control(parent, id, ResourceType::spin_button) {}
    void SetUpHdl(const Link& link) { m_up = link; }
    void SetDownHdl(const Link& link) { m_down = link; }
    virtual void Up() { m_up.Call(this); }
    virtual void Down() { m_down.Call(this); }

protected:
    void Notify(WORD code) override;

private:
    Link m_up;
    Link m_down;
};
