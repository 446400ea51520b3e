// CCmdTarget: the search of the message map chain and the command path
// through one target, and the wait cursor it begins and ends.
#include "mfc/cmd_target.h"

#include "mfc/win_app.h"

// Finds the handler for a message or command and runs it on this target. FindMessageEntry walks
// from the map of the object's own class to the base maps and takes the first match, so a derived
// entry hides a base one. OnCmdMsg builds on that search for commands, while the wait cursor calls
// pass a change of 1, -1 or 0 to the application.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, nullptr, nullptr } };
    static const AFX_MSGMAP map = { nullptr, &entries[0] };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// A registered message matches by its run-time number, and a number of 0 matches nothing. Commands
// also need the same code and an id within nID..nLastID, both ends included.
static bool entry_takes(const AFX_MSGMAP_ENTRY& e, UINT nMessage, UINT nCode, UINT nID) {
    if (e.pRegistered)
        return *e.pRegistered != 0 && *e.pRegistered == nMessage;
    if (e.nMessage != nMessage)
        return false;
    if (nMessage != WM_COMMAND)
        return true;
    return e.nCode == nCode && nID >= e.nID && nID <= e.nLastID;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfnDispatch; ++e)
            if (entry_takes(*e, nMessage, nCode, nID))
                return e;
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (nID == ID_SEPARATOR)
        return FALSE;
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (!e)
        return FALSE;
    // With pHandlerInfo the call only reports who would handle the command; nothing is run.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = e;
        return TRUE;
    }
    const AFX_MSG_ARGS args { WM_COMMAND, static_cast<WPARAM>(nID), 0, nID, pExtra };
    if (static_cast<UINT>(nCode) != CN_UPDATE_COMMAND_UI) {
        e->pfnDispatch(this, args);
        return TRUE;
    }
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    // Cleared first, so the update counts as handled unless the handler sets it again.
    pCmdUI->m_bContinueRouting = FALSE;
    e->pfnDispatch(this, args);
    return !pCmdUI->m_bContinueRouting;
}

void CCmdTarget::BeginWaitCursor() { AfxGetApp()->DoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { AfxGetApp()->DoWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { AfxGetApp()->DoWaitCursor(0); }
