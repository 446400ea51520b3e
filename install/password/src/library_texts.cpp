// The library's texts through a resource manager of its own module, so the
// exports that run without the dialog's swap still find them.
#include "library_texts.h"

#include "starview/res_mgr.h"

#include <memory>

namespace kelvan {

String library_text(WORD id) {
    const std::unique_ptr<ResMgr> own = ResMgr::Open("KELVANW.DLL");
    return own ? String(ResId(id, own.get())) : String();
}

} // namespace kelvan
