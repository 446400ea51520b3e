// MessageBox: a dialog of the dialog manager built in code, with a push
// button per answer, the text in a static control and the icon drawn by
// the box, laid out to its text; recorded and, for tests, answered.
#include "win/user_msgbox.h"

#include "desktop/desktop.h"
#include "dialogs/dialog_builder.h"
#include "dialogs/modal_loop.h"
#include "msgbox/answerer.h"
#include "msgbox/box_help.h"
#include "msgbox/box_icons.h"
#include "msgbox/message_box_layout.h"
#include "win/gdi.h"

#include <map>
#include <string>
#include <vector>

namespace msgbox {
namespace {

constexpr WORD k_text_id = 0xFFFF;

// What the box's dialog procedure needs while the box is up.
struct Box {
    UINT style { 0 };
    BoxLayout layout;
    HWND owner { 0 };
};

std::map<HWND, const Box*>& open_boxes() {
    static std::map<HWND, const Box*> boxes;
    return boxes;
}

// The box laid out in the system font, as every box of the system is.
BoxLayout measure_box(UINT style, const std::string& text, const std::string& caption) {
    BoxMetrics metrics;
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    metrics.char_width = tm.tmAveCharWidth;
    metrics.char_height = tm.tmHeight;
    metrics.screen_width = GetSystemMetrics(SM_CXSCREEN);
    auto extent = [dc](const char* s) {
        SIZE size {};
        GetTextExtentPoint(dc, s, lstrlen(s), &size);
        return static_cast<int>(size.cx);
    };

    auto measure = [dc](const std::string& t, int width) {
        RECT r { 0, 0, width, 0 };
        DrawText(dc, t.c_str(), static_cast<int>(t.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        return SIZE { r.right - r.left, r.bottom - r.top };
    };
    BoxLayout layout = lay_out_box(style, text, extent(caption.c_str()), metrics, measure, extent);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return layout;
}

// The top-level window a child owner belongs to: the box disables and
// centres on that one.
HWND top_level_of(HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

void place_controls(HWND dialog, const Box& box) {
    RECT window {}, client {};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    SIZE size { box.layout.client.cx + (window.right - window.left) - client.right,
                box.layout.client.cy + (window.bottom - window.top) - client.bottom };
    RECT owner {};
    if (box.owner)
        GetWindowRect(box.owner, &owner);
    RECT screen { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    RECT at = place_box(size, owner, screen);
    HWND after = (box.style & MB_SYSTEMMODAL) ? HWND_TOP : 0;
    SetWindowPos(dialog, after, at.left, at.top, size.cx, size.cy, after ? 0 : SWP_NOZORDER);
    const RECT& t = box.layout.text;
    MoveWindow(GetDlgItem(dialog, k_text_id), t.left, t.top, t.right - t.left, t.bottom - t.top, FALSE);
    std::vector<BoxButton> buttons = box_buttons(box.style);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const RECT& b = box.layout.buttons[i];
        MoveWindow(GetDlgItem(dialog, buttons[i].id), b.left, b.top, b.right - b.left, b.bottom - b.top, FALSE);
    }
}

BOOL box_procedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = open_boxes().find(dialog);
    switch (msg) {
    case WM_INITDIALOG: {
        const Box* box = FarPtrTo<const Box>(lParam);
        open_boxes()[dialog] = box;
        place_controls(dialog, *box);
        SetFocus(GetDlgItem(dialog, default_button(box->style)));
        return FALSE;
    }
    case WM_PAINT: {
        if (it == open_boxes().end())
            return FALSE;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(dialog, &ps);
        const RECT& icon = it->second->layout.icon;
        draw_box_icon(dc, icon.left, icon.top, it->second->style);
        EndPaint(dialog, &ps);
        return TRUE;
    }
    case WM_COMMAND: {
        if (it == open_boxes().end())
            return FALSE;
        // A click's BN_CLICKED, or a key's command from the dialog manager.
        if (HIWORD(static_cast<DWORD>(lParam)) != BN_CLICKED)
            return TRUE;
        const UINT style = it->second->style;
        int id = static_cast<int>(wParam);
        // Escape and Close come as IDCANCEL: OK's answer in a box with OK
        // alone, nothing in one without Cancel.
        if (id == IDCANCEL)
            id = escape_answer(style);
        for (const BoxButton& b : box_buttons(style))
            if (b.id == id)
                EndDialog(dialog, id);
        return TRUE;
    }
    case WM_NCDESTROY: open_boxes().erase(dialog); return FALSE;
    default: return FALSE;
    }
}

// The box's template in dialog units of the system font; WM_INITDIALOG
// puts everything at its place in pixels.
struct BoxTemplate {
    std::string caption;
    std::string text;
    std::vector<res::DialogControl> controls;
    res::Dialog dialog {};
};

void build_template(BoxTemplate& t, UINT style, const BoxLayout& layout) {
    const DWORD base = GetDialogBaseUnits();
    auto dlu_x = [base](int px) { return static_cast<short>(px * 4 / LOWORD(base)); };
    auto dlu_y = [base](int px) { return static_cast<short>(px * 8 / HIWORD(base)); };
    auto control = [&](const char* cls, const char* text, WORD id, LONG s, const RECT& r) {
        t.controls.push_back({ cls, text, id, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | s), 0, dlu_x(r.left), dlu_y(r.top),
                               dlu_x(r.right - r.left), dlu_y(r.bottom - r.top) });
    };
    const int def = default_button(style);
    std::vector<BoxButton> buttons = box_buttons(style);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        control("BUTTON", buttons[i].text, static_cast<WORD>(buttons[i].id),
                WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (buttons[i].id == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                layout.buttons[i]);
    control("STATIC", t.text.c_str(), k_text_id, SS_NOPREFIX | ((style & MB_ICONMASK) ? SS_LEFT : SS_CENTER),
            layout.text);
    DWORD dialog_style = static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    if (style & MB_SYSTEMMODAL)
        dialog_style |= DS_SYSMODAL;
    t.dialog = { {}, dialog_style, (style & MB_SYSTEMMODAL) ? static_cast<DWORD>(WS_EX_TOPMOST) : 0, 0, 0,
                 dlu_x(layout.client.cx), dlu_y(layout.client.cy), t.caption.c_str(), {}, nullptr, 0, nullptr,
                 t.controls };
}

// MB_TASKMODAL without an owner: every enabled top-level window of the
// program is disabled while the box is up.
std::vector<HWND> disable_own_windows() {
    std::vector<HWND> disabled;
    EnumWindows(
        [](HWND hwnd, LPARAM list) -> BOOL {
            if (desktop::window_owner(hwnd) == desktop::own_pid() && IsWindowEnabled(hwnd) && IsWindowVisible(hwnd))
                FarPtrTo<std::vector<HWND>>(list)->push_back(hwnd);
            return TRUE;
        },
        FarPtr(&disabled));
    for (HWND h : disabled)
        EnableWindow(h, FALSE);
    return disabled;
}

int run_box(HWND owner, const w16drive::Shown& shown, DWORD help_context, std::size_t entry) {
    Box box;
    box.style = shown.style;
    // An owner that is no window is none (the record keeps what was given).
    box.owner = IsWindow(owner) ? top_level_of(owner) : 0;
    BoxTemplate t;
    t.caption = shown.caption;
    t.text = shown.text;
    box.layout = measure_box(shown.style, shown.text, shown.caption);
    build_template(t, shown.style, box.layout);

    std::vector<HWND> disabled;
    if ((shown.style & MB_MODEMASK) == MB_TASKMODAL && !box.owner)
        disabled = disable_own_windows();
    int answer = 0;
    {
        BoxHelp help(help_context);
        if (HWND dialog = dialogs::create_dialog(0, t.dialog, box.owner, box_procedure, FarPtr(&box))) {
            box_window_made(dialog, entry);
            answer = dialogs::run_modal(dialog, box.owner);
        }
    }
    for (HWND h : disabled)
        if (IsWindow(h))
            EnableWindow(h, TRUE);
    return answer;
}

} // namespace
} // namespace msgbox

int MessageBoxHelp(HWND owner, LPCSTR text, LPCSTR caption, UINT style, DWORD helpContext) {
    w16drive::Shown shown;
    shown.kind = w16drive::Shown::Kind::message_box;
    shown.owner = owner;
    shown.caption = caption ? caption : "Error";
    shown.text = text ? text : "";
    shown.style = style;
    shown.icon = style & MB_ICONMASK;
    for (const msgbox::BoxButton& b : msgbox::box_buttons(style))
        shown.buttons.emplace_back(b.text);
    shown.default_button = msgbox::default_button(style);
    shown.help_context = helpContext;
    const std::size_t entry = msgbox::record_shown(shown);
    const int answer = msgbox::run_box(owner, shown, helpContext, entry);
    msgbox::record_answer(entry, answer);
    return answer;
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return MessageBoxHelp(owner, text, caption, style, 0);
}
