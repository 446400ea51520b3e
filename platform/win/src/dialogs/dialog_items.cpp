// The calls on a dialog's items by id: text, numbers, check states, sends,
// and the dialog units of MapDialogRect.
#include "dialogs/dialog_state.h"
#include "win/kernel.h"

#include <climits>
#include <cstdio>
#include <string>

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND item = GetDlgItem(dialog, id))
        SetWindowText(item, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    HWND item = GetDlgItem(dialog, id);
    return item ? GetWindowText(item, buffer, size) : 0;
}

// Numbers are 16-bit, as the programs' own: a signed value shows as a short,
// an unsigned one as a WORD.
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[8];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<short>(value)));
    else
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(static_cast<WORD>(value)));
    SetDlgItemText(dialog, id, text);
}

// Blanks around the number are allowed, a '-' only when signed; anything
// else, no digit at all, or a value beyond 16 bits gives 0, not translated.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated)
        *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return 0;
    int length = GetWindowTextLength(item);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(item, text.data(), length + 1)));
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return 0;
    bool negative = isSigned && text[i] == '-';
    if (negative)
        ++i;
    long value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        value = value * 10 + (text[i] - '0');
        if (value > 0xFFFF + 1L)
            return 0;
    }
    if (digits == 0 || text.find_first_not_of(' ', i) != std::string::npos)
        return 0;
    if (negative)
        value = -value;
    if (isSigned ? (value < SHRT_MIN || value > SHRT_MAX) : value > 0xFFFF)
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(static_cast<int>(value));
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(dialog, id, id == checkId ? 1 : 0);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, msg, wParam, lParam) : 0;
}

void MapDialogRect(HWND dialog, LPRECT rect) {
    if (!rect)
        return;
    int x = 0, y = 0;
    if (const dialogs::DialogState* s = dialogs::dialog_state(dialog)) {
        x = s->base_x;
        y = s->base_y;
    } else {
        DWORD units = GetDialogBaseUnits();
        x = LOWORD(units);
        y = HIWORD(units);
    }
    rect->left = MulDiv(rect->left, x, 4);
    rect->right = MulDiv(rect->right, x, 4);
    rect->top = MulDiv(rect->top, y, 8);
    rect->bottom = MulDiv(rect->bottom, y, 8);
}
