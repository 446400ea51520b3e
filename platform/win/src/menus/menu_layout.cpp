// Measuring menus in the system font: the bar's rows and the popups'
// columns, with room for check marks, the accelerator column and the arrow
// of a nested popup.
#include "menus/menu_layout.h"

#include "win/gdi.h"

#include <algorithm>

namespace menus {
namespace {

constexpr int k_right_margin = 16;   // right of them: a nested popup's arrow
constexpr int k_separator_height = 9;

// The defaults stand in when the font's metrics can't be read.
struct FontMetrics {
    int height { 16 };
    int char_width { 8 };
};

// Measured once: the system font never changes in a process.
const FontMetrics& metrics() {
    static const FontMetrics m = [] {
        FontMetrics f;
        HDC dc = GetDC(0);
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        TEXTMETRIC tm {};
        if (GetTextMetrics(dc, &tm)) {
            f.height = tm.tmHeight;
            f.char_width = tm.tmAveCharWidth;
        }
        // The old font goes back before the DC is released, as a DC from GetDC must not keep a
        // foreign object selected.
        SelectObject(dc, old);
        ReleaseDC(0, dc);
        return f;
    }();
    return m;
}

// One pixel above and one below the text: a font 16 high gives rows of 18.
int item_height() { return metrics().height + 2; }

// Both flags start a new row or column here; only MF_MENUBARBREAK also gets a dividing line from
// paint_popup.
bool breaks_before(const Item& item) { return (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0; }

} // namespace

int menu_text_height() { return metrics().height; }
int menu_char_width() { return metrics().char_width; }

// Measures what plain_text leaves, so it stops at a tab; callers split the label first and measure
// the accelerator on its own.
int text_width(const std::string& label) {
    std::string plain = plain_text(label);
    if (plain.empty())
        return 0;
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SIZE size {};
    GetTextExtentPoint(dc, plain.c_str(), static_cast<int>(plain.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return size.cx;
}

// Only the first tab splits: "A\tB\tC" gives "A" and "B\tC". Without a tab the accelerator is
// empty.
std::pair<std::string, std::string> split_label(const std::string& text) {
    std::size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return { text, {} };
    return { text.substr(0, tab), text.substr(tab + 1) };
}

int bar_row_height() { return GetSystemMetrics(SM_CYMENU) - 1; }

// Places items from left to right and settles a row when it ends, because the shift of its help
// items depends on where the last one stops. The result has one rectangle for each item,
// separators included, so indexes match menu.items.
std::vector<RECT> bar_item_rects(const Menu& menu, const RECT& bar) {
    std::vector<RECT> rects(menu.items.size());
    const int row_h = bar_row_height();
    const int pad = menu_char_width();
    int x = bar.left, y = bar.top;
    std::size_t row_start = 0;
    std::optional<std::size_t> help;
    // The help item and those after it on its row move to the row's right end.
    auto end_row = [&](std::size_t end) {
        if (help && *help >= row_start && *help < end) {
            // With the bar ending at 200 and the row's last item at 150, the help item and its
            // followers move right by 50. A full row has no room and stays as it is.
            int shift = bar.right - rects[end - 1].right;
            if (shift > 0)
                for (std::size_t k = *help; k < end; ++k)
                    OffsetRect(&rects[k], shift, 0);
        }
        row_start = end;
    };
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const Item& item = menu.items[i];
        // Text 30 wide with characters of 8 gives an item of 30 + 2 * 8 = 46; a separator is a gap
        // of 8.
        int w = (item.flags & MF_SEPARATOR) ? pad : text_width(split_label(item.text).first) + 2 * pad;
        // The first item of a row never wraps, so one wider than the bar doesn't leave an empty
        // row before it.
        bool wrap = i > row_start && (breaks_before(item) || x + w > bar.right);
        if (wrap) {
            // The old row is settled before the item is placed, and a help item that wraps is
            // noted only afterwards, so it counts for its new row.
            end_row(i);
            x = bar.left;
            y += row_h;
        }
        if (item.flags & MF_HELP)
            help = i;
        rects[i] = RECT { x, y, std::min<LONG>(x + w, std::max(bar.right, bar.left + w)), y + row_h };
        x += w;
    }
    end_row(menu.items.size());
    return rects;
}

// One pixel is added for the closing line, which painting and hit testing take off again. With
// rows of 19, one row gives 20 and two give 39. A menu without items still has one row.
int bar_height(HMENU handle, int width) {
    const Menu* menu = find_menu(handle);
    if (!menu)
        return 0;
    RECT bar { 0, 0, std::max(width, 1), bar_row_height() };
    int bottom = bar.bottom;
    for (const RECT& r : bar_item_rects(*menu, bar))
        bottom = std::max<int>(bottom, r.bottom);
    return bottom + 1;
}

// Heights are set item by item, but left and right edges only when a column ends, since its width
// follows from its widest label and widest accelerator.
PopupLayout popup_layout(const Menu& menu) {
    PopupLayout p;
    p.items.resize(menu.items.size());
    p.text_right.resize(menu.items.size());
    const int gap = 2 * menu_char_width();
    std::size_t column_start = 0;
    int column_x = 0;
    auto end_column = [&](std::size_t end) {
        int label = 0, accel = 0;
        for (std::size_t k = column_start; k < end; ++k) {
            auto [text, key] = split_label(menu.items[k].text);
            label = std::max(label, text_width(text));
            accel = std::max(accel, text_width(key));
        }
        // With characters of 8, a label of 60 and an accelerator of 40 give 16 + 60 + 16 + 40 + 16
        // = 148; without accelerators the gap goes too, leaving 92.
        int width = k_popup_text_left + label + (accel ? gap + accel : 0) + k_right_margin;
        for (std::size_t k = column_start; k < end; ++k) {
            p.items[k].left = column_x;
            p.items[k].right = column_x + width;
            p.text_right[k] = column_x + width - k_right_margin;
        }
        column_x += width;
        p.width = column_x;
        column_start = end;
    };
    int y = 0;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const Item& item = menu.items[i];
        // A break flag on a column's first item is ignored, or the popup would begin with an empty
        // column.
        if (i > column_start && breaks_before(item)) {
            end_column(i);
            y = 0;
        }
        int h = (item.flags & MF_SEPARATOR) ? k_separator_height : item_height();
        p.items[i].top = y;
        p.items[i].bottom = y + h;
        y += h;
        p.height = std::max(p.height, y);
    }
    end_column(menu.items.size());
    // A popup without items still gets one blank row, so that it has an area to show.
    if (menu.items.empty()) {
        p.width = k_popup_text_left + k_right_margin;
        p.height = item_height();
    }
    return p;
}

} // namespace menus
