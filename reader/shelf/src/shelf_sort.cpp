// The heap sort of an index array over book entries or bookshelf records,
// and the comparisons of each key.
#include "shelf/shelf_sort.h"

#include <common/date_time.h>
#include <common/text_utilities.h>

#include <utility>

namespace {

template <class Record>
using Comparison = int (*)(const Record* records, std::size_t i, std::size_t j, const std::uint16_t* index);

// Newest first; a text without month, day and year counts as undated and
// comes last, like a null one.
int CompareDateTexts(const char* a, const char* b)
{
    std::int32_t date_a = 0, time_a = 0, date_b = 0, time_b = 0;
    ParseDateTime(a, &date_a, &time_a);
    ParseDateTime(b, &date_b, &time_b);
    if (date_a != date_b)
        return date_a > date_b ? -1 : 1;
    if (time_a != time_b)
        return time_a > time_b ? -1 : 1;
    return 0;
}

// The comparisons of the keys: a text field of the records, or a date field.
template <class Record, const char* Record::*Field>
int CompareText(const Record* r, std::size_t i, std::size_t j, const std::uint16_t* index)
{
    return SafeStrCmp(r[index[i]].*Field, r[index[j]].*Field);
}

template <class Record, const char* Record::*Field>
int CompareDate(const Record* r, std::size_t i, std::size_t j, const std::uint16_t* index)
{
    return CompareDateTexts(r[index[i]].*Field, r[index[j]].*Field);
}

// Sifts index[c] down within the first d positions.
template <class Record>
void SiftDown(const Record* records, std::size_t c, std::size_t d, std::uint16_t* index, Comparison<Record> compare)
{
    for (std::size_t f = 2 * c + 1; f < d; c = f, f = 2 * f + 1) {
        if (f + 1 < d && compare(records, f, f + 1, index) < 0)
            ++f;
        if (compare(records, c, f, index) >= 0)
            return;
        std::swap(index[c], index[f]);
    }
}

template <class Record>
void HeapSortIndex(const Record* records, std::uint16_t* index, std::size_t n, Comparison<Record> compare)
{
    if (n < 2)
        return;
    for (std::size_t k = n / 2; k-- > 0;)
        SiftDown(records, k, n, index, compare);
    for (std::size_t m = n - 1; m-- > 0;) {
        std::swap(index[m + 1], index[0]);
        SiftDown(records, 0, m + 1, index, compare);
    }
}

template <class Record>
SHELFRC Sort(std::span<const Record> records, Comparison<Record> compare, std::uint16_t* index)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        index[i] = static_cast<std::uint16_t>(i);
    if (compare == nullptr)
        return SHELFRC_LIBRARY;
    HeapSortIndex(records.data(), index, records.size(), compare);
    return SHELFRC_OK;
}

} // namespace

SHELFRC SortBookList(std::span<const SHELFBOOK> entries, std::uint16_t key, std::uint16_t* index)
{
    static constexpr Comparison<SHELFBOOK> BY_KEY[] = {
        CompareText<SHELFBOOK, &SHELFBOOK::name>, CompareText<SHELFBOOK, &SHELFBOOK::shelf_title>,
        CompareDate<SHELFBOOK, &SHELFBOOK::shelf_date>, CompareText<SHELFBOOK, &SHELFBOOK::shelf_docnum>
    };
    return Sort(entries, key >= 1 && key <= 4 ? BY_KEY[key - 1] : nullptr, index);
}

SHELFRC SortBookList(std::span<const SHELFHDR> records, std::uint16_t key, std::uint16_t* index)
{
    static constexpr Comparison<SHELFHDR> BY_KEY[] = { CompareText<SHELFHDR, &SHELFHDR::shelf_name>,
                                                       CompareText<SHELFHDR, &SHELFHDR::title>,
                                                       CompareDate<SHELFHDR, &SHELFHDR::stamp> };
    return Sort(records, key >= 1 && key <= 3 ? BY_KEY[key - 1] : nullptr, index);
}
