// KitBase: identity, the shared statics, and the three forms of SigEvent.
// Nothing on the event path makes kit objects, so traces never recurse.
#include "kit/kit_base.h"

#include "kit/hard_fail.h"

#include "zelenvw.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Gives each object a number and passes its events to one shared EventHandler. The two plain
// SigEvent forms hand text or data straight on, while SigEventArgs first turns a run of codes and
// values into inserts, has ZELGETMESSAGE build the text from MsgFile and then invokes the handler.
// Register, run by both constructors, also switches on the program, error and fatal categories
// once hInstance is set. The enable and trace calls act on the same handler, so a change made
// through one object holds for the others.
static constexpr const char* SOURCE = "kitbase.cpp";

const char* const KitBase::ClassName = "UnidentifiedClass";
DWORD KitBase::NumObj = 0;
WORD KitBase::bHandlersInitialized = 0;
const char* const KitBase::MsgFile = "ZEL.MSG";
PFTERMINATE KitBase::pfTerminateHandler = nullptr;
HINSTANCE KitBase::hInstance = 0;
int KitBase::TracedComponents = 0;

// Called within this file without going through the library's symbol
// table: TracedNow asks for it around every traced call.
static EventHandler& dispatcher() {
    static EventHandler events;
    return events;
}

EventHandler& KitBase::Events() { return dispatcher(); }

void KitBase::Register() {
    m_id = ++NumObj;
    // Objects made before hInstance is set get a number but leave this undone; the first one made
    // afterwards does it, and the flag keeps it from being repeated.
    if (bHandlersInitialized == 0 && hInstance != 0) {
        bHandlersInitialized = 1;
        pfTerminateHandler = DefaultTerminateHandler;
        Events().Enable(ECAT_PROGRAM, ESTATE_ENABLE);
        Events().Enable(ECAT_ERROR, ESTATE_ENABLE);
        Events().Enable(ECAT_FATAL, ESTATE_ENABLE);
    }
}

KitBase::KitBase() { Register(); }

// A copy is an object of its own and takes a new number, not that of its source.
KitBase::KitBase(const KitBase&) { Register(); }

KitBase::~KitBase() = default;

const char* KitBase::GetClassName() const { return ClassName; }

char* KitBase::ObjId(char* buffer) const {
    const std::string id = ObjId();
    // The buffer needs room for KB_MAXOBJIDLENG bytes: the string form has cut the id to one less,
    // which leaves space for the NUL.
    std::memcpy(buffer, id.c_str(), id.size() + 1);
    return buffer;
}

std::string KitBase::ObjId() const {
    std::string id = "[" + std::string(GetClassName()) + std::to_string(m_id) + "]";
    // An id reads like [FileName12]; one that is too long loses its last characters, the closing
    // bracket included.
    if (id.size() > KB_MAXOBJIDLENG - 1)
        id.resize(KB_MAXOBJIDLENG - 1);
    return id;
}

WORD KitBase::SigEvent(ecat_t category, WORD component, const char* text) const {
    return Events().Invoke(category, component, EMEDIA_TEXT, 0, text, 0);
}

WORD KitBase::SigEvent(ecat_t category, WORD component, emedia_t media, WORD n, const void* data) const {
    return Events().Invoke(category, component, media, n, data, 0);
}

namespace {

// Reads the arguments after the codes one at a time.
class ArgReader {
public:
    ArgReader(const KitArg* args, std::size_t count)
        : m_args(args), m_count(count) { }

    bool More() const { return m_next < m_count; }
    const KitArg& Next() {
        // Stops a call whose codes ask for more values than were passed, instead of reading past
        // the array.
        if (m_next >= m_count)
            RAISEHARDFAIL(SOURCE, 0, "Program error: Missing argument for a DDT.");
        return m_args[m_next++];
    }

private:
    const KitArg* m_args;
    std::size_t m_count;
    std::size_t m_next { 0 };
};

std::string undefined_ddt(std::size_t position, std::int32_t code, WORD number, const std::string* inserts,
                          std::size_t count) {
    std::string text = "Program error: Undefined DDT in position " + std::to_string(position) + ": " +
                       std::to_string(code) + " processing message " + std::to_string(static_cast<short>(number)) +
                       ".\n";
    // The inserts gathered so far are added, so the message shows how far the arguments made
    // sense.
    for (std::size_t i = 0; i < count; ++i)
        text += inserts[i];
    return text + "\n";
}

} // namespace

