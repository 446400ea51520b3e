// Code page 1252 tables: which bytes are letters, their other case, and the
// weights of the word sort (controls, then blanks and punctuation, then
// digits, then letters, accented letters beside their base letter).
#include "kernel/ansi_chars.h"

#include <array>

namespace kernel {

namespace {

// Answers case, class and sort-order questions about a byte from one 256-entry table, built on
// first use and constant afterwards. build_table() first ranks the nonzero bytes in byte order,
// then overwrites digits, superscripts, plain letters and accented letters, so the later passes
// win. The public functions read that table, and the text functions apply the byte rule to one
// character after another.
struct CharInfo {
    unsigned char other_case { 0 }; // the byte of the other case, 0 when none
    bool upper { false };
    bool lower { false };
    bool digit { false };
    SortWeight weight;
};

// Each group starts high enough that the one before cannot run into it: the 37 control bytes end
// at 0x0025, and the 218 other nonzero bytes end at 0x01D9, below DIGIT_BASE.
constexpr std::uint16_t CONTROL_BASE = 0x0001;
constexpr std::uint16_t PUNCT_BASE = 0x0100;
constexpr std::uint16_t DIGIT_BASE = 0x0300;
constexpr std::uint16_t LETTER_BASE = 0x0400;
constexpr std::uint16_t LETTER_STEP = 0x10;

// letter('c') is 0x0400 + 2 * 0x10 = 0x0420. ansi_base_letter() inverts this formula, so the two
// must change together.
constexpr std::uint16_t letter(char base) { return static_cast<std::uint16_t>(LETTER_BASE + (base - 'a') * LETTER_STEP); }

// Letters after 'z' that have no base letter of their own.
constexpr std::uint16_t THORN = letter('z') + LETTER_STEP;
constexpr std::uint16_t MICRO = THORN + LETTER_STEP;

// A zero on either side makes build_table() skip that half and leaves the other half without a
// case partner.
struct Accented {
    unsigned char upper;    // 0 when the letter has no upper case
    unsigned char lower;    // 0 when the letter has no lower case
    std::uint16_t primary;
    std::uint8_t accent;
};

// The letters above 0x7F: base letter and accent rank.
constexpr Accented ACCENTED[] = {
    { 0xC0, 0xE0, letter('a'), 1 }, { 0xC1, 0xE1, letter('a'), 2 }, { 0xC2, 0xE2, letter('a'), 3 },
    { 0xC3, 0xE3, letter('a'), 4 }, { 0xC4, 0xE4, letter('a'), 5 }, { 0xC5, 0xE5, letter('a'), 6 },
    { 0xC6, 0xE6, letter('a'), 7 }, { 0, 0xAA, letter('a'), 8 },   { 0xC7, 0xE7, letter('c'), 1 },
    { 0xD0, 0xF0, letter('d'), 1 }, { 0xC8, 0xE8, letter('e'), 1 }, { 0xC9, 0xE9, letter('e'), 2 },
    { 0xCA, 0xEA, letter('e'), 3 }, { 0xCB, 0xEB, letter('e'), 4 }, { 0, 0x83, letter('f'), 1 },
    { 0xCC, 0xEC, letter('i'), 1 }, { 0xCD, 0xED, letter('i'), 2 }, { 0xCE, 0xEE, letter('i'), 3 },
    { 0xCF, 0xEF, letter('i'), 4 }, { 0xD1, 0xF1, letter('n'), 1 }, { 0xD2, 0xF2, letter('o'), 1 },
    { 0xD3, 0xF3, letter('o'), 2 }, { 0xD4, 0xF4, letter('o'), 3 }, { 0xD5, 0xF5, letter('o'), 4 },
    { 0xD6, 0xF6, letter('o'), 5 }, { 0xD8, 0xF8, letter('o'), 6 }, { 0x8C, 0x9C, letter('o'), 7 },
    { 0, 0xBA, letter('o'), 8 },   { 0x8A, 0x9A, letter('s'), 1 }, { 0, 0xDF, letter('s'), 2 },
    { 0xD9, 0xF9, letter('u'), 1 }, { 0xDA, 0xFA, letter('u'), 2 }, { 0xDB, 0xFB, letter('u'), 3 },
    { 0xDC, 0xFC, letter('u'), 4 }, { 0xDD, 0xFD, letter('y'), 1 }, { 0x9F, 0xFF, letter('y'), 2 },
    { 0x8E, 0x9E, letter('z'), 1 }, { 0xDE, 0xFE, THORN, 0 },       { 0, 0xB5, MICRO, 0 },
};

// Superscript digits sort with their digit.
struct Superscript {
    unsigned char byte;
    int digit;
};
constexpr Superscript SUPERSCRIPTS[] = { { 0xB9, 1 }, { 0xB2, 2 }, { 0xB3, 3 } };

// Bytes that are unassigned or controls in code page 1252.
constexpr bool is_control(unsigned c) {
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

std::array<CharInfo, 256> build_table() {
    std::array<CharInfo, 256> t {};
    std::uint16_t control_rank = CONTROL_BASE;
    std::uint16_t punct_rank = PUNCT_BASE;
    // Byte 0 is skipped and keeps an all-zero weight, below the rest. Digits and letters use up
    // punctuation ranks here too; the gaps left once they are overwritten do not disturb the
    // order.
    for (unsigned c = 1; c < 256; ++c) {
        if (is_control(c))
            t[c].weight.primary = control_rank++;
        else
            t[c].weight.primary = punct_rank++;
    }
    for (unsigned c = '0'; c <= '9'; ++c) {
        t[c].weight = { static_cast<std::uint16_t>(DIGIT_BASE + (c - '0')), 0, 0 };
        t[c].digit = true;
    }
    // Only the weight changes: superscript two shares primary 0x0302 with the plain 2 and differs
    // by accent 1, while ansi_is_digit() stays false for it.
    for (const Superscript& s : SUPERSCRIPTS)
        t[s.byte].weight = { static_cast<std::uint16_t>(DIGIT_BASE + s.digit), 1, 0 };
    for (unsigned c = 'a'; c <= 'z'; ++c) {
        unsigned u = c - 'a' + 'A';
        t[c] = { static_cast<unsigned char>(u), false, true, false, { letter(static_cast<char>(c)), 0, 0 } };
        t[u] = { static_cast<unsigned char>(c), true, false, false, { letter(static_cast<char>(c)), 0, 1 } };
    }
    // For the pair 0xC9 and 0xE9 both bytes get primary 0x0440 and accent 2, and each names the
    // other as its other case.
    for (const Accented& a : ACCENTED) {
        if (a.lower)
            t[a.lower] = { a.upper, false, true, false, { a.primary, a.accent, 0 } };
        if (a.upper)
            t[a.upper] = { a.lower, true, false, false, { a.primary, a.accent, 1 } };
    }
    return t;
}

const std::array<CharInfo, 256>& table() {
    static const std::array<CharInfo, 256> t = build_table();
    return t;
}

} // namespace

// A lower-case letter without a partner, such as 0xDF, comes back unchanged, as do non-letters and
// capitals.
unsigned char ansi_upper(unsigned char c) {
    const CharInfo& i = table()[c];
    return i.lower && i.other_case ? i.other_case : c;
}

unsigned char ansi_lower(unsigned char c) {
    const CharInfo& i = table()[c];
    return i.upper && i.other_case ? i.other_case : c;
}

std::string ansi_upper_text(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(ansi_upper(static_cast<unsigned char>(c)));
    return out;
}

// Case mapping swaps one byte for one byte, so texts of different length cannot match.
bool ansi_same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ansi_upper(static_cast<unsigned char>(a[i])) != ansi_upper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool ansi_is_alpha(unsigned char c) { return table()[c].upper || table()[c].lower; }
bool ansi_is_digit(unsigned char c) { return table()[c].digit; }
bool ansi_is_upper(unsigned char c) { return table()[c].upper; }
bool ansi_is_lower(unsigned char c) { return table()[c].lower; }
SortWeight sort_weight(unsigned char c) { return table()[c].weight; }

// THORN and MICRO lie above letter('z') and have no base letter, so they give 0 as non-letters do.
// For 0xC9, (0x0440 - 0x0400) / 0x10 = 4 leads to 'e', and the upper flag turns it into 'E'.
unsigned char ansi_base_letter(unsigned char c) {
    const CharInfo& i = table()[c];
    if (!(i.upper || i.lower) || i.weight.primary > letter('z'))
        return 0;
    auto base = static_cast<unsigned char>('a' + (i.weight.primary - LETTER_BASE) / LETTER_STEP);
    return i.upper ? static_cast<unsigned char>(base - 'a' + 'A') : base;
}

} // namespace kernel
