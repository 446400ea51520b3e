// FlagSet: flag n is bit n mod 8 of byte n / 8.
#include "kit/flag_set.h"

#include "kit/hard_fail.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>
#include <string>

// Keeps a row of numbered flags as bits, in a small buffer inside the object or, for larger sets,
// on the heap. Allocate settles the size and starts with the flags clear, and Release goes back to
// the inner buffer. max_flags is the highest flag number and not the count, so there is one flag
// more than it says. The unused bits above it in the last byte are kept at zero, which the
// operations on whole sets ensure through MaskTop.
static constexpr const char* SOURCE = "flagset.cpp";

void FlagSet::Allocate(WORD max_flags, WORD line) {
    m_max_flags = max_flags;
    m_max_group = static_cast<WORD>(max_flags / 8);
    // Frees storage of an earlier size. Release compares m_flag_data with m_inline, so in a
    // constructor the pointer must already be m_inline.
    Release();
    if (m_max_group + 1u <= INLINE_BYTES) {
        std::memset(m_inline, 0, sizeof m_inline);
    } else {
        m_flag_data = new (std::nothrow) BYTE[m_max_group + 1u]();
        if (!m_flag_data) {
            m_flag_data = m_inline;
            RAISEHARDFAIL(SOURCE, line, "NEW failed.");
        }
    }
    // For max_flags 10 there are two bytes and the mask is (1 << 3) - 1 = 7, which covers flags 8
    // to 10.
    m_top_mask = static_cast<BYTE>((1u << (max_flags - 8 * m_max_group + 1)) - 1);
}

FlagSet::FlagSet(WORD max_flags) { Allocate(max_flags, 51); }

FlagSet::FlagSet(WORD max_flags, std::initializer_list<LONG> list) {
    Allocate(max_flags, 70);
    for (LONG n : list) {
        // A negative number ends the list early. A large one is capped at 65535, since 65536 cut
        // down to a WORD would turn into flag 0.
        if (n < 0)
            break;
        SetF(static_cast<WORD>(std::min<LONG>(n, 0xFFFF)));
    }
}

FlagSet::FlagSet(const FlagSet& other) {
    Allocate(other.m_max_flags, 116);
    std::memcpy(m_flag_data, other.m_flag_data, m_max_group + 1u);
}

FlagSet& FlagSet::operator=(const FlagSet& other) {
    if (this == &other)
        return *this;
    // Assignment takes over the other set's size, whereas SetF with a set keeps its own.
    if (other.m_max_flags != m_max_flags)
        Allocate(other.m_max_flags, 153);
    std::memcpy(m_flag_data, other.m_flag_data, m_max_group + 1u);
    return *this;
}

FlagSet::~FlagSet() { Release(); }

void FlagSet::Release() {
    if (m_flag_data != m_inline)
        delete[] m_flag_data;
    m_flag_data = m_inline;
}

void FlagSet::Check(WORD n, WORD line) const {
    if (n > m_max_flags)
        RAISEHARDFAIL(SOURCE, line, "Flag doesn't exist.");
}

void FlagSet::Decompose(WORD n, WORD& byte_index, WORD& bit_index) {
    byte_index = static_cast<WORD>(n / 8);
    bit_index = static_cast<WORD>(n % 8);
}

WORD FlagSet::SetF(WORD n, WORD state) {
    Check(n, 234);
    return state ? SetF(n) : ClearF(n);
}

void FlagSet::MaskTop() { m_flag_data[m_max_group] &= m_top_mask; }

void FlagSet::SetF(const FlagSet& other) {
    const std::size_t n = std::min(m_max_group, other.m_max_group) + 1u;
    // Copies only the bytes both sets have; when the other set is shorter, flags in the bytes
    // beyond it keep their state.
    std::memcpy(m_flag_data, other.m_flag_data, n);
    MaskTop();
}

void FlagSet::MergeSetF(const FlagSet& other) {
    const std::size_t n = std::min(m_max_group, other.m_max_group) + 1u;
    for (std::size_t i = 0; i < n; ++i)
        m_flag_data[i] |= other.m_flag_data[i];
    MaskTop();
}

void FlagSet::MergeClearF(const FlagSet& other) {
    const std::size_t n = std::min(m_max_group, other.m_max_group) + 1u;
    // An AND: within the shared bytes a flag stays set only if it is set in both sets.
    for (std::size_t i = 0; i < n; ++i)
        m_flag_data[i] &= other.m_flag_data[i];
    MaskTop();
}

static std::string binary_digits(DWORD value, std::size_t digits) {
    std::string out(digits, '0');
    for (std::size_t i = 0; i < digits; ++i)
        if ((value >> i) & 1)
            out[digits - 1 - i] = '1';
    return out;
}

std::ostream& operator<<(std::ostream& out, const FlagSet& set) {
    // The last byte shows just its real flags, highest first. With a highest flag of 10 and flags
    // 0 and 9 set, the text is 010 followed by 00000001.
    std::string text = binary_digits(set.m_flag_data[set.m_max_group], set.m_max_flags - 8u * set.m_max_group + 1u);
    for (int i = set.m_max_group - 1; i >= 0; --i)
        text += binary_digits(set.m_flag_data[static_cast<std::size_t>(i)], 8);
    return out << text;
}

// The stream's own fill and flags are left as they were: the text is built
// first and written as it is.
std::ostream& BINARY(std::ostream& out, const BinarySpecifier& specifier) {
    std::string bits;
    for (DWORD v = specifier.Value; v; v >>= 1)
        bits.push_back((v & 1) ? '1' : '0');
    if (bits.empty())
        bits.push_back('0');
    std::reverse(bits.begin(), bits.end());
    // The value 22 is 10110: eight digits give 00010110, while three give 110 with LowerBits set
    // and 101 without.
    if (bits.size() < specifier.Digits)
        bits.insert(0, specifier.Digits - bits.size(), '0');
    else if (bits.size() > specifier.Digits)
        bits = specifier.LowerBits ? bits.substr(bits.size() - specifier.Digits) : bits.substr(0, specifier.Digits);
    // A width set on the stream would pad this text and be used up by it, so it is taken off and
    // put back for the next output.
    const std::streamsize width = out.width(0);
    out << bits;
    out.width(width);
    return out;
}
