// Drawn with the drawing layer's pens and brushes in the fixed colours the
// 3.1 pictures have (yellow folders, a grey drive with a green light).
#include "commdlg/dialog_painting.h"

#include "win/kernel.h"
#include "win/user.h"

#include <algorithm>

namespace commdlg {

namespace {

// Draws the dialogs' pictures and list rows from filled rectangles and one-pixel lines. Right and
// bottom edges are exclusive, as in GDI rectangles. Pens, brushes and fonts are made for one use
// and deleted after it; a pen or font is first replaced by the old object, since a GDI object must
// not be deleted while selected. The text drawing leaves the device context with a transparent
// background mode and its own text colour.
void fill(HDC hdc, int l, int t, int r, int b, COLORREF color) {
    RECT rect { l, t, r, b };
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void line(HDC hdc, int x1, int y1, int x2, int y2, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveTo(hdc, x1, y1);
    LineTo(hdc, x2, y2);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// LineTo leaves out its end point, so each side stops one pixel short and the next side starts on
// that pixel. A box from 0, 0 to 16, 13 covers columns 0 to 15 and rows 0 to 12.
void box(HDC hdc, int l, int t, int r, int b, COLORREF color) {
    line(hdc, l, t, r - 1, t, color);
    line(hdc, r - 1, t, r - 1, b - 1, color);
    line(hdc, r - 1, b - 1, l, b - 1, color);
    line(hdc, l, b - 1, l, t, color);
}

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF YELLOW = RGB(255, 255, 0);
constexpr COLORREF DARK_YELLOW = RGB(128, 128, 0);
constexpr COLORREF GREY = RGB(192, 192, 192);
constexpr COLORREF DARK_GREY = RGB(128, 128, 128);
constexpr COLORREF WHITE = RGB(255, 255, 255);

} // namespace

void draw_swatch(HDC hdc, const RECT& r, COLORREF color) {
    fill(hdc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, color);
    // Shadow on the left and top with highlight on the right and bottom makes the edge look
    // sunken; swapping the two would make it look raised.
    line(hdc, r.left, r.bottom - 1, r.left, r.top, GetSysColor(COLOR_BTNSHADOW));
    line(hdc, r.left, r.top, r.right - 1, r.top, GetSysColor(COLOR_BTNSHADOW));
    line(hdc, r.right - 1, r.top, r.right - 1, r.bottom - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    line(hdc, r.right - 1, r.bottom - 1, r.left, r.bottom - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
}

void draw_outline(HDC hdc, const RECT& r, int width, COLORREF color) {
    // The rings grow outwards from i = 1, so the pixels of the rectangle itself are never touched.
    for (int i = 1; i <= width; ++i)
        box(hdc, r.left - i, r.top - i, r.right + i, r.bottom + i, color);
}

void draw_folder(HDC hdc, int x, int y, bool open) {
    // The tab, then the body.
    fill(hdc, x + 1, y + 1, x + 7, y + 3, YELLOW);
    box(hdc, x, y, x + 8, y + 3, BLACK);
    fill(hdc, x + 1, y + 3, x + 15, y + 12, YELLOW);
    // The body's top line falls on row y + 2, the same row as the bottom line of the tab's box.
    box(hdc, x, y + 2, x + 16, y + 13, BLACK);
    // The flap's rows shift right by one pixel every second row. The last, i = 5, covers x + 5 to
    // x + 17, so an open folder reaches two pixels past its body.
    if (open) {
        // The front flap lowered to the right: a darker slanted face.
        for (int i = 0; i < 6; ++i)
            line(hdc, x + 3 + i / 2, y + 6 + i, x + 16 + i / 2, y + 6 + i, DARK_YELLOW);
        line(hdc, x + 3, y + 6, x + 16, y + 6, BLACK);
    } else {
        line(hdc, x + 1, y + 4, x + 15, y + 4, WHITE);
    }
}

void draw_drive(HDC hdc, int x, int y) {
    fill(hdc, x + 1, y + 3, x + 15, y + 10, GREY);
    box(hdc, x, y + 2, x + 16, y + 11, BLACK);
    line(hdc, x + 1, y + 3, x + 14, y + 3, WHITE);
    line(hdc, x + 2, y + 8, x + 10, y + 8, DARK_GREY);
    fill(hdc, x + 12, y + 7, x + 14, y + 9, RGB(0, 255, 0));
}

// The whole row is cleared to the window colour first, so a picture beside the text has to be
// drawn after this call.
void draw_item_text(const DRAWITEMSTRUCT& item, int text_x, const std::string& text) {
    HDC hdc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    RECT back = item.rcItem;
    back.left = text_x - 1;
    HBRUSH brush = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    RECT whole = item.rcItem;
    HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(hdc, &whole, window);
    DeleteObject(window);
    SIZE extent {};
    GetTextExtentPoint(hdc, text.c_str(), static_cast<int>(text.size()), &extent);
    // The highlight ends just past the text: text at 22 that is 40 wide gives a right edge of 64,
    // unless the row ends sooner.
    back.right = std::min(back.right, text_x + extent.cx + 2);
    FillRect(hdc, &back, brush);
    DeleteObject(brush);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text_rect { text_x, item.rcItem.top, item.rcItem.right, item.rcItem.bottom };
    // DT_NOPREFIX keeps an "&" in a name from turning into an underline.
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &text_rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(hdc, &back);
}

void draw_page(HDC hdc, const RECT& r) {
    constexpr int w = 24;
    constexpr int h = 30;
    int l = r.left + (r.right - r.left - w) / 2;
    int t = r.top + (r.bottom - r.top - h) / 2;
    fill(hdc, l, t, l + w, t + h, WHITE);
    box(hdc, l, t, l + w, t + h, BLACK);
    // The shadow lies one pixel outside the page and starts two pixels in, so the picture takes 25
    // x 31 in all.
    line(hdc, l + w, t + 2, l + w, t + h + 1, DARK_GREY);
    line(hdc, l + 2, t + h, l + w + 1, t + h, DARK_GREY);
    LOGFONT lf {};
    // A negative height asks for the character height without internal leading: -30 * 2 / 3 gives
    // -20.
    lf.lfHeight = -h * 2 / 3;
    lf.lfWeight = FW_BOLD;
    lstrcpy(lf.lfFaceName, "Times New Roman");
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, BLACK);
    RECT page { l, t, l + w, t + h };
    DrawText(hdc, "A", 1, &page, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, old);
    DeleteObject(font);
}

} // namespace commdlg
