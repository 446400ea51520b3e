/*
 * Checks how DOS paths are turned into host paths and back, and how the current drive and the
 * directory of each drive steer that. A path is completed from the drive's current directory, then
 * matched to the names on disk without regard to case, and refused when a link leads off the
 * drive. The fixture builds one small tree and sets the directories of C: and D:, on which the
 * relative paths in the tests depend. full_path works on the text alone, while resolve and
 * open_for_reading consult the disk.
 */
#include "machine_fixture.h"

#include "win/dos.h"

#include <unistd.h>

#include <cstring>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Gives each test a C: with DIR as its directory, and a D: with X as its directory. C: stays the
// current drive.
class PathTest : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        write_host_file("DIR/File.TXT", "x");
        write_host_file("DIR/SUB/DEEP.TXT", "y");
        // Two names that differ only in case, which takes a case-sensitive host file system. They
        // show which one a DOS name picks.
        write_host_file("CASE/ab.txt", "lower");
        write_host_file("CASE/AB.TXT", "upper");
        write_host_file("CASE/Mixed.Txt", "m");
        // LINKOUT leaves the drive by an absolute target and UP by climbing: from DIR, three
        // levels up is the parent of the machine root. LINKIN stays inside the drive and must keep
        // working.
        fs::create_symlink("/etc", fs::path(drive_c()) / "DIR/LINKOUT");
        fs::create_symlink("SUB", fs::path(drive_c()) / "DIR/LINKIN");
        fs::create_symlink("../../..", fs::path(drive_c()) / "DIR/UP");
        map_drive('D', root() + "/drive_d");
        fs::create_directories(root() + "/drive_d/X");
        ASSERT_EQ(dos::change_dir("C:\\DIR"), dos::ERR_OK);
        ASSERT_EQ(dos::change_dir("D:\\X"), dos::ERR_OK);
    }
    // Host path of something below C:. An empty argument would leave a trailing slash, so the
    // drive's root is taken from drive_c() instead.
    std::string c(const std::string& rel) const { return drive_c() + "/" + rel; }
};

// One row of the resolve table. dos and host are null in rows that expect an error.
struct ResolveCase {
    const char* path;
    WORD error;
    const char* dos;  // expected DOS form when it resolves
    const char* host; // below drive C:, or an absolute host path
};

