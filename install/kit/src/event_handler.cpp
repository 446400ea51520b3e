// Handler slots and the dispatcher.
#include "kit/event_handler.h"

#include "kit/hard_fail.h"
#include "kit/kit_base.h"

#include <cstdio>
#include <cstring>

// Delivers each event to the handler stored for its category. EventHandler::Invoke picks the slot,
// and the slot's own Invoke calls the stored function with the stored owner and passes its answer
// back, or answers 0 when disabled. A new dispatcher is the owner of its own slots:
// DEFAULTEVENTHANDLER casts the owner back and calls DefaultHandler. Component traces are separate
// flags beside the slots.
estate_t EventDef::Enable(estate_t state) {
    if (!pfHandler)
        RAISEHARDFAIL("eventdef.cpp", 91, "(pfHandler != NULL)");
    const estate_t old = static_cast<estate_t>(Enabled);
    Enabled = state;
    return old;
}

WORD EventDef::Invoke(ecat_t category, WORD component, emedia_t media, WORD n, const void* data,
                      DWORD length) const {
    if (!IsEnabled())
        return 0;
    if (!pfHandler)
        RAISEHARDFAIL("eventdef.cpp", 136, "(pfHandler != NULL)");
    return pfHandler(pHandlerOwner, category, component, media, n, data, length);
}

static constexpr const char* HANDLER_SOURCE = "eventhnd.cpp";

static ecat_t checked(ecat_t category) {
    // The category indexes Handlers, so one out of range has to end the program before the array
    // is touched.
    if (category > ECAT_MAX)
        RAISEHARDFAIL(HANDLER_SOURCE, 0, "(Category <= ECAT_MAX)");
    return category;
}

EventHandler::EventHandler() {
    for (WORD c = 0; c < ECAT_NUM; ++c)
        SetHandler(static_cast<ecat_t>(c), this, DEFAULTEVENTHANDLER);
    // This has to follow the loop, because SetHandler enables every slot it fills.
    Enable(ECAT_DEBUG, ESTATE_DISABLE);
}

const EventDef& EventHandler::Slot(ecat_t category) const { return Handlers[checked(category)]; }

estate_t EventHandler::Enable(ecat_t category, estate_t state) { return Handlers[checked(category)].Enable(state); }

// The dispatcher's count of traces on lets KitBase::Traced answer without a
// call while none is.
WORD EventHandler::EnableComponentTrace(WORD component, estate_t state) {
    const WORD old = DebugFlags.SetF(component, state);
    // Only a real change on the shared dispatcher moves the count: turning on a trace twice adds 1
    // once, so turning it off once brings the count back.
    if (this == &KitBase::Events() && (old != 0) != (state != 0))
        KitBase::TracedComponents += state ? 1 : -1;
    return old;
}

WORD EventHandler::SetHandler(ecat_t category, void* owner, PFHANDLER handler) {
    if (!handler)
        RAISEHARDFAIL(HANDLER_SOURCE, 226, "(pfNewHandler != NULL)");
    if (!owner)
        RAISEHARDFAIL(HANDLER_SOURCE, 227, "(pOwner != NULL)");
    EventDef& slot = Handlers[checked(category)];
    // Owner and function are replaced together, and the slot is then enabled even if the category
    // was disabled before.
    slot = EventDef(owner, handler);
    slot.Enable(ESTATE_ENABLE);
    return 0;
}

EventDef* EventHandler::GetHandler(ecat_t category) { return &Handlers[checked(category)]; }

WORD EventHandler::Invoke(ecat_t category, WORD component, emedia_t media, WORD n, const void* data,
                          DWORD length) const {
    // Tested ahead of Slot, whose check would be a hard fail, so signalling an unknown category
    // just answers 0.
    if (category > ECAT_MAX)
        return 0;
    return Slot(category).Invoke(category, component, media, n, data, length);
}

WORD EventHandler::DefaultHandler(ecat_t category, WORD, emedia_t media, WORD, const void* data, DWORD) {
    if (media != EMEDIA_TEXT || !data)
        return 0;
    const char* text = static_cast<const char*>(data);
    switch (category) {
    case ECAT_PROGRESS:
    case ECAT_PROGRAM:
        std::fputs(text, stdout);
        // A progress text may lack a line end, and without the flush stdout could hold it back.
        std::fflush(stdout);
        return 1;
    case ECAT_ERROR:
    case ECAT_FATAL:
        std::fputs(text, stderr);
        return 1;
    default:
        return 0;
    }
}

WORD DEFAULTEVENTHANDLER(void* owner, ecat_t category, WORD component, emedia_t media, WORD n, const void* data,
                         DWORD length) {
    return static_cast<EventHandler*>(owner)->DefaultHandler(category, component, media, n, data, length);
}
