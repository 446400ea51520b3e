// The list-box window procedure: creation and measuring, the LB_ messages
// over the item model, fonts, redraw, focus and notifications.
#include "controls/listbox.h"

#include "controls/control_common.h"
#include "win/kernel.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace controls {

namespace {

// Runs list boxes: one ListBox per window, made on WM_CREATE, looked up by handle for later
// messages and dropped on WM_NCDESTROY. listbox_proc hands LB_ messages to list_message, whose
// helpers change lb.model and then lay out or redraw what changed; painting, mouse and key
// messages go on to functions that take the same ListBox. Questions about items, such as their
// height and order, go to lb.owner, which is the parent or, for a list made by create_owned_list,
// the owner given there.
std::map<HWND, std::unique_ptr<ListBox>>& lists() {
    // The map owns the boxes through pointers, so a ListBox stays where it is while other lists
    // come and go.
    static std::map<HWND, std::unique_ptr<ListBox>> all;
    return all;
}

// The owner the next "ComboLBox" is made with (create_owned_list).
const ListOwner* g_next_owner = nullptr;

SelectionKind kind_of(DWORD style) {
    // LBS_EXTENDEDSEL wins when both styles are set.
    if (style & LBS_EXTENDEDSEL)
        return SelectionKind::extended;
    if (style & LBS_MULTIPLESEL)
        return SelectionKind::multiple;
    return SelectionKind::single;
}

// Only the low 16 bits count, read as signed: 0xFFFF becomes -1.
int index_arg(WPARAM wParam) { return static_cast<short>(wParam); }

POINT point_of(LPARAM lParam) {
    // Signed, because a drag can lie left of or above the client area: 0xFFFB is -5.
    return POINT { static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam))) };
}

// The font's height and average width, for items that draw text.
void measure_font(ListBox& lb) {
    TEXTMETRIC tm = font_metrics(lb.hwnd);
    lb.char_width = std::max(1, tm.tmAveCharWidth);
    // An owner-drawn list keeps the height it was given through later font changes; only a height
    // of 0 or less is filled from the font.
    if (!lb.owner_draw() || lb.item_height <= 0)
        lb.item_height = std::max(1, tm.tmHeight);
}

MEASUREITEMSTRUCT measure(ListBox& lb, int index, DWORD data) {
    RECT client;
    GetClientRect(lb.hwnd, &client);
    MEASUREITEMSTRUCT mis {};
    mis.CtlType = lb.owner.ctl_type;
    mis.CtlID = lb.owner.ctl_id;
    mis.itemID = static_cast<UINT>(index);
    mis.itemWidth = static_cast<UINT>(client.right);
    // The current height goes in as the answer for an owner that leaves it alone.
    mis.itemHeight = static_cast<UINT>(lb.item_height);
    mis.itemData = data;
    if (lb.owner.window)
        SendMessage(lb.owner.window, WM_MEASUREITEM, static_cast<WPARAM>(lb.owner.ctl_id), FarPtr(&mis));
    return mis;
}

void delete_item(ListBox& lb, int index) {
    if (!lb.owner_draw() || !lb.owner.window)
        return;
    DELETEITEMSTRUCT dis {};
    dis.CtlType = lb.owner.ctl_type;
    dis.CtlID = lb.owner.ctl_id;
    dis.itemID = static_cast<UINT>(index);
    dis.hwndItem = lb.owner.item_window;
    // The item's data is read from the model, so this has to run before the item is erased.
    dis.itemData = lb.model.item(index).data;
    SendMessage(lb.owner.window, WM_DELETEITEM, static_cast<WPARAM>(lb.owner.ctl_id), FarPtr(&dis));
}

// After the items or their sizes changed; held while drawing is off.
void relayout(ListBox& lb) {
    // Items added while drawing is off are laid out once, when WM_SETREDRAW turns it on again.
    if (!lb.redraw)
        return;
    update_scroll_bars(lb);
    set_top(lb, lb.top);
    invalidate(lb);
}

