// The one way the reader's units show a message box. The application
// installs its own routine (which adds the caption, icons and help); until
// then, and in tests, a headless routine records each box and answers it as
// a script says.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
// headless routine.
void InstallMessageBox(MessageBoxRoutine routine);
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style, UINT help_context);

// What the headless routine has shown, and the answers it is to give.
struct RecordedBox {
    HWND owner { 0 };
    std::string text;
    std::optional<std::string> caption;
    UINT style { 0 };
    UINT help_context { 0 };
};

class HeadlessMessageBoxes {
public:
    static std::vector<RecordedBox>& shown();
    // The next boxes answer these, in order; without a script every box
    // answers OK.
    static void script(std::initializer_list<int> answers);
    static void reset();

private:
    friend int answer_headless(HWND, const char*, const char*, UINT, UINT);
    static std::deque<int>& answers();
};
