// Notes files: opening, loading, reading, writing and rewriting the notes
// of a book.
#include "book_notes.h"
#include "notes_records.h"
#include "notes_stream.h"

#include <win/dos.h>
#include <win/kernel.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

// Keeps the notes of a book in a text file, with a table in memory that gives the place and byte
// offset of each note. Opening checks the header and loads the table; reading a note goes from its
// offset to the line there and takes the text lines counted in its record line. A note behind the
// last one is appended, while replacing, inserting and removing rewrite the file and load the
// table anew. The searches need the table sorted by topic, line and column, and the offsets must
// match the file's bytes after a change.
BKNOTES::BKNOTES() = default;
BKNOTES::~BKNOTES() = default;

namespace {

constexpr const char* DEFAULT_USER = "ANONYMUS";
constexpr const char* DEFAULT_NODE = "LUMORAWIN";

std::string host_path(const char* dosPath) {
    if (dosPath == nullptr || *dosPath == '\0')
        return {};
    const dos::Resolved r = dos::resolve(dosPath);
    return r.error == dos::ERR_OK ? r.host : std::string();
}

// A header value on one line: line ends would shift the header.
std::string one_line(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// The prefix is the first word of a record line: no blanks, no control
// characters and no separator inside it, at most 60 characters.
std::string safe_prefix(const char* prefix, char separator) {
    std::string out(prefix == nullptr ? "" : prefix);
    if (out.size() > 60)
        out.resize(60);
    for (char& c : out) {
        // Compared as unsigned, so that characters above 0x7F are kept where char is signed. With
        // '-' as separator, "a b-c" becomes "a_b_c".
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7F || c == separator || c == ',')
            c = '_';
    }
    return out;
}

struct Today {
    unsigned year, month, day, hour, minute, second;
};

Today today() {
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    return { static_cast<unsigned>(tm.tm_year + 1900), static_cast<unsigned>(tm.tm_mon + 1),
             static_cast<unsigned>(tm.tm_mday), static_cast<unsigned>(tm.tm_hour),
             static_cast<unsigned>(tm.tm_min), static_cast<unsigned>(tm.tm_sec) };
}

// The order of the words matters: split at blanks and counted from 0, the user is word 1 and the
// node word 7, which is where refreshed_user_line looks for them. It passes semicolons as false
// because those words bring their own ';'.
std::string user_line(const std::string& user, const std::string& node, bool semicolons) {
    const Today t = today();
    char date[64];
    std::snprintf(date, sizeof date, "%u%02u%02u; Time %02u:%02u:%02u;", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    const char* sep = semicolons ? ";" : "";
    return "       User " + user + sep + " Date " + date + " Node " + node + sep + "\n";
}

// The first `most` blank-separated words of a line.
std::vector<std::string> leading_words(const std::string& line, std::size_t most) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (words.size() < most) {
        std::string w = first_word(std::string_view(line).substr(std::min(at, line.size())));
        if (w.empty())
            break;
        at = line.find(w, at) + w.size();
        words.push_back(std::move(w));
    }
    return words;
}

// Header line 3 refreshed: the user and node words of the old line (with
// their ';') and the time now.
std::string refreshed_user_line(const std::string& old) {
    const std::vector<std::string> words = leading_words(old, 8);
    const std::string user = words.size() > 1 ? words[1] : std::string(DEFAULT_USER) + ";";
    const std::string node = words.size() > 7 ? words[7] : std::string(DEFAULT_NODE) + ";";
    return user_line(user, node, false);
}

bool read_lines(const BKNOTES& notes, std::string& bytes, std::vector<TextLine>& lines) {
    if (!notes.file || !notes.file->read_all(bytes))
        return false;
    lines = split_text_lines(bytes);
    return true;
}

// Enough free space on the path's drive: above 65535 bytes or above what is
// needed.
bool enough_space(const char* path, std::uint64_t needed) {
    int drive = 0;
    if (path != nullptr && path[0] != '\0' && path[1] == ':') {
        // Clearing bit 0x20 makes a lower-case letter upper case: 'c' gives 'C' and drive 3. Drive
        // 0, kept for a path without a letter, is the current drive.
        const char letter = static_cast<char>(path[0] & ~0x20);
        if (letter >= 'A' && letter <= 'Z')
            drive = letter - 'A' + 1;
    }
    dos::DiskFree df;
    if (dos::disk_free(drive, df) != dos::ERR_OK)
        return false;
    const std::uint64_t bytes = static_cast<std::uint64_t>(df.avail_clusters) * df.sectors_per_cluster * df.bytes_per_sector;
    return bytes > 65535 || bytes > needed;
}

bool at_or_after(const BKNOTEENTRY& e, std::uint16_t topic, std::uint16_t line, std::uint16_t column) {
    return e.topic > topic || (e.topic == topic && (e.line > line || (e.line == line && e.column >= column)));
}

std::uint16_t place_topic(std::uint32_t place) { return static_cast<std::uint16_t>(place & 0xFFFF); }
std::uint16_t place_line(std::uint32_t place) { return static_cast<std::uint16_t>(place >> 16); }

// The entry (from 0) whose record line starts at offset, or -1.
int entry_at_offset(const BKNOTES& notes, std::uint32_t offset) {
    for (std::size_t k = 0; k < notes.entries.size(); ++k) {
        if (notes.entries[k].offset == offset)
            return static_cast<int>(k);
    }
    return -1;
}

// The entry (from 0) exactly at the place, or -1.
int entry_at_place(const BKNOTES& notes, std::uint16_t topic, std::uint16_t line, std::uint16_t column) {
    for (std::size_t k = 0; k < notes.entries.size(); ++k) {
        const BKNOTEENTRY& e = notes.entries[k];
        if (e.topic == topic && e.line == line && e.column == column)
            return static_cast<int>(k);
    }
    return -1;
}

int check_header(const std::vector<TextLine>& lines, char& separator) {
    if (lines.empty())
        return -2;
    const std::string& first = lines[0].text;
    if (first.size() > 84)
        return -2;
    if (first.rfind("Internal ", 0) != 0 && first.rfind("BETATEST ", 0) != 0)
        return -2;
    const std::vector<std::string> words = leading_words(first, 3);
    if (words.size() < 3)
        return -2;
    // The third word has to contain a ';': "4.2;" gives version 4.2. The version decides the
    // separator, and parsing the record lines depends on that.
    const std::size_t semicolon = words[2].find(';');
    if (semicolon == std::string::npos)
        return -2;
    const std::string version = words[2].substr(0, semicolon);
    if ((words[0] != "Internal" && words[0] != "BETATEST") || (version != "4.1" && version != "4.2"))
        return -2;
    separator = version == "4.1" ? '-' : '&';
    return 0;
}

enum class Rewrite { replace, insert, remove };

// Rewrites the whole file with one note replaced, inserted before the entry
// or removed. The new content is complete in a side file before the notes
// file is touched, so a failure leaves the notes either old or new.
int rewrite_notes(BKNOTES& notes, std::size_t entry, Rewrite mode, const std::string& record,
                  const std::string& text, const char* notesPath, const char* secondPath) {
    // `entry` must be an index into notes.entries. Up to the writing of the side file, a failure
    // returns with the notes file and the table unchanged.
    std::string bytes;
    std::vector<TextLine> lines;
    if (!read_lines(notes, bytes, lines))
        return -6;
    const std::size_t at = line_at_offset(lines, notes.entries[entry].offset);
    if (at == lines.size())
        return -6;
    std::size_t skip = 0;
    if (mode != Rewrite::insert) {
        NoteRecord old;
        if (!parse_record_line(lines[at].text, notes.separator, old))
            return -2;
        // The record line plus its text lines, but no more than are left: with 12 lines, a record
        // at index 10 that claims 5 text lines skips 2.
        skip = std::min<std::size_t>(1 + old.lines, lines.size() - at);
    }

    std::string out;
    out.reserve(bytes.size() + record.size() + text.size() + 2 * text.size() / 16);
    for (std::size_t i = 0; i < at; ++i) {
        // Lines before the note are copied byte for byte with their own line ends; only the third
        // header line is made new, to carry the time of this change.
        if (i == 2)
            out += to_dos_text(refreshed_user_line(lines[i].text));
        else
            out.append(bytes, lines[i].offset, lines[i].next - lines[i].offset);
    }
    if (mode != Rewrite::remove)
        out += to_dos_text(record + text);
    // When the note was the last thing in the file, rest is the size of bytes and the append below
    // adds nothing.
    const std::size_t rest = at + skip < lines.size() ? lines[at + skip].offset : bytes.size();
    out.append(bytes, rest, std::string::npos);

    if (out.size() > bytes.size() && !enough_space(notesPath, 2 * (out.size() - bytes.size())))
        return -5;
    std::string side = host_path(secondPath);
    if (side.empty())
        side = notes.file->host_path() + ".TMP";
    if (!write_side_file(side, out))
        return -5;
    if (!notes.file->replace_all(out)) {
        // The side file keeps the new content when the old cannot be put back.
        if (notes.file->replace_all(bytes))
            std::remove(side.c_str());
        return -5;
    }
    std::remove(side.c_str());
    // Offsets behind the change move: 100 bytes inserted push the later ones up by 100. The table
    // is therefore rebuilt from the new content and not adjusted entry by entry.
    return load_entries(split_text_lines(out), notes.separator, notes.entries, notes.positioned);
}

// The caller makes sure that no entry lies at or behind this place, as the new one goes to the end
// of the sorted table.
int append_note(BKNOTES& notes, std::uint16_t topic, std::uint16_t line, std::uint16_t column,
                const std::string& record, const std::string& text) {
    // The loader skips four header lines: a shorter header is filled up so
    // the note is found again.
    std::string bytes;
    std::vector<TextLine> lines;
    if (!read_lines(notes, bytes, lines))
        return -5;
    const std::string padding(lines.size() < 4 ? 4 - lines.size() : 0, '\n');
    std::int64_t offset = notes.file->append_lines(to_dos_text(padding + record + text));
    // Padding line ends are written as two bytes each, and the record starts after them: with a
    // two-line header and an append at 150, the entry's offset is 154.
    if (offset >= 0)
        offset += static_cast<std::int64_t>(2 * padding.size());
    if (offset < 0)
        return -5;
    notes.has_table = true;
    notes.entries.push_back(BKNOTEENTRY { topic, line, static_cast<std::uint32_t>(offset), column });
    ++notes.positioned;
    return 0;
}

} // namespace

