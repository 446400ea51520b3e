// The notifications an edit sends its parent, in their order: focus, the
// update before the redraw and the change after it.
#include "edit_fixture.h"

namespace w16test {
namespace {

// Checks which EN_ codes reach the parent, and in what order. Most tests act first and then read
// the record with notes() or take(). Where the moment of arrival matters, they set answer, which
// runs while the edit is still inside the message that caused the notification.
class EditNotify : public EditTest {};

TEST_F(EditNotify, FocusComesAndGoes) {
    HWND a = make_edit(ES_AUTOHSCROLL, "a");
    HWND b = make_edit(ES_AUTOHSCROLL, "b", 200, 24, 10, 50);
    SetFocus(a);
    // make_edit() left m_edit at b, and notes() would pass over what a sent.
    m_edit = a;
    EXPECT_EQ(notes(), std::vector<WORD> { EN_SETFOCUS });
    SetFocus(b);
    // Seen per edit: a loses it, then b gains it.
    std::vector<std::pair<HWND, WORD>> order;
    // Reads take() directly, since notes() keeps one edit's codes and would lose the order between
    // the two.
    for (const Seen& s : take())
        if (s.msg == WM_COMMAND)
            order.emplace_back(static_cast<HWND>(LOWORD(static_cast<DWORD>(s.lParam))), HIWORD(static_cast<DWORD>(s.lParam)));
    EXPECT_EQ(order, (std::vector<std::pair<HWND, WORD>> { { a, EN_KILLFOCUS }, { b, EN_SETFOCUS } }));
}

TEST_F(EditNotify, UpdateBeforeTheRedrawAndChangeAfterIt) {
    HWND e = make_edit(ES_AUTOHSCROLL, "");
    notes();
    // What the edit shows when each notification comes.
    std::vector<std::pair<WORD, bool>> seen_shown;
    answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND && LOWORD(static_cast<DWORD>(lParam)) == e) {
            // Any dark pixel: the typed letter is drawn.
            bool drawn = false;
            // The edit started empty, so black in this corner means the new "W" has been painted.
            for (int x = 0; x < 20; ++x)
                for (int y = 0; y < 20; ++y)
                    drawn = drawn || client_pixel(e, x, y) == k_black;
            seen_shown.emplace_back(HIWORD(static_cast<DWORD>(lParam)), drawn);
        }
        return std::nullopt;
    };
    SendMessage(e, EM_REPLACESEL, 0, FarPtr("W"));
    // The lambda holds references to locals of this test, so it is removed before they go.
    answer = nullptr;
    EXPECT_EQ(seen_shown, (std::vector<std::pair<WORD, bool>> { { EN_UPDATE, false }, { EN_CHANGE, true } }));
}

// want is the exact list in order, and an empty one means that act must send nothing.
struct ChangeCase {
    const char* what;
    std::function<void(HWND)> act;
    std::vector<WORD> want;
};

TEST_F(EditNotify, WhatSendsUpdateAndChange) {
    const std::vector<WORD> changed { EN_UPDATE, EN_CHANGE };
    const ChangeCase cases[] = {
        { "set text", [](HWND e) { SetWindowText(e, "new"); }, changed },
        { "replace", [](HWND e) { SendMessage(e, EM_REPLACESEL, 0, FarPtr("x")); }, changed },
        { "empty replace at a caret", [](HWND e) { SendMessage(e, EM_REPLACESEL, 0, FarPtr("")); }, {} },
        { "undo", [](HWND e) { SendMessage(e, EM_REPLACESEL, 0, FarPtr("x")); SendMessage(e, EM_UNDO, 0, 0); },
          { EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE } },
        { "selection only", [](HWND e) { SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 2)); }, {} },
        { "clear a selection", [](HWND e) { SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 2)); SendMessage(e, WM_CLEAR, 0, 0); }, changed },
        { "limit", [](HWND e) { SendMessage(e, EM_LIMITTEXT, 1, 0); }, {} },
    };
    // make_edit() drops the messages of creation, so notes() holds only what act caused. The undo
    // case expects two pairs, one for the replace and one for its undo.
    for (const ChangeCase& c : cases) {
        HWND e = make_edit(ES_AUTOHSCROLL, "start");
        c.act(e);
        EXPECT_EQ(notes(), c.want) << c.what;
        DestroyWindow(e);
    }
}

TEST_F(EditNotify, AParentThatDestroysTheEditOnChange) {
    HWND e = make_edit(ES_AUTOHSCROLL, "");
    // The window is destroyed at EN_UPDATE, the first of the two codes, while EM_REPLACESEL is
    // still at work on it. The edit has to come back from that message with its window gone.
    answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND && HIWORD(static_cast<DWORD>(lParam)) == EN_UPDATE)
            DestroyWindow(e);
        return std::nullopt;
    };
    SendMessage(e, EM_REPLACESEL, 0, FarPtr("gone"));
    answer = nullptr;
    EXPECT_FALSE(IsWindow(e));
}

} // namespace
} // namespace w16test
