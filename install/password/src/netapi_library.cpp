// Loading NETAPI.DLL for one operation, the box shown when it cannot be
// loaded, the entry names of the selectors, and LOADNETAPIFUNCTION.
#include "netapi_library.h"

#include "kelvanw.h"
#include "zelenvw.h"

#include "win/kernel.h"

#include <string>

namespace kelvan {
namespace {

// A box with an OK button and the exclamation icon.
constexpr WORD LOAD_FAILURE_BOX_STYLE = 0x0030;

const char* entry_name(unsigned selector) {
    switch (selector) {
    case NETAPI_WKSTAGETINFO: return "netwkstagetinfo";
    case NETAPI_GETDCNAME: return "netgetdcname";
    case NETAPI_USERMODALSGET: return "netusermodalsget";
    case NETAPI_USERGETINFO: return "netusergetinfo";
    case NETAPI_USERPASSWORDSET: return "netuserpasswordset";
    default: return nullptr;
    }
}

// There is no window to own it: the box goes to whoever answers the
// environment library's boxes, like the library's other boxes.
void show_load_failure(HINSTANCE error) {
    ZelBox box({ ZelBoxKind::message, LOAD_FAILURE_BOX_STYLE, "error in LOADLIBRARY (NETAPI.DLL)", 0,
                 "return:  " + std::to_string(error) });
    box.Execute();
}

} // namespace

NetApiLibrary::NetApiLibrary()
    : m_instance(LoadLibrary("NETAPI.DLL")) {
    if (!Loaded())
        show_load_failure(m_instance);
}

NetApiLibrary::~NetApiLibrary() {
    if (Loaded())
        FreeLibrary(m_instance);
}

HINSTANCE NetApiLibrary::Release() {
    const HINSTANCE instance = m_instance;
    m_instance = 0;
    return instance;
}

FARPROC NetApiLibrary::Find(unsigned selector) const {
    const char* name = entry_name(selector);
    return Loaded() && name ? GetProcAddress(m_instance, name) : nullptr;
}

} // namespace kelvan

WORD LOADNETAPIFUNCTION(unsigned selector, HINSTANCE* library) {
    kelvan::NetApiLibrary netapi;
    const bool found = netapi.Entry<FARPROC>(selector) != nullptr;
    const HINSTANCE instance = netapi.Release();
    if (library)
        *library = instance;
    else if (instance > 32)
        FreeLibrary(instance); // nobody to hand the load to
    return found ? 1 : 0;
}