TEST_F(PathTest, ResolvesDrivesDirectoriesAndCase) {
    // The DOS form keeps the caller's spelling, while the host form takes the spelling on disk.
    // From C:\DIR, SUB\.\..\..\..\WINDOWS enters SUB, goes back to DIR, then to the root, where
    // the last .. has no effect, giving C:\WINDOWS. A missing last name still resolves, so that a
    // file can be created, but a missing directory before it is an error. An exact match wins, and
    // Ab.Txt, which has none, gets AB.TXT and not ab.txt.
    const ResolveCase cases[] = {
        { "C:\\DIR\\FILE.TXT", dos::ERR_OK, "C:\\DIR\\FILE.TXT", "DIR/File.TXT" },
        { "file.txt", dos::ERR_OK, "C:\\DIR\\file.txt", "DIR/File.TXT" },
        { "c:/dir/sub/deep.txt", dos::ERR_OK, "C:\\dir\\sub\\deep.txt", "DIR/SUB/DEEP.TXT" },
        { "SUB\\.\\..\\..\\..\\WINDOWS", dos::ERR_OK, "C:\\WINDOWS", "WINDOWS" },
        { "\\windows\\win.ini", dos::ERR_OK, "C:\\windows\\win.ini", "WINDOWS/WIN.INI" },
        { "C:\\..\\..\\DIR", dos::ERR_OK, "C:\\DIR", "DIR" },
        { "C:..", dos::ERR_OK, "C:\\", "" },
        { "sub\\New.Txt", dos::ERR_OK, "C:\\DIR\\sub\\New.Txt", "DIR/SUB/New.Txt" },
        { "NAME.", dos::ERR_OK, "C:\\DIR\\NAME", "DIR/NAME" },
        { "C:\\CASE\\Ab.Txt", dos::ERR_OK, "C:\\CASE\\Ab.Txt", "CASE/AB.TXT" },
        { "C:\\CASE\\ab.txt", dos::ERR_OK, "C:\\CASE\\ab.txt", "CASE/ab.txt" },
        { "C:\\CASE\\MIXED.TXT", dos::ERR_OK, "C:\\CASE\\MIXED.TXT", "CASE/Mixed.Txt" },
        { "C:\\DIR\\LINKIN\\DEEP.TXT", dos::ERR_OK, "C:\\DIR\\LINKIN\\DEEP.TXT", "DIR/LINKIN/DEEP.TXT" },
        { "NUL", dos::ERR_OK, "C:\\DIR\\NUL", "/dev/null" },
        { "C:\\NOPE\\X.TXT", dos::ERR_PATH_NOT_FOUND, nullptr, nullptr },
        { "C:\\DIR\\FILE.TXT\\X", dos::ERR_PATH_NOT_FOUND, nullptr, nullptr },
        { "C:\\DIR\\*.TXT\\X", dos::ERR_PATH_NOT_FOUND, nullptr, nullptr },
        { "C:\\DIR\\...\\X", dos::ERR_PATH_NOT_FOUND, nullptr, nullptr },
        { "C:\\DIR\\A|B", dos::ERR_PATH_NOT_FOUND, nullptr, nullptr },
        { "", dos::ERR_PATH_NOT_FOUND, nullptr, nullptr },
        { "Q:\\X", dos::ERR_INVALID_DRIVE, nullptr, nullptr },
        { "q:file", dos::ERR_INVALID_DRIVE, nullptr, nullptr },
        { "C:\\DIR\\LINKOUT", dos::ERR_ACCESS_DENIED, nullptr, nullptr },
        { "C:\\DIR\\LINKOUT\\passwd", dos::ERR_ACCESS_DENIED, nullptr, nullptr },
        { "C:\\DIR\\UP\\etc", dos::ERR_ACCESS_DENIED, nullptr, nullptr },
        { "CON", dos::ERR_ACCESS_DENIED, nullptr, nullptr },
        { "C:\\DIR\\lpt1.txt", dos::ERR_ACCESS_DENIED, nullptr, nullptr },
    };
    for (const ResolveCase& k : cases) {
        SCOPED_TRACE(k.path);
        dos::Resolved r = dos::resolve(k.path);
        EXPECT_EQ(r.error, k.error);
        // The expected strings are null here and must not be compared.
        if (k.error != dos::ERR_OK)
            continue;
        EXPECT_EQ(r.dos, k.dos);
        // A leading slash marks an absolute host path such as /dev/null, an empty string means the
        // root of C:, and other values are below C:.
        std::string host = k.host[0] == '/' ? std::string(k.host) : *k.host ? c(k.host) : drive_c();
        EXPECT_EQ(r.host, host);
    }
}

// The object opened is the one resolve names, in the exact spelling or any
// other case; a link out of the drive is not opened.
TEST_F(PathTest, OpenForReadingOpensWhatResolveNames) {
    const struct {
        const char* path;
        WORD error;
        const char* bytes; // nullptr: nothing opened
    } cases[] = {
        { "C:\\DIR\\File.TXT", dos::ERR_OK, "x" },
        { "c:\\dir\\file.txt", dos::ERR_OK, "x" },
        { "C:\\CASE\\ab.txt", dos::ERR_OK, "lower" },
        { "C:\\CASE\\Ab.Txt", dos::ERR_OK, "upper" },
        { "C:\\DIR\\LINKIN\\DEEP.TXT", dos::ERR_OK, "y" },
        { "C:\\DIR\\MISSING.TXT", dos::ERR_OK, nullptr },
        { "C:\\NOPE\\X.TXT", dos::ERR_PATH_NOT_FOUND, nullptr },
        { "C:\\DIR\\LINKOUT\\hostname", dos::ERR_ACCESS_DENIED, nullptr },
        { "C:\\DIR\\UP\\etc\\hostname", dos::ERR_ACCESS_DENIED, nullptr },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        dos::Resolved r;
        // A missing file gives ERR_OK with a negative descriptor, because the name itself
        // resolves. Callers have to check both results.
        const int fd = dos::open_for_reading(k.path, r);
        EXPECT_EQ(r.error, k.error);
        EXPECT_EQ(r.host, dos::resolve(k.path).host);
        if (k.bytes == nullptr) {
            EXPECT_LT(fd, 0);
            continue;
        }
        ASSERT_GE(fd, 0);
        // Zero-filled, with the last byte never read into, so the contents are always terminated
        // for the comparison.
        char buffer[16] {};
        EXPECT_EQ(::read(fd, buffer, sizeof buffer - 1), static_cast<ssize_t>(std::strlen(k.bytes)));
        EXPECT_STREQ(buffer, k.bytes);
        ::close(fd);
    }
}

