// The menu loop: the bar and the popups open from it, driven by the mouse
// (press opens, dragging moves across items and the bar, release chooses,
// a press elsewhere cancels) and the keyboard (arrows that wrap and move
// from popup to popup, Enter, Escape, mnemonics and WM_MENUCHAR), with
// WM_INITMENU, WM_INITMENUPOPUP and WM_MENUSELECT on the way and the
// chosen WM_COMMAND or WM_SYSCOMMAND posted when the loop ends.
#include "menus/menu_tracking.h"

#include "menus/menu_frame.h"
#include "menus/menu_layout.h"
#include "menus/menu_store.h"
#include "menus/popup_window.h"

#include "user/event_wait.h"
#include "user/frame_layout.h"
#include "user/frame_painter.h"
#include "user/message_queue.h"
#include "win/kernel.h"

#include <cctype>
#include <optional>
#include <vector>

namespace menus {
namespace {

constexpr int k_none = -2;      // no bar entry selected
// Sits just left of entry 0, so step_top can treat the system menu and the bar's entries as one
// unbroken run of numbers.
constexpr int k_system = -1;    // the bar entry of the system menu

// An open popup, its selected item (-1 for none) and its window. In m_popups the first level hangs
// from the bar or the system-menu box, each later one from the selected item of the level before.
struct Level {
    HMENU menu { 0 };
    int selected { -1 };
    HWND window { 0 };
};

// What lies under the pointer.
struct Hit {
    enum Kind { nothing, bar, popup } kind { nothing };
    int level { 0 };    // popup: which open popup
    int index { -1 };   // bar: the entry (k_system for the system-menu box); popup: the item or -1
};

// One menu session, from the press or key that starts it to the posting of the command. The
// handlers only change the selection, open and close popups, or call finish; run() then cleans up
// and posts. Nearly each step sends messages that run the program's code, so menus are looked up
// by handle again and alive() is asked before going on.
class Loop {
public:
    Loop(HWND owner, HMENU bar, HMENU sys) : m_owner(owner), m_bar(bar), m_sys(sys) {}

    void run_mouse(int hit, POINT screen);
    void run_keyboard(int ch);
    // Both special values become -1, which paint_bar draws as no item selected.
    int bar_selected() const { return m_top >= 0 ? m_top : -1; }
    bool system_selected() const { return m_top == k_system; }
    HWND owner() const { return m_owner; }

private:
    // ---- the entries of the bar and the open popups
    int entry_count() const {
        const Menu* bar = find_menu(m_bar);
        return bar ? static_cast<int>(bar->items.size()) : 0;
    }
    // Points into the live menu, and is null for k_system, k_none or a bar that is gone. It
    // mustn't be kept while the program may change the menu.
    const Item* top_item(int entry) const {
        const Menu* bar = find_menu(m_bar);
        if (!bar || entry < 0 || entry >= static_cast<int>(bar->items.size()))
            return nullptr;
        return &bar->items[static_cast<std::size_t>(entry)];
    }
    const Item* item_at(std::size_t level, int index) const {
        const Menu* m = level < m_popups.size() ? find_menu(m_popups[level].menu) : nullptr;
        if (!m || index < 0 || index >= static_cast<int>(m->items.size()))
            return nullptr;
        return &m->items[static_cast<std::size_t>(index)];
    }
    bool system_open() const { return m_top == k_system; }
    UINT system_flag() const { return system_open() ? MF_SYSMENU : 0; }
    // False once finish was called or the owner window is destroyed; it is asked after messages
    // before more is opened.
    bool alive() const { return !m_done && IsWindow(m_owner); }

    // A new bar entry: the bar redrawn, and the frame when the system-menu box changes.
    void set_top(int entry) {
        bool box_changes = (entry == k_system) != (m_top == k_system);
        // Set before the painting, because the frame and the bar ask this loop through g_loop what
        // to highlight. The old value is still needed for box_changes, worked out above.
        m_top = entry;
        user::Window* w = user::WindowManager::get().find_live(m_owner);
        if (box_changes && w)
            user::paint_frame(*w);
        else
            redraw_bar(m_owner);
    }

