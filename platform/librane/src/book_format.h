// The book file's layout: page size, header fields, section ids and the
// sizes of table entries. Shared by the reader and the compiler so that both
// sides of the format are written against one description.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace librane {

constexpr std::size_t PAGE_SIZE = 4096;
constexpr std::string_view MAGIC { "LIBRANE\x1a", 8 };

enum class FileKind : std::uint16_t { Book = 1, Index = 2 };
constexpr std::uint16_t FORMAT_VERSION = 1;

// Header page offsets.
constexpr std::size_t HDR_VERSION_PAGE = 0;   // u16 BE
constexpr std::size_t HDR_PICTURE_COUNT = 4;  // u32 BE
constexpr std::size_t HDR_MAGIC = 8;
constexpr std::size_t HDR_KIND = 16;
constexpr std::size_t HDR_FORMAT = 18;
constexpr std::size_t HDR_CODE_PAGE = 20;
constexpr std::size_t HDR_SECTION_COUNT = 22;
constexpr std::size_t HDR_FILE_LENGTH = 24;
constexpr std::size_t HDR_CHECKSUM = 28;
constexpr std::size_t HDR_SECTIONS = 32;
constexpr std::size_t SECTION_ENTRY = 12;
constexpr std::size_t MAX_SECTIONS = 20;
constexpr std::size_t HDR_DIRECTORY = 276;    // u32 BE

// Version page (page 1): the picture directory's format version 2.
constexpr std::uint16_t VERSION_PAGE = 1;
constexpr std::uint32_t VERSION_VALUE = 0x00010200;
constexpr std::size_t VERSION_VALUE_AT = 8;
constexpr std::size_t VERSION_TEXT_AT = 17;
constexpr std::array<std::uint8_t, 3> VERSION_TEXT { 0xF1, 0x4B, 0xF2 }; // EBCDIC "1.2"
constexpr std::size_t DIRECTORY_ENTRY = 16;

// Picture kinds in EBCDIC.
constexpr std::uint8_t PICTURE_GRAPHICS = 0xC7; // G
constexpr std::uint8_t PICTURE_METAFILE = 0xD4; // M
constexpr std::uint8_t PICTURE_BILEVEL = 0xC9;  // I
constexpr std::size_t BILEVEL_SKIP = 40;
constexpr std::size_t BILEVEL_HEADER = 32;
constexpr std::size_t BILEVEL_CHUNK_HEADER = 8;

// Section ids.
constexpr std::string_view SEC_RECORDS = "RECS";
constexpr std::string_view SEC_RECORD_INDEX = "RIDX";
constexpr std::string_view SEC_TOPICS = "TOPS";
constexpr std::string_view SEC_LABELS = "LABL";
constexpr std::string_view SEC_IDS = "IDS ";
constexpr std::string_view SEC_STRINGS = "STRS";
constexpr std::string_view SEC_WORDS = "WDIC";
constexpr std::string_view SEC_WORD_STRINGS = "WSTR";
constexpr std::string_view SEC_POSTINGS = "WPST";
constexpr std::string_view SEC_BOOKS = "BOOK";

constexpr std::size_t RIDX_ENTRY = 8;
constexpr std::size_t TOPIC_ENTRY = 16;
constexpr std::size_t ANCHOR_ENTRY = 12;
constexpr std::size_t WORD_ENTRY = 16;
constexpr std::size_t BOOK_ENTRY = 16;

// Record kinds kept in the record index.
enum class RecordKind : std::uint8_t { Control = 0, Text = 1, Empty = 2, Title = 3, Indexed = 4, Layout = 5 };

constexpr std::size_t MAX_RECORD_UNITS = 254;
constexpr std::size_t MAX_WORD_CHARS = 63;

// Scope bits a record kind belongs to (0 when it holds no searchable words).
std::uint8_t scope_of(RecordKind kind);
// The kind of a record from its units (bytes of the stored code page).
RecordKind classify_record(std::string_view units);
bool is_line_bearing(RecordKind kind);
// A book's postings keep, beside each word's column, which of the searched
// record kinds holds it (2 bits).
std::uint8_t posting_code(RecordKind kind);
RecordKind posting_kind(std::uint64_t code);
// CRC-32 of a header page with its check-sum field taken as zero.
std::uint32_t header_checksum(const std::uint8_t* page);

} // namespace librane
