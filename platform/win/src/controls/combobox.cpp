// The combo-box window procedure: making the edit and the list, the CB_
// messages over the list's LB_ ones, text, fonts, focus, the mouse on the
// field and button, and the edit's notifications and keys.
#include "controls/combobox.h"

#include "controls/combobox_state.h"
#include "controls/control_common.h"
#include "controls/listbox.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace controls {

namespace {

// The id Windows gives a combo box's edit.
constexpr int k_edit_id = 1001;

// Holds the state of each combo from create until WM_NCDESTROY erases it. The unique_ptr keeps a
// ComboBox at one address while other combos come and go, so references to it stay good until its
// own entry is erased or replaced.
std::map<HWND, std::unique_ptr<ComboBox>>& combos() {
    static std::map<HWND, std::unique_ptr<ComboBox>> all;
    return all;
}

// The low two bits are a number, not two flags: CBS_DROPDOWNLIST is 3, which contains both
// CBS_SIMPLE (1) and CBS_DROPDOWN (2). They must be masked and compared whole; 0 falls to
// dropdown.
ComboKind kind_of(DWORD style) {
    switch (style & 3) {
    case CBS_SIMPLE: return ComboKind::simple;
    case CBS_DROPDOWNLIST: return ComboKind::droplist;
    default: return ComboKind::dropdown;
    }
}

// The combo's styles that are its list's.
constexpr std::pair<DWORD, DWORD> k_list_styles[] = {
    { CBS_OWNERDRAWFIXED, LBS_OWNERDRAWFIXED }, { CBS_OWNERDRAWVARIABLE, LBS_OWNERDRAWVARIABLE },
    { CBS_HASSTRINGS, LBS_HASSTRINGS }, { CBS_SORT, LBS_SORT },
    { CBS_NOINTEGRALHEIGHT, LBS_NOINTEGRALHEIGHT }, { CBS_DISABLENOSCROLL, LBS_DISABLENOSCROLL },
};

// A list that drops is a popup because a child would be clipped to the combo, which is only as
// high as its field. It starts without WS_VISIBLE and stays hidden until open_list shows it.
DWORD list_style(const ComboBox& cb) {
    DWORD s = WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
    s |= cb.kind == ComboKind::simple ? (WS_CHILD | WS_VISIBLE) : WS_POPUP;
    for (auto [combo, list] : k_list_styles)
        if (cb.style & combo)
            s |= list;
    return s;
}

int font_height(HWND hwnd) { return std::max(1, font_metrics(hwnd).tmHeight); }

// The field's height: the font's, or the owner's for an owner-drawn field.
void measure_field(ComboBox& cb) {
    // The font's height is set before the owner is asked: it is the value the parent finds in
    // itemHeight, and the one that stays if the parent does not change it.
    cb.item_height = font_height(cb.hwnd);
    if (!cb.owner_draw())
        return;
    MEASUREITEMSTRUCT mis {};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(cb.hwnd));
    // An itemID of -1 asks for the field's height rather than a list item's.
    mis.itemID = static_cast<UINT>(-1);
    mis.itemHeight = static_cast<UINT>(cb.item_height);
    RECT c;
    GetClientRect(cb.hwnd, &c);
    mis.itemWidth = static_cast<UINT>(c.right);
    if (HWND parent = GetParent(cb.hwnd))
        SendMessage(parent, WM_MEASUREITEM, static_cast<WPARAM>(mis.CtlID), FarPtr(&mis));
    cb.item_height = std::max<int>(1, static_cast<int>(mis.itemHeight));
}

