// The document's fixed list of its seven navigator dialogs: menu text,
// Window-menu command and where the document keeps the dialog's pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CDlgAbs;

class CWinItem {
public:
    // The slot is borrowed: the document that holds the pointer outlives the list.
    CWinItem(const std::string& name, std::uint16_t command, CDlgAbs** window_slot);
    virtual ~CWinItem() = default;

    std::string GetName() const { return m_name; }
    std::uint16_t GetCommand() const { return m_command; }
    // The caller reads the window pointer through it and checks it for null.
    CDlgAbs** GetWindowSlot() const { return m_window_slot; }

private:
    std::string m_name;
    std::uint16_t m_command { 0 };
    CDlgAbs** m_window_slot { nullptr };
};

class CWinLst {
public:
    static constexpr int SLOTS = 7;

    CWinLst() = default;
    ~CWinLst() { RemoveAll(); }
    CWinLst(const CWinLst&) = delete;
    CWinLst& operator=(const CWinLst&) = delete;

    // Nonzero when the slot number is 0-6, also when the item could not be
    // made (the slot is then empty); an item already in the slot is replaced.
    int SetAt(int slot, const std::string& name, std::uint16_t command, CDlgAbs** window_slot);
    // Null for an empty slot or a number above 6.
    CWinItem* GetAt(int slot) const;
    // 0 for a number above 6, else 1 once the slot is empty.
    int RemoveAt(int slot);
    void RemoveAll();

private:
    static bool valid(int slot) { return slot >= 0 && slot < SLOTS; }

    std::unique_ptr<CWinItem> m_items[SLOTS];
};