// A name seen in one spelling is looked up afresh once the disk changes.
TEST_F(PathTest, ALookupFollowsRenamesOnDisk) {
    EXPECT_EQ(dos::resolve("C:\\CASE\\MIXED.TXT").host, c("CASE/Mixed.Txt"));
    fs::rename(c("CASE/Mixed.Txt"), c("CASE/mixed.TXT"));
    EXPECT_EQ(dos::resolve("C:\\CASE\\MIXED.TXT").host, c("CASE/mixed.TXT"));
    // mixed.TXT and MIXED.TXT now both fit the name, and the exact spelling wins even though the
    // other was found a moment ago.
    write_host_file("CASE/MIXED.TXT", "exact");
    EXPECT_EQ(dos::resolve("C:\\CASE\\MIXED.TXT").host, c("CASE/MIXED.TXT"));
}

// On Z:, the host's files, a device name is the host's file of that name;
// on the machine's own drives it stays the device.
TEST_F(PathTest, DeviceNamesAreHostFilesOnTheHostDrive) {
    write_host_file("DIR/nul.kvs", "SAY 1\n");
    // Z: is the host's root, so an absolute host path becomes a Z: path by adding the drive and
    // turning the slashes round.
    std::string on_z = "Z:" + c("DIR/nul.kvs");
    for (char& ch : on_z)
        if (ch == '/')
            ch = '\\';
    dos::Resolved r = dos::resolve(on_z);
    EXPECT_EQ(r.error, dos::ERR_OK);
    EXPECT_EQ(r.host, c("DIR/nul.kvs"));
    std::string text;
    EXPECT_EQ(dos::read_text_file(on_z, text), dos::ERR_OK);
    EXPECT_EQ(text, "SAY 1\n");
    // The same file reached through C: is the null device, since an extension does not stop a name
    // from being a device.
    EXPECT_EQ(dos::resolve("C:\\DIR\\nul.kvs").host, "/dev/null");
    EXPECT_EQ(dos::resolve("Z:\\tmp\\CON").error, dos::ERR_OK);
}

TEST_F(PathTest, DriveRelativePathUsesThatDrivesDirectory) {
    // With no backslash after the colon, the path starts from the directory of D:, although C: is
    // the current drive.
    dos::Resolved r = dos::resolve("d:rel.txt");
    EXPECT_EQ(r.error, dos::ERR_OK);
    EXPECT_EQ(r.drive, 4);
    EXPECT_EQ(r.dos, "D:\\X\\rel.txt");
    EXPECT_EQ(r.host, dos::drive_root(4) + "/X/rel.txt");
    EXPECT_EQ(dos::resolve("D:\\").host, dos::drive_root(4));
}

TEST_F(PathTest, FullPathIsLexicalAndLimitedTo80Characters) {
    // A value no call is expected to return, so the ERR_OK below must have been written by
    // full_path.
    WORD err = 99;
    // No directory called missing exists, but .. removes it as text, without a look at the disk.
    EXPECT_EQ(dos::full_path("missing\\..\\x\\y.txt", &err), "C:\\DIR\\x\\y.txt");
    EXPECT_EQ(err, dos::ERR_OK);
    EXPECT_EQ(dos::full_path("D:*.*"), "D:\\X\\*.*");

    // 3 characters for the drive and root plus 77 make exactly 80. One more is refused as a path
    // not found.
    std::string at_limit = "C:\\" + std::string(77, 'A'); // 80 characters
    EXPECT_EQ(dos::full_path(at_limit), at_limit);
    EXPECT_EQ(dos::full_path(at_limit + "B", &err), std::nullopt);
    EXPECT_EQ(err, dos::ERR_PATH_NOT_FOUND);
    EXPECT_EQ(dos::full_path("R:\\X", &err), std::nullopt);
    EXPECT_EQ(err, dos::ERR_INVALID_DRIVE);
}