// Returns 0, or -3 when the path cannot be resolved or its attributes cannot be read, -7 or -8
// when a writable file cannot be opened or locked, and -2 for unreadable content or a wrong
// header. After -3 `out` still holds an empty BKNOTES; after any later failure it is null.
int BkOpenNotes(const char* path, std::unique_ptr<BKNOTES>& out) {
    out = std::make_unique<BKNOTES>();
    BYTE attributes = 0;
    const std::string host = host_path(path);
    if (host.empty() || dos::get_attributes(path, attributes) != dos::ERR_OK)
        return -3;

    BKNOTES& notes = *out;
    NotesStream::Open how = NotesStream::Open::ok;
    int result = 0;
    if (attributes & dos::A_RDONLY) {
        notes.file = NotesStream::open(host, false, how);
        notes.read_only = 1;
        if (!notes.file)
            result = -2;
    } else {
        notes.file = NotesStream::open(host, true, how);
        if (!notes.file) {
            result = how == NotesStream::Open::unlockable ? -8 : -7;
        } else {
            // The lock must keep out a second open even in this process.
            NotesStream::Open second = NotesStream::Open::ok;
            // The second try has to fail, and with a state other than unlockable. A stream it does
            // get is temporary and closes right away.
            if (NotesStream::open(host, true, second) || second == NotesStream::Open::unlockable)
                result = -8;
        }
    }

    std::string bytes;
    std::vector<TextLine> lines;
    if (result == 0 && !read_lines(notes, bytes, lines))
        result = -2;
    // Each step runs only if result is still 0, so the first failure keeps its code. check_header
    // must come before load_entries, which needs the separator.
    if (result == 0)
        result = check_header(lines, notes.separator);
    if (result == 0) {
        notes.has_table = true;
        result = load_entries(lines, notes.separator, notes.entries, notes.positioned);
    }
    if (result != 0)
        out.reset();
    return result;
}