void create(HWND hwnd, const CREATESTRUCT& cs) {
    auto lb = std::make_unique<ListBox>(hwnd, static_cast<DWORD>(cs.style));
    if (g_next_owner) {
        lb->owner = *g_next_owner;
        // Cleared at once, so that a list made while this one is being set up does not take the
        // same owner.
        g_next_owner = nullptr;
    } else {
        lb->owner.window = GetParent(hwnd);
        lb->owner.item_window = hwnd;
        lb->owner.ctl_id = static_cast<UINT>(GetDlgCtrlID(hwnd));
    }
    // Stored before the owner is asked to measure: it may answer WM_MEASUREITEM by sending
    // messages to this list, and they need to find it.
    ListBox& l = *lists().insert_or_assign(hwnd, std::move(lb)).first->second;
    l.redraw = !(l.style & LBS_NOREDRAW);
    // Zero makes measure_font take the font's height, for owner-drawn lists too.
    l.item_height = 0;
    measure_font(l);
    l.column_width = 15 * l.char_width;
    if (l.style & LBS_USETABSTOPS)
        l.tab_stops = { 8 * LOWORD(GetDialogBaseUnits()) };
    // A fixed height is asked for once, before there are items; variable heights are asked for in
    // add_item.
    if (l.style & LBS_OWNERDRAWFIXED)
        l.item_height = std::max<int>(1, static_cast<int>(measure(l, 0, 0).itemHeight));
    fit_integral_height(l);
    update_scroll_bars(l);
}