    void send_select(UINT item, UINT flags, HMENU menu) {
        SendMessage(m_owner, WM_MENUSELECT, static_cast<WPARAM>(item), MAKELONG(static_cast<WORD>(flags), menu));
    }
    void send_item_select(const Item& item, HMENU menu, UINT extra) {
        // A popup is named by its handle, a command by its id. `extra` adds where the selection
        // came from, such as MF_MOUSESELECT or MF_SYSMENU.
        send_select(item.popup ? item.popup : item.id, (item.flags & 0xFFFF) | MF_HILITE | extra, menu);
    }

    // Closes the deepest popup first, leaving `level` of them open; 0 closes all. An entry is
    // taken off before its window is destroyed, so code run by the destruction finds no level with
    // a dead window.
    void close_from(std::size_t level) {
        while (m_popups.size() > level) {
            HWND w = m_popups.back().window;
            m_popups.pop_back();
            if (w)
                DestroyWindow(w);
        }
    }

    // Selects a bar entry, closing what is open; with `open` its popup opens.
    void select_top(int entry, bool open, bool select_first, UINT how) {
        // Old popups go before the new entry is set: open_below tells by an empty m_popups that it
        // has to open from the bar.
        close_from(0);
        set_top(entry);
        if (entry == k_system) {
            send_select(m_sys, MF_POPUP | MF_SYSMENU | MF_HILITE | how, m_sys);
        } else if (const Item* item = top_item(entry)) {
            send_item_select(*item, m_bar, how);
        }
        // The program may have destroyed the window while handling WM_MENUSELECT.
        if (open && alive())
            open_below(select_first);
    }

    // Opens the popup of the selected bar entry, or of the deepest popup's
    // selected item, after WM_INITMENUPOPUP.
    void open_below(bool select_first) {
        HMENU popup = 0;
        int index = 0;
        POINT at {};
        int flip_x = 0;
        RECT window {};
        GetWindowRect(m_owner, &window);
        user::Window* w = user::WindowManager::get().find_live(m_owner);
        if (!w)
            return;
        user::FrameLayout f = user::frame_layout(*w);
        if (m_popups.empty()) {
            if (m_top == k_system) {
                popup = m_sys;
                // The frame layout is relative to the window, so the window's corner is added to
                // get screen coordinates.
                at = POINT { window.left + f.sys_box.left, window.top + f.sys_box.bottom + 1 };
            } else if (const Item* item = top_item(m_top); item && item->popup) {
                std::vector<RECT> rects = bar_rects();
                // Without a visible bar bar_rects is empty, and the index would reach past its
                // end.
                if (static_cast<std::size_t>(m_top) >= rects.size())
                    return;
                popup = item->popup;
                index = m_top;
                at = POINT { window.left + rects[static_cast<std::size_t>(m_top)].left,
                             window.top + rects[static_cast<std::size_t>(m_top)].bottom };
            }
            flip_x = at.x + 1;
        } else {
            Level& last = m_popups.back();
            const Item* item = item_at(m_popups.size() - 1, last.selected);
            if (!item || !item->popup)
                return;
            popup = item->popup;
            index = last.selected;
            RECT r = popup_item_rect(last.window, last.selected);
            RECT parent {};
            GetWindowRect(last.window, &parent);
            // The nested popup overlaps its parent's right edge by one pixel and starts one pixel
            // above the item it belongs to.
            at = POINT { parent.right - 1, r.top - 1 };
            flip_x = parent.left + 1;
        }
        if (!popup)
            return;
        // Sent before the window opens, so the program can fill the popup or grey its items first.
        SendMessage(m_owner, WM_INITMENUPOPUP, popup, MAKELONG(static_cast<WORD>(index), system_open() ? 1 : 0));
        // The handler may have ended the session, destroyed the owner or destroyed this very
        // popup.
        if (!alive() || !IsMenu(popup))
            return;
        HWND window_of = open_popup_window(m_owner, popup, at, flip_x);
        if (!window_of)
            return;
        // From the first popup on, moving to another bar entry drops its popup as well, until
        // Escape closes back to the bar.
        if (m_popups.empty())
            m_dropped = true;
        m_popups.push_back(Level { popup, -1, window_of });
        // The new level has no selection, so a step down lands on its first item that isn't a
        // separator.
        if (select_first)
            step(m_popups.size() - 1, +1);
    }

