// ResMgr: a module's resources by kind and number, the current manager of
// the process, and the report of a resource that does not exist.
#include "starview/res_mgr.h"

#include "control_kind.h"
#include "starview/missing_resource.h"
#include "win/kernel.h"

#include <string>

namespace {

// Finds resources by kind and number in one module and reports those that are missing. Of picks
// the manager: the one the id carries, else the current one, else the program's own. The Find
// methods give the id a default kind through As, look it up in m_instance and pass the result
// through Reported, so a miss goes to the installed handler. Callers still have to expect nullptr,
// because a handler may return.
ResMgr*& current_manager() {
    static ResMgr* current = nullptr;
    return current;
}

// The module's file name without its directory ("KELVANW.DLL").
std::string module_name(HINSTANCE instance) {
    char path[260];
    int n = GetModuleFileName(instance, path, sizeof path);
    std::string name(path, static_cast<std::size_t>(n > 0 ? n : 0));
    // Without a backslash find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
    // kept.
    return name.substr(name.find_last_of('\\') + 1);
}

bool is_window_kind(ResourceType type) {
    return type == ResourceType::work_window || type == ResourceType::modal_dialog ||
           type == ResourceType::modeless_dialog;
}

res::Id number(const ResId& id) {
    return { id.GetId(), nullptr };
}

} // namespace

ResMgr& ResMgr::Program() {
    static ResMgr program(0, 0);
    return program;
}

// A module that is already loaded is used without taking a reference, so its manager gets 0 as the
// handle to free. One loaded here is freed by the manager's destructor, and resources found
// through it must not be used after that.
std::unique_ptr<ResMgr> ResMgr::Open(const char* module_file) {
    if (!module_file || !*module_file)
        return nullptr;
    if (HINSTANCE instance = GetModuleHandle(module_file))
        return std::unique_ptr<ResMgr>(new ResMgr(instance, 0));
    HINSTANCE loaded = LoadLibrary(module_file);
    // LoadLibrary signals failure with values up to 32, not just with zero.
    if (loaded <= 32)
        return nullptr;
    return std::unique_ptr<ResMgr>(new ResMgr(loaded, loaded));
}

ResMgr::~ResMgr() {
    // Dropping the pointer here makes GetCurrent fall back to the program's manager instead of a
    // destroyed one.
    if (current_manager() == this)
        current_manager() = nullptr;
    if (m_loaded)
        FreeLibrary(m_loaded);
}

ResMgr* ResMgr::GetCurrent() {
    return current_manager() ? current_manager() : &Program();
}

void ResMgr::SetCurrent(ResMgr* manager) {
    current_manager() = manager;
}

ResMgr& ResMgr::Of(const ResId& id) {
    return id.GetResMgr() ? *id.GetResMgr() : *GetCurrent();
}

template <class T> const T* ResMgr::Reported(const T* found, const ResId& id) const {
    if (!found)
        ReportMissingResource({ id.GetType(), id.GetId(), module_name(m_instance) });
    return found;
}

const res::String* ResMgr::FindString(const ResId& id) const {
    const ResId typed = id.As(ResourceType::string);
    return Reported(typed.GetType() == ResourceType::string ? res::find_string(m_instance, typed.GetId())
                                                            : nullptr,
                    typed);
}

const res::Dialog* ResMgr::FindDialog(const ResId& id) const {
    const ResId typed = id.As(ResourceType::modal_dialog);
    // An id that already carries a kind keeps it in As. One marked as a string, say, is not looked
    // up as a dialog at all but reported missing under its own kind.
    return Reported(is_window_kind(typed.GetType()) ? res::find_dialog(m_instance, number(typed)) : nullptr,
                    typed);
}

const res::Menu* ResMgr::FindMenu(const ResId& id) const {
    const ResId typed = id.As(ResourceType::menu);
    return Reported(
        typed.GetType() == ResourceType::menu ? res::find_menu(m_instance, number(typed)) : nullptr, typed);
}

const res::AcceleratorTable* ResMgr::FindAccelerators(const ResId& id) const {
    const ResId typed = id.As(ResourceType::accelerator);
    return Reported(typed.GetType() == ResourceType::accelerator
                        ? res::find_accelerators(m_instance, number(typed))
                        : nullptr,
                    typed);
}

const res::Binary* ResMgr::FindImage(const ResId& id) const {
    const ResId typed = id.As(ResourceType::bitmap);
    const res::Binary* found = nullptr;
    if (typed.GetType() == ResourceType::bitmap)
        found = res::find_binary(m_instance, res::BinaryType::bitmap, number(typed));
    else if (typed.GetType() == ResourceType::icon)
        found = res::find_binary(m_instance, res::BinaryType::icon, number(typed));
    return Reported(found, typed);
}

// Number and kind must both match, so a control with the right number but another kind is passed
// over. The result points into window.controls and is valid no longer than that.
const res::DialogControl* ResMgr::FindControl(const res::Dialog& window, const ResId& id) const {
    for (const res::DialogControl& control : window.controls)
        if (control.id == id.GetId() && ControlIsOfType(control, id.GetType()))
            return &control;
    return Reported<res::DialogControl>(nullptr, id);
}
