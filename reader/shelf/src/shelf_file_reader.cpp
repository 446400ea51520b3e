// Reading a bookshelf file: the whole of it into a book list, or only its
// header into a bookshelf record.
#include "shelf/shelf_file.h"

#include "shelf/shelf_file_handle.h"
#include "shelf/shelf_index.h"
#include "shelf_keys.h"

#include <new>

using namespace shelf_detail;

namespace {

// The state of one read of a whole bookshelf.
class ShelfReader {
public:
    ShelfReader(SHELFLIST& list, const char* search_path) : m_list(list), m_search_path(search_path) {}
    // False when reading stops here.
    bool Line(std::string_view line, std::size_t non_empty_lines);
    std::size_t records() const { return m_records; }
    std::size_t flag_lines() const { return m_flag_lines; }
    bool corrupt() const { return m_corrupt; }

private:
    // Lines are views into the file's text, which goes away with the ShelfFile, so whatever the
    // list keeps is stored in its own texts.
    const char* Store(std::string_view text) { return m_list.texts.Store(text); }
    // Null between records, so a book line that follows a flag line, or comes before the first
    // "SH", is ignored.
    SHELFBOOK* Record() { return m_open ? &m_list.entries.back() : nullptr; }
    bool StartRecord(std::string_view docnum);
    void KeepRecord();

    SHELFLIST& m_list;
    const char* m_search_path;
    ShelfDateDisplay m_display;
    // Both counts include removed books. They must agree at the end, since each "SH" is expected
    // to be closed by one flag line.
    std::size_t m_records { 0 };
    std::size_t m_flag_lines { 0 };
    bool m_open { false };  // a record was started by "SH" and not yet closed
    bool m_corrupt { false };
};

bool ShelfReader::StartRecord(std::string_view docnum)
{
    // Counted before the limit is tested. When the list is full, reading stops with one "SH" more
    // than flag lines, provided the earlier records were balanced, and ReadShelfFile then reports
    // the file as corrupt.
    ++m_records;
    if (m_list.entries.size() >= SHELF_MAX_ENTRIES)
        return false;
    SHELFBOOK& entry = m_list.entries.emplace_back();
    // The ordinal is the entry's index in the vector. After a kept book and a removed one, the
    // next book again gets ordinal 1, because the removed entry was popped.
    entry.ordinal = static_cast<std::uint16_t>(m_list.entries.size() - 1);
    entry.flags = SHELFBOOK_UNREAD;
    entry.shelf_docnum = Store(docnum);
    RaiseLongest(m_list.longest_docnum, entry.shelf_docnum);
    m_open = true;
    return true;
}

void ShelfReader::KeepRecord()
{
    SHELFBOOK& entry = m_list.entries.back();
    m_open = false;
    // The first index_books kept records are taken to be the indexed ones. With BKIBOOKS=2 the
    // third kept book counts as outside. This needs the BKSINDEX and BKIBOOKS lines to come before
    // the records, and VerifyShelfIndex may later correct the result.
    if (m_list.index_path != nullptr && m_list.entries.size() <= m_list.index_books) {
        entry.flags |= SHELFBOOK_INDEXED;
        ++m_list.inside_index;
    } else {
        entry.flags &= static_cast<std::uint16_t>(~SHELFBOOK_INDEXED);
        ++m_list.outside_index;
    }
}

bool ShelfReader::Line(std::string_view line, std::size_t non_empty_lines)
{
    std::string_view v;
    if (take_key(line, "SH", v))
        return StartRecord(v);
    if (take_key(line, "ST", v)) {
        if (SHELFBOOK* entry = Record()) {
            entry->shelf_title = Store(skip_blanks(v));
            RaiseLongest(m_list.longest_title, entry->shelf_title);
        }
    } else if (take_key(line, "BKNAME=", v)) {
        if (SHELFBOOK* entry = Record())
            entry->name = Store(skip_blanks(v));
    } else if (take_key(line, "DOSNAME=", v) || take_key(line, "QRXNAME=", v)) {
        // Either key fills the same path field. The flag records that the path came from the file,
        // and AppendShelfBook writes a DOSNAME line only when it is set.
        if (SHELFBOOK* entry = Record()) {
            entry->path = Store(v);
            entry->flags |= SHELFBOOK_DOSNAME;
        }
    } else if (take_key(line, "BKDATETIME=", v)) {
        SHELFBOOK* entry = Record();
        // An empty date leaves the date fields untouched, and RebuildIndexFlags passes over an
        // entry whose shelf_date is null.
        if (entry != nullptr && !v.empty()) {
            entry->shelf_date = Store(v);
            entry->display_date = Store(m_display.Format(entry->shelf_date));
            RaiseLongest(m_list.longest_date, entry->display_date);
        }
    } else if (line.substr(0, 8) == "BKFLAG=X") {
        // Counted even when no record is open, so a stray flag line upsets the balance with the
        // "SH" lines.
        ++m_flag_lines;
        if (m_open) {
            m_list.entries.pop_back();  // the next record takes its place
            m_open = false;
        }
    } else if (line.substr(0, 8) == "BKFLAG=I") {
        ++m_flag_lines;
        if (m_open)
            KeepRecord();
    } else if (take_key(line, "BKSHELF=", v)) {
        // The shelf name must be on the first line that is not empty. A second BKSHELF line
        // further down therefore also marks the file as corrupt.
        if (non_empty_lines != 1) {
            m_corrupt = true;
            return false;
        }
        m_list.shelf_name = Store(v);
    } else if (take_key(line, "BKSTITLE=", v)) {
        m_list.shelf_title = Store(skip_blanks(v));
    } else if (take_key(line, "BKSINDEX=", v)) {
        m_list.index_name = Store(skip_blanks(v));
        // The search also looks in list.folder, which ReadShelfFile sets before the first line is
        // read. If no index is found, index_path is left alone and an otherwise unset path makes
        // KeepRecord count the books as outside.
        if (*m_list.index_name != '\0')
            if (const auto found = FindShelfIndexFile(m_search_path, m_list))
                m_list.index_path = Store(*found);
    } else if (take_key(line, "BKIDATETIME=", v)) {
        m_list.index_stamp = Store(v);
    } else if (take_key(line, "BKSLEXIS=", v)) {
        m_list.lexis = Store(skip_blanks(v));
    } else if (take_key(line, "BKIBOOKS=", v)) {
        m_list.index_books = decimal_value(skip_blanks(v));
    }
    return true;
}

// Calls take(line, non-empty lines so far) for each line without its leading
// blanks, skipping empty ones, until take returns false.
template <class Take>
void for_each_line(std::string_view text, Take take)
{
    ShelfLineReader lines(text);
    std::string_view line;
    std::size_t offset = 0;
    std::size_t non_empty = 0;
    while (lines.Next(line, offset)) {
        line = skip_blanks(line);
        // The number goes up only for lines with content, so blank lines at the top do not keep
        // BKSHELF from being number 1.
        if (!line.empty() && !take(line, ++non_empty))
            return;
    }
}

} // namespace

