// Backward fills from reflow checkpoints and lines laid out ahead: every
// line scrolled back to, jumped to or read ahead is the line of the layout
// made forward from the topic's start, in one-paragraph topics and topics
// of indented and hanging paragraphs.
#include "book_compiler.h"
#include "book_notes.h"
#include "view_fixture.h"

#include <algorithm>
#include <random>

namespace {

// One pixel per character, two for a character with a face, times the
// window's scale; counting the calls.
struct Measure {
    int scale { 1 };
    long calls { 0 };
};

std::uint16_t measure(void* context, const char*, std::uint16_t count, std::uint8_t attribute) {
    auto& m = *static_cast<Measure*>(context);
    ++m.calls;
    return static_cast<std::uint16_t>(count * m.scale * ((attribute & BK_ATTR_FACE) != 0 ? 2 : 1));
}

// Records with faces and links over line breaks, footnote marks and words
// wider than the view, inside records and at their ends.
std::string record(int i) {
    std::string r = "r" + std::to_string(i) + " plain words {font:H|bold run " + std::to_string(i % 9) + "}";
    if (i % 5 == 0)
        r += " see {fn:NOTE1|the mark}";
    if (i % 11 == 0)
        r += " abcdefghijklmnopqrstuvwxyzabcdefgh";
    if (i % 3 == 0)
        r += " {topic:MANY|a link over words}";
    // A word wider than the view at a record's end breaks there, the
    // other-lines indent owed to the next record.
    return r + (i % 2 == 0 ? " qrstuvwxyzabcdefghijklmnopqrstuvwxyz\n" : " end\n");
}

std::string book_source() {
    std::string source = ".title Marks\n.docnum MARKS\n.reflow on\n.topic 1 One paragraph\n.label ONE\n"
                         ".format indent 3 8\n";
    for (int i = 0; i < 320; ++i)
        source += record(i);
    // A hanging paragraph that flows because a layout record before it says
    // so: a layout that starts between the two still flows.
    source += ".topic 3 Flowing hang\n.label HANG\n.format flow\n.format hang 8\n";
    for (int i = 0; i < 320; ++i)
        source += record(i);
    // One paragraph of more lines than the checkpoints hold at their first
    // spacing, so that every other one is given up.
    source += ".topic 4 Long paragraph\n.label LONG\n.format flow\n";
    for (int i = 0; i < 1400; ++i)
        source += record(i);
    source += ".topic 2 Paragraphs\n.label MANY\n";
    for (int p = 0; p < 12; ++p) {
        source += p % 3 == 0 ? ".format indent 7 3\n" : p % 3 == 1 ? ".format indent 3 6\n" : ".format flow\n";
        for (int i = 0; i < 15 + 7 * p; ++i)
            source += record(100 * p + i);
        source += "\n";
    }
    return source + ".footnote NOTE1\nThe note.\n.end\n";
}

// What the user sees of a line: its text, faces, marker, style, kind and
// notes, and the book places of its first, middle and last characters.
std::string seen(BKVIEW view, std::int32_t n) {
    BKLINE line;
    if (BkGetDisplayLine(view, n, &line) != BKRC_OK)
        return "END";
    std::string s(line.text, line.text_length);
    s += '|';
    s.append(reinterpret_cast<const char*>(line.attributes), line.text_length);
    s += '|' + std::string(line.marker) + ' ' + std::to_string(line.style) + ' ' + std::to_string(line.kind) + ' ' +
         std::to_string(line.notes);
    std::uint16_t last = line.text_length == 0 ? 0 : static_cast<std::uint16_t>(line.text_length - 1);
    for (const std::uint16_t column : { std::uint16_t { 0 }, static_cast<std::uint16_t>(last / 2), last }) {
        BKDISPLAYPOSITION display { n, column };
        BKBOOKPOSITION place;
        BkMapDisplayPosition(view, display, &place);
        s += ' ' + std::to_string(place.line) + ':' + std::to_string(place.column);
    }
    return s;
}

class ReflowCheckpoints : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        std::string file;
        std::vector<librane::CompileError> errors;
        ASSERT_TRUE(librane::compile_book(book_source(), {}, file, errors));
        ASSERT_EQ(dos::write_binary_file("C:\\MARKS.BOO", file), 0);
        ASSERT_EQ(BkOpenBook(m_session, "C:\\MARKS.BOO", &m_marks), BKRC_OK);
    }
    BKVIEW reflowed(const char* label, Measure& m, std::uint16_t width) {
        const BKVIEW view = make_view(m_marks);
        std::int32_t lines = 0, first = 0;
        EXPECT_EQ(BkGoToLabel(view, label, &lines, &first), BKRC_OK);
        EXPECT_EQ(BkSetReflow(view, measure, &m, width), BKRC_OK);
        return view;
    }
    // The lines of a view laid out forward only, from line 0 to the end.
    static std::vector<std::string> forward(BKVIEW view) {
        std::vector<std::string> lines;
        for (std::int32_t n = 0;; ++n) {
            std::string line = seen(view, n);
            if (line == "END")
                return lines;
            lines.push_back(std::move(line));
        }
    }
    BKBOOK m_marks { 0 };
};

