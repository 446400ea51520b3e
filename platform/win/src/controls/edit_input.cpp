// The edit control's keyboard and mouse: moving and extending the
// selection, typing, deleting, the clipboard keys, and drag selection.
#include "controls/edit_control.h"

#include <algorithm>

namespace controls {

namespace {

constexpr UINT k_drag_timer = 1;
// While the pointer rests outside the text, a drag scrolls about ten steps a second.
constexpr UINT k_drag_interval_ms = 100;

// GetKeyState sets the top bit of its 16-bit result while the key is down, which makes the value
// negative.
bool held(int vk) { return GetKeyState(vk) < 0; }

// Puts the caret at pos; with Shift held the anchor stays and the selection
// grows or shrinks.
void move_to(EditControl& e, std::size_t pos, bool extend) {
    e.text.select(extend ? e.text.anchor() : pos, pos);
    e.scroll_to_caret();
    e.redraw();
}

std::size_t line_start(const EditControl& e, std::size_t pos) {
    return e.lines()[line_of(e.lines(), pos)].start;
}

std::size_t line_end(const EditControl& e, std::size_t pos) {
    const EditLine& l = e.lines()[line_of(e.lines(), pos)];
    return l.start + l.length;
}

// The position on the line `by` lines away that lies under the caret's x.
std::size_t line_away(const EditControl& e, int by) {
    std::size_t li = line_of(e.lines(), e.text.caret());
    long to = std::clamp(static_cast<long>(li) + by, 0L, static_cast<long>(e.lines().size()) - 1);
    POINT p = e.point_of(e.text.caret());
    const EditLine& l = e.lines()[static_cast<std::size_t>(to)];
    const std::string& all = e.shown();
    // The caret's client x becomes a distance from the line's start, which offset_at turns into a
    // character offset in the target line. The shown text is measured, so a password character's
    // width counts. The x is taken from the caret anew on each call; no column is kept between key
    // presses.
    std::size_t off = e.metrics().offset_at(std::string_view(all).substr(l.start, l.length), p.x - e.text_left());
    return e.text.clamp(l.start + off);
}

// Backspace and Delete: the selection, or the character before or after
// the caret.
void erase(EditControl& e, bool forward) {
    if (e.read_only())
        return;
    if (!e.text.has_selection()) {
        std::size_t c = e.text.caret();
        std::size_t other = forward ? e.text.char_right(c) : e.text.char_left(c);
        // At the start or end of the text there is no character to take, so nothing changes and
        // the parent is not told.
        if (other == c)
            return;
        // The single character is selected and then replaced by nothing, so edit_replace serves
        // both cases. The kind passed along tells the text model which key did it.
        e.text.select(c, other);
        edit_replace(e, "", EditSource::user, forward ? EditText::Kind::del : EditText::Kind::backspace);
        return;
    }
    edit_replace(e, "", EditSource::user);
}

void type(EditControl& e, std::string_view text) {
    if (e.read_only())
        return;
    edit_replace(e, text, EditSource::user, EditText::Kind::typing);
}

} // namespace

void edit_key_down(EditControl& e, WPARAM vk) {
    bool shift = held(VK_SHIFT), ctrl = held(VK_CONTROL);
    // A reference, so it follows changes to the text, while caret below keeps the position from
    // before the key.
    const EditText& t = e.text;
    std::size_t caret = t.caret();
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: {
        bool right = vk == VK_RIGHT;
        // With 3 to 8 selected, plain Right puts the caret at 8 and plain Left at 3. Shift or Ctrl
        // moves from the caret itself instead.
        if (!shift && !ctrl && t.has_selection()) {
            // A selection gives way to the caret at its edge.
            move_to(e, right ? t.sel_end() : t.sel_start(), false);
            return;
        }
        std::size_t to = ctrl ? (right ? t.word_right(caret) : t.word_left(caret))
                              : (right ? t.char_right(caret) : t.char_left(caret));
        move_to(e, to, shift);
        return;
    }
    case VK_UP:
    case VK_DOWN:
        // In a single line, Down acts as Right and Up as Left, but starting from the caret even
        // when there is a selection.
        if (!e.multiline()) {
            move_to(e, vk == VK_DOWN ? t.char_right(caret) : t.char_left(caret), shift);
            return;
        }
        move_to(e, line_away(e, vk == VK_DOWN ? 1 : -1), shift);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (e.multiline()) {
            int page = std::max(1, e.visible_lines() - 1);
            // The view and the caret move by the same number of lines, so the caret tends to keep
            // its height in the window. With 10 visible lines the page is 9; at the text's ends
            // both stop at the edge.
            e.scroll_by(vk == VK_NEXT ? page : -page, 0);
            move_to(e, line_away(e, vk == VK_NEXT ? page : -page), shift);
        }
        return;
    case VK_HOME:
        move_to(e, ctrl ? 0 : line_start(e, caret), shift);
        return;
    case VK_END:
        move_to(e, ctrl ? t.size() : line_end(e, caret), shift);
        return;
    case VK_DELETE:
        // The older clipboard keys: Shift+Delete cuts, and below, Ctrl+Insert copies and
        // Shift+Insert pastes.
        if (shift)
            edit_cut(e);
        else
            erase(e, true);
        return;
    case VK_INSERT:
        if (ctrl)
            edit_copy(e);
        else if (shift)
            edit_paste(e);
        return;
    default: return;
    }
}

