// List boxes over the LISTBOX control: entries, positions checked against
// the count, selections of one or many, and bitmaps drawn before the text
// of an owner-drawn list.
#include "starview/list_box.h"

#include "win/user_owner_draw.h"

#include <algorithm>
#include "win/gdi.h"

// Wraps a LISTBOX control by sending it LB_ messages and turning negative answers into
// LISTBOX_ENTRY_NOTFOUND, zero or an empty string. The selection queries all rest on Selected,
// which hides the difference between single and multiple selection. Bitmaps travel as the item
// data of their entries: InsertEntry stores the handle and Handle reads it back when WM_DRAWITEM
// asks for the entry to be drawn. A change of selection reaches the program through Notify, which
// calls Select.
ListBox::ListBox(Window* parent, const ResId& id, ResourceType kind) : Control(parent, id, kind) { }

ListBox::~ListBox() = default;

// The answer is read from the window's style bits on each call, so it follows the real control,
// and a list without a window counts as single.
bool ListBox::IsMulti() const {
    return GetHandle() && (GetWindowLong(GetHandle(), GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
}

std::uint16_t ListBox::InsertEntry(const String& text, std::uint16_t pos) {
    // An index of -1 makes LB_INSERTSTRING add at the end; LISTBOX_APPEND itself would be taken as
    // an ordinary position.
    WPARAM at = pos == LISTBOX_APPEND ? static_cast<WPARAM>(-1) : pos;
    LRESULT r = Send(LB_INSERTSTRING, at, FarPtr(text.GetStr()));
    return r < 0 ? LISTBOX_ENTRY_NOTFOUND : static_cast<std::uint16_t>(r);
}

std::uint16_t ListBox::InsertEntry(const String& text, const Bitmap& bitmap, std::uint16_t pos) {
    std::uint16_t at = InsertEntry(text, pos);
    if (at != LISTBOX_ENTRY_NOTFOUND && bitmap.GetHandle()) {
        // The item data is a bare handle that owns nothing. The copy in m_bitmaps shares
        // ownership, so the handle outlives the caller's Bitmap for as long as the entry may be
        // drawn.
        m_bitmaps.push_back(bitmap);
        Send(LB_SETITEMDATA, at, static_cast<LPARAM>(bitmap.GetHandle()));
    }
    return at;
}

void ListBox::RemoveEntry(std::uint16_t pos) {
    if (pos < GetEntryCount())
        Send(LB_DELETESTRING, pos);
}

void ListBox::Clear() { Send(LB_RESETCONTENT); }

std::uint16_t ListBox::GetEntryCount() const {
    LRESULT n = Send(LB_GETCOUNT);
    return n < 0 ? 0 : static_cast<std::uint16_t>(n);
}

String ListBox::GetEntry(std::uint16_t pos) const {
    if (pos >= GetEntryCount())
        return String();
    LRESULT length = Send(LB_GETTEXTLEN, pos);
    if (length < 0)
        return String();
    // LB_GETTEXT writes a terminating zero after the text, hence the extra byte; its return value
    // leaves that zero out, so the String is cut to n.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    LRESULT n = Send(LB_GETTEXT, pos, FarPtr(text.data()));
    return String(text.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

std::uint16_t ListBox::GetEntryPos(const String& text) const {
    LRESULT r = Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), FarPtr(text.GetStr()));
    return r < 0 ? LISTBOX_ENTRY_NOTFOUND : static_cast<std::uint16_t>(r);
}

void ListBox::SelectEntryPos(std::uint16_t pos, bool select) {
    if (pos >= GetEntryCount())
        return;
    // LB_SETSEL is for multiple-selection lists and LB_SETCURSEL for single ones. In a single
    // list, deselecting an entry that is not the selected one must leave the selection alone, so
    // the current position is compared before -1 clears it.
    if (IsMulti())
        Send(LB_SETSEL, select ? TRUE : FALSE, MAKELPARAM(pos, 0));
    else if (select)
        Send(LB_SETCURSEL, pos);
    else if (Send(LB_GETCURSEL) == pos)
        Send(LB_SETCURSEL, static_cast<WPARAM>(-1));
}

void ListBox::SelectEntry(const String& text, bool select) {
    std::uint16_t pos = GetEntryPos(text);
    if (pos != LISTBOX_ENTRY_NOTFOUND)
        SelectEntryPos(pos, select);
}

std::vector<int> ListBox::Selected() const {
    if (!IsMulti()) {
        LRESULT cur = Send(LB_GETCURSEL);
        return cur < 0 ? std::vector<int> {} : std::vector<int> { static_cast<int>(cur) };
    }
    LRESULT count = Send(LB_GETSELCOUNT);
    // A failed count is negative and is clamped to zero before it becomes a size. The list is then
    // cut to the number of positions really filled in.
    std::vector<int> items(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
    if (!items.empty()) {
        LRESULT n = Send(LB_GETSELITEMS, static_cast<WPARAM>(items.size()), FarPtr(items.data()));
        items.resize(static_cast<std::size_t>(std::max<LRESULT>(n, 0)));
    }
    return items;
}

std::uint16_t ListBox::GetSelectEntryCount() const { return static_cast<std::uint16_t>(Selected().size()); }

String ListBox::GetSelectEntry(std::uint16_t n) const {
    std::uint16_t pos = GetSelectEntryPos(n);
    return pos == LISTBOX_ENTRY_NOTFOUND ? String() : GetEntry(pos);
}

// Here n counts through the selected entries, not the whole list: with entries 2 and 5 selected, n
// = 1 gives 5 and n = 2 gives LISTBOX_ENTRY_NOTFOUND.
std::uint16_t ListBox::GetSelectEntryPos(std::uint16_t n) const {
    std::vector<int> selected = Selected();
    return n < selected.size() ? static_cast<std::uint16_t>(selected[n]) : LISTBOX_ENTRY_NOTFOUND;
}

void ListBox::Notify(WORD code) {
    if (code == LBN_SELCHANGE)
        Select();
}

bool ListBox::Handle(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    if (msg != WM_DRAWITEM)
        return Control::Handle(msg, wParam, lParam, answer);
    const auto* item = static_cast<const DRAWITEMSTRUCT*>(FarPtrAddress(lParam));
    // An itemID of -1 means an empty list, which has no entry to draw.
    if (!item || static_cast<int>(item->itemID) < 0)
        return false;
    bool selected = item->itemState & ODS_SELECTED;
    HBRUSH back = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(item->hDC, &item->rcItem, back);
    DeleteObject(back);
    int x = item->rcItem.left + 2;
    if (HBITMAP bitmap = static_cast<HBITMAP>(item->itemData)) {
        BITMAP info {};
        GetObject(bitmap, sizeof info, &info);
        HDC memory = CreateCompatibleDC(item->hDC);
        HGDIOBJ old = SelectObject(memory, bitmap);
        int height = item->rcItem.bottom - item->rcItem.top;
        // The bitmap is centred in the row: 16 pixels high in a row of 20, it starts 2 pixels
        // below the top. With a width of 16 the text then begins 2 + 16 + 4 = 22 pixels from the
        // left edge.
        BitBlt(item->hDC, x, item->rcItem.top + (height - info.bmHeight) / 2, info.bmWidth, info.bmHeight, memory, 0, 0,
               SRCCOPY);
        // The bitmap has to leave the memory context before that is deleted, as the same handle is
        // selected again at the next drawing.
        SelectObject(memory, old);
        DeleteDC(memory);
        x += info.bmWidth + 4;
    }
    String text = GetEntry(static_cast<std::uint16_t>(item->itemID));
    SetBkMode(item->hDC, TRANSPARENT);
    SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT r = item->rcItem;
    r.left = x;
    DrawText(item->hDC, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    answer = TRUE;
    return true;
}