    // Gives window coordinates, not screen ones. It is empty when the window shows no bar, so that
    // hit_at then finds no bar entry.
    std::vector<RECT> bar_rects() const {
        user::Window* w = user::WindowManager::get().find_live(m_owner);
        const Menu* bar = find_menu(m_bar);
        if (!w || !bar || !user::has_menu_bar(*w))
            return {};
        RECT room = user::frame_layout(*w).menu_bar;
        room.bottom -= 1;
        return bar_item_rects(*bar, room);
    }

    void select_in(std::size_t level, int index, UINT how) {
        // A popup opened from the former selection goes before another item is selected. `level`
        // must be an open popup; the reference below is taken only after the closing.
        close_from(level + 1);
        Level& l = m_popups[level];
        l.selected = index;
        set_popup_selection(l.window, index);
        if (const Item* item = item_at(level, index))
            send_item_select(*item, l.menu, system_flag() | how);
    }

    // Moves the selection of a popup by one item, over separators, wrapping.
    void step(std::size_t level, int by) {
        const Menu* m = find_menu(m_popups[level].menu);
        if (!m || m->items.empty())
            return;
        // With 5 items, down from 4 gives (4 + 1 + 5) % 5 = 0; with none selected, down starts at
        // 0 and up at 4. At most n tries are made, so a popup of nothing but separators keeps its
        // state instead of looping for ever.
        int n = static_cast<int>(m->items.size());
        int at = m_popups[level].selected;
        for (int tries = 0; tries < n; ++tries) {
            at = at < 0 ? (by > 0 ? 0 : n - 1) : (at + by + n) % n;
            if (!(m->items[static_cast<std::size_t>(at)].flags & MF_SEPARATOR)) {
                select_in(level, at, 0);
                // Leaves at once, because select_in has sent a message and `m` may no longer be
                // valid.
                return;
            }
        }
    }

    // The next bar entry to the left or right, the system menu among them, wrapping.
    void step_top(int by) {
        // A bar of 3 entries with a system menu runs from -1 to 2, so count is 4.
        int first = m_sys ? k_system : 0;
        int last = entry_count() - 1;
        if (last < first)
            return;
        if (m_top == k_system && !m_bar)
            return; // the system menu alone: nothing beside it
        int count = last - first + 1;
        int at = m_top == k_none ? first : m_top;
        // Counts from 0 and adds count before the second remainder, as % gives negative results in
        // C++. With first -1 and count 4, right from 2 gives 0, the system menu; left from -1
        // gives 3, entry 2.
        at = first + ((at - first + by) % count + count) % count;
        select_top(at, m_dropped, true, 0);
    }

    // An item chosen: a popup opens, an enabled command ends the loop.
    void choose(const Item& item, bool select_first) {
        // A greyed or disabled command does nothing, and the menu stays open.
        if (item.popup)
            open_below(select_first);
        else if (!(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)))
            finish(item.id);
    }

    // Only notes the result. The loop sees m_done at its next test, and run() posts the command
    // once the menus are closed. An empty command means cancelled.
    void finish(std::optional<UINT> command) {
        m_done = true;
        m_command = command;
    }

