// Notes files: a book's notes, one record per note anchored at (topic, line,
// column), kept in a DOS text file with a four-line header. The engine loads
// the file into a table of entries, reads and writes single notes, and
// rewrites the file whole (never losing it when that fails part way).
//
// Results are small negative numbers: -1 no memory; -2 not a notes file;
// -3 no notes file (or no entry table); -4 no note at the place; -5 not
// enough disk space or a write failed; -6 a seek, create or reopen failed;
// -7 the file cannot be opened for update (access refused or in use by
// another open); -8 file locking is not in force.
#pragma once

#include "book_engine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct BKNOTEENTRY {
    std::uint16_t topic { 0 };
    std::uint16_t line { 0 };
    std::uint32_t offset { 0 };   // byte offset of the record line in the file
    std::uint16_t column { 0 };
};

// BkGetNoteText's record; the first 10 bytes are not written.
struct BKNOTETEXT {
    char reserved[10] {};
    char prefix[60] {};
    char text[256] {};
};

struct BKNOTERANGE {
    std::uint16_t topic { 0 };
    std::uint16_t start_line { 0 };
    std::uint8_t start_column { 0 };
    std::uint16_t end_line { 0 };
    std::uint8_t end_column { 0 };
};

class NotesStream;

struct BKNOTES {
    BKNOTES();
    ~BKNOTES();
    BKNOTES(const BKNOTES&) = delete;
    BKNOTES& operator=(const BKNOTES&) = delete;

    BKBOOK book { 0 };
    bool has_table { false };
    std::vector<BKNOTEENTRY> entries;   // in file order
    std::uint32_t positioned { 0 };     // entries whose record line has a ','
    std::unique_ptr<NotesStream> file;  // the open (and, for update, locked) file
    char separator { '&' };
    std::uint16_t place_topic { 0 };
    std::uint16_t place_line { 0 };
    std::uint16_t place_column { 0 };
    char prefix[61] {};
    char notes_path[257] {};
    char second_path[257] {};
    char book_title[256] {};
    std::uint16_t current_entry { 0 };
    std::uint16_t read_only { 0 };
    void* view_to_notify { nullptr };
};

// A place: low word topic, high word line.
constexpr std::uint32_t BkNotePlace(std::uint16_t topic, std::uint16_t line) {
    return static_cast<std::uint32_t>(topic) | (static_cast<std::uint32_t>(line) << 16);
}

int BkOpenNotes(const char* path, std::unique_ptr<BKNOTES>& notes);
int BkWriteNotesHeader(const char* path, BKNOTES& notes);
void BkGetNotesDefaults(std::string& docnum, std::string& user, std::string& node,
                        std::string& restriction, const BKNOTES& notes);
void BkSetNotesSeparator(std::uint16_t minorVersion, BKNOTES& notes);
std::uint16_t BkGetNoteCount(const BKNOTES& notes);
int BkGetNoteText(const BKNOTES& notes, std::uint16_t entry, BKNOTETEXT& record);
int BkFindNote(std::uint32_t place, std::uint16_t column, std::uint32_t* offset,
               std::uint16_t* entry, const BKNOTES& notes);
// The note's text lines (LF line ends), or nothing.
std::optional<std::string> BkReadNote(std::uint32_t place, std::uint16_t column,
                                      std::uint16_t* entry, std::uint32_t offset,
                                      const BKNOTES& notes);
int BkWriteNote(std::uint32_t place, std::uint16_t column, const char* text, const char* prefix,
                const char* notesPath, const char* secondPath, std::uint16_t newNote,
                BKNOTES& notes);
int BkDeleteNote(std::uint32_t place, std::uint16_t column, const char* notesPath,
                 const char* secondPath, std::uint32_t offset, BKNOTES& notes);
int BkCloseNotes(BKNOTES& notes);
int BkCountNotesInRange(const BKNOTERANGE& range, std::uint16_t* count, const BKNOTES& notes);
