// PrintDlg: the Print dialog (range, quality, copies, print to file,
// collate) and the Print Setup dialog (default or specific printer,
// orientation, paper), over the drawing layer's printers; PD_RETURNDEFAULT
// hands the default printer back without a window.
#include "commdlg/dialog_common.h"
#include "commdlg/dialog_painting.h"
#include "commdlg/extended_error.h"
#include "commdlg/print_model.h"

#include <algorithm>

namespace commdlg {

namespace {

// Runs Print and Print Setup over one PrintState. PrintDlg derives a starting choice and then
// either hands it back at once, opens Print Setup directly, or opens Print, from which Setup can
// be opened on top with the same state. Setup's OK replaces the choice as a whole; Print's OK
// writes page range, copies and flags straight into the program's PRINTDLG. After a dialog ends
// with OK, hand_back passes the printer and its mode to the program; any other ending returns
// FALSE without doing so.
struct PrintState {
    PRINTDLG* pd { nullptr };
    PrintChoice choice;
    // A row number of the setup dialog's printer box is an index here, and setup_printer returns
    // pointers into it, so it must not change while a dialog is open.
    std::vector<gdi::PrinterInfo> printers;
    // Kept in the state so that the Print dialog's setup button can open it later.
    std::optional<TemplateSource> setup_template;
};

// Serves both dialogs, and run is entered a second time when Setup opens over Print.
OpenDialogs<PrintState> open_print_dialogs;

// Each dialog has its own hook and flag, but both hooks go with the same PRINTDLG.
std::pair<LPCCHOOKPROC, const void*> print_hook(PrintState& s) {
    return { (s.pd->Flags & PD_ENABLEPRINTHOOK) ? s.pd->lpfnPrintHook : nullptr, s.pd };
}
std::pair<LPCCHOOKPROC, const void*> setup_hook(PrintState& s) {
    return { (s.pd->Flags & PD_ENABLESETUPHOOK) ? s.pd->lpfnSetupHook : nullptr, s.pd };
}

std::string printer_text(const PrintChoice& c) {
    return c.use_default ? "Default Printer (" + printer_line(c.printer) + ")" : printer_line(c.printer);
}

// ---- print set-up ------------------------------------------------------------

RECT page_rect(HWND dialog) {
    RECT r {};
    // A template without ico1 gives an empty rectangle.
    if (HWND page = GetDlgItem(dialog, ico1)) {
        GetWindowRect(page, &r);
        POINT tl { r.left, r.top };
        POINT br { r.right, r.bottom };
        ScreenToClient(dialog, &tl);
        ScreenToClient(dialog, &br);
        r = { tl.x, tl.y, br.x, br.y };
    }
    return r;
}

// Runs again at each change of printer, so the old rows are cleared first. When the printer lacks
// the mode's paper, the first row is selected.
void fill_papers(HWND dialog, const gdi::PrinterInfo& printer, const DEVMODE& mode) {
    SendDlgItemMessage(dialog, cmb2, CB_RESETCONTENT, 0, 0);
    int sel = 0;
    auto papers = printer_papers(printer);
    for (std::size_t i = 0; i < papers.size(); ++i) {
        SendDlgItemMessage(dialog, cmb2, CB_ADDSTRING, 0, FarPtr(paper_name(papers[i])));
        if (papers[i] == mode.dmPaperSize)
            sel = static_cast<int>(i);
    }
    SendDlgItemMessage(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
    auto orientations = printer_orientations(printer);
    // A printer that does not list landscape has that button disabled and portrait checked, even
    // if the mode asks for landscape.
    bool landscape = std::find(orientations.begin(), orientations.end(), DMORIENT_LANDSCAPE) != orientations.end();
    EnableWindow(GetDlgItem(dialog, rad2), landscape);
    CheckRadioButton(dialog, rad1, rad2, mode.dmOrientation == DMORIENT_LANDSCAPE && landscape ? rad2 : rad1);
}

// Returns null when the default button is checked but no installed printer has the default's
// device name, or when the list has no selection. Callers must test for it.
const gdi::PrinterInfo* setup_printer(HWND dialog, const PrintState& s) {
    if (IsDlgButtonChecked(dialog, rad3)) {
        for (const gdi::PrinterInfo& p : s.printers)
            if (auto def = gdi::default_printer(); def && def->device == p.device)
                return &p;
        return nullptr;
    }
    auto sel = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
    return sel >= 0 && static_cast<std::size_t>(sel) < s.printers.size() ? &s.printers[static_cast<std::size_t>(sel)]
                                                                          : nullptr;
}

// Reads the radio buttons, so they must be set before the call. The state stays as it is: the new
// printer's mode only fills the controls, and Cancel has nothing to undo.
void setup_printer_changed(HWND dialog, const PrintState& s) {
    EnableWindow(GetDlgItem(dialog, cmb1), IsDlgButtonChecked(dialog, rad4));
    if (const gdi::PrinterInfo* p = setup_printer(dialog, s))
        fill_papers(dialog, *p, devmode_for(*p, &s.choice.mode));
}

void setup_init(HWND dialog, PrintState& s) {
    auto def = gdi::default_printer();
    // The temporary string lasts until the call ends, so its c_str() is good for the call.
    SetDlgItemText(dialog, stc1, def ? ("(currently " + printer_line(*def) + ")").c_str() : "(no default printer)");
    int sel = 0;
    for (std::size_t i = 0; i < s.printers.size(); ++i) {
        SendDlgItemMessage(dialog, cmb1, CB_ADDSTRING, 0, FarPtr(printer_line(s.printers[i]).c_str()));
        // Selects the chosen printer's row even when the default button is checked, so the box
        // already shows it when the user turns to a specific printer.
        if (s.printers[i].device == s.choice.printer.device)
            sel = static_cast<int>(i);
    }
    SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
    CheckRadioButton(dialog, rad3, rad4, s.choice.use_default ? rad3 : rad4);
    SendDlgItemMessage(dialog, cmb3, CB_ADDSTRING, 0, FarPtr("Auto Select"));
    SendDlgItemMessage(dialog, cmb3, CB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(dialog, cmb1), !s.choice.use_default);
    fill_papers(dialog, s.choice.printer, s.choice.mode);
    show_help_button(dialog, (s.pd->Flags & PD_SHOWHELP) != 0);
    // The focus starts on OK: a radio button taking it would be checked.
    SetFocus(GetDlgItem(dialog, IDOK));
}

void setup_ok(HWND dialog, PrintState& s) {
    const gdi::PrinterInfo* p = setup_printer(dialog, s);
    // Without a printer there is nothing to store, so the dialog stays open after the message.
    if (!p) {
        MessageBox(dialog, "No default printer is installed.", "Print Setup", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Built before s.choice is replaced, because it starts from the mode held there.
    DEVMODE mode = devmode_for(*p, &s.choice.mode);
    // The orientation comes from the buttons and overrides what devmode_for gave.
    mode.dmOrientation = IsDlgButtonChecked(dialog, rad2) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    s.choice = { *p, IsDlgButtonChecked(dialog, rad3) != 0, mode };
    EndDialog(dialog, IDOK);
}

BOOL setup_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    PrintState* s = nullptr;
    if (auto done = open_print_dialogs.first_turn(dialog, msg, wParam, lParam, s, setup_init, setup_hook, FALSE))
        return *done;
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(dialog, &ps);
        draw_page(hdc, page_rect(dialog));
        EndPaint(dialog, &ps);
        return TRUE;
    }
    if (msg != WM_COMMAND)
        return FALSE;
    WORD code = HIWORD(static_cast<DWORD>(lParam));
    switch (wParam) {
    case IDOK:
        setup_ok(dialog, *s);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case pshHelp:
        send_help(s->pd->hwndOwner, dialog, s->pd);
        return TRUE;
    case rad3:
    case rad4:
        // The button is checked first, since setup_printer_changed looks at it to find the
        // printer.
        CheckRadioButton(dialog, rad3, rad4, wParam);
        setup_printer_changed(dialog, *s);
        return TRUE;
    case rad1:
    case rad2:
        CheckRadioButton(dialog, rad1, rad2, wParam);
        return TRUE;
    case cmb1:
        if (code == CBN_SELCHANGE) {
            // Picking a row means a specific printer, so that button must be checked before the
            // printer is looked up.
            CheckRadioButton(dialog, rad3, rad4, rad4);
            setup_printer_changed(dialog, *s);
        }
        return TRUE;
    }
    return FALSE;
}

// ---- print ---------------------------------------------------------------------

void print_init(HWND dialog, PrintState& s) {
    PRINTDLG& pd = *s.pd;
    SetDlgItemText(dialog, stc1, printer_text(s.choice).c_str());
    const bool pages = !(pd.Flags & PD_NOPAGENUMS);
    EnableWindow(GetDlgItem(dialog, rad2), !(pd.Flags & PD_NOSELECTION));
    for (int id : { rad3, edt1, edt2, stc2, stc3 })
        EnableWindow(GetDlgItem(dialog, id), pages);
    // A range the program has disabled is not selected. PD_SELECTION goes before PD_PAGENUMS when
    // both are set, and all pages is the fallback.
    int range = (pd.Flags & PD_SELECTION) && !(pd.Flags & PD_NOSELECTION) ? rad2
                : (pd.Flags & PD_PAGENUMS) && pages                      ? rad3
                                                                         : rad1;
    CheckRadioButton(dialog, rad1, rad3, range);
    if (pages) {
        SetDlgItemInt(dialog, edt1, pd.nFromPage, FALSE);
        SetDlgItemInt(dialog, edt2, pd.nToPage, FALSE);
    }
    // The quality box gets this one row. The chosen printer's caps must be set, as they are read
    // without a test.
    std::string quality = std::to_string(s.choice.printer.caps->logpixels_x) + " dpi";
    SendDlgItemMessage(dialog, cmb1, CB_ADDSTRING, 0, FarPtr(quality.c_str()));
    SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, 0, 0);
    // The count comes from the mode or from nCopies, the same place print_ok puts it back. A count
    // of 0 is shown as 1.
    UINT copies = (pd.Flags & PD_USEDEVMODECOPIES) ? static_cast<UINT>(s.choice.mode.dmCopies) : pd.nCopies;
    SetDlgItemInt(dialog, edt3, copies ? copies : 1, FALSE);
    show_item(dialog, chx1, !(pd.Flags & PD_HIDEPRINTTOFILE));
    // A hidden box is disabled as well, so the keyboard cannot reach it.
    EnableWindow(GetDlgItem(dialog, chx1), !(pd.Flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)));
    CheckDlgButton(dialog, chx1, (pd.Flags & PD_PRINTTOFILE) ? 1 : 0);
    CheckDlgButton(dialog, chx2, (pd.Flags & PD_COLLATE) ? 1 : 0);
    show_help_button(dialog, (pd.Flags & PD_SHOWHELP) != 0);
    SetFocus(GetDlgItem(dialog, IDOK));
}

// Selects the whole text of the field so that typing replaces it. It returns false so that
// print_ok can return its result directly.
bool refuse(HWND dialog, int id, const std::string& text) {
    MessageBox(dialog, text.c_str(), "Print", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, id));
    SendDlgItemMessage(dialog, id, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    return false;
}

// All checks come before the first write to the PRINTDLG, so a refused value leaves the structure
// unchanged and the dialog open.
bool print_ok(HWND dialog, PrintState& s) {
    PRINTDLG& pd = *s.pd;
    BOOL ok = FALSE;
    UINT copies = GetDlgItemInt(dialog, edt3, &ok, FALSE);
    // ok is FALSE for an empty or non-numeric field, which is refused like a number out of range.
    if (!ok || copies < 1 || copies > 999)
        return refuse(dialog, edt3, "Copies must be between 1 and 999.");
    // Unless the page range is chosen, the program's own page numbers are kept and not checked.
    UINT from = pd.nFromPage;
    UINT to = pd.nToPage;
    if (IsDlgButtonChecked(dialog, rad3)) {
        BOOL from_ok = FALSE;
        BOOL to_ok = FALSE;
        from = GetDlgItemInt(dialog, edt1, &from_ok, FALSE);
        to = GetDlgItemInt(dialog, edt2, &to_ok, FALSE);
        std::string range = "This value is not within the page range.\nEnter a number between "
                            + std::to_string(pd.nMinPage) + " and " + std::to_string(pd.nMaxPage) + ".";
        // With pages 1 to 10, a start of 0 or 11 is refused at the first field; 5 to 3 passes both
        // limits and is refused by the order test below.
        if (!from_ok || from < pd.nMinPage || from > pd.nMaxPage)
            return refuse(dialog, edt1, range);
        if (!to_ok || to < pd.nMinPage || to > pd.nMaxPage)
            return refuse(dialog, edt2, range);
        if (from > to)
            return refuse(dialog, edt1, "The 'From' value cannot be greater than the 'To' value.");
    }
    pd.nFromPage = from;
    pd.nToPage = to;
    // These flags were input on the way in. They are cleared first so that the result reflects the
    // buttons alone.
    pd.Flags &= ~(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE | PD_COLLATE);
    if (IsDlgButtonChecked(dialog, rad2))
        pd.Flags |= PD_SELECTION;
    if (IsDlgButtonChecked(dialog, rad3))
        pd.Flags |= PD_PAGENUMS;
    if (IsDlgButtonChecked(dialog, chx1))
        pd.Flags |= PD_PRINTTOFILE;
    if (IsDlgButtonChecked(dialog, chx2))
        pd.Flags |= PD_COLLATE;
    // Only one of the two counts carries the copies. For 3 copies the mode gets 3 and nCopies
    // becomes 1, so that the program does not multiply them.
    if (pd.Flags & PD_USEDEVMODECOPIES) {
        s.choice.mode.dmCopies = static_cast<short>(copies);
        pd.nCopies = 1;
    } else {
        pd.nCopies = copies;
    }
    return true;
}

void run_setup(HWND dialog, PrintState& s) {
    if (!s.setup_template)
        return;
    // Both dialogs work on the same state, so the choice is saved and put back unless Setup ends
    // with OK.
    PrintChoice before = s.choice;
    if (open_print_dialogs.run(*s.setup_template, dialog, setup_proc, s) != IDOK)
        s.choice = before;
    // The printer may have changed in Setup, so its line is written again.
    SetDlgItemText(dialog, stc1, printer_text(s.choice).c_str());
}

BOOL print_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    PrintState* s = nullptr;
    if (auto done = open_print_dialogs.first_turn(dialog, msg, wParam, lParam, s, print_init, print_hook, FALSE))
        return *done;
    if (msg != WM_COMMAND)
        return FALSE;
    switch (wParam) {
    case IDOK:
        // The dialog ends only when every field has passed.
        if (print_ok(dialog, *s))
            EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case psh1:
        run_setup(dialog, *s);
        return TRUE;
    case pshHelp:
        send_help(s->pd->hwndOwner, dialog, s->pd);
        return TRUE;
    case rad1:
    case rad2:
    case rad3:
        CheckRadioButton(dialog, rad1, rad3, wParam);
        return TRUE;
    case edt1:
    case edt2:
        // EN_CHANGE also arrives when print_init fills the fields. The focus test limits this to
        // the user's typing; without it, opening the dialog would switch the range to pages.
        if (HIWORD(static_cast<DWORD>(lParam)) == EN_CHANGE && GetFocus() == GetDlgItem(dialog, wParam))
            CheckRadioButton(dialog, rad1, rad3, rad3);
        return TRUE;
    }
    return FALSE;
}

} // namespace

} // namespace commdlg

