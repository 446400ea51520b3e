// Test helper: the text a format of the clipboard holds, or "(not opened)"
// and "(none)" for a clipboard that would not open and a format not there.
#pragma once

#include <string>
#include <windows.h>

namespace w16test {

std::string clipboard_text(HWND owner = 0, UINT format = CF_TEXT);

} // namespace w16test
