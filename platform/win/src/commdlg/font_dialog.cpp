// ChooseFont: faces, styles and sizes in simple combo boxes, the effects
// and the sample drawn in the chosen font, the LOGFONT handed back on OK.
#include "commdlg/dialog_common.h"
#include "commdlg/dialog_painting.h"
#include "commdlg/extended_error.h"
#include "commdlg/font_model.h"
#include "win/kernel.h"

#include <cstdlib>
#include <cstring>

namespace commdlg {

namespace {

// Runs the font dialog around one FontState that lives on ChooseFont's stack while the dialog is
// open. ChooseFont checks the structure, gathers faces and sizes and sets the starting choice;
// init then copies that choice into the controls. Each later notification updates the choice first
// and then invalidates the sample, which is painted from the choice and not from the controls. The
// program's LOGFONT is written in finish alone, after the typed size has passed, so Cancel leaves
// it as it was.
struct FontState {
    CHOOSEFONT* cf { nullptr };
    std::vector<FontFaceEntry> faces;
    // A row number of the size box is used as an index here, so both must keep the same order.
    std::vector<int> sizes;
    FontChoice choice;
    // For the LOGFONT handed back; the sample uses the resolution of the DC it is painted on.
    int logpixels_y { 96 };
};

OpenDialogs<FontState> open_font_dialogs;

// The hook pointer counts only when its flag is set; without the flag the field is ignored.
std::pair<LPCCHOOKPROC, const void*> hook_of(FontState& s) {
    return { (s.cf->Flags & CF_ENABLEHOOK) ? s.cf->lpfnHook : nullptr, s.cf };
}

// Longer text is cut to the buffer, which leaves room for more than a face name can hold.
std::string combo_text(HWND dialog, int id) {
    char text[LF_FACESIZE + 8] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// CB_SELECTSTRING matches by prefix, so a search for one face may land on a longer name that
// starts alike. Setting the text afterwards shows the exact value, also when no row matches, such
// as a size of 13.
void select_text(HWND dialog, int id, const std::string& text) {
    SendDlgItemMessage(dialog, id, CB_SELECTSTRING, static_cast<WPARAM>(-1), FarPtr(text.c_str()));
    SetDlgItemText(dialog, id, text.c_str());
}

// The control's rectangle comes in screen coordinates and is mapped to the dialog's client area
// for painting. A template without stc5 gives an empty rectangle.
RECT sample_rect(HWND dialog) {
    RECT r {};
    HWND sample = GetDlgItem(dialog, stc5);
    if (!sample)
        return r;
    GetWindowRect(sample, &r);
    POINT tl { r.left, r.top };
    POINT br { r.right, r.bottom };
    ScreenToClient(dialog, &tl);
    ScreenToClient(dialog, &br);
    return { tl.x, tl.y, br.x, br.y };
}

void paint_sample(HWND dialog, const FontState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(dialog, &ps);
    RECT r = sample_rect(dialog);
    // The height is worked out for this DC, so 12 points look like 12 points on the screen even
    // when the sizes are for a printer.
    LOGFONT lf = logfont_from_choice(s.choice, s.faces, GetDeviceCaps(hdc, LOGPIXELSY));
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, (s.cf->Flags & CF_EFFECTS) ? s.choice.color : GetSysColor(COLOR_WINDOWTEXT));
    // Large sizes can be taller than the sample box; the clip keeps them off the neighbouring
    // controls.
    IntersectClipRect(hdc, r.left, r.top, r.right, r.bottom);
    DrawText(hdc, "AaBbYyZz", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The font must be out of the DC before it is deleted.
    SelectObject(hdc, old);
    DeleteObject(font);
    EndPaint(dialog, &ps);
}

// Call it after s.choice has changed, as WM_PAINT reads the choice. The background is erased so
// that the old sample does not show through.
void sample_changed(HWND dialog) {
    RECT r = sample_rect(dialog);
    InvalidateRect(dialog, &r, TRUE);
}

void init(HWND dialog, FontState& s) {
    CHOOSEFONT& cf = *s.cf;
    for (const FontFaceEntry& f : s.faces)
        SendDlgItemMessage(dialog, cmb1, CB_ADDSTRING, 0, FarPtr(f.name.c_str()));
    for (const FontStyle& style : font_styles())
        SendDlgItemMessage(dialog, cmb2, CB_ADDSTRING, 0, FarPtr(style.name));
    for (int size : s.sizes)
        SendDlgItemMessage(dialog, cmb3, CB_ADDSTRING, 0, FarPtr(std::to_string(size).c_str()));
    for (const EffectColor& c : effect_colors()) {
        // The colour travels with its row as item data, and command reads it back from there.
        auto at = SendDlgItemMessage(dialog, cmb4, CB_ADDSTRING, 0, FarPtr(c.name));
        SendDlgItemMessage(dialog, cmb4, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(c.color));
    }
    select_text(dialog, cmb1, s.choice.face);
    // Styles were added in font_styles() order, so the style index is also the row number.
    SendDlgItemMessage(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(s.choice.style), 0);
    select_text(dialog, cmb3, std::to_string(s.choice.points));
    const bool effects = (cf.Flags & CF_EFFECTS) != 0;
    for (int id : { grp1, chx1, chx2, stc4, cmb4 })
        show_item(dialog, id, effects);
    CheckDlgButton(dialog, chx1, s.choice.strikeout ? 1 : 0);
    CheckDlgButton(dialog, chx2, s.choice.underline ? 1 : 0);
    const auto& colors = effect_colors();
    // A colour outside the table selects no row; s.choice.color still keeps it and it is returned
    // unless the user picks another.
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i].color == s.choice.color)
            SendDlgItemMessage(dialog, cmb4, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    show_help_button(dialog, (cf.Flags & CF_SHOWHELP) != 0);
    SetDlgItemText(dialog, stc6,
                   "This is a TrueType font. The same font will be used on both your printer and your screen.");
}

// The size box's text as a size in points, or the message refusing it.
std::optional<int> typed_size(HWND dialog, const FontState& s) {
    std::string text = combo_text(dialog, cmb3);
    char* end = nullptr;
    long points = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number from 1 to 999: "12" passes, while "12pt", "12.5", "0" and an
    // empty box are refused.
    bool number = !text.empty() && end && *end == '\0' && points > 0 && points < 1000;
    const CHOOSEFONT& cf = *s.cf;
    if (number && (!(cf.Flags & CF_LIMITSIZE) || (points >= cf.nSizeMin && points <= cf.nSizeMax)))
        return static_cast<int>(points);
    std::string message = "Size must be a number.";
    if (cf.Flags & CF_LIMITSIZE)
        message = "Size must be between " + std::to_string(cf.nSizeMin) + " and " + std::to_string(cf.nSizeMax)
                  + " points.";
    // The focus goes back to the size box, and the empty result makes finish leave the dialog
    // open.
    MessageBox(dialog, message.c_str(), "Font", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, cmb3));
    return std::nullopt;
}

// Matches the full name regardless of case and stores the listed spelling, which
// logfont_from_choice compares exactly. Text that matches no face leaves the last good choice in
// place.
void take_face(HWND dialog, FontState& s) {
    std::string typed = combo_text(dialog, cmb1);
    for (const FontFaceEntry& f : s.faces)
        if (lstrcmpi(f.name.c_str(), typed.c_str()) == 0)
            s.choice.face = f.name;
}

// Typed text is read again here because a typed size sends nothing to the choice before OK. A
// refused size returns before the program's structure is touched.
void finish(HWND dialog, FontState& s) {
    take_face(dialog, s);
    auto points = typed_size(dialog, s);
    if (!points)
        return;
    s.choice.points = *points;
    CHOOSEFONT& cf = *s.cf;
    *cf.lpLogFont = logfont_from_choice(s.choice, s.faces, s.logpixels_y);
    // iPointSize is in tenths of a point, so 12 points are stored as 120.
    cf.iPointSize = s.choice.points * 10;
    if (cf.Flags & CF_EFFECTS)
        cf.rgbColors = s.choice.color;
    const FontStyle& style = font_styles()[static_cast<std::size_t>(s.choice.style)];
    // Bold Italic gives BOLD_FONTTYPE with ITALIC_FONTTYPE. The printer type is reported only for
    // CF_PRINTERFONTS alone; with both device flags it is the screen type.
    cf.nFontType = static_cast<UINT>((style.weight >= FW_BOLD ? BOLD_FONTTYPE : REGULAR_FONTTYPE)
                                     | (style.italic ? ITALIC_FONTTYPE : 0)
                                     | ((cf.Flags & CF_BOTH) == CF_PRINTERFONTS ? PRINTER_FONTTYPE : SCREEN_FONTTYPE));
    if ((cf.Flags & CF_USESTYLE) && cf.lpszStyle)
        lstrcpyn(cf.lpszStyle, style.name, LF_FACESIZE);
    EndDialog(dialog, IDOK);
}

void command(HWND dialog, FontState& s, WORD id, WORD code) {
    switch (id) {
    case IDOK:
        finish(dialog, s);
        return;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return;
    case pshHelp:
        send_help(s.cf->hwndOwner, dialog, s.cf);
        return;
    case cmb1:
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
            auto sel = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
            // On CBN_SELCHANGE the edit part still holds the old text, so the face is read from
            // the selected row. While the user types, take_face looks at the edit text instead.
            if (code == CBN_SELCHANGE && sel >= 0 && static_cast<std::size_t>(sel) < s.faces.size()) {
                char face[LF_FACESIZE] = {};
                // The length excludes the terminator, so it must stay below LF_FACESIZE for the
                // text to fit.
                if (SendDlgItemMessage(dialog, cmb1, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0) < LF_FACESIZE)
                    SendDlgItemMessage(dialog, cmb1, CB_GETLBTEXT, static_cast<WPARAM>(sel), FarPtr(face));
                s.choice.face = face;
            } else {
                take_face(dialog, s);
            }
            sample_changed(dialog);
        }
        return;
    case cmb2:
        if (code == CBN_SELCHANGE) {
            auto sel = SendDlgItemMessage(dialog, cmb2, CB_GETCURSEL, 0, 0);
            if (sel >= 0 && sel < static_cast<LRESULT>(font_styles().size()))
                s.choice.style = static_cast<int>(sel);
            sample_changed(dialog);
        }
        return;
    case cmb3:
        // Only a picked row changes the sample; a typed size is taken in finish.
        if (code == CBN_SELCHANGE) {
            auto sel = SendDlgItemMessage(dialog, cmb3, CB_GETCURSEL, 0, 0);
            if (sel >= 0 && static_cast<std::size_t>(sel) < s.sizes.size())
                s.choice.points = s.sizes[static_cast<std::size_t>(sel)];
            sample_changed(dialog);
        }
        return;
    case cmb4:
        if (code == CBN_SELCHANGE) {
            auto sel = SendDlgItemMessage(dialog, cmb4, CB_GETCURSEL, 0, 0);
            if (sel >= 0)
                s.choice.color = static_cast<COLORREF>(SendDlgItemMessage(dialog, cmb4, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
            sample_changed(dialog);
        }
        return;
    case chx1:
    case chx2:
        // Both boxes are read whichever was clicked, so the choice always mirrors the pair.
        s.choice.strikeout = IsDlgButtonChecked(dialog, chx1) != 0;
        s.choice.underline = IsDlgButtonChecked(dialog, chx2) != 0;
        sample_changed(dialog);
        return;
    }
}

// An item number of -1 means that there is no row to draw. The others index effect_colors(), so
// the rows must keep the table's order.
void draw_color_item(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= effect_colors().size())
        return;
    const EffectColor& c = effect_colors()[item.itemID];
    draw_item_text(item, item.rcItem.left + 26, c.name);
    // The swatch spans 2 to 22 from the left edge, which leaves 4 pixels before the text at 26. It
    // is drawn after the text call, so nothing painted there can cover it.
    RECT swatch { item.rcItem.left + 2, item.rcItem.top + 2, item.rcItem.left + 22, item.rcItem.bottom - 2 };
    HBRUSH brush = CreateSolidBrush(c.color);
    FillRect(item.hDC, &swatch, brush);
    DeleteObject(brush);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FrameRect(item.hDC, &swatch, black);
    DeleteObject(black);
}

BOOL font_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Owner-drawn controls ask for their height before WM_INITDIALOG, when the window has no state
    // yet, so this is answered ahead of first_turn.
    if (msg == WM_MEASUREITEM) {
        FarPtrTo<MEASUREITEMSTRUCT>(lParam)->itemHeight = PICTURE_ROW_HEIGHT;
        return TRUE;
    }
    FontState* s = nullptr;
    if (auto done = open_font_dialogs.first_turn(dialog, msg, wParam, lParam, s, init, hook_of))
        return *done;
    switch (msg) {
    case WM_PAINT:
        paint_sample(dialog, *s);
        return TRUE;
    case WM_DRAWITEM:
        draw_color_item(*FarPtrTo<DRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_COMMAND:
        // The control's id is in wParam and the notification code in the high word of lParam.
        command(dialog, *s, wParam, HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    }
    return FALSE;
}

} // namespace

} // namespace commdlg

