// File: reading, backing up and writing a text file, and the operations
// forwarded to its contents.
#include "kit/file.h"

#include "kit/file_contents.h"

#include "win/dos.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

// Ties a named text file on disk to the contents held in memory. The constructor completes the
// name, asks FileContents for a holder and may read the file into it; the line, search and
// position calls are then handed on to that holder. Two pieces of state steer writing: the
// modified flag, set by the line edits, decides whether a write is wanted, and a Status of bad,
// set by a failed read, stops it. Contents may be null, so the calls that use it test it first and
// fall back to a neutral result.
const char* const File::ClassName = "File";

// The name is completed before the contents are created, so the holder and the later disk calls
// start from the same full path, even if the current directory changes afterwards. Neither step
// reports back from here: FullyQualify leaves the name as given when it fails, and an unreadable
// file shows in Status.
File::File(const FileName& name, class_t kind, load_t how)
    : Name(name), Class(kind) {
    Name.FullyQualify();
    Contents = FileContents::InstantiateContents(Name, kind);
    if (how == load)
        ReadPhysicalFile();
}

File::~File() = default;

const char* File::GetClassName() const { return ClassName; }

int File::ReadPhysicalFile() {
    if (!Contents)
        return read_notfound;
    std::string bytes;
    switch (dos::read_text_file(Name.c_str(), bytes)) {
    case dos::ERR_OK:
        break;
    // A missing file, path or drive leaves Status alone, so a file that is not there yet can still
    // be written. Any other error marks the file bad, and ReplacePhysicalFile then refuses to
    // touch it.
    case dos::ERR_FILE_NOT_FOUND:
    case dos::ERR_PATH_NOT_FOUND:
    case dos::ERR_INVALID_DRIVE:
        return read_notfound;
    default:
        Status = bad;
        return read_unreadable;
    }
    Status = unknown;
    std::istringstream in(bytes);
    Contents->Extract(in);
    return read_ok;
}

File::ioret_t File::BackupPhysicalFile(const FileName& backup) {
    const copyres_t r = Name.CopyFile(backup, copy_normal);
    if (r == copy_ok)
        return io_ok;
    SigEvent(ECAT_ERROR, kb_File, KB_FILE_COPY_ERROR, 3, dat_long, static_cast<LONG>(r), dat_pchar, Name.c_str(),
             dat_pchar, backup.c_str());
    return backupfailed;
}

// An unchanged file is not written.
File::ioret_t File::ReportUnchanged() {
    SigEvent(ECAT_PROGRESS, kb_File, KB_FILE_NOT_CHANGED, 1, dat_pchar, Name.c_str());
    return io_ok;
}

File::ioret_t File::WritePhysicalFile(const FileName& backup) {
    if (!IsModified())
        return ReportUnchanged();
    // A bad file skips the backup because ReplacePhysicalFile refuses it anyway. For the rest the
    // backup comes first: if it fails, the file on disk has not been rewritten and the modified
    // flag still stands.
    if (Status != bad && BackupPhysicalFile(backup) != io_ok)
        return backupfailed;
    return ReplacePhysicalFile();
}

File::ioret_t File::WritePhysicalFile() { return IsModified() ? ReplacePhysicalFile() : ReportUnchanged(); }

// A failed write is signalled and keeps the modified flag; the file's
// attributes come back (with archive) whether the write worked or not. A
// file that could not be read holds nothing of what is on disk: it is never
// written over it.
File::ioret_t File::ReplacePhysicalFile() {
    if (Status == bad) {
        SigEvent(ECAT_ERROR, kb_File, KB_FILE_CANT_OPEN, 1, dat_pchar, Name.c_str());
        return openerror;
    }
    BYTE attr = 0;
    const bool had_attr = dos::get_attributes(Name.c_str(), attr) == dos::ERR_OK;
    // Lifts bits such as read-only that would make the write fail. had_attr is false when the
    // attributes could not be read, as for a file not yet there, and then none are put back
    // either.
    if (had_attr)
        dos::set_attributes(Name.c_str(), dos::A_NORMAL);
    // The plain listing: each line and its line end, then the terminator.
    std::ostringstream out;
    // The two zeros stand where Insert passes showcurrent and numberoutput, so display settings in
    // Flags cannot change what goes to disk.
    if (Contents)
        Contents->Insert(out, 0, 0);
    std::string lines = out.str();
    // One closing NUL at most is cut off. The empty case is tested first because back() on an
    // empty string is undefined.
    if (!lines.empty() && lines.back() == '\0')
        lines.pop_back();
    const bool written = dos::write_text_file(Name.c_str(), lines) == dos::ERR_OK;
    // A file that was read-only (01h) ends up as 21h, read-only plus archive.
    if (had_attr)
        dos::set_attributes(Name.c_str(), static_cast<BYTE>(attr | dos::A_ARCH));
    if (!written) {
        SigEvent(ECAT_ERROR, kb_File, KB_FILE_CANT_OPEN, 1, dat_pchar, Name.c_str());
        return openerror;
    }
    // Reached only after a write that worked, so a second WritePhysicalFile without new edits
    // reports the file as unchanged.
    Flags.ClearF(modified);
    return io_ok;
}

