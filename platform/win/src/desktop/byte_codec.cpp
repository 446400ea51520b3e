// Little-endian field encoding.
#include "desktop/byte_codec.h"

namespace desktop {

// Builds wider integers from two halves, low half first, so the byte order does not depend on the
// machine. Reader mirrors Writer, and its failed reads return 0, so callers check ok() after a
// group of fields.
void Writer::u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v & 0xFF));
    u8(static_cast<std::uint8_t>(v >> 8));
}

void Writer::u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
}

void Writer::u64(std::uint64_t v) {
    u32(static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
    u32(static_cast<std::uint32_t>(v >> 32));
}

void Writer::str(std::string_view s) {
    u32(static_cast<std::uint32_t>(s.size()));
    m_out.append(s);
}

// m_pos never passes the end, so the subtraction cannot wrap, whereas m_pos + n could.
bool Reader::need(std::size_t n) {
    if (!m_ok || m_in.size() - m_pos < n) {
        m_ok = false;
        return false;
    }
    return true;
}

std::uint8_t Reader::u8() {
    if (!need(1))
        return 0;
    return static_cast<std::uint8_t>(m_in[m_pos++]);
}

std::uint16_t Reader::u16() {
    // Separate statements fix the order of the two reads; within one expression it would be
    // unspecified.
    std::uint16_t lo = u8();
    std::uint16_t hi = u8();
    return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::uint32_t Reader::u32() {
    std::uint32_t lo = u16();
    std::uint32_t hi = u16();
    return lo | (hi << 16);
}

std::uint64_t Reader::u64() {
    std::uint64_t lo = u32();
    std::uint64_t hi = u32();
    return lo | (hi << 32);
}

std::string Reader::str(std::size_t limit) {
    std::uint32_t n = u32();
    // The length is checked before anything is allocated for it.
    if (n > limit || !need(n)) {
        m_ok = false;
        return {};
    }
    std::string s(m_in.substr(m_pos, n));
    m_pos += n;
    return s;
}

std::string Reader::rest() {
    std::string s(m_in.substr(m_pos));
    m_pos = m_in.size();
    return s;
}

} // namespace desktop
