// The session's book-text-to-ANSI table against the library's own
// conversion: every line the engine shows goes through one or the other.
#include "book_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the same unit sequences through AnsiTable and the library's LbrFromBookText and requires
// equal results, including which inputs are refused. Each test runs once per code page, which the
// fixture passes to LbrInit, and builds its table from that session where it needs one. The shared
// cases place NULs, units past ASCII and units past 255 at different offsets, because a conversion
// working in steps can go wrong in one step or in the tail alone.
class AnsiTableTest : public ::testing::TestWithParam<std::uint16_t> {
protected:
    void SetUp() override { ASSERT_EQ(LbrInit(1, GetParam(), "", 0, 0, &m_session), 0); }
    void TearDown() override { LbrTerminate(m_session); }
    LBRSESSION m_session { 0 };
};

// The list form can hold what a C string cannot: NULs and units past 255.
std::vector<std::uint16_t> units_of(std::initializer_list<std::uint16_t> units) { return units; }
std::vector<std::uint16_t> units_of(const char* text) {
    std::vector<std::uint16_t> units;
    for (; *text; ++text)
        units.push_back(static_cast<unsigned char>(*text));
    return units;
}

// Replaces one unit and keeps the length; at() throws if the offset lies outside the text.
std::vector<std::uint16_t> with_unit_at(const char* text, std::size_t at, std::uint16_t unit) {
    std::vector<std::uint16_t> units = units_of(text);
    units.at(at) = unit;
    return units;
}

struct Case {
    const char* name;
    std::vector<std::uint16_t> units;
};

// The offsets depend on the exact text lengths, 40 and 70 units, so rewording a text can move its
// case to another step. In `forty`, offset 20 falls in the second sixteen units and 35 in the last
// eight; in `seventy`, 69 is the final unit, in the tail after four sixteens.
const std::vector<Case>& cases() {
    const char* const forty = "forty units of text, one of them past it";
    const char* const seventy = "seventy units of text: a record line, with one NUL or another past it.";
    static const std::vector<Case> all {
        { "empty", {} },
        { "fewer than a step", units_of("seven u") },
        { "two whole steps", units_of("sixteen units ok") },
        { "steps and a tail", units_of("the seventeen one") },
        { "a long record line", units_of("the book reader shows topics and headings of a window search finds it") },
        { "past ASCII", units_of({ 'c', 0x82, 't', 0xE9, 0x99, 0xFF, 'x', 0x80, 'y', 0xA0 }) },
        { "past ASCII in a step", units_of({ 'a', 'b', 'c', 'd', 'e', 'f', 'g', 0x84, 'h', 'i' }) },
        { "NUL inside", units_of({ 'a', 'b', 0, 'c', 'd', 'e', 'f', 'g', 'h', 'i' }) },
        { "NUL first", units_of({ 0, 'a' }) },
        { "a unit past 255", units_of({ 'a', 'b', 0x100, 'c' }) },
        { "a unit past 255 after a NUL", units_of({ 'a', 0, 0x4E00 }) },
        { "DEL, the last of ASCII", units_of({ 'a', 0x7F, 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x7F }) },
        { "the first past ASCII, in the last step", units_of({ 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0x80 }) },
        { "two steps of sixteen bytes", units_of("thirty-two units, all ASCII, ok.") },
        { "past ASCII in the second of sixteen bytes", with_unit_at(forty, 20, 0xE9) },
        { "past ASCII in the bytes' last step", with_unit_at(forty, 35, 0x99) },
        { "past ASCII last of three byte steps",
          with_unit_at("forty-eight units of text that are ASCII but one", 47, 0x80) },
        { "NUL in the second pair of byte steps", with_unit_at(seventy, 50, 0) },
        { "NUL last of a record line", with_unit_at(seventy, 69, 0) },
    };
    return all;
}

TEST_P(AnsiTableTest, ConvertsAsTheLibraryDoes) {
    const AnsiTable table(m_session);
    for (const auto& c : cases()) {
        // The library gets no length and needs a terminating 0, while the table is given the count
        // without it.
        std::vector<std::uint16_t> terminated = c.units;
        terminated.push_back(0);
        std::vector<char> expected(terminated.size(), '#');
        const LBRRC rc = LbrFromBookText(m_session, expected.data(), terminated.data());
        // The '#' filling exposes a missing terminator, which a zeroed buffer would hide.
        std::vector<char> out(c.units.size() + 1, '#');
        const std::size_t n = table.convert(c.units.data(), c.units.size(), out.data());
        // Where the library refuses a text, the table must return npos and also leave an empty
        // string in the buffer.
        if (rc != 0) {
            EXPECT_EQ(n, std::string_view::npos) << c.name;
            EXPECT_EQ(out[0], '\0') << c.name;
            continue;
        }
        // The test has to stop here on npos, since the next line uses n as a string length.
        ASSERT_NE(n, std::string_view::npos) << c.name;
        // For "NUL inside" the table is handed 10 units but must stop where the library does: the
        // expected text is "ab", so n must be 2 and out[2] the terminator.
        EXPECT_EQ(std::string(out.data(), n), std::string(expected.data())) << c.name;
        EXPECT_EQ(out[n], '\0') << c.name;
    }
}

