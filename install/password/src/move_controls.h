// Controls that also report the mouse moving over them, so that the main
// dialog can show a hint for the control under the mouse.
#pragma once

#include "starview/button.h"
#include "starview/edit.h"
#include "starview/link.h"
#include "starview/list_box.h"

// The control's own mouse-move handling, then the move handler (called
// with the control as a Window*; an empty one does nothing).
template <class Base> class MouseReporting : public Base {
public:
    MouseReporting(Window* parent, const ResId& id) : Base(parent, id) {}
    void SetMoveHdl(const Link& link) { linkMouseMove = link; }
    void MouseMove(const MouseEvent& event) override {
        Base::MouseMove(event);
        linkMouseMove.Call(static_cast<Window*>(this));
    }

private:
    Link linkMouseMove;
};

using MoveMultiListBox = MouseReporting<MultiListBox>;
using MovePushButton = MouseReporting<PushButton>;
using MoveEdit = MouseReporting<Edit>;
using MoveCancelButton = MouseReporting<CancelButton>;
