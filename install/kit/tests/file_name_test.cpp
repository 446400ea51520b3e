#include "kit_test_support.h"

#include "kit/file_name.h"

#include "win/dos.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The result column has no single meaning. In these rows ChangeExt and ChangePath return 0 when
// they succeed, while AddExt, DelExt and DelPath return 1 when they changed the name and 0 when
// they left it alone.
struct NameCase {
    const char* before;
    std::function<int(FileName&)> edit;
    int result;
    const char* after;
};

TEST(FileNameTest, NameEdits) {
    // An extension counts only after the last backslash, so the dots in A.B and D.X are left
    // alone. ChangePath supplies the separator only if the new path lacks one. DelName drops the
    // separator along with the name, C:\DIR\FILE giving C:\DIR, but keeps it for the root, since
    // C: alone would mean the current directory of that drive.
    const NameCase cases[] = {
        { "C:\\A.B\\FILE", [](FileName& f) { return f.ChangeExt("TXT"); }, 0, "C:\\A.B\\FILE.TXT" },
        { "C:\\DIR\\FILE.DOC", [](FileName& f) { return f.ChangeExt("TXT"); }, 0, "C:\\DIR\\FILE.TXT" },
        { "C:\\DIR\\FILE", [](FileName& f) { return f.AddExt("BAK"); }, 1, "C:\\DIR\\FILE.BAK" },
        { "C:\\DIR\\FILE.DOC", [](FileName& f) { return f.AddExt("BAK"); }, 0, "C:\\DIR\\FILE.DOC" },
        { "C:\\D.X\\FILE.DOC", [](FileName& f) { return f.DelExt(); }, 1, "C:\\D.X\\FILE" },
        { "C:\\D.X\\FILE", [](FileName& f) { return f.DelExt(); }, 0, "C:\\D.X\\FILE" },
        { "C:\\OLD\\F.TXT", [](FileName& f) { return f.ChangePath("D:\\NEW"); }, 0, "D:\\NEW\\F.TXT" },
        { "C:\\OLD\\F.TXT", [](FileName& f) { return f.ChangePath("D:\\NEW\\"); }, 0, "D:\\NEW\\F.TXT" },
        { "F.TXT", [](FileName& f) { return f.ChangePath("C:\\X"); }, 0, "C:\\X\\F.TXT" },
        { "C:\\DIR\\F.TXT", [](FileName& f) { return f.DelPath(); }, 1, "F.TXT" },
        { "F.TXT", [](FileName& f) { return f.DelPath(); }, 0, "F.TXT" },
        { "C:\\DIR\\FILE", [](FileName& f) { return f.DelName(); }, 1, "C:\\DIR" },
        { "C:\\FILE", [](FileName& f) { return f.DelName(); }, 1, "C:\\" },
        { "FILE", [](FileName& f) { return f.DelName(); }, 1, "" },
    };
    for (const NameCase& c : cases) {
        FileName f(c.before);
        EXPECT_EQ(c.edit(f), c.result) << c.before;
        EXPECT_STREQ(f.c_str(), c.after) << c.before;
    }
}

class FileNameFilesTest : public KitTest {
protected:
    // A failed lookup is recorded but does not stop the caller, because the ASSERT macros return
    // without a value and so cannot be used in a function that returns a BYTE.
    BYTE attributes(const char* path) {
        BYTE a = 0;
        EXPECT_EQ(dos::get_attributes(path, a), dos::ERR_OK) << path;
        return a;
    }
    // A failing ASSERT here leaves only this helper, not the test that called it. Both words use
    // the packed DOS date and time layout.
    void stamp(const char* path, WORD date, WORD time) {
        ASSERT_EQ(dos::set_stamp(path, dos::Stamp { date, time }), dos::ERR_OK);
    }
};