void BkGetNotesDefaults(std::string& docnum, std::string& user, std::string& node,
                        std::string& restriction, const BKNOTES& notes) {
    docnum.clear();
    restriction.clear();
    BKBOOKINFO info;
    if (notes.book != 0 && BkGetBookInfo(notes.book, &info) == BKRC_OK) {
        docnum = std::string(info.docnum).substr(0, 81);
        restriction = std::string(info.restriction).substr(0, 81);
    }
    user = DEFAULT_USER;
    node = DEFAULT_NODE;
}

int BkWriteNotesHeader(const char* path, BKNOTES& notes) {
    const std::string host = host_path(path);
    NotesStream::Open how = NotesStream::Open::ok;
    std::unique_ptr<NotesStream> file = host.empty() ? nullptr : NotesStream::create(host, how);
    if (!file)
        return -6;

    std::string name = dos::split_dir(path).second;
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    AnsiUpper(name.data());
    std::string docnum, user, node, restriction;
    BkGetNotesDefaults(docnum, user, node, restriction, notes);

    // Exactly four lines: the loader skips four, and rewrite_notes refreshes the third. The
    // version 4.2 in the first goes with the separator '&' set below.
    const std::string header = "Internal Version 4.2;\n"
                               "Notes: Document " + one_line(name) + "; Docnum " + one_line(docnum) + ";\n"
                               + user_line(user, node, true)
                               + "Security " + one_line(restriction) + "\n";
    notes.file = std::move(file);
    notes.separator = '&';
    if (notes.file->append_lines(to_dos_text(header)) < 0)
        return -6;
    return 0;
}

