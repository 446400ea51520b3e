// Accelerator tables loaded through the window layer.
#include "starview/accelerator.h"

#include "starview/res_mgr.h"

Accelerator::Accelerator(const ResId& id) {
    const ResId typed = id.As(ResourceType::accelerator);
    ResMgr& manager = ResMgr::Of(typed);
    if (manager.FindAccelerators(typed))
        m_table = LoadAccelerators(manager.GetInstance(), MAKEINTRESOURCE(typed.GetId()));
}
