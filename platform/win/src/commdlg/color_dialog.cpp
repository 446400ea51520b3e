// ChooseColor: the grids of basic and custom colours drawn by the dialog
// itself, a click choosing a box, OK handing its colour back.
#include "commdlg/color_model.h"
#include "commdlg/dialog_common.h"
#include "commdlg/dialog_painting.h"
#include "commdlg/extended_error.h"

namespace commdlg {

namespace {

// Runs the colour chooser as a dialog that draws and hit-tests its own boxes. ChooseColor checks
// the caller's structure, picks the starting box and hands a local state to the run that uses
// color_proc. A click only moves the selection and asks for a repaint. The state points at the
// caller's structure, which gets the colour when OK is pressed, so Cancel writes no result.
struct ColorState {
    CHOOSECOLOR* cc;
    std::optional<int> selected;
};

OpenDialogs<ColorState> open_color_dialogs;

COLORREF box_color(const ColorState& s, int box) {
    // Boxes from 48 up are the caller's own: box 50 reads lpCustColors[2].
    return box < BASIC_COLORS ? basic_colors()[static_cast<std::size_t>(box)] : s.cc->lpCustColors[box - BASIC_COLORS];
}

RECT box_pixels(HWND dialog, int box) {
    RECT r = color_box_rect(box);
    MapDialogRect(dialog, &r);
    return r;
}

void paint(HWND dialog, const ColorState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(dialog, &ps);
    for (int box = 0; box < BASIC_COLORS + CUSTOM_COLORS; ++box) {
        RECT r = box_pixels(dialog, box);
        draw_swatch(hdc, r, box_color(s, box));
        if (s.selected == box)
            draw_outline(hdc, r, 2, RGB(0, 0, 0));
    }
    EndPaint(dialog, &ps);
}

void select_at(HWND dialog, ColorState& s, POINT p) {
    for (int box = 0; box < BASIC_COLORS + CUSTOM_COLORS; ++box) {
        RECT r = box_pixels(dialog, box);
        if (PtInRect(&r, p)) {
            s.selected = box;
            // The whole client area is erased so that the old box's outline goes too. A click
            // outside the boxes never gets here and keeps the selection.
            InvalidateRect(dialog, nullptr, TRUE);
            return;
        }
    }
}

void init(HWND dialog, ColorState& s) { show_help_button(dialog, (s.cc->Flags & CC_SHOWHELP) != 0); }

std::pair<LPCCHOOKPROC, const void*> hook_of(ColorState& s) {
    return { (s.cc->Flags & CC_ENABLEHOOK) ? s.cc->lpfnHook : nullptr, s.cc };
}

BOOL color_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    ColorState* s = nullptr;
    if (auto done = open_color_dialogs.first_turn(dialog, msg, wParam, lParam, s, init, hook_of))
        return *done;
    switch (msg) {
    case WM_PAINT:
        paint(dialog, *s);
        return TRUE;
    case WM_LBUTTONDOWN:
        // The casts to short keep the sign: a coordinate word of 0xFFFF is -1, not 65535.
        select_at(dialog, *s, { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) });
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            // With no box selected rgbResult is left alone, so a starting colour found in neither
            // grid survives OK.
            if (s->selected)
                s->cc->rgbResult = box_color(*s, *s->selected);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case pshHelp:
            send_help(s->cc->hwndOwner, dialog, s->cc);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace

} // namespace commdlg

BOOL ChooseColor(CHOOSECOLOR* cc) {
    using namespace commdlg;
    if (!structure_ok(cc))
        return FALSE;
    // Painting reads all 16 custom colours, so the array is required even if the user wants a
    // basic one.
    if (!cc->lpCustColors)
        return set_failure(CDERR_INITIALIZATION);
    DWORD error = 0;
    Customisation custom { (cc->Flags & CC_ENABLEHOOK) != 0, cc->lpfnHook, (cc->Flags & CC_ENABLETEMPLATE) != 0,
                           (cc->Flags & CC_ENABLETEMPLATEHANDLE) != 0, static_cast<HINSTANCE>(cc->hInstance),
                           cc->lpTemplateName };
    auto t = dialog_template(custom, COLORDLGORD, error);
    if (!t)
        return set_failure(error);
    // Without CC_RGBINIT the search is for black, which is basic box 40, so pressing OK at once
    // answers black.
    ColorState state { cc, color_box_of((cc->Flags & CC_RGBINIT) ? cc->rgbResult : RGB(0, 0, 0), cc->lpCustColors) };
    return open_color_dialogs.run(*t, cc->hwndOwner, color_proc, state) == IDOK;
}
