// The registry exports: registering and unregistering files, the change flag
// and the two queries.
#include "environment.h"
#include "export_support.h"
#include "paths.h"
#include "placeholders.h"
#include "registry.h"
#include "service_lock.h"
#include "zelcopy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace zelcopy {
namespace {

// Changes and reports the registered file lists for outside callers. A changing call takes the
// lock, loads the application's list, edits it in memory through for_each_file and saves it only
// when the whole run returned ZC_OK, so a failed entry leaves the stored list alone. The lock has
// to span read and save because the save rewrites the complete list. The single-file calls pass
// arrays of one to the multiple ones. The queries can be called with a null buffer to learn the
// size, then again to fetch the data.
constexpr std::size_t LIST_HEAD = offsetof(APPFILESASSOCLIST, afaFiles);

// Keeps the paths unexpanded in the record and uses the expanded destination only for the search,
// so a registration follows a setting that changes later.
WORD associate_one(APPFILES& af, const char* raw_source, const char* raw_dest, DWORD flags, std::int16_t files_left,
                   ZELCOPYCALLBACK callback) {
    std::string source, dest, expanded_dest;
    if (WORD code = take_caller_path(raw_source, ZC_ERR_SOURCE, source); code != ZC_OK)
        return code;
    if (WORD code = take_and_expand(raw_dest, ZC_ERR_DEST, dest, expanded_dest); code != ZC_OK)
        return code;
    if (callback) {
        std::string expanded_source;
        // The source is expanded for the callback only. A failure is no error here; the callback
        // then gets the unexpanded text.
        bool expanded = replace_strings(source, expanded_source, PATH_BUFFER) == ZC_OK;
        callback(files_left, expanded ? expanded_source.c_str() : source.c_str());
    }
    WORD code = ZC_OK;
    long found = find_destination(af.sdFiles, expanded_dest, code);
    if (code != ZC_OK)
        return code;
    // A known destination is overwritten in its place and keeps its position, so registering it
    // again adds no second record.
    if (found >= 0)
        af.sdFiles[static_cast<std::size_t>(found)] = SRCDEST { source, dest, flags };
    else
        af.sdFiles.insert(af.sdFiles.begin(), SRCDEST { source, dest, flags });
    return ZC_OK;
}

WORD remove_one(APPFILES& af, const char* raw_dest, std::int16_t files_left, ZELCOPYCALLBACK callback) {
    std::string dest, expanded_dest;
    if (WORD code = take_and_expand(raw_dest, ZC_ERR_DEST, dest, expanded_dest); code != ZC_OK)
        return code;
    // Called before the search, so the callback also hears of destinations that are not
    // registered.
    if (callback)
        callback(files_left, expanded_dest.c_str());
    WORD code = ZC_OK;
    // A destination that is not registered counts as removed. If an expansion fails, found is -1,
    // so nothing is erased and code carries the failure back.
    long found = find_destination(af.sdFiles, expanded_dest, code);
    if (found >= 0)
        af.sdFiles.erase(af.sdFiles.begin() + found);
    return code;
}

// A size of 70000 becomes 65535; a plain cast would give 4464 and look like a small, sufficient
// buffer.
WORD saturated(std::size_t size) {
    return static_cast<WORD>(std::min<std::size_t>(size, std::numeric_limits<WORD>::max()));
}

// Places text in the buffer at pos, within size bytes; false when it would
// not fit.
bool place_string(char* buffer, std::size_t size, std::size_t& pos, const std::string& text, char*& where) {
    // Needs pos to be at most size, or the unsigned subtraction would wrap. The added 1 is the
    // terminator.
    if (size - pos < text.size() + 1)
        return false;
    where = buffer + pos;
    std::memcpy(where, text.c_str(), text.size() + 1);
    pos += text.size() + 1;
    return true;
}

// Fills the caller's buffer (size bytes, at least the size needed): the list
// head, one record per file, then the strings. Stops at the first record
// whose paths cannot be expanded, leaving the records after it empty.
WORD pack_query(const APPFILES& af, char* buffer, std::size_t size) {
    std::size_t n = af.sdFiles.size();
    // The strings start behind the record array: for two files, at LIST_HEAD plus two records.
    // Everything before them is zeroed first, so a record not reached holds null pointers.
    std::size_t pos = LIST_HEAD + n * sizeof(APPFILEASSOC);
    std::memset(buffer, 0, pos);
    char* app = nullptr;
    if (!place_string(buffer, size, pos, af.szApp, app))
        return ZC_ERR_BUFFERSMALL;
    // The cast loses nothing: the buffer is at most 65535 bytes and each record in it holds two
    // pointers, so n stays far below 32767.
    std::int16_t count = static_cast<std::int16_t>(n);
    // The stored pointers lead into the caller's own buffer. If the caller copies the block
    // elsewhere, they still point to the old place.
    std::memcpy(buffer + offsetof(APPFILESASSOCLIST, szApp), &app, sizeof app);
    std::memcpy(buffer + offsetof(APPFILESASSOCLIST, sNumFiles), &count, sizeof count);
    for (std::size_t i = 0; i < n; ++i) {
        const SRCDEST& r = af.sdFiles[i];
        std::string source, dest;
        if (WORD code = replace_strings(r.szSource, source, PATH_BUFFER); code != ZC_OK)
            return code;
        if (WORD code = replace_strings(r.szDest, dest, PATH_BUFFER); code != ZC_OK)
            return code;
        APPFILEASSOC record {};
        if (!place_string(buffer, size, pos, source, record.szSource) ||
            !place_string(buffer, size, pos, dest, record.szDest))
            return ZC_ERR_BUFFERSMALL;
        // Of the stored flags only the automatic update one reaches the caller, reduced to 1 or 0.
        record.bAutoUpdate = (r.lFlags & CF_AUTOUPDATE) ? 1 : 0;
        // The record is copied in only after both strings are placed, so each slot is either
        // complete or still zero.
        std::memcpy(buffer + LIST_HEAD + i * sizeof(APPFILEASSOC), &record, sizeof record);
    }
    return ZC_OK;
}

} // namespace
} // namespace zelcopy