TEST_F(ReflowCheckpoints, ScrollingBackAndJumpingShowTheForwardLayout) {
    std::mt19937 random(27);
    for (const char* label : { "ONE", "HANG", "MANY" }) {
        Measure m;
        const BKVIEW view = reflowed(label, m, 23);
        // Widths that change, and a measure that changes under the same
        // callback: each layout is checked against a view laid out forward
        // with the same settings.
        for (const auto& [width, scale] : { std::pair { 23, 1 }, { 9, 1 }, { 61, 1 }, { 61, 2 }, { 23, 1 } }) {
            m.scale = scale;
            Measure fresh_measure;
            fresh_measure.scale = scale;
            const BKVIEW fresh = reflowed(label, fresh_measure, static_cast<std::uint16_t>(width));
            const std::vector<std::string> expected = forward(fresh);
            BkDestroyView(fresh);
            ASSERT_GT(expected.size(), 200u) << label << " " << width;
            const auto count = static_cast<std::int32_t>(expected.size());
            ASSERT_EQ(BkSetReflow(view, measure, &m, static_cast<std::uint16_t>(width)), BKRC_OK);
            ASSERT_EQ(forward(view), expected) << label << " " << width;
            // Back from the end line by line; each step lays out a few
            // lines from a checkpoint, not the topic again from its start.
            m.calls = 0;
            for (std::int32_t n = count - 1; n >= 0; --n)
                ASSERT_EQ(seen(view, n), expected[static_cast<std::size_t>(n)]) << label << " " << width << " line " << n;
            EXPECT_LT(m.calls, 2 * fresh_measure.calls) << label << " " << width;
            for (int jump = 0; jump < 150; ++jump) {
                const auto n = static_cast<std::int32_t>(random() % static_cast<unsigned>(count));
                ASSERT_EQ(seen(view, n), expected[static_cast<std::size_t>(n)]) << label << " " << width << " jump to " << n;
            }
            ASSERT_EQ(seen(view, count), "END");
            // Put at a record-mode line, the view scrolls back through
            // lines of the same layout.
            for (int put = 0; put < 4; ++put) {
                std::int32_t lines = 0, first = 0;
                ASSERT_EQ(BkPositionView(view, -1, 2 + static_cast<std::int32_t>(random() % 250), &lines, &first), BKRC_OK);
                std::vector<std::string> shown;
                for (std::int32_t n = 0; n >= -70; --n) {
                    std::string line = seen(view, n);
                    if (line == "END")
                        break;
                    shown.insert(shown.begin(), std::move(line));
                }
                ASSERT_GT(shown.size(), 10u);
                EXPECT_NE(std::search(expected.begin(), expected.end(), shown.begin(), shown.end()), expected.end())
                    << label << " " << width;
            }
            std::int32_t lines = 0, first = 0;
            ASSERT_EQ(BkPositionView(view, -1, 0, &lines, &first), BKRC_OK);
        }
        BkDestroyView(view);
    }
}

