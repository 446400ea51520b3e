// The seven-slot window list.
#include "common/window_list.h"

#include <new>

CWinItem::CWinItem(const std::string& name, std::uint16_t command, CDlgAbs** window_slot)
    : m_name(name)
    , m_command(command)
    , m_window_slot(window_slot)
{
}

int CWinLst::SetAt(int slot, const std::string& name, std::uint16_t command, CDlgAbs** window_slot)
{
    if (!valid(slot))
        return 0;
    // An item that cannot be had leaves the slot empty; the slot number was
    // good, so the answer is still non-zero.
    try {
        m_items[slot] = std::make_unique<CWinItem>(name, command, window_slot);
    } catch (const std::bad_alloc&) {
        m_items[slot].reset();
    }
    return 1;
}

CWinItem* CWinLst::GetAt(int slot) const
{
    return valid(slot) ? m_items[slot].get() : nullptr;
}

int CWinLst::RemoveAt(int slot)
{
    if (!valid(slot))
        return 0;
    m_items[slot].reset();
    return 1;
}

void CWinLst::RemoveAll()
{
    for (int slot = 0; slot < SLOTS; ++slot)
        RemoveAt(slot);
}
