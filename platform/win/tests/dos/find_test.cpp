/*
 * Checks DOS wildcard matching by itself, then directory searches that combine it with attribute
 * masks. The fixture fills one directory with an entry for each reason to be listed or left out:
 * plain, hidden, system, read-only, a directory, and a link that leads off the drive. A search
 * begins with find_first and goes on with find_next on the same FindData until ERR_NO_MORE_FILES.
 * find_names gives the names in one call and is held to the same results as that loop.
 */
#include "machine_fixture.h"

#include "win/dos.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct MatchCase {
    const char* pattern;
    const char* name;
    bool match;
};

TEST(WildcardMatch, FollowsTheDosRule) {
    const MatchCase cases[] = {
        { "*.*", "BOOK.BOO", true },     { "*.*", "README", true },     { "*.*", ".", true },
        { "*", "README", true },         { "*", "BOOK.BOO", false },    { "*.BOO", "book.boo", true },
        { "*.BOO", "BOOK.BKS", false },  { "*.BOO", "BOOK.BOOK", false }, { "*.BOO", "BOO", false },
        { "BOOK.*", "BOOK", true },      { "BOOK.*", "BOOK.BKI", true }, { "BOOK.*", "BOOKS.BKI", false },
        { "?", "A", true },              { "?", "AB", false },          { "???", "A", true },
        { "A?.TXT", "A.TXT", true },     { "A?.TXT", "AB.TXT", true },  { "A?.TXT", "ABC.TXT", false },
        { "?A", "A", false },            { "*.?", "X.C", true },        { "*.?", "X", true },
        { "*.?", "X.CC", false },        { "A*B.TXT", "AXYZ.TXT", true }, { "NAME.", "NAME", true },
        { "NAME", "NAME", true },        { "NAME", "NAME.TXT", false }, { "*.", "NAME", true },
        { "*.", "NAME.TXT", false },     { "*.TXT", ".", false },       { "*", "..", true },
    };
    for (const MatchCase& k : cases)
        EXPECT_EQ(dos::wildcard_match(k.pattern, k.name), k.match) << k.pattern << " vs " << k.name;
}

class FindTest : public w16test::MachineTest {
protected:
    // Each file holds five bytes, which the size check relies on. alpha.boo is in lower case to
    // show that names come back as stored and are sorted without regard to case. OUT.BOO points
    // outside the drive, and no expected list has it.
    void SetUp() override {
        MachineTest::SetUp();
        for (const char* name : { "B/ZETA.BOO", "B/alpha.boo", "B/BETA.BKS", "B/README", "B/HIDDEN.BOO",
                                  "B/SYS.BOO", "B/RO.BOO", "B/SUB/INNER.BOO" })
            write_host_file(name, "12345");
        fs::create_directories(drive_c() + "/B/DIR.BOO");
        fs::create_symlink("/etc/hostname", drive_c() + "/B/OUT.BOO");
        ASSERT_EQ(dos::set_attributes("C:\\B\\HIDDEN.BOO", dos::A_HIDDEN), dos::ERR_OK);
        ASSERT_EQ(dos::set_attributes("C:\\B\\SYS.BOO", dos::A_SYSTEM | dos::A_ARCH), dos::ERR_OK);
        ASSERT_EQ(dos::set_attributes("C:\\B\\RO.BOO", dos::A_RDONLY), dos::ERR_OK);
    }
    // Runs a whole search and returns its names in order. Ending with ERR_NO_MORE_FILES is part of
    // the check, so a pattern with a bad path fails here; one that matches nothing gives an empty
    // list. first_error, when given, receives the result of find_first alone.
    std::vector<std::string> find_all(const char* pattern, BYTE mask, WORD* first_error = nullptr) {
        std::vector<std::string> names;
        dos::FindData data;
        WORD err = dos::find_first(pattern, mask, data);
        if (first_error)
            *first_error = err;
        while (err == dos::ERR_OK) {
            names.push_back(data.name);
            err = dos::find_next(data);
        }
        EXPECT_EQ(err, dos::ERR_NO_MORE_FILES);
        return names;
    }
};

using Names = std::vector<std::string>;