using namespace zelcopy;

extern "C" uint16_t ZELASSOCIATEAPPFILEMULTIPLE(const char* pszApp, int16_t sNumFiles, const char* const* ppszSource,
                                                const char* const* ppszDest, const int32_t* plFlags,
                                                int16_t* psErrorAt, ZELCOPYCALLBACK pfnCallback) {
    ServiceLock lock;
    ErrorIndex error_at(psErrorAt);
    error_at.reset();
    if (WORD code = check_zelenv_version(); code != ZC_OK)
        return code;
    APPFILES af;
    // A null name is read as an empty one, which read_application_files refuses with
    // ZC_ERR_READREGISTRY once the profile is open.
    if (WORD code = read_application_files(pszApp ? pszApp : "", af, false); code != ZC_OK)
        return code;
    WORD code = for_each_file(sNumFiles, error_at, [&](std::size_t i, int16_t left) {
        return associate_one(af, entry(ppszSource, i), entry(ppszDest, i), entry(plFlags, i), left, pfnCallback);
    });
    return code == ZC_OK ? save_application_files(af, false) : code;
}

extern "C" uint16_t ZELASSOCIATEAPPFILE(const char* szApplication, const char* szSource, const char* szDest,
                                        int32_t lFlags) {
    // With a single file the failing index tells nothing new, so it goes to a local and is
    // dropped.
    int16_t error_at = -1;
    return ZELASSOCIATEAPPFILEMULTIPLE(szApplication, 1, &szSource, &szDest, &lFlags, &error_at, nullptr);
}

extern "C" uint16_t ZELREMOVEAPPFILEMULTIPLE(const char* pszApp, int16_t sNumFiles, const char* const* ppszDest,
                                             int16_t* psErrorAt, ZELCOPYCALLBACK pfnCallback) {
    ServiceLock lock;
    ErrorIndex error_at(psErrorAt);
    if (WORD code = check_zelenv_version(); code != ZC_OK)
        return code;
    // Comes after the version check here, unlike in ZELASSOCIATEAPPFILEMULTIPLE, so a version
    // failure returns before the reset.
    error_at.reset();
    APPFILES af;
    if (WORD code = read_application_files(pszApp ? pszApp : "", af, false); code != ZC_OK)
        return code;
    WORD code = for_each_file(sNumFiles, error_at, [&](std::size_t i, int16_t left) {
        return remove_one(af, entry(ppszDest, i), left, pfnCallback);
    });
    // The save runs even when none of the destinations was registered, and so sets the change flag
    // all the same.
    return code == ZC_OK ? save_application_files(af, false) : code;
}

