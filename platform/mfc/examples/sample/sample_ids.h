// The sample program's resource and command ids, shared by its code and
// its resource script.
#pragma once

#define IDR_MAINFRAME 128
#define IDB_TOOLBAR 129
#define IDD_GOTO_LINE 130
#define IDC_LINE 1000
#define ID_SAMPLE_MARK 32770
#define ID_SAMPLE_GOTO 32771

// What a document change tells the views.
#define HINT_MARK 1