    // ---- the mouse
    Hit hit_at(POINT screen) const {
        // The deepest popup is asked first, since it lies over its parents. A result of -2 means
        // the point is outside that popup; -1 is inside it but on no item, and still hides what
        // lies below.
        for (std::size_t k = m_popups.size(); k-- > 0;) {
            int index = popup_item_at(m_popups[k].window, screen);
            if (index != -2)
                return Hit { Hit::popup, static_cast<int>(k), index };
        }
        RECT window {};
        GetWindowRect(m_owner, &window);
        // The bar's and the box's rectangles are relative to the window, so the screen point is
        // brought into the same coordinates.
        POINT p { screen.x - window.left, screen.y - window.top };
        std::vector<RECT> rects = bar_rects();
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (PtInRect(&rects[i], p) && !(top_item(static_cast<int>(i))->flags & MF_SEPARATOR))
                return Hit { Hit::bar, 0, static_cast<int>(i) };
        if (user::Window* w = user::WindowManager::get().find_live(m_owner); w && m_sys) {
            RECT box = user::frame_layout(*w).sys_box;
            if (PtInRect(&box, p))
                return Hit { Hit::bar, 0, k_system };
        }
        return Hit {};
    }

    void mouse(UINT msg, POINT screen, DWORD time);

    // ---- the keyboard
    void key(WPARAM vk);
    void character(char ch);
    // The first item with the mnemonic wins, in either case of the letter; greyed items are found
    // too, and choose then ignores them.
    std::optional<int> mnemonic_index(HMENU menu, char ch) const {
        const Menu* m = find_menu(menu);
        if (!m)
            return std::nullopt;
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (std::size_t i = 0; i < m->items.size(); ++i)
            if (!(m->items[i].flags & MF_SEPARATOR) && mnemonic_of(m->items[i].text) == lower)
                return static_cast<int>(i);
        return std::nullopt;
    }

    void run();

