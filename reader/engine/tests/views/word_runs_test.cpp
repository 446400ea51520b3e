// The runs reflow measures (a word and the blanks after it), found 64
// characters at a time, against the plain character-by-character rule: the
// same ends for words and blanks that straddle a block's edge, words longer
// than a block, blanks to the end, and texts of every length about the
// block's.
#include "word_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Past the word at `at` and the blanks after it.
std::size_t plain_run_end(const std::string& text, std::size_t at) {
    while (at < text.size() && text[at] != ' ')
        ++at;
    while (at < text.size() && text[at] == ' ')
        ++at;
    return at;
}

std::vector<std::size_t> plain_ends(const std::string& text, std::size_t from) {
    std::vector<std::size_t> ends;
    for (std::size_t at = from; at < text.size();) {
        at = plain_run_end(text, at);
        ends.push_back(at);
    }
    return ends;
}

// The scan reads up to 64 characters past the text's end: they are blanks
// and words here, which must change nothing.
std::vector<std::size_t> run_ends(const std::string& text, std::size_t from) {
    std::string padded = text;
    while (padded.size() < text.size() + 64)
        padded += " x  yy  zzz  w v";
    std::vector<std::size_t> ends;
    const char* const end = padded.data() + text.size();
    Runs runs(padded.data() + from, end);
    for (const char* at = padded.data() + from; at < end;) {
        at = runs.next();
        ends.push_back(static_cast<std::size_t>(at - padded.data()));
    }
    return ends;
}

TEST(WordRuns, EndWhereTheNextWordStarts) {
    const std::string word64(64, 'w');
    const std::vector<std::string> texts {
        "",
        "word",
        "two words",
        "blanks  after   ",
        "   blanks first",
        std::string(63, 'a') + " b",           // the blank last in a block
        std::string(62, 'a') + "  b",          // blanks across a block's edge
        std::string(64, 'a') + " b",           // the blank first in the next block
        std::string(63, 'a') + " " + word64,   // a word starting a block
        word64 + word64 + " tail",             // a word over two blocks
        "a" + std::string(130, ' ') + "z",     // blanks over two blocks
        std::string(15, 'x') + " " + std::string(15, 'y') + " " + std::string(15, 'z') + " end",
        std::string(200, ' '),
    };
    for (const std::string& text : texts)
        for (std::size_t from = 0; from < text.size(); from += std::max<std::size_t>(1, text.size() / 7))
            EXPECT_EQ(run_ends(text, from), plain_ends(text, from)) << '"' << text << "\" from " << from;
}

TEST(WordRuns, AgreeOnTextsOfEveryLengthAboutABlock) {
    std::mt19937 random(1994);
    for (std::size_t length = 0; length < 300; ++length) {
        std::string text(length, 'x');
        for (char& c : text)
            c = random() % 3 == 0 ? ' ' : 'x';
        EXPECT_EQ(run_ends(text, 0), plain_ends(text, 0)) << '"' << text << '"';
        if (length > 70) {
            EXPECT_EQ(run_ends(text, 70), plain_ends(text, 70)) << '"' << text << '"';
        }
    }
}

} // namespace
