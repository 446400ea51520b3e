// The framework's own command, string, window and message numbers, with the
// values programs and their resource scripts rely on.
#pragma once

#include "win/types.h"

// Messages the framework sends itself.
#define WM_SETMESSAGESTRING 0x0362  // wParam a string id, or 0 and lParam a text
#define WM_IDLEUPDATECMDUI 0x0363   // wParam TRUE: disable commands without a handler
#define WM_INITIALUPDATE 0x0364

// Strings.
#define AFX_IDS_APP_TITLE 0xE000    // 57344
#define AFX_IDS_IDLEMESSAGE 0xE001  // 57345
#define AFX_IDS_HELPMODEMESSAGE 0xE002
#define AFX_IDP_INVALID_FILENAME 0xF100
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF101
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF104
#define AFX_IDP_FAILED_TO_START_PRINT 0xF106
#define AFX_IDP_INTERNAL_FAILURE 0xF108
#define AFX_IDP_COMMAND_FAILURE 0xF109
#define AFX_IDP_FAILED_MEMORY_ALLOC 0xF10A
#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
#define AFX_IDP_PARSE_UINT 0xF116
#define AFX_IDS_UNTITLED 0xEF06

// Commands.
#define ID_SEPARATOR 0
#define ID_FILE_NEW 0xE100           // 57600
#define ID_FILE_OPEN 0xE101          // 57601
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PRINT_SETUP 0xE106   // 57606
#define ID_FILE_PRINT 0xE107         // 57607
#define ID_FILE_PRINT_PREVIEW 0xE108 // 57608
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE2 0xE111
#define ID_FILE_MRU_FILE3 0xE112
#define ID_FILE_MRU_FILE4 0xE113
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_COPY 0xE122          // 57634
#define ID_EDIT_CUT 0xE123           // 57635
#define ID_EDIT_PASTE 0xE125         // 57637
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B          // 57643
#define ID_APP_ABOUT 0xE140          // 57664
#define ID_APP_EXIT 0xE141           // 57665
#define ID_HELP_INDEX 0xE142         // 57666
#define ID_HELP_USING 0xE143         // 57667
#define ID_CONTEXT_HELP 0xE144       // 57668
#define ID_HELP 0xE145               // 57669
#define ID_DEFAULT_HELP 0xE146       // 57670
#define ID_NEXT_PANE 0xE150          // 57680
#define ID_PREV_PANE 0xE151          // 57681
#define ID_INDICATOR_CAPS 0xE701     // 59137
#define ID_INDICATOR_NUM 0xE702      // 59138
#define ID_INDICATOR_SCRL 0xE703     // 59139
#define ID_VIEW_TOOLBAR 0xE800       // 59392
#define ID_VIEW_STATUS_BAR 0xE801    // 59393

// The print preview's commands.
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306

// Child window ids of a frame.
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PREVIEW_BAR 0xE802
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_PANE_SAVE 0xEA21 // the pane put aside while the preview shows

// Control notifications as command codes: a command of a menu or an
// accelerator, and the update request the framework makes for each command.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))

// Frame styles.
#define FWS_ADDTOTITLE 0x00008000L
