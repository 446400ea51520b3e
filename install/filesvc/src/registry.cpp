// The application-file registry on the registry profile: packing and
// bounds-checked unpacking of the records, reading and saving one
// application's list, and listing the applications.
#include "registry.h"

#include "environment.h"
#include "paths.h"
#include "placeholders.h"
#include "zelcopy.h"

#include <algorithm>
#include <cstring>

namespace zelcopy {
namespace {

// Turns an application's file list into one binary profile value and back. Reading asks for the
// value's size, fetches the bytes and unpacks them; saving packs the whole list and replaces the
// value in a single write. There is no partial update, so a caller reads a list, changes it in
// memory and saves all of it, keeping others out meanwhile. find_destination gives such callers
// the record to change, comparing expanded paths although the stored ones are unexpanded.
const char* section_of(bool backup) { return backup ? BACKUP_SECTION : UPDATE_SECTION; }

bool usable_app_name(std::string_view app) { return !app.empty() && fits_path_buffer(app); }

// Takes one NUL-terminated path from bytes at pos.
bool take_path(std::string_view bytes, std::size_t& pos, std::string& path) {
    // pos moves only on success, to just after the NUL, so it never exceeds the size of bytes. The
    // length tested leaves out the NUL: 255 characters pass, 256 do not.
    std::size_t nul = bytes.find('\0', pos);
    if (nul == std::string_view::npos || !fits_path_buffer(bytes.substr(pos, nul - pos)))
        return false;
    path = bytes.substr(pos, nul - pos);
    pos = nul + 1;
    return true;
}

} // namespace

// Source A, destination B and flags 0x0102 give the eight bytes 41 00 42 00 02 01 00 00. An empty
// list gives no bytes, which save_application_files turns into deleting the key.
std::string pack_records(const std::vector<SRCDEST>& records) {
    std::string bytes;
    for (const SRCDEST& r : records) {
        bytes += r.szSource;
        bytes += '\0';
        bytes += r.szDest;
        bytes += '\0';
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((r.lFlags >> shift) & 0xFF);
    }
    return bytes;
}

WORD unpack_records(std::string_view bytes, std::vector<SRCDEST>& records) {
    records.clear();
    std::size_t pos = 0;
    // The bytes may end only between two records. Empty input is a valid empty list.
    while (pos < bytes.size()) {
        SRCDEST r;
        // The order matters: both paths must be taken before the rest is measured, and as pos is
        // then at most the size, the subtraction cannot wrap. A bad record also discards the good
        // ones before it, so no caller sees half a list.
        if (!take_path(bytes, pos, r.szSource) || !take_path(bytes, pos, r.szDest) || bytes.size() - pos < 4) {
            records.clear();
            return ZC_ERR_READREGISTRY;
        }
        // The step through unsigned char stops a byte such as 0x80 from being sign-extended into
        // the higher flag bits.
        for (int i = 0; i < 4; ++i)
            r.lFlags |= static_cast<DWORD>(static_cast<unsigned char>(bytes[pos + static_cast<std::size_t>(i)])) << (8 * i);
        pos += 4;
        records.push_back(std::move(r));
    }
    return ZC_OK;
}

WORD read_application_files(std::string_view app, APPFILES& af, bool backup) {
    af = APPFILES {};
    RegistryProfile profile;
    if (WORD code = profile.open(); code != ZC_OK)
        return code;
    // The name is tested after the profile is opened, so a profile that cannot be opened is the
    // error reported even for a bad name.
    if (!usable_app_name(app))
        return ZC_ERR_READREGISTRY;
    af.szApp = app;
    DWORD size = 0;
    // szApp is already set here, so an application without a list can be given records and saved
    // at once.
    if (!profile.query_size(section_of(backup), af.szApp.c_str(), size) || size == 0)
        return ZC_OK;
    std::string bytes(size, '\0');
    // size is the room on entry and the length on return. A length above the room is refused,
    // since the resize below would fill the difference with zeros.
    if (!profile.query_data(section_of(backup), af.szApp.c_str(), bytes.data(), size) || size > bytes.size()) {
        af.sdFiles.clear();
        return ZC_ERR_READREGISTRY;
    }
    bytes.resize(size);
    return unpack_records(bytes, af.sdFiles);
}

WORD save_application_files(const APPFILES& af, bool backup) {
    RegistryProfile profile;
    if (WORD code = profile.open(); code != ZC_OK)
        return code;
    // The change flag shares the section with the application keys.
    if (!usable_app_name(af.szApp) || af.szApp == CHANGE_FLAG_KEY)
        return ZC_ERR_WRITEREGISTRY;
    std::string bytes = pack_records(af.sdFiles);
    // This limit also guarantees that the size fits the DWORD passed to the write.
    if (bytes.size() >= MAX_PACKED_LIST)
        return ZC_ERR_WRITEREGISTRY;
    // One write replaces the value, so a failed write leaves the old list.
    bool written = bytes.empty() ? profile.write_data(section_of(backup), af.szApp.c_str(), nullptr, 0)
                                 : profile.write_data(section_of(backup), af.szApp.c_str(), bytes.data(),
                                                      static_cast<DWORD>(bytes.size()));
    if (!written)
        return ZC_ERR_WRITEREGISTRY;
    // The flag is written last, so it is not raised for a list that was not stored. Its one byte
    // carries no meaning; ZELSOMETHINGCHANGED only asks whether the key exists.
    if (!backup) {
        const char flag = '\0';
        if (!profile.write_data(UPDATE_SECTION, CHANGE_FLAG_KEY, &flag, 1))
            return ZC_ERR_WRITEREGISTRY;
    }
    return ZC_OK;
}

WORD query_app_names(char* buffer, DWORD buffer_size, DWORD& reported_size) {
    RegistryProfile profile;
    WORD inifile_code = 0;
    if (WORD code = profile.open(&inifile_code); code != ZC_OK)
        return code == ZC_ERR_INIFILE ? inifile_code : code;
    reported_size = 0;
    if (buffer == nullptr)
        return profile.query_size(UPDATE_SECTION, nullptr, reported_size) ? ZC_OK : ZC_ERR_READREGISTRY;
    DWORD size = buffer_size;
    // A failed read does not tell why, so the size is asked for: only a need above the given room
    // is reported as a small buffer, anything else as a read error.
    if (!profile.query_data(UPDATE_SECTION, nullptr, buffer, size)) {
        DWORD needed = 0;
        if (!profile.query_size(UPDATE_SECTION, nullptr, needed) || needed <= buffer_size)
            return ZC_ERR_READREGISTRY;
        reported_size = needed;
        return ZC_ERR_BUFFERSMALL;
    }
    reported_size = size;
    // Take the change flag out by moving the following names down, never
    // looking past what the profile wrote into the buffer.
    std::size_t used = std::min<std::size_t>(size, buffer_size);
    std::size_t pos = 0;
    while (pos < used && buffer[pos] != '\0') {
        std::size_t len = strnlen(buffer + pos, used - pos);
        // The length is compared first, so memcmp stays within the name and a longer name with the
        // same beginning is not taken for the flag.
        if (len == sizeof "@SomethingNew" - 1 && std::memcmp(buffer + pos, CHANGE_FLAG_KEY, len) == 0) {
            // With A, the flag and B in 19 bytes, pos is 2 and next is 16: the last 3 bytes move
            // down to 2 and the final 14 are zeroed, so no second copy of B remains. pos stays put
            // because the next name now begins there.
            std::size_t next = std::min(pos + len + 1, used);
            std::memmove(buffer + pos, buffer + next, used - next);
            std::memset(buffer + used - (next - pos), 0, next - pos);
            continue;
        }
        pos += len + 1;
    }
    return ZC_OK;
}

WORD read_all_app_files(std::vector<APPFILES>& all) {
    all.clear();
    DWORD size = 0;
    WORD code = query_app_names(nullptr, 0, size);
    // No key list is a registry without applications.
    if (code == ZC_ERR_READREGISTRY)
        return ZC_OK;
    if (code != ZC_OK)
        return code;
    if (size == 0)
        return ZC_OK;
    std::string names(size, '\0');
    // size is passed by value as the room and by reference as the report, so clearing the report
    // inside does not shrink the room.
    if (WORD listed = query_app_names(names.data(), size, size); listed != ZC_OK)
        return listed;
    std::size_t pos = 0;
    // An empty name ends the list. The string's own terminator ends a last name that has none in
    // the data.
    while (pos < names.size() && names[pos] != '\0') {
        std::string name = names.c_str() + pos;
        pos += name.size() + 1;
        APPFILES af;
        // One unreadable application fails the whole call, and the lists collected so far are
        // dropped.
        if (WORD read = read_application_files(name, af, false); read != ZC_OK) {
            all.clear();
            return read;
        }
        all.push_back(std::move(af));
    }
    return ZC_OK;
}

// A result of -1 means "not registered" only while code is ZC_OK, so callers check code before
// they add a record. A record after the match is not expanded and cannot cause a failure.
long find_destination(const std::vector<SRCDEST>& records, std::string_view expanded_dest, WORD& code) {
    code = ZC_OK;
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string stored;
        if (WORD expanded = replace_strings(records[i].szDest, stored, PATH_BUFFER); expanded != ZC_OK) {
            code = expanded;
            return -1;
        }
        if (same_file(stored, expanded_dest))
            return static_cast<long>(i);
    }
    return -1;
}

} // namespace zelcopy
