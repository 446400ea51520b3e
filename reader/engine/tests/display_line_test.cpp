#include "book_notes.h"
#include "book_objects.h"
#include "book_view.h"
#include "engine_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class DisplayLines : public EngineTest {
protected:
    // Each call makes a further view of the same book. Without notes the lines of the view count
    // none.
    BKVIEW view_at(const char* heading, BKNOTES* notes = nullptr) {
        BKVIEW view = 0;
        EXPECT_EQ(BkCreateView(m_book, notes, 20000, &view), BKRC_OK);
        BKOBJECT object;
        EXPECT_EQ(BkMakeObject(view, BKOBJ_HEADING, heading, &object), BKRC_OK);
        std::int32_t count = 0, first = 0;
        EXPECT_EQ(BkFollowObject(view, object, &count, &first), BKRC_OK);
        return view;
    }
    std::string text(BKVIEW view, std::int32_t n) {
        BKLINE line;
        EXPECT_EQ(BkGetDisplayLine(view, n, &line), BKRC_OK);
        // A line may come without text; building a string from a null pointer would be undefined.
        return line.text == nullptr ? std::string() : line.text;
    }
    void SetUp() override {
        // The base goes first, as it creates the session that open_book needs.
        EngineTest::SetUp();
        m_book = open_book("ENGTEST.BOO");
    }
    BKBOOK m_book { 0 };
};

TEST_F(DisplayLines, TwoViewsOfOneBookInterleaved) {
    const BKVIEW a = view_at("START");
    const BKVIEW b = view_at("SETUP");
    EXPECT_EQ(text(a, 0), "1 Getting started");
    EXPECT_EQ(text(b, 0), "1.1 Setting up");
    EXPECT_EQ(text(a, 1), "First line of the first topic.");
    EXPECT_EQ(text(b, 1), "Setup text.");
    EXPECT_EQ(text(a, 2), "See the diagram and a footnote here.");
    // Destroying the active view leaves the other one reading its own topic.
    ASSERT_EQ(BkDestroyView(a), BKRC_OK);
    EXPECT_EQ(text(b, 0), "1.1 Setting up");
}

// View b was read last, so the lookups run on a view that is not the active one. Afterwards a must
// go on in its own topic and b in its own.
TEST_F(DisplayLines, LookingUpObjectsOrFootnotesKeepsAnInactiveViewsPlace) {
    const BKVIEW a = view_at("START");
    const BKVIEW b = view_at("SETUP");
    EXPECT_EQ(text(a, 1), "First line of the first topic.");
    EXPECT_EQ(text(b, 1), "Setup text.");
    std::uint16_t count = 0, flag = 0;
    BKLINK list = 0;
    ASSERT_EQ(BkGetObjectsAt(a, 2, 4, 0, &count, &flag, &list), BKRC_OK);
    EXPECT_EQ(count, 1);
    BkFreeLinkList(list);
    EXPECT_EQ(text(a, 2), "See the diagram and a footnote here.");
    EXPECT_EQ(text(b, 0), "1.1 Setting up");
    const std::uint16_t id[] = { 'F', 'T', 'N', 'N', 'O', 'T', 'E', '1', 0 };
    std::uint32_t lines = 0;
    BKFOOT footnote = 0;
    ASSERT_EQ(BkOpenFootnote(a, id, &lines, &footnote), BKRC_OK);
    EXPECT_EQ(text(a, 3), "setup and other book.");
    BkCloseFootnote(footnote);
}

TEST_F(DisplayLines, LinesCountTheNotesAnchoredOnThem) {
    std::unique_ptr<BKNOTES> notes;
    // The note file does not exist yet, which gives -3, but the notes object is made all the same
    // and used from here on.
    ASSERT_EQ(BkOpenNotes("C:\\ENGTEST.NTF", notes), -3);
    // Set before the first write, since the heading of the note file carries the document number
    // and restriction of the book.
    notes->book = m_book;
    ASSERT_EQ(BkWriteNote(BkNotePlace(2, 2), 4, "a\n", "1", "C:\\ENGTEST.NTF", "C:\\ENGTEST.TMP", 0, *notes), 0);
    ASSERT_EQ(BkWriteNote(BkNotePlace(2, 2), 9, "b\n", "1", "C:\\ENGTEST.NTF", "C:\\ENGTEST.TMP", 0, *notes), 0);
    ASSERT_EQ(BkWriteNote(BkNotePlace(3, 2), 0, "c\n", "1", "C:\\ENGTEST.NTF", "C:\\ENGTEST.TMP", 0, *notes), 0);
    const std::string file = read_host_file("ENGTEST.NTF");
    EXPECT_NE(file.find("\r\nNotes: Document ENGTEST; Docnum SC09-0001-00;\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nSecurity Internal Use Only\r\n"), std::string::npos) << file;

    const BKVIEW with = view_at("START", notes.get());
    const BKVIEW without = view_at("START");
    const std::uint16_t expected[] = { 0, 0, 2, 0 };
    for (std::int32_t n = 0; n < 4; ++n) {
        BKLINE line;
        ASSERT_EQ(BkGetDisplayLine(with, n, &line), BKRC_OK);
        EXPECT_EQ(line.notes, expected[n]) << n;
        ASSERT_EQ(BkGetDisplayLine(without, n, &line), BKRC_OK);
        EXPECT_EQ(line.notes, 0) << n;
    }
}

} // namespace