// codes counts the codes alone, count the codes and their values together. BackupPhysicalFile
// signals 3 codes with one value each, so 6 arguments; codes such as dat_objid and dat_void take
// no value.
WORD KitBase::SigEventArgs(ecat_t category, WORD component, WORD number, WORD codes, const KitArg* args,
                           std::size_t count) const {
    const EventHandler& events = dispatcher();
    // An event in a disabled category costs only this test and returns 0 before any insert is
    // built.
    if (!events.IsEnabled(category))
        return 0;
    if (category == ECAT_DEBUG && !events.IsComponentTrace(component))
        return 0;

    std::string inserts[KB_MAXARGS];
    std::size_t used = 0;
    bool join = false;
    ArgReader reader(args, count);
    // A joined value goes onto the previous insert, else into a new one
    // (also for a code that should not follow dat_catnext).
    auto put = [&](const std::string& text) {
        // After dat_catnext the next value goes onto the insert before it: A, dat_catnext, B gives
        // the single insert A|B.
        if (join) {
            inserts[used - 1] += text;
            join = false;
        } else {
            inserts[used++] = text;
        }
    };
    for (std::size_t position = 1; position <= codes; ++position) {
        // A joined value needs no new slot, so it is let through even when the slots are used up.
        if (used == KB_MAXARGS && !join)
            RAISEHARDFAIL(SOURCE, 197, "Program error:  Too many DDTs.");
        const KitArg& code = reader.Next();
        // The range is checked before the cast to ddt_t. dat_char is taken as the highest code, so
        // a code added above it would be refused here.
        if (code.kind != KitArg::Kind::number || code.number < 0 || code.number > dat_char)
            RAISEHARDFAIL(SOURCE, 279,
                          undefined_ddt(position, code.kind == KitArg::Kind::number ? code.number : -1, number,
                                        inserts, used)
                              .c_str());
        switch (static_cast<ddt_t>(code.number)) {
        case dat_objid:
            put(ObjId());
            break;
        case dat_pchar: {
            const KitArg& value = reader.Next();
            if (value.kind != KitArg::Kind::text || !value.text)
                RAISEHARDFAIL(SOURCE, 202, "(pTemp != NULL)");
            put(value.text);
            break;
        }
        case dat_long:
        case dat_ulong:
            put(std::to_string(reader.Next().number));
            break;
        case dat_char:
            put(std::string(1, static_cast<char>(reader.Next().number & 0xFF)));
            break;
        case dat_void:
            put("void");
            break;
        case dat_ellip:
            put("...");
            break;
        case dat_seeit:
            put("=>");
            break;
        case dat_catnext:
            if (used == 0)
                RAISEHARDFAIL(SOURCE, 0, "Program error: DDT catnext without a previous insert.");
            inserts[used - 1] += "|";
            join = true;
            break;
        }
    }

    const char* table[KB_MAXARGS] {};
    for (std::size_t i = 0; i < used; ++i) {
        // Cut before c_str() is taken, since changing a string can invalidate that pointer. For
        // the same reason inserts must stay untouched until the message has been built.
        if (inserts[i].size() > KB_MAXARGLENG - 1)
            inserts[i].resize(KB_MAXARGLENG - 1);
        table[i] = inserts[i].c_str();
    }
    char buffer[BuffLength];
    WORD length = 0;
    WORD r = ZELGETMESSAGE(table, static_cast<WORD>(used), buffer, BuffLength, number, MsgFile, &length);
    // A message that cannot be fetched does not drop the event: it goes out with the error and
    // message numbers as its text.
    if (r != 0)
        std::snprintf(buffer, sizeof buffer, "Error %d retrieving message %d from \"%s\".\n", static_cast<short>(r),
                      static_cast<short>(number), MsgFile);
    return Events().Invoke(category, component, EMEDIA_TEXT, 0, buffer, 0);
}

WORD KitBase::SetHandler(ecat_t category, void* owner, PFHANDLER handler) {
    return Events().SetHandler(category, owner, handler);
}

estate_t KitBase::Enable(ecat_t category, estate_t state) { return Events().Enable(category, state); }

bool KitBase::IsEnabled(ecat_t category) { return Events().IsEnabled(category); }

WORD KitBase::EnableComponentTrace(WORD component, estate_t state) {
    return Events().EnableComponentTrace(component, state);
}

bool KitBase::IsComponentTrace(WORD component) { return Events().IsComponentTrace(component); }

bool KitBase::TracedNow(WORD component) {
    const EventHandler& events = dispatcher();
    // The number is tested before the handler is asked about it, so a component above
    // KBMAXDEBUGITEMS is just not traced.
    return events.IsEnabled(ECAT_DEBUG) && component <= KBMAXDEBUGITEMS && events.IsComponentTrace(component);
}

// Returns the old handler so that the caller can put it back; that is null until Register or a
// caller has set one.
PFTERMINATE KitBase::SetTerminateHandler(PFTERMINATE handler) {
    PFTERMINATE old = pfTerminateHandler;
    pfTerminateHandler = handler;
    return old;
}

// Leaves with status 1, which tells this ending apart from the 99 of a hard fail.
void KitBase::DefaultTerminateHandler() { std::exit(1); }
