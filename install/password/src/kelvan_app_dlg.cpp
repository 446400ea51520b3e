// The change-password dialog: its checks, the password-age and change
// loops over the selected domains, the hints and its kept position.
#include "kelvan_app_dlg.h"

#include "action_checks.h"
#include "dialog_position.h"
#include "edit_domain_dlg.h"
#include "error_box.h"
#include "library_texts.h"
#include "result_lines.h"

#include "starview/application.h"

#include <string.h>

#include <vector>

namespace {

constexpr WORD DLG_MAIN = 256;
constexpr std::uint32_t HELP_MAIN = 3010;
constexpr std::uint16_t USER_ID_MAX = 20;
constexpr std::uint16_t PASSWORD_MAX = 14;
constexpr char PASSWORD_CHAR = '*';

// The hint last shown, for the whole module.
WORD last_hint = 0;

Size screen_size() { return Size(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

} // namespace

namespace kelvan {

// Gives an empty text when the edit has no window or holds nothing. Otherwise the characters pass
// through a local buffer, which is wiped before the return.
SecretText read_password(const Edit& edit) {
    const HWND hwnd = edit.GetHandle();
    const int length = hwnd ? GetWindowTextLength(hwnd) : 0;
    if (length <= 0)
        return SecretText();
    // One byte more than the text, for the terminator: 8 characters need 9 bytes, and
    // GetWindowText is told 9 so that it does not cut the last one.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    const int got = GetWindowText(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    // The length is the count really copied, not the one measured before; a failed copy counts as
    // 0 and gives an empty text.
    SecretText text(std::string_view(buffer.data(), static_cast<std::size_t>(got > 0 ? got : 0)));
    ::explicit_bzero(buffer.data(), buffer.size());
    return text;
}

} // namespace kelvan

KelvanAppDlg::KelvanAppDlg()
    : ModalDialog(nullptr, ResId(DLG_MAIN)), AppStatusBar(this), aDomainGroup(this, ResId(150)),
      aUseridText(this, ResId(40)), aOldPasswordText(this, ResId(50)), aNewPasswordText(this, ResId(60)),
      aAgainPasswordText(this, ResId(70)), mUseridEdit(this, ResId(80)), mOldPasswordEdit(this, ResId(90)),
      mNewPasswordEdit(this, ResId(100)), mAgainPasswordEdit(this, ResId(110)), mDomainMultiList(this, ResId(20)),
      mEditDomainPush(this, ResId(160)), mSelectAllPush(this, ResId(170)), mDeselectAllPush(this, ResId(180)),
      mChangePasswordPush(this, ResId(120)), mCheckAgePush(this, ResId(30)), mCancelButton(this, ResId(90)),
      mHelpButton(this, ResId(100)) {
    bValid = !KelvanEngine ? 0 : 1;
    SetPosPixel(kelvan::opening_position(kelvan::MAIN_POSITION, screen_size(), GetSizePixel()));

    mUseridEdit.SetMaxTextLen(USER_ID_MAX);
    for (MoveEdit* edit : { &mOldPasswordEdit, &mNewPasswordEdit, &mAgainPasswordEdit }) {
        edit->SetMaxTextLen(PASSWORD_MAX);
        edit->SetEchoChar(PASSWORD_CHAR);
    }
    mUseridEdit.SetText(KelvanEngine.GetUserId());
    // Needs KelvanEngine, whose constructor, already run as a member's, has gathered the domains.
    FillInListBoxHdl();

    // Both buttons share one handler, which tells them apart by the address of the sender.
    mSelectAllPush.SetClickHdl(Link(this, &KelvanAppDlg::SelectAllHdl));
    mDeselectAllPush.SetClickHdl(Link(this, &KelvanAppDlg::SelectAllHdl));
    mCheckAgePush.SetClickHdl(Link(this, &KelvanAppDlg::CheckAgeHdl));
    mChangePasswordPush.SetClickHdl(Link(this, &KelvanAppDlg::ChangePasswordHdl));
    mEditDomainPush.SetClickHdl(Link(this, &KelvanAppDlg::EditDomainHdl));
    mCancelButton.SetClickHdl(Link(this, &KelvanAppDlg::CancelButtonHdl));
    mHelpButton.SetClickHdl(Link(this, &KelvanAppDlg::HelpButtonHdl));

    StatusBar::PlaceAll(GetHandle());
    AppStatusBar.Show();

    // One link serves focus and mouse, so tabbing to a control gives the same hint as pointing at
    // it. A new control needs both calls here and a row in MouseMoveHdl's table.
    const Link hint(this, &KelvanAppDlg::MouseMoveHdl);
    for (MoveEdit* e : { &mUseridEdit, &mOldPasswordEdit, &mNewPasswordEdit, &mAgainPasswordEdit }) {
        e->SetGetFocusHdl(hint);
        e->SetMoveHdl(hint);
    }
    for (MovePushButton* b :
         { &mEditDomainPush, &mSelectAllPush, &mDeselectAllPush, &mChangePasswordPush, &mCheckAgePush, &mHelpButton }) {
        b->SetGetFocusHdl(hint);
        b->SetMoveHdl(hint);
    }
    mDomainMultiList.SetGetFocusHdl(hint);
    mDomainMultiList.SetMoveHdl(hint);
    // A MoveCancelButton is a different template instance from MovePushButton, so it cannot join
    // the pointer list of the loop above.
    mCancelButton.SetGetFocusHdl(hint);
    mCancelButton.SetMoveHdl(hint);
}

KelvanAppDlg::~KelvanAppDlg() {
    // The result windows have this dialog as their parent, so they go first, while it and its
    // controls are still whole.
    pPasswordAgeDlg.reset();
    pChangePasswordDlg.reset();
    // The typed passwords do not outlive the dialog in its edits.
    for (MoveEdit* edit : { &mOldPasswordEdit, &mNewPasswordEdit, &mAgainPasswordEdit })
        edit->SetText(String());
}

// Fills the list from the engine with every domain selected, so an action works on all of them
// unless the user narrows the choice.
void KelvanAppDlg::FillInListBoxHdl() {
    TList<String> domains;
    KelvanEngine.GetDomainList(domains);
    for (std::size_t i = 0; i < domains.Count(); ++i) {
        const std::uint16_t pos = mDomainMultiList.InsertEntry(*domains.GetObject(i));
        // Selects at the position InsertEntry answered, not at i, so it does not depend on where
        // the list box places the entry.
        mDomainMultiList.SelectEntryPos(pos);
    }
}

// Sets every entry to the same state: selected when the sender is mSelectAllPush, deselected for
// the other button.
short KelvanAppDlg::SelectAllHdl(PushButton* button) {
    const bool select = button == &mSelectAllPush;
    for (std::uint16_t i = 0; i < mDomainMultiList.GetEntryCount(); ++i)
        mDomainMultiList.SelectEntryPos(i, select);
    return 1;
}

// The editor works on a copy of the engine's list. Anything but RET_OK drops its result and leaves
// both the engine and the list box as they were.
short KelvanAppDlg::EditDomainHdl(PushButton*) {
    TList<String> copy;
    KelvanEngine.GetDomainList(copy);
    EditDomainDlg editor(this, copy);
    if (editor.Execute() == RET_OK) {
        TList<String> edited;
        editor.GetCurrentList(edited);
        // The engine takes its own copies of the strings, so the local list may end with this
        // block. The list box is then refilled from the same list to keep the two in step, this
        // time without selecting the entries.
        KelvanEngine.SetDomainList(edited);
        mDomainMultiList.Clear();
        for (std::size_t i = 0; i < edited.Count(); ++i)
            mDomainMultiList.InsertEntry(*edited.GetObject(i));
    }
    return 1;
}

// A snapshot by value: the loops that run over it are not disturbed if the selection changes
// meanwhile.
std::vector<String> KelvanAppDlg::SelectedDomains() const {
    std::vector<String> out;
    for (std::uint16_t n = 0; n < mDomainMultiList.GetSelectEntryCount(); ++n)
        out.push_back(mDomainMultiList.GetSelectEntry(n));
    return out;
}

String KelvanAppDlg::TrimmedUserId() const {
    String user = mUseridEdit.GetText();
    user.EraseLeadingChars().EraseTrailingChars();
    return user;
}

// Runs before either action starts. For an age check the three password edits are not read at all
// and go to check_action as empty texts. The user id is passed as typed, while the network calls
// later get the trimmed one.
bool KelvanAppDlg::ChecksPass(bool change) {
    const String user = mUseridEdit.GetText();
    const kelvan::SecretText old_pw = change ? kelvan::read_password(mOldPasswordEdit) : kelvan::SecretText();
    const kelvan::SecretText new_pw = change ? kelvan::read_password(mNewPasswordEdit) : kelvan::SecretText();
    const kelvan::SecretText again = change ? kelvan::read_password(mAgainPasswordEdit) : kelvan::SecretText();
    const std::optional<kelvan::CheckFailure> failure =
        kelvan::check_action(change ? kelvan::Action::change_password : kelvan::Action::check_age,
                             kelvan::ActionInput { user.View(), old_pw, new_pw, again, SelectedDomains().size() });
    if (!failure)
        return true;
    kelvan::show_error_box(failure->message);
    // The failed check names the control to correct, and the focus goes there after the box.
    switch (failure->focus) {
    case kelvan::CheckFocus::user_id: mUseridEdit.GrabFocus(); break;
    case kelvan::CheckFocus::new_password: mNewPasswordEdit.GrabFocus(); break;
    case kelvan::CheckFocus::again_password: mAgainPasswordEdit.GrabFocus(); break;
    case kelvan::CheckFocus::domain_list: mDomainMultiList.GrabFocus(); break;
    }
    return false;
}

// Prepares the result window and then runs the loop. The window is made at the first use and kept,
// which is why its old lines must be cleared each time.
short KelvanAppDlg::CheckAgeHdl(PushButton*) {
    if (!ChecksPass(false))
        return 1;
    if (!pPasswordAgeDlg)
        pPasswordAgeDlg = std::make_unique<PasswordAgeDlg>(this);
    pKelvanAppDlg = this;
    // OK stays off while lines are being added, so the window cannot be dismissed by it halfway;
    // QueryAgeThread turns it on again.
    pPasswordAgeDlg->DisableButton();
    pPasswordAgeDlg->ClearMessage();
    pPasswordAgeDlg->Show();
    pPasswordAgeDlg->Update(); // painted before the lines arrive, which the work loop's wait does not
    mCheckAgePush.Disable();
    AppStatusBar.SetText("Checking the password age, please wait.");
    // A direct call: it returns only when every selected domain has been asked.
    QueryAgeThread(pKelvanAppDlg);
    return 1;
}

void KelvanAppDlg::QueryAgeThread(KelvanAppDlg* dialog) {
    // Gives all lines one column width, taken from the longest selected name: with HQ and SALES it
    // is 5 + 8 = 13.
    const std::size_t width = dialog->GetMaxDomainLen() + 8;
    const String user = dialog->TrimmedUserId();
    for (const String& domain : dialog->SelectedDomains()) {
        DWORD age = 0, days_left = 0;
        // A failing domain does not end the loop; its status goes into its own line and the next
        // domain is asked.
        const WORD status = QUERYPASSWORDAGE(domain, user, &age, &days_left);
        dialog->pPasswordAgeDlg->InsertMessage(kelvan::age_line(domain, width, status, age, days_left));
    }
    dialog->mCheckAgePush.Enable();
    // The button must be enabled before it is given the focus, since a disabled window cannot take
    // it.
    dialog->pPasswordAgeDlg->EnableButton();
    dialog->pPasswordAgeDlg->GrabButtonFocus();
    dialog->AppStatusBar.SetText("Done!");
}

// Follows the same steps as CheckAgeHdl with its own window and button, after checks that include
// the passwords.
short KelvanAppDlg::ChangePasswordHdl(PushButton*) {
    if (!ChecksPass(true))
        return 1;
    if (!pChangePasswordDlg)
        pChangePasswordDlg = std::make_unique<ChangePasswordDlg>(this);
    pKelvanAppDlg = this;
    pChangePasswordDlg->DisableButton();
    pChangePasswordDlg->ClearMessage();
    pChangePasswordDlg->Show();
    pChangePasswordDlg->Update(); // painted before the lines arrive, which the work loop's wait does not
    mChangePasswordPush.Disable();
    AppStatusBar.SetText("Changing the password, please wait.");
    ChangePasswordThread(pKelvanAppDlg);
    return 1;
}

// Both passwords are read once, before the loop, so every domain gets the same pair. ChecksPass
// saw them as typed; here " abc " becomes "ABC".
void KelvanAppDlg::ChangePasswordThread(KelvanAppDlg* dialog) {
    const String user = dialog->TrimmedUserId();
    // The network compares passwords in capitals; every copy is wiped.
    const kelvan::SecretText old_pw = kelvan::read_password(dialog->mOldPasswordEdit).Upper().Trimmed();
    const kelvan::SecretText new_pw = kelvan::read_password(dialog->mNewPasswordEdit).Upper().Trimmed();
    for (const String& domain : dialog->SelectedDomains()) {
        // Each domain is changed on its own and nothing is rolled back: if the second of three
        // fails, the first keeps its new password and the third is still tried.
        const WORD status = CHANGEPASSWORD(domain, user, old_pw.c_str(), new_pw.c_str());
        dialog->pChangePasswordDlg->InsertMessage(kelvan::change_line(domain, status));
    }
    dialog->mChangePasswordPush.Enable();
    dialog->pChangePasswordDlg->EnableButton();
    dialog->pChangePasswordDlg->GrabButtonFocus();
    dialog->AppStatusBar.SetText("Done!");
}

// Starts at 1, so the width is never 0 even with no selection.
std::size_t KelvanAppDlg::GetMaxDomainLen() const {
    std::size_t longest = 1;
    for (const String& domain : SelectedDomains())
        longest = std::max(longest, domain.Len());
    return longest;
}

short KelvanAppDlg::CancelButtonHdl(CancelButton*) {
    // The position is read from the window, so it is kept before the dialog ends.
    SaveDialogPos();
    EndDialog(0);
    return 1;
}

short KelvanAppDlg::HelpButtonHdl(PushButton*) {
    // Does nothing when there is no application object or it has no help.
    if (Application* app = GetpApp(); app && app->GetHelp())
        app->GetHelp()->Start(HELP_MAIN);
    return 1;
}

void KelvanAppDlg::SaveDialogPos() { kelvan::keep_position(kelvan::MAIN_POSITION, GetPosPixel()); }

// Reached by focus changes and by every mouse move over a control, so it must be cheap when the
// control stays the same. A window that is not in the table leaves the status bar alone.
short KelvanAppDlg::MouseMoveHdl(Window* window) {
    // Built at each call because it holds the addresses of this object's own members.
    const struct {
        const Window* control;
        WORD hint;
    } hints[] = {
        { &mUseridEdit, 258 },       { &mOldPasswordEdit, 259 },  { &mNewPasswordEdit, 260 },
        { &mAgainPasswordEdit, 261 }, { &mDomainMultiList, 256 }, { &mEditDomainPush, 263 },
        { &mSelectAllPush, 264 },    { &mDeselectAllPush, 265 },  { &mChangePasswordPush, 262 },
        { &mCheckAgePush, 257 },     { &mCancelButton, 267 },     { &mHelpButton, 266 },
    };
    for (const auto& h : hints)
        if (h.control == window) {
            // Moving within the user id edit brings 258 again and again, but only the first sets
            // the text; library_text opens the resource module at each call. A text such as
            // "Done!" therefore stays until a different control reports.
            if (h.hint != last_hint) {
                AppStatusBar.SetText(kelvan::library_text(h.hint));
                last_hint = h.hint;
            }
            break;
        }
    return 1;
}