std::ostream& File::Insert(std::ostream& out) {
    return Contents ? Contents->Insert(out, Flags.TestF(showcurrent), Flags.TestF(numberoutput)) : out;
}

std::istream& File::Extract(std::istream& in) { return Contents ? Contents->Extract(in) : in; }

std::ostream& operator<<(std::ostream& out, File& file) { return file.Insert(out); }
std::istream& operator>>(std::istream& in, File& file) { return file.Extract(in); }

DWORD File::Size() { return Contents ? Contents->Size() : 0; }
int File::Length() { return Contents ? Contents->Length() : 0; }
bool File::At(location_t where) { return Contents && Contents->At(where); }
TextLine* File::MoveTo(movetarget_t to) { return Contents ? Contents->MoveTo(to) : nullptr; }
TextLine* File::CurrLine() { return Contents ? Contents->CurrLine() : nullptr; }
// Without contents a push answers that there is no current line and a pop that nothing was pushed.
ll_saveres_t File::PushPos() { return Contents ? Contents->PushPos() : ll_nocurrent; }
ll_saveres_t File::PopPos() { return Contents ? Contents->PopPos() : ll_underflow; }

int File::Grep(const TextLine& pattern, srchcase_t how, srchtarget_t target, direction_t dir) {
    return Contents ? Contents->Grep(pattern, how, target, dir) : 0;
}

int File::GrepNext() { return Contents ? Contents->GrepNext() : 0; }

int File::DelLine() {
    // This flag is what makes a later WritePhysicalFile write; an edit that left it out would stay
    // in memory and be reported as unchanged. InsLine and RemarkCurrLine set it for the same
    // reason.
    Flags.SetF(modified);
    return Contents ? Contents->DelLine() : 1;
}

int File::InsLine(const TextLine& line, instarget_t where) {
    Flags.SetF(modified);
    return Contents ? Contents->InsLine(line, where) : 1;
}

int File::RemarkCurrLine(const TextLine& comment) {
    Flags.SetF(modified);
    return Contents ? Contents->RemarkCurrLine(comment) : 1;
}

const char* File::Text(class_t v) { return v == binary ? "binary" : "text"; }

// The last name is the default in these switches, so a value outside the enumeration also gets it,
// here "bad".
const char* File::Text(status_t v) {
    switch (v) {
    case unknown:
        return "unknown";
    case good:
        return "good";
    default:
        return "bad";
    }
}

const char* File::Text(load_t v) { return v == load ? "load" : "noload"; }

const char* File::Text(ioret_t v) {
    switch (v) {
    case io_ok:
        return "ok";
    case notfound:
        return "notfound";
    case openerror:
        return "openerror";
    default:
        return "backupfailed";
    }
}

const char* File::Text(srchcase_t v) { return v == respect ? "respect" : "ignore"; }
const char* File::Text(srchtarget_t v) { return v == literal ? "literal" : "gre"; }
const char* File::Text(direction_t v) { return v == forward ? "forward" : "backward"; }
const char* File::Text(location_t v) { return v == top ? "top" : "bottom"; }

const char* File::Text(movetarget_t v) {
    switch (v) {
    case move_top:
        return "move_top";
    case move_bottom:
        return "move_bottom";
    case move_next:
        return "move_next";
    default:
        return "move_prev";
    }
}

const char* File::Text(ll_saveres_t v) {
    switch (v) {
    case ll_stack_ok:
        return "ok";
    case ll_nocurrent:
        return "nocurrent";
    case ll_targetlost:
        return "targetlost";
    case ll_underflow:
        return "underflow";
    default:
        return "overflow";
    }
}
