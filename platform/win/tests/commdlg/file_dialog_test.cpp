// GetOpenFileName and GetSaveFileName driven through their window on the
// test machine: what the lists show, the path returned for a typed name, a
// list item, a directory and a filter change, the prompts, the hook.
#include "dialog_script.h"
#include "win/dos.h"
#include "win/resources.h"

#include <cstring>

namespace {

using namespace commdlg_test;

// Opens the file dialogs on the test machine and works them through scripts, then checks both what
// the dialog showed and what came back in OPENFILENAME. The script must be complete before the
// blocking GetOpenFileName or GetSaveFileName call; its steps copy lists and texts into the test's
// locals, which are compared after the call has returned. Choices and button presses are posted as
// WM_COMMAND, so their effect can be read in the following step and not in the same one. Hooks are
// plain functions without a context, so they record into globals that their tests reset first.
std::vector<std::string> list_items(HWND dialog, int id, bool combo) {
    std::vector<std::string> out;
    auto count = SendDlgItemMessage(dialog, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[128] = {};
        SendDlgItemMessage(dialog, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), FarPtr(text));
        out.push_back(text);
    }
    return out;
}

// Selects an item the way the control reports a user's choice.
void choose(HWND dialog, int id, int index, bool combo, WORD code) {
    // Setting the selection by message sends the dialog no notification, so the one a user's
    // choice would cause is posted after it. In the 16-bit layout wParam is the control's number,
    // and lParam holds its handle and the notification code.
    SendDlgItemMessage(dialog, id, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(GetDlgItem(dialog, id), code));
}

// Gives each test a valid structure that starts in C:\BOOKS with the text filter. The buffers are
// members because the structure keeps pointers to them for the whole call.
class FileDialog : public DialogTest {
protected:
    char file[128] {};
    char title[16] {};
    OPENFILENAME ofn {};
    void SetUp() override {
        DialogTest::SetUp();
        ofn.lStructSize = sizeof ofn;
        // The NUL that ends the literal itself follows the last written one and forms the empty
        // string that closes the list.
        ofn.lpstrFilter = "Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";
        // Filters count from 1, while the items of the combo box count from 0.
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.lpstrInitialDir = "C:\\BOOKS";
    }
};

TEST_F(FileDialog, ListsTheMachineAndReturnsATypedName) {
    std::vector<std::string> files, dirs, drives;
    std::string dir_label, name_box;
    DialogScript script;
    script
        .then([&](HWND top) {
            files = list_items(top, lst1, false);
            dirs = list_items(top, lst2, false);
            drives = list_items(top, cmb2, true);
            dir_label = item_text(top, stc1);
            name_box = item_text(top, edt1);
        })
        .shot("open-file")
        .set_text(edt1, "a.txt")
        .click(IDOK);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    // B.DOC and README are in the directory too, but the first filter leaves them out.
    EXPECT_EQ(files, (std::vector<std::string> { "a.txt", "c.txt" }));
    EXPECT_EQ(dirs, (std::vector<std::string> { "c:\\", "books", "data", "notes" }));
    EXPECT_EQ(drives, (std::vector<std::string> { "c:", "d:", "z:" }));
    EXPECT_EQ(dir_label, "c:\\books");
    EXPECT_EQ(name_box, "*.txt");
    EXPECT_STREQ(file, "C:\\BOOKS\\A.TXT");
    EXPECT_STREQ(title, "A.TXT");
    // "C:\BOOKS\" has 9 characters, so the name starts at offset 9. "A." takes two more, which
    // puts the extension at 11.
    EXPECT_EQ(ofn.nFileOffset, 9u);
    EXPECT_EQ(ofn.nFileExtension, 11u);
}

