// One edit control's state beside its window: the text model, how it lies
// in lines and is scrolled, focus and mouse tracking; and the class's procedure.
#pragma once

#include "controls/edit_lines.h"
#include "controls/edit_text.h"
#include "win/user.h"

#include <string>
#include <vector>

namespace controls {

LRESULT edit_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class EditControl {
public:
    explicit EditControl(HWND hwnd) : m_hwnd(hwnd) {}

    HWND hwnd() const { return m_hwnd; }
    DWORD style() const { return static_cast<DWORD>(GetWindowLong(m_hwnd, GWL_STYLE)); }
    bool multiline() const { return style() & ES_MULTILINE; }
    bool read_only() const { return style() & ES_READONLY; }
    // A multi-line edit wraps its lines unless it scrolls sideways.
    bool wraps() const { return multiline() && !(style() & (ES_AUTOHSCROLL | WS_HSCROLL)); }
    bool shows_selection() const { return m_focused || (style() & ES_NOHIDESEL); }

    EditText text;
    char password_char { 0 };     // shown for every character when not 0
    bool focused() const { return m_focused; }
    void set_focused(bool f) { m_focused = f; }
    // The dialog manager asked for the dialog code: Enter belongs to the
    // dialog unless the edit has ES_WANTRETURN.
    bool in_dialog { false };

    // ---- layout (edit_layout.cpp) ----------------------------------------
    // Measures the text in the control's font and breaks it into lines.
    void relayout();
    const std::vector<EditLine>& lines() const { return m_lines; }
    const EditMetrics& metrics() const { return m_metrics; }
    // The text as shown: the password character in place of each one (as
    // of the last relayout).
    const std::string& shown() const { return m_shown; }
    // The width of the widest line.
    int widest_line() const;
    // The client area the text lies in.
    RECT format_rect() const;
    int visible_lines() const;
    // The client point of the gap before pos, and the position nearest a
    // client point (outside the text, the nearest one of its edge).
    POINT point_of(std::size_t pos) const;
    std::size_t pos_at(POINT pt) const;
    // The client x where the lines start, scrolled sideways.
    int text_left() const;

    // ---- scrolling (edit_layout.cpp) -------------------------------------
    std::size_t first_line() const { return m_first_line; }
    int x_offset() const { return m_x_offset; }
    // Scrolls so the caret shows; true when anything moved.
    bool scroll_to_caret();
    // Scrolls by lines down and pixels right, kept in range; true when moved.
    bool scroll_by(int lines, int pixels);
    void scroll_home();
    // Whether the whole text fits the control without scrolling the way
    // the style does not allow.
    bool fits() const;
    // The window scroll bars follow the view.
    void update_scroll_bars();

    // Shows a change: the caret follows and the window is drawn now.
    void redraw();
    void place_caret();

    // ---- the mouse (edit_input.cpp) --------------------------------------
    bool dragging { false };
    POINT drag_point {};

private:
    HWND m_hwnd;
    bool m_focused { false };
    std::string m_shown;
    std::vector<EditLine> m_lines { EditLine {} };   // never empty
    EditMetrics m_metrics;
    std::size_t m_first_line { 0 };
    int m_x_offset { 0 };
};

// The state of an edit window; nullptr for any other window.
EditControl* edit_of(HWND hwnd);

// How a change to the text was asked for: the user's own input is also held
// to the width and height of a control that does not scroll.
enum class EditSource { user, program };
// Replaces the selection and tells the parent (EN_MAXTEXT when the limit or
// the control's room kept text out, EN_UPDATE, the redraw, EN_CHANGE).
// False when nothing changed.
bool edit_replace(EditControl& e, std::string_view text, EditSource source,
                  EditText::Kind kind = EditText::Kind::other);
// The text shown anew after a change that bypassed edit_replace (undo).
void edit_changed(EditControl& e);

// ---- keys and mouse (edit_input.cpp) ---------------------------------------
void edit_key_down(EditControl& e, WPARAM vk);
void edit_char(EditControl& e, char c);
void edit_mouse(EditControl& e, UINT msg, POINT pt);
void edit_drag_timer(EditControl& e, UINT id);
// Ends a drag selection: capture and its timer are let go.
void edit_end_drag(EditControl& e);

// ---- the clipboard (edit_clipboard.cpp) ------------------------------------
// Each answers TRUE when it did what was asked.
bool edit_copy(EditControl& e);
bool edit_cut(EditControl& e);
bool edit_paste(EditControl& e);
bool edit_clear(EditControl& e);
bool edit_undo(EditControl& e);

// Paints the control (edit_paint.cpp).
void edit_paint(EditControl& e, HDC hdc);

} // namespace controls
