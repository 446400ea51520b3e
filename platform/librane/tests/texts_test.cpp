// Conversions between the caller's code page and book text, case mapping
// and comparison, and a book read in another code page than it was stored in.
#include "book_fixture.h"

#include "code_page_iconv.h"

namespace librane_test {
namespace {

using TextsTest = BookTest;

TEST_F(TextsTest, SameCodePageConversionsKeepEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    std::vector<uint16_t> units(all.size() + 1);
    ASSERT_EQ(LbrToBookText(m_session, units.data(), all.c_str()), LBR_OK);
    for (int b = 1; b < 256; ++b)
        ASSERT_EQ(units[b - 1], b);
    std::string back(all.size(), '\0');
    ASSERT_EQ(LbrFromBookText(m_session, back.data(), units.data()), LBR_OK);
    EXPECT_EQ(back, all);
    const uint16_t wide[] = { 'a', 0x141, 0 };
    char out[4];
    EXPECT_EQ(LbrFromBookText(m_session, out, wide), LBR_E_CONVERT);
}

TEST_F(TextsTest, WindowsTextMeetsBooksInTheMachinesOemCodePage) {
    LBRSESSION ansi = 0;
    ASSERT_EQ(LbrInit(200, 1252, "", 0, 0, &ansi), LBR_OK);
    // e-acute is 0xE9 in 1252 and 0x82 in 437 (the machine's default);
    // the euro sign has no place in 437.
    uint16_t units[8];
    ASSERT_EQ(LbrToBookText(ansi, units, "Caf\xE9 \x80"), LBR_OK);
    EXPECT_EQ(units[3], 0x82);
    EXPECT_EQ(units[5], '?');
    char back[8];
    ASSERT_EQ(LbrFromBookText(ansi, back, units), LBR_OK);
    EXPECT_STREQ(back, "Caf\xE9 ?");
    LbrTerminate(ansi);
    LBRSESSION unknown = 0;
    EXPECT_EQ(LbrInit(1000, 9999, "", 0, 0, &unknown), LBR_E_CODEPAGE);
}

TEST_F(TextsTest, BooksAreReadInTheSessionsCodePage) {
    // o-slash is 0x9B in 850, where the book is stored; 437 lacks it.
    make_book("CP.BOO", ".title T\n.docnum D\n.topic 1 One\nS\xC3\xB8ren \xC3\xA9t\xC3\xA9\n");
    LBRSESSION oem437 = 0;
    ASSERT_EQ(LbrInit(1000, 437, "", 0, 0, &oem437), LBR_OK);
    LBRDOC in850 = open("C:\\CP.BOO"), in437 = 0;
    ASSERT_EQ(LbrOpenBook(oem437, "C:\\CP.BOO", &in437), LBR_OK);
    uint16_t value[LBR_VALUE_UNITS];
    LbrGoToTopic(in850, 1);
    LbrGoToTopic(in437, 1);
    ASSERT_EQ(LbrFindTag(in850, 0, " ", value, 0), LBR_OK);
    EXPECT_EQ(text(value), std::string("  S\x9Bren \x82t\x82"));
    ASSERT_EQ(LbrFindTag(in437, 0, " ", value, 0), LBR_OK);
    EXPECT_EQ(text(value), std::string("  S?ren \x82t\x82"));
    LbrTerminate(oem437);
    EXPECT_EQ(LbrGoToTopic(in437, 1), LBR_E_HANDLE) << "ending a session closes its documents";
}

// The system's code pages are compiled in from iconv at build time; others
// come from iconv when a session asks for them.
TEST_F(TextsTest, CodePagesAreIconvsWhetherBuiltInOrNot) {
    for (unsigned number : { 437u, 850u, 1252u }) {
        librane::UnicodeTable now {};
        ASSERT_TRUE(librane::iconv_code_page(number, now)) << number;
        const librane::UnicodeTable* built_in = librane::built_in_code_page(number);
        ASSERT_NE(built_in, nullptr) << number;
        EXPECT_EQ(*built_in, now) << number;
    }
    EXPECT_EQ(librane::built_in_code_page(860), nullptr);
    LBRSESSION portuguese = 0;
    ASSERT_EQ(LbrInit(1000, 860, "", 0, 0, &portuguese), LBR_OK);
    EXPECT_EQ(LbrMapChar(portuguese, 0x84), 0x8E); // a-tilde to A-tilde in 860
    LbrTerminate(portuguese);
}

TEST_F(TextsTest, CaseMappingAndComparison) {
    EXPECT_EQ(LbrMapChar(m_session, 'n'), 'N');
    EXPECT_EQ(LbrMapChar(m_session, 0x82), 0x90); // e-acute to E-acute in 850
    EXPECT_EQ(LbrMapChar(m_session, '3'), '3');
    const uint16_t a[] = { 'C', 'T', 'O', 'C', 'E', 0 }, b[] = { 'C', 'T', 'O', 'P', 0 }, c[] = { 'C', 'T', 0 };
    EXPECT_EQ(LbrCompareText(m_session, a, b, 3), 0);
    EXPECT_NE(LbrCompareText(m_session, a, b, 4), 0);
    EXPECT_EQ(LbrCompareText(m_session, c, c, 10), 0);
    EXPECT_NE(LbrCompareText(m_session, a, c, 3), 0);
}

} // namespace
} // namespace librane_test
