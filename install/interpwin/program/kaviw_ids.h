// The numbers of the interpreter window's resources: its window, menu and
// accelerators, the controls of the window and the menu's items.
#pragma once

#define KAV_MAIN_WINDOW 256

// Controls of the window (numbered by kind: the pane and Load are both 1).
#define KAV_PANE 1
#define KAV_LOAD 1
#define KAV_RUN 2
#define KAV_STOP 3
#define KAV_HELP 4

// Menu items; each popup's items are numbered by the popup's own tens.
#define KAV_PROGRAM_MENU 10
#define KAV_ITEM_LOAD 11
#define KAV_ITEM_RUN 12
#define KAV_ITEM_STOP 13
#define KAV_ITEM_EXIT 14
#define KAV_OPTIONS_MENU 20
#define KAV_ITEM_TRACE 21
#define KAV_ITEM_FONT 22
#define KAV_HELP_MENU 30
#define KAV_ITEM_GENERAL_HELP 31
#define KAV_ITEM_HELP_INDEX 32
#define KAV_ITEM_USING_HELP 33
#define KAV_ITEM_KEYS_HELP 34
#define KAV_ITEM_ABOUT 35
#define KAV_EDIT_MENU 40
#define KAV_ITEM_COPY 41
#define KAV_ITEM_FIND 42
#define KAV_ITEM_SELECT_ALL 43
#define KAV_ITEM_ERASE 44
