// Writing a bookshelf file: a new header, the time stamp rewritten in its
// own line, records appended and found again by their flag lines.
#include "shelf/shelf_file.h"

#include "library_session.h"
#include "shelf/shelf_file_handle.h"
#include "shelf_keys.h"

#include <optional>

using namespace shelf_detail;

namespace {

constexpr const char* CRLF = "\r\n";

// An empty directory stays empty, because a lone backslash would turn a relative name into one at
// the root.
std::string with_backslash(std::string directory)
{
    if (!directory.empty() && directory.back() != '\\')
        directory += '\\';
    return directory;
}

// The number of books (topics) of the index, or nothing when the library
// does not start.
std::optional<std::uint16_t> count_index_books(const std::string& index_path)
{
    LibrarySession session(ShelfTablePath());
    if (!session.started())
        return std::nullopt;
    // Declared after the session, so it is destroyed first, while the session still exists.
    LibraryDocument index;
    std::uint16_t topics = 0;
    OpenIndex(session.handle(), index_path, 'Y', index);
    // Topics are probed from 1 until one is refused: if topic 4 fails, the count is 3. The limit
    // keeps topics + 1 within 16 bits. An index that gives no document counts as 0 books, which
    // differs from the empty result for a library that does not start.
    if (index.get() != 0)
        while (topics < 0xFFFF && LbrGoToTopic(index.get(), static_cast<uint16_t>(topics + 1)) == LBR_OK)
            ++topics;
    return topics;
}

// The value of the last line of a key, once one was met.
struct Remembered {
    // A view into the file's text, usable only while that text is unchanged.
    std::string_view value;
    // Tells a key that was never met from one met with an empty value; only the latter can equal
    // an empty string.
    bool set { false };
    void operator=(std::string_view v) { value = v; set = true; }
    void reset() { set = false; }
    bool equals(const char* text) const { return set && text != nullptr && value == text; }
};

std::string text_of(const char* text)
{
    return text ? text : "";
}

} // namespace

SHELFRC CreateShelfFile(const SHELFCREATE& create)
{
    // Taken once, so that the shelf and its index carry the same stamp.
    const std::string stamp = ShelfStampToDisplay(FormatShelfDateTime());
    const std::string index_name(skip_blanks(create.index_name));
    std::uint16_t index_books = 0;
    // The index is counted before the file is made, so that a library that
    // does not start leaves no empty bookshelf behind.
    if (!create.index_directory.empty()) {
        const auto books = count_index_books(with_backslash(create.index_directory) + index_name + ".BKI");
        if (!books)
            return SHELFRC_LIBRARY;
        index_books = *books;
    }
    const std::unique_ptr<ShelfFile> file = ShelfFile::Open(create.path, ShelfFile::Mode::create);
    if (!file)
        return SHELFRC_NOFILE;
    // The header opens with an empty line. The readers skip it, so BKSHELF still counts as the
    // first line, as they demand.
    std::string header = CRLF;
    header += "BKSHELF=" + create.name + CRLF;
    header += "BKSTITLE=" + create.title + CRLF;
    header += "BKSDATETIME=" + stamp + CRLF;
    header += "BKSINDEX=" + index_name + CRLF;
    header += "BKIDATETIME=" + (index_name.empty() ? std::string() : stamp) + CRLF;
    header += "BKSLEXIS=" + create.lexis + CRLF;
    header += "BKIBOOKS=" + std::to_string(index_books) + CRLF;
    return file->Append(header) ? SHELFRC_OK : SHELFRC_NOFILE;
}

