// Books with records missing or wrong: front matter without its title,
// short title, document number, version, topic count, parts or reflow
// setting; a topic without its summary; ranges that name an element the
// book lacks, overlap or do not parse; footnotes without their end record.
#include "altered_book.h"
#include "book_objects.h"
#include "book_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Alteration = std::function<void(librane::BookImage&)>;

// The "damaged" book's topics: 1 "Wiring", 2 "Other", 3 the contents,
// 4 the footnotes.
constexpr std::size_t wiring = 1, footnotes = 4;

// Each test changes a fresh copy of the "damaged" layout in memory and reads it back as a file on
// drive C, so no case sees the records another case took out or put in.
class BadInput : public AlteredBookTest {
protected:
    // The damaged book altered, written under a name of its own and opened.
    BKBOOK open_altered(const Alteration& alter, const std::string& name) {
        // The image is a copy of its own, so altering it leaves the layout as it was for the next
        // case.
        librane::BookImage image = layout("damaged");
        alter(image);
        return open_image(image, name);
    }
    // A view without notes. EXPECT_EQ serves here because gtest's ASSERT macros need a function
    // that returns void; a failed create is reported and the test goes on with the handle it got.
    BKVIEW make_view(BKBOOK book) {
        BKVIEW view = BK_NULL_HANDLE;
        EXPECT_EQ(BkCreateView(book, nullptr, 20000, &view), BKRC_OK);
        return view;
    }
    // Makes a heading object from the name and follows it, handing back the result of the follow
    // alone. Making the object has to succeed even for a topic that cannot be shown, so a caller
    // that expects an error knows it came from the follow.
    static BKRC follow_heading(BKVIEW view, const char* name) {
        BKOBJECT heading;
        EXPECT_EQ(BkMakeObject(view, BKOBJ_HEADING, name, &heading), BKRC_OK);
        std::int32_t count = 0, first = -1;
        return BkFollowObject(view, heading, &count, &first);
    }
};

// The lambda copies both arguments, as it runs long after this function has returned. Topic 0 is
// the front matter.
Alteration erase(std::size_t topic, std::string prefix) {
    return [=](librane::BookImage& image) { erase_record(image, topic, prefix); };
}

