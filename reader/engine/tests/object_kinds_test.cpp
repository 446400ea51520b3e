// The in-book element kinds that the compiler writes only as headings
// (component, list item, spot, answer, question, step), and the entries of
// the contents and index topics, as 896-byte object records.
#include "altered_book.h"
#include "book_objects.h"
#include "book_view.h"
#include "object_expect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// ASSERT macros need a function returning void, so this helper uses EXPECT and goes on after a
// failed call. Link items count from 1. Each record is copied out before the list is freed, so the
// result doesn't depend on the list handle.
std::vector<BKOBJECT> objects_at(BKVIEW view, std::int32_t line, std::uint16_t column) {
    std::uint16_t count = 99, flag = 0;
    BKLINK list = 0;
    EXPECT_EQ(BkGetObjectsAt(view, line, column, 0, &count, &flag, &list), BKRC_OK);
    std::vector<BKOBJECT> out;
    const BKOBJECT* item = nullptr;
    for (std::uint16_t n = 1; n <= count; ++n) {
        EXPECT_EQ(BkGetLinkItem(list, n, &item), BKRC_OK);
        out.push_back(*item);
    }
    if (list != 0) {
        EXPECT_EQ(BkFreeLinkList(list), BKRC_OK);
    }
    return out;
}

class ObjectKinds : public AlteredBookTest {
protected:
    void SetUp() override {
        AlteredBookTest::SetUp();
        librane::BookImage image = layout("kinds");
        // The ids change in the image before the book is opened, so the engine sees only the
        // altered kinds. HDRLIST becomes LISLIST, for example, and the lookup below expects type 8
        // for it.
        for (const auto& [from, to] : { std::pair { "HDRCOMP", "CMPCOMP" }, { "HDRLIST", "LISLIST" },
                                        { "HDRSPOT", "SPTSPOT" }, { "HDRANSWER", "ANSANSWER" },
                                        { "HDRQUESTION", "QUEQUESTION" }, { "HDRSTEP", "STPSTEP" } })
            retag_id(image, from, to, true);
        m_book = open_image(image, "KINDS.BOO");
        BKBOOKPARTS parts;
        ASSERT_EQ(BkGetBookParts(m_book, &parts), BKRC_OK);
        ASSERT_EQ(BkCreateView(m_book, nullptr, 20000, &m_view), BKRC_OK);
    }
    void go_to(const char* label) {
        std::int32_t count = 0, first = -1;
        ASSERT_EQ(BkGoToLabel(m_view, label, &count, &first), BKRC_OK) << label;
    }
    // Follows the object and gives the first line the view then shows.
    std::string follow(const BKOBJECT& object) {
        std::int32_t count = 0, first = -1;
        EXPECT_EQ(BkFollowObject(m_view, object, &count, &first), BKRC_OK);
        return line_text(m_view, 0);
    }

    BKBOOK m_book { 0 };
    BKVIEW m_view { 0 };
};

TEST_F(ObjectKinds, InBookElementsCarryTheirTargetsHeadingAndLeadThere) {
    const struct {
        std::int32_t line;
        std::uint16_t column;
        std::uint16_t type;
        const char* id;
        const char* title;
        const char* number;
    } cases[] = {
        // "Parts: part item spot"
        { 1, 7, 7, "CMPCOMP", " The component", "2" },
        { 1, 15, 8, "LISLIST", " The list", "2.1" },
        { 1, 17, 9, "SPTSPOT", " The spot", "2.2" },
        // "Talk: yes why go"
        { 2, 8, 10, "ANSANSWER", " The answer", "3" },
        { 2, 10, 11, "QUEQUESTION", " The question", "3.1" },
        { 2, 15, 12, "STPSTEP", " The step", "4" },
    };
    // The columns fall on the edges of the ranges. "item" covers 12 to 15 and is probed at 15, its
    // last character, while "spot" covers 17 to 20 and is probed at 17, its first. A range one
    // character too short at that end would fail here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        go_to("KINDS");
        const std::vector<BKOBJECT> found = objects_at(m_view, c.line, c.column);
        ASSERT_EQ(found.size(), 1u);
        expect_record(found[0],
                      { { 0, u16(c.type) }, { 2, units(c.id) }, { 122, c.title }, { 378, c.number } });
        // The stored title keeps its leading blank, so number and title join without a separator:
        // "2.1" and " The list" give the heading line "2.1 The list".
        EXPECT_EQ(follow(found[0]), std::string(c.number) + c.title);
    }
    // The blanks between the ranges hold nothing.
    go_to("KINDS");
    // Columns 6, 11 and 16 are the blanks before "part", "item" and "spot"; 21 is the first column
    // after "spot", just past the end of the line.
    for (const std::uint16_t column : { 6, 11, 16, 21 })
        EXPECT_TRUE(objects_at(m_view, 1, column).empty()) << column;
}

TEST_F(ObjectKinds, ContentsAndIndexEntriesNameTheLabelTheyLeadTo) {
    go_to("CONTENTS");
    ASSERT_EQ(line_text(m_view, 4), "2.1            The list");
    std::vector<BKOBJECT> found = objects_at(m_view, 4, 1);
    ASSERT_EQ(found.size(), 1u);
    expect_record(found[0], { { 0, u16(BKOBJ_CONTENTS) }, { 2, units("2.1") } });
    EXPECT_EQ(follow(found[0]), "2.1 The list");

    go_to("INDEX");
    ASSERT_EQ(line_text(m_view, 2), "wiring  2");
    // In "wiring  2" the term fills columns 0 to 5 and two blanks follow, so column 8 is the
    // reference. The record therefore names the label "2", not the term.
    found = objects_at(m_view, 2, 8);
    ASSERT_EQ(found.size(), 1u);
    expect_record(found[0], { { 0, u16(BKOBJ_INDEX) }, { 2, units("2") } });
    EXPECT_EQ(follow(found[0]), "2 The component");
}

} // namespace
