// The whole-string splitter (the export and the re-entrant one give the
// same pieces) and the days left of a password, as tables.
#include "kelvanw.h"
#include "netapi.h"
#include "network_info.h"
#include "piece_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
    const char* text;
    const char* delimiter;
    std::vector<std::string> pieces;
};

// Unlike strtok, the delimiter is one whole string and empty pieces are kept: "A<B>C" at "<>"
// stays uncut, and "|A||B" gives "", A, "", B. A delimiter at the very end adds no further piece,
// so "DEV|HQ|" gives two. An empty delimiter never cuts.
const SplitCase SPLIT_CASES[] = {
    { "sales  dev", " ", { "sales", "", "dev" } },
    { "DEV|HQ|", "|", { "DEV", "HQ" } },
    { "|A||B", "|", { "", "A", "", "B" } },
    { "A<>B<><>C", "<>", { "A", "B", "", "C" } },
    { "A<B>C", "<>", { "A<B>C" } },
    { "", "|", {} },
    { "|", "|", { "" } },
    { "ABC", "", { "ABC" } },
};

TEST(Splitter, MyStrTokCutsAtTheWholeDelimiter) {
    for (const SplitCase& c : SPLIT_CASES) {
        // A writable copy, because MYSTRTOK takes a mutable buffer and the table holds literals.
        // It must live until the last call, as the later calls pass null and continue in it.
        std::string text = c.text;
        std::vector<std::string> got;
        for (char* p = MYSTRTOK(text.data(), c.delimiter); p; p = MYSTRTOK(nullptr, c.delimiter))
            got.emplace_back(p);
        EXPECT_EQ(got, c.pieces) << '"' << c.text << "\" at \"" << c.delimiter << '"';
        EXPECT_EQ(MYSTRTOK(nullptr, c.delimiter), nullptr) << "the end stays the end";
    }
}

TEST(Splitter, TheLibrarysSplitterGivesTheSamePiecesAndNests) {
    for (const SplitCase& c : SPLIT_CASES) {
        kelvan::PieceSplitter s(c.text, c.delimiter);
        std::vector<std::string> got;
        while (std::optional<std::string_view> p = s.Next())
            got.emplace_back(*p);
        EXPECT_EQ(got, c.pieces) << '"' << c.text << '"';
    }
    // The inner splitter runs while the outer one is half way, so the position has to be kept in
    // each object; with a shared one, c would be lost after "a b".
    kelvan::PieceSplitter outer("a b|c", "|");
    std::vector<std::string> words;
    while (std::optional<std::string_view> part = outer.Next()) {
        kelvan::PieceSplitter inner(*part, " ");
        while (std::optional<std::string_view> w = inner.Next())
            words.emplace_back(*w);
    }
    EXPECT_EQ(words, (std::vector<std::string> { "a", "b", "c" }));
}

// Days are rounded down, so one second beyond ten days turns 20 into 19. An age above the maximum
// must give 0: unsigned, 864,000 - 4,000,000,000 would wrap to 295,831,296 seconds, or 3423 days
// left.
TEST(PasswordDays, WholeDaysLeftNeverNegative) {
    struct Case {
        DWORD max_seconds;
        DWORD age_seconds;
        DWORD left;
    } cases[] = {
        { 30 * 86400, 10 * 86400, 20 },
        { 30 * 86400, 10 * 86400 + 1, 19 },
        { 30 * 86400, 31 * 86400, 0 },
        { 30 * 86400, 30 * 86400 - 1, 0 },
        { 0, 5, 0 },
        { 40000u * 86400, 0, 40000 },             // beyond 2^31 seconds: not a negative maximum
        { 49710u * 86400, 25000u * 86400, 24710 }, // both beyond 2^31
        { 10 * 86400, 4000000000u, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(kelvan::days_left(c.max_seconds, c.age_seconds), c.left) << c.max_seconds << " " << c.age_seconds;
}

} // namespace
