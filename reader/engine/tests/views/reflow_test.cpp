// Reflowed lines: paragraphs joined and broken at the view's width, first
// and other-line indents, the 50-line cache with its backward fill, and
// positions mapped back to records.
#include "book_compiler.h"
#include "book_notes.h"
#include "view_fixture.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// One pixel per character, counting the calls.
std::uint16_t measure(void* calls, const char*, std::uint16_t count, std::uint8_t) {
    ++*static_cast<int*>(calls);
    return count;
}

class Reflow : public ViewTest {
protected:
    BKVIEW reflowed(const char* label, std::uint16_t width) {
        const BKVIEW view = view_at(label);
        EXPECT_EQ(BkSetReflow(view, measure, &m_calls, width), BKRC_OK);
        return view;
    }
    // A view on topic 1 of a book compiled from `source` into `path`, in
    // record mode; 0 when the book does not compile or open.
    BKVIEW compiled_view(const std::string& source, const char* path) {
        std::string file;
        std::vector<librane::CompileError> errors;
        BKBOOK book = 0;
        if (!librane::compile_book(source, {}, file, errors) || dos::write_binary_file(path, file) != 0 ||
            BkOpenBook(m_session, path, &book) != BKRC_OK)
            return 0;
        const BKVIEW view = make_view(book);
        std::int32_t count = 0, first = 0;
        EXPECT_EQ(BkPositionView(view, 1, 0, &count, &first), BKRC_OK);
        return view;
    }
    int m_calls { 0 };
};

TEST_F(Reflow, ParagraphsBreakAtTheWidthWithTheirIndents) {
    const BKVIEW view = reflowed("PARA", 20);
    const std::vector<std::string> expected {
        "1 Paragraphs",
        // "CZ L" with columns 5 and 7: first line indented by 2, the others by 4.
        "  alpha beta gamma ", "    delta epsilon ", "    zeta",
        " ",
        // A run that makes the line exactly 20 wide does not fit.
        "one two three four ", "five six seven ", "eight nine ten ", "eleven twelve ",
        "thirteen fourteen ", "fifteen sixteen",
    };
    EXPECT_EQ(all_lines(view), expected);
    BKLINE line;
    ASSERT_EQ(BkGetDisplayLine(view, 2, &line), BKRC_OK);
    EXPECT_EQ(line.kind, 2);
    EXPECT_EQ(line.line_count, 16);   // twice the record-mode count
    ASSERT_EQ(BkGetDisplayLine(view, 0, &line), BKRC_OK);
    EXPECT_EQ(line.kind, 0);
    EXPECT_EQ(line.style, 26);
    EXPECT_GT(m_calls, 0);
}

TEST_F(Reflow, AWordWiderThanTheViewStandsAlone) {
    const struct {
        std::uint16_t width;
        std::vector<std::string> flow;
    } cases[] = {
        { 3, { "one ", "two ", "three ", "four " } },
        { 9, { "one two ", "three ", "four ", "five six " } },
        { 19, { "one two three ", "four five six ", "seven eight nine " } },
    };
    for (const auto& c : cases) {
        const BKVIEW view = reflowed("PARA", c.width);
        const std::vector<std::string> lines = all_lines(view);
        // The flowing paragraph starts after the blank line.
        const auto blank = std::find(lines.begin(), lines.end(), " ");
        ASSERT_NE(blank, lines.end()) << c.width;
        EXPECT_EQ(std::vector<std::string>(blank + 1, blank + 1 + static_cast<std::ptrdiff_t>(c.flow.size())), c.flow)
            << c.width;
    }
}

TEST_F(Reflow, ScrollingForwardAndBackGivesTheSameNumbering) {
    // At width 1 every word is a line of its own: 120 words, far more than
    // the 50 lines the cache keeps.
    const BKVIEW view = reflowed("LONG", 1);
    const std::vector<std::string> forward = all_lines(view);
    ASSERT_EQ(forward.size(), 121u);
    EXPECT_EQ(forward[1], "w1a ");
    EXPECT_EQ(forward[120], "w30d");
    // Line 0 dropped out of the cache long ago: a backward fill rebuilds it.
    EXPECT_EQ(text(view, 0), forward[0]);
    std::vector<std::string> backward(forward.size());
    for (std::int32_t n = static_cast<std::int32_t>(forward.size()) - 1; n >= 0; --n)
        backward[static_cast<std::size_t>(n)] = text(view, n);
    EXPECT_EQ(backward, forward);
    BKLINE line;
    EXPECT_EQ(BkGetDisplayLine(view, -1, &line), BKRC_END);
    EXPECT_EQ(BkGetDisplayLine(view, 121, &line), BKRC_END);
}

