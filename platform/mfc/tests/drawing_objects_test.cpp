// The drawing wrappers: a DC object owns or borrows its handle, the object
// a selection replaced comes back as the framework's object or a temporary
// one, and an owned pen or brush is deleted with its object.
#include "app_fixture.h"

namespace {

using DrawingObjectsTest = mfctest::AppTest;

TEST_F(DrawingObjectsTest, SelectionsAnswerTheObjectTheyReplaced) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);

    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* original = dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->m_hObject, ::GetStockObject(BLACK_PEN)); // a temporary for the stock pen
    EXPECT_EQ(dc.SelectObject(original), &red);                  // the framework's own object
    idle();
    LOGPEN pen {};
    EXPECT_NE(::GetObject(::GetStockObject(BLACK_PEN), sizeof pen, &pen), 0); // the temporary left it

    HGDIOBJ brushHandle = 0;
    {
        CBrush blue(RGB(0, 0, 255));
        brushHandle = blue.m_hObject;
        LOGBRUSH lb {};
        ASSERT_NE(blue.GetObject(sizeof lb, &lb), 0);
        EXPECT_EQ(lb.lbColor, RGB(0, 0, 255));
    }
    LOGBRUSH gone {};
    EXPECT_EQ(::GetObject(brushHandle, sizeof gone, &gone), 0); // deleted with its object
}

TEST_F(DrawingObjectsTest, WindowDcsDrawIntoTheWindow) {
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "dc", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, 0, 0));
    {
        CClientDC dc(&wnd);
        CBrush green(RGB(0, 128, 0));
        CRect all(0, 0, 40, 30);
        dc.FillRect(&all, &green);
        EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 128, 0));
        EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
    }
    wnd.DestroyWindow();
}

} // namespace
