// The items of a list box and which of them are chosen: texts, item data,
// heights, the selection of each kind, the caret and the anchor. Knows
// nothing of windows, drawing or input.
#pragma once

#include "win/types.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

enum class SelectionKind { single, multiple, extended };

struct ListItem {
    std::string text;           // empty in a list that keeps no strings
    DWORD data { 0 };
    int height { 0 };           // for lists of variable height only
    bool selected { false };    // multiple and extended selection
};

// How many items one list holds at most (LB_ERRSPACE beyond). Lowered by
// tests through set_list_capacity; 0 puts the default back.
std::size_t list_capacity();
void set_list_capacity(std::size_t items);

class ListModel {
public:
    explicit ListModel(SelectionKind kind) : m_kind(kind) {}

    SelectionKind kind() const { return m_kind; }
    bool multiple() const { return m_kind != SelectionKind::single; }
    int count() const { return static_cast<int>(m_items.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const ListItem& item(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    ListItem& item(int index) { return m_items[static_cast<std::size_t>(index)]; }

    // Puts an item at index (-1 or count(): the end). The index it took,
    // LB_ERR for an index past the end, LB_ERRSPACE when the list is full.
    int insert(int index, ListItem item);
    // Where a new item goes in a sorted list: before the first item that
    // compares greater; compare(i) < 0 when the new item sorts before item i.
    int sorted_position(const std::function<int(int)>& compare) const;
    bool erase(int index);
    void clear();

    // Single selection: the selected item or -1. Multiple: the caret.
    int current() const;
    // Single selection: selects index (-1: none). False for a bad index.
    bool select_single(int index);
    bool is_selected(int index) const;
    // Multiple and extended selection: one item or all (-1).
    bool set_selected(int index, bool on);
    // Every item from first to last (either order), kept inside the list.
    bool set_range(int first, int last, bool on);
    // Only this item chosen (-1: none), in any selection kind.
    void select_only(int index);
    int selected_count() const;
    std::vector<int> selected_items() const;

    // The first item after `after` (wrapping, -1 from the top) whose text
    // starts with `text` ignoring case, or equals it when exact; -1 if none.
    int find_text(int after, std::string_view text, bool exact) const;
    // The same over item data, for lists without strings.
    int find_data(int after, DWORD data) const;

    // The item with the focus rectangle, -1 in an empty list.
    int caret() const { return m_caret; }
    bool set_caret(int index);
    // Where an extended selection's Shift ranges start.
    int anchor() const { return m_anchor; }
    void set_anchor(int index) { m_anchor = valid(index) ? index : -1; }

private:
    void fix_after_erase(int index);

    SelectionKind m_kind;
    std::vector<ListItem> m_items;
    int m_single { -1 };
    int m_caret { -1 };
    int m_anchor { -1 };
};

} // namespace controls
