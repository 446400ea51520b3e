// Bitmap and Icon loaded through the window layer from the resources of the
// id's module.
#include "starview/image.h"

#include "starview/res_mgr.h"
#include "win/gdi.h"

Bitmap::Bitmap(const ResId& id) {
    const ResId typed = id.As(ResourceType::bitmap);
    ResMgr& manager = ResMgr::Of(typed);
    if (!manager.FindImage(typed))
        return;
    if (HBITMAP loaded = LoadBitmap(manager.GetInstance(), MAKEINTRESOURCE(typed.GetId())))
        m_handle = std::shared_ptr<const HBITMAP>(new HBITMAP(loaded), [](const HBITMAP* h) {
            DeleteObject(*h);
            delete h;
        });
}

Size Bitmap::GetSizePixel() const {
    BITMAP info {};
    if (!GetHandle() || !GetObject(GetHandle(), sizeof info, &info))
        return Size();
    return Size(info.bmWidth, info.bmHeight);
}

Icon::Icon(const ResId& id) {
    const ResId typed = id.As(ResourceType::icon);
    ResMgr& manager = ResMgr::Of(typed);
    if (!manager.FindImage(typed))
        return;
    // The layer hands out one handle per icon for the module's life.
    m_handle = std::make_shared<const HICON>(LoadIcon(manager.GetInstance(), MAKEINTRESOURCE(typed.GetId())));
}
