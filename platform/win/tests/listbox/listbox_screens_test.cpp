// The pictures of docs/screens: list boxes of each kind and combo boxes of
// each kind, one dropped down over its window. Written when
// W16_WRITE_SCREENS=1, to be looked at.
#include "listbox_fixture.h"

#include "controls/combobox_state.h"
#include "gdi/png.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

using namespace w16test;

namespace {

// Builds windows full of list boxes or combo boxes and writes each as a PNG for a person to look
// at; no pixel is compared. SetUp skips the test unless the environment asks for pictures, then
// swaps in a captioned parent whose paint hook draws the labels. Tests create controls through
// labelled, fill them, set selection and focus, and call save last. save lets pending painting
// finish, copies the parent's surface, lays any pop-ups over it and encodes the result.
class Screens : public ListBoxTest {
protected:
    void SetUp() override {
        // Only the presence of the variable counts, not its value. The skip leaves SetUp here,
        // before the fixture's own set-up and before a font exists.
        if (!std::getenv("W16_WRITE_SCREENS"))
            GTEST_SKIP() << "W16_WRITE_SCREENS=1 writes the pictures";
        ListBoxTest::SetUp();
        DestroyWindow(parent);
        // A system colour number used as a class brush is given plus one, so that colour 0 is not
        // mistaken for no brush.
        parent = make_brushed(static_cast<HBRUSH>(COLOR_WINDOW + 1), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_VISIBLE, 0, 40, 40, 520, 250);
        // A negative height asks for characters 11 pixels high, where a positive one would set the
        // height of the whole cell.
        font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        labels.clear();
        answer = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // The hook is given the window of each message, so it takes only the parent's own
            // painting and leaves the rest unanswered.
            if (hwnd == parent && msg == WM_PAINT) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(hwnd, &ps);
                SelectObject(dc, font);
                // Without this each label would paint a box of background colour behind its text.
                SetBkMode(dc, TRANSPARENT);
                for (auto& [pt, text] : labels) {
                    RECT r { pt.x, pt.y, pt.x + 200, pt.y + 16 };
                    DrawText(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_LEFT);
                }
                EndPaint(hwnd, &ps);
                return 0;
            }
            return std::nullopt;
        };
    }
    void TearDown() override {
        // The hook uses the font, so it goes first; messages sent during the fixture's tear-down
        // cannot then reach a deleted font.
        answer = nullptr;
        // GoogleTest runs TearDown even after SetUp has skipped, when no font was made.
        if (font)
            DeleteObject(font);
        ListBoxTest::TearDown();
    }
    HWND labelled(LPCSTR cls, const char* label, DWORD style, int id, int x, int y, int cx, int cy) {
        // The label is only stored here and appears at the next paint of the parent, 16 pixels
        // above the control: a box at y 30 has its label at 14. DrawText turns the & into an
        // underline on the letter after it.
        labels.emplace_back(POINT { x, y - 16 }, label);
        HWND h = control(cls, style, id, x, y, cx, cy);
        SendMessage(h, WM_SETFONT, font, TRUE);
        return h;
    }
    // The message defaults to that of a list box; combo boxes need CB_ADDSTRING, which has a
    // different number.
    void fill(HWND h, std::initializer_list<const char*> items, UINT msg = LB_ADDSTRING) {
        for (const char* s : items)
            send(h, msg, 0, FarPtr(s));
    }
    // The window's pixels with the shown pop-ups of this program over them.
    void save(const std::string& name, std::initializer_list<HWND> popups = {}) {
        // Painting still waiting must be done first, or the surface would lack it.
        w16drive::pump();
        gdi::Framebuffer* fb = user::surface_of(parent);
        ASSERT_NE(fb, nullptr);
        RECT at;
        GetWindowRect(parent, &at);
        gdi::Framebuffer out(fb->width(), fb->height());
        // dx and dy shift the source within the picture. Pixels that fall outside are dropped, so
        // a pop-up reaching past the parent's edge is cut there.
        auto copy = [&](gdi::Framebuffer& from, int dx, int dy) {
            for (int y = 0; y < from.height(); ++y)
                for (int x = 0; x < from.width(); ++x)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < out.width() && y + dy < out.height())
                        out.row(y + dy)[x + dx] = from.row(y)[x];
        };
        // The parent goes in first, since later copies overwrite it.
        copy(*fb, 0, 0);
        for (HWND p : popups) {
            RECT r;
            GetWindowRect(p, &r);
            if (gdi::Framebuffer* pf = user::surface_of(p))
                copy(*pf, r.left - at.left, r.top - at.top);
        }
        std::string png = gdi::encode_png(out, out.bounds());
        ASSERT_FALSE(png.empty());
        // Binary mode keeps newline bytes in the PNG from being translated.
        std::ofstream(std::string(W16_SCREENS_DIR) + "/" + name, std::ios::binary) << png;
    }
    HFONT font {};
    std::vector<std::pair<POINT, std::string>> labels;
};

} // namespace