    HWND m_owner;
    HMENU m_bar;
    HMENU m_sys;
    int m_top { k_none };
    std::vector<Level> m_popups;
    // Whether the left button is held: dragging selects bar entries even with no popup open.
    bool m_button { false };
    bool m_dropped { false };   // moving along the bar opens each entry's popup
    // Alt went down inside the loop and no other key has followed; only then does its release
    // leave the menu.
    bool m_alt_down { false };
    bool m_done { false };
    std::optional<UINT> m_command;
    // The last mouse position on the screen, passed on with a system command chosen by mouse.
    POINT m_where {};
    bool m_by_mouse { false };
    DWORD m_opened_at { 0 };    // when the press that started the loop came
};

// Points to the Loop on run_loop's stack while it runs. It refuses a second loop and answers the
// painters' questions about the selection.
Loop* g_loop = nullptr;

// The hit is worked out once, before anything opens or closes, so its level is an index into the
// popups as they are at this moment.
void Loop::mouse(UINT msg, POINT screen, DWORD time) {
    Hit hit = hit_at(screen);
    m_where = screen;
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_button = true;
        m_by_mouse = true;
        if (hit.kind == Hit::nothing) {
            finish(std::nullopt);
        } else if (hit.kind == Hit::bar) {
            // A second press on the system-menu box soon after the one
            // that opened it is a double click: the window closes.
            bool twice = msg == WM_LBUTTONDBLCLK || time - m_opened_at <= GetDoubleClickTime();
            // Unsigned subtraction stays right when the message clock wraps. A press at 1000 and
            // another at 1300 count as a double click when the limit is 500.
            if (hit.index == k_system && m_top == k_system && twice) {
                if (!(GetMenuState(m_sys, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED))
                    finish(SC_CLOSE);
            } else if (hit.index != m_top || m_popups.empty()) {
                // A press on the entry whose popup is already open leaves it as it is; closing and
                // opening it again would lose the selection.
                select_top(hit.index, true, false, MF_MOUSESELECT);
            }
        } else if (hit.index >= 0) {
            select_in(static_cast<std::size_t>(hit.level), hit.index, MF_MOUSESELECT);
            if (const Item* item = item_at(static_cast<std::size_t>(hit.level), hit.index); item && item->popup)
                open_below(false);
        }
        break;
    case WM_MOUSEMOVE:
        // With no button held and no popup open, as after Alt alone, passing over the bar selects
        // nothing.
        if (!m_button && m_popups.empty())
            break;
        if (hit.kind == Hit::bar && hit.index != m_top) {
            select_top(hit.index, true, false, MF_MOUSESELECT);
        } else if (hit.kind == Hit::popup && hit.index >= 0 &&
                   hit.index != m_popups[static_cast<std::size_t>(hit.level)].selected) {
            // Reached only when the item changes; otherwise each small movement would close and
            // reopen the nested popup.
            select_in(static_cast<std::size_t>(hit.level), hit.index, MF_MOUSESELECT);
            if (const Item* item = item_at(static_cast<std::size_t>(hit.level), hit.index); item && item->popup)
                open_below(false);
        } else if (hit.kind == Hit::nothing && m_button && !m_popups.empty() && m_popups.back().selected >= 0) {
            // Dragged off the menus, the deepest popup loses its highlight but stays open, and a
            // release there cancels.
            set_popup_selection(m_popups.back().window, -1);
            m_popups.back().selected = -1;
        }
        break;
    case WM_LBUTTONUP:
        m_button = false;
        // A release outside cancels. On the system-menu box or a bar entry with a popup it does
        // nothing, so a plain click leaves the menu open for a second click to choose.
        if (hit.kind == Hit::nothing) {
            finish(std::nullopt);
        } else if (hit.kind == Hit::bar) {
            // A bar entry without a popup is a command of its own.
            if (const Item* item = top_item(hit.index); item && !item->popup && hit.index == m_top)
                choose(*item, false);
        } else if (const Item* item = item_at(static_cast<std::size_t>(hit.level), hit.index); item && !item->popup) {
            choose(*item, false);
        }
        break;
    default: break;
    }
}

void Loop::key(WPARAM vk) {
    m_by_mouse = false;
    bool in_popup = !m_popups.empty();
    switch (vk) {
    case VK_LEFT:
        // In a nested popup Left goes back one level; in the first popup or on the bar it moves to
        // the entry before.
        if (m_popups.size() > 1)
            close_from(m_popups.size() - 1);
        else
            step_top(-1);
        break;
    case VK_RIGHT:
        if (in_popup) {
            const Level& last = m_popups.back();
            if (const Item* item = item_at(m_popups.size() - 1, last.selected); item && item->popup) {
                open_below(true);
                break;
            }
        }
        // Reached also from a nested popup whose item opens nothing further: select_top then
        // closes all levels and goes to the next bar entry.
        step_top(+1);
        break;
    case VK_UP:
    case VK_DOWN:
        // Inside a popup the arrows move the selection; on the bar either of them opens the popup.
        if (in_popup)
            step(m_popups.size() - 1, vk == VK_DOWN ? +1 : -1);
        else if (m_top == k_system || (top_item(m_top) && top_item(m_top)->popup))
            open_below(true);
        break;
    case VK_RETURN:
        if (in_popup) {
            // With no item selected in the popup, Enter does nothing.
            if (const Item* item = item_at(m_popups.size() - 1, m_popups.back().selected))
                choose(*item, true);
        } else if (m_top == k_system) {
            open_below(true);
        } else if (const Item* item = top_item(m_top)) {
            choose(*item, true);
        }
        break;
    case VK_ESCAPE:
        // Back on the bar, the arrows move without dropping popups until one is opened again. A
        // second Escape then ends the loop.
        if (m_popups.size() == 1)
            m_dropped = false;
        if (in_popup)
            close_from(m_popups.size() - 1);
        else
            finish(std::nullopt);
        break;
    case VK_F10: finish(std::nullopt); break;
    default: break;
    }
}

void Loop::character(char ch) {
    m_by_mouse = false;
    // A character belongs to the deepest open popup, or with none open to the system menu or the
    // bar, whichever is selected.
    HMENU menu = m_popups.empty() ? (m_top == k_system ? m_sys : m_bar) : m_popups.back().menu;
    if (auto index = mnemonic_index(menu, ch)) {
        if (m_popups.empty()) {
            if (menu == m_bar) {
                select_top(*index, true, true, 0);
                // select_top opens only popups, so an entry that is a command itself must be
                // chosen here.
                if (const Item* item = top_item(*index); item && !item->popup)
                    choose(*item, true);
            }
            return;
        }
        std::size_t level = m_popups.size() - 1;
        select_in(level, *index, 0);
        if (const Item* item = item_at(level, *index))
            choose(*item, true);
        return;
    }
    // With no mnemonic found the program decides: a high word of 1 closes the menu, 2 takes the
    // item whose index is in the low word, anything else beeps.
    UINT flags = (m_popups.empty() ? 0 : MF_POPUP) | system_flag();
    LRESULT answer = SendMessage(m_owner, WM_MENUCHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)),
                                 MAKELONG(static_cast<WORD>(flags), menu));
    if (!alive())
        return;
    switch (HIWORD(static_cast<DWORD>(answer))) {
    case 1: finish(std::nullopt); break;
    case 2: {
        int index = LOWORD(static_cast<DWORD>(answer));
        if (m_popups.empty()) {
            // The index comes from the program, so it is used only if such an item exists.
            if (menu == m_bar && top_item(index))
                select_top(index, true, true, 0);
        } else if (item_at(m_popups.size() - 1, index)) {
            select_in(m_popups.size() - 1, index, 0);
            choose(*item_at(m_popups.size() - 1, index), true);
        }
        break;
    }
    default: MessageBeep(0); break;
    }
}