void BkSetNotesSeparator(std::uint16_t minorVersion, BKNOTES& notes) {
    notes.separator = minorVersion == 1 ? '-' : '&';
}

std::uint16_t BkGetNoteCount(const BKNOTES& notes) {
    return notes.has_table ? static_cast<std::uint16_t>(notes.entries.size()) : 0;
}

int BkGetNoteText(const BKNOTES& notes, std::uint16_t entry, BKNOTETEXT& record) {
    if (!notes.has_table)
        return -3;
    if (entry < 1 || entry > notes.entries.size())
        return BKRC_END;
    std::string bytes;
    std::vector<TextLine> lines;
    if (!read_lines(notes, bytes, lines))
        return -6;
    const std::size_t at = line_at_offset(lines, notes.entries[entry - 1].offset);
    NoteRecord parsed;
    if (at == lines.size() || !parse_record_line(lines[at].text, notes.separator, parsed))
        return -6;
    std::string prefix = parsed.word.substr(0, parsed.word.find(notes.separator));
    std::string text;
    // Only the first text line is returned, cut to 254 characters plus its line end; a note
    // without text lines gives an empty text.
    if (parsed.lines > 0 && at + 1 < lines.size()) {
        text = lines[at + 1].text.substr(0, 254) + "\n";
        std::replace(text.begin(), text.end(), '\r', ' ');
    }
    std::snprintf(record.prefix, sizeof record.prefix, "%s", prefix.c_str());
    std::snprintf(record.text, sizeof record.text, "%s", text.c_str());
    return 0;
}

int BkFindNote(std::uint32_t place, std::uint16_t column, std::uint32_t* offset,
               std::uint16_t* entry, const BKNOTES& notes) {
    const std::uint16_t topic = place_topic(place);
    const std::uint16_t line = place_line(place);
    for (std::size_t k = 0; k < notes.entries.size(); ++k) {
        if (at_or_after(notes.entries[k], topic, line, column)) {
            *offset = notes.entries[k].offset;
            *entry = static_cast<std::uint16_t>(k + 1);
            return 1;
        }
    }
    *offset = notes.entries.empty() ? 0 : notes.entries.back().offset;
    *entry = static_cast<std::uint16_t>(notes.entries.size());
    return 0;
}

std::optional<std::string> BkReadNote(std::uint32_t place, std::uint16_t column,
                                      std::uint16_t* entry, std::uint32_t offset,
                                      const BKNOTES& notes) {
    if (!notes.has_table)
        return std::nullopt;
    std::uint16_t number = 0;
    // Offset 0 asks for a search by place; no note can start there, because the header comes
    // first. The search also takes a later note, not just one exactly at the place.
    if (offset == 0) {
        if (BkFindNote(place, column, &offset, &number, notes) == 0)
            return std::nullopt;
    } else {
        // Only an offset that starts a note is read.
        if (entry_at_offset(notes, offset) < 0)
            return std::nullopt;
        number = static_cast<std::uint16_t>(notes.current_entry + 1);
    }
    std::string bytes;
    std::vector<TextLine> lines;
    if (!read_lines(notes, bytes, lines))
        return std::nullopt;
    const std::size_t at = line_at_offset(lines, offset);
    NoteRecord parsed;
    if (at == lines.size() || !parse_record_line(lines[at].text, notes.separator, parsed))
        return std::nullopt;
    std::string text;
    // Stops after the counted lines or at the file's end, whichever comes first. `entry` is
    // written only on success.
    for (std::size_t i = at + 1; i < lines.size() && i <= at + parsed.lines; ++i)
        text += lines[i].text + "\n";
    *entry = number;
    return text;
}