// Past 512 checkpoints every other one is given up and kept for the next
// layout to fill again: the lines stay those of the forward layout, at that
// width and after new widths that refill them.
TEST_F(ReflowCheckpoints, TheCheckpointsGivenUpServeAgain) {
    std::mt19937 random(12);
    Measure m;
    const BKVIEW view = reflowed("LONG", m, 9);
    for (const std::uint16_t width : { 9, 23, 9 }) {
        Measure fresh_measure;
        const BKVIEW fresh = reflowed("LONG", fresh_measure, width);
        const std::vector<std::string> expected = forward(fresh);
        BkDestroyView(fresh);
        ASSERT_EQ(BkSetReflow(view, measure, &m, width), BKRC_OK);
        ASSERT_EQ(forward(view), expected) << width;
        const auto count = static_cast<std::int32_t>(expected.size());
        if (width == 9) {
            ASSERT_GT(count, 16 * 512) << "the checkpoints are thinned";
        }
        // Each step lays out a few lines from a checkpoint, not the topic
        // again from its start.
        m.calls = 0;
        for (std::int32_t n = count - 1; n >= count - 300; --n)
            ASSERT_EQ(seen(view, n), expected[static_cast<std::size_t>(n)]) << width << " line " << n;
        EXPECT_LT(m.calls, fresh_measure.calls / 4) << width;
        // A jump, then the line above it.
        for (int jump = 0; jump < 100; ++jump) {
            const auto n = static_cast<std::int32_t>(1 + random() % static_cast<unsigned>(count - 1));
            ASSERT_EQ(seen(view, n), expected[static_cast<std::size_t>(n)]) << width << " jump to " << n;
            ASSERT_EQ(seen(view, n - 1), expected[static_cast<std::size_t>(n - 1)]) << width << " above " << n;
        }
        std::int32_t lines = 0, first = 0;
        ASSERT_EQ(BkPositionView(view, -1, 0, &lines, &first), BKRC_OK);
    }
    BkDestroyView(view);
}

// A full cache read forward lays out a few lines ahead of the one asked
// for: those lines are the forward layout's, whatever moves the document
// between the calls (another view, the library itself), they count the
// notes written after they were laid out, and each word is measured once.
TEST_F(ReflowCheckpoints, LinesLaidOutAheadStayThoseOfTheLayout) {
    std::unique_ptr<BKNOTES> notes;
    ASSERT_EQ(BkOpenNotes("C:\\MARKS.NTF", notes), -3);
    notes->book = m_marks;
    for (const char* label : { "ONE", "MANY" }) {
        Measure fresh_measure;
        const BKVIEW fresh = reflowed(label, fresh_measure, 23);
        const std::vector<std::string> expected = forward(fresh);
        BkDestroyView(fresh);
        ASSERT_GT(expected.size(), 200u) << label;
        Measure m;
        const BKVIEW view = reflowed(label, m, 23);
        BKVIEWOPTION option;
        option.kind = 4;
        option.value = 1;
        option.notes = notes.get();
        ASSERT_EQ(BkSetViewOption(view, option), BKRC_OK);
        Measure other_measure;
        const BKVIEW other = reflowed("LONG", other_measure, 40);
        LBRDOC document = 0;
        ASSERT_EQ(BkGetLibraryDocument(m_marks, &document), BKRC_OK);
        std::uint16_t topic = 0;
        std::int32_t written = 0;
        for (std::int32_t n = 0; n < static_cast<std::int32_t>(expected.size()); ++n) {
            std::string want = expected[static_cast<std::size_t>(n)];
            if (n % 40 == 3 && n > 50) {
                // A note on a line the cache already holds, laid out ahead
                // of the one asked last.
                BKDISPLAYPOSITION display { n, 0 };
                BKBOOKPOSITION place;
                ASSERT_EQ(BkMapDisplayPosition(view, display, &place), BKRC_OK);
                if (topic == 0)
                    topic = static_cast<std::uint16_t>(LbrGetTopicNumber(document));
                ASSERT_EQ(BkWriteNote(BkNotePlace(topic, place.line), place.column, "n\n", "1", "C:\\MARKS.NTF",
                                      "C:\\MARKS.TMP", 0, *notes),
                          0);
                ++written;
                BKLINE line;
                ASSERT_EQ(BkGetDisplayLine(view, n, &line), BKRC_OK);
                EXPECT_GE(line.notes, 1) << label << " line " << n;
                continue;
            }
            ASSERT_EQ(seen(view, n), want) << label << " line " << n;
            if (n % 3 == 0)
                seen(other, n / 3);
            if (n % 7 == 0) {
                LbrGoToTopic(document, 2);
                LbrSeekRecord(document, 5);
            }
        }
        ASSERT_EQ(seen(view, static_cast<std::int32_t>(expected.size())), "END");
        EXPECT_GT(written, 2) << label;
        EXPECT_EQ(m.calls, fresh_measure.calls) << label;
        BkDestroyView(other);
        BkDestroyView(view);
    }
    BkCloseNotes(*notes);
}

} // namespace