void Loop::run() {
    // With the capture, presses and moves outside the owner's window reach this loop too, which is
    // how a press elsewhere can cancel.
    SetCapture(m_owner);
    while (alive()) {
        MSG m;
        if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
            // PeekMessage also delivers messages sent by others, which may have destroyed the
            // window; waiting then would hang on a menu without an owner.
            if (!alive())
                break;
            user::wait_events(user::next_timer_ms());
            continue;
        }
        if (m.message == WM_QUIT) {
            // Put back, so that the program's own message loop ends as well after this one.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        // A message filter hook that takes the message keeps it from the menu.
        if (CallMsgFilter(&m, MSGF_MENU))
            continue;
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
            mouse(m.message, m.pt, m.time);
        } else if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
            if (m.wParam == VK_MENU) {
                // Bit 30 is set when the key was already down. Auto-repeat thus clears the flag,
                // and an Alt held for long doesn't leave the menu when released.
                m_alt_down = !(m.lParam & 0x40000000);
            } else {
                m_alt_down = false;
                // These keys steer the menu directly. Others are translated, so a letter comes
                // back as WM_CHAR or WM_SYSCHAR and goes to character().
                if (m.wParam == VK_LEFT || m.wParam == VK_RIGHT || m.wParam == VK_UP || m.wParam == VK_DOWN ||
                    m.wParam == VK_RETURN || m.wParam == VK_ESCAPE || m.wParam == VK_F10)
                    key(m.wParam);
                else
                    TranslateMessage(&m);
            }
        } else if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) {
            // Alt pressed and released inside the loop leaves the menu.
            if (m.wParam == VK_MENU && m_alt_down)
                finish(std::nullopt);
        } else if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
            character(static_cast<char>(m.wParam));
        } else {
            // Painting, timers and messages for other windows go on while the menu is open.
            DispatchMessage(&m);
        }
        // Code run by a message may have taken the capture; without it the loop would miss the
        // mouse outside the window.
        if (GetCapture() != m_owner && alive())
            SetCapture(m_owner);
    }
    // Popups close and the capture goes before the program hears that the menu has ended, and the
    // command is posted last, so its handler starts with no menu on the screen.
    close_from(0);
    if (GetCapture() == m_owner)
        ReleaseCapture();
    if (!IsWindow(m_owner))
        return;
    set_top(k_none);
    SendMessage(m_owner, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    if (m_command && IsWindow(m_owner)) {
        // SC_CLOSE is 0xF060 and passes the first test, but a bar command may have so high an id
        // too. It counts as a system command only if the system menu holds it; GetMenuState
        // answers -1 when it doesn't.
        bool system = *m_command >= 0xF000 && m_sys && GetMenuState(m_sys, *m_command, MF_BYCOMMAND) != static_cast<UINT>(-1);
        // The position is given only when the mouse chose; a keyboard choice sends 0.
        LPARAM where = m_by_mouse ? MAKELONG(static_cast<WORD>(m_where.x), static_cast<WORD>(m_where.y)) : 0;
        if (system)
            PostMessage(m_owner, WM_SYSCOMMAND, static_cast<WPARAM>(*m_command), where);
        else
            PostMessage(m_owner, WM_COMMAND, static_cast<WPARAM>(*m_command), 0);
    }
}

