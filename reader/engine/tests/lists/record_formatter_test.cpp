/*
 * Runs the record formatter over one topic of FORMAT.BOO and compares each line's text, attribute
 * bytes, marker, style, flags and ordinal. The fixture opens a view placed at the topic's first
 * record, and every later call continues from where the one before stopped, so the expected lines
 * must be in book order. The tests differ in the view's flag bits they set or clear: font runs,
 * reflow and hit marking.
 */
#include "list_fixture.h"
#include "formatted_line.h"

#include <book_view.h>

#include <string>
#include <vector>

namespace {

// Each test gets a newly created view, so a test may change its flags without restoring them.
class RecordFormatter : public NavigatorTest {
protected:
    void SetUp() override {
        NavigatorTest::SetUp();
        open("FORMAT.BOO");
        ASSERT_EQ(BkCreateView(m_book, nullptr, 20000, &m_handle), BKRC_OK);
        m_view = find_masked<ViewObject>(m_handle);
        std::int32_t count = 0, first = 0;
        ASSERT_EQ(BkPositionAtRecord(*m_view, 1, 1, &count, &first), BKRC_OK);
    }
    // Passes the same layout and read state every time; they carry the position and paragraph
    // layout from one call to the next.
    Formatted next() { return format_next(m_library, *m_view, m_layout, m_read); }

