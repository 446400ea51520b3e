// The bookshelf's search index: found along the book search path, checked
// against the bookshelf after a read, and the in-index flags rebuilt from its topics.
#include "shelf/shelf_index.h"

#include "directory_list.h"
#include "library_session.h"
#include "list_orders.h"

#include <cstring>

using namespace shelf_detail;

namespace {

// The starting point for RebuildIndexFlags, which moves books one at a time from the outside count
// to the inside count.
void count_all_outside(SHELFLIST& list)
{
    list.outside_index = LiveCount(list);
    list.inside_index = 0;
}

void clear_in_index_flags(SHELFLIST& list)
{
    for (SHELFBOOK& entry : list.entries)
        if (entry.name != nullptr)
            entry.flags &= static_cast<std::uint16_t>(~SHELFBOOK_INDEXED);
}

bool any_in_index(const SHELFLIST& list)
{
    for (const SHELFBOOK& entry : list.entries)
        if ((entry.flags & SHELFBOOK_INDEXED) != 0)
            return true;
    return false;
}

} // namespace

std::optional<std::string> FindShelfIndexFile(const char* search_path, const SHELFLIST& list)
{
    if (list.index_name == nullptr || *list.index_name == '\0')
        return std::nullopt;
    std::string directories = search_path ? search_path : "";
    // The shelf's own folder comes last, so an index of the same name on the search path is
    // preferred.
    if (list.folder != nullptr)
        directories += std::string(";") + list.folder;
    for (const std::string& directory : split_directories(directories))
        if (!list_files(directory, list.index_name, "BKI").empty())
            return file_in(directory, list.index_name, "BKI");
    return std::nullopt;
}

// Compares the index's identification with the stamp kept in the shelf and rebuilds the in-index
// flags when they disagree. Needs the entries and both counts already filled in by the reader.
SHELFRC VerifyShelfIndex(SHELFLIST& list)
{
    if (list.index_path == nullptr)
        return SHELFRC_NOINDEX;
    LBRRC opened = LBR_OK;
    std::string identification;
    {
        // The inner block ends this session before RebuildIndexFlags starts its own.
        LibrarySession session(list.table_path);
        if (!session.started())
            return SHELFRC_LIBRARY;
        LibraryDocument index;
        opened = OpenIndex(session.handle(), list.index_path, 'Y', index);
        if (index.get() != 0) {
            uint16_t name[LBR_INDEXNAME_UNITS + 1] = {};
            LbrGoToTopic(index.get(), 0);
            if (LbrGetIndexName(index.get(), name) == LBR_OK) {
                // The buffer has one unit more than the name can fill, so there is always room for
                // this terminator.
                name[LBR_INDEXNAME_UNITS] = 0;
                identification = FromBookText(session.handle(), name);
            }
        }
    }
    // An index that does not open is as unusable as a damaged one: its books
    // are searched as books outside it.
    if (opened != LBR_OK && opened != LBR_INDEX_STALE && opened != LBR_INDEX_MISSING && opened != LBR_INDEX_CHANGED) {
        clear_in_index_flags(list);
        count_all_outside(list);
        // With this state set, RebuildIndexFlags refuses to work and AppendListEntry counts new
        // books as outside.
        list.index_state |= SHELFINDEX_UNUSABLE;
        return SHELFRC_NOINDEX;
    }
    const std::string stamp = list.index_stamp ? list.index_stamp : "";
    // A stamp longer than the identification cannot be its beginning.
    bool changed = stamp.empty() || stamp.size() > identification.size() ||
                   identification.compare(0, stamp.size(), stamp) != 0;
    // The new stamp is the beginning of the identification, cut to the old length: a 10-character
    // stamp is replaced by its first 10 characters. The list then agrees with the index that was
    // found.
    if (changed)
        list.index_stamp = list.texts.Store(identification.substr(0, stamp.size()));
    // Differing counts also force a rebuild, for example when the header promises 5 indexed books
    // but only 4 records were kept.
    if (opened != LBR_OK || changed || list.inside_index != list.index_books) {
        if (any_in_index(list))
            clear_in_index_flags(list);
        count_all_outside(list);
        RebuildIndexFlags(list);
    }
    list.index_state |= SHELFINDEX_VERIFIED;
    return SHELFRC_OK;
}

