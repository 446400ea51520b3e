// The result windows: a read-only monospaced text of one line per domain
// and an OK button that hides the window, titled for password age or for a
// change.
#pragma once

#include "starview/button.h"
#include "starview/dialog.h"
#include "starview/edit.h"

class MyInfoDialog : public ModelessDialog {
public:
    explicit MyInfoDialog(Window* parent);

    // Appends `text` where the caret is (at the end).
    void InsertMessage(const String& text);
    void ClearMessage();
    void EnableButton() { aOKButton.Enable(); }
    void DisableButton() { aOKButton.Disable(); }
    void GrabButtonFocus() { aOKButton.GrabFocus(); }
    String GetMessage() const { return aMLE.GetText(); }

private:
    short OKButtonHdl(OKButton*);

    MultiLineEdit aMLE;
    OKButton aOKButton;
    Window* pParent;
};

class PasswordAgeDlg : public MyInfoDialog {
public:
    explicit PasswordAgeDlg(Window* parent);
};

class ChangePasswordDlg : public MyInfoDialog {
public:
    explicit ChangePasswordDlg(Window* parent);
};
