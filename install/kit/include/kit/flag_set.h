// A bit set of a size fixed at construction: flags 0 to MaxFlags.
#pragma once

#include "win/types.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <type_traits>

class FlagSet {
public:
    explicit FlagSet(WORD max_flags);
    // Flags 0 to max_flags with the listed ones on; the list ends with a
    // negative value.
    template <typename... A>
        requires(std::is_integral_v<A> && ...)
    FlagSet(WORD max_flags, LONG first, A... rest)
        : FlagSet(max_flags, { first, static_cast<LONG>(rest)... }) { }
    FlagSet(WORD max_flags, std::initializer_list<LONG> list);
    FlagSet(const FlagSet& other);
    FlagSet& operator=(const FlagSet& other);
    ~FlagSet();

    // Inline: the interpreter tests and sets flags many times a statement.
    WORD SetF(WORD n) {
        if (n > m_max_flags)
            Check(n, 207);
        WORD old = (m_flag_data[n / 8] >> (n % 8)) & 1;
        m_flag_data[n / 8] = static_cast<BYTE>(m_flag_data[n / 8] | (1u << (n % 8)));
        return old;
    }
    WORD SetF(WORD n, WORD state);
    WORD ClearF(WORD n) {
        if (n > m_max_flags)
            Check(n, 312);
        WORD old = (m_flag_data[n / 8] >> (n % 8)) & 1;
        m_flag_data[n / 8] = static_cast<BYTE>(m_flag_data[n / 8] & ~(1u << (n % 8)));
        return old;
    }
    WORD TestF(WORD n) const {
        if (n > m_max_flags)
            Check(n, 363);
        return (m_flag_data[n / 8] >> (n % 8)) & 1;
    }

    // Whole-set operations over the bytes both sets have.
    void SetF(const FlagSet& other);
    void MergeSetF(const FlagSet& other);
    void MergeClearF(const FlagSet& other);

    static void Decompose(WORD n, WORD& byte_index, WORD& bit_index);

    WORD MaxFlags() const { return m_max_flags; }

    friend std::ostream& operator<<(std::ostream& out, const FlagSet& set);

private:
    void Allocate(WORD max_flags, WORD line);
    void MaskTop();
    void Check(WORD n, WORD line) const;

    // Sets of up to 24 flags (the interpreter's statements, variables and
    // pools) keep their bytes in the object, which stays 16 bytes: a
    // statement or a variable makes no heap block for them. m_flag_data
    // points at m_inline or at a block of its own.
    static constexpr std::size_t INLINE_BYTES = 3;
    void Release();

    WORD m_max_flags { 0 };
    WORD m_max_group { 0 };
    BYTE m_top_mask { 0 };
    BYTE m_inline[INLINE_BYTES] {};
    BYTE* m_flag_data { m_inline };
};

constexpr WORD BIN_MAXBITS = 32;

struct BinarySpecifier {
    DWORD Value { 0 };
    WORD Digits { 0 };
    WORD LowerBits { 0 };
};

// Writes Value in binary, zero-padded to Digits characters; a longer text
// is cut to its last Digits digits with LowerBits, else to its first.
std::ostream& BINARY(std::ostream& out, const BinarySpecifier& specifier);
inline std::ostream& operator<<(std::ostream& out, const BinarySpecifier& specifier) { return BINARY(out, specifier); }