// Paragraphs of 30 records, flowing, lines breaking inside records: a layout begins at a paragraph start far more
// than 16 records before most lines. Wherever the view is put, and as it
// scrolls back and on from there, it shows the lines of the layout from
// the topic's start.
TEST_F(Reflow, AViewPutAnywhereShowsTheLinesOfTheLayoutFromTheTop) {
    std::string source = ".title Deep\n.docnum DEEP\n.reflow on\n.topic 1 Deep\n";
    for (int p = 0; p < 8; ++p) {
        source += ".format flow\n";
        for (int r = 0; r < 30; ++r)
            source += "p" + std::to_string(p) + "r" + std::to_string(r) + " alpha beta gamma\n";
        source += "\n";
    }
    const BKVIEW view = compiled_view(source, "C:\\DEEP.BOO");
    ASSERT_NE(view, 0u);
    std::int32_t count = 0, first = 0;
    ASSERT_EQ(BkSetReflow(view, measure, &m_calls, 14), BKRC_OK);
    const std::vector<std::string> from_top = all_lines(view);
    ASSERT_GT(from_top.size(), 400u);
    for (const std::int32_t ordinal : { 20, 47, 77, 140, 200, 230 }) {
        ASSERT_EQ(BkPositionView(view, -1, ordinal, &count, &first), BKRC_OK);
        std::vector<std::string> shown;
        for (std::int32_t n = -60; n <= 60; ++n) {
            BKLINE line;
            if (BkGetDisplayLine(view, n, &line) == BKRC_OK)
                shown.emplace_back(line.text, line.text_length);
        }
        ASSERT_GT(shown.size(), 60u) << ordinal;
        // Line 0 holds the record asked for: record r of paragraph p is
        // record-mode line 31 p + r + 1.
        const std::string record = "p" + std::to_string((ordinal - 1) / 31) + "r" + std::to_string((ordinal - 1) % 31);
        EXPECT_NE(text(view, 0).find(record), std::string::npos) << text(view, 0) << " for " << record;
        EXPECT_NE(std::search(from_top.begin(), from_top.end(), shown.begin(), shown.end()), from_top.end())
            << "at record-mode line " << ordinal;
    }
}

TEST_F(Reflow, AFirstLineInsideAParagraphCountsFromTheLineThatHoldsIt) {
    const BKVIEW view = reflowed("PARA", 20);
    std::int32_t count = 0, first = 0;
    // Record-mode line 6 is "seven eight ...", which begins on the reflowed
    // line "five six seven ".
    ASSERT_EQ(BkPositionView(view, -1, 6, &count, &first), BKRC_OK);
    EXPECT_EQ(text(view, 0), "five six seven ");
    EXPECT_EQ(text(view, 1), "eight nine ten ");
    EXPECT_EQ(text(view, -1), "one two three four ");
    EXPECT_EQ(text(view, -6), "1 Paragraphs");
    BKLINE line;
    EXPECT_EQ(BkGetDisplayLine(view, -7, &line), BKRC_END);
    EXPECT_EQ(text(view, 4), "fifteen sixteen");
    EXPECT_EQ(BkGetDisplayLine(view, 5, &line), BKRC_END);
    // A line after the first, asked for first, is laid out on from it.
    ASSERT_EQ(BkPositionView(view, -1, 6, &count, &first), BKRC_OK);
    EXPECT_EQ(text(view, 3), "thirteen fourteen ");
}

TEST_F(Reflow, PositionsMapBackToTheirRecords) {
    const BKVIEW view = reflowed("PARA", 20);
    const struct {
        std::int32_t line;
        std::uint16_t column;
        std::uint16_t ordinal, index, column_after;
    } cases[] = {
        { 1, 2, 1, 2, 2 },      // "alpha": its record's text index 2 (after the indent)
        { 2, 4, 2, 4, 4 },      // "delta"
        { 3, 4, 3, 4, 4 },      // "zeta"
        { 3, 200, 3, 7, 7 },    // past the end: the last character, column shortened
        { 6, 9, 6, 0, 9 },      // "seven" opens record 6
        { 6, 0, 5, 19, 0 },     // "five" is the end of record 5
        { 0, 0, 0, 0, 0 },      // the heading
    };
    for (const auto& c : cases) {
        BKDISPLAYPOSITION display { c.line, c.column };
        BKBOOKPOSITION book;
        ASSERT_EQ(BkMapDisplayPosition(view, display, &book), BKRC_OK) << c.line;
        EXPECT_EQ(book.line, c.ordinal) << c.line << ":" << c.column;
        EXPECT_EQ(book.column, c.index) << c.line << ":" << c.column;
        EXPECT_EQ(display.column, c.column_after) << c.line << ":" << c.column;
    }
    BKDISPLAYPOSITION past { 40, 0 };
    BKBOOKPOSITION book { 9, 9 };
    EXPECT_EQ(BkMapDisplayPosition(view, past, &book), BKRC_END);
    EXPECT_EQ(book.line, 0);
    EXPECT_EQ(book.column, 0);
}

