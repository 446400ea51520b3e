// The topics list: the book's contents as a tree of items with expand and
// collapse, built from the contents topic's entries or from the topics'
// own headings, 700 items a batch.
#include "book_records.h"
#include "book_text.h"
#include "navigator_lists.h"

#include <new>

namespace {

// Also the number of titles held in memory: the titles of later items are read from the book when
// asked for.
constexpr std::uint16_t batch_size = 700;

std::string after_blanks(std::string_view text) {
    const std::size_t at = text.find_first_not_of(' ');
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at));
}

// A "CTOCE" record: the level digit at unit 7, the entry number from unit 11
// up to a blank, then the title.
void BkReadContentsEntry(const std::string& record, BKNAVITEM& item, std::string& title) {
    // For any other record, item and title keep the caller's values. "CTOCE 2   1.3 Files" gives
    // level 2, number "1.3" and title "Files".
    if (!starts_with(record, "CTOCE"))
        return;
    if (record.size() > 6 && record[6] >= '0' && record[6] <= '9')
        item.level = static_cast<std::uint16_t>(record[6] - '0');
    const std::string rest = record.size() > 10 ? record.substr(10) : std::string();
    // Without a blank the whole rest is the number and the title stays as it was.
    const std::size_t blank = rest.find(' ');
    item.text = rest.substr(0, blank);
    if (blank != std::string::npos)
        title = after_blanks(rest.substr(blank + 1));
}

// The level of a heading: the digit after a blank in the "CHDLEVEL" text
// from its third character on, else the dots of the heading number.
std::uint16_t heading_level(const std::string& level, const std::string& number) {
    // The search starts at index 2, so "xx 3" gives level 3. Once a blank is found the dots are no
    // longer considered: without a digit behind it the level is 0.
    const std::size_t blank = level.size() > 2 ? level.find(' ', 2) : std::string::npos;
    if (blank != std::string::npos)
        return blank + 1 < level.size() && level[blank + 1] >= '0' && level[blank + 1] <= '9'
                   ? static_cast<std::uint16_t>(level[blank + 1] - '0')
                   : 0;
    if (number.size() < 2)
        return 0;
    std::uint16_t dots = 0;
    std::size_t last = 0;
    // Starts at 1, so a dot in front of the number does not count as a level.
    for (std::size_t i = 1; i < number.size(); ++i)
        if (number[i] == '.') {
            ++dots;
            last = i;
        }
    // A single dot followed by '0' is a top heading: "1.0" gives 0, "1.2" gives 1, and "1.2.3"
    // with two dots gives 2.
    if (dots == 1)
        return last + 1 < number.size() && number[last + 1] == '0' ? 0 : 1;
    return dots;
}

// The title starts at the third unit; a shorter value gives an empty title.
std::string title_of(const BKCURSOR& cursor, const std::uint16_t* st) {
    return book_length(st) >= 2 ? ansi_of(cursor, st + 2) : std::string();
}

// Reads the heading of the current topic.
void BkReadTopicHeading(const BKCURSOR& cursor, BKNAVITEM& item, std::string* title) {
    // Expects the cursor inside the topic and moves it. A tag that cannot be read is not reported:
    // the number stays empty or the level falls back to the dots.
    std::uint16_t value[LBR_VALUE_UNITS] {};
    if (BkCursorFindTagFrom(cursor, 0, "SH", value) == 0)
        item.text = ansi_of(cursor, value);
    std::string level;
    if (BkCursorFindTagFrom(cursor, 0, "CHDLEVEL", value) == 0)
        level = ansi_of(cursor, value);
    // Needs `item.text` filled in before, since the number's dots are the fallback.
    item.level = heading_level(level, item.text);
    if (title != nullptr && BkCursorFindTagFrom(cursor, 0, "ST", value) == 0)
        *title = title_of(cursor, value);
}

