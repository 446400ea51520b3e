// Buttons: clicks reported by the BUTTON control to the handlers, and the
// default actions of OK, Cancel and Help buttons.
#include "starview/button.h"

#include "starview/application.h"
#include "starview/dialog.h"

namespace {

ModalDialog* dialog_of(Window* control) { return dynamic_cast<ModalDialog*>(control->GetParent()); }

} // namespace

void PushButton::Click() { m_click.Call(this); }

void PushButton::Notify(WORD code) {
    if (code == BN_CLICKED)
        Click();
}

void PushButton::SetDefault(bool is_default) {
    if (!GetHandle())
        return;
    if (is_default && GetParent())
        SendMessage(GetParent()->GetHandle(), DM_SETDEFID, GetId(), 0);
    Send(BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void OKButton::Click() {
    if (HasClickHdl())
        PushButton::Click();
    else if (ModalDialog* d = dialog_of(this))
        d->EndDialog(RET_OK);
}

void CancelButton::Click() {
    if (HasClickHdl())
        PushButton::Click();
    else if (ModalDialog* d = dialog_of(this))
        d->EndDialog(RET_CANCEL);
}

void HelpButton::Click() {
    if (HasClickHdl()) {
        PushButton::Click();
        return;
    }
    Application* app = GetpApp();
    std::uint32_t context = GetParent() && GetParent()->GetHelpId() ? GetParent()->GetHelpId() : GetHelpId();
    if (app && app->GetHelp())
        app->GetHelp()->Start(context);
}

void CheckBox::Check(bool checked) { Send(BM_SETCHECK, checked ? 1 : 0); }

bool CheckBox::IsChecked() const { return Send(BM_GETCHECK) == 1; }

void CheckBox::Notify(WORD code) {
    if (code != BN_CLICKED)
        return;
    // A check box of a kind that does not check itself is checked here.
    DWORD kind = static_cast<DWORD>(GetWindowLong(GetHandle(), GWL_STYLE)) & 0x0F;
    if (kind == BS_CHECKBOX)
        Check(!IsChecked());
    Click();
}