void edit_char(EditControl& e, char c) {
    switch (c) {
    case 0x03: edit_copy(e); return;       // Ctrl+C
    case 0x16: edit_paste(e); return;      // Ctrl+V
    case 0x18: edit_cut(e); return;        // Ctrl+X
    case 0x1A: edit_undo(e); return;       // Ctrl+Z
    case '\b': erase(e, false); return;
    case '\r':
        // In a dialog Enter is the default button's, unless the edit wants it.
        if (e.multiline() && (!e.in_dialog || (e.style() & ES_WANTRETURN)))
            type(e, "\r\n");
        return;
    case '\n':                              // Ctrl+Enter breaks the line always
        if (e.multiline())
            type(e, "\r\n");
        return;
    case '\t':
        if (e.multiline())
            type(e, "\t");
        return;
    default:
        // The unsigned cast lets characters from 0x80 up through; as negative chars they would
        // fail the test. 0x7F, which Ctrl+Backspace sends, is not typed. The view of the local c
        // is enough, as edit_replace makes its own copy.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            type(e, std::string_view(&c, 1));
        return;
    }
}

// Follows the pointer while the button is held, scrolling when it is past
// the text's edge.
static void drag_to(EditControl& e, POINT pt) {
    RECT fmt = e.format_rect();
    // One step per call: a line up or down, or an average character's width sideways. Rows past
    // the bottom count only in a multi-line edit.
    int lines = pt.y < fmt.top ? -1 : (e.multiline() && pt.y >= fmt.bottom) ? 1 : 0;
    int pixels = pt.x < fmt.left ? -e.metrics().ave : pt.x >= fmt.right ? e.metrics().ave : 0;
    if (e.multiline())
        e.scroll_by(lines, pixels);
    else
        e.scroll_by(0, pixels);
    // Looked up after the scroll, so the selection reaches the text that has just come into view;
    // the anchor stays where the button went down.
    e.text.select(e.text.anchor(), e.pos_at(pt));
    e.redraw();
}

void edit_mouse(EditControl& e, UINT msg, POINT pt) {
    HWND hwnd = e.hwnd();
    switch (msg) {
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // SetFocus sends EN_SETFOCUS to the parent, which may destroy the edit. The handle saved
        // above allows the check without reading e.
        if (edit_of(hwnd) != &e)
            return;
        move_to(e, e.pos_at(pt), held(VK_SHIFT));
        e.dragging = true;
        e.drag_point = pt;
        // The capture keeps mouse messages coming when the pointer leaves the window, and the
        // timer keeps the scroll going when the pointer stops moving there.
        SetCapture(hwnd);
        SetTimer(hwnd, k_drag_timer, k_drag_interval_ms, nullptr);
        return;
    }
    case WM_LBUTTONDBLCLK: {
        // A double click selects the word and does not start a drag, so moving the mouse
        // afterwards leaves the selection alone.
        auto [first, last] = e.text.word_at(e.pos_at(pt));
        e.text.select(first, last);
        e.scroll_to_caret();
        e.redraw();
        return;
    }
    case WM_MOUSEMOVE:
        if (e.dragging) {
            e.drag_point = pt;
            drag_to(e, pt);
        }
        return;
    case WM_LBUTTONUP: edit_end_drag(e); return;
    default: return;
    }
}

void edit_end_drag(EditControl& e) {
    if (!e.dragging)
        return;
    // Cleared before the rest, so a further call returns at once. Button release, loss of focus
    // and WM_CANCELMODE all end here.
    e.dragging = false;
    KillTimer(e.hwnd(), k_drag_timer);
    // Another window may have taken the capture meanwhile, and it must keep it.
    if (GetCapture() == e.hwnd())
        ReleaseCapture();
}

void edit_drag_timer(EditControl& e, UINT id) {
    if (id != k_drag_timer)
        return;
    // A WM_TIMER can still arrive after the drag has ended.
    if (!e.dragging) {
        KillTimer(e.hwnd(), k_drag_timer);
        return;
    }
    RECT fmt = e.format_rect();
    POINT pt = e.drag_point;
    // A resting pointer sends no WM_MOUSEMOVE, so the last point is used again. Inside the text
    // nothing needs scrolling, and the mouse messages do the work.
    if (pt.x < fmt.left || pt.x >= fmt.right || pt.y < fmt.top || pt.y >= fmt.bottom)
        drag_to(e, pt);
}

} // namespace controls
