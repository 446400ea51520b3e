// GetOpenFileName and GetSaveFileName: the 3.1 file dialog over the DOS
// machine. The dialog keeps the machine's current drive and directory at the
// directory it shows (OFN_NOCHANGEDIR puts them back at the end), fills its
// lists from the model and runs the OK sequence of file_name_check.
#include "commdlg/dialog_common.h"
#include "commdlg/dialog_painting.h"
#include "commdlg/extended_error.h"
#include "commdlg/file_filters.h"
#include "commdlg/file_listing.h"
#include "commdlg/file_name_check.h"
#include "commdlg/file_result.h"
#include "win/dos.h"

#include <cstring>

namespace commdlg {

namespace {

// Runs the file dialog around one FileState, which lives in run_file_dialog for as long as the
// modal call lasts. That function gathers the filters and starting directories, init fills the
// controls from them, and file_proc then offers each command to the hook before passing it to
// `command`. Moves by the directories list, the drives box or a typed name go through change_to,
// which moves the machine and refills the lists together. Both finish and Cancel call
// restore_machine before EndDialog.
struct FileState {
    OPENFILENAME* ofn { nullptr };
    bool save { false };
    std::vector<FileFilter> filters;
    std::string patterns;
    std::string dir;
    std::vector<DirectoryRow> rows;
    // Where the machine stood before, for OFN_NOCHANGEDIR.
    int start_drive { 0 };
    // DOS keeps a current directory for each drive and the user may visit several, so one is noted
    // per mapped drive.
    std::vector<std::pair<int, std::string>> start_dirs;
    // Registered strings give the program the same message numbers when it registers them itself,
    // which is how its hook recognises these messages.
    UINT msg_file_ok { RegisterWindowMessage(FILEOKSTRING) };
    UINT msg_sel_change { RegisterWindowMessage(LBSELCHSTRING) };
    UINT msg_share { RegisterWindowMessage(SHAREVISTRING) };
};

OpenDialogs<FileState> open_file_dialogs;

// Without OFN_ENABLEHOOK the lpfnHook field is ignored, whatever it holds.
LPCCHOOKPROC hook_of(const OPENFILENAME& ofn) { return (ofn.Flags & OFN_ENABLEHOOK) ? ofn.lpfnHook : nullptr; }
std::pair<LPCCHOOKPROC, const void*> hook_and_structure(FileState& s) { return { hook_of(*s.ofn), s.ofn }; }

std::string item_text(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    // One character more than the text for the closing zero, then cut to what was copied: "readme"
    // takes a buffer of 7 and ends as 6.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(item)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

void fill_files(HWND dialog, const FileState& s) {
    // Redrawing is off while the list is refilled, so it does not repaint for each name. Turning
    // it on again does not repaint by itself, hence the InvalidateRect at the end.
    SendDlgItemMessage(dialog, lst1, WM_SETREDRAW, FALSE, 0);
    SendDlgItemMessage(dialog, lst1, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : list_files(s.dir, s.patterns))
        SendDlgItemMessage(dialog, lst1, LB_ADDSTRING, 0, FarPtr(name.c_str()));
    SendDlgItemMessage(dialog, lst1, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(GetDlgItem(dialog, lst1), nullptr, TRUE);
}

void fill_directories(HWND dialog, FileState& s) {
    // The list box must keep the order of s.rows: draw_item and open_chosen_directory use a list
    // index directly as an index into the rows. A sorting list style would break both.
    s.rows = directory_rows(s.dir);
    SendDlgItemMessage(dialog, lst2, WM_SETREDRAW, FALSE, 0);
    SendDlgItemMessage(dialog, lst2, LB_RESETCONTENT, 0, 0);
    for (const DirectoryRow& row : s.rows)
        SendDlgItemMessage(dialog, lst2, LB_ADDSTRING, 0, FarPtr(row.name.c_str()));
    SendDlgItemMessage(dialog, lst2, LB_SETCURSEL, static_cast<WPARAM>(current_row(s.rows)), 0);
    SendDlgItemMessage(dialog, lst2, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(GetDlgItem(dialog, lst2), nullptr, TRUE);
    SetDlgItemText(dialog, stc1, lower_text(s.dir).c_str());
}

// Finds the entry by the drive number init stored as its item data. CB_SETCURSEL sends no
// CBN_SELCHANGE, so this does not lead back into change_to.
void select_drive(HWND dialog, int drive) {
    int count = static_cast<int>(SendDlgItemMessage(dialog, cmb2, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (SendDlgItemMessage(dialog, cmb2, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == drive)
            SendDlgItemMessage(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// Moves the machine's current drive and directory there and shows it.
bool change_to(HWND dialog, FileState& s, const std::string& dir) {
    if (dir.size() < 2 || dir[1] != ':')
        return false;
    // Setting bit 0x20 folds the letter to lower case: 'C' becomes 'c' and gives drive 3.
    int drive = (dir[0] | 0x20) - 'a' + 1;
    if (dos::set_drive(drive) != dos::ERR_OK || dos::change_dir(dir) != dos::ERR_OK)
        return false;
    // Read back from the machine, so s.dir holds its form of the path and not the caller's. The
    // fills below work from s.dir and must follow.
    s.dir = dos::get_cwd(drive);
    fill_directories(dialog, s);
    fill_files(dialog, s);
    select_drive(dialog, drive);
    return true;
}

// Without OFN_NOCHANGEDIR the machine stays where the dialog last went, even after Cancel.
void restore_machine(const FileState& s) {
    if (!(s.ofn->Flags & OFN_NOCHANGEDIR))
        return;
    for (const auto& [drive, dir] : s.start_dirs)
        dos::change_dir(dir);
    // The drive comes last, so the starting one is current whatever the loop did.
    dos::set_drive(s.start_drive);
}

void focus_name(HWND dialog) {
    HWND edit = GetDlgItem(dialog, edt1);
    SetFocus(edit);
    // The 16-bit EM_SETSEL packs both ends into lParam; 0 to 0x7FFF spans the whole name, so
    // typing replaces it.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

void finish(HWND dialog, FileState& s, const NameOutcome& chosen) {
    bool read_only = IsDlgButtonChecked(dialog, chx1) != 0;
    // The result goes into the structure before the hook is asked, because the hook is handed that
    // structure. If it cannot be written, the dialog ends with FALSE and gives the user no second
    // try.
    if (!write_file_result(*s.ofn, chosen.path, chosen.extension_different, read_only)) {
        restore_machine(s);
        EndDialog(dialog, FALSE);
        return;
    }
    // A non-zero answer refuses the file: the dialog stays open with the name selected, and the
    // machine is still at the directory shown because nothing has been restored yet.
    if (hook_takes(hook_of(*s.ofn), dialog, s.msg_file_ok, 0, FarPtr(s.ofn))) {
        focus_name(dialog);
        return;
    }
    restore_machine(s);
    EndDialog(dialog, TRUE);
}

void run_ok(HWND dialog, FileState& s) {
    char title[128] = {};
    GetWindowText(dialog, title, sizeof title);
    // check_typed_name reaches the user through these three calls: a warning, a yes or no
    // question, and the sharing question for the hook. The boxes carry the dialog's own title.
    NameCheckCalls calls {
        [&](const std::string& text) { MessageBox(dialog, text.c_str(), title, MB_OK | MB_ICONEXCLAMATION); },
        [&](const std::string& text) {
            return MessageBox(dialog, text.c_str(), title, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
        },
        [&](const std::string& path) {
            LPCCHOOKPROC hook = hook_of(*s.ofn);
            // The hook's answer is passed on unchanged; without a hook it is OFN_SHAREWARN.
            return hook ? static_cast<int>(hook(dialog, s.msg_share, 0, FarPtr(path.c_str()))) : OFN_SHAREWARN;
        },
    };
    NameOutcome out = check_typed_name(item_text(dialog, edt1), *s.ofn, s.save, calls);
    switch (out.action) {
    case NameAction::none:
        break;
    case NameAction::change_dir:
        change_to(dialog, s, out.dir);
        SetDlgItemText(dialog, edt1, s.patterns.c_str());
        focus_name(dialog);
        break;
    case NameAction::new_pattern:
        // Set before change_to, whose refill already uses the new patterns. When the move fails,
        // the file list is refilled here with them.
        s.patterns = out.patterns;
        if (!change_to(dialog, s, out.dir))
            fill_files(dialog, s);
        SetDlgItemText(dialog, edt1, s.patterns.c_str());
        focus_name(dialog);
        break;
    case NameAction::refuse:
        focus_name(dialog);
        break;
    case NameAction::accept:
        finish(dialog, s, out);
        break;
    }
}

void choose_filter(HWND dialog, FileState& s) {
    auto sel = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
    // The list answers a negative value when nothing is chosen, so the sign is tested before the
    // cast to an unsigned index.
    if (sel < 0 || static_cast<std::size_t>(sel) >= s.filters.size())
        return;
    // The program counts filters from 1, so the second entry, sel 1, is stored as 2. It is written
    // at once and therefore stays changed after Cancel too.
    s.ofn->nFilterIndex = static_cast<DWORD>(sel + 1);
    s.patterns = s.filters[static_cast<std::size_t>(sel)].patterns;
    SetDlgItemText(dialog, edt1, s.patterns.c_str());
    fill_files(dialog, s);
}

void init(HWND dialog, FileState& s) {
    OPENFILENAME& ofn = *s.ofn;
    SetWindowText(dialog, ofn.lpstrTitle ? ofn.lpstrTitle : s.save ? "Save As" : "Open");
    if (s.save) {
        SetDlgItemText(dialog, stc2, "Save File as &Type:");
        EnableWindow(GetDlgItem(dialog, lst1), FALSE);
    }
    show_item(dialog, chx1, !(ofn.Flags & OFN_HIDEREADONLY));
    CheckDlgButton(dialog, chx1, (ofn.Flags & OFN_READONLY) ? 1 : 0);
    show_help_button(dialog, (ofn.Flags & OFN_SHOWHELP) != 0);

    for (const FileFilter& f : s.filters)
        SendDlgItemMessage(dialog, cmb1, CB_ADDSTRING, 0, FarPtr(f.description.c_str()));
    // An index outside 1 to the number of filters falls back to the first: with three filters, 2
    // gives entry 1, while 0 and 4 both give entry 0.
    std::size_t index = ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= s.filters.size() ? ofn.nFilterIndex - 1 : 0;
    SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    s.patterns = s.filters.empty() ? "*.*" : s.filters[index].patterns;

    for (int drive : machine_drives()) {
        std::string text = drive_text(drive);
        auto at = SendDlgItemMessage(dialog, cmb2, CB_ADDSTRING, 0, FarPtr(text.c_str()));
        // The drive number goes to the position CB_ADDSTRING answered, so text and number stay
        // together even if the box sorts.
        SendDlgItemMessage(dialog, cmb2, CB_SETITEMDATA, static_cast<WPARAM>(at), drive);
    }

    // The program's name: a directory part starts the dialog there, a
    // pattern becomes the list's.
    std::string given(ofn.lpstrFile, ::strnlen(ofn.lpstrFile, ofn.nMaxFile));
    auto [given_dir, given_name] = dos::split_dir(trimmed(given));
    // The later choice wins: the machine's current directory, then lpstrInitialDir, then the
    // directory part of the given name. A path that full_path cannot resolve leaves the earlier
    // choice standing.
    std::string start = dos::get_cwd();
    if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir)
        if (auto full = dos::full_path(ofn.lpstrInitialDir))
            start = *full;
    if (!given_dir.empty())
        if (auto full = dos::full_path(given_dir))
            start = *full;
    // If the start cannot be entered, the current directory is shown instead; without this s.dir
    // would stay empty.
    if (!change_to(dialog, s, start))
        change_to(dialog, s, dos::get_cwd());
    // change_to has filled the files by the filter's patterns, so a pattern from the program needs
    // the second fill below.
    if (has_wildcard(given_name))
        s.patterns = given_name;
    SetDlgItemText(dialog, edt1, given_name.empty() || has_wildcard(given_name) ? s.patterns.c_str() : given_name.c_str());
    fill_files(dialog, s);
    SendDlgItemMessage(dialog, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

void draw_item(const FileState& s, const DRAWITEMSTRUCT& item) {
    // An empty list asks for drawing with item -1, which has no text to fetch.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    std::string text(static_cast<std::size_t>(SendMessage(item.hwndItem, item.CtlID == lst2 ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, item.itemID, 0)), '\0');
    // The box also writes a closing zero, which lands on the string's own terminator.
    SendMessage(item.hwndItem, item.CtlID == lst2 ? LB_GETTEXT : CB_GETLBTEXT, item.itemID, FarPtr(text.data()));
    // Centres the 13 rows of the folder: a 16-pixel row leaves one pixel above it.
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - 13) / 2;
    if (item.CtlID == lst2 && item.itemID < s.rows.size()) {
        const DirectoryRow& row = s.rows[item.itemID];
        // Eight pixels of indent for each level: a row of depth 2 has its folder at left + 18 and
        // its text at left + 38.
        int x = item.rcItem.left + 2 + row.depth * 8;
        draw_item_text(item, x + 20, text);
        draw_folder(item.hDC, x, top, row.open);
    } else if (item.CtlID == cmb2) {
        draw_item_text(item, item.rcItem.left + 22, text);
        draw_drive(item.hDC, item.rcItem.left + 2, top);
    }
}

void open_chosen_directory(HWND dialog, FileState& s) {
    auto sel = SendDlgItemMessage(dialog, lst2, LB_GETCURSEL, 0, 0);
    if (sel >= 0)
        change_to(dialog, s, row_directory(s.dir, s.rows, static_cast<std::size_t>(sel)));
}

void command(HWND dialog, FileState& s, WORD id, WORD code) {
    switch (id) {
    case IDOK:
        // OK (or Enter) in the directories list opens the directory chosen
        // there; with the current one chosen, the name is taken as always.
        if (GetFocus() == GetDlgItem(dialog, lst2)
            && SendDlgItemMessage(dialog, lst2, LB_GETCURSEL, 0, 0) != static_cast<LRESULT>(current_row(s.rows))) {
            open_chosen_directory(dialog, s);
            return;
        }
        run_ok(dialog, s);
        return;
    case IDCANCEL:
        restore_machine(s);
        EndDialog(dialog, FALSE);
        return;
    case pshHelp:
        send_help(s.ofn->hwndOwner, dialog, s.ofn);
        return;
    case lst1:
        if (code == LBN_SELCHANGE) {
            auto sel = SendDlgItemMessage(dialog, lst1, LB_GETCURSEL, 0, 0);
            char name[16] = {};
            // The limit of 16 leaves room for the closing zero in `name`; a DOS 8.3 name needs at
            // most 13 with it.
            if (sel >= 0 && SendDlgItemMessage(dialog, lst1, LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0) < 16) {
                SendDlgItemMessage(dialog, lst1, LB_GETTEXT, static_cast<WPARAM>(sel), FarPtr(name));
                SetDlgItemText(dialog, edt1, name);
            }
            // Sent once the edit holds the new name, so the hook can read it there. This message
            // only informs: the answer is dropped.
            hook_takes(hook_of(*s.ofn), dialog, s.msg_sel_change, lst1,
                       MAKELPARAM(static_cast<WORD>(sel), CD_LBSELCHANGE));
        } else if (code == LBN_DBLCLK) {
            // The first click of the pair has already sent LBN_SELCHANGE, so the edit holds the
            // name that run_ok reads.
            run_ok(dialog, s);
        }
        return;
    case lst2:
        if (code == LBN_DBLCLK)
            open_chosen_directory(dialog, s);
        return;
    case cmb1:
        if (code == CBN_SELCHANGE)
            choose_filter(dialog, s);
        return;
    case cmb2:
        if (code == CBN_SELCHANGE) {
            auto sel = SendDlgItemMessage(dialog, cmb2, CB_GETCURSEL, 0, 0);
            int drive = static_cast<int>(SendDlgItemMessage(dialog, cmb2, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
            // With no selection the drive number means nothing, and the test of sel keeps it from
            // being used. After a failed move the box is set back to the machine's current drive.
            if (sel < 0 || !change_to(dialog, s, dos::get_cwd(drive)))
                select_drive(dialog, dos::get_drive());
        }
        return;
    }
}

BOOL file_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Answered before first_turn because it can arrive before WM_INITDIALOG, when no state is
    // attached yet. The hook therefore does not see it.
    if (msg == WM_MEASUREITEM) {
        FarPtrTo<MEASUREITEMSTRUCT>(lParam)->itemHeight = PICTURE_ROW_HEIGHT;
        return TRUE;
    }
    FileState* s = nullptr;
    if (auto done = open_file_dialogs.first_turn(dialog, msg, wParam, lParam, s, init, hook_and_structure))
        return *done;
    switch (msg) {
    case WM_DRAWITEM:
        draw_item(*s, *FarPtrTo<DRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_COMMAND:
        // In the 16-bit WM_COMMAND the control's id is the whole of wParam and the notification
        // code is the high word of lParam.
        command(dialog, *s, wParam, HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    }
    return FALSE;
}

BOOL run_file_dialog(OPENFILENAME* ofn, bool save) {
    if (!structure_ok(ofn))
        return FALSE;
    auto filters = parse_filters(ofn->lpstrFilter);
    // init reads lpstrFile up to nMaxFile characters and the result is written back there, so a
    // missing or empty buffer is refused before any window opens.
    if (!ofn->lpstrFile || ofn->nMaxFile == 0 || !filters)
        return set_failure(CDERR_INITIALIZATION);
    DWORD error = 0;
    Customisation custom { (ofn->Flags & OFN_ENABLEHOOK) != 0, ofn->lpfnHook, (ofn->Flags & OFN_ENABLETEMPLATE) != 0,
                           (ofn->Flags & OFN_ENABLETEMPLATEHANDLE) != 0, ofn->hInstance, ofn->lpTemplateName };
    auto t = dialog_template(custom, FILEOPENORD, error);
    if (!t)
        return set_failure(error);
    FileState state;
    state.ofn = ofn;
    state.save = save;
    state.filters = std::move(*filters);
    // Noted before the dialog runs, since init already moves the machine.
    state.start_drive = dos::get_drive();
    for (int drive : machine_drives())
        state.start_dirs.emplace_back(drive, dos::get_cwd(drive));
    // Cancel gives 0 and a dialog that could not be made gives -1; both become FALSE. The extended
    // error tells them apart, as run sets it for -1.
    return open_file_dialogs.run(*t, ofn->hwndOwner, file_proc, state) == TRUE;
}

} // namespace

} // namespace commdlg

BOOL GetOpenFileName(OPENFILENAME* ofn) { return commdlg::run_file_dialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return commdlg::run_file_dialog(ofn, true); }
