// The fix list: every fix file of the fix directory read into a chain of
// records with its status from the status profile; finding and freeing.
#include "servane.h"

#include "fix_file.h"
#include "servane_files.h"

#include "win/dos.h"
#include "win/profile.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

// "status,last error" of the status profile; a value that does not parse
// leaves the fix not applied without an error.
bool read_status(const std::string& name, FIXDATA& fix) {
    char value[64] = {};
    GetPrivateProfileString(servane::STATUS_SECTION, name.c_str(), "", value, sizeof value,
                            servane::status_profile().c_str());
    // No entry means the fix keeps the status 2 and error 0 it got from parse_fix_file, and this
    // is not a failure.
    if (!*value)
        return true;
    int status = 0, last = 0;
    char tail = 0;
    // The extra %c catches trailing text: "1,0" converts two items, "1,0x" three, and three is
    // refused. The range test comes before the casts to short, and a refused value changes neither
    // field.
    if (std::sscanf(value, "%d,%d%c", &status, &last, &tail) != 2 || status < -32768 || status > 32767 ||
        last < -32768 || last > 32767)
        return false;
    fix.sStatus = static_cast<short>(status);
    fix.sLastError = static_cast<short>(last);
    return true;
}

void set_file_stamp(const std::string& path, FIXINFO& info) {
    dos::Stamp stamp;
    if (dos::get_stamp(path, stamp) != dos::ERR_OK)
        return;
    // A DOS date packs the years since 1980 above bit 8, the month in bits 5 to 8 and the day in
    // bits 0 to 4: 0x5861 is 2024-03-01. The time below counts seconds in steps of two, hence the
    // doubling. If the stamp cannot be read, both fields stay zero.
    info.dateFile = { static_cast<WORD>(1980 + (stamp.date >> 9)), static_cast<BYTE>(stamp.date & 0x1F),
                      static_cast<BYTE>((stamp.date >> 5) & 0x0F) };
    info.timeFile = { static_cast<BYTE>((stamp.time >> 5) & 0x3F), static_cast<BYTE>(stamp.time >> 11), 0,
                      static_cast<BYTE>((stamp.time & 0x1F) * 2) };
}

void log_damage(const std::string& path, const std::string& why) {
    servane::append_log_line(servane::temp_log(), "SERVANE " + path + ": " + why + "; fix left out");
}

} // namespace

// Builds a new list that the caller releases with FREEFIXINFO. *head is cleared first, so it is
// null when the directory cannot be read. Damaged files are logged and skipped, and the list of
// the others is still delivered with SERVANE_DAMAGED_FIX_FILE.
WORD READFIXFILES(FIXINFO** head) {
    if (!head)
        return SERVANE_NO_FIX_DIR;
    *head = nullptr;
    std::string dir = servane::fix_directory();
    if (!dir.ends_with('\\'))
        dir += '\\';
    dos::FindData found;
    WORD r = dos::find_first(dir + "*.FIX", dos::A_RDONLY | dos::A_HIDDEN | dos::A_SYSTEM | dos::A_ARCH, found);
    // A directory without fix files is not an error: the loop is skipped and the result is
    // SERVANE_OK with an empty list.
    if (r != dos::ERR_OK && r != dos::ERR_NO_MORE_FILES)
        return SERVANE_NO_FIX_DIR;

    bool damaged = false;
    // Names that differ in case alone must count as duplicates, since FINDFIX could reach just the
    // first of them.
    auto ignoring_case = [](const std::string& a, const std::string& b) { return STRCMPU(a.c_str(), b.c_str()) < 0; };
    std::set<std::string, decltype(ignoring_case)> names(ignoring_case);
    // tail points at the link to be filled next, first *head and then the fiNext of the last
    // record. This keeps the order in which the files were found and needs no special case for the
    // first.
    FIXINFO** tail = head;
    for (; r == dos::ERR_OK; r = dos::find_next(found)) {
        std::string path = dir + found.name;
        std::string text;
        if (dos::read_text_file(path, text) != dos::ERR_OK) {
            log_damage(path, "cannot be read");
            damaged = true;
            continue;
        }
        servane::ParsedFix parsed = servane::parse_fix_file(text);
        std::string name = servane::fix_name(parsed.file_id.c_str(), parsed.fix.sFixNum);
        // The name is entered only when the file parsed without error, so a damaged file does not
        // block a good one of the same name. Of two good files, the one found first stays.
        if (parsed.error.empty() && !names.insert(name).second)
            parsed.error = "the fix " + name + " is already in another file";
        if (parsed.error.empty() && path.size() >= sizeof(FIXINFO::szFilePath))
            parsed.error = "path too long";
        // An unreadable status is logged but does not set damaged: the fix stays in the list as
        // not applied.
        if (parsed.error.empty() && !read_status(name, parsed.fix))
            log_damage(path, "status of " + name + " does not parse, taken as not applied");
        if (!parsed.error.empty()) {
            log_damage(path, parsed.error);
            damaged = true;
            continue;
        }
        auto* info = new FIXINFO {};
        info->fdFixes = new FIXDATA(parsed.fix);
        // The copies include the terminator; the path test above and the name test in
        // parse_fix_file make them fit.
        std::memcpy(info->szFilePath, path.c_str(), path.size() + 1);
        std::memcpy(info->szFileID, parsed.file_id.c_str(), parsed.file_id.size() + 1);
        info->bValid = 1;
        info->lFileLen = static_cast<LONG>(found.size);
        set_file_stamp(path, *info);
        *tail = info;
        tail = &info->fiNext;
    }
    return damaged ? SERVANE_DAMAGED_FIX_FILE : SERVANE_OK;
}

// Each link is read before its record is deleted. Pointers obtained from FINDFIX into this list
// are invalid afterwards.
void FREEFIXINFO(FIXINFO* head) {
    while (head) {
        FIXINFO* next = head->fiNext;
        for (FIXDATA* fix = head->fdFixes; fix;) {
            FIXDATA* following = fix->fdNext;
            delete fix;
            fix = following;
        }
        delete head;
        head = next;
    }
}

// Hands out pointers into the list, not copies, so changes made through them are what
// UPDATECOREINI later writes. Either output may be null, and both are left untouched when nothing
// matches.
WORD FINDFIX(const char* name, FIXINFO* head, FIXINFO** file, FIXDATA** fix) {
    if (!name)
        return SERVANE_NOT_FOUND;
    for (FIXINFO* info = head; info; info = info->fiNext)
        for (FIXDATA* data = info->fdFixes; data; data = data->fdNext)
            if (STRCMPU(servane::fix_name(info->szFileID, data->sFixNum).c_str(), name) == 0) {
                if (file)
                    *file = info;
                if (fix)
                    *fix = data;
                return SERVANE_OK;
            }
    return SERVANE_NOT_FOUND;
}

WORD UPDATECOREINI(const FIXINFO* file) {
    if (!file)
        return SERVANE_WRITE_FAILED;
    const std::string profile = servane::status_profile();
    for (const FIXDATA* fix = file->fdFixes; fix; fix = fix->fdNext) {
        // This is the form read_status takes apart: a fix that timed out is written as "2,32004".
        std::string value = std::to_string(fix->sStatus) + "," + std::to_string(fix->sLastError);
        // The first failed write ends the loop; entries written before it stay in the profile.
        if (!WritePrivateProfileString(servane::STATUS_SECTION, servane::fix_name(file->szFileID, fix->sFixNum).c_str(),
                                       value.c_str(), profile.c_str()))
            return SERVANE_WRITE_FAILED;
    }
    return SERVANE_OK;
}