// Numbers run from 1 in list order, so `items[number - 1]` is the item itself; the lookup and
// toggle code relies on that.
BKRC add_item(BKLIST& list, BKNAVITEM& item, std::string title) {
    item.number = static_cast<std::uint16_t>(list.built + 1);
    const BKRC rc = append_node(list, item);
    if (rc != BKRC_OK)
        return rc;
    // `built` already counts the new item here: item 700 keeps its title, item 701 does not. The
    // titles thus stay a gapless front part of the list, under the same indexes as the items.
    if (list.built <= batch_size)
        list.titles.push_back(std::move(title));
    // Whether an item has children shows when its successor arrives: if that one lies deeper, the
    // item before it is marked as an open parent.
    if (list.built >= 2 && list.items[list.built - 2]->level < item.level)
        list.items[list.built - 2]->marker = '-';
    return BKRC_OK;
}

// Adds the next items and leaves `next_record` where the following batch resumes. In contents mode
// that field is a record of the contents topic, otherwise it is a topic number.
void fill_batch(BKLIST& list) {
    const BKCURSOR& cursor = *list.cursor;
    SavedPosition saved(cursor);
    if (list.contents_topic != 0 && (BkCursorGoToTopic(cursor, list.contents_topic) != 0 ||
                                     BkCursorSeekRecord(cursor, list.next_record) != 0))
        return;
    for (std::uint16_t made = 0; made < batch_size && list.built < list.total; ++made) {
        BKNAVITEM item;
        item.marker = ' ';
        std::string title;
        if (list.contents_topic != 0) {
            // Taken before the read, as the place from which BkGetTopicTexts reads the same entry
            // again; the number after the read is where the next batch goes on.
            item.record = static_cast<std::uint16_t>(LbrGetRecordNumber(cursor.document));
            std::string record;
            const LBRRC rc = read_ansi_record(cursor, 0, record);
            // A result of 1 ends the list for good; another failure just stops this batch.
            if (rc == 1)
                end_list(list);
            if (rc != 0)
                return;
            list.next_record = static_cast<std::uint16_t>(LbrGetRecordNumber(cursor.document));
            BkReadContentsEntry(record, item, title);
        } else {
            const LBRRC rc = BkCursorGoToTopic(cursor, list.next_record);
            if (rc == 1)
                end_list(list);
            if (rc != 0)
                return;
            ++list.next_record;
            // `built` does not count this item yet, so `<` here picks the same 700 items as `<=`
            // in add_item, and later topics are spared the title search.
            BkReadTopicHeading(cursor, item, list.built < batch_size ? &title : nullptr);
        }
        if (add_item(list, item, std::move(title)) != BKRC_OK)
            return;
    }
}

bool ensure_topics(BKLIST& list, std::uint32_t wanted) { return ensure_items(list, wanted, fill_batch); }

// The item at visible position v (1-based), or null.
BKNAVITEM* visible_item(BKLIST& list, std::uint32_t v) {
    v &= 0xFFFF;
    if (v == 0 || v > list.reported)
        return nullptr;
    // With the index in force, positions count the visible items alone.
    if ((list.flags & BKLIST_VISIBLE_INDEX) != 0)
        return v <= list.visible.size() ? list.visible[v - 1] : nullptr;
    // Without the index nothing is hidden and position v is item v, which may first have to be
    // built.
    return ensure_topics(list, v) ? list.items[v - 1] : nullptr;
}

// Covers the items built so far, so callers build the whole list first. The index borrows its
// pointers from `items`.
void BkRebuildVisibleIndex(BKLIST& list) {
    list.visible.clear();
    for (BKNAVITEM* item : list.items)
        if ((item->flags & BKITEM_VISIBLE) != 0)
            list.visible.push_back(item);
    list.visible_index_count = static_cast<std::uint16_t>(list.visible.size());
    list.reported = list.visible_index_count;
    list.flags |= BKLIST_VISIBLE_INDEX;
}

