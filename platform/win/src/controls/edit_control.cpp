// The EDIT class's window procedure: the text, selection, line, scrolling,
// limit, undo and style messages, focus, and the notifications to the parent.
#include "controls/edit_control.h"

#include "controls/control_common.h"
#include "kernel/ansi_chars.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace controls {

namespace {

std::map<HWND, std::unique_ptr<EditControl>>& edits() {
    // The map owns each edit's state from WM_NCCREATE to WM_NCDESTROY. Holding it by unique_ptr
    // keeps an EditControl at one address while other edits come and go, so references to it stay
    // good.
    static std::map<HWND, std::unique_ptr<EditControl>> all;
    return all;
}

constexpr WORD k_minus_one = 0xFFFF;   // -1 in a 16-bit wParam

// Tells the parent; false when the parent destroyed the edit meanwhile.
bool notify(EditControl& e, WORD code) {
    // The handle is copied before the send because e may be gone afterwards. The test below
    // compares addresses without reading through e, and each caller that gets false must leave e
    // alone.
    HWND hwnd = e.hwnd();
    notify_parent(hwnd, code);
    return edit_of(hwnd) == &e;
}

std::string in_case(DWORD style, std::string_view text) {
    std::string out(text);
    // ES_UPPERCASE wins when both styles are set. The casts to unsigned char keep characters from
    // 0x80 up from reaching the conversion as negative numbers.
    if (style & ES_UPPERCASE)
        for (char& c : out)
            c = static_cast<char>(kernel::ansi_upper(static_cast<unsigned char>(c)));
    else if (style & ES_LOWERCASE)
        for (char& c : out)
            c = static_cast<char>(kernel::ansi_lower(static_cast<unsigned char>(c)));
    return out;
}

// The line a 16-bit line or position argument names: -1 the caret's.
std::size_t line_of_pos(const EditControl& e, WPARAM pos) {
    // A position past the end counts as the end, so it names the last line.
    std::size_t p = pos == k_minus_one ? e.text.sel_start() : std::min<std::size_t>(pos, e.text.size());
    return line_of(e.lines(), p);
}

LRESULT set_text(EditControl& e, LPARAM lParam) {
    const char* in = FarPtrTo<const char>(lParam);
    std::string_view text = in ? std::string_view(in) : std::string_view();
    // Text that is too long is refused whole: the old text stays and the parent hears EN_ERRSPACE.
    // create() cuts its text to the same bound instead.
    if (text.size() > EditText::largest_limit) {
        notify(e, EN_ERRSPACE);
        return FALSE;
    }
    e.text.set_text(in_case(e.style(), text));
    e.scroll_home();
    e.relayout();
    // EN_UPDATE goes out once the new layout stands but before it is drawn, and EN_CHANGE after
    // drawing. If the parent destroys the edit in between, the answer is still TRUE, since the
    // text had been set.
    if (!notify(e, EN_UPDATE))
        return TRUE;
    e.redraw();
    notify(e, EN_CHANGE);
    return TRUE;
}

LRESULT get_text(const EditControl& e, WPARAM size, LPARAM lParam) {
    char* out = FarPtrTo<char>(lParam);
    if (!out || size == 0)
        return 0;
    // The size includes the NUL: with size 5, "abcdefg" gives "abcd" and the answer 4. Size 0 was
    // turned away above, as size - 1 would wrap to a huge count.
    std::size_t n = std::min<std::size_t>(e.text.size(), size - 1u);
    std::memcpy(out, e.text.text().data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

void set_selection(EditControl& e, WPARAM no_scroll, LPARAM lParam) {
    // The low word is the start and the high word the end. A start of -1 drops the selection and
    // leaves the caret where it is, whatever the end says.
    WORD start = LOWORD(static_cast<DWORD>(lParam)), end = HIWORD(static_cast<DWORD>(lParam));
    if (start == k_minus_one)
        e.text.select(e.text.caret(), e.text.caret());
    else
        e.text.select(start, end);
    if (!no_scroll)
        e.scroll_to_caret();
    e.redraw();
}

// EM_GETLINE: the buffer's first word holds its size; the line is copied
// without a NUL.
LRESULT get_line(const EditControl& e, WPARAM line, LPARAM lParam) {
    char* out = FarPtrTo<char>(lParam);
    if (!out)
        return 0;
    WORD size = 0;
    // The size must be read before the copy, which overwrites it in the same buffer. memcpy is
    // used since the caller's buffer need not be aligned for a WORD.
    std::memcpy(&size, out, sizeof size);
    std::size_t li = e.multiline() ? line : 0;
    if (li >= e.lines().size())
        return 0;
    const EditLine& l = e.lines()[li];
    // The shorter of line and buffer decides: a 25-character line with a size word of 10 copies 10
    // characters and returns 10.
    std::size_t n = std::min<std::size_t>(l.length, size);
    std::memcpy(out, e.text.text().data() + l.start, n);
    return static_cast<LRESULT>(n);
}

LRESULT line_index(const EditControl& e, WPARAM line) {
    // -1 asks for the line holding the caret; a line number past the last one answers -1.
    std::size_t li = line == k_minus_one ? line_of(e.lines(), e.text.caret()) : line;
    if (li >= e.lines().size())
        return -1;
    return static_cast<LRESULT>(e.lines()[li].start);
}

LRESULT line_length(const EditControl& e, WPARAM pos) {
    const auto& lines = e.lines();
    if (pos != k_minus_one)
        return static_cast<LRESULT>(lines[line_of_pos(e, pos)].length);
    // The characters of the selection's lines that are not selected.
    const EditLine& first = lines[line_of(lines, e.text.sel_start())];
    // For a line of 11 characters starting at 0 with 2 to 5 selected, before is 2 and after is 11
    // - 5 = 6, so the answer is 8. With a selection over several lines, the lines between the
    // first and last add nothing.
    const EditLine& last = lines[line_of(lines, e.text.sel_end())];
    std::size_t before = e.text.sel_start() - first.start;
    // The selection may end beyond the line's counted characters. The min then makes after 0,
    // where the unsigned subtraction would otherwise wrap.
    std::size_t after = last.start + last.length - std::min(e.text.sel_end(), last.start + last.length);
    return static_cast<LRESULT>(before + after);
}

LRESULT line_scroll(EditControl& e, LPARAM lParam) {
    if (!e.multiline())
        return FALSE;
    // Both counts are signed, so 0xFFFF means one line up or one character left. Characters become
    // pixels through the font's average width, the unit scroll_by takes sideways.
    auto lines = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
    auto chars = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
    if (e.scroll_by(lines, chars * e.metrics().ave))
        e.redraw();
    return TRUE;
}

void window_scroll(EditControl& e, bool vertical, WPARAM code, LPARAM lParam) {
    // The parent is told before the view moves, and may destroy the edit in answer.
    if (!notify(e, vertical ? EN_VSCROLL : EN_HSCROLL))
        return;
    int thumb = LOWORD(static_cast<DWORD>(lParam));
    int last = static_cast<int>(e.lines().size()) - 1;
    RECT fmt = e.format_rect();
    // Vertical amounts are in lines and horizontal ones in pixels. A vertical page is one line
    // less than the view so that a line of context stays visible, and at least 1 so that a tiny
    // control still scrolls.
    int page = vertical ? std::max(1, e.visible_lines() - 1) : std::max(1, static_cast<int>(fmt.right - fmt.left));
    int step = vertical ? 1 : e.metrics().ave;
    int now = vertical ? static_cast<int>(e.first_line()) : e.x_offset();
    int by = 0;
    switch (code) {
    case SB_LINEUP: by = -step; break;
    case SB_LINEDOWN: by = step; break;
    case SB_PAGEUP: by = -page; break;
    case SB_PAGEDOWN: by = page; break;
    case SB_TOP: by = -now; break;
    case SB_BOTTOM: by = vertical ? last - now : 0; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The bar runs 0..100 over the lines (or the widest line's room).
        by = vertical ? thumb * last / 100 - now
                      : std::max(0, e.widest_line() - static_cast<int>(fmt.right - fmt.left)) * thumb / 100 - now;
        break;
    default: return;
    }
    // scroll_by reports whether the view moved, which spares a redraw at either end of the range.
    if (vertical ? e.scroll_by(by, 0) : e.scroll_by(0, by))
        e.redraw();
}

LRESULT dialog_code(EditControl& e, LPARAM lParam) {
    // Being asked for the code marks the edit as part of a dialog; edit_char then leaves Enter
    // alone unless ES_WANTRETURN is set.
    e.in_dialog = true;
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!e.multiline())
        return code;
    // A multi-line edit takes every key, except those a dialog asks about
    // that belong to the dialog: Escape, Tab, and Enter without ES_WANTRETURN.
    if (const MSG* m = FarPtrTo<const MSG>(lParam); m && (m->message == WM_KEYDOWN || m->message == WM_CHAR)) {
        bool enter = m->wParam == VK_RETURN && !(e.style() & ES_WANTRETURN);
        if (enter || m->wParam == VK_ESCAPE || m->wParam == VK_TAB)
            return code;
    }
    return code | DLGC_WANTALLKEYS;
}

void focus_changed(EditControl& e, bool focused) {
    e.set_focused(focused);
    if (focused) {
        // The caret is shared between windows, so it is made on gaining the focus and destroyed on
        // losing it. A new caret is hidden, hence place_caret first and ShowCaret last.
        CreateCaret(e.hwnd(), 0, 0, e.metrics().height);
        e.place_caret();
        ShowCaret(e.hwnd());
    } else {
        // Without this, a drag cut off by a focus change would keep the capture and its timer.
        edit_end_drag(e);
        DestroyCaret();
    }
    // Without ES_NOHIDESEL the selection shows only while the edit has the focus, so this is the
    // case where the focus changes the text's look.
    if (e.text.has_selection() && !(e.style() & ES_NOHIDESEL))
        e.redraw();
    // This comes last because the parent may destroy the edit while handling it.
    notify(e, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void set_font(EditControl& e, WPARAM font, LPARAM redraw) {
    set_control_font(e.hwnd(), static_cast<HFONT>(font));
    // The lines and metrics were measured in the old font, so this must precede the caret's new
    // height below. CreateCaret replaces the existing caret, which cannot be resized.
    e.relayout();
    if (e.focused()) {
        CreateCaret(e.hwnd(), 0, 0, e.metrics().height);
        e.place_caret();
        ShowCaret(e.hwnd());
    }
    if (LOWORD(static_cast<DWORD>(redraw)))
        e.redraw();
}

LRESULT create(HWND hwnd, LPARAM lParam) {
    EditControl* e = edit_of(hwnd);
    const auto* cs = FarPtrTo<const CREATESTRUCT>(lParam);
    // -1 from WM_CREATE makes the window's creation fail.
    if (!e)
        return -1;
    // Set before relayout, which builds the shown text from this character.
    if (e->style() & ES_PASSWORD)
        e->password_char = '*';
    std::string_view text = cs && cs->lpszName ? std::string_view(cs->lpszName) : std::string_view();
    // Overlong text is cut rather than refused, and the parent gets no notification for the
    // initial text.
    e->text.set_text(in_case(e->style(), text.substr(0, EditText::largest_limit)));
    e->relayout();
    return 0;
}

LRESULT edit_message(EditControl& e, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case EM_GETSEL: return MAKELONG(static_cast<WORD>(e.text.sel_start()), static_cast<WORD>(e.text.sel_end()));
    case EM_SETSEL: set_selection(e, wParam, lParam); return TRUE;
    case EM_REPLACESEL: {
        const char* in = FarPtrTo<const char>(lParam);
        // A program's replacement is not held to the control's room as the user's input is, but it
        // does send the notifications.
        if (in)
            edit_replace(e, in, EditSource::program);
        return 0;
    }
    case EM_GETLINECOUNT: return static_cast<LRESULT>(e.lines().size());
    case EM_LINEINDEX: return line_index(e, wParam);
    case EM_LINELENGTH: return line_length(e, wParam);
    case EM_LINEFROMCHAR: return static_cast<LRESULT>(line_of_pos(e, wParam));
    case EM_GETLINE: return get_line(e, wParam, lParam);
    case EM_LINESCROLL: return line_scroll(e, lParam);
    case EM_GETFIRSTVISIBLELINE: return e.multiline() ? static_cast<LRESULT>(e.first_line()) : 0;
    // 0 asks for the largest limit the text model allows.
    case EM_LIMITTEXT: e.text.set_limit(wParam ? wParam : EditText::largest_limit); return 0;
    case EM_GETMODIFY: return e.text.modified() ? TRUE : FALSE;
    case EM_SETMODIFY: e.text.set_modified(wParam != 0); return 0;
    case EM_CANUNDO: return e.text.can_undo() ? TRUE : FALSE;
    case EM_UNDO: return edit_undo(e) ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: e.text.empty_undo(); return 0;
    case EM_SETREADONLY: {
        DWORD style = e.style();
        // The window's style is the sole record of this state: read_only() fetches it afresh on
        // each call, so nothing else needs updating.
        SetWindowLong(e.hwnd(), GWL_STYLE, static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
        if (!e.multiline()) {
            e.password_char = static_cast<char>(wParam);
            DWORD style = e.style();
            // Character 0 turns the password display off and clears the style with it. The
            // relayout rebuilds the shown text, whose widths change with the character.
            SetWindowLong(e.hwnd(), GWL_STYLE, static_cast<LONG>(wParam ? style | ES_PASSWORD : style & ~ES_PASSWORD));
            e.relayout();
            e.redraw();
        }
        return 0;
    // The BYTE cast keeps a character from 0x80 up from being returned as a negative number.
    case EM_GETPASSWORDCHAR: return static_cast<BYTE>(e.password_char);
    default: return DefWindowProc(e.hwnd(), msg, wParam, lParam);
    }
}

} // namespace

EditControl* edit_of(HWND hwnd) {
    auto it = edits().find(hwnd);
    return it == edits().end() ? nullptr : it->second.get();
}

bool edit_replace(EditControl& e, std::string_view text, EditSource source, EditText::Kind kind) {
    std::string wanted = in_case(e.style(), text);
    // A full copy, so that refused input can be rolled back after it has been tried.
    EditText before = e.text;
    EditChange change = e.text.replace_selection(wanted, kind);
    if (change.changed) {
        // fits() judges the layout, so the changed text has to be laid out before it is asked.
        e.relayout();
        if (source == EditSource::user && !e.fits()) {
            // No room in a control that does not scroll: the input is refused.
            e.text = before;
            e.relayout();
            // Marked as unchanged but cut short, so the parent gets EN_MAXTEXT and the caller
            // false.
            change = EditChange { false, true };
        }
    }
    // Input can be cut short and still change the text, in which case EN_MAXTEXT comes first and
    // EN_UPDATE and EN_CHANGE follow. If the parent destroys the edit here, e must not be touched
    // again.
    if (change.cut_short && !notify(e, EN_MAXTEXT))
        return change.changed;
    if (!change.changed)
        return false;
    // The edit may be gone when this returns, so nothing after it uses e.
    edit_changed(e);
    return true;
}

void edit_changed(EditControl& e) {
    // Scrolling works on the lines, so they are rebuilt first. The parent hears EN_UPDATE with the
    // new layout in place and the old picture still on the screen.
    e.relayout();
    e.scroll_to_caret();
    if (!notify(e, EN_UPDATE))
        return;
    e.redraw();
    notify(e, EN_CHANGE);
}

LRESULT edit_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        // The state is made at WM_NCCREATE so that it exists for WM_CREATE. Messages outside its
        // lifetime find none and go to DefWindowProc.
        edits()[hwnd] = std::make_unique<EditControl>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    EditControl* e = edit_of(hwnd);
    if (!e)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE: return create(hwnd, lParam);
    case WM_NCDESTROY: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        // The state goes after DefWindowProc has finished with the window; e dangles from here on,
        // so the result was saved first.
        edits().erase(hwnd);
        return r;
    }
    case WM_SETTEXT: return set_text(*e, lParam);
    case WM_GETTEXT: return get_text(*e, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(e->text.size());
    case WM_SETFONT: set_font(*e, wParam, lParam); return 0;
    case WM_GETFONT: return control_font(hwnd);
    case WM_SIZE:
        // A new width can move the line breaks of a wrapping edit, so the lines are rebuilt before
        // the caret is scrolled into view.
        e->relayout();
        e->scroll_to_caret();
        e->redraw();
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    // Nonzero says the background is dealt with, so DefWindowProc does not fill it ahead of
    // WM_PAINT and cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        edit_paint(*e, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS: focus_changed(*e, true); return 0;
    case WM_KILLFOCUS: focus_changed(*e, false); return 0;
    case WM_GETDLGCODE: return dialog_code(*e, lParam);
    case WM_KEYDOWN: edit_key_down(*e, wParam); return 0;
    case WM_CHAR: edit_char(*e, static_cast<char>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        // The coordinates are signed: during a captured drag the pointer can be left of or above
        // the client area, and 0xFFFB must arrive as -5.
        edit_mouse(*e, msg, POINT { static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                                    static_cast<short>(HIWORD(static_cast<DWORD>(lParam))) });
        return 0;
    case WM_TIMER: edit_drag_timer(*e, wParam); return 0;
    case WM_CANCELMODE: edit_end_drag(*e); return 0;
    case WM_VSCROLL: window_scroll(*e, true, wParam, lParam); return 0;
    case WM_HSCROLL: window_scroll(*e, false, wParam, lParam); return 0;
    case WM_CUT: edit_cut(*e); return 0;
    case WM_COPY: edit_copy(*e); return 0;
    case WM_PASTE: edit_paste(*e); return 0;
    case WM_CLEAR: edit_clear(*e); return 0;
    case WM_UNDO: return edit_undo(*e) ? TRUE : FALSE;
    default: return edit_message(*e, msg, wParam, lParam);
    }
}

} // namespace controls
