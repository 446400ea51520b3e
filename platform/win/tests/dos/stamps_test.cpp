/*
 * Checks file times and free disk space in the form DOS programs see them. The tests set a time on
 * one side, through the host or through set_stamp, and read it on the other, with local time as
 * the common ground. The small helpers at the top build the packed values and host times that both
 * directions are compared with.
 */
#include "machine_fixture.h"

#include "win/dos.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using StampTest = w16test::MachineTest;

// The year since 1980 sits above bit 9, the month in bits 5 to 8 and the day in the low 5.
// 1994-03-17 gives 14, 3 and 17, or 0x1C71.
constexpr WORD date_of(int y, int m, int d) { return static_cast<WORD>(((y - 1980) << 9) | (m << 5) | d); }
// Seconds are halved to fit 5 bits, so an odd second is lost: 13:45:30 and 13:45:31 both give
// 0x6DAF.
constexpr WORD time_of(int h, int m, int s) { return static_cast<WORD>((h << 11) | (m << 5) | (s / 2)); }

std::time_t local_time(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm {};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime work out whether daylight saving applies. A fixed 0 would shift summer dates by
    // an hour where it is observed.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST_F(StampTest, HostTimesBecomeDosStampsInTwoSecondUnits) {
    write_host_file("F.TXT", "x");
    // Odd seconds round down, and a time before 1980, which the format cannot hold, becomes the
    // very start of 1980 with its time of day dropped.
    struct Case {
        std::time_t host;
        dos::Stamp stamp;
    } cases[] = {
        { local_time(1994, 3, 17, 13, 45, 30), { date_of(1994, 3, 17), time_of(13, 45, 30) } },
        { local_time(1994, 3, 17, 13, 45, 31), { date_of(1994, 3, 17), time_of(13, 45, 30) } },
        { local_time(2000, 12, 31, 23, 59, 59), { date_of(2000, 12, 31), time_of(23, 59, 58) } },
        { local_time(1980, 1, 1, 0, 0, 0), { date_of(1980, 1, 1), 0 } },
        { local_time(1975, 6, 1, 12, 0, 0), { date_of(1980, 1, 1), 0 } },
    };
    const std::string host = drive_c() + "/F.TXT";
    for (const Case& k : cases) {
        struct timespec times[2] { { k.host, 0 }, { k.host, 0 } };
        ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
        dos::Stamp s;
        ASSERT_EQ(dos::get_stamp("C:\\F.TXT", s), dos::ERR_OK);
        EXPECT_EQ(s.date, k.stamp.date) << k.host;
        EXPECT_EQ(s.time, k.stamp.time) << k.host;
    }
}

TEST_F(StampTest, SetStampSetsTheHostTime) {
    write_host_file("F.TXT", "x");
    // Read-only guards the contents, not the stamp, so set_stamp must still succeed.
    ASSERT_EQ(dos::set_attributes("C:\\F.TXT", dos::A_RDONLY), dos::ERR_OK);
    const dos::Stamp stamp { date_of(2001, 9, 8), time_of(7, 6, 4) };
    ASSERT_EQ(dos::set_stamp("c:\\f.txt", stamp), dos::ERR_OK);
    struct stat st {};
    ASSERT_EQ(::stat((drive_c() + "/F.TXT").c_str(), &st), 0);
    // The seconds are even, so the time survives the packing exactly.
    EXPECT_EQ(st.st_mtime, local_time(2001, 9, 8, 7, 6, 4));
    dos::Stamp back;
    ASSERT_EQ(dos::get_stamp("C:\\F.TXT", back), dos::ERR_OK);
    EXPECT_EQ(back.date, stamp.date);
    EXPECT_EQ(back.time, stamp.time);

    EXPECT_EQ(dos::set_stamp("C:\\NONE.TXT", stamp), dos::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(dos::get_stamp("C:\\NONE.TXT", back), dos::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(dos::get_stamp("Q:\\X", back), dos::ERR_INVALID_DRIVE);
}

TEST_F(StampTest, DiskFreeStaysWithin32BitArithmetic) {
    dos::DiskFree d;
    ASSERT_EQ(dos::disk_free(3, d), dos::ERR_OK);
    EXPECT_EQ(d.bytes_per_sector, 512u);
    EXPECT_GE(d.sectors_per_cluster, 1u);
    EXPECT_GE(d.total_clusters, d.avail_clusters);
    // 1ULL makes the whole product 64 bits wide. In 32 bits an oversized result could wrap and
    // pass the check.
    unsigned long long avail = 1ULL * d.avail_clusters * d.sectors_per_cluster * d.bytes_per_sector;
    unsigned long long total = 1ULL * d.total_clusters * d.sectors_per_cluster * d.bytes_per_sector;
    // The largest signed 32-bit value, so a program that multiplies the figures in a signed long
    // does not overflow.
    EXPECT_LE(total, 0x7FFFFFFFULL);
    // The reported space may be less than the host has, because of the limit above, but not more.
    EXPECT_LE(avail, fs::space(drive_c()).available);
    EXPECT_GT(avail, 0u);

    dos::DiskFree current;
    // Drive 0 means the current drive, here C:. Totals are compared because free space can change
    // between calls.
    ASSERT_EQ(dos::disk_free(0, current), dos::ERR_OK);
    EXPECT_EQ(current.total_clusters, d.total_clusters);
    EXPECT_EQ(dos::disk_free(17, d), dos::ERR_INVALID_DRIVE);
}

} // namespace