TEST_F(Reflow, ReflowedLinesCountTheNotesInsideTheirSpan) {
    std::unique_ptr<BKNOTES> notes;
    ASSERT_EQ(BkOpenNotes("C:\\VIEWS.NTF", notes), -3);
    notes->book = m_book;
    // On "delta", on "five" (the end of record 5) and on "seven" (record 6).
    for (const auto& [ordinal, column] : { std::pair<std::uint16_t, std::uint16_t> { 2, 4 }, { 5, 19 }, { 6, 0 } })
        ASSERT_EQ(BkWriteNote(BkNotePlace(2, ordinal), column, "n\n", "1", "C:\\VIEWS.NTF", "C:\\VIEWS.TMP", 0, *notes), 0);
    const BKVIEW view = reflowed("PARA", 20);
    BKVIEWOPTION option;
    option.kind = 4;
    option.value = 1;
    option.notes = notes.get();
    ASSERT_EQ(BkSetViewOption(view, option), BKRC_OK);
    const std::uint16_t expected[] { 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0 };
    for (std::int32_t n = 0; n < 11; ++n) {
        BKLINE line;
        ASSERT_EQ(BkGetDisplayLine(view, n, &line), BKRC_OK) << n;
        EXPECT_EQ(line.notes, expected[n]) << n << " " << line.text;
    }
    BkCloseNotes(*notes);
}

TEST_F(Reflow, RecordModeComesBackWithTheOptionOff) {
    const BKVIEW view = reflowed("PARA", 20);
    EXPECT_EQ(text(view, 2), "    delta epsilon ");
    BKVIEWOPTION option;
    option.kind = 2;
    option.value = 0;
    ASSERT_EQ(BkSetViewOption(view, option), BKRC_OK);
    EXPECT_EQ(text(view, 2), "    delta epsilon");
    option.value = 1;
    option.callback = measure;
    option.context = &m_calls;
    option.width = 9;
    ASSERT_EQ(BkSetViewOption(view, option), BKRC_OK);
    const std::vector<std::string> narrow { "1 Paragraphs", "  alpha ", "    beta ", "    gamma", "    delta ",
                                            "    epsilon", "    zeta", " ", "one two " };
    std::vector<std::string> lines = all_lines(view);
    lines.resize(narrow.size());
    EXPECT_EQ(lines, narrow);
}

// Each run the window layer measures: a word with the blanks after it and
// the face of its first character. A record's end ends a run, and a run
// that does not fit is measured again on the next line.
struct MeasuredRun {
    std::string text;
    std::uint8_t attribute;
    bool operator==(const MeasuredRun&) const = default;
};

std::uint16_t record_run(void* runs, const char* text, std::uint16_t count, std::uint8_t attribute) {
    static_cast<std::vector<MeasuredRun>*>(runs)->push_back(MeasuredRun { std::string(text, count), attribute });
    return count;
}

TEST_F(Reflow, TheWindowLayerMeasuresEachWordWithItsBlanksAndFace) {
    BKBOOK book = open_book(std::string(VIEW_TEST_BOOKS) + "/RUNS.BOO");
    const BKVIEW view = make_view(book);
    std::int32_t count = 0, first = 0;
    ASSERT_EQ(BkPositionView(view, 1, 0, &count, &first), BKRC_OK);
    std::vector<MeasuredRun> runs;
    ASSERT_EQ(BkSetReflow(view, record_run, &runs, 24), BKRC_OK);
    const std::vector<std::string> expected_lines {
        "1 Runs", "A bold word, then a ", "!mark and  two  blanks ", "at a record's end",
    };
    EXPECT_EQ(all_lines(view), expected_lines);
    // "bold" in its face; a blank then "!" (which a careless blank test
    // takes for a blank too); blanks in pairs; the joining blank measured
    // after the record's last word.
    const std::vector<MeasuredRun> expected_runs {
        { "A ", 0 }, { "bold ", 26 }, { "word, ", 0 }, { "then ", 0 }, { "a ", 0 }, { "!mark ", 0 },
        { "!mark ", 0 }, { "and  ", 0 }, { "two  ", 0 }, { "blanks", 0 }, { " ", 0 }, { "at ", 0 },
        { "at ", 0 }, { "a ", 0 }, { "record's ", 0 }, { "end", 0 },
    };
    EXPECT_EQ(runs, expected_runs);
}

