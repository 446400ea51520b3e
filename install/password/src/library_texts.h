// The library's own string resources, read from its module whichever
// resource manager the calling application has made current.
#pragma once

#include "starview/string.h"
#include "win/types.h"

namespace kelvan {

// The text of string resource `id` of KELVANW.DLL; empty when it has none.
String library_text(WORD id);

} // namespace kelvan