// Walks the index topics and marks the book each one belongs to. Flags already set are kept
// together with their topic, so a caller that wants a fresh result clears them and resets the
// counts first.
SHELFRC RebuildIndexFlags(SHELFLIST& list)
{
    if (list.index_path == nullptr || (list.index_state & SHELFINDEX_UNUSABLE) != 0) {
        list.index_state &= static_cast<std::uint16_t>(~SHELFINDEX_VERIFIED);
        return SHELFRC_NOINDEX;
    }
    LibrarySession session(list.table_path);
    if (!session.started())
        return SHELFRC_LIBRARY;
    LibraryDocument index;
    OpenIndex(session.handle(), list.index_path, 'N', index);
    if (index.get() == 0)
        return SHELFRC_NOINDEX;
    list.index_state &= static_cast<std::uint16_t>(~SHELFINDEX_REBUILD);
    list.index_books = 0;
    IndexTopicKeys keys;
    // The counter is wider than a topic number so that the loop can pass 65535 and end; a 16-bit
    // counter would wrap to 0.
    for (std::uint32_t topic = 1; topic <= 0xFFFF && LbrGoToTopic(index.get(), static_cast<uint16_t>(topic)) == LBR_OK;
         ++topic) {
        ReadIndexTopicKeys(index.get(), session.handle(), keys);
        for (SHELFBOOK& entry : list.entries) {
            // Name and document number must both agree. The date only has to be present; its value
            // is not compared. The null tests come first because the comparisons read the texts.
            if (entry.name == nullptr || entry.shelf_date == nullptr || entry.shelf_docnum == nullptr ||
                keys.name != entry.name || keys.docnum != entry.shelf_docnum)
                continue;
            // When two topics match the same book, the first one stays its index_topic and the
            // counts move only once.
            if ((entry.flags & SHELFBOOK_INDEXED) == 0) {
                entry.flags |= SHELFBOOK_INDEXED;
                entry.index_topic = static_cast<std::uint16_t>(topic);
                if (list.outside_index > 0)
                    --list.outside_index;
                ++list.inside_index;
            }
            // A topic belongs to one book at most: the first match in list order.
            break;
        }
        // Counts every topic reached, including those that match no book of this shelf.
        ++list.index_books;
    }
    if (any_in_index(list))
        list.index_state |= SHELFINDEX_VERIFIED;
    else
        list.index_state &= static_cast<std::uint16_t>(~SHELFINDEX_VERIFIED);
    return SHELFRC_OK;
}

void ReadIndexTopicKeys(LBRDOC index, LBRSESSION session, IndexTopicKeys& keys)
{
    auto value = [&](const char* tag) {
        uint16_t units[LBR_VALUE_UNITS + 1] = {};
        // A missing tag yields an empty text, so the reused keys object never carries a value over
        // from the previous topic.
        if (LbrFindTag(index, session, tag, units, 0) != LBR_OK)
            return std::string();
        units[LBR_VALUE_UNITS] = 0;
        return FromBookText(session, units);
    };
    keys.docnum = value("SH");
    keys.name = value("BKNAME=");
    keys.date = value("BKDATETIME=");
}

int AnyChosenInIndex(const std::uint16_t* positions, std::uint16_t count, std::uint16_t key, bool subset,
                     SHELFLIST& list)
{
    // A count of 0 means the whole list or subset; positions is then not read and may be null.
    const std::uint16_t books = count != 0 ? count : (subset ? SubsetLiveCount(list) : LiveCount(list));
    for (std::uint16_t i = 0; i < books; ++i) {
        const SHELFBOOK* entry = GetSortedEntry(key, count != 0 ? positions[i] : i, subset, list);
        if (entry != nullptr && (entry->flags & SHELFBOOK_INDEXED) != 0)
            return 1;
    }
    return 0;
}
