// Record-mode lines asked one after another, which the view lays out ahead:
// each is the line it shows asked alone, with the document left where the
// line alone leaves it, also with two views of one document in turn, and a
// note, search results, reflow or a new first line set after a line was
// laid out ahead show in it.
#include "book_notes.h"
#include "search_request.h"
#include "view_fixture.h"

#include <memory>

namespace {

// What a line shows, and where it left the library document.
struct Seen {
    BKRC rc { BKRC_OK };
    std::string text, attributes;
    char marker { 0 };
    std::uint8_t style { 0 };
    std::uint16_t kind { 0 }, notes { 0 }, source_length { 0 };
    std::int32_t line_count { 0 }, line_number { 0 };
    std::string place;   // the document's saved position
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.rc << " '" << s.text << "' " << s.line_number << "/" << s.line_count << " notes " << s.notes;
}

class LaidOutLines : public ViewTest {
protected:
    Seen seen(BKVIEW view, std::int32_t n) {
        Seen s;
        BKLINE line;
        s.rc = BkGetDisplayLine(view, n, &line);
        if (s.rc == BKRC_OK) {
            s.text.assign(line.text, line.text_length);
            s.attributes.assign(reinterpret_cast<const char*>(line.attributes), line.text_length);
            s.marker = line.marker[0];
            s.style = line.style;
            s.kind = line.kind;
            s.notes = line.notes;
            s.source_length = line.source_length;
            s.line_count = line.line_count;
            s.line_number = line.line_number;
        }
        LBRDOC document = 0;
        BkGetLibraryDocument(m_book, &document);
        std::uint8_t block[LBR_POSITION_BYTES] {};
        LbrSavePosition(document, block);
        s.place.assign(reinterpret_cast<const char*>(block), sizeof block);
        return s;
    }
    // Every line of the topic and the one past it, each asked alone (from
    // the last up, so that none follows the one asked before it). The one
    // past the end is asked last and leaves the document where the view
    // stands: after the topic's last line, when the lines are asked in turn.
    std::vector<Seen> each_alone(const char* label) {
        std::int32_t count = 0;
        const BKVIEW view = view_at(label, &count);
        std::vector<Seen> lines(static_cast<std::size_t>(count) + 1);
        for (std::int32_t n = count - 1; n >= 0; --n)
            lines[static_cast<std::size_t>(n)] = seen(view, n);
        seen(view, count - 1);
        lines.back() = seen(view, count);
        BkDestroyView(view);
        return lines;
    }
    LBRRESULTS search(const char* text) {
        const BKSEARCHREQUEST request = search_request(m_library, text);
        EXPECT_EQ(BkCreateSearch(m_search), BKRC_OK);
        std::uint16_t hits = 0;
        LBRRESULTS results = 0;
        EXPECT_EQ(BkRunSearch(m_book, *m_search, request, &hits, &results, nullptr, nullptr), BKRC_SEARCHDONE);
        return results;
    }
    void TearDown() override {
        if (m_search)
            BkDestroySearch(m_search);
        ViewTest::TearDown();
    }
    std::unique_ptr<BKSEARCH> m_search;
};

TEST_F(LaidOutLines, LinesAskedInTurnAreTheLinesAskedAlone) {
    for (const char* label : { "PARA", "FACES", "MENU", "LONG" }) {
        const std::vector<Seen> alone = each_alone(label);
        const BKVIEW view = view_at(label);
        for (std::size_t n = 0; n < alone.size(); ++n)
            EXPECT_EQ(seen(view, static_cast<std::int32_t>(n)), alone[n]) << label << " line " << n;
        // And again from the start, after the topic's end.
        for (std::size_t n = 0; n < alone.size(); ++n)
            EXPECT_EQ(seen(view, static_cast<std::int32_t>(n)), alone[n]) << label << " again, line " << n;
    }
}

TEST_F(LaidOutLines, LinesOfEveryKindInLongPassesAreTheLinesAskedAlone) {
    // Records of nearly full length, faces, links, pictures, paragraph
    // directives, text past ASCII and a menu after many lines, and a topic
    // of records of nearly full length: passes of many lines whose records
    // outgrow what the pass reads ahead, asked from the start and from
    // lines in the middle.
    m_book = open_book(std::string(VIEW_TEST_BOOKS) + "/PASSES.BOO");
    for (const char* label : { "MANY", "MENU", "FULL" }) {
        const std::vector<Seen> alone = each_alone(label);
        ASSERT_GT(alone.size(), 40u) << label;
        for (const std::size_t start : { std::size_t { 0 }, std::size_t { 5 }, alone.size() - 8 }) {
            const BKVIEW view = view_at(label);
            for (std::size_t n = start; n < alone.size(); ++n)
                EXPECT_EQ(seen(view, static_cast<std::int32_t>(n)), alone[n]) << label << " from " << start << ", line " << n;
            BkDestroyView(view);
        }
    }
    const BKVIEW view = view_at("MANY");
    EXPECT_EQ(text(view, 3), "S\x9Bren \x82t\x82 0");
}

TEST_F(LaidOutLines, TextPastAsciiInTurnIsConvertedAsWhenAskedAlone) {
    // In a session of code page 1252 the book's accented letters are other
    // characters than its units: each such line laid out ahead is converted,
    // as the line asked alone is.
    BkDestroySession(m_session);
    BkTermBookSystem(m_library);
    ASSERT_EQ(BkInitBookSystem(1000, 1252, "", 0, 0, &m_library), BKRC_OK);
    ASSERT_EQ(BkCreateSession(m_library, 1252, nullptr, &m_session), BKRC_OK);
    m_book = open_book(std::string(VIEW_TEST_BOOKS) + "/PASSES.BOO");
    const std::vector<Seen> alone = each_alone("MANY");
    for (const std::size_t start : { std::size_t { 0 }, std::size_t { 3 } }) {
        const BKVIEW view = view_at("MANY");
        for (std::size_t n = start; n < alone.size(); ++n)
            EXPECT_EQ(seen(view, static_cast<std::int32_t>(n)), alone[n]) << "from " << start << ", line " << n;
        BkDestroyView(view);
    }
    EXPECT_EQ(alone[3].text, "S?ren \xE9t\xE9 0");
}

TEST_F(LaidOutLines, TwoViewsOfOneDocumentInTurnShowTheirOwnLines) {
    const std::vector<Seen> para = each_alone("PARA"), longer = each_alone("LONG");
    const BKVIEW a = view_at("LONG");
    const BKVIEW b = view_at("PARA");
    const BKVIEW c = view_at("LONG");
    for (std::size_t n = 0; n < longer.size(); ++n) {
        EXPECT_EQ(seen(a, static_cast<std::int32_t>(n)), longer[n]) << "a, line " << n;
        if (n < para.size()) {
            EXPECT_EQ(seen(b, static_cast<std::int32_t>(n)), para[n]) << "b, line " << n;
        }
        // A view on the same topic a line behind.
        if (n > 0) {
            EXPECT_EQ(seen(c, static_cast<std::int32_t>(n - 1)), longer[n - 1]) << "c, line " << n - 1;
        }
    }
}

TEST_F(LaidOutLines, ANoteWrittenOrDeletedAfterALineWasLaidOutAheadIsCounted) {
    std::unique_ptr<BKNOTES> notes;
    ASSERT_EQ(BkOpenNotes("C:\\VIEWS.NTF", notes), -3);
    notes->book = m_book;
    BKVIEW view = 0;
    ASSERT_EQ(BkCreateView(m_book, notes.get(), 20000, &view), BKRC_OK);
    std::int32_t count = 0, first = 0;
    ASSERT_EQ(BkGoToLabel(view, "LONG", &count, &first), BKRC_OK);
    std::uint16_t topic = 0;
    BkGetViewTopic(view, &topic);
    ASSERT_EQ(BkWriteNote(BkNotePlace(topic, 6), 0, "six\n", "1", "C:\\VIEWS.NTF", "C:\\VIEWS.TMP", 0, *notes), 0);
    // Lines 0 to 3 in turn: 4 to 6 are laid out with line 3.
    for (std::int32_t n = 0; n < 4; ++n)
        EXPECT_EQ(seen(view, n).notes, 0) << n;
    ASSERT_EQ(BkWriteNote(BkNotePlace(topic, 5), 2, "five\n", "1", "C:\\VIEWS.NTF", "C:\\VIEWS.TMP", 0, *notes), 0);
    ASSERT_EQ(BkDeleteNote(BkNotePlace(topic, 6), 0, "C:\\VIEWS.NTF", "C:\\VIEWS.TMP", 0, *notes), 0);
    EXPECT_EQ(seen(view, 4).notes, 0);
    EXPECT_EQ(seen(view, 5).notes, 1);
    EXPECT_EQ(seen(view, 6).notes, 0);
    BkDestroyView(view);
    BkCloseNotes(*notes);
}

TEST_F(LaidOutLines, SearchResultsAttachedAfterALineWasLaidOutAheadMarkIt) {
    const BKVIEW view = view_at("LONG");
    for (std::int32_t n = 0; n < 4; ++n)
        seen(view, n);
    BKVIEWOPTION option;
    option.kind = 1;
    option.value = 1;
    option.results = search("w5b");
    ASSERT_EQ(BkSetViewOption(view, option), BKRC_OK);
    EXPECT_EQ(text(view, 4), "w4a w4b w4c w4d");
    BKLINE line;
    ASSERT_EQ(BkGetDisplayLine(view, 5, &line), BKRC_OK);
    EXPECT_EQ(attribute_letters(line), "....HHH........");
    LBRDOC document = 0;
    BkGetLibraryDocument(m_book, &document);
    LbrFreeSearchResults(document, option.results);
}

TEST_F(LaidOutLines, ReflowOrANewFirstLineAfterALineWasLaidOutAheadShowsInIt) {
    const std::vector<Seen> alone = each_alone("LONG");
    const BKVIEW view = view_at("LONG");
    for (std::int32_t n = 0; n < 4; ++n)
        seen(view, n);
    // The same topic from line 2: n = 2 is topic line 4.
    std::int32_t count = 0, first = 0;
    std::uint16_t topic = 0;
    BkGetViewTopic(view, &topic);
    ASSERT_EQ(BkPositionView(view, topic, 2, &count, &first), BKRC_OK);
    EXPECT_EQ(seen(view, 2), alone[4]);
    EXPECT_EQ(seen(view, 3), alone[5]);
    // Reflowed at a width of four words and a half: the flowing paragraph
    // breaks after every fourth word, never where the records end.
    ASSERT_EQ(BkSetReflow(view, [](void*, const char*, std::uint16_t n, std::uint8_t) -> std::uint16_t {
                  return n;
              }, nullptr, 18), BKRC_OK);
    BKLINE line;
    ASSERT_EQ(BkGetDisplayLine(view, 4, &line), BKRC_OK);
    EXPECT_EQ(line.kind, 2);
}

} // namespace
