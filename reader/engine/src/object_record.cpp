// The 896-byte object record, read and written field by field.
#include "book_objects.h"

#include <algorithm>

// Reads and writes 16-bit numbers, 16-bit text and byte text at given offsets in the record.
// Numbers lie low byte first whatever the host order, so 0x1234 is stored as 34 12, and both kinds
// of text end in a zero.
std::uint16_t BKOBJECT::get16(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void BKOBJECT::set16(std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A 120-byte field takes at most 59 units and the zero. Longer text is cut, and bytes after the
// zero keep their old values.
void BKOBJECT::set_units(std::size_t at, std::size_t fieldBytes, const std::uint16_t* text) {
    const std::size_t most = fieldBytes / 2 - 1;
    std::size_t n = 0;
    for (; n < most && text[n] != 0; ++n)
        set16(at + 2 * n, text[n]);
    set16(at + 2 * n, 0);
}

// The zero is added here, so the result is terminated even when the field holds none.
std::vector<std::uint16_t> BKOBJECT::units(std::size_t at, std::size_t fieldBytes) const {
    std::vector<std::uint16_t> out;
    for (std::size_t n = 0; n + 1 < fieldBytes / 2; ++n) {
        const std::uint16_t unit = get16(at + 2 * n);
        if (unit == 0)
            break;
        out.push_back(unit);
    }
    out.push_back(0);
    return out;
}

void BKOBJECT::set_text(std::size_t at, std::size_t fieldBytes, std::string_view text) {
    const std::size_t n = std::min(text.size(), fieldBytes - 1);
    std::copy_n(text.begin(), n, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    bytes[at + n] = 0;
}

std::string BKOBJECT::text(std::size_t at, std::size_t fieldBytes) const {
    std::string out;
    for (std::size_t n = 0; n + 1 < fieldBytes && bytes[at + n] != 0; ++n)
        out += static_cast<char>(bytes[at + n]);
    return out;
}