// Keys as the display gives them: typed characters, then Enter.
void type_keys(HWND top, const std::string& keys) {
    for (char c : keys) {
        // The low byte is the virtual key and bit 0x100 says that Shift is needed. A negative
        // value means that no key gives the character.
        int scan = w16drive::key_scan(c);
        ASSERT_GE(scan, 0) << c;
        bool shift = scan & 0x100;
        if (shift)
            w16drive::inject_key(top, WM_KEYDOWN, VK_SHIFT);
        w16drive::inject_key(top, WM_KEYDOWN, static_cast<WPARAM>(scan & 0xFF));
        // A key-up message has a repeat count of 1 and the top two bits set: the key was down
        // before, and it is now being released. Shift goes up only after the key, so the character
        // is still made with it.
        w16drive::inject_key(top, WM_KEYUP, static_cast<WPARAM>(scan & 0xFF), static_cast<LPARAM>(0xC0000001));
        if (shift)
            w16drive::inject_key(top, WM_KEYUP, VK_SHIFT, static_cast<LPARAM>(0xC0000001));
    }
}

TEST_F(FileDialog, DrivenByTheKeyboard) {
    DialogScript script;
    // No control is named, so the keys go wherever the focus is. The expected path comes out only
    // if the typed name replaces the "*.txt" in the name box, and later does so again in the new
    // directory.
    script.then([](HWND top) { type_keys(top, "data"); })
        .then([](HWND top) {
            w16drive::inject_key(top, WM_KEYDOWN, VK_RETURN);
            w16drive::inject_key(top, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001));
        })
        .then([](HWND top) {
            type_keys(top, "d1.txt");
            w16drive::inject_key(top, WM_KEYDOWN, VK_RETURN);
            w16drive::inject_key(top, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001));
        });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(file, "C:\\BOOKS\\DATA\\D1.TXT") << "Enter on a directory's name opened it";
}

TEST_F(FileDialog, AListItemChosenByDoubleClick) {
    std::string name_box;
    DialogScript script;
    script.then([](HWND top) { choose(top, lst1, 1, false, LBN_SELCHANGE); })
        .then([&](HWND top) {
            // The selection was posted by the step before, so the name box has followed it by now.
            name_box = item_text(top, edt1);
            choose(top, lst1, 1, false, LBN_DBLCLK);
        });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(name_box, "c.txt");
    EXPECT_STREQ(file, "C:\\BOOKS\\C.TXT");
}

TEST_F(FileDialog, ADirectoryDoubleClickedThenAFilterAndADriveChange) {
    std::vector<std::string> data_files, all_files, d_dirs;
    std::string label;
    DialogScript script;
    script.then([](HWND top) { choose(top, lst2, 2, false, LBN_DBLCLK); })
        .then([&](HWND top) {
            data_files = list_items(top, lst1, false);
            label = item_text(top, stc1);
            choose(top, lst2, 0, false, LBN_DBLCLK); // back to the root of c:
        })
        .then([](HWND top) { choose(top, lst2, 1, false, LBN_DBLCLK); }) // books
        .then([](HWND top) { choose(top, cmb1, 1, true, CBN_SELCHANGE); })
        .then([&](HWND top) {
            all_files = list_items(top, lst1, false);
            choose(top, cmb2, 1, true, CBN_SELCHANGE); // d:
        })
        .then([&](HWND top) {
            d_dirs = list_items(top, lst2, false);
            // The dialog now stands on D:, and the full path reaches a file on C: without moving
            // it there.
            SetDlgItemText(top, edt1, "c:\\books\\data\\d1.txt");
        })
        .click(IDOK);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(data_files, (std::vector<std::string> { "d1.txt" }));
    EXPECT_EQ(label, "c:\\books\\data");
    EXPECT_EQ(all_files, (std::vector<std::string> { "a.txt", "b.doc", "c.txt", "readme" }));
    EXPECT_EQ(d_dirs, (std::vector<std::string> { "d:\\", "archive" }));
    EXPECT_STREQ(file, "C:\\BOOKS\\DATA\\D1.TXT");
    // Item 1 of the combo box is the second filter, reported counting from 1.
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    EXPECT_EQ(dos::get_drive(), 4) << "the machine stays where the dialog was";
}

TEST_F(FileDialog, NoChangeDirPutsTheMachineBack) {
    ofn.Flags = OFN_NOCHANGEDIR;
    // Neither the initial directory nor the one opened in the dialog, so only a real return to the
    // starting place gives this answer. Drive 3 is C:, counting from A: as 1.
    dos::change_dir("C:\\WINDOWS");
    DialogScript script;
    script.then([](HWND top) { choose(top, lst2, 2, false, LBN_DBLCLK); }).set_text(edt1, "d1.txt").click(IDOK);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(file, "C:\\BOOKS\\DATA\\D1.TXT");
    EXPECT_EQ(dos::get_cwd(3), "C:\\WINDOWS");
}

