/*
 * Exercises object records through a view on one test book: finding them by line and column,
 * building them by type and name, and following them to a topic. The fixture opens the book and
 * places the view on the START topic, and the tests count lines and columns from there. A lookup
 * yields a list handle whose items are copied into records; a record can then be handed back to
 * move the same view. Because following changes that shared view, the order of calls inside a test
 * matters. Footnotes are read through a handle of their own and leave the view where it was.
 */
#include "book_objects.h"
#include "book_view.h"
#include "engine_fixture.h"
#include "object_expect.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Objects : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_book = open_book("ENGTEST.BOO");
        ASSERT_EQ(BkCreateView(m_book, nullptr, 20000, &m_view), BKRC_OK);
        // The start position is reached with the calls under test, so if a heading record can't be
        // made or followed, every test of this fixture stops here.
        BKOBJECT start;
        ASSERT_EQ(BkMakeObject(m_view, BKOBJ_HEADING, "START", &start), BKRC_OK);
        std::int32_t count = 0, first = -1;
        ASSERT_EQ(BkFollowObject(m_view, start, &count, &first), BKRC_OK);
        ASSERT_EQ(count, 11);   // heading, 8 lines, menu heading, 1 item
        ASSERT_EQ(first, 0);
    }
    std::vector<BKOBJECT> objects_at(std::int32_t line, std::uint16_t column) {
        // The count starts at 99 so that a lookup finding nothing has to write the zero itself.
        // The flag is expected to be 1 whether or not objects are found, even for a line outside
        // the topic.
        std::uint16_t count = 99, flag = 0;
        BKLINK list = 0;
        EXPECT_EQ(BkGetObjectsAt(m_view, line, column, 0, &count, &flag, &list), BKRC_OK);
        EXPECT_EQ(flag, 1);
        std::vector<BKOBJECT> out;
        const BKOBJECT* item = nullptr;
        for (std::uint16_t n = 1; n <= count; ++n) {
            EXPECT_EQ(BkGetLinkItem(list, n, &item), BKRC_OK);
            out.push_back(*item);
        }
        // An empty result comes with list handle 0, so there is nothing to free. Otherwise the
        // valid items are 1 to count; 0 and count + 1 are refused, and the item pointer is
        // expected to be null after the refusal at 0.
        if (count == 0) {
            EXPECT_EQ(list, 0u);
        } else {
            EXPECT_EQ(BkGetLinkItem(list, 0, &item), BKRC_NOLINKITEM);
            EXPECT_EQ(item, nullptr);
            EXPECT_EQ(BkGetLinkItem(list, static_cast<std::uint16_t>(count + 1), &item), BKRC_NOLINKITEM);
            EXPECT_EQ(BkFreeLinkList(list), BKRC_OK);
            // The second free must be refused: a list handle is dead once it has been freed.
            EXPECT_EQ(BkFreeLinkList(list), BKRC_BADHANDLE);
        }
        return out;
    }
    std::string line_text(std::int32_t n) {
        BKLINE line;
        EXPECT_EQ(BkGetDisplayLine(m_view, n, &line), BKRC_OK) << n;
        // A line may come back with a null text pointer, which std::string can't be built from, so
        // it's turned into an empty string. Otherwise the text is copied out of the line record.
        return line.text == nullptr ? std::string() : std::string(line.text);
    }

    BKBOOK m_book { 0 };
    BKVIEW m_view { 0 };
};

// The first three letters of an id decide its type, and case counts: "HDRX" is type 1, while
// "hdrx" and the two-letter "HD" give 0. For type 0 the lookup by name returns BKRC_ABSENT but
// still fills the record with the type and the id.
TEST_F(Objects, TypesAndTagsByName) {
    const struct {
        const char* id;
        std::uint16_t type;
    } cases[] = {
        { "HDRX", 1 }, { "FIGX", 3 }, { "TBLX", 4 }, { "PICX", 5 }, { "FTNX", 6 }, { "CMPX", 7 },  { "LISX", 8 },
        { "SPTX", 9 }, { "ANSX", 10 }, { "QUEX", 11 }, { "STPX", 12 }, { "LNKX", 13 }, { "OUTX", 18 }, { "RAWX", 22 },
        { "TOPX", 0 }, { "HD", 0 }, { "hdrx", 0 },
    };
    for (const auto& c : cases) {
        std::vector<std::uint16_t> id(c.id, c.id + std::strlen(c.id));
        // The calls take ids as 16-bit units ended by a zero, so the narrow test string is widened
        // unit by unit and the terminator added by hand.
        id.push_back(0);
        EXPECT_EQ(BkGetObjectType(m_library, id.data()), c.type) << c.id;
        BKOBJECT record;
        EXPECT_EQ(BkGetObjectTypeByName(m_view, id.data(), &record), c.type == 0 ? BKRC_ABSENT : BKRC_OK) << c.id;
        expect_record(record, { { 0, u16(c.type) }, { 2, units(c.id) } });
    }
    std::uint16_t tag[4] {};
    EXPECT_EQ(BkGetObjectTagName(m_library, 6, tag), BKRC_OK);
    EXPECT_EQ(std::vector<std::uint16_t>(tag, tag + 4), (std::vector<std::uint16_t> { 'F', 'T', 'N', 0 }));
    // Tag names are not the exact reverse of the type lookup. "PICX" gives type 5 and "LNKX" gives
    // 13, yet neither type has a tag name here, while 6 gives "FTN".
    for (std::uint16_t type : { 0, 2, 5, 13, 18, 22 })
        EXPECT_EQ(BkGetObjectTagName(m_library, type, tag), BKRC_ABSENT) << type;
}

