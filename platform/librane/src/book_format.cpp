// Record classification shared by the compiler (which stores the kind) and
// the reader (which relies on it for ordinals and search scopes).
#include "book_format.h"

#include "librane.h"

#include <isa-l/crc.h>

namespace librane {

RecordKind classify_record(std::string_view units) {
    if (units.empty())
        return RecordKind::Empty;
    if (units[0] == ' ')
        return units.size() <= 3 ? RecordKind::Empty : RecordKind::Text;
    if (units.size() >= 2 && units[0] == 'S' && units[1] == 'T')
        return RecordKind::Title;
    if (units.size() >= 2 && (units[0] == 'S' || units[0] == 's') && (units[1] == 'I' || units[1] == 'i'))
        return RecordKind::Indexed;
    if (units.size() >= 2 && units[0] == 'C' && units[1] == 'Z')
        return RecordKind::Layout;
    return RecordKind::Control;
}

// The same CRC-32 as zlib's (reflected, 0xEDB88320), through ISA-L, whose
// carry-less multiply runs it about four times as fast over a page; the
// stored checksum's four bytes count as zeros without copying the page.
std::uint32_t header_checksum(const std::uint8_t* page) {
    static constexpr std::uint8_t ZEROS[4] = {};
    std::uint32_t crc = crc32_gzip_refl(0, page, HDR_CHECKSUM);
    crc = crc32_gzip_refl(crc, ZEROS, sizeof ZEROS);
    const std::size_t after = HDR_CHECKSUM + sizeof ZEROS;
    return crc32_gzip_refl(crc, page + after, PAGE_SIZE - after);
}

bool is_line_bearing(RecordKind kind) {
    return kind == RecordKind::Text || kind == RecordKind::Empty;
}

std::uint8_t posting_code(RecordKind kind) {
    return kind == RecordKind::Title ? 1 : kind == RecordKind::Indexed ? 2 : 0;
}

RecordKind posting_kind(std::uint64_t code) {
    return code == 1 ? RecordKind::Title : code == 2 ? RecordKind::Indexed : code == 0 ? RecordKind::Text : RecordKind::Control;
}

std::uint8_t scope_of(RecordKind kind) {
    switch (kind) {
    case RecordKind::Text: return LBR_SCOPE_TEXT;
    case RecordKind::Title: return LBR_SCOPE_TITLES;
    case RecordKind::Indexed: return LBR_SCOPE_INDEXED;
    default: return 0;
    }
}

} // namespace librane
