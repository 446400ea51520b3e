// What every common dialog shares: the template it runs (the layer's own or
// the program's custom one), the checks of hook and template flags, the
// dialogs open now by window, the hook's first look at each message, and the
// Help button.
#pragma once

#include "win/commdlg.h"
#include "win/user.h"

#include <map>
#include <optional>
#include <utility>

namespace commdlg {

// Sets the extended error; FALSE, for the calls that fail with it.
BOOL set_failure(DWORD error);

// The layer's own instance, which holds the standard templates.
HINSTANCE own_instance();

struct TemplateSource {
    HINSTANCE instance { 0 };
    LPCSTR name { nullptr };
};

// How a dialog's structure asks for its hook and template.
struct Customisation {
    bool hook { false };
    LPCCHOOKPROC hook_proc { nullptr };
    bool custom_template { false };
    bool template_handle { false };
    HINSTANCE instance { 0 };
    LPCSTR template_name { nullptr };
};
// The template to run, or nothing with the error: a hook asked for without
// one (CDERR_NOHOOK), a custom template without an instance
// (CDERR_NOHINSTANCE) or not found there (CDERR_FINDRESFAILURE), a template
// handed in memory (CDERR_NOTEMPLATE: templates come from resources).
std::optional<TemplateSource> dialog_template(const Customisation& c, WORD standard_id, DWORD& error);

// The hook's turn at a message before the dialog's own handling: true when
// the hook took it.
bool hook_takes(LPCCHOOKPROC hook, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Sets CDERR_DIALOGFAILURE.
void dialog_failed();

// The start of every common dialog call: the extended error cleared, then
// CDERR_STRUCTSIZE unless the program's structure is there with its size.
template <class Structure>
bool structure_ok(const Structure* s) {
    set_failure(s && s->lStructSize == sizeof(Structure) ? 0 : CDERR_STRUCTSIZE);
    return s && s->lStructSize == sizeof(Structure);
}

// The state objects of the dialogs open now, by window.
template <class State>
class OpenDialogs {
public:
    // Runs the dialog modally with `state` handed to its procedure's
    // WM_INITDIALOG; -1 (and CDERR_DIALOGFAILURE) when it could not be made.
    int run(const TemplateSource& t, HWND owner, DLGPROC proc, State& state) {
        int result = DialogBoxParam(t.instance, t.name, owner, proc, FarPtr(&state));
        std::erase_if(m_open, [](const auto& entry) { return !IsWindow(entry.first); });
        if (result == -1)
            dialog_failed();
        return result;
    }

    // The turn every dialog procedure starts with. At WM_INITDIALOG the
    // state handed in is attached and `init` runs; the hook, when there is
    // one, then answers with the program's structure, else `init_answer`.
    // Later messages find the state and the hook takes them first.
    // `hook_of(state)` gives the hook and the structure. The procedure's
    // answer when the message is done with; nothing, with `state` set, when
    // the dialog's own handling follows.
    template <class Init, class HookOf>
    std::optional<BOOL> first_turn(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, State*& state, Init init,
                                   HookOf hook_of, BOOL init_answer = TRUE) {
        if (msg == WM_INITDIALOG) {
            state = FarPtrTo<State>(lParam);
            m_open[dialog] = state;
            init(dialog, *state);
            auto [hook, structure] = hook_of(*state);
            return hook ? static_cast<BOOL>(hook(dialog, msg, wParam, FarPtr(structure))) : init_answer;
        }
        auto it = m_open.find(dialog);
        state = it == m_open.end() ? nullptr : it->second;
        if (!state)
            return FALSE;
        if (hook_takes(hook_of(*state).first, dialog, msg, wParam, lParam))
            return TRUE;
        return std::nullopt;
    }

private:
    std::map<HWND, State*> m_open;
};

// Shows the Help button only when the program asked for help; pressing it
// sends HELPMSGSTRING to the owner with the dialog's structure.
void show_help_button(HWND dialog, bool show);
void send_help(HWND owner, HWND dialog, const void* structure);

// Shows or hides a control of the template, when the template has it.
void show_item(HWND dialog, int id, bool show);

} // namespace commdlg
