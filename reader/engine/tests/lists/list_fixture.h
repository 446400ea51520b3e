// A started book system with one book open and its navigator set.
#pragma once

#include "book_navigator.h"
#include "engine_fixture.h"

#include <book_image.h>

#include <gtest/gtest.h>

#include <string>

class NavigatorTest : public EngineTest {
protected:
    void open(const char* name) {
        m_set.book = m_book = open_book(name);
        m_set.session = m_library;
    }
    // Writes a laid-out book to C:, opens it and builds its index list.
    void build_index_of(const std::string& name, const librane::BookImage& image) {
        write_host_file(name, librane::write_book_file(image));
        ASSERT_EQ(BkOpenBook(m_session, ("C:\\" + name).c_str(), &m_book), BKRC_OK);
        m_set.book = m_book;
        m_set.session = m_library;
        ASSERT_EQ(BkGetBookParts(m_book, &m_set.parts), BKRC_OK);
        ASSERT_EQ(BkBuildIndexList(m_set), BKRC_OK);
    }
    void TearDown() override {
        BkFreeNavigatorLists(m_set);
        if (m_book != 0)
            BkCloseBook(m_book);
        EngineTest::TearDown();
    }
    // The library document's place, to show that a list call leaves it.
    std::pair<std::int32_t, std::int32_t> place() {
        LBRDOC document = 0;
        BkGetLibraryDocument(m_book, &document);
        return { LbrGetTopicNumber(document), LbrGetRecordNumber(document) };
    }

    BKBOOK m_book { 0 };
    BKNAVSET m_set;
};

// Runs a search for a word over the text of the open book; the caller frees
// the results with LbrFreeSearchResults.
inline LBRRESULTS search_word(LBRSESSION session, BKBOOK book, const char* word, std::uint16_t& count,
                              std::uint8_t scope = LBR_SCOPE_TEXT | LBR_SCOPE_TITLES) {
    LBRDOC document = 0;
    BkGetLibraryDocument(book, &document);
    std::uint16_t text[64] {};
    LbrToBookText(session, text, word);
    LBRQUERY query {};
    query.text = text;
    query.match = LBR_MATCH_EXACT;
    query.scope = scope;
    query.order = LBR_ORDER_BOOK;
    LBROPTIONS options {};
    LBRRESULTS results = 0;
    count = 0;
    EXPECT_EQ(LbrRunSearch(document, &query, &options, 0, &count, &results, 0, 0, 0, 0, nullptr, nullptr), 0);
    return results;
}
