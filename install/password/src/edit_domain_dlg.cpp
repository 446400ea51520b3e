// The domain editor over its list of edits: the list box shows the list,
// the refusals are the environment library's error boxes.
#include "edit_domain_dlg.h"

#include "dialog_position.h"
#include "error_box.h"
#include "kelvanw.h"
#include "library_texts.h"

#include "starview/application.h"
#include "starview/message_box.h"

#include <optional>

namespace {

constexpr WORD DLG_EDIT = 3000;
constexpr WORD TXT_SAVE_CAPTION = 281;
constexpr WORD TXT_SAVE_QUESTION = 282;
constexpr std::uint32_t HELP_EDITOR = 3026;
// Limits the text as typed, before Add trims it, so surrounding blanks use up part of the 15
// characters.
constexpr std::uint16_t DOMAIN_NAME_MAX = 15;

Size screen_size() { return Size(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

} // namespace

EditDomainDlg::EditDomainDlg(Window* parent, const TList<String>& list)
    : ModalDialog(parent, ResId(DLG_EDIT)), aDomainListText(this, ResId(10)), aDomainListBox(this, ResId(20)),
      aDeleteGroup(this, ResId(30)), aDeleteButton(this, ResId(40)), aDeleteDomainText(this, ResId(50)),
      aAddGroup(this, ResId(50)), aAddButton(this, ResId(60)), aAddEdit(this, ResId(70)),
      aOKButton(this, ResId(80)), aCancelButton(this, ResId(90)), aHelpButton(this, ResId(100)) {
    SetPosPixel(kelvan::opening_position(kelvan::EDIT_POSITION, screen_size(), GetSizePixel()));
    InitializeDomainList(list);
    // Add stays disabled until the field is modified; EnableAddButtonHdl turns it on.
    aAddButton.Disable();
    aAddEdit.SetMaxTextLen(DOMAIN_NAME_MAX);
    aAddEdit.GrabFocus();
    aAddEdit.SetModifyHdl(Link(this, &EditDomainDlg::EnableAddButtonHdl));
    aDomainListBox.SetSelectHdl(Link(this, &EditDomainDlg::SetDeleteDomainTextHdl));
    aAddButton.SetClickHdl(Link(this, &EditDomainDlg::AddDomainHdl));
    aDeleteButton.SetClickHdl(Link(this, &EditDomainDlg::DeleteDomainHdl));
    aOKButton.SetClickHdl(Link(this, &EditDomainDlg::OKButtonHdl));
    aCancelButton.SetClickHdl(Link(this, &EditDomainDlg::CancelButtonHdl));
    aHelpButton.SetClickHdl(Link(this, &EditDomainDlg::HelpButtonHdl));
}

// Takes the domains over as they are, without the upper-casing and duplicate check that Add
// applies to typed ones.
void EditDomainDlg::InitializeDomainList(const TList<String>& list) {
    std::vector<String> domains;
    for (std::size_t i = 0; i < list.Count(); ++i)
        domains.push_back(*list.GetObject(i));
    // Replacing the whole object also resets its change flag, so a freshly filled editor has
    // nothing to save or ask about.
    edits = kelvan::DomainListEdits(std::move(domains));
    ShowDomains();
}

// Entries go in by list order because DeleteDomainHdl uses a box position as an index into the
// edits; the two must stay in step.
void EditDomainDlg::ShowDomains() {
    aDomainListBox.Clear();
    for (const String& domain : edits.Domains())
        aDomainListBox.InsertEntry(domain);
}

// Reads the box rather than the edits, and so relies on the handlers changing both together.
void EditDomainDlg::GetCurrentList(TList<String>& list) const {
    for (std::uint16_t i = 0; i < aDomainListBox.GetEntryCount(); ++i)
        list.Insert(new String(aDomainListBox.GetEntry(i)));
}

short EditDomainDlg::SetDeleteDomainTextHdl(ListBox*) {
    aDeleteDomainText.SetText(aDomainListBox.GetSelectEntry());
    return 1;
}

short EditDomainDlg::EnableAddButtonHdl(Edit*) {
    aAddButton.Enable();
    // As the default button, Add is what Enter presses while a name is being typed.
    aAddButton.SetDefault();
    return 1;
}

short EditDomainDlg::AddDomainHdl(PushButton*) {
    // The edits decide first and the box follows only on success; a refused text stays in the
    // field to be corrected.
    if (const WORD refusal = edits.Add(aAddEdit.GetText()); refusal != 0) {
        kelvan::show_error_box(refusal);
        aAddEdit.GrabFocus();
        return 1;
    }
    // Shows the entry as Add stored it, not as typed: "sales" appears as SALES.
    aDomainListBox.InsertEntry(edits.Domains().back());
    aAddEdit.SetText(String());
    // Disabled after the field is cleared, so that a modify call caused by the clearing could not
    // leave the button enabled.
    aAddButton.Disable();
    aAddEdit.GrabFocus();
    return 1;
}

short EditDomainDlg::DeleteDomainHdl(PushButton*) {
    const std::uint16_t selected = aDomainListBox.GetSelectEntryPos();
    // The box's "not found" value becomes an empty optional, which Delete refuses with its own
    // message instead of taking it for an index.
    const std::optional<std::size_t> position =
        selected == LISTBOX_ENTRY_NOTFOUND ? std::nullopt : std::optional<std::size_t>(selected);
    if (const WORD refusal = edits.Delete(position); refusal != 0) {
        kelvan::show_error_box(refusal);
        aDomainListBox.GrabFocus();
        return 1;
    }
    // Reached only when Delete accepted the position, so it is a real entry; later entries move up
    // by one in both lists.
    aDomainListBox.RemoveEntry(selected);
    aDeleteDomainText.SetText(String());
    return 1;
}

short EditDomainDlg::OKButtonHdl(OKButton*) {
    // Without changes there is no text and the profile is left untouched; a list emptied by
    // deletions still gives a text, the empty one, which is written.
    if (const std::optional<String> text = edits.TakeSavedText())
        UPDATECOREDOMAIN(*text);
    SaveDialogPos();
    EndDialog(RET_OK);
    return 1;
}

short EditDomainDlg::CancelButtonHdl(CancelButton*) {
    if (edits.Updated()) {
        QueryBox question(nullptr, kelvan::library_text(TXT_SAVE_CAPTION), kelvan::library_text(TXT_SAVE_QUESTION));
        // Only an explicit No goes on to close the editor; every other result counts as Yes, so
        // changes are not lost by dismissing the question.
        if (question.Execute() != RET_NO)
            return 1; // Yes: the editor stays open with its changes, for OK to save
        edits.Discard();
    }
    // The position is kept on Cancel as well as on OK, and read before EndDialog while the dialog
    // is still open.
    SaveDialogPos();
    EndDialog(RET_CANCEL);
    return 1;
}

short EditDomainDlg::HelpButtonHdl(PushButton*) {
    // Help is optional: without an application or a help object the button does nothing.
    if (Application* app = GetpApp(); app && app->GetHelp())
        app->GetHelp()->Start(HELP_EDITOR);
    return 1;
}

void EditDomainDlg::SaveDialogPos() { kelvan::keep_position(kelvan::EDIT_POSITION, GetPosPixel()); }