// The short title and the title stand in for each other in one direction: without CSTITLE= the
// book title falls back to "Damaged Book" but still reports BKRC_ABSENT, while without CTITLE= the
// title in the book info stays empty and does not take "Damaged". The file query needs both the
// title and the document number, and does not miss the short title.
TEST_F(BadInput, FrontMatterWithoutTitleRecords) {
    const struct {
        const char* name;
        std::vector<const char*> erased;
        BKRC query;
        BKRC title_rc;
        const char* title;
        const char* info_title;
    } cases[] = {
        { "NOTITLE.BOO", { "CTITLE=" }, BKRC_ABSENT, BKRC_OK, "Damaged", "" },
        { "NOSHORT.BOO", { "CSTITLE=" }, BKRC_OK, BKRC_ABSENT, "Damaged Book", "Damaged Book" },
        { "NOTITLES.BOO", { "CTITLE=", "CSTITLE=" }, BKRC_ABSENT, BKRC_ABSENT, "", "" },
        { "NODOCNUM.BOO", { "CDOCNUM=" }, BKRC_ABSENT, BKRC_OK, "Damaged", "Damaged Book" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda can hold c by reference because open_altered runs it before returning.
        const BKBOOK book = open_altered(
            [&](librane::BookImage& image) {
                for (const char* tag : c.erased)
                    erase_record(image, 0, tag);
            },
            c.name);
        BKBOOKFILEINFO file;
        EXPECT_EQ(BkQueryBookFile(m_session, (std::string("C:\\") + c.name).c_str(), &file), c.query);
        // BkGetBookTitle fills two strings, the second from offset 256, so the buffer needs all
        // 512 characters although the first string alone is compared here.
        char title[512];
        EXPECT_EQ(BkGetBookTitle(book, title), c.title_rc);
        EXPECT_STREQ(title, c.title);
        BKBOOKINFO info;
        // The book info reports success whatever is missing: a lost record leaves its own field
        // empty, and the version is still read.
        EXPECT_EQ(BkGetBookInfo(book, &info), BKRC_OK);
        EXPECT_STREQ(info.title, c.info_title);
        EXPECT_STREQ(info.version, "2.1");
        EXPECT_EQ(BkCloseBook(book), BKRC_OK);
    }
}

// A missing version stops the open itself, while a missing topic count lets the book open and
// fails in the one call that asks for it. That call answers BKRC_FORMAT, not the BKRC_ABSENT a
// missing title gives.
TEST_F(BadInput, FrontMatterWithoutVersionOrTopicCount) {
    librane::BookImage image = layout("damaged");
    erase_record(image, 0, "CBLDVERS=");
    write_host_file("NOVER.BOO", librane::write_book_file(image));
    BKBOOK book = 77;
    EXPECT_EQ(BkOpenBook(m_session, "C:\\NOVER.BOO", &book), BKRC_FORMAT);
    // The refused open must leave no book behind in the session.
    EXPECT_EQ(BkGetSessionBookCount(m_session), 0u);
    // Identifying the file does not need the version.
    BKBOOKFILEINFO file;
    EXPECT_EQ(BkQueryBookFile(m_session, "C:\\NOVER.BOO", &file), BKRC_OK);
    EXPECT_STREQ(file.title, "Damaged Book");

    book = open_altered(erase(0, "CTOPICS="), "NOCOUNT.BOO");
    std::uint32_t topics = 99;
    EXPECT_EQ(BkGetTopicCount(book, &topics), BKRC_FORMAT);
    // The book still reads.
    const BKVIEW view = make_view(book);
    ASSERT_EQ(follow_heading(view, "OTHER"), BKRC_OK);
    EXPECT_EQ(line_text(view, 1), "Other text.");
}

// The first case is the book unaltered, for comparison. Its figures part is already 0, so erasing
// CFIGURES= shows in the return code alone, and the contents part is still filled in beside that
// BKRC_ABSENT. A missing CREFLOW= counts as reflow not allowed and does not disturb the parts.
TEST_F(BadInput, FrontMatterWithoutPartsOrReflow) {
    const struct {
        const char* name;
        Alteration alter;
        BKRC rc;
        // The topic number of the contents, 3 in this book; 0 stands for no such part.
        std::uint16_t contents;
        int reflow;
    } cases[] = {
        { "PARTS.BOO", [](librane::BookImage&) {}, BKRC_OK, 3, 1 },
        { "NOFIGS.BOO", erase(0, "CFIGURES="), BKRC_ABSENT, 3, 1 },
        { "NOREFLOW.BOO", erase(0, "CREFLOW="), BKRC_OK, 3, 0 },
        // A part whose label the book lacks is no part, and no failure.
        { "NOLABEL.BOO",
          [](librane::BookImage& image) { replace_record(image, 0, "CCONTENTS=", "CCONTENTS=NOSUCH"); },
          BKRC_OK, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BKBOOK book = open_altered(c.alter, c.name);
        BKBOOKPARTS parts;
        EXPECT_EQ(BkGetBookParts(book, &parts), c.rc);
        EXPECT_EQ(parts.contents, c.contents);
        EXPECT_EQ(parts.figures, 0);
        EXPECT_EQ(parts.index, 0);
        EXPECT_EQ(BkIsReflowAllowed(book), c.reflow);
        EXPECT_EQ(BkCloseBook(book), BKRC_OK);
    }
}

// The view shows "Other" first, so that the two failed moves start from a good place. Both ways
// into the topic, by heading object and by label, must give the same error, and the view must
// still be able to move and read afterwards.
TEST_F(BadInput, TopicWithoutSummaryCannotBeShownButOthersCan) {
    const BKBOOK book = open_altered(erase(wiring, "CSUMMARY"), "NOSUMM.BOO");
    const BKVIEW view = make_view(book);
    ASSERT_EQ(follow_heading(view, "OTHER"), BKRC_OK);
    EXPECT_EQ(follow_heading(view, "WIRING"), BKRC_FORMAT);
    std::int32_t count = 0, first = -1;
    EXPECT_EQ(BkGoToLabel(view, "WIRING", &count, &first), BKRC_FORMAT);
    ASSERT_EQ(follow_heading(view, "OTHER"), BKRC_OK);
    EXPECT_EQ(line_text(view, 0), "2 Other");
}

// Record columns lie 3 past line columns: "CSELECT 18" is the range at column 15. The objects
// found come in the order of their records.
TEST_F(BadInput, RangesNamingMissingElementsOrOverlapping) {
    // "See the wires, the pins and a note.": ranges over "the wires" (from
    // column 4), "the pins" (15) and "a note" (28).
    const Alteration unknown_figure = [](librane::BookImage& image) {
        // The range stays in the topic but its figure is gone, so the lookup has to leave it out
        // without failing.
        retag_id(image, "FIGWIRES", "FIGNONE", false);
    };
    const Alteration overlap = [](librane::BookImage& image) {
        // Record column 7 is line column 4, and 30 characters from there end at column 33. The
        // range thus covers all three phrases, and column 34, the full stop, is the first one
        // outside it. It goes in ahead of the range for "the pins", hence FTNTWO after FIGWIRES at
        // column 4 but before TBLPINS at 15.
        insert_record(image, wiring, "CSELECT 18 ", "CSELECT 7 30 FTNTWO");
    };
    // Ranges over both that a reader skips: words without their brackets,
    // an unknown tag, an empty range, numbers past 16 bits, no numbers.
    const Alteration junk = [](librane::BookImage& image) {
        // The records starting with 7 20 would cover columns 4 to 23, so if one were taken for a
        // range it would turn up at both columns tested. The empty range would list FIGWIRES a
        // second time at column 4.
        for (const char* record :
             { "CSELECT 7 20 LNK0009 <HDR> <OTHER> - DMG-1 <pins>", "CSELECT 7 20 LNK0010 HDR",
               "CSELECT 7 20 OUT0011 NOTEPAD.EXE", "CSELECT 7 20 XYZWIRES", "CSELECT 7 0 FIGWIRES",
               "CSELECT 99999999999 99999999999 FIGWIRES", "CSELECT" })
            insert_record(image, wiring, "CSELECT 18 ", record);
    };
    const struct {
        const char* name;
        // Applied in order to the same image; an empty list leaves the book as laid out.
        std::vector<Alteration> alter;
        std::uint16_t column;
        // Compared as a sequence, so a wrong order fails as well as a wrong or missing object.
        std::vector<std::pair<std::uint16_t, std::string>> objects;
    } cases[] = {
        { "FIG.BOO", {}, 4, { { BKOBJ_FIGURE, "FIGWIRES" } } },
        { "NOFIG.BOO", { unknown_figure }, 4, {} },
        { "NOFIG.BOO", { unknown_figure }, 15, { { BKOBJ_TABLE, "TBLPINS" } } },
        { "OVER.BOO", { overlap }, 4, { { BKOBJ_FIGURE, "FIGWIRES" }, { BKOBJ_FOOTNOTE, "FTNTWO" } } },
        { "OVER.BOO", { overlap }, 15, { { BKOBJ_FOOTNOTE, "FTNTWO" }, { BKOBJ_TABLE, "TBLPINS" } } },
        { "OVER.BOO", { overlap }, 28, { { BKOBJ_FOOTNOTE, "FTNTWO" }, { BKOBJ_FOOTNOTE, "FTNONE" } } },
        { "OVER.BOO", { overlap }, 34, {} },
        { "BOTH.BOO", { overlap, unknown_figure }, 4, { { BKOBJ_FOOTNOTE, "FTNTWO" } } },
        { "JUNK.BOO", { junk }, 4, { { BKOBJ_FIGURE, "FIGWIRES" } } },
        { "JUNK.BOO", { junk }, 15, { { BKOBJ_TABLE, "TBLPINS" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " column " + std::to_string(c.column));
        const BKBOOK book = open_altered(
            [&](librane::BookImage& image) {
                for (const Alteration& a : c.alter)
                    a(image);
            },
            c.name);
        const BKVIEW view = make_view(book);
        ASSERT_EQ(follow_heading(view, "WIRING"), BKRC_OK);
        ASSERT_EQ(line_text(view, 1), "See the wires, the pins and a note.");
        // The count and the list start at 99 so that the zeros expected where nothing is found
        // must have been written by the call.
        std::uint16_t count = 99, flag = 0;
        BKLINK list = 99;
        ASSERT_EQ(BkGetObjectsAt(view, 1, c.column, 0, &count, &flag, &list), BKRC_OK);
        std::vector<std::pair<std::uint16_t, std::string>> found;
        // Items of a link list are numbered from 1.
        for (std::uint16_t n = 1; n <= count; ++n) {
            const BKOBJECT* item = nullptr;
            ASSERT_EQ(BkGetLinkItem(list, n, &item), BKRC_OK);
            std::string id;
            // The id is held in 16-bit units. Zero units are dropped so that they do not end up in
            // the string, and the narrowing cast loses nothing for the plain ASCII ids of this
            // book.
            for (std::uint16_t unit : item->units(BKOBJ_ID_AT, 120))
                if (unit != 0)
                    id += static_cast<char>(unit);
            found.emplace_back(item->type(), id);
        }
        EXPECT_EQ(found, c.objects);
        // With nothing found there is no list to free: the handle is 0, which BkFreeLinkList would
        // refuse.
        if (c.objects.empty()) {
            EXPECT_EQ(list, 0u);
        } else {
            EXPECT_EQ(BkFreeLinkList(list), BKRC_OK);
        }
        // The view reads on where it was.
        EXPECT_EQ(line_text(view, 0), "1 Wiring");
        // Closed before the next case, which may write a book of the same name again.
        EXPECT_EQ(BkCloseBook(book), BKRC_OK);
    }
}

TEST_F(BadInput, FootnotesWithoutTheirEndRecord) {
    const Alteration none = [](librane::BookImage&) {};
    // The last footnote runs to the end of the topic; an earlier one runs
    // on into the next footnote and ends with it.
    const Alteration last_open = [](librane::BookImage& image) {
        std::vector<std::string>& records = image.topics[footnotes];
        // Removes the last "SREFTN". The base of a reverse iterator lies one past its element, so
        // the iterator is stepped on once first: for a match at index 3, base() alone gives 4 and
        // would erase the record after it. The record must be present, as stepping past rend() is
        // undefined.
        records.erase(std::next(std::find(records.rbegin(), records.rend(), "SREFTN")).base());
    };
    // A footnote that reaches the end of the topic without its end record is refused whole, with
    // BKRC_END and no lines. FIRSTOPN.BOO keeps the second end record, so its first footnote has 1
    // + 2 = 3 lines.
    const struct {
        const char* name;
        Alteration alter;
        const char* footnote;
        BKRC rc;
        std::vector<const char*> lines;
    } cases[] = {
        { "FTN.BOO", none, "FTNONE", BKRC_OK, { "First note." } },
        { "FTN.BOO", none, "FTNTWO", BKRC_OK, { "Second note, line one.", "Second note, line two." } },
        { "LASTOPEN.BOO", last_open, "FTNTWO", BKRC_END, {} },
        { "LASTOPEN.BOO", last_open, "FTNONE", BKRC_OK, { "First note." } },
        { "FIRSTOPN.BOO", erase(footnotes, "SREFTN"), "FTNONE", BKRC_OK,
          { "First note.", "Second note, line one.", "Second note, line two." } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.footnote);
        const BKBOOK book = open_altered(c.alter, c.name);
        const BKVIEW view = make_view(book);
        ASSERT_EQ(follow_heading(view, "WIRING"), BKRC_OK);
        ASSERT_EQ(line_text(view, 0), "1 Wiring");
        // BkOpenFootnote takes the id as 16-bit units closed by a zero, so the characters are
        // widened one by one and the zero is added.
        std::vector<std::uint16_t> id(c.footnote, c.footnote + std::string(c.footnote).size());
        id.push_back(0);
        // Both start at 99, so a refused open has to set the count and the handle to 0 itself.
        std::uint32_t count = 99;
        BKFOOT footnote = 99;
        ASSERT_EQ(BkOpenFootnote(view, id.data(), &count, &footnote), c.rc);
        ASSERT_EQ(count, c.lines.size());
        if (c.rc != BKRC_OK) {
            EXPECT_EQ(footnote, 0u);
        } else {
            // Footnote lines count from 1, the expected lines from 0.
            for (std::uint32_t n = 1; n <= count; ++n) {
                BKLINE line;
                ASSERT_EQ(BkGetFootnoteLine(footnote, n, &line), BKRC_OK);
                // Built from text_length, so that a wrong length fails even where the characters
                // agree.
                EXPECT_EQ(std::string(line.text, line.text_length), c.lines[n - 1]) << n;
            }
            EXPECT_EQ(BkCloseFootnote(footnote), BKRC_OK);
        }
        // The owner view reads on where it was.
        EXPECT_EQ(line_text(view, 1), "See the wires, the pins and a note.");
        EXPECT_EQ(BkCloseBook(book), BKRC_OK);
    }
}

} // namespace
