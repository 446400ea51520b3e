// What book lists and bookshelf lists do alike: records reached through sort
// orders, orders built on demand, subsets of copies chosen by position or by
// a wildcard pattern.
#pragma once

#include "shelf/shelf_sort.h"
#include "shelf/wildcard_pattern.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <string>

namespace shelf_detail {

inline bool same_text(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

template <class Record, std::size_t N>
Record* record_at(std::vector<Record>& records, const std::array<ShelfOrder, N>& orders, std::uint16_t key,
                  std::uint16_t position)
{
    if (key < 1 || key > N || !orders[key - 1] || position >= orders[key - 1]->size())
        return nullptr;
    const std::uint16_t number = (*orders[key - 1])[position];
    return number < records.size() ? &records[number] : nullptr;
}

template <class Record, std::size_t N>
SHELFRC build_order(const std::vector<Record>& records, std::array<ShelfOrder, N>& orders, std::uint16_t key)
{
    if (key < 1 || key > N)
        return SHELFRC_SORTFAILED;
    if (orders[key - 1])
        return SHELFRC_OK;
    try {
        std::vector<std::uint16_t> order(records.size());
        if (SortBookList(std::span<const Record>(records), key, order.data()) != SHELFRC_OK)
            return SHELFRC_SORTFAILED;
        orders[key - 1] = std::move(order);
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    return SHELFRC_OK;
}

template <std::size_t N>
void drop_orders(std::array<ShelfOrder, N>& orders)
{
    for (ShelfOrder& order : orders)
        order.reset();
}

// The position of entry number in the order of key, or -7.
template <std::size_t N>
int position_of_number(const std::array<ShelfOrder, N>& orders, std::uint16_t key, std::size_t number)
{
    if (key < 1 || key > N || !orders[key - 1])
        return SHELFRC_NOPOSITION;
    const std::vector<std::uint16_t>& order = *orders[key - 1];
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == number)
            return static_cast<int>(i);
    return SHELFRC_NOPOSITION;
}

// The position, in the order of key over records, of the record that shares
// the name text (the same pointer: subset records are copies), or -7.
template <class Record, std::size_t N, class Name>
int position_of_name(const std::vector<Record>& records, const std::array<ShelfOrder, N>& orders, std::uint16_t key,
                     const char* name, Name name_of)
{
    if (name == nullptr || key < 1 || key > N || !orders[key - 1])
        return SHELFRC_NOPOSITION;
    const std::vector<std::uint16_t>& order = *orders[key - 1];
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] < records.size() && name_of(records[order[i]]) == name)
            return static_cast<int>(i);
    return SHELFRC_NOPOSITION;
}

// Copies of the records at positions (of the order of key over the source), in
// that order.
template <class Record, class At>
SHELFRC copy_positions(const std::uint16_t* positions, std::uint16_t count, At at, std::vector<Record>& out)
{
    try {
        for (std::uint16_t i = 0; i < count; ++i)
            if (const Record* record = at(positions[i]))
                out.push_back(*record);
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    return SHELFRC_OK;
}

inline std::string upper_case(const char* text)
{
    std::string copy = text ? text : "";
    AnsiUpperBuff(copy.data(), static_cast<UINT>(copy.size()));
    return copy;
}

// Kind 2: a blank-separated word of the upper-cased title matches; other
// kinds: the name as stored matches. The pattern is upper-cased first.
template <class Record, class Title, class Name>
SHELFRC select_by_pattern(const std::vector<Record>& records, const char* pattern, std::uint16_t kind, Title title_of,
                          Name name_of, std::vector<Record>& out)
{
    const CompiledPattern compiled = CompilePattern(upper_case(pattern));
    try {
        for (const Record& record : records) {
            bool matched = false;
            if (kind == 2) {
                const char* title = title_of(record);
                if (title == nullptr || *title == '\0')
                    continue;
                const std::string words = upper_case(title);
                std::size_t start = 0;
                while (!matched && start <= words.size()) {
                    std::size_t blank = words.find(' ', start);
                    if (blank == std::string::npos)
                        blank = words.size();
                    if (blank > start)
                        matched = MatchPattern(std::string_view(words).substr(start, blank - start), compiled) == 0;
                    start = blank + 1;
                }
            } else if (const char* name = name_of(record)) {
                matched = MatchPattern(name, compiled) == 0;
            }
            if (matched)
                out.push_back(record);
        }
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    return out.empty() ? SHELFRC_NOMATCH : SHELFRC_OK;
}

} // namespace shelf_detail