// Index of the first item after i's subtree.
std::size_t subtree_end(const BKLIST& list, std::size_t i) {
    // Items lie in book order, so a subtree is the run of deeper items behind its root. For levels
    // 0, 1, 2, 1, 0 the subtree of item 0 ends at 4 and that of item 1 at 3.
    std::size_t j = i + 1;
    while (j < list.items.size() && list.items[j]->level > list.items[i]->level)
        ++j;
    return j;
}

void set_visible(BKNAVITEM& item, bool visible) {
    item.flags = visible ? (item.flags | BKITEM_VISIBLE) : (item.flags & ~BKITEM_VISIBLE);
}

// Shows the children of item i as they were left: a child with children of
// its own keeps them, and is marked '+' when any of them is hidden.
void expand(BKLIST& list, std::size_t i) {
    list.items[i]->marker = '-';
    const std::size_t end = subtree_end(list, i);
    for (std::size_t j = i + 1; j < end;) {
        BKNAVITEM& child = *list.items[j];
        set_visible(child, true);
        const std::size_t child_end = subtree_end(list, j);
        // Collapsing a parent hides its whole subtree but leaves the markers inside. With A over B
        // over C, opening A again shows B, finds C hidden and turns B's '-' into '+'.
        if (child.marker != ' ' && child.marker != 0) {
            bool hidden = false;
            for (std::size_t k = j + 1; k < child_end; ++k)
                hidden = hidden || (list.items[k]->flags & BKITEM_VISIBLE) == 0;
            if (hidden)
                child.marker = '+';
        }
        // Jumps over a child's subtree so that the grandchildren keep their visible flags.
        j = child.marker == ' ' || child.marker == 0 ? j + 1 : child_end;
    }
}

void collapse(BKLIST& list, std::size_t i) {
    list.items[i]->marker = '+';
    // Hides every descendant but leaves its marker; expand corrects the markers when the children
    // are shown again.
    for (std::size_t j = i + 1; j < subtree_end(list, i); ++j)
        set_visible(*list.items[j], false);
}

bool all_visible(const BKLIST& list) {
    for (const BKNAVITEM* item : list.items)
        if ((item->flags & BKITEM_VISIBLE) == 0)
            return false;
    return true;
}

} // namespace

// A list that exists already is kept as it is. Otherwise the list gets its full count at once, but
// just the first batch of items; the others are built when a position beyond them is asked for.
BKRC BkBuildTopicsList(BKNAVSET& set) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    if (set.topics != nullptr)
        return BKRC_OK;
    BKRC result = new_list(set, set.topics);
    if (result != BKRC_OK)
        return result;
    BKLIST& list = *set.topics;
    const BKCURSOR& cursor = *list.cursor;
    SavedPosition saved(cursor);
    std::uint16_t value[LBR_VALUE_UNITS] {};
    LBRRC rc = BkCursorGoToTopic(cursor, 0);
    if (rc == 0)
        rc = BkCursorFindTag(cursor, 0, "CTOPICS=", value, 1);
    if (rc != 0 && rc != 1)
        return BkMapLibraryError(rc);
    // A book without "CTOPICS=" has a count of 0 and is not an error.
    const std::uint32_t topic_count = rc == 0 ? read_decimal(value) : 0;

    result = BkGetBookParts(set.book, &set.parts);
    if (result != BKRC_OK)
        return result;
    list.contents_topic = set.parts.contents;
    if (list.contents_topic != 0) {
        rc = BkCursorGoToTopic(cursor, list.contents_topic);
        if (rc == 0)
            rc = BkCursorFindTagFrom(cursor, 0, "CTOCE", value);
        if (rc == 0) {
            // The base lies one before the first entry, so the difference to the last one is the
            // number of entries: base 4 and last record 84 give 80.
            list.base_record = static_cast<std::uint16_t>(LbrGetRecordNumber(cursor.document) - 1);
            const std::uint16_t last = find_last_record(cursor, "CTOCE", list.base_record);
            list.total = static_cast<std::uint16_t>(last - list.base_record);
            list.next_record = list.base_record;
            // If the entries and the topics differ in number, entry n need not be topic n. Label
            // mode then finds a target by the entry's number text and not by its position.
            if (topic_count != list.total)
                list.flags |= BKLIST_LABEL_MODE;
        } else {
            list.contents_topic = 0;
        }
    }
    // Also reached when a contents topic exists but holds no entry; the list is then made from the
    // headings, starting with topic 1.
    if (list.contents_topic == 0) {
        list.total = static_cast<std::uint16_t>(topic_count);
        list.next_record = 1;
    }
    list.reported = list.total;
    try {
        list.items.reserve(list.total);
        list.titles.reserve(std::min(list.total, batch_size));
    } catch (const std::bad_alloc&) {
        return BKRC_NOMEMORY;
    }
    list.seen[0] = 0xFFFF;
    fill_batch(list);
    return BKRC_OK;
}