// The record's id is the kind's three-letter tag followed by the given name, so "INTRO" becomes
// "HDRINTRO". A picture also carries the bare name at offset 122. A figure can't be made this way:
// the call returns BKRC_ABSENT and the record is expected to be empty.
TEST_F(Objects, MakeObjectBuildsHeadingsAndPictures) {
    BKOBJECT heading;
    ASSERT_EQ(BkMakeObject(m_view, BKOBJ_HEADING, "INTRO", &heading), BKRC_OK);
    expect_record(heading, { { 0, u16(1) }, { 2, units("HDRINTRO") } });
    BKOBJECT picture;
    ASSERT_EQ(BkMakeObject(m_view, BKOBJ_PICTURE, "LOGO", &picture), BKRC_OK);
    expect_record(picture, { { 0, u16(5) }, { 2, units("PICLOGO") }, { 122, units("LOGO") } });
    BKOBJECT other;
    EXPECT_EQ(BkMakeObject(m_view, BKOBJ_FIGURE, "X", &other), BKRC_ABSENT);
    expect_record(other, {});
    EXPECT_EQ(BkMakeObject(BK_NULL_HANDLE, BKOBJ_HEADING, "X", &other), BKRC_BADHANDLE);
}

TEST_F(Objects, LinesOfTheTopicShowTheirText) {
    const std::pair<std::int32_t, const char*> lines[] = {
        { 0, "1 Getting started" },
        { 1, "First line of the first topic." },
        { 2, "See the diagram and a footnote here." },
        { 5, " " },
        { 6, "Last line." },
        { 7, "The pins table." },
        { 8, "LOGO" },
        { 9, "Subtopics" },
        { 10, "SETUP Setting up the program" },
    };
    for (const auto& [n, text] : lines)
        EXPECT_EQ(line_text(n), text) << n;
    BKLINE line;
    // The eleven lines are numbered 0 to 10, so 11 is the first index past the end. A negative
    // index gives the same BKRC_END.
    EXPECT_EQ(BkGetDisplayLine(m_view, 11, &line), BKRC_END);
    EXPECT_EQ(BkGetDisplayLine(m_view, -1, &line), BKRC_END);
}

TEST_F(Objects, InBookObjectsCarryTheTargetsHeading) {
    // "See the diagram and a footnote here.": the diagram starts at index 4.
    EXPECT_TRUE(objects_at(2, 3).empty());
    // The heading in a figure's record is that of the topic holding the figure, "1.1 Setting up",
    // not of the topic being read. The id keeps its case after the tag, as in "FIGdiagram".
    const std::vector<BKOBJECT> figure = objects_at(2, 4);
    ASSERT_EQ(figure.size(), 1u);
    expect_record(figure[0], { { 0, u16(3) }, { 2, units("FIGdiagram") }, { 122, " Setting up" }, { 378, "1.1" } });
    // Column 20 is the "a" of "a footnote", so the range takes in the article as well as the word.
    // No heading fields are listed for a footnote, unlike the figure and the table.
    const std::vector<BKOBJECT> footnote = objects_at(2, 20);
    ASSERT_EQ(footnote.size(), 1u);
    expect_record(footnote[0], { { 0, u16(6) }, { 2, units("FTNNOTE1") } });
    const std::vector<BKOBJECT> table = objects_at(7, 5);
    ASSERT_EQ(table.size(), 1u);
    expect_record(table[0], { { 0, u16(4) }, { 2, units("TBLpins") }, { 122, " Setting up" }, { 378, "1.1" } });
    const std::vector<BKOBJECT> picture = objects_at(8, 0);
    ASSERT_EQ(picture.size(), 1u);
    expect_record(picture[0], { { 0, u16(5) }, { 2, units("PICLOGO") }, { 122, units("LOGO") } });
    // Past the ranges, and on a line without any.
    EXPECT_TRUE(objects_at(2, 300).empty());
    EXPECT_TRUE(objects_at(1, 0).empty());
}

