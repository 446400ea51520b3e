// DDE instances, service names, string handles and data handles.
#include "dde/dde_state.h"

#include "desktop/desktop_state.h"
#include "kernel/ansi_chars.h"
#include "win/kernel.h"

#include <algorithm>
#include <cstring>

namespace dde {

// Keeps the process's DDE instances and data blocks in maps keyed by handle, while string handles
// are global atoms and service names are also recorded in the desktop state. DdeInitialize creates
// the id that the calls taking an instance look up first, and an unknown id makes them fail. Data
// handles are looked up without an instance. The maps live in one function-local State, built on
// first use.
State& state() {
    static State s;
    return s;
}

Instance* instance(DWORD inst) {
    auto it = state().instances.find(inst);
    return it == state().instances.end() ? nullptr : &it->second;
}

// Handles count up from 0x10000, so 0 stays free to mean failure.
HDDEDATA make_data(std::string bytes, UINT format, HSZ item) {
    State& s = state();
    HDDEDATA h = s.next_data++;
    s.data[h] = DataBlock { std::move(bytes), format, item };
    return h;
}

std::string atom_text(HSZ hsz) {
    if (!hsz)
        return {};
    char buf[256] = {};
    // The returned length bounds the string, so an atom without a name gives an empty string.
    UINT n = GlobalGetAtomName(static_cast<ATOM>(hsz), buf, sizeof buf);
    return std::string(buf, n);
}

// Takes this program's records of the names off the desktop (all of the
// instance's names when `names` is empty).
static void drop_services(const std::vector<std::string>& names) {
    int pid = desktop::own_pid();
    desktop::with_state([&](desktop::State& s) {
        std::erase_if(s.services, [&](const desktop::ServiceRecord& v) {
            // An empty list matches nothing, so callers pass the full list to drop every name. The
            // pid test leaves other programs' records of the same name alone.
            return v.pid == pid && std::any_of(names.begin(), names.end(), [&](const std::string& n) {
                       return kernel::ansi_same_text(n, v.name);
                   });
        });
    });
}

} // namespace dde

using dde::state;

UINT DdeInitialize(LPDWORD inst, PFNCALLBACK callback, DWORD flags, DWORD) {
    // A null callback is accepted only together with APPCMD_CLIENTONLY.
    if (!inst || (!callback && !(flags & APPCMD_CLIENTONLY)))
        return DMLERR_INVALIDPARAMETER;
    if (*inst) {
        // Re-initialising changes the flags of an existing instance.
        dde::Instance* in = dde::instance(*inst);
        if (!in)
            return DMLERR_INVALIDPARAMETER;
        // The stored callback, last error and services stay as they were; the callback argument is
        // ignored here.
        in->flags = flags;
        return DMLERR_NO_ERROR;
    }
    dde::serve_peers();
    // Ids start at 1, because *inst == 0 is what asks for a new instance.
    DWORD id = state().next_instance++;
    state().instances[id] = dde::Instance { callback, flags, DMLERR_NO_ERROR, {} };
    *inst = id;
    return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD inst) {
    dde::Instance* in = dde::instance(inst);
    if (!in)
        return FALSE;
    // The instance is erased last: `in` points into the map, and its service list is still needed
    // to find the desktop records.
    dde::end_conversations(inst);
    dde::drop_services(in->services);
    state().instances.erase(inst);
    return TRUE;
}

UINT DdeGetLastError(DWORD inst) {
    dde::Instance* in = dde::instance(inst);
    if (!in)
        return DMLERR_DLL_NOT_INITIALIZED;
    // Reading the error clears it, so a second call in a row returns DMLERR_NO_ERROR.
    UINT e = in->last_error;
    in->last_error = DMLERR_NO_ERROR;
    return e;
}

HDDEDATA DdeNameService(DWORD inst, HSZ service, HSZ, UINT command) {
    dde::Instance* in = dde::instance(inst);
    if (!in || (in->flags & APPCMD_CLIENTONLY))
        return 0;
    // Unregistering is tested first, so it wins if both command bits are set. It returns 1 even
    // when no name matched.
    if (command & DNS_UNREGISTER) {
        // Service 0 drops every name of the instance.
        std::vector<std::string> names = service ? std::vector<std::string> { dde::atom_text(service) } : in->services;
        dde::drop_services(names);
        std::erase_if(in->services, [&](const std::string& n) {
            return std::any_of(names.begin(), names.end(), [&](const std::string& m) { return kernel::ansi_same_text(n, m); });
        });
        return 1;
    }
    if (!(command & DNS_REGISTER) || !service)
        return 0;
    std::string name = dde::atom_text(service);
    if (name.empty())
        return 0;
    // The name is kept twice: here so the instance can later withdraw it, and in the desktop state
    // together with the pid.
    in->services.push_back(name);
    int pid = desktop::own_pid();
    desktop::with_state([&](desktop::State& s) { s.services.push_back(desktop::ServiceRecord { name, pid }); });
    return 1;
}

HSZ DdeCreateStringHandle(DWORD inst, LPCSTR text, int) {
    if (!dde::instance(inst) || !text || !*text)
        return 0;
    return GlobalAddAtom(text);
}

BOOL DdeFreeStringHandle(DWORD inst, HSZ hsz) {
    if (!dde::instance(inst) || !hsz)
        return FALSE;
    // GlobalDeleteAtom returns 0 on success, hence the inverted test.
    return GlobalDeleteAtom(static_cast<ATOM>(hsz)) == 0 ? TRUE : FALSE;
}

DWORD DdeQueryString(DWORD inst, HSZ hsz, LPSTR buffer, DWORD size, int) {
    if (!dde::instance(inst))
        return 0;
    std::string text = dde::atom_text(hsz);
    if (!buffer)
        return static_cast<DWORD>(text.size());
    // Without this return, size - 1 would wrap round to a huge count.
    if (size == 0)
        return 0;
    // One byte is kept for the terminator: "Topic" with size 4 stores "Top" plus the zero and
    // returns 3.
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

HDDEDATA DdeCreateDataHandle(DWORD inst, LPBYTE source, DWORD size, DWORD offset, HSZ item, UINT format, UINT) {
    if (!dde::instance(inst))
        return 0;
    std::string bytes;
    if (source)
        bytes.assign(reinterpret_cast<const char*>(source) + offset, size);
    else
        bytes.assign(size + offset, '\0');
    return dde::make_data(std::move(bytes), format, item);
}

DWORD DdeGetData(HDDEDATA data, LPBYTE buffer, DWORD size, DWORD offset) {
    auto it = state().data.find(data);
    if (it == state().data.end())
        return 0;
    const std::string& bytes = it->second.bytes;
    if (offset > bytes.size())
        return 0;
    DWORD available = static_cast<DWORD>(bytes.size() - offset);
    if (!buffer)
        return available;
    // With 10 bytes stored, offset 6 and size 8, 4 bytes are available and 4 are copied. An offset
    // equal to the length gives 0.
    DWORD n = std::min(size, available);
    std::memcpy(buffer, bytes.data() + offset, n);
    return n;
}

// erase returns the number of entries removed, so freeing a handle twice gives FALSE the second
// time.
BOOL DdeFreeDataHandle(HDDEDATA data) { return state().data.erase(data) ? TRUE : FALSE; }