// Characters past ASCII are converted to ANSI as record mode converts
// them, also in records whose indent blanks are stripped before their text
// joins the paragraph; the record-mode lines are the same text.
TEST_F(Reflow, CharactersPastAsciiShowAsInRecordMode) {
    const std::string source = ".title Chars\n.docnum CHARS\n.reflow on\n.topic 1 Chars\n"
                               ".format indent 5 7\ncaf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\nna\xC3\xAFve d\xC3\xA9j\xC3\xA0 vu\n"
                               "plain words\n\n.format flow\nni\xC3\xB1o \xC3\xA9t\xC3\xA9 a\xC3\xB1o\n";
    const BKVIEW view = compiled_view(source, "C:\\CHARS.BOO");
    ASSERT_NE(view, 0u);
    // The book's accented letters as the session converts them.
    const std::vector<std::string> record_mode { "1 Chars", "  caf\x82 cr\x8Ame br\x96l\x82",
                                                 "    na\x8Bve d\x82j\x85 vu", "    plain words", " ",
                                                 "ni\xA4o \x82t\x82 a\xA4o" };
    EXPECT_EQ(all_lines(view), record_mode);
    const struct {
        std::uint16_t width;
        std::vector<std::string> lines;
    } cases[] = {
        { 12,
          { "1 Chars", "  caf\x82 ", "    cr\x8Ame ", "    br\x96l\x82 ", "    na\x8Bve ", "    d\x82j\x85 vu ",
            "    plain ", "    words", " ", "ni\xA4o \x82t\x82 ", "a\xA4o" } },
        { 40,
          { "1 Chars", "  caf\x82 cr\x8Ame br\x96l\x82 na\x8Bve d\x82j\x85 vu plain ", "    words", " ",
            "ni\xA4o \x82t\x82 a\xA4o" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(BkSetReflow(view, measure, &m_calls, c.width), BKRC_OK);
        EXPECT_EQ(all_lines(view), c.lines) << c.width;
    }
}

TEST_F(Reflow, ABookWithoutReflowRefusesIt) {
    BKBOOK other = open_book(std::string(VIEW_TEST_BOOKS) + "/FIXED.BOO");
    const BKVIEW view = make_view(other);
    std::int32_t count = 0, first = 0;
    ASSERT_EQ(BkPositionView(view, 1, 0, &count, &first), BKRC_OK);
    EXPECT_EQ(BkSetReflow(view, measure, &m_calls, 20), BKRC_ABSENT);
    EXPECT_EQ(text(view, 1), "Fixed text that is long enough to wrap.");
    EXPECT_EQ(BkSetReflow(BK_NULL_HANDLE, measure, &m_calls, 20), BKRC_BADHANDLE);
}

} // namespace

// The faces a reflowed line hands out, character by character: a face
// raised in a record joined after plain ones, and a line longer than
// 4,096 characters (no measure: a paragraph is one line) whose last
// record raises one.
TEST_F(Reflow, ReflowedLinesHandOutTheFacesOfTheirCharacters) {
    BKBOOK book = open_book(std::string(VIEW_TEST_BOOKS) + "/FACES.BOO");
    const BKVIEW view = make_view(book);
    const struct {
        std::int32_t topic;
        bool measured;
        const char* raised;   // the word in face 26; every other character has none
    } cases[] = { { 1, true, "bold" }, { 2, false, "end" } };
    for (const auto& c : cases) {
        std::int32_t count = 0, first = 0;
        ASSERT_EQ(BkPositionView(view, c.topic, 0, &count, &first), BKRC_OK);
        ASSERT_EQ(c.measured ? BkSetReflow(view, measure, &m_calls, 24) : BkSetReflow(view, nullptr, nullptr, 24),
                  BKRC_OK);
        std::string text, faces, expected;
        BKLINE line;
        // The flowing lines after the heading.
        for (std::int32_t n = 1; BkGetDisplayLine(view, n, &line) == BKRC_OK; ++n) {
            text.append(line.text, line.text_length);
            faces.append(reinterpret_cast<const char*>(line.attributes), line.text_length);
        }
        const std::size_t at = text.find(c.raised);
        ASSERT_NE(at, std::string::npos) << c.topic;
        expected.assign(text.size(), '\0');
        expected.replace(at, std::strlen(c.raised), std::strlen(c.raised), '\x1a');
        EXPECT_EQ(faces, expected) << c.topic;
        if (!c.measured) {
            EXPECT_GT(text.size(), 4096u);
        }
    }
}