TEST_F(FileDialog, FileMustExistRefusesAMissingFile) {
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    bool read_only_shown = true;
    DialogScript script;
    // The variable starts as true, so a step that never ran would fail the expectation.
    script.then([&](HWND top) { read_only_shown = IsWindowVisible(GetDlgItem(top, chx1)); })
        .set_text(edt1, "missing.txt")
        .click(IDOK)
        .answer(IDOK)
        .set_text(edt1, "c.txt")
        .click(IDOK);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_EQ(script.boxes()[0], "C:\\BOOKS\\MISSING.TXT\nFile not found.\nPlease verify the correct filename was given.");
    EXPECT_STREQ(file, "C:\\BOOKS\\C.TXT");
    EXPECT_FALSE(read_only_shown);
}

TEST_F(FileDialog, SaveAsAsksBeforeReplacing) {
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    ofn.lpstrDefExt = "txt";
    std::string caption, type_label;
    DialogScript script;
    script
        .then([&](HWND top) {
            char text[64] = {};
            GetWindowText(top, text, sizeof text);
            caption = text;
            type_label = item_text(top, stc2);
            // Without an extension, "a" gets the default one and becomes A.TXT, which exists. Each
            // OK therefore asks: No returns to the dialog and Yes ends it, which makes two boxes.
            SetDlgItemText(top, edt1, "a");
        })
        .shot("save-as")
        .click(IDOK)
        .answer(IDNO)
        .click(IDOK)
        .answer(IDYES);
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(caption, "Save As");
    EXPECT_EQ(type_label, "Save File as &Type:");
    ASSERT_EQ(script.boxes().size(), 2u);
    EXPECT_EQ(script.boxes()[0], "C:\\BOOKS\\A.TXT\nThis file already exists.\n\nReplace existing file?");
    EXPECT_STREQ(file, "C:\\BOOKS\\A.TXT");
    // The extension was added from lpstrDefExt, so it cannot differ from it.
    EXPECT_FALSE(ofn.Flags & OFN_EXTENSIONDIFFERENT);
}

TEST_F(FileDialog, ABufferTooSmallGivesTheSizeNeeded) {
    char small[8] = {};
    ofn.lpstrFile = small;
    ofn.nMaxFile = sizeof small;
    DialogScript script;
    script.set_text(edt1, "a.txt").click(IDOK);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    WORD needed = 0;
    std::memcpy(&needed, small, sizeof needed);
    // "C:\BOOKS\A.TXT" is 14 characters and its NUL makes 15. The size comes back in the first two
    // bytes of the caller's buffer, in place of a path.
    EXPECT_EQ(needed, 15);
}

struct HookLog {
    int inits { 0 };
    LPARAM cust { 0 };
    int file_ok { 0 };
    std::vector<std::string> paths;
    std::vector<LPARAM> selections;
};
HookLog hook_log;

// Records what the dialog tells its hook. A nonzero answer to the file-OK message keeps the dialog
// open, and zero lets the name through.
UINT refusing_hook(HWND, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        ++hook_log.inits;
        // The program's own value travels in the structure that WM_INITDIALOG passes.
        hook_log.cust = FarPtrTo<OPENFILENAME>(lParam)->lCustData;
        return TRUE;
    }
    if (msg == RegisterWindowMessage(LBSELCHSTRING))
        hook_log.selections.push_back(lParam);
    if (msg == RegisterWindowMessage(FILEOKSTRING)) {
        hook_log.paths.push_back(FarPtrTo<OPENFILENAME>(lParam)->lpstrFile);
        // The count is 1 at the first name, giving TRUE and a refusal; at the second it is 2,
        // giving FALSE.
        return ++hook_log.file_ok == 1; // the first name is refused
    }
    return FALSE;
}

