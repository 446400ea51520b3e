// The list-box item model: inserting within the capacity, the selection of
// each kind kept consistent with the caret and anchor as items come and go.
#include "controls/listbox_model.h"

#include "kernel/ansi_chars.h"
#include "win/user.h"

#include <algorithm>

namespace controls {

namespace {

// Indices travel in 16-bit words, and -1 is LB_ERR: 32767 is the last one.
constexpr std::size_t k_default_capacity = 32767;
// Shared by the lists of the whole process; insert checks it, so lowering it removes no items
// already held.
std::size_t g_capacity = k_default_capacity;

bool starts_with_folded(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size())
        return false;
    return kernel::ansi_same_text(text.substr(0, prefix.size()), prefix);
}

} // namespace

std::size_t list_capacity() { return g_capacity; }

// Zero restores the default, and larger values are cut to it so that indices still fit.
void set_list_capacity(std::size_t items) { g_capacity = items ? std::min(items, k_default_capacity) : k_default_capacity; }

// Returns the index used, LB_ERR for a bad position or LB_ERRSPACE at capacity; -1 appends. A
// failed insert changes nothing.
int ListModel::insert(int index, ListItem item) {
    if (index == -1)
        index = count();
    if (index < 0 || index > count())
        return LB_ERR;
    if (m_items.size() >= g_capacity)
        return LB_ERRSPACE;
    item.selected = false;
    m_items.insert(m_items.begin() + index, std::move(item));
    // The selection, caret and anchor follow their items: with the caret on 2, inserting at 2
    // moves it to 3. An unset -1 is below any index here and stays.
    if (m_single >= index)
        ++m_single;
    if (m_caret >= index)
        ++m_caret;
    if (m_anchor >= index)
        ++m_anchor;
    // The first item put into an empty list gets the caret, but is not selected.
    if (m_caret < 0)
        m_caret = 0;
    return index;
}

// `compare` gives a negative value when the new item sorts before the item at the index passed.
// Equal items send the search right, so a new one lands after its equals. The list must already be
// in that order.
int ListModel::sorted_position(const std::function<int(int)>& compare) const {
    // Binary search for the first item the new one sorts before.
    int lo = 0, hi = count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (compare(mid) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Expects the item to be gone already, so count() is the new count. A selection or anchor on the
// erased item becomes -1.
void ListModel::fix_after_erase(int index) {
    auto shift = [&](int& i) {
        if (i == index)
            i = -1;
        else if (i > index)
            --i;
    };
    shift(m_single);
    shift(m_anchor);
    // A caret on the erased item stays at the same index, now on the item that followed. If the
    // last item went, it steps back: erasing item 4 of 5 moves it from 4 to 3.
    if (m_caret > index || (m_caret == index && m_caret == count()))
        --m_caret;
    if (count() == 0)
        m_caret = -1;
}

bool ListModel::erase(int index) {
    if (!valid(index))
        return false;
    m_items.erase(m_items.begin() + index);
    fix_after_erase(index);
    return true;
}

void ListModel::clear() {
    m_items.clear();
    m_single = m_caret = m_anchor = -1;
}

int ListModel::current() const { return multiple() ? m_caret : m_single; }

// -1 clears the selection but leaves the caret where it was, while a valid index moves both.
bool ListModel::select_single(int index) {
    if (index != -1 && !valid(index))
        return false;
    m_single = index;
    if (index >= 0)
        m_caret = index;
    return true;
}

// Multiple and extended lists keep a flag in each item; a single-selection list keeps only the
// index m_single.
bool ListModel::is_selected(int index) const {
    if (!valid(index))
        return false;
    return multiple() ? item(index).selected : index == m_single;
}

bool ListModel::set_selected(int index, bool on) {
    if (!multiple())
        return false;
    // Here -1 means the whole list, as opposed to the single item otherwise.
    if (index == -1) {
        for (ListItem& it : m_items)
            it.selected = on;
        return true;
    }
    if (!valid(index))
        return false;
    item(index).selected = on;
    return true;
}

bool ListModel::set_range(int first, int last, bool on) {
    if (!multiple() || count() == 0)
        return false;
    if (first > last)
        std::swap(first, last);
    // A range wholly outside the list fails, while one partly outside is cut: in 5 items, 7 to 3
    // is swapped and sets 3 and 4.
    if (first >= count() || last < 0)
        return false;
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    for (int i = first; i <= last; ++i)
        item(i).selected = on;
    return true;
}

void ListModel::select_only(int index) {
    if (!multiple()) {
        select_single(index);
        return;
    }
    // An index outside the list matches no item, so it clears the selection.
    for (int i = 0; i < count(); ++i)
        item(i).selected = i == index;
}

int ListModel::selected_count() const {
    if (!multiple())
        return m_single >= 0 ? 1 : 0;
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const ListItem& it) { return it.selected; }));
}

std::vector<int> ListModel::selected_items() const {
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (is_selected(i))
            out.push_back(i);
    return out;
}

bool ListModel::set_caret(int index) {
    if (!valid(index))
        return false;
    m_caret = index;
    return true;
}

int ListModel::find_text(int after, std::string_view text, bool exact) const {
    int n = count();
    if (n == 0)
        return -1;
    int start = (after < -1 || after >= n) ? -1 : after;
    // Starts after `after`, wraps round and tries `after` itself last: with 4 items and after 2
    // the order is 3, 0, 1, 2. A start of -1 searches from item 0.
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        const std::string& t = item(i).text;
        if (exact ? kernel::ansi_same_text(t, text) : starts_with_folded(t, text))
            return i;
    }
    return -1;
}

int ListModel::find_data(int after, DWORD data) const {
    int n = count();
    int start = (after < -1 || after >= n) ? -1 : after;
    // Same wrapping order as find_text. In an empty list the loop body does not run, so there is
    // no division by zero.
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        if (item(i).data == data)
            return i;
    }
    return -1;
}

} // namespace controls