extern "C" uint16_t ZELREMOVEAPPFILE(const char* szApplication, const char* szDest) {
    int16_t error_at = -1;
    return ZELREMOVEAPPFILEMULTIPLE(szApplication, 1, &szDest, &error_at, nullptr);
}

extern "C" uint16_t ZELSOMETHINGCHANGED(void) {
    ServiceLock lock;
    RegistryProfile profile;
    DWORD size = 0;
    // A profile that cannot be opened gives 0, the same answer as no change; the call has no way
    // to report an error.
    return profile.open() == ZC_OK && profile.query_size(UPDATE_SECTION, CHANGE_FLAG_KEY, size) ? 1 : 0;
}

extern "C" uint16_t ZELRESETCHANGEFLAG(void) {
    ServiceLock lock;
    RegistryProfile profile;
    WORD inifile_code = 0;
    if (WORD code = profile.open(&inifile_code); code != ZC_OK)
        return code == ZC_ERR_INIFILE ? inifile_code : code;
    // Null data deletes the key. Writing a zero instead would leave the flag set, because its mere
    // existence counts.
    return profile.write_data(UPDATE_SECTION, CHANGE_FLAG_KEY, nullptr, 0) ? ZC_OK : ZC_ERR_WRITEREGISTRY;
}

extern "C" uint16_t ZELQUERYAPPNAMES(char* cBuffer, uint16_t* usBufSize) {
    if (usBufSize == nullptr)
        return ZC_ERR_BUFFERSMALL;
    ServiceLock lock;
    DWORD reported = 0;
    // Without a buffer the room is passed as 0, so the value the caller left in usBufSize does not
    // matter for a size query.
    WORD code = query_app_names(cBuffer, cBuffer ? *usBufSize : 0, reported);
    // On other errors the caller's size stays untouched.
    if (code == ZC_OK || code == ZC_ERR_BUFFERSMALL)
        *usBufSize = saturated(reported);
    return code;
}

extern "C" uint16_t ZELQUERYAPPFILES(const char* szApp, APPFILESASSOCLIST* afalBuffer, uint16_t* usBufSize) {
    if (usBufSize == nullptr)
        return ZC_ERR_BUFFERSMALL;
    ServiceLock lock;
    APPFILES af;
    if (WORD code = read_application_files(szApp ? szApp : "", af, false); code != ZC_OK)
        return code;
    // Every record has its slot in the array; only records whose paths
    // expand add their strings.
    std::size_t needed = LIST_HEAD + af.szApp.size() + 1;
    WORD pass = ZC_OK;
    for (const SRCDEST& r : af.sdFiles) {
        std::string source, dest;
        needed += sizeof(APPFILEASSOC);
        pass = replace_strings(r.szSource, source, PATH_BUFFER);
        if (pass == ZC_OK)
            pass = replace_strings(r.szDest, dest, PATH_BUFFER);
        // The 2 stands for the terminators of both strings, matching what place_string takes.
        if (pass == ZC_OK)
            needed += source.size() + dest.size() + 2;
    }
    if (pass != ZC_OK)
        return pass;
    // The room is saved first because the same variable then returns the size needed, also when
    // the buffer proves too small.
    std::size_t given = *usBufSize;
    *usBufSize = saturated(needed);
    // A need above 65535 cannot be told in 16 bits, so the size query itself then fails and
    // reports 65535.
    if (afalBuffer == nullptr)
        return needed > std::numeric_limits<WORD>::max() ? ZC_ERR_BUFFERSMALL : ZC_OK;
    if (given < needed)
        return ZC_ERR_BUFFERSMALL;
    // The size was worked out from this same list under the same lock, so the strings being packed
    // are the ones that were measured.
    return pack_query(af, reinterpret_cast<char*>(afalBuffer), given);
}

// Windows calls this by name when it unloads a 16-bit library; 1 reports success.
extern "C" int16_t WEP(int16_t) { return 1; }
