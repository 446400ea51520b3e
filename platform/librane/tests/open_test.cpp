// An open book keeps reading the file it opened, of which the opening itself
// reads only the start: a file replaced or cut short on disk afterwards.
#include "book_fixture.h"

#include <filesystem>

namespace librane_test {
namespace {

const char* const TWO_TOPICS = ".title Two topics\n.docnum TWO\n.topic 1 First\n.label ONE\nLine one\n"
                               ".topic 2 Second\n.label TWO\nOnly line\n";

class OpenTest : public BookTest {
protected:
    LBRRC go_to(LBRDOC doc, const char* label) {
        const std::u16string u = units(label);
        return LbrGoToLabel(doc, reinterpret_cast<const uint16_t*>(u.c_str()));
    }
};

TEST_F(OpenTest, ABookReplacedOnDiskAfterItOpenedReadsOnAsOpened) {
    const std::string path = make_book("BOOK.BOO", TWO_TOPICS);
    make_book("OTHER.BOO", ".title Other\n.docnum OTHER\n.topic 1 Only\n.label ELSE\nAnother line\n");
    const LBRDOC doc = open(path);
    std::filesystem::rename(drive_c() + "/OTHER.BOO", drive_c() + "/BOOK.BOO");
    EXPECT_EQ(go_to(doc, "TWO"), LBR_OK);
    EXPECT_EQ(read(doc), "SH2");
    EXPECT_EQ(go_to(doc, "ELSE"), LBR_NONE);
    LbrCloseBook(doc);
}

TEST_F(OpenTest, ABookCutShortAfterItOpenedFindsNothingPastTheCut) {
    const std::string path = make_book("BOOK.BOO", TWO_TOPICS);
    const std::string bytes = read_host_file("BOOK.BOO");
    const LBRDOC doc = open(path);
    // What the opening read stays; the labels beyond the cut are gone.
    std::filesystem::resize_file(drive_c() + "/BOOK.BOO", 5 * 4096);
    ASSERT_GT(bytes.size(), 5u * 4096);
    EXPECT_EQ(find(doc, "CTITLE="), "Two topics");
    EXPECT_EQ(go_to(doc, "TWO"), LBR_NONE);
    LbrCloseBook(doc);
}

} // namespace
} // namespace librane_test
