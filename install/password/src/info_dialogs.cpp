// The result windows, made once by the main dialog and shown for each
// action; their place is read from the profile and never written back.
#include "info_dialogs.h"

#include "dialog_position.h"
#include "library_texts.h"

#include "starview/font.h"
#include "starview/selection.h"
#include "win/user.h"

namespace {

constexpr WORD DLG_INFO = 257;
constexpr WORD TXT_AGE_TITLE = 285;
constexpr WORD TXT_CHANGE_TITLE = 286;

Size screen_size() { return Size(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

} // namespace

MyInfoDialog::MyInfoDialog(Window* parent)
    : ModelessDialog(parent, ResId(DLG_INFO)), aMLE(this, ResId(11)), aOKButton(this, ResId(80)), pParent(parent) {
    // Only the face name changes: the control's own font is read, renamed and set back, so its
    // other attributes stay as they were.
    Font font = aMLE.GetFont();
    font.SetName(SYSTEM_MONOSPACED_FONT_NAME);
    aMLE.SetFont(font);
    SetPosPixel(kelvan::opening_position(kelvan::INFO_POSITION, screen_size(), GetSizePixel()));
    aOKButton.SetClickHdl(Link(this, &MyInfoDialog::OKButtonHdl));
}

void MyInfoDialog::InsertMessage(const String& text) { aMLE.ReplaceSelected(text); }

void MyInfoDialog::ClearMessage() {
    // Selecting the whole text first turns the empty replacement into a deletion. It also leaves
    // the caret at the start of an empty text, from where InsertMessage calls follow one another.
    aMLE.SetSelection(Selection(0, SELECTION_END));
    aMLE.ReplaceSelected(String());
}

short MyInfoDialog::OKButtonHdl(OKButton*) {
    // The window is emptied and hidden, not destroyed, so the main dialog can show the same object
    // for its next action.
    aMLE.SetText(String());
    Hide();
    // Without a parent there is nothing to take the focus.
    if (pParent)
        pParent->GrabFocus();
    return 1;
}

PasswordAgeDlg::PasswordAgeDlg(Window* parent) : MyInfoDialog(parent) {
    SetText(kelvan::library_text(TXT_AGE_TITLE));
}

ChangePasswordDlg::ChangePasswordDlg(Window* parent) : MyInfoDialog(parent) {
    SetText(kelvan::library_text(TXT_CHANGE_TITLE));
}
