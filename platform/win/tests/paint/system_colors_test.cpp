// System colours with their defaults and WIN.INI's [colors], system metrics
// of the frame and the dialog base units.
#include "paint_fixture.h"

using w16test::PaintTest;

TEST_F(PaintTest, SystemColoursAreTheDefaultSchemeUnlessWinIniSaysOtherwise) {
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    // An index that names no system colour gives 0, the same value as black.
    EXPECT_EQ(GetSysColor(99), 0u);
    WriteProfileString("colors", "ActiveTitle", "128 0 0");
    WriteProfileString("colors", "Window", "300 0 0");
    WriteProfileString("colors", "Menu", "1 2");
    // The settings are written first and the process state reset afterwards, so that the colours
    // are read again with WIN.INI's values.
    w16drive::reset_process();
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(128, 0, 0));
    // Each part must fit a byte, and 300 does not, so the whole entry is dropped and not just its
    // red part.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255)) << "out of range keeps the default";
    EXPECT_EQ(GetSysColor(COLOR_MENU), RGB(255, 255, 255)) << "two parts keep the default";
}

TEST_F(PaintTest, FrameMetricsAndDialogUnitsAreThoseOfTheVgaScreen) {
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXSIZE), 18);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
    // The low word is the average character width and the high word the height, so the width is
    // checked against the system font measured on a screen DC.
    DWORD units = GetDialogBaseUnits();
    HDC dc = GetDC(0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    ReleaseDC(0, dc);
    EXPECT_EQ(HIWORD(units), 16);
    EXPECT_EQ(LOWORD(units), tm.tmAveCharWidth);
    EXPECT_GT(LOWORD(units), 4);
}
