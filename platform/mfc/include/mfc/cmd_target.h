// Command targets: objects with a message map, the search of a command
// through it, and the update request each command is asked before it runs.
#pragma once

#include "mfc/framework_ids.h"
#include "mfc/object.h"

class CCmdTarget;
class CCmdUI;

// In a class that has a message map of its own (BEGIN_MESSAGE_MAP).
#define DECLARE_MESSAGE_MAP()                      \
public:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();  \
    const AFX_MSGMAP* GetMessageMap() const override;

// What one message-map entry passes its handler.
struct AFX_MSG_ARGS {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;       // the command of a command entry
    void* pExtra;   // the CCmdUI of an update request
};

// Calls the handler an entry names, on the target, with the message cracked
// into the handler's arguments; the answer is the message's result.
using AFX_DISPATCH = LRESULT (*)(CCmdTarget* pTarget, const AFX_MSG_ARGS& args);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;              // WM_COMMAND for commands and notifications
    UINT nCode;                 // the notification code of a WM_COMMAND entry
    UINT nID;                   // the command or control id (first of a range)
    UINT nLastID;               // the last id of a range
    const UINT* pRegistered;    // the variable holding a registered message's number
    AFX_DISPATCH pfnDispatch;   // nullptr ends the map
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // nullptr for CCmdTarget's
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Who would handle a command, filled instead of running it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Runs the handler of nID with notification nCode in this target's map
    // (or fills pHandlerInfo instead when given); FALSE when there is none.
    // Derived targets route on to the next target.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor, counted: it shows until every begin has its end.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

protected:
    CCmdTarget() = default;
    // The first entry of the map chain for a message (and, for WM_COMMAND,
    // a code and an id), or nullptr.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

// The state of one command's user-interface item (menu item, tool-bar
// button, status-bar pane) asked of the command's update handler.
class CCmdUI {
public:
    UINT m_nID { 0 };
    UINT m_nIndex { 0 };             // the item's index in its menu or bar
    UINT m_nIndexMax { 0 };
    class CMenu* m_pMenu { nullptr }; // the menu holding the item, if any
    class CWnd* m_pOther { nullptr }; // the bar holding the item, if any
    BOOL m_bEnableChanged { FALSE };
    BOOL m_bContinueRouting { FALSE };

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target's update handler; a command that has none and no
    // command handler either is disabled when bDisableIfNoHandler is set.
    // TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// Routes an update request through the target and tells whether the
// command would be enabled: no handler means disabled.
BOOL AfxIsCommandEnabled(CCmdTarget* pTarget, UINT nID);
