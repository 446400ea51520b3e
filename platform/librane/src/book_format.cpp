// Record classification shared by the compiler (which stores the kind) and
// the reader (which relies on it for ordinals and search scopes).
#include "book_format.h"

#include "librane.h"

#include <zlib.h>

#include <cstring>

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

std::uint32_t header_checksum(const std::uint8_t* page) {
    std::uint8_t copy[PAGE_SIZE];
    std::memcpy(copy, page, PAGE_SIZE);
    std::memset(copy + HDR_CHECKSUM, 0, 4);
    return static_cast<std::uint32_t>(crc32(0L, copy, PAGE_SIZE));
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