// Hidden, system and directory bits in the mask add such entries to the plain files and don't
// replace them. Read-only and archive bits change nothing: RO.BOO is found with A_NORMAL too. An
// entry needs each of its special bits in the mask, so A_HIDDEN alone still leaves out SYS.BOO.
// The dot entries appear with A_SUBDIR, but not in the root.
TEST_F(FindTest, WildcardsAndMasksSelectSortedEntries) {
    struct Case {
        const char* pattern;
        BYTE mask;
        Names names;
    } cases[] = {
        { "C:\\B\\*.BOO", dos::A_NORMAL, { "alpha.boo", "RO.BOO", "ZETA.BOO" } },
        { "c:/b/*.boo", dos::A_RDONLY | dos::A_ARCH, { "alpha.boo", "RO.BOO", "ZETA.BOO" } },
        { "C:\\B\\*.BOO", dos::A_HIDDEN, { "alpha.boo", "HIDDEN.BOO", "RO.BOO", "ZETA.BOO" } },
        { "C:\\B\\*.BOO", dos::A_SYSTEM | dos::A_HIDDEN, { "alpha.boo", "HIDDEN.BOO", "RO.BOO", "SYS.BOO", "ZETA.BOO" } },
        { "C:\\B\\*.BOO", dos::A_SUBDIR, { "alpha.boo", "DIR.BOO", "RO.BOO", "ZETA.BOO" } },
        { "C:\\B\\*", dos::A_NORMAL, { "README" } },
        { "C:\\B\\*", dos::A_SUBDIR, { ".", "..", "README", "SUB" } },
        { "C:\\B\\*.*", dos::A_NORMAL, { "alpha.boo", "BETA.BKS", "README", "RO.BOO", "ZETA.BOO" } },
        { "C:\\B\\?ETA.*", dos::A_NORMAL, { "BETA.BKS", "ZETA.BOO" } },
        { "C:\\B\\zeta.boo", dos::A_NORMAL, { "ZETA.BOO" } },
        { "C:\\*.*", dos::A_SUBDIR, { "B", "WINDOWS" } },
    };
    for (const auto& k : cases)
        EXPECT_EQ(find_all(k.pattern, k.mask), k.names) << k.pattern << " mask " << int(k.mask);
}

// The names alone, read without a stat of plain files, are those of the
// whole search: masks, stored and dot-name hidden bits, directories, links
// inside and outside the drive, kept in a side table or in the files.
TEST_F(FindTest, NamesAloneAreThoseTheSearchGives) {
    // Both names start with a dot and would be hidden by default. Only .SHOWN.BOO gets stored bits
    // below, and these override the default.
    write_host_file("B/.DOT.BOO", "x");
    write_host_file("B/.SHOWN.BOO", "x");
    fs::create_directories(drive_c() + "/B/HIDDIR.BOO");
    // One link leads to a hidden file and one to a plain file, both within the drive. With an
    // empty mask only LINKIN.BOO is listed, so the target's attributes decide.
    fs::create_symlink(drive_c() + "/B/HIDDEN.BOO", drive_c() + "/B/LINKHID.BOO");
    fs::create_symlink(drive_c() + "/B/ZETA.BOO", drive_c() + "/B/LINKIN.BOO");
    const char* const patterns[] = { "C:\\B\\*.BOO", "C:\\B\\*.*", "C:\\B\\*", "c:/b/?ETA.*",
                                     "C:\\B\\SUB\\*.*", "C:\\*.*" };
    const BYTE masks[] = { dos::A_NORMAL, dos::A_HIDDEN, dos::A_SYSTEM, dos::A_SUBDIR,
                           dos::A_HIDDEN | dos::A_SYSTEM | dos::A_SUBDIR | dos::A_RDONLY | dos::A_ARCH };
    // The first pass keeps the bits in the files, the second in the side table. The attributes are
    // set inside the loop because the new storage has to be filled again after the switch.
    for (const bool table : { false, true }) {
        if (table) {
            std::ofstream(root() + "/machine.ini", std::ios::trunc) << "[machine]\r\nattributes=table\r\n";
            dos::reset_machine();
        }
        ASSERT_EQ(dos::set_attributes("C:\\B\\HIDDEN.BOO", dos::A_HIDDEN), dos::ERR_OK);
        ASSERT_EQ(dos::set_attributes("C:\\B\\SYS.BOO", dos::A_SYSTEM | dos::A_ARCH), dos::ERR_OK);
        ASSERT_EQ(dos::set_attributes("C:\\B\\.SHOWN.BOO", dos::A_ARCH), dos::ERR_OK);
        ASSERT_EQ(dos::set_attributes("C:\\B\\HIDDIR.BOO", dos::A_HIDDEN), dos::ERR_OK);
        for (const char* pattern : patterns)
            for (const BYTE mask : masks) {
                WORD first = 0;
                const Names all = find_all(pattern, mask, &first);
                // The stale entry must be gone after the call, even if nothing is found. That
                // happens for "C:\\*.*" with A_NORMAL, where the root has only directories: both
                // ways return ERR_NO_MORE_FILES and an empty list.
                Names names { "left over" };
                EXPECT_EQ(dos::find_names(pattern, mask, names), first) << pattern << " mask " << int(mask);
                EXPECT_EQ(names, all) << pattern << " mask " << int(mask) << (table ? " (table)" : "");
            }
    }
    // These checks run with the side table still in use. The comparison above would pass if both
    // searches made the same mistake, so here the names are spelled out.
    Names names;
    EXPECT_EQ(dos::find_names("C:\\B\\*.BOO", 0, names), dos::ERR_OK);
    EXPECT_EQ(names, (Names { ".SHOWN.BOO", "alpha.boo", "LINKIN.BOO", "RO.BOO", "ZETA.BOO" }));
    EXPECT_EQ(dos::find_names("C:\\NODIR\\*.*", 0, names), dos::ERR_PATH_NOT_FOUND);
    EXPECT_EQ(dos::find_names("C:\\B\\*.XYZ", 0, names), dos::ERR_NO_MORE_FILES);
    // The list held five names after the first call, so the failed searches must have emptied it.
    EXPECT_TRUE(names.empty());
}