TEST_F(FileDialog, TheHookSeesFileOkAndMayRefuse) {
    hook_log = {};
    ofn.Flags = OFN_ENABLEHOOK;
    ofn.lpfnHook = refusing_hook;
    ofn.lCustData = 77;
    DialogScript script;
    script.set_text(edt1, "a.txt")
        .click(IDOK)
        .then([](HWND top) { choose(top, lst1, 1, false, LBN_SELCHANGE); })
        .click(IDOK);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    // The low word is the index of the chosen item and the high word the kind of change, so the
    // choice of c.txt gives exactly one entry.
    EXPECT_EQ(hook_log.selections, (std::vector<LPARAM> { MAKELPARAM(1, CD_LBSELCHANGE) }));
    EXPECT_EQ(hook_log.inits, 1);
    EXPECT_EQ(hook_log.cust, 77);
    EXPECT_EQ(hook_log.paths, (std::vector<std::string> { "C:\\BOOKS\\A.TXT", "C:\\BOOKS\\C.TXT" }));
    EXPECT_STREQ(file, "C:\\BOOKS\\C.TXT");
}

std::vector<std::string> kept_open;
// Refuses every name, so OK never ends the dialog that uses it and the script has to finish with
// Cancel.
UINT directory_hook(HWND, UINT msg, WPARAM, LPARAM lParam) {
    if (msg != RegisterWindowMessage(FILEOKSTRING))
        return FALSE;
    kept_open.push_back(FarPtrTo<OPENFILENAME>(lParam)->lpstrFile);
    return TRUE; // the directory is taken and the dialog stays
}

TEST_F(FileDialog, ACustomTemplateOfTheProgramWithAProgrammaticOk) {
    kept_open.clear();
    // The name preset in the buffer fills the name box and stays there when the directory changes,
    // so the hook sees it once joined to each directory.
    lstrcpy(file, "VQXRWKLM");
    ofn.Flags = OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    // The address of a function in the test program finds the module that holds the template.
    ofn.hInstance = res::module_of(reinterpret_cast<const void*>(&list_items));
    ofn.lpTemplateName = MAKEINTRESOURCE(MULTIFILEOPENORD);
    ofn.lpfnHook = directory_hook;
    std::string caption;
    DialogScript script;
    script
        .then([&](HWND top) {
            char text[64] = {};
            GetWindowText(top, text, sizeof text);
            caption = text;
            // OK is sent with no control handle, as a program would do it, unlike the script's
            // click().
            PostMessage(top, WM_COMMAND, IDOK, 0);
        })
        .then([](HWND top) { choose(top, lst2, 2, false, LBN_DBLCLK); })
        .then([](HWND top) { PostMessage(top, WM_COMMAND, IDOK, 0); })
        .click(IDCANCEL);
    EXPECT_FALSE(GetSaveFileName(&ofn));
    // FALSE with error 0 means cancelled; a failure would leave a code.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(caption, "Save As") << "the program gave no title";
    EXPECT_EQ(kept_open, (std::vector<std::string> { "C:\\BOOKS\\VQXRWKLM", "C:\\BOOKS\\DATA\\VQXRWKLM" }));
}

TEST_F(FileDialog, BadStructuresAreRefused) {
    EXPECT_FALSE(GetOpenFileName(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    OPENFILENAME zero {};
    EXPECT_FALSE(GetSaveFileName(&zero));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
    // Each case below breaks one thing in a copy of the valid structure, so the error can have
    // just that cause. No script is running, so the calls must fail before a window waits for
    // input.
    OPENFILENAME unended = ofn;
    // "Books" is followed by the literal's own NUL alone: its pattern is empty and the closing
    // empty string is absent.
    unended.lpstrFilter = "Text Files (*.txt)\0*.txt\0Books\0";
    EXPECT_FALSE(GetOpenFileName(&unended));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
    OPENFILENAME hookless = ofn;
    hookless.Flags = OFN_ENABLEHOOK;
    EXPECT_FALSE(GetOpenFileName(&hookless));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));
    OPENFILENAME no_template = ofn;
    no_template.Flags = OFN_ENABLETEMPLATE;
    no_template.hInstance = res::module_of(reinterpret_cast<const void*>(&list_items));
    no_template.lpTemplateName = MAKEINTRESOURCE(4242);
    EXPECT_FALSE(GetOpenFileName(&no_template));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));
}

} // namespace
