// System metrics: the display's screen size with the standard
// Windows 3.1 frame, caption and scroll-bar sizes; the dialog base units.
#include "display/backend_choice.h"
#include "win/gdi.h"
#include "win/user.h"

// Only the screen and full-screen sizes are looked up on each call; the other metrics are
// constants, and an index without a case gives 0.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return display::headless_screen_setting().width;
    case SM_CYSCREEN: return display::headless_screen_setting().height;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return display::headless_screen_setting().width;
    // The 20 taken off is the caption height SM_CYCAPTION reports, so a screen 480 high leaves
    // 460. The two numbers must change together.
    case SM_CYFULLSCREEN: return display::headless_screen_setting().height - 20;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 26;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 64;
    default: return 0;
    }
}

// Measures the system font in a memory DC and packs the average character width into the low word
// and the height into the high word: 8 by 16 gives 0x00100008.
DWORD GetDialogBaseUnits() {
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    // The DC gets its first font back before it is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    return MAKELONG(static_cast<WORD>(tm.tmAveCharWidth), static_cast<WORD>(tm.tmHeight));
}
