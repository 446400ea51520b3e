// The default handling of window messages.
#include "user/window_manager.h"

#include "user/frame_layout.h"
#include "user/frame_hit_test.h"
#include "user/frame_painter.h"
#include "user/frame_tracking.h"
#include "user/input_queue.h"
#include "user/system_colors.h"
#include "menus/menu_frame.h"

#include <algorithm>
#include <cstring>

using user::Window;
using user::WindowManager;

static LRESULT copy_text(const Window& w, WPARAM size, LPARAM buffer) {
    char* out = FarPtrTo<char>(buffer);
    // A size of 0 must be turned away before the subtraction below, which would wrap to a huge
    // count.
    if (!out || size == 0)
        return 0;
    // The size includes the NUL: "Hello" into 4 bytes copies 3 characters, "Hel", and returns 3.
    std::size_t n = std::min<std::size_t>(w.text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(out, w.text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

static LRESULT set_text(Window& w, LPARAM text) {
    const char* in = FarPtrTo<const char>(text);
    if (!in)
        return FALSE;
    w.text = in;
    user::publish(w);
    if (user::has_caption(w))
        user::paint_frame(w);
    return TRUE;
}

// Fills the client area with the class brush; 0 when the class has none.
static LRESULT erase_background(const Window& w, WPARAM hdc) {
    // With a class brush but no DC the answer is still 1, though nothing is painted.
    if (!w.cls->background || !hdc)
        return w.cls->background ? 1 : 0;
    bool temporary = false;
    HBRUSH brush = user::class_brush(w.cls->background, temporary);
    // The DC's origin is the client corner, so the area starts at 0, 0 and takes only its width
    // and height from the client rectangle.
    RECT area { 0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top };
    FillRect(static_cast<HDC>(hdc), &area, brush);
    // class_brush tells whether the brush was made for this call; only such a brush is deleted,
    // and only after the fill.
    if (temporary)
        DeleteObject(brush);
    return 1;
}

// The class cursor in the client area, the sizing arrows on the sizing
// frame, the arrow elsewhere; a child lets its parent choose first.
static LRESULT set_cursor(const Window& w, WPARAM wParam, LPARAM lParam) {
    if ((w.style & WS_CHILD) && w.parent && SendMessage(w.parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // The hit code is signed 16-bit: HTERROR arrives as 0xFFFE and must become -2 again. Such
    // codes take the default arrow.
    switch (static_cast<short>(LOWORD(static_cast<DWORD>(lParam)))) {
    case HTCLIENT:
        if (!w.cls->cursor)
            return FALSE;
        SetCursor(w.cls->cursor);
        return TRUE;
    case HTLEFT: case HTRIGHT: SetCursor(LoadCursor(0, IDC_SIZEWE)); return TRUE;
    case HTTOP: case HTBOTTOM: SetCursor(LoadCursor(0, IDC_SIZENS)); return TRUE;
    case HTTOPLEFT: case HTBOTTOMRIGHT: SetCursor(LoadCursor(0, IDC_SIZENWSE)); return TRUE;
    case HTTOPRIGHT: case HTBOTTOMLEFT: SetCursor(LoadCursor(0, IDC_SIZENESW)); return TRUE;
    // The arrow is set, yet the answer is FALSE, so a child that asked this window first still
    // goes on to its own choice.
    default: SetCursor(LoadCursor(0, IDC_ARROW)); return FALSE;
    }
}

// A control's colours when its parent leaves them: window text on the window
// colour, and scroll bars in their own colour.
static LRESULT control_colors(HDC hdc, int kind) {
    if (kind == CTLCOLOR_SCROLLBAR) {
        SetBkColor(hdc, RGB(255, 255, 255));
        SetTextColor(hdc, RGB(0, 0, 0));
        return user::system_color_brush(COLOR_SCROLLBAR);
    }
    // The text background and the returned brush use the same system colour, so the text does not
    // stand on a patch of another shade.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    return user::system_color_brush(COLOR_WINDOW);
}

// Messages sent from here can run program code that destroys the window, so w must be looked up
// again before it is used after a send. A handle with no live window gets 0 for every message.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = WindowManager::get().find_live(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE:
        if (auto* cs = FarPtrTo<CREATESTRUCT>(lParam); cs && cs->lpszName)
            w->text = cs->lpszName;
        return TRUE;
    case WM_NCCALCSIZE: {
        // A nonzero wParam means lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the
        // one to change; otherwise it points to a bare RECT.
        RECT* r = wParam ? (FarPtrTo<NCCALCSIZE_PARAMS>(lParam) ? &FarPtrTo<NCCALCSIZE_PARAMS>(lParam)->rgrc[0] : nullptr)
                         : FarPtrTo<RECT>(lParam);
        // The rectangle comes in as the whole window and leaves as the client area. With a frame
        // of 4 at the sides and bottom and 23 at the top, 0, 0, 200, 100 becomes 4, 23, 196, 96.
        if (r && !(w->style & WS_MINIMIZE)) {
            RECT f = user::frame_for(w->style, w->ex_style);
            // Taken before the edges move, as the width is that of the whole window less both side
            // frames: 200 - 8 = 192 in that example.
            int bar_width = (r->right - r->left) - 2 * f.left;
            r->left += f.left;
            r->top += f.top;
            // A window smaller than its frame gets an empty client area, not a negative one: a
            // width of 5 with side frames of 4 gives left 4 and right max(4, 1) = 4.
            r->right = std::max(r->left, r->right - f.right);
            r->bottom = std::max(r->top, r->bottom - f.bottom);
            if (user::has_menu_bar(*w))
                r->top = std::min(r->bottom, r->top + menus::window_bar_height(*w, bar_width));
        } else if (r) {
            // A minimized window has no client area, so the rectangle shrinks to its top left
            // corner.
            r->right = r->left;
            r->bottom = r->top;
        }
        return 0;
    }
    case WM_SETTEXT: return set_text(*w, lParam);
    case WM_GETTEXT: return copy_text(*w, wParam, lParam);
    // The NUL is not counted, so a buffer for WM_GETTEXT needs one byte more.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    // w may be gone after this call, so nothing touches it before the return.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The pair draws nothing itself but validates the update region; without it WM_PAINT would
        // keep coming.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return erase_background(*w, wParam);
    case WM_CTLCOLOR: return control_colors(static_cast<HDC>(wParam), HIWORD(lParam));
    case WM_SETREDRAW:
        // Drawing off: the window counts as hidden without being hidden.
        if (wParam)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        // Nothing is repainted when drawing comes back on; the program has to invalidate the
        // window itself.
        return 0;
    // WM_MOVE and WM_SIZE come from here, so a program that handles this message without passing
    // it on does not get them from this call.
    case WM_WINDOWPOSCHANGED: {
        auto* wp = FarPtrTo<WINDOWPOS>(lParam);
        if (!wp)
            return 0;
        if (!(wp->flags & SWP_NOMOVE))
            SendMessage(hwnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
        // The WM_MOVE handler may have destroyed the window, hence the second lookup before its
        // size is read.
        if ((w = WindowManager::get().find_live(hwnd)) && !(wp->flags & SWP_NOSIZE)) {
            WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
            SendMessage(hwnd, WM_SIZE, kind,
                        MAKELONG(static_cast<WORD>(w->client.right - w->client.left),
                                 static_cast<WORD>(w->client.bottom - w->client.top)));
        }
        return 0;
    }
    case WM_ACTIVATE:
        // The high word of lParam is set for a minimized window, which is activated without taking
        // the focus.
        if (LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE && !HIWORD(static_cast<DWORD>(lParam)))
            SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        // Stored before the paint, so that the frame is drawn in its new state.
        w->frame_active = wParam != 0;
        user::paint_frame(*w);
        return TRUE;
    case WM_NCPAINT: user::paint_frame(*w); return 0;
    case WM_SYSCOMMAND: user::system_command(hwnd, wParam, lParam); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_MOUSEACTIVATE:
        // A child asks its parent first.
        if ((w->style & WS_CHILD) && w->parent)
            if (LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam))
                return r;
        return MA_ACTIVATE;
    case WM_SETCURSOR: return set_cursor(*w, wParam, lParam);
    case WM_NCHITTEST:
        // Screen coordinates can be negative, so each half is widened through short: 0xFFF6 is
        // -10, not 65526.
        return user::frame_hit_test(*w, POINT { static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                                                static_cast<short>(HIWORD(static_cast<DWORD>(lParam))) });
    case WM_NCLBUTTONDOWN: user::frame_button_down(hwnd, static_cast<int>(wParam), lParam); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: menus::system_key(hwnd, msg, wParam, lParam); return 0;
    case WM_NCLBUTTONDBLCLK: user::frame_double_click(hwnd, static_cast<int>(wParam)); return 0;
    // The limits stay as the sender filled them in.
    case WM_GETMINMAXINFO: return 0;
    default: return 0;
    }
}