// Counts the rows on show, including items that are not built yet.
std::uint16_t BkGetTopicsCount(const BKNAVSET& set) {
    return set.topics == nullptr ? 0 : set.topics->reported;
}

BKRC BkGetTopicsItem(BKNAVSET& set, std::uint32_t visible, BKNAVENTRY* entry) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    if (set.topics == nullptr)
        return BKRC_END;
    const BKNAVITEM* item = visible_item(*set.topics, visible);
    if (item == nullptr)
        return BKRC_END;
    entry->marker = item->marker;
    entry->level = item->level;
    copy_field(entry->number_text, sizeof entry->number_text, item->text);
    char title[256] {};
    // Passing null for the number makes the index mean the item's place in the list, even in label
    // mode; the number text has been copied from the item above.
    BkGetTopicTexts(set, item->number - 1u, title, nullptr);
    copy_field(entry->text, sizeof entry->text, title);
    return BKRC_OK;
}

// The topic is the item's own number, or in label mode the one looked up by its number text.
BKRC BkGetTopicsTarget(BKNAVSET& set, std::uint32_t visible, std::uint32_t* topic, std::uint16_t) {
    *topic = 0;
    if (book_closed(set))
        return BKRC_BADHANDLE;
    if (set.topics == nullptr)
        return BKRC_END;
    const BKNAVITEM* item = visible_item(*set.topics, visible);
    if (item == nullptr)
        return BKRC_END;
    *topic = (set.topics->flags & BKLIST_LABEL_MODE) != 0
                 ? BkGetLabelTopic(item->text.c_str(), *set.topics->cursor)
                 : item->number;
    return BKRC_OK;
}

BKRC BkToggleTopicsItem(BKNAVSET& set, std::uint32_t visible) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    if (set.topics == nullptr)
        return BKRC_END;
    BKLIST& list = *set.topics;
    BKNAVITEM* item = visible_item(list, visible);
    if (item == nullptr)
        return BKRC_END;
    // An item without children has nothing to toggle, which counts as success.
    if (item->marker != '-' && item->marker != '+')
        return BKRC_OK;
    // A subtree may reach past the items built so far.
    ensure_topics(list, list.total);
    // The position in the full list comes from the item's number, since `visible` counts visible
    // rows and differs once something is hidden.
    const std::size_t i = item->number - 1u;
    if (item->marker == '-')
        collapse(list, i);
    else
        expand(list, i);
    // With nothing hidden the index is dropped and positions equal item numbers again; otherwise
    // it is made anew from the flags just changed.
    if (all_visible(list)) {
        list.flags &= ~BKLIST_VISIBLE_INDEX;
        list.visible.clear();
        list.reported = list.total;
    } else {
        BkRebuildVisibleIndex(list);
    }
    return BKRC_OK;
}

