// The message-map macros: a class's constant table of messages and commands
// with the handlers that crack each message into typed arguments.
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/dc.h"
#include "mfc/scroll_bar.h"
#include "mfc/wnd.h"

#include <type_traits>

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                              \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }       \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                       \
        using ThisClass = theClass;                                                         \
        using TheBaseClass = baseClass;                                                     \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                   \
            { 0, 0, 0, 0, nullptr, nullptr } };                                             \
        static const AFX_MSGMAP map = { &TheBaseClass::GetThisMessageMap, &entries[0] };    \
        return &map;                                                                        \
    }

namespace mfc::detail {

// The handler called on the target as the class whose map names it.
template <class Class, auto Handler, class... Args>
auto call(CCmdTarget* pTarget, Args&&... args) {
    return (static_cast<Class*>(pTarget)->*Handler)(std::forward<Args>(args)...);
}

// Handler names a member of Class or of a base; Signature is the type an
// entry's handler must convert to.
template <class Handler, class Signature>
concept handler_of = std::is_convertible_v<Handler, Signature>;

template <class Class, auto Handler, class Signature>
    requires handler_of<decltype(Handler), Signature>
LRESULT dispatch_command(CCmdTarget* pTarget, const AFX_MSG_ARGS&) {
    call<Class, Handler>(pTarget);
    return 0;
}
template <class Class, auto Handler, class Signature>
    requires handler_of<decltype(Handler), Signature>
LRESULT dispatch_command_range(CCmdTarget* pTarget, const AFX_MSG_ARGS& args) {
    call<Class, Handler>(pTarget, args.nID);
    return 0;
}
template <class Class, auto Handler, class Signature>
    requires handler_of<decltype(Handler), Signature>
LRESULT dispatch_update(CCmdTarget* pTarget, const AFX_MSG_ARGS& args) {
    call<Class, Handler>(pTarget, static_cast<CCmdUI*>(args.pExtra));
    return 0;
}
template <class Class, auto Handler, class Signature>
    requires handler_of<decltype(Handler), Signature>
LRESULT dispatch_message(CCmdTarget* pTarget, const AFX_MSG_ARGS& args) {
    return call<Class, Handler>(pTarget, args.wParam, args.lParam);
}

} // namespace mfc::detail

// The dispatcher of a handler of the map's class, checked against the
// signature the entry kind gives (a handler of a base class is accepted).
#define AFX_HANDLER(dispatcher, signature, memberFxn) \
    (&::mfc::detail::dispatcher<ThisClass, &ThisClass::memberFxn, signature>)

#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
      AFX_HANDLER(dispatch_command, void (ThisClass::*)(), memberFxn) },
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
      AFX_HANDLER(dispatch_command_range, void (ThisClass::*)(UINT), memberFxn) },
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
      AFX_HANDLER(dispatch_update, void (ThisClass::*)(CCmdUI*), memberFxn) },
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(idLast), nullptr, \
      AFX_HANDLER(dispatch_update, void (ThisClass::*)(CCmdUI*), memberFxn) },
// A notification of a child control: WM_COMMAND with the control's id and
// the code in the high word of lParam.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    { WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), nullptr, \
      AFX_HANDLER(dispatch_command, void (ThisClass::*)(), memberFxn) },
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)

// LRESULT handler(WPARAM, LPARAM) for a message by number, or by the number
// RegisterWindowMessage gave (a UINT variable set before windows are made).
#define ON_MESSAGE(message, memberFxn) \
    { static_cast<UINT>(message), 0, 0, 0, nullptr, \
      AFX_HANDLER(dispatch_message, LRESULT (ThisClass::*)(WPARAM, LPARAM), memberFxn) },
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    { 0xC000, 0, 0, 0, &(nMessageVariable), \
      AFX_HANDLER(dispatch_message, LRESULT (ThisClass::*)(WPARAM, LPARAM), memberFxn) },

#include "mfc/message_map_wm.h"
