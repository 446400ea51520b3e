// List boxes: ListBox (one selected entry, entries with bitmaps, search by
// text) and MultiListBox (any number selected).
#pragma once

#include "starview/control.h"
#include "starview/image.h"

#include <cstdint>
#include <vector>

// A position past the end: append; the answer for "none".
constexpr std::uint16_t LISTBOX_APPEND = 0xFFFF;
constexpr std::uint16_t LISTBOX_ENTRY_NOTFOUND = 0xFFFF;

class ListBox : public Control {
public:
    ListBox(Window* parent, const ResId& id) : ListBox(parent, id, ResourceType::list_box) {}
    ~ListBox() override;

    // The position the entry got, LISTBOX_ENTRY_NOTFOUND when it was not
    // taken. The bitmap is drawn before the text in an owner-drawn list.
    std::uint16_t InsertEntry(const String& text, std::uint16_t pos = LISTBOX_APPEND);
    std::uint16_t InsertEntry(const String& text, const Bitmap& bitmap, std::uint16_t pos = LISTBOX_APPEND);
    // A position out of range removes nothing.
    void RemoveEntry(std::uint16_t pos);
    void Clear();
    std::uint16_t GetEntryCount() const;
    // The empty text for a position out of range.
    String GetEntry(std::uint16_t pos) const;
    // The position of the entry with that text (case ignored), else
    // LISTBOX_ENTRY_NOTFOUND.
    std::uint16_t GetEntryPos(const String& text) const;

    // Selecting a position out of range selects nothing.
    void SelectEntryPos(std::uint16_t pos, bool select = true);
    void SelectEntry(const String& text, bool select = true);
    std::uint16_t GetSelectEntryCount() const;
    // The n-th selected entry: its text (empty for none), its position.
    String GetSelectEntry(std::uint16_t n = 0) const;
    std::uint16_t GetSelectEntryPos(std::uint16_t n = 0) const;

    void SetSelectHdl(const Link& link) { m_select = link; }
    virtual void Select() { m_select.Call(this); }

protected:
    ListBox(Window* parent, const ResId& id, ResourceType kind);
    void Notify(WORD code) override;
    bool Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;

private:
    bool IsMulti() const;
    std::vector<int> Selected() const;
    Link m_select;
    std::vector<Bitmap> m_bitmaps; // the entries' bitmaps, held as long as the list
};

class MultiListBox : public ListBox {
public:
    MultiListBox(Window* parent, const ResId& id) : ListBox(parent, id, ResourceType::multi_list_box) {}
};