// A `flag` of 1 opens the whole tree, any other value closes it. The whole list is built first, so
// that no later batch adds items the change has not reached.
BKRC BkExpandAllTopics(BKNAVSET& set, std::uint16_t flag) {
    if (book_closed(set))
        return BKRC_BADHANDLE;
    if (set.topics == nullptr)
        return BKRC_END;
    BKLIST& list = *set.topics;
    ensure_topics(list, list.total);
    bool changed = false;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        BKNAVITEM& item = *list.items[i];
        if (flag == 1) {
            // Has to be worked out before the marker and the flag are overwritten below.
            changed = changed || item.marker == '+' || (item.flags & BKITEM_VISIBLE) == 0;
            if (item.marker == '+')
                item.marker = '-';
            set_visible(item, true);
        } else if (item.marker == '-') {
            collapse(list, i);
            changed = true;
            // Goes on behind the subtree just hidden; the -1 makes up for the loop's own step. For
            // levels 0, 1, 2, 0, collapsing item 0 sets i to 2 and the loop continues at 3.
            i = subtree_end(list, i) - 1;
        }
    }
    if (flag == 1) {
        list.reported = list.total;
        list.flags &= ~BKLIST_VISIBLE_INDEX;
        list.visible.clear();
        if (changed)
            list.flags |= BKLIST_EXPANDED_ALL;
    } else if (changed) {
        BkRebuildVisibleIndex(list);
    }
    return BKRC_OK;
}

// `topicIndex` counts from 0. A caller that passes `number` provides at least 60 bytes. Both texts
// are emptied first, so they are valid strings on failure too.
BKRC BkGetTopicTexts(BKNAVSET& set, std::uint32_t topicIndex, char (&title)[256], char* number) {
    title[0] = 0;
    if (number != nullptr)
        number[0] = 0;
    if (book_closed(set))
        return BKRC_BADHANDLE;
    if (set.topics == nullptr || set.topics->cursor == nullptr)
        return BKRC_ABSENT;
    BKLIST& list = *set.topics;
    const BKCURSOR& cursor = *list.cursor;
    const bool label_mode = (list.flags & BKLIST_LABEL_MODE) != 0;
    // In label mode a call that wants the number means a topic, not a list entry, so it skips the
    // items and reads the topic's own heading.
    if ((!label_mode || number == nullptr) && topicIndex < list.built) {
        const BKNAVITEM& item = *list.items[topicIndex];
        if (number != nullptr)
            copy_field(number, 60, item.text);
        if (topicIndex < list.titles.size()) {
            copy_field(title, sizeof title, list.titles[topicIndex]);
            return BKRC_OK;
        }
        // Past the held titles, the entry is read again from its stored record. If that fails the
        // title stays empty and the call still succeeds.
        if (list.contents_topic != 0) {
            SavedPosition saved(cursor);
            std::string record;
            if (BkCursorGoToTopic(cursor, list.contents_topic) == 0 &&
                BkCursorSeekRecord(cursor, item.record) == 0 && read_ansi_record(cursor, 0, record) == 0) {
                BKNAVITEM entry;
                std::string text;
                BkReadContentsEntry(record, entry, text);
                copy_field(title, sizeof title, text);
            }
            return BKRC_OK;
        }
        // A list made from headings has no entry record to go back to, so number and title are
        // both read from the topic below.
        if (number != nullptr)
            number[0] = 0;
    }
    // The topic number is one higher and has to fit 16 bits: 65534 becomes topic 65535, while
    // 65535 would wrap to 0.
    if (topicIndex >= 0xFFFF)
        return BKRC_ABSENT;
    SavedPosition saved(cursor);
    if (BkCursorGoToTopic(cursor, static_cast<std::uint16_t>(topicIndex + 1)) != 0)
        return BKRC_ABSENT;
    BKNAVITEM heading;
    std::string text;
    BkReadTopicHeading(cursor, heading, &text);
    if (number != nullptr)
        copy_field(number, 60, heading.text);
    copy_field(title, sizeof title, text);
    return BKRC_OK;
}
