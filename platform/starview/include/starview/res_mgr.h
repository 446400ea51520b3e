// ResMgr: the resources of one module (the program or a library), found
// through the window layer's resource tables; one manager is current.
#pragma once

#include "starview/res_id.h"
#include "win/resources.h"
#include "win/types.h"

#include <memory>

class ResMgr {
public:
    // The manager of a module file ("KELVANW.DLL"): the module of that name in
    // the process, else loaded from the program's directory for as long as
    // the manager lives. Null when there is no such module.
    static std::unique_ptr<ResMgr> Open(const char* module_file);
    ~ResMgr();
    ResMgr(const ResMgr&) = delete;
    ResMgr& operator=(const ResMgr&) = delete;

    // The current manager: the one last made current, else the program's.
    static ResMgr* GetCurrent();
    // Null makes the program's current again. A manager destroyed while
    // current also gives way to the program's.
    static void SetCurrent(ResMgr* manager);
    // The manager an id is looked up in: its own, else the current one.
    static ResMgr& Of(const ResId& id);

    HINSTANCE GetInstance() const { return m_instance; }

    // Lookups by the id's number and kind. A resource that does not exist is
    // reported (see missing_resource.h) and the answer is null.
    const res::String* FindString(const ResId& id) const;
    const res::Dialog* FindDialog(const ResId& id) const; // work windows and dialogs
    const res::Menu* FindMenu(const ResId& id) const;
    const res::AcceleratorTable* FindAccelerators(const ResId& id) const;
    const res::Binary* FindImage(const ResId& id) const; // bitmaps and icons
    // The control of `window` that the id names as its kind.
    const res::DialogControl* FindControl(const res::Dialog& window, const ResId& id) const;

private:
    ResMgr(HINSTANCE instance, HINSTANCE loaded) : m_instance(instance), m_loaded(loaded) {}
    static ResMgr& Program();

    template <class T> const T* Reported(const T* found, const ResId& id) const;

    HINSTANCE m_instance; // 0 names the program
    HINSTANCE m_loaded;   // the load this manager holds, 0 when none
};
