// The domain editor: the library's own domain list with Add and Delete;
// OK saves a changed list, Cancel asks before changes are dropped.
#pragma once

#include "domain_list_edits.h"

#include "starview/button.h"
#include "starview/dialog.h"
#include "starview/edit.h"
#include "starview/fixed_text.h"
#include "starview/list_box.h"
#include "starview/typed_list.h"

class EditDomainDlg : public ModalDialog {
public:
    EditDomainDlg(Window* parent, const TList<String>& list);

    void InitializeDomainList(const TList<String>& list);
    // Appends a copy of every entry of the list box, in its order.
    void GetCurrentList(TList<String>& list) const;

private:
    short SetDeleteDomainTextHdl(ListBox*);
    short EnableAddButtonHdl(Edit*);
    short AddDomainHdl(PushButton*);
    short DeleteDomainHdl(PushButton*);
    short OKButtonHdl(OKButton*);
    short CancelButtonHdl(CancelButton*);
    short HelpButtonHdl(PushButton*);
    void SaveDialogPos();
    // The list box shows the edits' list again.
    void ShowDomains();

    kelvan::DomainListEdits edits { {} };
    FixedText aDomainListText;
    ListBox aDomainListBox;
    GroupBox aDeleteGroup;
    PushButton aDeleteButton;
    FixedText aDeleteDomainText;
    GroupBox aAddGroup;
    PushButton aAddButton;
    Edit aAddEdit;
    OKButton aOKButton;
    CancelButton aCancelButton;
    PushButton aHelpButton;
};