// "C:*.BOO" has a drive but no backslash, so it starts from that drive's current directory and not
// from the root.
TEST_F(FindTest, RelativePatternsUseTheCurrentDirectory) {
    ASSERT_EQ(dos::change_dir("C:\\B\\SUB"), dos::ERR_OK);
    EXPECT_EQ(find_all("*.BOO", 0), Names { "INNER.BOO" });
    EXPECT_EQ(find_all("C:*.BOO", 0), Names { "INNER.BOO" });
    EXPECT_EQ(find_all("..\\Z*.*", 0), Names { "ZETA.BOO" });
}

// "R*.BOO" passes over README, which has no extension, so RO.BOO is the first hit. Setting the
// stamp must work although the file is read-only. A directory reports size 0.
TEST_F(FindTest, ReportsAttributesSizeAndStamp) {
    ASSERT_EQ(dos::set_stamp("C:\\B\\RO.BOO", dos::Stamp { 0x2A21, 0x5A6F }), dos::ERR_OK);
    dos::FindData data;
    ASSERT_EQ(dos::find_first("C:\\B\\R*.BOO", 0, data), dos::ERR_OK);
    EXPECT_EQ(data.name, "RO.BOO");
    EXPECT_EQ(data.attrib, dos::A_RDONLY);
    EXPECT_EQ(data.size, 5u);
    EXPECT_EQ(data.date, 0x2A21);
    EXPECT_EQ(data.time, 0x5A6F);
    ASSERT_EQ(dos::find_first("C:\\B\\D*.BOO", dos::A_SUBDIR, data), dos::ERR_OK);
    EXPECT_EQ(data.attrib, dos::A_SUBDIR);
    EXPECT_EQ(data.size, 0u);
}

// A missing directory and a file used as one are both path errors, while an existing directory
// without a match just has no more files. Asking for a volume label gives that answer too, even
// with "*.*".
TEST_F(FindTest, Errors) {
    struct Case {
        const char* pattern;
        BYTE mask;
        WORD error;
    } cases[] = {
        { "C:\\B\\*.XYZ", 0, dos::ERR_NO_MORE_FILES },
        { "C:\\B\\*.*", dos::A_VOLID, dos::ERR_NO_MORE_FILES },
        { "C:\\NODIR\\*.*", 0, dos::ERR_PATH_NOT_FOUND },
        { "C:\\B\\README\\*.*", 0, dos::ERR_PATH_NOT_FOUND },
        { "Q:\\*.*", 0, dos::ERR_INVALID_DRIVE },
    };
    for (const Case& k : cases) {
        dos::FindData data;
        EXPECT_EQ(dos::find_first(k.pattern, k.mask, data), k.error) << k.pattern;
    }
}

// The search would give alpha.boo, RO.BOO and ZETA.BOO. ZETA.BOO goes away after the first hit, so
// find_next must not report it from anything gathered earlier. Calling again after the end repeats
// the same error.
TEST_F(FindTest, EntriesRemovedDuringTheSearchAreSkipped) {
    dos::FindData data;
    ASSERT_EQ(dos::find_first("C:\\B\\*.BOO", 0, data), dos::ERR_OK);
    EXPECT_EQ(data.name, "alpha.boo");
    ASSERT_EQ(dos::remove_file("C:\\B\\ZETA.BOO"), dos::ERR_OK);
    ASSERT_EQ(dos::find_next(data), dos::ERR_OK);
    EXPECT_EQ(data.name, "RO.BOO");
    EXPECT_EQ(dos::find_next(data), dos::ERR_NO_MORE_FILES);
    EXPECT_EQ(dos::find_next(data), dos::ERR_NO_MORE_FILES);
}

} // namespace
