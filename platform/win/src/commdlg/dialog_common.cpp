// The shared part of the common dialogs' set-up and of their procedures.
#include "commdlg/dialog_common.h"

#include "commdlg/extended_error.h"
#include "win/resources.h"

namespace commdlg {

// Turns a dialog's hook and template flags into a template to run or an error code, and holds the
// window helpers the dialogs share. dialog_template leaves its code in `error`; the caller hands
// that to set_failure, which records it and gives the FALSE to return. The layer's instance is
// found from the address of this very function.
HINSTANCE own_instance() { return res::module_of(reinterpret_cast<const void*>(&own_instance)); }

std::optional<TemplateSource> dialog_template(const Customisation& c, WORD standard_id, DWORD& error) {
    if (c.hook && !c.hook_proc) {
        error = CDERR_NOHOOK;
        return std::nullopt;
    }
    if (c.template_handle) {
        error = CDERR_NOTEMPLATE;
        return std::nullopt;
    }
    if (!c.custom_template)
        return TemplateSource { own_instance(), MAKEINTRESOURCE(standard_id) };
    if (!c.instance) {
        error = CDERR_NOHINSTANCE;
        return std::nullopt;
    }
    // Looked up before the dialog is run, so a missing template gets its own code and not the
    // general CDERR_DIALOGFAILURE.
    if (!c.template_name || !res::find_dialog(c.instance, res::id_from(c.template_name))) {
        error = CDERR_FINDRESFAILURE;
        return std::nullopt;
    }
    return TemplateSource { c.instance, c.template_name };
}

void dialog_failed() { set_extended_error(CDERR_DIALOGFAILURE); }

BOOL set_failure(DWORD error) {
    set_extended_error(error);
    return FALSE;
}

bool hook_takes(LPCCHOOKPROC hook, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    return hook && hook(dialog, msg, wParam, lParam) != 0;
}

void show_item(HWND dialog, int id, bool show) {
    if (HWND item = GetDlgItem(dialog, id)) {
        ShowWindow(item, show ? SW_SHOW : SW_HIDE);
        // Hiding alone would leave the control's mnemonic key working, so it is disabled too.
        EnableWindow(item, show);
    }
}

void show_help_button(HWND dialog, bool show) { show_item(dialog, pshHelp, show); }

void send_help(HWND owner, HWND dialog, const void* structure) {
    if (owner)
        SendMessage(owner, RegisterWindowMessage(HELPMSGSTRING), dialog, FarPtr(structure));
}

} // namespace commdlg
