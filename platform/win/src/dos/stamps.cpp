// DOS date and time stamps (local time, 2-second units, 1980-2107) and the
// free space of a drive.
#include "dos/machine_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <ctime>
#include <limits>

namespace dos {
namespace detail {

// Converts between host times and packed DOS stamps, and reports a drive's space in clusters.
// Times outside the DOS years are held at the first or last stamp. Reading and setting a stamp
// both resolve the path to an existing object first, then use its modification time.
Stamp stamp_of(std::time_t t) {
    std::tm tm {};
    ::localtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980)
        return Stamp { static_cast<WORD>((1 << 5) | 1), 0 }; // 1980-01-01 00:00:00
    if (year > 2107)
        return Stamp { static_cast<WORD>((127 << 9) | (12 << 5) | 31),
                       static_cast<WORD>((23 << 11) | (59 << 5) | 29) };
    Stamp s;
    // For 2000-03-15 the date is 20 * 512 + 3 * 32 + 15 = 10351. Seconds are halved, so 31 is
    // stored as 15 and reads back as 30.
    s.date = static_cast<WORD>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    s.time = static_cast<WORD>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    return s;
}

} // namespace detail

using namespace detail;

WORD get_stamp(std::string_view path, Stamp& stamp) {
    Resolved r;
    struct stat st {};
    if (WORD err = resolve_existing(path, r, st))
        return err;
    stamp = stamp_of(st.st_mtime);
    return ERR_OK;
}

WORD set_stamp(std::string_view path, Stamp stamp) {
    Resolved r;
    struct stat st {};
    if (WORD err = resolve_existing(path, r, st))
        return err;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return ERR_ACCESS_DENIED; // NUL keeps the host device's time
    std::tm tm {};
    // tm_year counts from 1900 and the stamp from 1980, hence 80; tm_mon counts from 0.
    tm.tm_year = (stamp.date >> 9) + 80;
    tm.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
    tm.tm_mday = stamp.date & 0x1F;
    tm.tm_hour = stamp.time >> 11;
    tm.tm_min = (stamp.time >> 5) & 0x3F;
    tm.tm_sec = (stamp.time & 0x1F) * 2;
    // Lets mktime find out whether summer time applies on that date; a fixed 0 would shift summer
    // stamps by an hour.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return ERR_ACCESS_DENIED;
    struct timespec times[2] {};
    // The access time stays as it is.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = t;
    if (::utimensat(AT_FDCWD, r.host.c_str(), times, 0) != 0)
        return error_from_errno(errno, ERR_FILE_NOT_FOUND);
    return ERR_OK;
}

WORD disk_free(int drive, DiskFree& out) {
    if (drive == 0)
        drive = get_drive();
    if (!drive_mapped(drive))
        return ERR_INVALID_DRIVE;
    struct statvfs vfs {};
    if (::statvfs(drive_root(drive).c_str(), &vfs) != 0)
        return error_from_errno(errno, ERR_PATH_NOT_FOUND);
    // Sizes beyond 2 GB are reported as 2 GB, as DOS does for large volumes,
    // so that callers multiplying in 32 bits do not overflow.
    constexpr unsigned long long LIMIT = std::numeric_limits<std::int32_t>::max();
    const unsigned long long sector = 512;
    // f_blocks and f_bavail count in units of f_frsize; the other size stands in when that is
    // zero.
    unsigned long long block = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    // A block of 4096 bytes gives 8 sectors per cluster, and the 2 GB limit then 524287 clusters.
    // At least one sector keeps the divisions below from dividing by zero.
    unsigned long long per_cluster = std::max(1ULL, block / sector);
    unsigned long long cluster = per_cluster * sector;
    unsigned long long total = std::min<unsigned long long>(vfs.f_blocks * block, LIMIT);
    unsigned long long avail = std::min<unsigned long long>(vfs.f_bavail * block, LIMIT);
    out.bytes_per_sector = static_cast<DWORD>(sector);
    out.sectors_per_cluster = static_cast<DWORD>(per_cluster);
    out.total_clusters = static_cast<DWORD>(total / cluster);
    out.avail_clusters = static_cast<DWORD>(avail / cluster);
    return ERR_OK;
}

} // namespace dos