TEST_F(Objects, LinksAndOutsideTargetsAsLinkBlockRecords) {
    // "setup and other book.": a link to a heading of this book, then a
    // link into another book.
    const std::vector<BKOBJECT> label = objects_at(3, 0);
    ASSERT_EQ(label.size(), 1u);
    // In a type 13 record, offset 2 holds a number saying what the link leads to instead of the
    // start of an id. Here it is 1, a heading, and the target id follows at offset 4 without its
    // tag: "SETUP", not "HDRSETUP".
    expect_record(label[0], { { 0, u16(13) }, { 2, u16(1) }, { 4, units("SETUP") }, { 380, "SC09-0001-00" },
                              { 636, "setup" } });
    const std::vector<BKOBJECT> other = objects_at(3, 10);
    ASSERT_EQ(other.size(), 1u);
    // With 13 at offset 2 the link leads into another book. The fields expected are that book's
    // number at 380 and the linked text at 636, with no target id.
    expect_record(other[0], { { 0, u16(13) }, { 2, u16(13) }, { 380, "SC09-9999" }, { 636, "other book" } });
    // "run it twice start.": an outside target and a heading link.
    const std::vector<BKOBJECT> outside = objects_at(4, 2);
    ASSERT_EQ(outside.size(), 1u);
    expect_record(outside[0], { { 0, u16(18) }, { 4, "NOTEPAD.EXE" }, { 260, "readme.txt" } });
    const std::vector<BKOBJECT> heading = objects_at(4, 13);
    ASSERT_EQ(heading.size(), 1u);
    expect_record(heading[0], { { 0, u16(1) }, { 2, units("HDRSTART") }, { 122, " Getting started" }, { 378, "1" } });
}

TEST_F(Objects, MenuItemsAreObjectsButTheMenuHeadingIsNot) {
    EXPECT_TRUE(objects_at(9, 0).empty());
    const std::vector<BKOBJECT> item = objects_at(10, 0);
    ASSERT_EQ(item.size(), 1u);
    expect_record(item[0], { { 0, u16(2) }, { 2, units("SETUP") }, { 122, "Setting up the program" }, { 378, "SETUP" } });
}

