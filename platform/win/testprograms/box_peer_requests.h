// The requests the test program w16boxpeer answers, and the ids of the
// controls of its form, shared with the tests.
#pragma once

#include <windows.h>

enum BoxPeerRequest : UINT {
    BOXPEER_SHOW_BOX = WM_USER + 1, // posted: a box of style wParam titled "Box of <name>"; its answer N then
                                    // titles the main window "answer N"
    BOXPEER_SHOW_DIALOG = WM_USER + 2, // posted: the form run as a modal dialog titled "Form"; OK or Cancel ends
                                       // it, and its result N titles the main window "dialog N"
};

// The form (resource 1): a modeless dialog titled "Form of <name>". Every notification
// of its controls is appended to the log's text as "id/code ".
#define FORM_NAME_LABEL 100
#define FORM_NAME 101
#define FORM_PASSWORD 102   // starts as "secret"
#define FORM_BOLD 103       // an auto check box
#define FORM_COLOURS 104    // a list box: Red, Green, Blue
#define FORM_SIZES 105      // a drop-down combo box: Small, Medium, Large
#define FORM_APPLY 106      // disabled
#define FORM_LOG 110