TEST_F(Screens, ListBoxes) {
    SetWindowText(parent, "List Boxes");
    HWND single = labelled("LISTBOX", "&Single:", WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY | WS_TABSTOP, 101, 10, 30, 110, 110);
    fill(single, { "Contents", "Index", "Glossary", "Figures", "Tables", "Notes", "Bookmarks", "History", "Revisions" });
    // The list is sorted, so index 2 is "Figures", after "Bookmarks" and "Contents", and not the
    // third string given.
    send(single, LB_SETCURSEL, 2);
    HWND multiple = labelled("LISTBOX", "&Extended:", WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | WS_TABSTOP, 102, 130, 30, 110, 110);
    fill(multiple, { "Chapter 1", "Chapter 2", "Chapter 3", "Chapter 4", "Chapter 5", "Chapter 6" });
    for (int i : { 1, 2, 4 })
        send(multiple, LB_SETSEL, TRUE, i);
    // The item data, 0 to 5, indexes both this table and the names, so the two must stay the same
    // length and cover every value added below.
    static const COLORREF colours[] = { RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(128, 128, 128) };
    static const char* names[] = { "Text", "Links", "Notes", "Matches", "Marks", "Lines" };
    HWND drawn = 0;
    // A copy of the label hook, kept because the next statement replaces answer. The new hook
    // passes it whatever it does not handle, and without that the labels would vanish.
    auto painter = answer;
    answer = [&, painter](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_DRAWITEM) {
            auto* dis = FarPtrTo<DRAWITEMSTRUCT>(lParam);
            if (static_cast<int>(dis->itemID) < 0)
                return TRUE;
            bool sel = dis->itemState & ODS_SELECTED;
            HBRUSH back = CreateSolidBrush(GetSysColor(sel ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            FillRect(dis->hDC, &dis->rcItem, back);
            DeleteObject(back);
            RECT swatch { dis->rcItem.left + 3, dis->rcItem.top + 2, dis->rcItem.left + 27, dis->rcItem.bottom - 2 };
            HBRUSH b = CreateSolidBrush(colours[dis->itemData]);
            FillRect(dis->hDC, &swatch, b);
            DeleteObject(b);
            FrameRect(dis->hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            SelectObject(dis->hDC, font);
            SetBkMode(dis->hDC, TRANSPARENT);
            SetTextColor(dis->hDC, GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            const char* name = names[dis->itemData];
            TextOut(dis->hDC, dis->rcItem.left + 32, dis->rcItem.top + 3, name, static_cast<int>(std::strlen(name)));
            // DrawFocusRect inverts pixels, so it comes last, over a row whose background has just
            // been filled afresh.
            if (dis->itemState & ODS_FOCUS)
                DrawFocusRect(dis->hDC, &dis->rcItem);
            return TRUE;
        }
        if (msg == WM_MEASUREITEM) {
            FarPtrTo<MEASUREITEMSTRUCT>(lParam)->itemHeight = 18;
            return TRUE;
        }
        return painter(hwnd, msg, wParam, lParam);
    };
    // Created after the hook is set, because a fixed owner-drawn list asks for its height at
    // creation. Inside the border 110 pixels remain, room for six rows of 18.
    drawn = labelled("LISTBOX", "&Owner-drawn:", WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | WS_TABSTOP, 103, 250, 30, 110, 112);
    for (DWORD i = 0; i < 6; ++i)
        send(drawn, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
    send(drawn, LB_SETCURSEL, 3);
    HWND columns = labelled("LISTBOX", "&Columns:", WS_BORDER | WS_HSCROLL | LBS_MULTICOLUMN | LBS_SORT, 104, 370, 30, 130, 110);
    send(columns, LB_SETCOLUMNWIDTH, 42);
    fill(columns, { "A:", "B:", "C:", "D:", "E:", "F:", "G:", "H:", "I:", "J:", "K:", "L:", "M:", "N:", "O:", "P:", "Q:", "R:", "S:", "T:" });
    send(columns, LB_SETCURSEL, 2);
    SetFocus(single);
    save("listbox.png");
}

TEST_F(Screens, ComboBoxes) {
    // The flags keep position and order, so only the size of 560 by 230 takes effect.
    SetWindowPos(parent, 0, 0, 0, 560, 230, SWP_NOMOVE | SWP_NOZORDER);
    SetWindowText(parent, "Combo Boxes");
    auto fonts = { "Arial", "Courier New", "Helv", "Modern", "Roman", "Script", "Symbol", "System", "Terminal", "Tms Rmn" };
    HWND simple = labelled("COMBOBOX", "&Simple:", CBS_SIMPLE | CBS_SORT, 201, 10, 30, 125, 120);
    fill(simple, fonts, CB_ADDSTRING);
    send(simple, CB_SETCURSEL, 4);
    HWND dropdown = labelled("COMBOBOX", "Drop-&down:", CBS_DROPDOWN | CBS_AUTOHSCROLL, 202, 145, 30, 125, 120);
    fill(dropdown, fonts, CB_ADDSTRING);
    send(dropdown, CB_SETCURSEL, 2);
    HWND focused = labelled("COMBOBOX", "Drop-down &list:", CBS_DROPDOWNLIST, 203, 280, 30, 125, 120);
    fill(focused, fonts, CB_ADDSTRING);
    send(focused, CB_SETCURSEL, 1);
    HWND dropped = labelled("COMBOBOX", "D&ropped:", CBS_DROPDOWNLIST, 204, 415, 30, 125, 120);
    fill(dropped, fonts, CB_ADDSTRING);
    send(dropped, CB_SETCURSEL, 6);
    SetFocus(focused);
    send(dropped, CB_SHOWDROPDOWN, TRUE);
    // The open list is a window with a surface of its own, so it is handed to save to be laid over
    // the parent.
    save("combobox.png", { controls::combobox_of(dropped)->list });
}
