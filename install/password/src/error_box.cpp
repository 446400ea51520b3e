// The error box of the library, titled from its own resources whichever
// resource manager the calling application has made current.
#include "error_box.h"

#include "starview/res_mgr.h"
#include "starview/string.h"
#include "zelenvw.h"

#include <memory>

namespace kelvan {
namespace {

// An OK button and the stop icon.
constexpr WORD ERROR_BOX_STYLE = 0x0010;

} // namespace

void show_error_box(WORD number) {
    const std::unique_ptr<ResMgr> own = ResMgr::Open("KELVANW.DLL");
    const String caption = own ? String(ResId(IDS_ERROR_CAPTION, own.get())) : String();
    const std::unique_ptr<ZelBox> box(ZelErrorBox(nullptr, ERROR_BOX_STYLE, caption, number, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    box->Execute();
}

} // namespace kelvan