// Puts one item in and returns its index. LB_ADDSTRING comes with index -1 and sort on,
// LB_INSERTSTRING with a caller's index that LBS_SORT does not override.
int add_item(ListBox& lb, int index, LPARAM lParam, bool sort) {
    ListItem item;
    if (lb.has_strings()) {
        const char* text = FarPtrTo<const char>(lParam);
        if (!text)
            return LB_ERR;
        item.text = text;
    } else {
        item.data = static_cast<DWORD>(lParam);
    }
    if (sort && (lb.style & LBS_SORT)) {
        if (lb.has_strings()) {
            // The callback gives a negative result when the new item sorts before item i.
            index = lb.model.sorted_position([&](int i) { return lstrcmpi(item.text.c_str(), lb.model.item(i).text.c_str()); });
        } else {
            index = lb.model.sorted_position([&](int i) {
                COMPAREITEMSTRUCT cis {};
                cis.CtlType = lb.owner.ctl_type;
                cis.CtlID = lb.owner.ctl_id;
                cis.hwndItem = lb.owner.item_window;
                // -1 marks an item that has no index yet.
                cis.itemID1 = static_cast<UINT>(-1);
                cis.itemData1 = item.data;
                cis.itemID2 = static_cast<UINT>(i);
                cis.itemData2 = lb.model.item(i).data;
                return static_cast<int>(SendMessage(lb.owner.window, WM_COMPAREITEM, static_cast<WPARAM>(lb.owner.ctl_id), FarPtr(&cis)));
            });
        }
    }
    int at = lb.model.insert(index, std::move(item));
    // LB_ERRSPACE is negative as well, so it is told apart before the general test.
    if (at == LB_ERRSPACE) {
        notify(lb, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    if (at < 0)
        return LB_ERR;
    // The owner can be asked only once the item has its index, and the height must be known before
    // relayout.
    if (lb.variable()) {
        DWORD data = lb.model.item(at).data;
        lb.model.item(at).height = std::max<int>(1, static_cast<int>(measure(lb, at, data).itemHeight));
    }
    relayout(lb);
    return at;
}

LRESULT delete_string(ListBox& lb, int index) {
    if (!lb.model.valid(index))
        return LB_ERR;
    delete_item(lb, index);
    lb.model.erase(index);
    relayout(lb);
    return lb.model.count();
}

void reset_content(ListBox& lb) {
    for (int i = 0; i < lb.model.count(); ++i)
        delete_item(lb, i);
    lb.model.clear();
    lb.top = 0;
    relayout(lb);
}

LRESULT get_text(const ListBox& lb, int index, LPARAM buffer) {
    char* out = FarPtrTo<char>(buffer);
    if (!lb.model.valid(index) || !out)
        return LB_ERR;
    if (!lb.has_strings()) {
        DWORD data = lb.model.item(index).data;
        // Without strings the text is the item's 32-bit data, low byte first and with no
        // terminator: 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            out[i] = static_cast<char>((data >> (8 * i)) & 0xFF);
        return 4;
    }
    const std::string& text = lb.model.item(index).text;
    // The message brings no buffer size, so the caller must have room for LB_GETTEXTLEN bytes and
    // the terminator.
    std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT find(const ListBox& lb, int after, LPARAM what, bool exact) {
    if (!lb.has_strings())
        return lb.model.find_data(after, static_cast<DWORD>(what));
    const char* text = FarPtrTo<const char>(what);
    if (!text)
        return LB_ERR;
    return lb.model.find_text(after, text, exact);
}

// Selection set by a message: redrawn, never notified.
template <typename Change>
LRESULT select_by_message(ListBox& lb, Change change) {
    std::vector<bool> before = selection_of(lb);
    int caret = lb.model.caret();
    LRESULT result = change();
    // The change has already moved the caret in the model. It is put back so that move_caret sees
    // a real move and redraws the focus at both places.
    if (lb.model.caret() != caret) {
        int now = lb.model.caret();
        lb.model.set_caret(caret);
        move_caret(lb, now);
    }
    redraw_changes(lb, before);
    return result;
}

LRESULT set_cur_sel(ListBox& lb, int index) {
    if (lb.model.multiple())
        return LB_ERR;
    return select_by_message(lb, [&]() -> LRESULT {
        // -1 clears the selection and still answers LB_ERR.
        if (index == -1)
            lb.model.select_single(-1);
        if (index == -1 || !lb.model.select_single(index))
            return LB_ERR;
        make_visible(lb, index);
        return index;
    });
}

LRESULT set_sel(ListBox& lb, bool on, int index) {
    if (!lb.model.multiple())
        return LB_ERR;
    return select_by_message(lb, [&]() -> LRESULT {
        if (!lb.model.set_selected(index, on))
            return LB_ERR;
        // An index of -1 stands for all items and leaves the caret where it is.
        if (index >= 0)
            lb.model.set_caret(index);
        return LB_OKAY;
    });
}

LRESULT get_sel_items(const ListBox& lb, int room, LPARAM buffer) {
    int* out = FarPtrTo<int>(buffer);
    if (!lb.model.multiple() || !out || room < 0)
        return LB_ERR;
    std::vector<int> items = lb.model.selected_items();
    int n = std::min(room, static_cast<int>(items.size()));
    std::copy_n(items.begin(), n, out);
    return n;
}

LRESULT set_tab_stops(ListBox& lb, int count, LPARAM stops) {
    if (!(lb.style & LBS_USETABSTOPS))
        return FALSE;
    const int* in = FarPtrTo<const int>(stops);
    int unit = LOWORD(GetDialogBaseUnits());
    if (count == 0) {
        lb.tab_stops = { 8 * unit };
    } else {
        // Checked before the old stops are cleared, so a refused call changes nothing.
        if (!in || count < 0)
            return FALSE;
        lb.tab_stops.clear();
        // Stops come in dialog units, four to the base width: with unit 8, a stop at 32 lies at
        // pixel 64.
        for (int i = 0; i < count; ++i)
            lb.tab_stops.push_back(std::max(0, in[i]) * unit / 4);
    }
    invalidate(lb);
    return TRUE;
}

LRESULT set_item_height(ListBox& lb, int index, int height) {
    if (height <= 0 || height > 255)
        return LB_ERR;
    // Variable lists change one item; the others ignore index and share one height, to which the
    // window is fitted again.
    if (lb.variable()) {
        if (!lb.model.valid(index))
            return LB_ERR;
        lb.model.item(index).height = height;
    } else {
        lb.item_height = height;
        fit_integral_height(lb);
    }
    relayout(lb);
    return LB_OKAY;
}

void set_focus(ListBox& lb, bool on) {
    // Set before drawing, so that draw_item_now already sees the new state.
    lb.focused = on;
    if (!on && lb.tracking)
        end_tracking(lb);
    draw_item_now(lb, lb.model.caret(), ODA_FOCUS);
    notify(lb, on ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

LRESULT list_message(ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam) {
    int index = index_arg(wParam);
    switch (msg) {
    case LB_ADDSTRING: return add_item(lb, -1, lParam, true);
    case LB_INSERTSTRING: return add_item(lb, index, lParam, false);
    case LB_DELETESTRING: return delete_string(lb, index);
    case LB_RESETCONTENT: reset_content(lb); return LB_OKAY;
    case LB_GETCOUNT: return lb.model.count();
    case LB_GETTEXT: return get_text(lb, index, lParam);
    case LB_GETTEXTLEN:
        if (!lb.model.valid(index))
            return LB_ERR;
        return lb.has_strings() ? static_cast<LRESULT>(lb.model.item(index).text.size()) : 4;
    case LB_SETCURSEL: return set_cur_sel(lb, index);
    case LB_GETCURSEL: {
        int current = lb.model.current();
        return current >= 0 ? current : LB_ERR;
    }
    // Here the index comes in lParam and wParam is the on or off flag.
    case LB_SETSEL: return set_sel(lb, wParam != 0, static_cast<short>(LOWORD(static_cast<DWORD>(lParam))));
    case LB_GETSEL: return lb.model.valid(index) ? (lb.model.is_selected(index) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT: return lb.model.multiple() ? lb.model.selected_count() : LB_ERR;
    // index is the room in the caller's array here.
    case LB_GETSELITEMS: return get_sel_items(lb, index, lParam);
    case LB_SELITEMRANGE:
        if (!lb.model.multiple())
            return LB_ERR;
        return select_by_message(lb, [&]() -> LRESULT {
            // The low word is the first item, the high word the last.
            return lb.model.set_range(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)), wParam != 0) ? LB_OKAY : LB_ERR;
        });
    case LB_FINDSTRING: return find(lb, index, lParam, false);
    case LB_FINDSTRINGEXACT: return find(lb, index, lParam, true);
    case LB_SELECTSTRING: {
        if (lb.model.multiple())
            return LB_ERR;
        LRESULT found = find(lb, index, lParam, false);
        if (found < 0)
            return LB_ERR;
        set_cur_sel(lb, static_cast<int>(found));
        make_visible(lb, static_cast<int>(found));
        return found;
    }
    case LB_SETITEMDATA:
        if (!lb.model.valid(index))
            return LB_ERR;
        lb.model.item(index).data = static_cast<DWORD>(lParam);
        return LB_OKAY;
    case LB_GETITEMDATA: return lb.model.valid(index) ? static_cast<LRESULT>(lb.model.item(index).data) : LB_ERR;
    case LB_SETITEMHEIGHT: return set_item_height(lb, index, LOWORD(static_cast<DWORD>(lParam)));
    case LB_GETITEMHEIGHT:
        if (lb.variable())
            return lb.model.valid(index) ? lb.model.item(index).height : LB_ERR;
        return lb.item_height;
    case LB_GETITEMRECT: {
        RECT* out = FarPtrTo<RECT>(lParam);
        if (!out || !lb.model.valid(index))
            return LB_ERR;
        *out = item_rect(lb, index);
        return 1;
    }
    case LB_SETTOPINDEX:
        if (!lb.model.valid(index))
            return LB_ERR;
        set_top(lb, index);
        return LB_OKAY;
    case LB_GETTOPINDEX: return lb.top;
    case LB_SETCARETINDEX:
        if (!lb.model.valid(index))
            return LB_ERR;
        move_caret(lb, index);
        return LB_OKAY;
    case LB_GETCARETINDEX: return lb.model.caret();
    case LB_SETHORIZONTALEXTENT:
        lb.horizontal_extent = wParam;
        relayout(lb);
        return 0;
    case LB_GETHORIZONTALEXTENT: return lb.horizontal_extent;
    case LB_SETCOLUMNWIDTH:
        lb.column_width = std::max<int>(1, wParam);
        relayout(lb);
        return 0;
    case LB_SETTABSTOPS: return set_tab_stops(lb, wParam, lParam);
    default: return LB_ERR;
    }
}

} // namespace

TEXTMETRIC font_metrics(HWND control) {
    HDC dc = GetDC(control);
    HFONT old = select_control_font(control, dc);
    // Zeroed, so a failed call yields zeros, which measure_font raises to 1.
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return tm;
}

ListBox::ListBox(HWND h, DWORD s) : hwnd(h), style(s), model(kind_of(s)) {
    // Columns are laid out with one height for all items, so the variable-height style is dropped.
    if (style & LBS_MULTICOLUMN)
        style &= ~static_cast<DWORD>(LBS_OWNERDRAWVARIABLE);
}

// An owner-drawn list without LBS_HASSTRINGS keeps only a 32-bit value per item.
bool ListBox::has_strings() const { return !owner_draw() || (style & LBS_HASSTRINGS); }

// Gives null before WM_CREATE and after WM_NCDESTROY.
ListBox* listbox_of(HWND hwnd) {
    auto it = lists().find(hwnd);
    return it == lists().end() ? nullptr : it->second.get();
}

void notify(ListBox& lb, int code) {
    if (lb.owner.notify)
        lb.owner.notify(code);
    else
        notify_parent(lb.hwnd, static_cast<WORD>(code));
}

void notify_if_asked(ListBox& lb, int code) {
    if (lb.style & LBS_NOTIFY)
        notify(lb, code);
}

std::vector<bool> selection_of(const ListBox& lb) {
    std::vector<bool> out(static_cast<std::size_t>(lb.model.count()));
    for (int i = 0; i < lb.model.count(); ++i)
        out[static_cast<std::size_t>(i)] = lb.model.is_selected(i);
    return out;
}

bool redraw_changes(ListBox& lb, const std::vector<bool>& before) {
    bool any = false;
    // Both limits are needed because the count may differ from when before was taken.
    for (int i = 0; i < lb.model.count() && i < static_cast<int>(before.size()); ++i) {
        if (lb.model.is_selected(i) != before[static_cast<std::size_t>(i)]) {
            any = true;
            draw_item_now(lb, i, ODA_SELECT);
        }
    }
    return any;
}

void move_caret(ListBox& lb, int index, bool show) {
    int old = lb.model.caret();
    // The caret moves with or without the focus, but is drawn only with it. set_caret runs first,
    // so the old item is redrawn as one that no longer has the caret.
    if (index != old && lb.model.set_caret(index) && lb.focused) {
        draw_item_now(lb, old, ODA_FOCUS);
        draw_item_now(lb, index, ODA_FOCUS);
    }
    if (show)
        make_visible(lb, index);
}

HWND create_owned_list(const ListOwner& owner, DWORD style, int x, int y, int cx, int cy, HWND parent) {
    g_next_owner = &owner;
    // WM_CREATE arrives inside this call, so g_next_owner must be set before it; create takes its
    // own copy of the owner.
    HWND list = CreateWindow("ComboLBox", nullptr, style, x, y, cx, cy, parent, 0, 0, nullptr);
    // Also cleared when creation failed before create ran.
    g_next_owner = nullptr;
    return list;
}

LRESULT listbox_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Handled before the lookup, as there is no ListBox yet; -1 makes CreateWindow fail.
    if (msg == WM_CREATE) {
        const auto* cs = FarPtrTo<CREATESTRUCT>(lParam);
        if (!cs)
            return -1;
        create(hwnd, *cs);
        return 0;
    }
    ListBox* lb = listbox_of(hwnd);
    if (!lb)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT)
        return list_message(*lb, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc)
            paint(*lb, dc, ps.rcPaint);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
        set_control_font(hwnd, static_cast<HFONT>(wParam));
        // Fitting the height and the bars depends on the new item height, so measuring comes
        // first.
        measure_font(*lb);
        fit_integral_height(*lb);
        update_scroll_bars(*lb);
        if (LOWORD(static_cast<DWORD>(lParam)))
            invalidate(*lb);
        return 0;
    case WM_GETFONT: return control_font(hwnd);
    case WM_SETREDRAW:
        lb->redraw = wParam != 0;
        if (lb->redraw)
            relayout(*lb);
        return 0;
    case WM_SIZE:
        // The flag keeps a resize made while fitting from starting another fit.
        if (!lb->sizing) {
            fit_integral_height(*lb);
            relayout(*lb);
        }
        return 0;
    case WM_SETFOCUS: set_focus(*lb, true); return 0;
    case WM_KILLFOCUS: set_focus(*lb, false); return 0;
    case WM_ENABLE: invalidate(*lb); return 0;
    // Keeps a dialog from taking the arrow keys and characters for itself.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: mouse_press(*lb, point_of(lParam), wParam, false); return 0;
    case WM_LBUTTONDBLCLK: mouse_press(*lb, point_of(lParam), wParam, true); return 0;
    case WM_MOUSEMOVE: mouse_move(*lb, point_of(lParam)); return 0;
    case WM_LBUTTONUP: mouse_release(*lb, point_of(lParam)); return 0;
    case WM_CANCELMODE: end_tracking(*lb); return 0;
    case WM_TIMER:
        if (wParam == k_drag_timer)
            drag_tick(*lb);
        return 0;
    case WM_KEYDOWN: key_down(*lb, wParam); return 0;
    case WM_CHAR: char_typed(*lb, static_cast<char>(wParam)); return 0;
    case WM_VSCROLL: scroll(*lb, true, wParam, LOWORD(static_cast<DWORD>(lParam))); return 0;
    case WM_HSCROLL: scroll(*lb, false, wParam, LOWORD(static_cast<DWORD>(lParam))); return 0;
    // The owner of an owner-drawn list is told of each item while the list can still be looked up;
    // the model goes later, with the ListBox.
    case WM_DESTROY:
        for (int i = 0; i < lb->model.count(); ++i)
            delete_item(*lb, i);
        return 0;
    case WM_NCDESTROY:
        // This frees *lb, so only hwnd is used after it.
        lists().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace controls
