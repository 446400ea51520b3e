// The delete exports: each file is deleted now, or staged when it is in use
// or the caller asks for it, unless another application still registers it.
#include "environment.h"
#include "export_support.h"
#include "file_layer.h"
#include "paths.h"
#include "placeholders.h"
#include "registry.h"
#include "service_lock.h"
#include "stage.h"
#include "zelcopy.h"

#include <vector>

namespace zelcopy {
namespace {

// Whether an application other than app lists path as a destination. A
// stored destination with an unknown placeholder is passed over. The
// registry's keys ignore case, so "EDITOR" is the application "Editor".
WORD kept_by_other(const std::vector<APPFILES>& all, const char* app, const std::string& path, bool& kept) {
    // app must not be null. An empty name matches no named application, so every named one then
    // counts as another.
    kept = false;
    const std::string own = upper_cased(app);
    for (const APPFILES& af : all) {
        if (upper_cased(af.szApp) == own)
            continue;
        for (const SRCDEST& r : af.sdFiles) {
            std::string stored;
            WORD code = replace_strings(r.szDest, stored, PATH_BUFFER);
            if (code == ZC_ERR_UNKNOWNSETTING)
                continue;
            // Without the expanded path it is unknown whether this entry names the file, so the
            // delete stops instead of removing a file that may still be needed.
            if (code != ZC_OK)
                return code;
            if (same_file(stored, path)) {
                kept = true;
                return ZC_OK;
            }
        }
    }
    return ZC_OK;
}

// A file that another application keeps gives ZC_OK, so the caller goes on and still unregisters
// it. A missing file or a directory gives ZC_ERR_DEST, which ZELDELETEALLCALLBACK relies on to
// step over it.
WORD delete_one(LogFile& log, const std::vector<APPFILES>* all, const char* app, const char* raw, DWORD flags,
                std::int16_t files_left, ZELCOPYCALLBACK callback) {
    std::string upper, path;
    if (WORD code = take_and_expand(raw, ZC_ERR_DEST, upper, path); code != ZC_OK)
        return code;
    if (callback)
        callback(files_left, path.c_str());
    if (!usable_source(path))
        return ZC_ERR_DEST;
    bool kept = false;
    if (all) {
        if (WORD code = kept_by_other(*all, app, path, kept); code != ZC_OK)
            return code;
    }
    if (kept)
        return ZC_OK;
    if (!(flags & CF_STAGE)) {
        int deleted = file_delete(path);
        if (deleted == ZC_OK) {
            // An entry left in the stage for this path could bring the file back at the next
            // start.
            remove_from_stage(log, path);
            return ZC_OK;
        }
        if (deleted != FAILED_NOW)
            return static_cast<WORD>(deleted);
    }
    // A delete has no source, and of its flags only CF_STAGE has a meaning, so neither is passed
    // on.
    return add_to_stage(log, STAGE_DELETE, {}, path, 0);
}

} // namespace
} // namespace zelcopy

using namespace zelcopy;

extern "C" uint16_t ZELDELETEMULTIPLE(int16_t sNumFiles, const char* const* ppszSource, const int32_t* plFlags,
                                      int16_t* psErrorAt, const char* pszApp, ZELCOPYCALLBACK pfnCallback) {
    ServiceLock lock;
    ErrorIndex error_at(psErrorAt);
    error_at.reset();
    if (WORD code = check_zelenv_version(); code != ZC_OK)
        return code;
    std::vector<APPFILES> all;
    // A null application skips the check for other owners. An empty one makes the check but
    // unregisters nothing at the end. The list is read once, before the loop, and serves all files
    // of the call.
    if (pszApp) {
        if (WORD code = read_all_app_files(all); code != ZC_OK)
            return code;
    }
    LogFile log;
    if (WORD code = load_log_file(log); code != ZC_OK)
        return code;
    WORD code = for_each_file(sNumFiles, error_at, [&](std::size_t i, int16_t left) {
        return delete_one(log, pszApp ? &all : nullptr, pszApp, entry(ppszSource, i), entry(plFlags, i), left,
                          pfnCallback);
    });
    // Deletes staged before a failing file must reach the disk too, so the log is written whatever
    // the loop returned.
    WORD written = write_log_file(log);
    if (code == ZC_OK)
        code = written;
    if (code == ZC_OK && pszApp && *pszApp)
        code = ZELREMOVEAPPFILEMULTIPLE(pszApp, sNumFiles, ppszSource, psErrorAt, pfnCallback);
    return code;
}

extern "C" uint16_t ZELDELETE(const char* szSource, int32_t lFlags, const char* szApplication) {
    int16_t error_at = -1;
    return ZELDELETEMULTIPLE(1, &szSource, &lFlags, &error_at, szApplication, nullptr);
}

extern "C" uint16_t ZELDELETEALLCALLBACK(const char* pszApp, int32_t lFlags, ZELCOPYCALLBACK pfnCallback) {
    // ZELDELETEMULTIPLE takes the lock again inside the loop below, so ServiceLock has to allow
    // nesting.
    ServiceLock lock;
    if (WORD code = check_zelenv_version(); code != ZC_OK)
        return code;
    APPFILES af;
    if (WORD code = read_application_files(pszApp ? pszApp : "", af, false); code != ZC_OK)
        return code;
    // These pointers lead into the strings of af.sdFiles, which must stay unchanged until the loop
    // is done.
    std::vector<const char*> dests;
    for (const SRCDEST& r : af.sdFiles)
        dests.push_back(r.szDest.c_str());
    std::vector<int32_t> flags(dests.size(), lFlags);

    // A file that is missing, a directory, too long or has an unknown
    // placeholder is skipped; the rest are still deleted.
    std::size_t start = 0;
    WORD code = ZC_OK;
    for (;;) {
        int16_t error_at = -1;
        std::size_t left = dests.size() - start;
        code = ZELDELETEMULTIPLE(static_cast<int16_t>(left), left ? dests.data() + start : nullptr,
                                 left ? flags.data() + start : nullptr, &error_at, pszApp, pfnCallback);
        // Only a code tied to a file can be stepped over. With an index of -1 start could not
        // advance and the loop would never end.
        if ((code != ZC_ERR_DEST && code != ZC_ERR_UNKNOWNSETTING) || error_at < 0)
            break;
        // error_at counts from start, not from the first file. With five files and the second
        // missing, error_at is 1, start becomes 2 and the next call gets three. When the last file
        // fails, one more call with no files follows.
        start += static_cast<std::size_t>(error_at) + 1;
    }
    // A call that ended at a skipped file did not unregister the files before it, so the whole
    // list is emptied here.
    if (code == ZC_OK) {
        af.sdFiles.clear();
        code = save_application_files(af, false);
    }
    return code;
}

extern "C" uint16_t ZELDELETEALL(const char* szApplication, int32_t lFlags) {
    return ZELDELETEALLCALLBACK(szApplication, lFlags, nullptr);
}
