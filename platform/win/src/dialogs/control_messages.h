// The controls' messages and styles the dialog manager sends and reads
// (check state, button style, edit selection, static prefix).
#pragma once

#include "win/user.h"

namespace dialogs {

constexpr UINT button_get_check = WM_USER + 0;   // BM_GETCHECK
constexpr UINT button_set_check = WM_USER + 1;   // BM_SETCHECK
constexpr UINT button_set_style = WM_USER + 4;   // BM_SETSTYLE
constexpr WPARAM push_button_style = 0x0;        // BS_PUSHBUTTON
constexpr WPARAM default_push_button_style = 0x1; // BS_DEFPUSHBUTTON
constexpr UINT edit_set_selection = WM_USER + 1; // EM_SETSEL
constexpr WORD button_clicked = 0;               // BN_CLICKED
constexpr DWORD static_no_prefix = 0x80;         // SS_NOPREFIX

} // namespace dialogs