TEST_F(FileNameFilesTest, FullyQualifyAndExistence) {
    write_host_file("DIR/FILE.TXT", "x");
    // The current directory supplies the C:\DIR prefix expected from the bare name below.
    ASSERT_EQ(dos::change_dir("C:\\DIR"), dos::ERR_OK);
    FileName f("file.txt");
    EXPECT_EQ(f.FullyQualify(), 0);
    EXPECT_STREQ(f.c_str(), "C:\\DIR\\file.txt"); // the name as given
    // A name that cannot be qualified returns 1 and keeps its text, so the caller can still report
    // it.
    FileName bad("Q:\\X");
    EXPECT_EQ(bad.FullyQualify(), 1);
    EXPECT_STREQ(bad.c_str(), "Q:\\X");
    // The name is 93 characters long, 3 for the root and 90 letters, which is more than a DOS path
    // may hold.
    FileName longer(("C:\\" + std::string(90, 'A')).c_str());
    EXPECT_EQ(longer.FullyQualify(), 1);

    // A file with no attribute bit set is still there.
    ASSERT_EQ(dos::set_attributes("C:\\DIR\\FILE.TXT", dos::A_NORMAL), dos::ERR_OK);
    EXPECT_TRUE(FileName("C:\\DIR\\FILE.TXT").FileExists());
    // FileExists and DirExists exclude each other: a directory is no file, and a file is no
    // directory.
    EXPECT_FALSE(FileName("C:\\DIR").FileExists());
    EXPECT_FALSE(FileName("C:\\DIR\\NONE.TXT").FileExists());
    EXPECT_TRUE(FileName("C:\\DIR").DirExists());
    // The root has no entry of its own in a parent directory, so looking up a directory entry is
    // not enough to recognise it.
    EXPECT_TRUE(FileName("C:\\").DirExists());
    EXPECT_FALSE(FileName("C:\\NODIR").DirExists());
    EXPECT_FALSE(FileName("C:\\DIR\\FILE.TXT").DirExists());
}

TEST_F(FileNameFilesTest, CopyIntoDirectoriesAndWildcards) {
    write_host_file("SRC/A.TXT", "alpha");
    write_host_file("SRC/B.TXT", "beta");
    write_host_file("SRC/C.DOC", "doc");
    ASSERT_EQ(dos::make_dir("C:\\DST"), dos::ERR_OK);
    // One call copies both matching files, and *.* in the target keeps their names. C.DOC does not
    // fit *.TXT and must stay behind.
    EXPECT_EQ(FileName("C:\\SRC\\*.TXT").CopyFile(FileName("C:\\DST\\*.*"), copy_normal), copy_ok);
    EXPECT_EQ(read_host_file("DST/A.TXT"), "alpha");
    EXPECT_EQ(read_host_file("DST/B.TXT"), "beta");
    EXPECT_FALSE(FileName("C:\\DST\\C.DOC").FileExists());
    // An existing directory as target means a copy into it under the source's name, with or
    // without a closing backslash. A last part that names nothing yet, such as RENAMED.DOC, is
    // taken as the new file name.
    EXPECT_EQ(FileName("C:\\SRC\\C.DOC").CopyFile(FileName("C:\\DST"), copy_normal), copy_ok);
    EXPECT_EQ(read_host_file("DST/C.DOC"), "doc");
    ASSERT_EQ(dos::make_dir("C:\\DST2"), dos::ERR_OK);
    EXPECT_EQ(FileName("C:\\SRC\\C.DOC").CopyFile(FileName("C:\\DST2\\"), copy_normal), copy_ok);
    EXPECT_EQ(read_host_file("DST2/C.DOC"), "doc");
    EXPECT_EQ(FileName("C:\\SRC\\C.DOC").CopyFile(FileName("C:\\DST\\RENAMED.DOC"), copy_normal), copy_ok);
    EXPECT_EQ(read_host_file("DST/RENAMED.DOC"), "doc");
    // A wildcard that matches nothing is an error and not an empty success.
    EXPECT_EQ(FileName("C:\\SRC\\*.XYZ").CopyFile(FileName("C:\\DST"), copy_normal), copy_file_not_found);
    EXPECT_EQ(FileName("C:\\SRC\\A.TXT").CopyFile(FileName("C:\\DST"), static_cast<copyopt_t>(7)), copy_inval_opt);
}

