// What every common dialog shares: the template it runs (the layer's own or
// the program's custom one), the checks of hook and template flags, the
// dialogs open now by window, the hook's first look at each message, and the
// Help button.
#pragma once

#include "win/commdlg.h"
#include "win/user.h"

#include <map>
#include <optional>

namespace commdlg {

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

// Runs the dialog modally with `state` handed to its procedure's
// WM_INITDIALOG; -1 when it could not be made.
int run_dialog(const TemplateSource& t, HWND owner, DLGPROC proc, void* state);

// The state objects of the dialogs open now, by window.
template <class State>
class OpenDialogs {
public:
    void attach(HWND dialog, State* state) { m_open[dialog] = state; }
    void detach(State* state) {
        std::erase_if(m_open, [state](const auto& entry) { return entry.second == state; });
    }
    State* find(HWND dialog) const {
        auto it = m_open.find(dialog);
        return it == m_open.end() ? nullptr : it->second;
    }

private:
    std::map<HWND, State*> m_open;
};

// The hook's turn at a message before the dialog's own handling: true when
// the hook took it.
bool hook_takes(LPCCHOOKPROC hook, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Shows the Help button only when the program asked for help; pressing it
// sends HELPMSGSTRING to the owner with the dialog's structure.
void show_help_button(HWND dialog, bool show);
void send_help(HWND owner, HWND dialog, const void* structure);

// Shows or hides a control of the template, when the template has it.
void show_item(HWND dialog, int id, bool show);

} // namespace commdlg