BOOL ChooseFont(CHOOSEFONT* cf) {
    using namespace commdlg;
    if (!structure_ok(cf))
        return FALSE;
    if (!cf->lpLogFont)
        return set_failure(CDERR_INITIALIZATION);
    if ((cf->Flags & CF_LIMITSIZE) && cf->nSizeMax < cf->nSizeMin)
        return set_failure(CFERR_MAXLESSTHANMIN);
    FontState state;
    state.cf = cf;
    state.faces = font_faces(*cf);
    state.sizes = font_sizes(*cf);
    // The default face below is the first of the list, so an empty list has to stop here.
    if (state.faces.empty())
        return set_failure(CFERR_NOFONTS);
    DWORD error = 0;
    Customisation custom { (cf->Flags & CF_ENABLEHOOK) != 0, cf->lpfnHook, (cf->Flags & CF_ENABLETEMPLATE) != 0,
                           (cf->Flags & CF_ENABLETEMPLATEHANDLE) != 0, cf->hInstance, cf->lpTemplateName };
    auto t = dialog_template(custom, FONTDLGORD, error);
    if (!t)
        return set_failure(error);
    state.logpixels_y = font_logpixels_y(*cf);
    if (cf->Flags & CF_INITTOLOGFONTSTRUCT) {
        state.choice = choice_from_logfont(*cf->lpLogFont, state.faces, state.logpixels_y);
    } else {
        state.choice.face = state.faces.front().name;
        state.choice.points = 10;
    }
    // Set after the choice is built, because choice_from_logfont returns a fresh one with colour
    // 0.
    if (cf->Flags & CF_EFFECTS)
        state.choice.color = cf->rgbColors;
    // A starting size outside the limits moves to the smallest one listed: with 12 to 24, a start
    // of 10 becomes 12. Limits that hold no listed size, such as 49 to 71, leave it alone.
    if (!state.sizes.empty() && (cf->Flags & CF_LIMITSIZE)
        && (state.choice.points < cf->nSizeMin || state.choice.points > cf->nSizeMax))
        state.choice.points = state.sizes.front();
    return open_font_dialogs.run(*t, cf->hwndOwner, font_proc, state) == IDOK;
}