TEST_F(FileNameFilesTest, CopyOptions) {
    write_host_file("NEW.TXT", "new");
    write_host_file("OLD.TXT", "old");
    write_host_file("SAME.TXT", "same");
    // DOS stores seconds halved, so the closest stamp before noon is 11:59:58: in 0x5F7D the low
    // five bits are 29, which stands for 58 seconds.
    stamp("C:\\NEW.TXT", 0x5A21, 0x6000);  // 2025-01-01 12:00:00
    stamp("C:\\OLD.TXT", 0x5A21, 0x5F7D);  // 11:59:58
    stamp("C:\\SAME.TXT", 0x5A21, 0x6000);
    // A null target_after means that the target must not exist after the copy.
    struct Case {
        const char* source;
        const char* target;
        copyopt_t option;
        const char* target_after;
    };
    // The rows share one disk, so their order matters. OLD.TXT must still hold its own text when
    // it is the source of the older-source row, and the row after that overwrites it with "new".
    const Case cases[] = {
        { "C:\\NEW.TXT", "C:\\OLD.TXT", copy_newonly, "old" },      // target exists: untouched
        { "C:\\NEW.TXT", "C:\\MISSING1.TXT", copy_replaceonly, nullptr },
        { "C:\\NEW.TXT", "C:\\MISSING2.TXT", copy_updateonly, nullptr },
        { "C:\\NEW.TXT", "C:\\SAME.TXT", copy_updateonly, "same" }, // equal stamps
        { "C:\\OLD.TXT", "C:\\NEW.TXT", copy_updateonly, "new" },   // source older
        { "C:\\NEW.TXT", "C:\\OLD.TXT", copy_updateonly, "new" },   // source later
        { "C:\\SAME.TXT", "C:\\NEW3.TXT", copy_newonly, "same" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileName(c.source).CopyFile(FileName(c.target), c.option), copy_ok) << c.target;
        if (c.target_after) {
            EXPECT_EQ(read_host_file(std::string(c.target + 3)), c.target_after) << c.target;
        } else {
            EXPECT_FALSE(FileName(c.target).FileExists()) << c.target;
        }
    }
}

TEST_F(FileNameFilesTest, ReadOnlyTargetIsReplacedAndKeepsItsAttributes) {
    write_host_file("SRC.TXT", "fresh");
    write_host_file("RO.TXT", "stale");
    ASSERT_EQ(dos::set_attributes("C:\\RO.TXT", dos::A_RDONLY | dos::A_HIDDEN), dos::ERR_OK);
    EXPECT_EQ(FileName("C:\\SRC.TXT").CopyFile(FileName("C:\\RO.TXT"), copy_normal), copy_ok);
    EXPECT_EQ(read_host_file("RO.TXT"), "fresh");
    // The comparison is exact: read-only and hidden survive the replacement, and the archive bit
    // is added because the file was written.
    EXPECT_EQ(attributes("C:\\RO.TXT"), dos::A_RDONLY | dos::A_HIDDEN | dos::A_ARCH);
}

TEST_F(FileNameFilesTest, FailedCopiesSayAndLoseNothing) {
    write_host_file("SELF.TXT", "keep me");
    // The two names differ only in case and mean one file. Opening it as a target would truncate
    // the source before it was read.
    EXPECT_EQ(FileName("C:\\SELF.TXT").CopyFile(FileName("c:\\self.txt"), copy_normal), copy_access_denied);
    EXPECT_EQ(read_host_file("SELF.TXT"), "keep me");

    write_host_file("SRC.TXT", "fresh");
    write_host_file("BUSY.TXT", "busy");
    ASSERT_EQ(dos::set_attributes("C:\\BUSY.TXT", dos::A_RDONLY), dos::ERR_OK);
    // Read-only alone does not stop a copy, so it is the in-use state that makes this one fail.
    // The read-only bit must still be set afterwards, even if it had to be lifted for the attempt.
    ASSERT_EQ(dos::set_in_use("C:\\BUSY.TXT", true), dos::ERR_OK);
    EXPECT_EQ(FileName("C:\\SRC.TXT").CopyFile(FileName("C:\\BUSY.TXT"), copy_normal), copy_access_denied);
    dos::set_in_use("C:\\BUSY.TXT", false);
    EXPECT_EQ(read_host_file("BUSY.TXT"), "busy");
    EXPECT_EQ(attributes("C:\\BUSY.TXT") & dos::A_RDONLY, dos::A_RDONLY);
}

} // namespace