// A text the table keeps as it is: ASCII without NUL, which the library
// converts to the same characters.
TEST_P(AnsiTableTest, KeepsOnlyAsciiWithoutNul) {
    const AnsiTable table(m_session);
    for (const auto& c : cases()) {
        // Starting from true makes the empty text count as kept.
        bool ascii = true;
        for (const std::uint16_t unit : c.units)
            ascii = ascii && unit >= 1 && unit <= 0x7F;
        EXPECT_EQ(table.keeps(c.units.data(), c.units.size()), ascii) << c.name;
        if (!ascii)
            continue;
        std::vector<std::uint16_t> terminated = c.units;
        terminated.push_back(0);
        std::vector<char> converted(terminated.size(), '#');
        ASSERT_EQ(LbrFromBookText(m_session, converted.data(), terminated.data()), 0) << c.name;
        EXPECT_EQ(std::string(converted.data()), std::string(c.units.begin(), c.units.end())) << c.name;
    }
}

// Record-mode lines come one unit a byte from the library's narrow read:
// the same conversion.
TEST_P(AnsiTableTest, UnitsHeldOneAByteConvertAsTheirUnits) {
    const AnsiTable table(m_session);
    for (const auto& c : cases()) {
        // A unit past 255 does not fit in a byte, so narrowing it would test a different text.
        if (std::any_of(c.units.begin(), c.units.end(), [](std::uint16_t u) { return u > 0xFF; }))
            continue;
        std::vector<std::uint8_t> bytes(c.units.begin(), c.units.end());
        std::vector<char> expected(c.units.size() + 1, '#'), out(c.units.size() + 1, '#');
        // The 16-bit form serves as the reference here, having been checked against the library in
        // ConvertsAsTheLibraryDoes; the returned lengths must agree as well.
        const std::size_t n = table.convert(c.units.data(), c.units.size(), expected.data());
        EXPECT_EQ(table.convert(bytes.data(), bytes.size(), out.data()), n) << c.name;
        EXPECT_EQ(std::string(out.data()), std::string(expected.data())) << c.name;
    }
}

// A record-mode line's text read one unit a byte is shown as it is exactly
// when it is ASCII without NUL, looked at however its length falls on the
// steps of the look.
TEST_P(AnsiTableTest, BytesArePlainExactlyWhenAsciiWithoutNul) {
    // No session is involved in this check, so it does the same work for each code page.
    for (const auto& c : cases()) {
        if (std::any_of(c.units.begin(), c.units.end(), [](std::uint16_t u) { return u > 0xFF; }))
            continue;
        const bool ascii =
            std::all_of(c.units.begin(), c.units.end(), [](std::uint16_t u) { return u >= 1 && u <= 0x7F; });
        const std::vector<std::uint8_t> bytes(c.units.begin(), c.units.end());
        EXPECT_EQ(book_units::plain_bytes(bytes.data(), bytes.size()), ascii) << c.name;
    }
}

TEST_P(AnsiTableTest, OneUnitIsTheLibrarysCharacterOrTheFallback) {
    const AnsiTable table(m_session);
    // Unit 0 is left out of the loop because it would end the library's input; it is checked
    // separately below.
    for (std::uint16_t unit = 1; unit < 256; ++unit) {
        const std::uint16_t text[2] { unit, 0 };
        char expected[2] {};
        ASSERT_EQ(LbrFromBookText(m_session, expected, text), 0);
        // A zero from the library means no character, and there the table must give the caller's
        // fallback.
        EXPECT_EQ(table.character(unit, '*'), expected[0] != 0 ? expected[0] : '*') << unit;
    }
    EXPECT_EQ(table.character(0, '*'), '*');
    // 0x100 is the first value past a byte, so it must give the fallback and not wrap round to
    // unit 0 or read beyond the 256 single-byte units.
    EXPECT_EQ(table.character(0x100, '*'), '*');
}

// 850 keeps ASCII as it is; 1252 converts from the machine's OEM code page.
INSTANTIATE_TEST_SUITE_P(CodePages, AnsiTableTest, ::testing::Values(850, 1252));

} // namespace