// Overwrites the stamp without changing the line's length, so the offsets of all other lines stay
// valid. A file without such a line is left unchanged.
void StampShelfDateTime(ShelfFile& file)
{
    ShelfLineReader lines(file.Text());
    std::string_view line;
    std::size_t offset = 0;
    while (lines.Next(line, offset)) {
        if (line.substr(0, 11) != "BKSDATETIME")
            continue;
        std::string stamp = "BKSDATETIME=" + ShelfStampToDisplay(FormatShelfDateTime());
        // A stamp that does not fit its old line is not written: it would run
        // into the next line.
        if (stamp.size() > line.size())
            return;
        // Blanks cover what remains of a longer old line: a 28-character stamp in a 30-character
        // line gets two. Without them the tail of the old stamp would stay behind.
        stamp.resize(line.size(), ' ');
        file.WriteAt(offset, stamp);
        return;
    }
}

SHELFRC AppendShelfBook(ShelfFile& file, const SHELFBOOK& entry)
{
    const bool no_shelf_docnum = entry.shelf_docnum == nullptr || *entry.shelf_docnum == '\0';
    std::string record = "SH" + text_of(no_shelf_docnum ? entry.name : entry.book_docnum) + CRLF;
    record += "ST  " + text_of(entry.book_title) + CRLF;
    record += "BKNAME=" + text_of(entry.name) + CRLF;
    record += "BKDATETIME=" + text_of(entry.book_date) + CRLF;
    if (entry.path != nullptr && (entry.flags & SHELFBOOK_DOSNAME) != 0)
        record += "DOSNAME=" + text_of(entry.path) + CRLF;
    // The flag line closes the record. ReadShelfFile expects one for each "SH" and FindShelfRecord
    // compares a record only when it reaches this line. The std::string is needed because two
    // character pointers cannot be added.
    record += std::string("BKFLAG=I") + CRLF;
    return file.Append(record) ? SHELFRC_OK : SHELFRC_LIBRARY;
}

// Returns 1 with offset at the start of the matching record's BKFLAG line, or 0 with offset
// unchanged. The two optional results are written only when their conditions hold, so the caller
// must set them beforehand.
int FindShelfRecord(std::size_t& offset, const SHELFBOOK& entry, ShelfFile& file, std::uint16_t* removed_ordinal,
                    std::uint16_t index_books, std::uint16_t* included)
{
    // A caller that passes included searches by the book's own number and date; otherwise the
    // values last read from the shelf are used.
    const char* docnum = included ? entry.book_docnum : entry.shelf_docnum;
    const char* date = included ? entry.book_date : entry.shelf_date;
    const bool with_path = (entry.flags & SHELFBOOK_DOSNAME) != 0;
    if (entry.name == nullptr || docnum == nullptr || date == nullptr || (with_path && entry.path == nullptr))
        return 0;
    Remembered sh, name, book_date, dos_name;
    std::size_t book_records = 0;
    ShelfLineReader lines(file.Text());
    std::string_view line, v;
    std::size_t at = 0;
    while (lines.Next(line, at)) {
        if (take_key(line, "SH", v)) {
            sh = v;
        } else if (take_key(line, "BKNAME=", v)) {
            name = v;
        } else if (take_key(line, "BKDATETIME=", v)) {
            book_date = v;
        } else if (take_key(line, "DOSNAME=", v)) {
            dos_name = v;
        } else if (take_key(line, "BKFLAG=", v)) {
            // Counts removed records as well, so the number is the record's place in the file and
            // not in the list.
            ++book_records;
            const bool match = name.equals(entry.name) && sh.equals(docnum) && book_date.equals(date) &&
                               (!with_path || dos_name.equals(entry.path));
            if (!match) {
                // The path line is optional. Without this reset, the path of one record would
                // still be remembered when the next record has none.
                if (with_path)
                    dos_name.reset();
                continue;
            }
            // Reported only for a removed record within the indexed range: the third record with
            // index_books 5 gives 3, the sixth gives nothing. AppendListEntry takes this number as
            // the book's index topic.
            if (removed_ordinal != nullptr && v.substr(0, 1) == "X" && book_records <= index_books)
                *removed_ordinal = static_cast<std::uint16_t>(book_records);
            if (included != nullptr && v.substr(0, 1) == "I")
                *included = 1;
            offset = at;
            return 1;
        }
    }
    return 0;
}
