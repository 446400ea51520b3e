// The error box of the library, titled from its own resources whichever
// resource manager the calling application has made current.
#include "error_box.h"

#include "library_texts.h"
#include "zelenvw.h"

#include <memory>

namespace kelvan {
namespace {

// An OK button and the stop icon.
constexpr WORD ERROR_BOX_STYLE = 0x0010;

} // namespace

void show_error_box(WORD number) {
    const String caption = library_text(IDS_ERROR_CAPTION);
    const std::unique_ptr<ZelBox> box(ZelErrorBox(nullptr, ERROR_BOX_STYLE, caption, number, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    box->Execute();
}

} // namespace kelvan
