// FileName: editing the parts of a DOS name, and existence tests.
#include "kit/file_name.h"

#include "trace.h"

#include "win/dos.h"

#include <string>

using kit_trace::CallTrace;

// Edits a DOS path as plain text: the editing calls find the last backslash or the extension's
// dot, build the new text and store it with SetContents. Only FullyQualify, FileExists and
// DirExists ask DOS anything, so the others also work on names that do not exist. Result codes
// differ: FullyQualify gives 0 for success, while AddExt, DelExt and DelPath give 1 when they
// changed the name and 0 when they left it. The editing calls report their entry and result
// through a CallTrace.
const char* const FileName::ClassName = "FileName";

FileName::FileName(const TextLine& text)
    : KitBase(), TextLine(text) { }

FileName::FileName(const FileName& other)
    : KitBase(), TextLine(other) { }

FileName::FileName(const char* text)
    : TextLine(text) { }

FileName::~FileName() = default;

const char* FileName::GetClassName() const { return ClassName; }

// Offset of the extension's dot (after the last "\"), or npos.
static std::size_t ext_dot(const std::string& name) {
    const std::size_t slash = name.rfind('\\');
    const std::size_t dot = name.rfind('.');
    // A dot before the last backslash belongs to a directory: in C:\A.B\README the backslash is at
    // 6 and the dot at 4, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    return dot;
}

int FileName::FullyQualify() {
    CallTrace t(*this, kb_FileName, "FullyQualify", [&] { return std::string(c_str()); });
    int r = 1;
    // Without a full path, or with one longer than MAX_PATH_LENGTH, the name stays as it was and
    // the result is 1.
    if (auto full = dos::full_path(c_str()); full && full->size() <= dos::MAX_PATH_LENGTH) {
        SetContents(full->c_str());
        r = 0;
    }
    t.Exit([&] { return std::to_string(r); });
    return r;
}

int FileName::ChangeExt(const char* ext) {
    CallTrace t(*this, kb_FileName, "ChangeExt", [&] { return std::string(ext ? ext : NULLREP); });
    std::string name = c_str();
    const std::size_t dot = ext_dot(name);
    // The dot itself stays, so ext is given without one: BAK turns A.TXT into A.BAK. A null or
    // empty ext leaves the name ending in its dot.
    if (dot != std::string::npos)
        name.erase(dot + 1);
    else
        name += '.';
    name += ext ? ext : "";
    SetContents(name.c_str());
    t.Exit([&] { return name; });
    return 0;
}

int FileName::AddExt(const char* ext) {
    CallTrace t(*this, kb_FileName, "AddExt", [&] { return std::string(ext ? ext : NULLREP); });
    std::string name = c_str();
    int r = 0;
    // A name that ends in a dot counts as having an extension and is left alone.
    if (ext_dot(name) == std::string::npos) {
        name += '.';
        name += ext ? ext : "";
        SetContents(name.c_str());
        r = 1;
    }
    t.Exit([&] { return std::to_string(r); });
    return r;
}

int FileName::DelExt() {
    CallTrace t(*this, kb_FileName, "DelExt", [] { return std::string("void"); });
    std::string name = c_str();
    const std::size_t dot = ext_dot(name);
    int r = 0;
    if (dot != std::string::npos) {
        name.erase(dot);
        SetContents(name.c_str());
        r = 1;
    }
    t.Exit([&] { return std::to_string(r); });
    return r;
}

int FileName::ChangePath(const char* dir) {
    CallTrace t(*this, kb_FileName, "ChangePath", [&] { return std::string(dir ? dir : NULLREP); });
    const std::string name = c_str();
    std::string fresh = dir ? dir : "";
    // A null or empty dir becomes a single backslash, which puts the name in the root of the
    // current drive.
    if (fresh.empty() || fresh.back() != '\\')
        fresh += '\\';
    const std::size_t slash = name.rfind('\\');
    fresh += slash == std::string::npos ? name : name.substr(slash + 1);
    SetContents(fresh.c_str());
    t.Exit([&] { return fresh; });
    return 0;
}

int FileName::DelPath() {
    CallTrace t(*this, kb_FileName, "DelPath", [] { return std::string("void"); });
    const std::string name = c_str();
    const std::size_t slash = name.rfind('\\');
    int r = 0;
    if (slash != std::string::npos) {
        // A path that ends in a backslash has nothing after it and becomes empty.
        SetContents(name.substr(slash + 1).c_str());
        r = 1;
    }
    t.Exit([&] { return std::to_string(r); });
    return r;
}

int FileName::DelName() {
    CallTrace t(*this, kb_FileName, "DelName", [] { return std::string("void"); });
    const std::string name = c_str();
    const std::size_t slash = name.rfind('\\');
    if (slash == std::string::npos)
        SetContents("");
    else
        SetContents(name.substr(0, slash < 3 ? slash + 1 : slash).c_str());
    t.Exit([&] { return std::string(c_str()); });
    return 1;
}

// Every entry that is not a directory or volume label exists, whatever its
// attribute bits (a file with none set is still there).
bool FileName::FileExists() const {
    BYTE attr = 0;
    if (dos::get_attributes(c_str(), attr) != dos::ERR_OK)
        return false;
    return (attr & (dos::A_SUBDIR | dos::A_VOLID)) == 0;
}

bool FileName::DirExists() const {
    BYTE attr = 0;
    return dos::get_attributes(c_str(), attr) == dos::ERR_OK && (attr & dos::A_SUBDIR);
}