    BKVIEW m_handle { BK_NULL_HANDLE };
    ViewObject* m_view { nullptr };
    BKLAYOUTSTATE m_layout;
    BKREADSTATE m_read;
};

// Builds n attribute bytes, zero outside the range. Both ends are inclusive and the end is clipped
// to n: filled(15, 26, 0, 8) sets bytes 0 to 8, the nine characters of "Bold more", and leaves 9
// to 14 zero.
std::vector<std::uint8_t> filled(std::size_t n, std::uint8_t value, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    std::vector<std::uint8_t> a(n, 0);
    for (std::size_t i = from; i < n && i <= to; ++i)
        a[i] = value;
    return a;
}

TEST_F(RecordFormatter, RecordKindsInRecordMode) {
    struct Expect {
        const char* text;
        char marker;
        std::uint8_t style;
        std::uint8_t flags;
        std::uint16_t ordinal;
        std::vector<std::uint8_t> attributes;
    };
    const std::vector<Expect> lines {
        { "1.1.1 Plain", 'R', 28, 0, 0, filled(11, 28) },              // heading of level 3
        { "Marked line.", 'X', 0, 0, 1, filled(12, 0) },
        { "Bold more text.", ' ', 0, 0, 2, filled(15, 26, 0, 8) },      // one-column gap closed
        { "UPPER case.", ' ', 0, 0, 3, filled(11, 4, 0, 4) },           // case-mapped face
        { "link word.", ' ', 0, 0, 4, filled(10, 0x20, 0, 3) },
        { "PIC1", ' ', 0, BKFMT_PICTURE, 5, filled(4, 0x20) },          // a picture line
        { "  Indented paragraph.", ' ', 0, 0, 6, filled(21, 0) },       // directives skipped
        { "Flowing line one.", ' ', 0, 0, 7, filled(17, 0) },
        { " ", ' ', 0, 0, 8, filled(1, 0) },                            // empty record
        { "After empty.", ' ', 0, 0, 9, filled(12, 0) },
        { "Subtopics", ' ', 0, 0, 10, filled(9, 0) },                   // menu heading
        { "SECOND The second topic", ' ', 0, 0, 11, filled(23, 0x20, 0, 5) },
    };
    for (const Expect& e : lines) {
        const Formatted f = next();
        // A failed call stops the test, since every later line would be compared with the wrong
        // record.
        ASSERT_EQ(f.rc, BKRC_OK) << e.text;
        EXPECT_EQ(f.text, e.text);
        EXPECT_EQ(f.marker, e.marker) << e.text;
        EXPECT_EQ(f.style, e.style) << e.text;
        EXPECT_EQ(f.flags, e.flags) << e.text;
        EXPECT_EQ(f.ordinal, e.ordinal) << e.text;
        EXPECT_EQ(f.attributes, e.attributes) << e.text;
    }
    EXPECT_EQ(next().rc, BKRC_END);
}

TEST_F(RecordFormatter, FontRunsAreAppliedOnlyWithTheViewsFontFlag) {
    // With bit 0x10 cleared the texts still come out, but the run's 26 is gone and "upper case."
    // keeps the record's own letters.
    m_view->flags &= ~0x10;
    next();
    next();
    const Formatted f = next();
    EXPECT_EQ(f.text, "Bold more text.");
    EXPECT_EQ(f.attributes, filled(15, 0));
    EXPECT_EQ(next().text, "upper case.");   // no face 4, no case mapping
}

TEST_F(RecordFormatter, ReflowReportsParagraphsOnceAndFlagsTheirFirstLine) {
    m_view->flags |= 0x20;
    // Six calls reach the picture line only because none of these records reports a break.
    for (int i = 0; i < 6; ++i)
        next();   // heading to the picture line
    struct Step {
        BKRC rc;
        const char* text;
        std::uint8_t flags;
        BKLAYOUTSTATE layout;
    };
    // A break returns the new layout with no text and doesn't use up the record: the next call
    // delivers its line. "After empty." follows without a break because the layout stays as it
    // was, yet the menu heading reports one even though its values equal those before it.
    const std::vector<Step> steps {
        { BKRC_BREAK, "", 0, { 1, 2, 4 } },                       // "CZ L 5 7"
        { BKRC_OK, "  Indented paragraph.", BKFMT_PARAGRAPH, { 1, 2, 4 } },
        { BKRC_BREAK, "", 0, { 1, 0, 0 } },                       // flow
        { BKRC_OK, "Flowing line one.", BKFMT_PARAGRAPH, { 1, 0, 0 } },
        { BKRC_BREAK, "", 0, { 0, 0, 0 } },                       // the empty record
        { BKRC_OK, " ", 0, { 0, 0, 0 } },
        { BKRC_OK, "After empty.", 0, { 0, 0, 0 } },
        { BKRC_BREAK, "", 0, { 0, 0, 0 } },                       // the menu heading
        { BKRC_OK, "Subtopics", 0, { 0, 0, 0 } },
        { BKRC_OK, "SECOND The second topic", 0, { 0, 0, 0 } },
        { BKRC_END, "", 0, { 0, 0, 0 } },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Formatted f = next();
        // Break steps have no text to name them, so the index identifies a failing step.
        SCOPED_TRACE(i);
        EXPECT_EQ(f.rc, steps[i].rc);
        EXPECT_EQ(f.text, steps[i].text);
        EXPECT_EQ(f.flags, steps[i].flags);
        EXPECT_EQ(f.layout.mode, steps[i].layout.mode);
        EXPECT_EQ(f.layout.first_indent, steps[i].layout.first_indent);
        EXPECT_EQ(f.layout.other_indent, steps[i].layout.other_indent);
    }
}

TEST_F(RecordFormatter, SearchHitsMarkTheirCharacters) {
    std::uint16_t count = 0;
    const LBRRESULTS results = search_word(m_library, m_book, "plain | text", count);
    // One hit is in the title and one in the body text, so both kinds of line are covered.
    ASSERT_EQ(count, 2);
    m_view->search_results = results;
    std::vector<std::uint8_t> title = filled(11, 28);
    // "1.1.1 " takes columns 0 to 5, so "Plain" is at 6 to 10. The hit bit is added to the
    // heading's style: 28 | 0x40 gives 0x5C.
    for (std::size_t i = 6; i < 11; ++i)
        title[i] |= 0x40;
    EXPECT_EQ(next().attributes, title);   // "Plain" in the title
    next();
    std::vector<std::uint8_t> text = filled(15, 26, 0, 8);
    // "text" is at columns 10 to 13, past the run that ends at 8, so these bytes become plain 0x40
    // and the full stop at 14 stays 0.
    for (std::size_t i = 10; i < 14; ++i)
        text[i] |= 0x40;
    EXPECT_EQ(next().attributes, text);    // "text" after the font runs
    // Without hit marking the same lines have no hit bits.
    m_view->flags &= ~0x01;
    // Goes back to the title, which the calls above have passed. The results are still attached,
    // so the missing hit bits come from the cleared flag alone.
    std::int32_t lines = 0, first = 0;
    ASSERT_EQ(BkPositionAtRecord(*m_view, 1, 1, &lines, &first), BKRC_OK);
    EXPECT_EQ(next().attributes, filled(11, 28));
    // Detached before the results are freed, so the view doesn't hold a handle to released results
    // when it is torn down.
    m_view->search_results = 0;
    LBRDOC document = 0;
    BkGetLibraryDocument(m_book, &document);
    EXPECT_EQ(LbrFreeSearchResults(document, results), 0);
}

} // namespace