TEST_F(PathTest, HostPathsTakeTheirDriveForm) {
    // Lies outside C: but points into it, so the conversion has to follow links to find the drive.
    fs::create_symlink(c("DIR"), root() + "/to_dir");
    struct Case {
        // Z: covers every host path, so files under C: or D: fit two drives and the narrower one
        // is chosen. The last name need not exist, as new.boo shows.
        std::string host;
        std::string dos;
    } cases[] = {
        { c("DIR/File.TXT"), "C:\\DIR\\File.TXT" },
        { drive_c(), "C:\\" },
        { c("DIR/SUB/../File.TXT"), "C:\\DIR\\File.TXT" },
        { root() + "/to_dir/File.TXT", "C:\\DIR\\File.TXT" },
        { root() + "/drive_d/X/new.boo", "D:\\X\\new.boo" },
        { "/etc/passwd", "Z:\\etc\\passwd" },
        { "/", "Z:\\" },
        { "", "" },
    };
    for (const Case& k : cases)
        EXPECT_EQ(dos::dos_from_host(k.host), k.dos) << k.host;

    // A relative host path is taken from the process's working directory.
    fs::path before = fs::current_path();
    fs::current_path(c("DIR"));
    EXPECT_EQ(dos::dos_from_host("SUB/DEEP.TXT"), "C:\\DIR\\SUB\\DEEP.TXT");
    // The working directory belongs to the whole process and would carry over into later tests.
    fs::current_path(before);
}

TEST_F(PathTest, SplitDirKeepsTheSeparator) {
    using P = std::pair<std::string, std::string>;
    // The two halves joined give back the input. A colon, a backslash or a slash ends the
    // directory part.
    EXPECT_EQ(dos::split_dir("C:\\DIR\\NAME.EXT"), P("C:\\DIR\\", "NAME.EXT"));
    EXPECT_EQ(dos::split_dir("C:NAME"), P("C:", "NAME"));
    EXPECT_EQ(dos::split_dir("C:\\"), P("C:\\", ""));
    EXPECT_EQ(dos::split_dir("a/b"), P("a/", "b"));
    EXPECT_EQ(dos::split_dir("NAME"), P("", "NAME"));
}

TEST_F(PathTest, CurrentDriveAndDirectoriesPerDrive) {
    EXPECT_EQ(dos::get_drive(), 3);
    EXPECT_EQ(dos::get_cwd(), "C:\\DIR");
    EXPECT_EQ(dos::get_cwd(4), "D:\\X");
    EXPECT_EQ(dos::get_cwd(17), "");

    // An unmapped drive is refused and the current one stays.
    EXPECT_EQ(dos::set_drive(17), dos::ERR_INVALID_DRIVE);
    EXPECT_EQ(dos::get_drive(), 3);
    EXPECT_EQ(dos::set_drive(4), dos::ERR_OK);
    EXPECT_EQ(dos::get_cwd(), "D:\\X");
    EXPECT_EQ(dos::resolve("Y.TXT").dos, "D:\\X\\Y.TXT");

    // Changing another drive's directory leaves the current drive alone.
    EXPECT_EQ(dos::change_dir("C:SUB"), dos::ERR_OK);
    EXPECT_EQ(dos::get_drive(), 4);
    // SUB was taken from the directory C: already had, not from the current D:\X.
    EXPECT_EQ(dos::get_cwd(3), "C:\\DIR\\SUB");

    // A missing directory, a file, a link off the drive and an empty path. Each must fail and
    // leave the directory of C: as it was.
    const char* bad[] = { "C:\\NOPE", "C:\\DIR\\FILE.TXT", "C:\\DIR\\LINKOUT", "" };
    for (const char* path : bad) {
        EXPECT_NE(dos::change_dir(path), dos::ERR_OK) << path;
        EXPECT_EQ(dos::get_cwd(3), "C:\\DIR\\SUB") << path;
    }
    EXPECT_EQ(dos::change_dir("C:\\NOPE"), dos::ERR_PATH_NOT_FOUND);
    EXPECT_EQ(dos::change_dir("P:\\"), dos::ERR_INVALID_DRIVE);
}

} // namespace
