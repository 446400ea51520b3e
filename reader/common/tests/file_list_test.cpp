// The directory file list, the null-safe comparison and the 16-bit unit texts.
#include "common/text_utilities.h"

#include "machine_fixture.h"

#include <win/dos.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Fills C:\BOOKS with files that should be listed and with near misses: a name longer than eight
// characters, a directory called SUB.BOO and a hidden file.
class FileList : public w16test::MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        for (const char* name : { "BOOKS/GUIDE.BOO", "BOOKS/MANUAL.BOO", "BOOKS/NOTES.NTS", "BOOKS/README", "BOOKS/LONGBOOKNAME.BOO",
                 "BOOKS/SUB.BOO/INSIDE.BOO", "BOOKS/HIDDEN.BOO" })
            write_host_file(name, "x");
        dos::set_attributes("C:\\BOOKS\\HIDDEN.BOO", dos::A_HIDDEN);
    }
    // "NAME.EXT" of every node, in list order; the count in *count.
    static std::vector<std::string> names(const char* dir, const char* name, const char* ext, WORD* count, bool* null_head = nullptr)
    {
        // The count goes straight to the caller, so a test can see whether BuildFileList wrote it.
        FileListNode* head = BuildFileList(dir, name, ext, count);
        // An empty vector alone would not show that the head itself was null.
        if (null_head)
            *null_head = head == nullptr;
        std::vector<std::string> out;
        for (FileListNode* n = head; n; n = n->next)
            out.push_back(std::string(n->name) + (n->extension[0] ? "." + std::string(n->extension) : ""));
        // Comes after the names have been copied into strings, since the nodes are gone
        // afterwards.
        EXPECT_EQ(FreeFileList(head), 0);
        return out;
    }
};

// Of the five .BOO entries in the directory two are expected, in reverse order of finding.
TEST_F(FileList, MatchingNormalFilesLastFoundFirst)
{
    WORD count = 99;
    const auto boo = names("C:\\BOOKS", "*", "BOO", &count);
    EXPECT_EQ(boo, (std::vector<std::string> { "MANUAL.BOO", "GUIDE.BOO" }));
    EXPECT_EQ(count, 2);
    // A trailing backslash on the directory and a dot before the extension make no difference.
    EXPECT_EQ(names("C:\\BOOKS\\", "*", ".B*", &count), boo);
    EXPECT_EQ(names("C:\\BOOKS", "G*", "*", &count), (std::vector<std::string> { "GUIDE.BOO" }));
    EXPECT_EQ(count, 1);
    // An empty extension asks for files without one; it is not a wildcard.
    EXPECT_EQ(names("C:\\BOOKS", "*", "", &count), (std::vector<std::string> { "README" }));
    // With a null directory the list is taken from the current one.
    dos::change_dir("C:\\BOOKS");
    EXPECT_EQ(names(nullptr, "*", "NTS", &count), (std::vector<std::string> { "NOTES.NTS" }));
}

// Where nothing matches, or the pattern cannot match an 8.3 name, the head is null and the count
// keeps its old value, here 77.
TEST_F(FileList, NullResults)
{
    struct Case {
        const char* dir;
        const char* name;
        const char* ext;
    };
    const Case cases[] = {
        { "C:\\BOOKS", "*", ".BOOK" },
        { "C:\\BOOKS", "*", "BOOK" },
        { "C:\\BOOKS", "NINECHARS", "BOO" },
        { "C:\\BOOKS", "*", "XYZ" },
        { "C:\\NOWHERE", "*", "BOO" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "." + c.ext);
        WORD count = 77;
        bool null_head = false;
        EXPECT_TRUE(names(c.dir, c.name, c.ext, &count, &null_head).empty());
        EXPECT_TRUE(null_head);
        EXPECT_EQ(count, 77);
    }
}

// A null text ranks above any other text and equal to another null.
TEST(SafeStrCmp, NullsSortLast)
{
    EXPECT_EQ(SafeStrCmp(nullptr, nullptr), 0);
    EXPECT_EQ(SafeStrCmp(nullptr, "a"), 1);
    EXPECT_EQ(SafeStrCmp("a", nullptr), -1);
    EXPECT_EQ(SafeStrCmp("abc", "abc"), 0);
    EXPECT_LT(SafeStrCmp("abc", "abd"), 0);
    EXPECT_GT(SafeStrCmp("b", "a"), 0);
}

TEST(UnitText, CopyConcatenateCompare)
{
    const std::u16string abc = u"abc";
    char16_t buf[8];
    // The filler shows which units a call wrote and which it left alone.
    std::fill(std::begin(buf), std::end(buf), u'#');
    u16strncpy(buf, abc.c_str(), 5);
    // The explicit length of 6 makes the comparison run past the zeros, up to the first untouched
    // unit.
    EXPECT_EQ(std::u16string(buf, 6), std::u16string(u"abc\0\0#", 6));
    std::fill(std::begin(buf), std::end(buf), u'#');
    u16strncpy(buf, abc.c_str(), 2); // no terminator when the source is longer
    EXPECT_EQ(std::u16string(buf, 3), u"ab#");

    std::fill(std::begin(buf), std::end(buf), u'#');
    u16strcpy(buf, u"ab");
    u16strncat(buf, u"xyz", 2);
    EXPECT_EQ(std::u16string(buf, 5), std::u16string(u"abxy\0", 5));
    u16strcpy(buf, u"a");
    // Starts at 2 to spare the "a" and its terminator, which the next call needs to find the end.
    std::fill(buf + 2, std::end(buf), u'#');
    u16strncat(buf, u"x", 3); // n units after the old end, then one more 0
    EXPECT_EQ(std::u16string(buf, 6), std::u16string(u"ax\0\0\0#", 6));
    u16strcat(buf, u"yz");
    EXPECT_EQ(std::u16string(buf), u"axyz");
    EXPECT_EQ(u16strlen(buf), 4u);

    struct Case {
        const char16_t* a;
        const char16_t* b;
        std::size_t n;
        int result;
    };
    // The third row shows that a length of 0 still compares one unit, and the last that units
    // compare as unsigned, with 0xFFFF above 'a'.
    const Case cases[] = {
        { u"abc", u"abd", 3, -1 }, { u"abc", u"abd", 2, 0 }, { u"b", u"a", 0, 1 }, { u"ab", u"b", 1, -1 },
        { u"ab", u"ab", 10, 0 }, { u"ab", u"abc", 10, -1 }, { u"\xFFFF", u"a", 1, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(u16strncmp(c.a, c.b, c.n), c.result);
}

TEST(Heaps, AllocAndFree)
{
    void* far = FarAlloc(100);
    ASSERT_NE(far, nullptr);
    FarFree(far);
    auto* huge = static_cast<unsigned char*>(HugeAlloc(70000, 2));
    ASSERT_NE(huge, nullptr);
    // The last byte of 70000 * 2 = 140000; it must be there and be zero.
    EXPECT_EQ(huge[139999], 0);
    HugeFree(huge);
    // The product does not fit in size_t, so null is expected rather than a block of the wrapped
    // size.
    EXPECT_EQ(HugeAlloc(SIZE_MAX / 2, 4), nullptr);
}

} // namespace