// A drop-down combo is as high as its field; the height it was given is
// the field and the dropped list together.
bool fit_height(ComboBox& cb, int given) {
    if (cb.kind == ComboKind::simple)
        return false;
    int h = field_height(cb);
    // With a field 22 high, a given height of 122 leaves 100 for the list. A height of 0, or one
    // no larger than the field, leaves the list alone; callers pass 0 to refit just the field, and
    // the WM_SIZE caused by the resize below arrives with the field's own height, so the recursion
    // ends there.
    if (given > h && given - h != cb.list_height) {
        cb.list_height = given - h;
        RECT list;
        GetWindowRect(cb.list, &list);
        SetWindowPos(cb.list, 0, 0, 0, list.right - list.left, cb.list_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT r;
    GetWindowRect(cb.hwnd, &r);
    if (r.bottom - r.top == h)
        return false;
    // This brings a nested WM_SIZE, which finds the height already right and lays the parts out. A
    // true result tells the outer WM_SIZE that this is done.
    SetWindowPos(cb.hwnd, 0, 0, 0, r.right - r.left, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

LRESULT edit_subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

int create(HWND hwnd, const CREATESTRUCT& cs) {
    // The entry must exist before the edit and list are made, since their messages to this window
    // are looked up through it. A leftover entry under the same handle is replaced.
    ComboBox& cb = *combos().insert_or_assign(hwnd, std::make_unique<ComboBox>(hwnd, static_cast<DWORD>(cs.style))).first->second;
    measure_field(cb);
    // The height asked for covers field and list: 120 with a field of 22 leaves 98 for the list,
    // and a height below the field's leaves 0.
    cb.list_height = std::max(0, cs.cy - field_height(cb));
    if (cb.has_edit()) {
        DWORD es = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT | ((cb.style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        cb.edit = CreateWindow("EDIT", "", es, 0, 0, cs.cx, field_height(cb), hwnd, static_cast<HMENU>(k_edit_id), cs.hInstance, nullptr);
        if (!cb.edit)
            return -1;
        // The edit's former procedure is kept because edit_subclass passes on to it whatever the
        // combo does not take.
        cb.edit_proc = SubclassWindow(cb.edit, edit_subclass);
    }
    ListOwner owner;
    owner.window = GetParent(hwnd);
    owner.item_window = hwnd;
    owner.ctl_type = ODT_COMBOBOX;
    owner.ctl_id = static_cast<UINT>(GetDlgCtrlID(hwnd));
    // The callbacks capture the handle and look the combo up at each call, so one that comes after
    // the state was erased finds nothing and does nothing.
    owner.notify = [hwnd](int code) {
        if (ComboBox* c = combobox_of(hwnd))
            list_event(*c, code);
    };
    if (cb.kind != ComboKind::simple) {
        owner.end_drop = [hwnd](bool accept) {
            if (ComboBox* c = combobox_of(hwnd))
                close_list(*c, accept);
        };
        // While the list is down it holds the mouse capture, so the combo does not see the button
        // come up itself; the list reports it here and the arrow is drawn raised again.
        owner.released = [hwnd] {
            if (ComboBox* c = combobox_of(hwnd); c && c->button_pushed) {
                c->button_pushed = false;
                InvalidateRect(hwnd, &c->button, FALSE);
            }
        };
    }
    // A simple combo's list is a child inside it, while a dropping list belongs to the combo's
    // parent and has to be destroyed by hand in WM_DESTROY.
    HWND list_parent = cb.kind == ComboKind::simple ? hwnd : GetParent(hwnd);
    cb.list = create_owned_list(owner, list_style(cb), 0, 0, cs.cx, std::max(cb.list_height, 1), list_parent);
    if (!cb.list)
        return -1;
    // With both parts made, the window shrinks from the height it was given to its field's, except
    // for a simple combo, and the parts are then placed by the final size.
    fit_height(cb, 0);
    lay_out(cb);
    return 0;
}

// With an edit the text is the edit's. Without one it is the selected item's, and no selection
// reads as an empty text of length 0.
LRESULT text_of_field(ComboBox& cb, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (cb.edit)
        return SendMessage(cb.edit, msg, wParam, lParam);
    int sel = static_cast<int>(SendMessage(cb.list, LB_GETCURSEL, 0, 0));
    LRESULT len = sel >= 0 ? SendMessage(cb.list, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0) : 0;
    if (msg == WM_GETTEXTLENGTH)
        return std::max<LRESULT>(0, len);
    char* out = FarPtrTo<char>(lParam);
    if (!out || wParam == 0)
        return 0;
    // LB_GETTEXT takes no buffer size, so the item is read whole into a buffer of its own length
    // and then cut to the caller's. For "Orange" and a wParam of 5, "Oran" and the terminator are
    // copied and 4 is returned.
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(0, len)) + 1, '\0');
    if (sel >= 0)
        SendMessage(cb.list, LB_GETTEXT, static_cast<WPARAM>(sel), FarPtr(text.data()));
    std::size_t n = std::min<std::size_t>(std::char_traits<char>::length(text.c_str()), wParam - 1u);
    std::copy_n(text.c_str(), n, out);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT set_text(ComboBox& cb, LPARAM lParam) {
    if (cb.edit) {
        // The edit sends EN_UPDATE and EN_CHANGE while it handles the message. The flag makes
        // edit_notified ignore them, so the parent is not told of an edit by the user and the
        // list's selection stays as it was.
        cb.setting_text = true;
        LRESULT r = SendMessage(cb.edit, WM_SETTEXT, 0, lParam);
        cb.setting_text = false;
        return r;
    }
    // A drop-down list shows only its items: the text chooses one.
    LRESULT found = SendMessage(cb.list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
    // A text that matches no item leaves the selection and the field unchanged.
    if (found < 0)
        return CB_ERR;
    SendMessage(cb.list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
    show_selection(cb);
    return TRUE;
}

// The CB_ messages that are the list's LB_ ones, and what follows them.
LRESULT list_message(ComboBox& cb, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CB_ADDSTRING: return SendMessage(cb.list, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return SendMessage(cb.list, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
        LRESULT r = SendMessage(cb.list, LB_DELETESTRING, wParam, lParam);
        // An edit keeps its text when an item goes, but a static field is drawn from the list's
        // selection and must be painted again.
        if (!cb.edit)
            redraw_field(cb);
        return r;
    }
    case CB_RESETCONTENT:
        SendMessage(cb.list, LB_RESETCONTENT, 0, 0);
        show_selection(cb);
        return CB_OKAY;
    case CB_GETCOUNT: return SendMessage(cb.list, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return SendMessage(cb.list, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: {
        LRESULT r = SendMessage(cb.list, LB_SETCURSEL, wParam, 0);
        // Done whatever the result, because an index of -1 clears the selection and yet returns an
        // error value; the field has to become empty then too. The parent gets no CBN_SELCHANGE
        // from this path.
        show_selection(cb);
        return r;
    }
    case CB_SELECTSTRING: {
        LRESULT r = SendMessage(cb.list, LB_SELECTSTRING, wParam, lParam);
        // Without a match the selection has not moved, so text typed in the edit is kept.
        if (r >= 0)
            show_selection(cb);
        return r;
    }
    case CB_GETLBTEXT: return SendMessage(cb.list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return SendMessage(cb.list, LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING: return SendMessage(cb.list, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return SendMessage(cb.list, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA: return SendMessage(cb.list, LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA: return SendMessage(cb.list, LB_SETITEMDATA, wParam, lParam);
    default: return CB_ERR;
    }
}

LRESULT combo_message(ComboBox& cb, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case CB_GETEDITSEL: return cb.edit ? SendMessage(cb.edit, EM_GETSEL, 0, 0) : CB_ERR;
    case CB_SETEDITSEL:
        if (!cb.edit)
            return CB_ERR;
        SendMessage(cb.edit, EM_SETSEL, 0, lParam);
        return TRUE;
    case CB_LIMITTEXT:
        if (!cb.edit)
            return CB_ERR;
        SendMessage(cb.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_SHOWDROPDOWN:
        if (wParam)
            open_list(cb, false);
        else
            close_list(cb, true);
        return TRUE;
    case CB_GETDROPPEDSTATE: return cb.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
        RECT* out = FarPtrTo<RECT>(lParam);
        if (!out)
            return CB_ERR;
        // A simple list is measured where it stands. A dropping one is worked out from the combo's
        // position, which gives the right answer while it is closed as well.
        if (cb.kind == ComboKind::simple)
            GetWindowRect(cb.list, out);
        else
            *out = dropped_rect(cb);
        return TRUE;
    }
    case CB_SETITEMHEIGHT: {
        int height = LOWORD(static_cast<DWORD>(lParam));
        // Compared as a signed 16-bit value, so 0xFFFF counts as -1 and means the field. Any other
        // value is an item index for the list.
        if (static_cast<short>(wParam) != -1)
            return SendMessage(cb.list, LB_SETITEMHEIGHT, wParam, lParam);
        if (height <= 0 || height > 255)
            return CB_ERR;
        cb.item_height = height;
        // The window's height and the place of the edit and button all follow from item_height, so
        // both steps are needed after a change.
        fit_height(cb, 0);
        lay_out(cb);
        redraw_field(cb);
        return CB_OKAY;
    }
    case CB_GETITEMHEIGHT:
        if (static_cast<short>(wParam) == -1)
            return cb.item_height;
        return SendMessage(cb.list, LB_GETITEMHEIGHT, wParam, 0);
    default: return list_message(cb, msg, wParam, lParam);
    }
}

void focus_came(ComboBox& cb) {
    // Focus can be reported again while the combo already has it, for instance when it moves
    // between its parts; the flag lets the parent hear one CBN_SETFOCUS until the focus really
    // leaves.
    if (cb.focused)
        return;
    cb.focused = true;
    redraw_field(cb);
    notify_parent(cb.hwnd, CBN_SETFOCUS);
}

// The focus left for a window that is neither the combo nor one of its parts.
void focus_went(ComboBox& cb) {
    HWND now = GetFocus();
    if (!cb.focused || now == cb.hwnd || (now && (now == cb.edit || now == cb.list)))
        return;
    // Leaving cancels an open list, which brings back the selection it opened with. This comes
    // before CBN_KILLFOCUS, so the parent hears of the closing first.
    close_list(cb, false);
    cb.focused = false;
    redraw_field(cb);
    notify_parent(cb.hwnd, CBN_KILLFOCUS);
}

void edit_notified(ComboBox& cb, WORD code) {
    switch (code) {
    case EN_SETFOCUS: focus_came(cb); break;
    case EN_KILLFOCUS: focus_went(cb); break;
    case EN_UPDATE:
        if (!cb.setting_text)
            notify_parent(cb.hwnd, CBN_EDITUPDATE);
        break;
    case EN_CHANGE:
        if (cb.setting_text)
            break;
        // The list's selection is matched to the text before the parent is told, so a CB_GETCURSEL
        // from its handler gives the new state.
        edit_changed(cb);
        notify_parent(cb.hwnd, CBN_EDITCHANGE);
        break;
    case EN_ERRSPACE: notify_parent(cb.hwnd, static_cast<WORD>(CBN_ERRSPACE)); break;
    default: break;
    }
}

// While the list is down the combo asks for all keys; otherwise a dialog would take Enter and
// Escape for its default and cancel buttons.
LRESULT dialog_code(const ComboBox& cb) {
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (cb.dropped ? DLGC_WANTALLKEYS : 0);
}

// The edit of a combo box: the keys that belong to the combo go there.
LRESULT edit_subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ComboBox* cb = combobox_of(GetParent(hwnd));
    // Until SubclassWindow has returned there is no former procedure to call, so messages go to
    // the default one.
    if (!cb || !cb->edit_proc)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    WNDPROC own = cb->edit_proc;
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (combo_key(*cb, msg, wParam))
            return 0;
        break;
    case WM_CHAR:
        if (cb->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE))
            return 0;
        break;
    case WM_GETDLGCODE: return CallWindowProc(own, hwnd, msg, wParam, lParam) | dialog_code(*cb);
    default: break;
    }
    return CallWindowProc(own, hwnd, msg, wParam, lParam);
}

void mouse_down(ComboBox& cb, POINT pt) {
    if (cb.kind == ComboKind::simple)
        return;
    bool on_button = PtInRect(&cb.button, pt) != FALSE;
    // Focus is taken before the list opens, so CBN_SETFOCUS reaches the parent ahead of
    // CBN_DROPDOWN.
    if (!cb.focused)
        SetFocus(cb.edit ? cb.edit : cb.hwnd);
    // Beside the button, a click on a combo with an edit just sets the focus; a drop-down list
    // opens from anywhere on its field.
    if (!on_button && cb.kind != ComboKind::droplist)
        return;
    if (cb.dropped) {
        close_list(cb, true);
        return;
    }
    // Set before opening, so the repaint that open_list asks for shows the arrow pressed. The list
    // is told that the mouse is held, so a drag can go on into it.
    cb.button_pushed = on_button;
    open_list(cb, true);
}

} // namespace

ComboBox::ComboBox(HWND h, DWORD s) : hwnd(h), style(s), kind(kind_of(s)) {}

ComboBox* combobox_of(HWND hwnd) {
    auto it = combos().find(hwnd);
    return it == combos().end() ? nullptr : it->second.get();
}

LRESULT combobox_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Handled before the lookup because this message makes the entry. Messages that come earlier,
    // or after the entry is erased, go to the default procedure.
    if (msg == WM_CREATE) {
        const auto* cs = FarPtrTo<CREATESTRUCT>(lParam);
        return cs ? create(hwnd, *cs) : -1;
    }
    ComboBox* cb = combobox_of(hwnd);
    if (!cb)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    if (msg >= CB_GETEDITSEL && msg <= CB_FINDSTRINGEXACT)
        return combo_message(*cb, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc)
            paint(*cb, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Nothing is erased here because paint fills the whole client area around the children, and
    // erasing first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        if (!fit_height(*cb, HIWORD(static_cast<DWORD>(lParam))))
            lay_out(*cb);
        return 0;
    case WM_SETTEXT: return set_text(*cb, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return text_of_field(*cb, msg, wParam, lParam);
    case WM_SETFONT:
        set_control_font(hwnd, static_cast<HFONT>(wParam));
        if (cb->edit)
            SendMessage(cb->edit, WM_SETFONT, wParam, lParam);
        SendMessage(cb->list, WM_SETFONT, wParam, lParam);
        // An owner-drawn field keeps the height its owner gave; otherwise the new font decides it,
        // and the window and parts follow.
        if (!cb->owner_draw()) {
            cb->item_height = font_height(hwnd);
            fit_height(*cb, 0);
            lay_out(*cb);
        }
        if (LOWORD(static_cast<DWORD>(lParam)))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return control_font(hwnd);
    case WM_SETFOCUS:
        // The edit takes the focus over, and its EN_SETFOCUS leads to focus_came. The WM_KILLFOCUS
        // this sends to the combo is ignored by focus_went, as the focus is still on one of its
        // parts.
        if (cb->edit) {
            SetFocus(cb->edit);
            SendMessage(cb->edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
        } else {
            focus_came(*cb);
        }
        return 0;
    case WM_KILLFOCUS: focus_went(*cb); return 0;
    case WM_ENABLE:
        if (cb->edit)
            EnableWindow(cb->edit, static_cast<BOOL>(wParam));
        EnableWindow(cb->list, static_cast<BOOL>(wParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE: return dialog_code(*cb);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The coordinates are signed 16-bit values: without the casts, a -1 would be read as
        // 65535.
        mouse_down(*cb, POINT { static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam))) });
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (combo_key(*cb, msg, wParam))
            return 0;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
        if (!cb->edit)
            SendMessage(cb->list, WM_CHAR, wParam, lParam);
        return 0;
    case WM_COMMAND:
        // The low word of lParam is the control's handle and the high word its notification code.
        if (cb->edit && LOWORD(static_cast<DWORD>(lParam)) == cb->edit)
            edit_notified(*cb, HIWORD(static_cast<DWORD>(lParam)));
        return 0;
    case WM_CTLCOLOR:
        // The edit's and the simple list's colours are the parent's to give.
        if (HWND parent = GetParent(hwnd))
            if (LRESULT brush = SendMessage(parent, WM_CTLCOLOR, wParam, lParam))
                return brush;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_DESTROY:
        // A popup is not destroyed along with the combo as a child is, so it has to go here.
        if (cb->list && cb->kind != ComboKind::simple)
            DestroyWindow(cb->list);
        return 0;
    case WM_NCDESTROY:
        // The state is freed here, so cb must not be used below this line.
        combos().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace controls