BOOL PrintDlg(PRINTDLG* pd) {
    using namespace commdlg;
    if (!structure_ok(pd))
        return FALSE;
    // Asking for the default printer requires both handles to be empty on entry.
    if ((pd->Flags & PD_RETURNDEFAULT) && (pd->hDevMode || pd->hDevNames))
        return set_failure(PDERR_RETDEFFAILURE);
    DWORD error = 0;
    PrintState state;
    state.pd = pd;
    auto choice = initial_choice(*pd, error);
    if (!choice)
        return set_failure(error);
    state.choice = *choice;
    // Returns before templates are looked up, so no window is created.
    if (pd->Flags & PD_RETURNDEFAULT)
        return hand_back(*pd, state.choice, error) ? TRUE : set_failure(error);

    Customisation setup { (pd->Flags & PD_ENABLESETUPHOOK) != 0, pd->lpfnSetupHook,
                          (pd->Flags & PD_ENABLESETUPTEMPLATE) != 0, (pd->Flags & PD_ENABLESETUPTEMPLATEHANDLE) != 0,
                          pd->hInstance, pd->lpSetupTemplateName };
    Customisation print { (pd->Flags & PD_ENABLEPRINTHOOK) != 0, pd->lpfnPrintHook,
                          (pd->Flags & PD_ENABLEPRINTTEMPLATE) != 0, (pd->Flags & PD_ENABLEPRINTTEMPLATEHANDLE) != 0,
                          pd->hInstance, pd->lpPrintTemplateName };
    // Needed for the Print dialog too, because its setup button opens it. A bad setup template
    // therefore fails the call before a window appears.
    state.setup_template = dialog_template(setup, PRNSETUPDLGORD, error);
    if (!state.setup_template)
        return set_failure(error);
    const bool setup_only = (pd->Flags & PD_PRINTSETUP) != 0;
    std::optional<TemplateSource> t = setup_only ? state.setup_template : dialog_template(print, PRINTDLGORD, error);
    if (!t)
        return set_failure(error);
    // Filled before run, because setup_init builds its printer box from it.
    state.printers = gdi::installed_printers();
    // Cancel returns FALSE without going through set_failure.
    if (open_print_dialogs.run(*t, pd->hwndOwner, setup_only ? setup_proc : print_proc, state) != IDOK)
        return FALSE;
    return hand_back(*pd, state.choice, error) ? TRUE : set_failure(error);
}
