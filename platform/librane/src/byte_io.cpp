// Bounds-checked number reading and field-by-field writing.
#include "byte_io.h"

namespace librane {

// Turns byte runs into numbers and numbers into byte runs, in either byte order or as LEB128. A
// read through a view checks its range before it touches a byte, then builds the value one byte at
// a time. Writers either append to a string or overwrite four bytes already in it.
static std::uint64_t little(const std::uint8_t* p, int n) {
    std::uint64_t v = 0;
    // Starts from the last byte so that p[0] ends up lowest: 34 12 gives 0x1234.
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

static std::uint64_t big(const std::uint8_t* p, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

std::optional<std::uint64_t> ByteView::le64(std::size_t offset) const {
    if (!contains(offset, 8))
        return std::nullopt;
    return little(m_data + offset, 8);
}

std::optional<std::uint32_t> ByteView::be32(std::size_t offset) const {
    if (!contains(offset, 4))
        return std::nullopt;
    return static_cast<std::uint32_t>(big(m_data + offset, 4));
}

// Seven bits a byte, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300. After a failure offset
// stays past the bytes already taken.
std::optional<std::uint64_t> read_leb128(ByteView view, std::size_t& offset) {
    std::uint64_t value = 0;
    // Ten bytes at most, the last at shift 63, because shifting a 64-bit value by 64 or more is
    // undefined.
    for (int shift = 0; shift < 64; shift += 7) {
        auto byte = view.u8(offset);
        if (!byte)
            return std::nullopt;
        ++offset;
        value |= static_cast<std::uint64_t>(*byte & 0x7F) << shift;
        if (!(*byte & 0x80))
            return value;
    }
    return std::nullopt;
}

// Bits of value above n bytes are dropped. Big-endian with n = 3 shifts by 16, 8 and 0, so
// 0x010203 is written 01 02 03.
static void put(std::string& out, std::uint64_t value, int n, bool big_endian) {
    for (int i = 0; i < n; ++i) {
        int shift = big_endian ? (n - 1 - i) * 8 : i * 8;
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void put_le16(std::string& out, std::uint16_t value) { put(out, value, 2, false); }
void put_le32(std::string& out, std::uint32_t value) { put(out, value, 4, false); }
void put_le64(std::string& out, std::uint64_t value) { put(out, value, 8, false); }
void put_be16(std::string& out, std::uint16_t value) { put(out, value, 2, true); }
void put_be24(std::string& out, std::uint32_t value) { put(out, value, 3, true); }
void put_be32(std::string& out, std::uint32_t value) { put(out, value, 4, true); }

void put_leb128(std::string& out, std::uint64_t value) {
    // The body runs before the test, so that zero still writes one byte, 00.
    do {
        std::uint8_t byte = value & 0x7F;
        value >>= 7;
        if (value)
            byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (value);
}

// Never grows the string: offset + 4 must lie within it, as operator[] does not check.
static void poke(std::string& out, std::size_t offset, std::uint32_t value, bool big_endian) {
    for (int i = 0; i < 4; ++i) {
        int shift = big_endian ? (3 - i) * 8 : i * 8;
        out[offset + i] = static_cast<char>((value >> shift) & 0xFF);
    }
}

void poke_le32(std::string& out, std::size_t offset, std::uint32_t value) { poke(out, offset, value, false); }
void poke_be32(std::string& out, std::size_t offset, std::uint32_t value) { poke(out, offset, value, true); }

} // namespace librane
