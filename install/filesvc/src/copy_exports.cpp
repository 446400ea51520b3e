// The copy exports: each file is copied now, or staged when it is in use or
// the caller asks for it, and registered for the application.
#include "export_support.h"
#include "environment.h"
#include "file_layer.h"
#include "service_lock.h"
#include "stage.h"
#include "zelcopy.h"

namespace zelcopy {
namespace {

// Each file is taken through copy_one, which either replaces the destination at once or adds an
// entry to the stage log held in memory. The paths are checked and expanded first, then the
// callback is told, and only then is the disk looked at, so a file with an unusable path on disk
// is still announced. FAILED_NOW is the one copy result that leads to staging; other failures end
// the call. ZELCOPYMULTIPLE loads the log once before the loop, writes it once after, and
// registers the files last.
WORD copy_one(LogFile& log, const char* raw_source, const char* raw_dest, DWORD flags, std::int16_t files_left,
              ZELCOPYCALLBACK callback) {
    std::string upper_source, source, upper_dest, dest;
    if (WORD code = take_caller_path(raw_source, ZC_ERR_SOURCE, upper_source); code != ZC_OK)
        return code;
    if (WORD code = take_caller_path(raw_dest, ZC_ERR_DEST, upper_dest); code != ZC_OK)
        return code;
    if (WORD code = expand_caller_path(upper_source, ZC_ERR_SOURCE, source); code != ZC_OK)
        return code;
    if (WORD code = expand_caller_path(upper_dest, ZC_ERR_DEST, dest); code != ZC_OK)
        return code;
    if (callback)
        callback(files_left, source.c_str());
    if (!usable_source(source))
        return ZC_ERR_SOURCE;
    if (!usable_destination(dest))
        return ZC_ERR_DEST;
    if (!(flags & CF_STAGE)) {
        int copied = file_copy(source, dest, flags);
        if (copied == ZC_OK) {
            // An older staged copy must not overwrite the new file at the
            // next start.
            remove_from_stage(log, dest);
            return ZC_OK;
        }
        if (copied != FAILED_NOW)
            return static_cast<WORD>(copied);
    }
    return add_to_stage(log, STAGE_COPY, source, dest, flags);
}

} // namespace
} // namespace zelcopy

using namespace zelcopy;

extern "C" uint16_t ZELCOPYMULTIPLE(int16_t sNumFiles, const char* const* ppszSource, const char* const* ppszDest,
                                    const int32_t* plFlags, int16_t* psErrorAt, const char* pszApp,
                                    ZELCOPYCALLBACK pfnCallback) {
    ServiceLock lock;
    ErrorIndex error_at(psErrorAt);
    error_at.reset();
    if (WORD code = check_zelenv_version(); code != ZC_OK)
        return code;
    LogFile log;
    if (WORD code = load_log_file(log); code != ZC_OK)
        return code;
    WORD code = for_each_file(sNumFiles, error_at, [&](std::size_t i, int16_t left) {
        return copy_one(log, entry(ppszSource, i), entry(ppszDest, i), entry(plFlags, i), left, pfnCallback);
    });
    // Written even when a file failed, so that entries staged for the files before it are not
    // lost. The first error is the one returned; a failed write counts only when the loop had
    // none.
    WORD written = write_log_file(log);
    if (code == ZC_OK)
        code = written;
    // Registration is all or nothing here: one failed file, or an unwritten log, and none of the
    // files is handed on.
    if (code == ZC_OK && pszApp && *pszApp)
        code = ZELASSOCIATEAPPFILEMULTIPLE(pszApp, sNumFiles, ppszSource, ppszDest, plFlags, psErrorAt, pfnCallback);
    return code;
}

extern "C" uint16_t ZELCOPY(const char* szSource, const char* szDest, int32_t lFlags, const char* szApplication) {
    int16_t error_at = -1;
    return ZELCOPYMULTIPLE(1, &szSource, &szDest, &lFlags, &error_at, szApplication, nullptr);
}
