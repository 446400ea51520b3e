// Ids of the test dialogs and their controls.
#pragma once

#define IDD_OPTIONS 100
#define IDD_FOCUS_SELF 101
#define IDD_SYSTEM_FONT 102
#define IDD_UNKNOWN_CLASS 103
#define IDD_OUTSIDE 104
#define IDD_FAR_RIGHT 105
#define IDD_SMALL 106
#define IDD_PRIVATE_CLASS 107

#define IDC_NAME_LABEL 200
#define IDC_NAME 201
// The radio buttons need consecutive ids: tests loop from IDC_SMALL to IDC_LARGE and give both to
// CheckRadioButton as a range.
#define IDC_SMALL 202
#define IDC_MEDIUM 203
#define IDC_LARGE 204
#define IDC_BOLD 205
#define IDC_APPLY 206
#define IDC_NUMBER 207
#define IDC_LOST 208
#define IDC_OWN 209
