// FileName::CopyFile: every ordinary file matching a name, copied under one
// of four rules, the target's attributes kept (plus archive).
#include "kit/file_name.h"

#include "win/dos.h"

#include <strings.h>

#include <string>

namespace {

std::string name_part(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dir_part(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\:");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file the source goes to: into the target directory (an existing one,
// or one named by a last part "*" or "*.*") under the source's name, else
// the target itself.
std::string target_name(const FileName& target, const std::string& source) {
    std::string t = target.c_str();
    const std::string last = name_part(t);
    if (last == "*" || last == "*.*")
        t = dir_part(t);
    else if (!target.DirExists())
        return t;
    if (!t.empty() && t.back() != '\\' && t.back() != ':')
        t += '\\';
    return t + name_part(source);
}

bool stamp_later(const dos::Stamp& a, const dos::Stamp& b) {
    // The packed date and time order the fields as year, month, day, hour,
    // minute, seconds / 2.
    const DWORD ka = (static_cast<DWORD>(a.date) << 16) | a.time;
    const DWORD kb = (static_cast<DWORD>(b.date) << 16) | b.time;
    return ka > kb;
}

bool same_file(const std::string& a, const std::string& b) {
    dos::Resolved ra = dos::resolve(a);
    dos::Resolved rb = dos::resolve(b);
    return ra.error == dos::ERR_OK && rb.error == dos::ERR_OK && ::strcasecmp(ra.dos.c_str(), rb.dos.c_str()) == 0;
}

// The copy itself. A copy onto the source itself is refused; the target's
// attributes come back (with archive added) on every path once cleared.
copyres_t copy_one(const std::string& source, const std::string& target) {
    if (same_file(source, target))
        return copy_access_denied;
    BYTE attr = 0;
    const bool existed = dos::get_attributes(target, attr) == dos::ERR_OK;
    if (existed && dos::set_attributes(target, dos::A_NORMAL) != dos::ERR_OK)
        return copy_access_denied;
    std::string bytes;
    copyres_t result = copy_ok;
    if (dos::read_binary_file(source, bytes) != dos::ERR_OK || dos::write_binary_file(target, bytes) != dos::ERR_OK)
        result = copy_access_denied;
    if (existed)
        dos::set_attributes(target, static_cast<BYTE>(attr | (result == copy_ok ? dos::A_ARCH : 0)));
    return result;
}

copyres_t single_copy(const std::string& source, const FileName& target_given, copyopt_t option) {
    const FileName target(target_name(target_given, source).c_str());
    switch (option) {
    case copy_normal:
        break;
    case copy_newonly:
        if (target.FileExists())
            return copy_ok;
        break;
    case copy_replaceonly:
        if (!target.FileExists())
            return copy_ok;
        break;
    case copy_updateonly: {
        if (!target.FileExists())
            return copy_ok;
        dos::Stamp s, t;
        if (dos::get_stamp(source, s) != dos::ERR_OK || dos::get_stamp(target.c_str(), t) != dos::ERR_OK)
            return copy_access_denied;
        if (!stamp_later(s, t))
            return copy_ok;
        break;
    }
    default:
        return copy_inval_opt;
    }
    return copy_one(source, target.c_str());
}

} // namespace

copyres_t FileName::CopyFile(const FileName& target, copyopt_t option) const {
    dos::FindData found;
    if (dos::find_first(c_str(), dos::A_NORMAL, found) != dos::ERR_OK)
        return copy_file_not_found;
    const std::string dir = dir_part(c_str());
    do {
        if (copyres_t r = single_copy(dir + found.name, target, option); r != copy_ok)
            return r;
    } while (dos::find_next(found) == dos::ERR_OK);
    return copy_ok;
}
