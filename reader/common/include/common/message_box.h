// The one way the reader's units show a message box. The application
// installs its own routine (which adds the caption, icons and help); until
// then a box is the window system's message box, whose F1 asks the
// program's help for the box's context, and which the window system's
// answerer records and answers in tests.
#pragma once

#include <windows.h>

#include <functional>

// Message-box styles and answers the reader's units use.
constexpr UINT BOX_OK = 0x0000;
constexpr UINT BOX_OKCANCEL = 0x0001;
constexpr UINT BOX_YESNO = 0x0004;
constexpr UINT BOX_ICONSTOP = 0x0010;
constexpr UINT BOX_ICONQUESTION = 0x0020;
constexpr UINT BOX_ICONEXCLAMATION = 0x0030;
constexpr UINT BOX_ICONINFORMATION = 0x0040;
constexpr int BOX_IDOK = 1;
constexpr int BOX_IDCANCEL = 2;
constexpr int BOX_IDYES = 6;
constexpr int BOX_IDNO = 7;

// caption: null when the application supplies its own.
using MessageBoxRoutine = std::function<int(HWND owner, const char* text, const char* caption, UINT style, UINT help_context)>;

// Installs the routine every box goes through; an empty one restores the
// window system's box.
void InstallMessageBox(MessageBoxRoutine routine);
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style, UINT help_context);
