// The event routing between the kit's one set of handler slots and the
// interpreters of the process.
#include "event_router.h"

#include "interp/interpreter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kav_router {

namespace {

// Fills the kit's handler slots with one function while at least one interpreter is registered,
// and passes each event on to a single interpreter. Register and Unregister keep the list of
// living interpreters, Active objects keep the stack of those at work, and target() chooses from
// both when an event arrives. All of them share the one Routes object.
struct Routes {
    std::vector<Interpreter*> alive;  // construction order
    std::vector<Interpreter*> active; // innermost last
    std::array<EventDef, ECAT_NUM> saved{};
};

Routes& routes() {
    static Routes r;
    return r;
}

Interpreter* target() {
    Routes& r = routes();
    if (!r.active.empty())
        return r.active.back();
    return r.alive.empty() ? nullptr : r.alive.back();
}

// The order in which the slots are taken and enabled.
constexpr std::array<ecat_t, ECAT_NUM> ORDER{ECAT_PROGRESS, ECAT_PROGRAM, ECAT_ERROR,
                                             ECAT_FATAL,    ECAT_DEBUG,   ECAT_NOTIFY};

WORD ExternInterpMsgHandler(void*, ecat_t category, WORD component, emedia_t media, WORD n, const void* data,
                            DWORD length) {
    Interpreter* interp = target();
    return interp ? interp->InterpMsgHandler(category, component, media, n, data, length) : 0;
}

} // namespace

void Register(Interpreter* interp) {
    Routes& r = routes();
    // Saving happens only for the first interpreter. A second save would record the router's own
    // handler, and the last Unregister would then put that back.
    if (r.alive.empty()) {
        for (ecat_t c : ORDER)
            r.saved[c] = *KitBase::Events().GetHandler(c);
        for (ecat_t c : ORDER)
            KitBase::SetHandler(c, &r, ExternInterpMsgHandler);
    }
    r.alive.push_back(interp);
    for (ecat_t c : ORDER)
        KitBase::Enable(c, ESTATE_ENABLE);
}

void Unregister(Interpreter* interp) {
    Routes& r = routes();
    std::erase(r.alive, interp);
    // Removes every entry of the interpreter, so target() cannot return it after its destruction.
    std::erase(r.active, interp);
    if (r.alive.empty())
        for (ecat_t c : ORDER)
            *KitBase::Events().GetHandler(c) = r.saved[c];
}

Active::Active(Interpreter* interp) : m_interp(interp) {
    routes().active.push_back(interp);
}

Active::~Active() {
    auto& active = routes().active;
    // Searched from the innermost end, as one interpreter may be stacked twice: from A, B, A the
    // last A goes. After Unregister there may be nothing left to find.
    auto it = std::find(active.rbegin(), active.rend(), m_interp);
    if (it != active.rend())
        active.erase(std::next(it).base());
}

} // namespace kav_router