void Loop::run_mouse(int hit, POINT screen) {
    // The system menu is announced for a press on its box, or when the window has no bar.
    SendMessage(m_owner, WM_INITMENU, hit == HTSYSMENU || !m_bar ? m_sys : m_bar, 0);
    if (!alive())
        return;
    // The press that started the loop was taken before it, so the button counts as held from the
    // outset.
    m_button = true;
    m_by_mouse = true;
    m_where = screen;
    m_opened_at = GetMessageTime();
    // Tested after WM_INITMENU, whose handler may have changed the bar and moved its items.
    Hit at = hit_at(screen);
    if (at.kind != Hit::bar) {
        // run() is still called below: its loop ends at once, but its closing WM_MENUSELECT
        // answers the WM_INITMENU already sent.
        finish(std::nullopt);
    } else {
        select_top(at.index, true, false, MF_MOUSESELECT);
    }
    run();
}

void Loop::run_keyboard(int ch) {
    // Alt+Space the system menu, Alt or F10 the bar (or the system menu
    // without one), Alt+letter the bar's item with that mnemonic.
    HMENU first = 0;
    if (ch == ' ')
        first = m_sys;
    else if (ch == 0)
        first = m_bar ? m_bar : m_sys;
    else if (m_bar && mnemonic_index(m_bar, static_cast<char>(ch)))
        first = m_bar;
    // A letter without a match, or Alt+Space without a system menu, beeps; Alt alone in a window
    // without menus stays silent.
    if (!first) {
        if (ch != 0)
            MessageBeep(0);
        return;
    }
    SendMessage(m_owner, WM_INITMENU, first, 0);
    if (!alive())
        return;
    // Only Alt+Space opens the system menu at once. Reached by Alt or F10 in a window without a
    // bar, it is just selected.
    if (first == m_sys)
        select_top(k_system, ch == ' ', true, 0);
    else if (ch == 0)
        select_top(0, false, false, 0);
    else
        character(static_cast<char>(ch));
    run();
}

// The owner of the menus: the top-level window above hwnd.
HWND menu_owner(HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

// Sets up a Loop for the window and has `start` run it to its end. The call returns only when the
// menu has closed.
template <typename Start> void run_loop(HWND hwnd, Start start) {
    // Messages handled inside the loop may ask for a menu again; a second loop would take over
    // g_loop, so the request is dropped.
    if (g_loop || !IsWindow(hwnd))
        return;
    user::Window* w = user::WindowManager::get().find_live(hwnd);
    if (!w)
        return;
    HMENU bar = user::has_menu_bar(*w) ? w->menu : 0;
    Loop loop(hwnd, bar, system_menu_of(hwnd));
    g_loop = &loop;
    start(loop);
    // Cleared before `loop` goes out of scope, so painting afterwards doesn't reach a dead object.
    g_loop = nullptr;
}

} // namespace

// Also -1 while the system menu is selected, or when the loop belongs to another window.
int bar_selection(HWND hwnd) { return g_loop && g_loop->owner() == hwnd ? g_loop->bar_selected() : -1; }

bool system_menu_selected(HWND hwnd) { return g_loop && g_loop->owner() == hwnd && g_loop->system_selected(); }

bool in_menu_loop() { return g_loop != nullptr; }

void track_mouse(HWND hwnd, int hit, POINT screen) {
    run_loop(hwnd, [&](Loop& loop) { loop.run_mouse(hit, screen); });
}

// Keys may arrive at a focused child window, so the top-level window above it is taken;
// track_mouse uses its window as given.
void track_keyboard(HWND hwnd, int ch) {
    run_loop(menu_owner(hwnd), [&](Loop& loop) { loop.run_keyboard(ch); });
}

} // namespace menus
