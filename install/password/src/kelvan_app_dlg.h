// The change-password dialog: the user id, the old password and the new one
// twice, the domains to work on, password age and the change on every
// selected domain, with a hint in the status bar for the control in use.
#pragma once

#include "info_dialogs.h"
#include "kelvanw.h"
#include "move_controls.h"
#include "secret_text.h"

#include "starview/dialog.h"
#include "starview/fixed_text.h"
#include "starview/status_bar.h"

#include <memory>

class KelvanAppDlg : public ModalDialog {
public:
    KelvanAppDlg();
    ~KelvanAppDlg() override;

private:
    void FillInListBoxHdl();
    short SelectAllHdl(PushButton* button);
    short EditDomainHdl(PushButton*);
    short CheckAgeHdl(PushButton*);
    short ChangePasswordHdl(PushButton*);
    short CancelButtonHdl(CancelButton*);
    short HelpButtonHdl(PushButton*);
    short MouseMoveHdl(Window* window);
    static void QueryAgeThread(KelvanAppDlg* dialog);
    static void ChangePasswordThread(KelvanAppDlg* dialog);
    std::size_t GetMaxDomainLen() const;
    void SaveDialogPos();

    // The checks of an action; false (after the box) when one failed.
    bool ChecksPass(bool change);
    // The selected domains, in list order.
    std::vector<String> SelectedDomains() const;
    String TrimmedUserId() const;

    StatusBar AppStatusBar;
    GroupBox aDomainGroup;
    FixedText aUseridText;
    FixedText aOldPasswordText;
    FixedText aNewPasswordText;
    FixedText aAgainPasswordText;
    MoveEdit mUseridEdit;
    MoveEdit mOldPasswordEdit;
    MoveEdit mNewPasswordEdit;
    MoveEdit mAgainPasswordEdit;
    MoveMultiListBox mDomainMultiList;
    MovePushButton mEditDomainPush;
    MovePushButton mSelectAllPush;
    MovePushButton mDeselectAllPush;
    MovePushButton mChangePasswordPush;
    MovePushButton mCheckAgePush;
    MoveCancelButton mCancelButton;
    MovePushButton mHelpButton;
    BYTE bValid { 1 };
    NewPassword KelvanEngine;
    std::unique_ptr<PasswordAgeDlg> pPasswordAgeDlg;
    std::unique_ptr<ChangePasswordDlg> pChangePasswordDlg;
    KelvanAppDlg* pKelvanAppDlg { nullptr };
};

namespace kelvan {

// The text of a password edit, read straight from the window into a text
// that is wiped after use.
SecretText read_password(const Edit& edit);

} // namespace kelvan
