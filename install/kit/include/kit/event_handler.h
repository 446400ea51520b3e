// Event categories, handler slots and the dispatcher that holds one slot a
// category and a trace switch a component.
#pragma once

#include "kit/flag_set.h"

#include "win/types.h"

enum ecat_t : WORD {
    ECAT_PROGRESS = 0,
    ECAT_PROGRAM = 1,
    ECAT_ERROR = 2,
    ECAT_FATAL = 3,
    ECAT_NOTIFY = 4,
    ECAT_DEBUG = 5,
    ECAT_NUM = 6,
    ECAT_MAX = 5,
};

enum estate_t : WORD { ESTATE_DISABLE = 0, ESTATE_ENABLE = 1 };

enum emedia_t : WORD {
    EMEDIA_CONTROL = 0, // data is not text
    EMEDIA_TEXT = 1,    // data is a NUL-ended text
};

enum compid_t : WORD {
    kb_KitBase = 0,
    kb_TextLine = 1,
    kb_File = 2,
    kb_FileContents = 3,
    kb_Element = 4,
    kb_DLinkList = 5,
    kb_FileName = 6,
    kb_FC_Text = 7,
    kb_LastTrace = 7,
};

enum kit_handleret_t : WORD { EVENT_HALT = 0, EVENT_CONTINUE = 1 };

constexpr WORD KBMAXDEBUGITEMS = 50;

using PFHANDLER = WORD (*)(void* owner, ecat_t category, WORD component, emedia_t media, WORD n, const void* data,
                           DWORD length);

// One handler slot.
class EventDef {
public:
    EventDef() = default;
    EventDef(void* owner, PFHANDLER handler)
        : pHandlerOwner(owner), pfHandler(handler) { }

    estate_t Enable(estate_t state);
    bool IsEnabled() const { return Enabled == ESTATE_ENABLE; }
    WORD Invoke(ecat_t category, WORD component, emedia_t media, WORD n, const void* data, DWORD length) const;

    bool operator==(const EventDef& other) const {
        return pHandlerOwner == other.pHandlerOwner && pfHandler == other.pfHandler;
    }

    void* pHandlerOwner { nullptr };
    PFHANDLER pfHandler { nullptr };
    WORD Enabled { ESTATE_DISABLE };
};

// The dispatcher: DEFAULTEVENTHANDLER on every category at first, all
// enabled but ECAT_DEBUG, every component trace off.
class EventHandler {
public:
    EventHandler();

    estate_t Enable(ecat_t category, estate_t state);
    // Inline, as they are asked around every traced call.
    bool IsEnabled(ecat_t category) const { return category <= ECAT_MAX && Handlers[category].IsEnabled(); }
    WORD EnableComponentTrace(WORD component, estate_t state);
    bool IsComponentTrace(WORD component) const { return DebugFlags.TestF(component) != 0; }
    WORD SetHandler(ecat_t category, void* owner, PFHANDLER handler);
    EventDef* GetHandler(ecat_t category);
    WORD Invoke(ecat_t category, WORD component, emedia_t media, WORD n, const void* data, DWORD length) const;

    // Text events to standard output (progress, program) or standard error
    // (error, fatal); everything else is not written.
    WORD DefaultHandler(ecat_t category, WORD component, emedia_t media, WORD n, const void* data, DWORD length);

private:
    const EventDef& Slot(ecat_t category) const;

    FlagSet DebugFlags { KBMAXDEBUGITEMS };
    EventDef Handlers[ECAT_NUM];
};

WORD DEFAULTEVENTHANDLER(void* owner, ecat_t category, WORD component, emedia_t media, WORD n, const void* data,
                         DWORD length);
