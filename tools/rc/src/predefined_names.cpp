// Values of the style, key and result names scripts use.
#include "predefined_names.h"

namespace rc {

namespace {

// One row of the table below. It stays an aggregate with constant members so that NAMES can be
// brace-initialised as a constexpr array, with nothing built at run time until predefined_names()
// copies the rows.
struct Name {
    // Points at a string literal, so nothing owns or frees it; the map makes its own std::string
    // copy as the key.
    const char* name;
    // Unsigned and 32 bits wide because WS_POPUP sets the top bit and IDC_STATIC fills all 32, the
    // unsigned form of -1; a signed 32-bit member would make those braces a narrowing error.
    std::uint32_t value;
};

// Combined styles are written out as finished numbers, so a change to a part must be repeated in
// them by hand: WS_CAPTION 0x00C00000 is WS_BORDER 0x00800000 plus WS_DLGFRAME 0x00400000, and
// LBS_STANDARD 0x00A00003 is WS_BORDER, WS_VSCROLL, LBS_SORT and LBS_NOTIFY together. Values
// repeat across names, as 0x00020000 does for WS_GROUP and WS_MINIMIZEBOX, and 0x20 is BS_LEFTTEXT
// for a button but ES_PASSWORD for an edit, so a number can't be turned back into one name.
constexpr Name NAMES[] = {
    // window styles
    { "WS_OVERLAPPED", 0x00000000 }, { "WS_POPUP", 0x80000000 }, { "WS_CHILD", 0x40000000 },
    { "WS_MINIMIZE", 0x20000000 }, { "WS_VISIBLE", 0x10000000 }, { "WS_DISABLED", 0x08000000 },
    { "WS_CLIPSIBLINGS", 0x04000000 }, { "WS_CLIPCHILDREN", 0x02000000 }, { "WS_MAXIMIZE", 0x01000000 },
    { "WS_CAPTION", 0x00C00000 }, { "WS_BORDER", 0x00800000 }, { "WS_DLGFRAME", 0x00400000 },
    { "WS_VSCROLL", 0x00200000 }, { "WS_HSCROLL", 0x00100000 }, { "WS_SYSMENU", 0x00080000 },
    { "WS_THICKFRAME", 0x00040000 }, { "WS_GROUP", 0x00020000 }, { "WS_TABSTOP", 0x00010000 },
    { "WS_MINIMIZEBOX", 0x00020000 }, { "WS_MAXIMIZEBOX", 0x00010000 }, { "WS_OVERLAPPEDWINDOW", 0x00CF0000 },
    { "WS_POPUPWINDOW", 0x80880000 }, { "WS_CHILDWINDOW", 0x40000000 }, { "WS_TILED", 0x00000000 },
    { "WS_ICONIC", 0x20000000 }, { "WS_SIZEBOX", 0x00040000 },
    { "WS_EX_DLGMODALFRAME", 0x0001 }, { "WS_EX_NOPARENTNOTIFY", 0x0004 }, { "WS_EX_TOPMOST", 0x0008 },
    { "WS_EX_ACCEPTFILES", 0x0010 }, { "WS_EX_TRANSPARENT", 0x0020 },
    // dialog styles
    { "DS_ABSALIGN", 0x01 }, { "DS_SYSMODAL", 0x02 }, { "DS_LOCALEDIT", 0x20 }, { "DS_SETFONT", 0x40 },
    { "DS_MODALFRAME", 0x80 }, { "DS_NOIDLEMSG", 0x100 },
    // buttons
    { "BS_PUSHBUTTON", 0x0 }, { "BS_DEFPUSHBUTTON", 0x1 }, { "BS_CHECKBOX", 0x2 }, { "BS_AUTOCHECKBOX", 0x3 },
    { "BS_RADIOBUTTON", 0x4 }, { "BS_3STATE", 0x5 }, { "BS_AUTO3STATE", 0x6 }, { "BS_GROUPBOX", 0x7 },
    { "BS_USERBUTTON", 0x8 }, { "BS_AUTORADIOBUTTON", 0x9 }, { "BS_OWNERDRAW", 0xB }, { "BS_LEFTTEXT", 0x20 },
    // edits
    { "ES_LEFT", 0x0 }, { "ES_CENTER", 0x1 }, { "ES_RIGHT", 0x2 }, { "ES_MULTILINE", 0x4 },
    { "ES_UPPERCASE", 0x8 }, { "ES_LOWERCASE", 0x10 }, { "ES_PASSWORD", 0x20 }, { "ES_AUTOVSCROLL", 0x40 },
    { "ES_AUTOHSCROLL", 0x80 }, { "ES_NOHIDESEL", 0x100 }, { "ES_OEMCONVERT", 0x400 }, { "ES_READONLY", 0x800 },
    { "ES_WANTRETURN", 0x1000 },
    // statics
    { "SS_LEFT", 0x0 }, { "SS_CENTER", 0x1 }, { "SS_RIGHT", 0x2 }, { "SS_ICON", 0x3 }, { "SS_BLACKRECT", 0x4 },
    { "SS_GRAYRECT", 0x5 }, { "SS_WHITERECT", 0x6 }, { "SS_BLACKFRAME", 0x7 }, { "SS_GRAYFRAME", 0x8 },
    { "SS_WHITEFRAME", 0x9 }, { "SS_SIMPLE", 0xB }, { "SS_LEFTNOWORDWRAP", 0xC }, { "SS_NOPREFIX", 0x80 },
    // list boxes
    { "LBS_NOTIFY", 0x1 }, { "LBS_SORT", 0x2 }, { "LBS_NOREDRAW", 0x4 }, { "LBS_MULTIPLESEL", 0x8 },
    { "LBS_OWNERDRAWFIXED", 0x10 }, { "LBS_OWNERDRAWVARIABLE", 0x20 }, { "LBS_HASSTRINGS", 0x40 },
    { "LBS_USETABSTOPS", 0x80 }, { "LBS_NOINTEGRALHEIGHT", 0x100 }, { "LBS_MULTICOLUMN", 0x200 },
    { "LBS_WANTKEYBOARDINPUT", 0x400 }, { "LBS_EXTENDEDSEL", 0x800 }, { "LBS_DISABLENOSCROLL", 0x1000 },
    { "LBS_STANDARD", 0x00A00003 },
    // combo boxes
    { "CBS_SIMPLE", 0x1 }, { "CBS_DROPDOWN", 0x2 }, { "CBS_DROPDOWNLIST", 0x3 }, { "CBS_OWNERDRAWFIXED", 0x10 },
    { "CBS_OWNERDRAWVARIABLE", 0x20 }, { "CBS_AUTOHSCROLL", 0x40 }, { "CBS_OEMCONVERT", 0x80 },
    { "CBS_SORT", 0x100 }, { "CBS_HASSTRINGS", 0x200 }, { "CBS_NOINTEGRALHEIGHT", 0x400 },
    { "CBS_DISABLENOSCROLL", 0x800 },
    // scroll bars
    { "SBS_HORZ", 0x0 }, { "SBS_VERT", 0x1 }, { "SBS_TOPALIGN", 0x2 }, { "SBS_LEFTALIGN", 0x2 },
    { "SBS_BOTTOMALIGN", 0x4 }, { "SBS_RIGHTALIGN", 0x4 }, { "SBS_SIZEBOX", 0x8 },
    // dialog results
    { "IDOK", 1 }, { "IDCANCEL", 2 }, { "IDABORT", 3 }, { "IDRETRY", 4 }, { "IDIGNORE", 5 }, { "IDYES", 6 },
    { "IDNO", 7 }, { "IDC_STATIC", 0xFFFFFFFF },
    // virtual keys
    { "VK_LBUTTON", 0x01 }, { "VK_RBUTTON", 0x02 }, { "VK_CANCEL", 0x03 }, { "VK_MBUTTON", 0x04 },
    { "VK_BACK", 0x08 }, { "VK_TAB", 0x09 }, { "VK_CLEAR", 0x0C }, { "VK_RETURN", 0x0D }, { "VK_SHIFT", 0x10 },
    { "VK_CONTROL", 0x11 }, { "VK_MENU", 0x12 }, { "VK_PAUSE", 0x13 }, { "VK_CAPITAL", 0x14 },
    { "VK_ESCAPE", 0x1B }, { "VK_SPACE", 0x20 }, { "VK_PRIOR", 0x21 }, { "VK_NEXT", 0x22 }, { "VK_END", 0x23 },
    { "VK_HOME", 0x24 }, { "VK_LEFT", 0x25 }, { "VK_UP", 0x26 }, { "VK_RIGHT", 0x27 }, { "VK_DOWN", 0x28 },
    { "VK_SELECT", 0x29 }, { "VK_PRINT", 0x2A }, { "VK_EXECUTE", 0x2B }, { "VK_SNAPSHOT", 0x2C },
    { "VK_INSERT", 0x2D }, { "VK_DELETE", 0x2E }, { "VK_HELP", 0x2F }, { "VK_NUMPAD0", 0x60 },
    { "VK_NUMPAD1", 0x61 }, { "VK_NUMPAD2", 0x62 }, { "VK_NUMPAD3", 0x63 }, { "VK_NUMPAD4", 0x64 },
    { "VK_NUMPAD5", 0x65 }, { "VK_NUMPAD6", 0x66 }, { "VK_NUMPAD7", 0x67 }, { "VK_NUMPAD8", 0x68 },
    { "VK_NUMPAD9", 0x69 }, { "VK_MULTIPLY", 0x6A }, { "VK_ADD", 0x6B }, { "VK_SEPARATOR", 0x6C },
    { "VK_SUBTRACT", 0x6D }, { "VK_DECIMAL", 0x6E }, { "VK_DIVIDE", 0x6F }, { "VK_NUMLOCK", 0x90 },
    { "VK_SCROLL", 0x91 },
};

} // namespace

// Builds a new map on each call and returns it by value, so a caller can add or drop names without
// touching the table or another caller's copy. Keys are case-sensitive and sorted as text, which
// puts VK_F10 before VK_F2.
std::map<std::string, std::uint32_t> predefined_names() {
    std::map<std::string, std::uint32_t> names;
    // Row order doesn't affect the result while names are unique; if a name were listed twice, the
    // assignment would let the later row win silently.
    for (const Name& n : NAMES)
        names[n.name] = n.value;
    // The function keys have consecutive codes, so they are computed instead of listed: f = 1
    // gives VK_F1 = 0x70, just after VK_DIVIDE at 0x6F, and f = 16 gives VK_F16 = 0x7F. Running
    // after the table, this loop would replace a VK_F1 to VK_F16 row added there.
    for (std::uint32_t f = 1; f <= 16; ++f)
        names["VK_F" + std::to_string(f)] = 0x6F + f;
    return names;
}

} // namespace rc
