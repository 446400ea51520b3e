// Bounds-checked reading of little- and big-endian numbers from a byte span,
// and the matching writers for the compiler. Readers answer nothing rather
// than read past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace librane {

// The little-endian number at p, four bytes known to be there: read through
// one pointer, they become one load.
inline std::uint32_t le32_at(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

class ByteView {
public:
    ByteView() = default;
    ByteView(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t size() const { return m_size; }
    const std::uint8_t* data() const { return m_data; }
    bool contains(std::size_t offset, std::size_t length) const {
        return offset <= m_size && length <= m_size - offset;
    }
    // A sub-view, or nothing when it does not fit.
    std::optional<ByteView> slice(std::size_t offset, std::size_t length) const {
        if (!contains(offset, length))
            return std::nullopt;
        return ByteView(m_data + offset, length);
    }

    std::optional<std::uint8_t> u8(std::size_t offset) const {
        if (!contains(offset, 1))
            return std::nullopt;
        return m_data[offset];
    }
    std::optional<std::uint16_t> le16(std::size_t offset) const {
        if (!contains(offset, 2))
            return std::nullopt;
        return static_cast<std::uint16_t>(m_data[offset] | m_data[offset + 1] << 8);
    }
    std::optional<std::uint32_t> le32(std::size_t offset) const {
        if (!contains(offset, 4))
            return std::nullopt;
        return le32_within(offset);
    }
    // For a caller that has checked a wider range already, so that the
    // check is not made twice (an optional's check is not folded away).
    std::uint32_t le32_within(std::size_t offset) const { return le32_at(m_data + offset); }
    std::optional<std::uint64_t> le64(std::size_t offset) const;
    std::optional<std::uint32_t> be32(std::size_t offset) const;
    // Empty when out of range.
    std::string_view chars(std::size_t offset, std::size_t length) const {
        if (!contains(offset, length))
            return {};
        return { reinterpret_cast<const char*>(m_data + offset), length };
    }

private:
    const std::uint8_t* m_data { nullptr };
    std::size_t m_size { 0 };
};

// Decodes one unsigned LEB128 number at *offset (advanced past it).
std::optional<std::uint64_t> read_leb128(ByteView view, std::size_t& offset);

void put_le16(std::string& out, std::uint16_t value);
void put_le32(std::string& out, std::uint32_t value);
void put_le64(std::string& out, std::uint64_t value);
void put_be16(std::string& out, std::uint16_t value);
void put_be24(std::string& out, std::uint32_t value);
void put_be32(std::string& out, std::uint32_t value);
void put_leb128(std::string& out, std::uint64_t value);
void poke_le32(std::string& out, std::size_t offset, std::uint32_t value);
void poke_be32(std::string& out, std::size_t offset, std::uint32_t value);

} // namespace librane
