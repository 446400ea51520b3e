// The numbers of the class library's test program: its menu commands and
// the controls of its dialogs, shared by the program, its resources and the
// tests that drive it.
#pragma once

#define MAIN_WINDOW 256
#define MAIN_OUTPUT 1

#define CMD_DIALOG 10
#define CMD_STATUS 11
#define CMD_OPEN 12
#define CMD_FONT 13
#define CMD_EXIT 14
#define CMD_MESSAGE 20
#define CMD_QUERY 21
#define CMD_ZEL_QUERY 22
#define CMD_ZEL_INFO 23
#define CMD_ZEL_ERROR 24
#define CMD_ZEL_ABOUT 25
#define CMD_WRAP 30

#define ALL_CONTROLS 300
#define CTL_LABEL 50
#define CTL_GROUP 50
#define CTL_NAME 90
#define CTL_APPLY 90
#define CTL_PASSWORD 91
#define CTL_NOTES 92
#define CTL_CHECK 93
#define CTL_SPIN 94
#define CTL_COUNT 95
#define CTL_LIST 96
#define CTL_MULTI 97
#define CTL_OK 1
#define CTL_CANCEL 2
#define CTL_HELP 98

#define STATUS_DIALOG 301
#define STATUS_TEXT 10
#define STATUS_HIDE 11

#define ICON_MAIN 290
#define BITMAP_ENTRY 57
