// The ids of the class-library tests' dialogs, menus and controls, shared by
// the tests and their resource script.
#pragma once

#define IDD_DATA 400
#define IDD_OWNER_DRAWN 401
#define IDD_MISSING 499
#define IDR_MENU_FRAME 210

#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_BOLD 1003
#define IDC_SMALL 1004
#define IDC_MEDIUM 1005
#define IDC_LARGE 1006
#define IDC_LIST 1007
#define IDC_DRAWN_LIST 1010
#define IDC_DRAWN_BUTTON 1011
#define IDC_SORTED_LIST 1012

#define ID_MENU_HANDLED 310
#define ID_MENU_UNHANDLED 311
#define ID_MENU_RULED 312

#define IDD_FORM 402
#define IDC_FORM_TITLE 1020
#define IDC_FORM_SHOWN 1021
#define IDC_FORM_APPLY 1022