int BkWriteNote(std::uint32_t place, std::uint16_t column, const char* text, const char* prefix,
                const char* notesPath, const char* secondPath, std::uint16_t newNote,
                BKNOTES& notes) {
    // A notes file opened read-only is never written.
    if (notes.read_only)
        return -5;
    std::string body(text == nullptr ? "" : text);
    // Every text line ends with a line end, or the next record line would be
    // glued onto the last one.
    if (body.empty() || body.back() != '\n')
        body += '\n';
    // Counted after the last line end was added, because readers rely on this number to find the
    // note's end: "a\nb" counts as two lines, a null text as one.
    const auto line_ends = static_cast<std::uint32_t>(std::count(body.begin(), body.end(), '\n'));
    const std::uint16_t topic = place_topic(place);
    const std::uint16_t line = place_line(place);

    // For the first note the separator must be set before the record is formatted, and it has to
    // match the version 4.2 header that BkWriteNotesHeader writes.
    if (!notes.has_table) {
        notes.separator = '&';
        const std::string record = format_record_line(safe_prefix(prefix, notes.separator), notes.separator,
                                                      topic, line, column, line_ends);
        if (!enough_space(notesPath, record.size() + body.size() + 81))
            return -5;
        if (!notes.file) {
            const int rc = BkWriteNotesHeader(notesPath, notes);
            if (rc != 0)
                return rc;
        }
        notes.entries.clear();
        notes.positioned = 0;
        return append_note(notes, topic, line, column, record, body);
    }

    const std::string record = format_record_line(safe_prefix(prefix, notes.separator), notes.separator, topic,
                                                  line, column, line_ends);
    std::uint32_t offset = 0;
    std::uint16_t found = 0;
    // A result of 0 means that no note lies at or behind the place, so adding at the end keeps the
    // order.
    if (BkFindNote(place, column, &offset, &found, notes) == 0) {
        if (!enough_space(notesPath, record.size() + body.size()))
            return -5;
        return append_note(notes, topic, line, column, record, body);
    }
    // Only a note exactly at the place is replaced; otherwise the new one
    // goes in before the first note after the place.
    const int exact = entry_at_place(notes, topic, line, column);
    if (newNote == 0 && exact >= 0)
        return rewrite_notes(notes, static_cast<std::size_t>(exact), Rewrite::replace, record, body, notesPath,
                             secondPath);
    // `found` counts from 1, the rewrite from 0. A nonzero newNote at a place that already has a
    // note puts the new one in front of it.
    return rewrite_notes(notes, found - 1u, Rewrite::insert, record, body, notesPath, secondPath);
}

int BkDeleteNote(std::uint32_t place, std::uint16_t column, const char* notesPath,
                 const char* secondPath, std::uint32_t offset, BKNOTES& notes) {
    if (!notes.has_table)
        return -3;
    if (notes.read_only)
        return -5;
    // A nonzero offset wins over the place. Unlike reading, deleting by place needs an exact
    // match; the next note is never taken instead.
    const int entry = offset != 0 ? entry_at_offset(notes, offset)
                                  : entry_at_place(notes, place_topic(place), place_line(place), column);
    if (entry < 0)
        return -4;
    const int rc = rewrite_notes(notes, static_cast<std::size_t>(entry), Rewrite::remove, {}, {}, notesPath,
                                 secondPath);
    if (rc != 0)
        return rc;
    // rewrite_notes has loaded the table again, so empty means the last note is gone. The stream
    // is closed before its file is removed, and the next BkWriteNote makes a new one.
    if (notes.entries.empty()) {
        BkCloseNotes(notes);
        dos::remove_file(notesPath);
    }
    return 0;
}

int BkCloseNotes(BKNOTES& notes) {
    // With no table and no stream, reading answers nothing and the next BkWriteNote starts a new
    // header. read_only is not cleared.
    notes.entries.clear();
    notes.positioned = 0;
    notes.has_table = false;
    notes.file.reset();
    return 0;
}

int BkCountNotesInRange(const BKNOTERANGE& range, std::uint16_t* count, const BKNOTES& notes) {
    *count = 0;
    for (const BKNOTEENTRY& e : notes.entries) {
        if (e.topic > range.topic)
            break;
        if (e.topic < range.topic)
            continue;
        const bool after_end = e.line > range.end_line || (e.line == range.end_line && e.column > range.end_column);
        if (after_end)
            break;
        if (e.line > range.start_line || (e.line == range.start_line && e.column >= range.start_column))
            ++*count;
    }
    return 0;
}