TEST_F(Objects, FollowingAnObjectShowsItsTopic) {
    const std::vector<BKOBJECT> figure = objects_at(2, 4);
    ASSERT_EQ(figure.size(), 1u);
    std::int32_t count = 0, first = -1;
    ASSERT_EQ(BkFollowObject(m_view, figure[0], &count, &first), BKRC_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(line_text(0), "1.1 Setting up");
    EXPECT_EQ(line_text(1), "Setup text.");
    // A line before the first is no error for a lookup. It succeeds with no objects, whereas
    // asking for the text of line -1 returns BKRC_END.
    const std::vector<BKOBJECT> menu = objects_at(-1, 0);
    EXPECT_TRUE(menu.empty());

    BKOBJECT missing;
    // Making a record doesn't check that its target exists; only following it does. The failed
    // follow must leave the view on the topic it was showing.
    ASSERT_EQ(BkMakeObject(m_view, BKOBJ_HEADING, "NOSUCH", &missing), BKRC_OK);
    EXPECT_EQ(BkFollowObject(m_view, missing, &count, &first), BKRC_ABSENT);
    EXPECT_EQ(line_text(0), "1.1 Setting up");
}

TEST_F(Objects, FollowingRecordsMadeElsewhere) {
    std::int32_t count = 0, first = -1;
    // A topic by number, as the bookshelf sends it.
    BKOBJECT topic;
    topic.set16(BKOBJ_TYPE_AT, BKOBJ_TOPIC);
    topic.set16(BKOBJ_TOPIC_AT, 3);
    ASSERT_EQ(BkFollowObject(m_view, topic, &count, &first), BKRC_OK);
    EXPECT_EQ(line_text(0), "1.1 Setting up");
    // A raw record goes nowhere: the view stays on its line and says so.
    std::int32_t ignored = 0;
    ASSERT_EQ(BkPositionView(m_view, -1, 1, &ignored, &first), BKRC_OK);
    BKOBJECT raw;
    raw.set16(BKOBJ_TYPE_AT, BKOBJ_RAW);
    // Both values are reset to -1 so that the 2 and the 1 expected below can only come from this
    // call and not from the ones before it.
    count = first = -1;
    EXPECT_EQ(BkFollowObject(m_view, raw, &count, &first), BKRC_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(line_text(0), "Setup text.");
    // A link to a heading of this book: the heading's tag and the target id.
    BKOBJECT link;
    link.set16(BKOBJ_TYPE_AT, BKOBJ_LINK);
    link.set16(BKOBJ_VALUE_AT, BKOBJ_HEADING);
    const std::uint16_t target[] = { 'S', 'T', 'A', 'R', 'T', 0 };
    link.set_units(BKOBJ_TARGET_AT, 118, target);
    ASSERT_EQ(BkFollowObject(m_view, link, &count, &first), BKRC_OK);
    EXPECT_EQ(line_text(0), "1 Getting started");
    // A link into another book, or to a label, cannot be followed here.
    link.set16(BKOBJ_VALUE_AT, BKOBJ_LINK);
    // Only the value field has changed since the successful follow above. The target still reads
    // "START", so the refusal comes from the kind of link and not from a missing heading.
    EXPECT_EQ(BkFollowObject(m_view, link, &count, &first), BKRC_ABSENT);
    link.set16(BKOBJ_VALUE_AT, 0);
    EXPECT_EQ(BkFollowObject(m_view, link, &count, &first), BKRC_ABSENT);
    EXPECT_EQ(line_text(0), "1 Getting started");
}

TEST_F(Objects, FootnotesReadThroughTheirOwnView) {
    EXPECT_EQ(line_text(1), "First line of the first topic.");
    const std::vector<std::uint16_t> id { 'F', 'T', 'N', 'N', 'O', 'T', 'E', '1', 0 };
    std::uint32_t count = 0;
    BKFOOT footnote = 0;
    ASSERT_EQ(BkOpenFootnote(m_view, id.data(), &count, &footnote), BKRC_OK);
    EXPECT_EQ(count, 2u);
    BKLINE line;
    ASSERT_EQ(BkGetFootnoteLine(footnote, 2, &line), BKRC_OK);
    EXPECT_STREQ(line.text, "Footnote line two.");
    // The owner view reads on where it was.
    EXPECT_EQ(line_text(2), "See the diagram and a footnote here.");
    ASSERT_EQ(BkGetFootnoteLine(footnote, 1, &line), BKRC_OK);
    EXPECT_STREQ(line.text, "Footnote line one.");
    EXPECT_EQ(BkGetFootnoteLine(footnote, 3, &line), BKRC_ABSENT);
    EXPECT_EQ(line_text(3), "setup and other book.");
    EXPECT_EQ(BkCloseFootnote(footnote), BKRC_OK);
    EXPECT_EQ(BkCloseFootnote(footnote), BKRC_BADHANDLE);
    EXPECT_EQ(BkGetFootnoteLine(footnote, 1, &line), BKRC_BADHANDLE);

    const std::vector<std::uint16_t> none { 'F', 'T', 'N', 'X', 0 };
    // The handle starts as 77 to show that a failed open clears it. A caller can thus rely on 0
    // after BKRC_END instead of keeping a stale value.
    footnote = 77;
    EXPECT_EQ(BkOpenFootnote(m_view, none.data(), &count, &footnote), BKRC_END);
    EXPECT_EQ(footnote, 0u);
    EXPECT_EQ(count, 0u);
}

TEST_F(Objects, FootnoteOutlivingItsBookIsRefused) {
    const std::vector<std::uint16_t> id { 'F', 'T', 'N', 'N', 'O', 'T', 'E', '1', 0 };
    std::uint32_t count = 0;
    BKFOOT footnote = 0;
    ASSERT_EQ(BkOpenFootnote(m_view, id.data(), &count, &footnote), BKRC_OK);
    // Closing the book makes the footnote unreadable but doesn't release its handle: the read
    // returns BKRC_BADHANDLE, and the close after it still succeeds and remains the caller's task.
    ASSERT_EQ(BkCloseBook(m_book), BKRC_OK);
    BKLINE line;
    EXPECT_EQ(BkGetFootnoteLine(footnote, 1, &line), BKRC_BADHANDLE);
    EXPECT_EQ(BkCloseFootnote(footnote), BKRC_OK);
}

} // namespace
