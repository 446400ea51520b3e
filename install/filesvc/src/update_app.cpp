// ZELUPDATEAPP: stages the application's auto-update files whose sources have
// changed, backing the installed files up first where asked.
#include "environment.h"
#include "file_layer.h"
#include "paths.h"
#include "placeholders.h"
#include "registry.h"
#include "service_lock.h"
#include "zelcopy.h"

#include <vector>

namespace zelcopy {
namespace {

struct Staging {
    std::vector<std::string> sources;
    std::vector<std::string> dests;
    std::vector<int32_t> flags;
};

// Copies the installed file into the OLDCONFIG directory and records the
// copy; an older backup of the same file is deleted only once the new one is
// in place.
WORD back_up(APPFILES& backups, const std::string& installed, DWORD flags) {
    std::string backup_dir;
    if (WORD code = replace_strings("[OLDCONFIG]\\", backup_dir, PATH_BUFFER); code != ZC_OK)
        return code;
    std::string backup = backup_dir + std::string(file_name_part(installed));
    if (!fits_path_buffer(backup))
        return ZC_ERR_TOOLONG;
    if (WORD code = find_unused_file_name(backup, 0); code != ZC_OK)
        return code;
    if (file_copy(installed, backup, 0) != ZC_OK)
        return ZC_ERR_BACKUP;
    DWORD backup_flags = (flags & ~static_cast<DWORD>(CF_BACKUP)) | CF_AUTOUPDATE;
    for (SRCDEST& r : backups.sdFiles) {
        if (!same_file(r.szSource, installed))
            continue;
        // The registry is shared with other programs: only a file in the
        // backup directory is taken for an old backup.
        if (lies_inside(r.szDest, backup_dir))
            file_delete(r.szDest);
        r.szDest = backup;
        r.lFlags = backup_flags;
        return ZC_OK;
    }
    backups.sdFiles.insert(backups.sdFiles.begin(), SRCDEST { installed, backup, backup_flags });
    return ZC_OK;
}

WORD collect(const APPFILES& af, APPFILES& backups, bool& backed_up, Staging& staging) {
    for (const SRCDEST& r : af.sdFiles) {
        if (!(r.lFlags & CF_AUTOUPDATE))
            continue;
        std::string source, dest;
        if (WORD code = replace_strings(r.szSource, source, PATH_BUFFER); code != ZC_OK)
            return code;
        if (WORD code = replace_strings(r.szDest, dest, PATH_BUFFER); code != ZC_OK)
            return code;
        if (!readable_and_different(source, dest))
            continue;
        if (r.lFlags & CF_BACKUP) {
            if (WORD code = back_up(backups, dest, r.lFlags); code != ZC_OK)
                return code;
            backed_up = true;
        }
        staging.sources.push_back(r.szSource);
        staging.dests.push_back(r.szDest);
        staging.flags.push_back(static_cast<int32_t>(r.lFlags | CF_STAGE));
    }
    return ZC_OK;
}

} // namespace
} // namespace zelcopy

using namespace zelcopy;

extern "C" uint16_t ZELUPDATEAPP(const char* szApp) {
    ServiceLock lock;
    // Checked before any backup is made or deleted.
    if (WORD code = check_zelenv_version(); code != ZC_OK)
        return code;
    APPFILES af;
    APPFILES backups;
    const char* app = szApp ? szApp : "";
    if (WORD code = read_application_files(app, af, false); code != ZC_OK)
        return code;
    if (WORD code = read_application_files(app, backups, true); code != ZC_OK)
        return code;
    for (SRCDEST& r : backups.sdFiles)
        r.lFlags &= ~static_cast<DWORD>(CF_AUTOUPDATE);

    Staging staging;
    bool backed_up = false;
    WORD code = collect(af, backups, backed_up, staging);
    if (code == ZC_OK && !staging.sources.empty()) {
        std::vector<const char*> sources, dests;
        for (std::size_t i = 0; i < staging.sources.size(); ++i) {
            sources.push_back(staging.sources[i].c_str());
            dests.push_back(staging.dests[i].c_str());
        }
        int16_t error_at = -1;
        code = ZELCOPYMULTIPLE(static_cast<int16_t>(sources.size()), sources.data(), dests.data(),
                               staging.flags.data(), &error_at, nullptr, nullptr);
    }
    // Backups made before a failure are on disk and must stay known.
    if (code == ZC_OK || backed_up) {
        WORD saved = save_application_files(backups, true);
        if (code == ZC_OK)
            code = saved;
    }
    return code;
}
