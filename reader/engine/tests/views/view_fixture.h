// A started book system with one session in a fresh machine root, the
// compiled view test book open, and helpers that read a view's lines.
#pragma once

#include "book_engine.h"
#include "book_view.h"

#include <gtest/gtest.h>
#include <machine_fixture.h>
#include <win/dos.h>

#include <string>
#include <vector>

// The attribute bytes of a line as a string of letters: '.' plain,
// 'L' link, 'H' hit, otherwise the face as a letter from 'a' (face 1).
inline std::string attribute_letters(const BKLINE& line) {
    std::string out;
    for (std::size_t i = 0; i < line.text_length; ++i) {
        const std::uint8_t a = line.attributes[i];
        if (a & BK_ATTR_HIT)
            out += 'H';
        else if (a & BK_ATTR_LINK)
            out += 'L';
        else
            out += (a & BK_ATTR_FACE) == 0 ? '.' : static_cast<char>('a' + (a & BK_ATTR_FACE) - 1);
    }
    return out;
}

class ViewTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        w16test::MachineTest::SetUp();
        ASSERT_EQ(BkInitBookSystem(1000, 850, "", 0, 0, &m_library), BKRC_OK);
        ASSERT_EQ(BkCreateSession(m_library, 850, nullptr, &m_session), BKRC_OK);
        m_book = open_book(std::string(VIEW_TEST_BOOKS) + "/VIEWS.BOO");
        ASSERT_EQ(BkGetBookParts(m_book, &m_parts), BKRC_OK);
    }
    void TearDown() override {
        BkDestroySession(m_session);
        BkTermBookSystem(m_library);
        w16test::MachineTest::TearDown();
    }
    BKBOOK open_book(const std::string& host) {
        BKBOOK book = 0;
        EXPECT_EQ(BkOpenBook(m_session, dos::dos_from_host(host).c_str(), &book), BKRC_OK) << host;
        return book;
    }
    BKVIEW make_view(BKBOOK book = 0) {
        BKVIEW view = 0;
        EXPECT_EQ(BkCreateView(book == 0 ? m_book : book, nullptr, 20000, &view), BKRC_OK);
        return view;
    }
    // A view on the topic of a label, from its first line.
    BKVIEW view_at(const char* label, std::int32_t* count = nullptr) {
        const BKVIEW view = make_view();
        std::int32_t lines = 0, first = 0;
        EXPECT_EQ(BkGoToLabel(view, label, &lines, &first), BKRC_OK) << label;
        if (count != nullptr)
            *count = lines;
        return view;
    }
    static std::string text(BKVIEW view, std::int32_t n) {
        BKLINE line;
        const BKRC rc = BkGetDisplayLine(view, n, &line);
        EXPECT_EQ(rc, BKRC_OK) << "line " << n;
        return rc == BKRC_OK ? std::string(line.text, line.text_length) : std::string();
    }
    // Every line from 0 until BKRC_END.
    static std::vector<std::string> all_lines(BKVIEW view, std::int32_t limit = 1000) {
        std::vector<std::string> lines;
        BKLINE line;
        for (std::int32_t n = 0; n < limit && BkGetDisplayLine(view, n, &line) == BKRC_OK; ++n)
            lines.emplace_back(line.text, line.text_length);
        return lines;
    }
    LBRSESSION m_library { 0 };
    BKSESSION m_session { 0 };
    BKBOOK m_book { 0 };
    BKBOOKPARTS m_parts;
};
