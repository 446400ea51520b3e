// Bitmap and Icon: images of a module's resources; copies share the
// drawing layer's object, which the last copy frees.
#pragma once

#include "starview/res_id.h"
#include "starview/size.h"
#include "win/user.h"

#include <memory>

class Bitmap {
public:
    Bitmap() = default;
    // A bitmap that does not exist is reported as a missing resource.
    explicit Bitmap(const ResId& id);
    HBITMAP GetHandle() const { return m_handle ? *m_handle : 0; }
    Size GetSizePixel() const;

private:
    std::shared_ptr<const HBITMAP> m_handle;
};

class Icon {
public:
    Icon() = default;
    explicit Icon(const ResId& id);
    HICON GetHandle() const { return m_handle ? *m_handle : 0; }

private:
    std::shared_ptr<const HICON> m_handle;
};
