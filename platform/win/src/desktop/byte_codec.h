// Little-endian field-by-field encoding for the desktop's state file and the
// frames between programs. A reader that runs past its end stays failed, so
// a truncated or forged record is refused as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace desktop {

class Writer {
public:
    void u8(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void str(std::string_view s);          // u32 length, then the bytes
    void bytes(std::string_view s) { m_out.append(s); }
    const std::string& data() const { return m_out; }
    std::string take() { return std::move(m_out); }

private:
    std::string m_out;
};

class Reader {
public:
    explicit Reader(std::string_view in) : m_in(in) {}
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::string str(std::size_t limit = 1 << 20);
    std::string rest();
    bool ok() const { return m_ok; }
    bool at_end() const { return m_pos == m_in.size(); }

private:
    bool need(std::size_t n);
    std::string_view m_in;
    std::size_t m_pos { 0 };
    bool m_ok { true };
};

} // namespace desktop