SHELFRC ReadShelfFile(const char* path, const char* search_path, SHELFLIST& list)
{
    if (path == nullptr)
        return SHELFRC_NOFILE;
    // The shared lock lasts until this function returns, so it also covers the index check at the
    // end.
    const std::unique_ptr<ShelfFile> file = ShelfFile::Open(path, ShelfFile::Mode::read);
    if (!file)
        return SHELFRC_NOFILE;
    try {
        const std::string full = path;
        list.full_path = list.texts.Store(full);
        // Keeps everything up to and including the last backslash: "C:\BOOKS\MY.BKS" gives
        // "C:\BOOKS\", and a bare file name gives an empty folder.
        list.folder = list.texts.Store(full.substr(0, full.rfind('\\') == std::string::npos ? 0 : full.rfind('\\') + 1));
        ShelfReader reader(list, search_path);
        for_each_line(file->Text(), [&](std::string_view line, std::size_t n) { return reader.Line(line, n); });
        if (reader.corrupt() || reader.records() != reader.flag_lines())
            return SHELFRC_CORRUPT;
        list.table_path = ShelfTablePath();
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    // A shelf whose books are all flagged as removed ends here too. Its header fields are already
    // filled in by then.
    if (list.entries.empty())
        return SHELFRC_NOBOOKS;
    const SHELFRC rc = BuildEntryArray(list);
    // The result of the index check is not passed on: a shelf with an unusable index is still read
    // successfully, with its books counted as outside.
    if (rc == SHELFRC_OK && list.index_path != nullptr)
        VerifyShelfIndex(list);
    return rc;
}

SHELFRC ReadShelfHeader(SHELFHDR& record, SHELFDIR& dir)
{
    // Directory "C:\BOOKS", name "MY" and extension "BKS" give "C:\BOOKS\MY.BKS". Null parts count
    // as empty, and the dot is added in any case.
    std::string path = record.directory ? record.directory : "";
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    path += std::string(record.file_name ? record.file_name : "") + "." + (record.extension ? record.extension : "");
    const std::unique_ptr<ShelfFile> file = ShelfFile::Open(path, ShelfFile::Mode::read);
    if (!file)
        return SHELFRC_NOFILE;
    bool corrupt = false;
    try {
        ShelfDateDisplay display;
        auto store = [&](std::string_view text) { return dir.texts.Store(text); };
        for_each_line(file->Text(), [&](std::string_view line, std::size_t n) {
            std::string_view v;
            // A wrong first line marks the file as corrupt but does not stop the reading, so the
            // record still receives the header values that follow.
            if (n == 1 && !take_key(line, "BKSHELF=", v))
                corrupt = true;
            // The first book record ends the header; nothing after it is read.
            if (take_key(line, "SH", v))
                return false;
            if (take_key(line, "BKSHELF=", v)) {
                if (n != 1) {
                    corrupt = true;
                    return false;
                }
                record.shelf_name = store(skip_blanks(v));
            } else if (take_key(line, "BKSTITLE=", v)) {
                record.title = store(skip_blanks(v));
                RaiseLongest(dir.longest_title, record.title);
            } else if (take_key(line, "BKSDATETIME=", v)) {
                record.stamp = store(v);
                record.display_stamp = store(display.Format(record.stamp));
                RaiseLongest(dir.longest_stamp, record.display_stamp);
            } else if (take_key(line, "BKSINDEX=", v)) {
                record.index_name = store(skip_blanks(v));
            } else if (take_key(line, "BKIDATETIME=", v)) {
                // The view is not null-terminated at the end of the value, so it is copied into a
                // string before its characters are passed on.
                record.index_display_stamp = store(display.Format(std::string(v).c_str()));
            } else if (take_key(line, "BKSLEXIS=", v)) {
                record.lexis = store(skip_blanks(v));
            } else if (take_key(line, "BKIBOOKS=", v)) {
                record.index_books = decimal_value(skip_blanks(v));
                // CreateShelfFile writes this key last in the header, so reading can stop here
                // without going on to the books.
                return false;
            }
            return true;
        });
    } catch (const std::bad_alloc&) {
        return SHELFRC_NOMEM;
    }
    return corrupt ? SHELFRC_CORRUPT : SHELFRC_OK;
}
