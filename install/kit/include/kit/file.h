// The kit's editable file: a fully qualified name, its contents in memory
// and the flags that say how it was changed and is shown.
#pragma once

#include "kit/dlink_list.h"
#include "kit/file_name.h"
#include "kit/flag_set.h"
#include "kit/kit_base.h"

#include <iosfwd>
#include <memory>

class FileContents;

class File : public virtual KitBase {
public:
    enum class_t : WORD { binary = 0, text = 1 };
    enum status_t : WORD { unknown = 0, good = 1, bad = 2 };
    enum load_t : WORD { load = 0, noload = 1 };
    enum ioret_t : WORD { io_ok = 0, notfound = 1, openerror = 2, backupfailed = 3 };
    enum srchcase_t : WORD { respect = 0, ignore = 1 };
    enum srchtarget_t : WORD { literal = 0, gre = 1 };
    enum direction_t : WORD { forward = 0, backward = 1 };
    enum location_t : WORD { top = 0, bottom = 1 };
    enum movetarget_t : WORD { move_top = 0, move_bottom = 1, move_next = 2, move_prev = 3 };
    enum instarget_t : WORD { ins_top = 0, ins_bottom = 1, ins_before = 2, ins_after = 3 };
    enum flag_t : WORD { modified = 0, numberoutput = 1, showcurrent = 2, LASTFLAG = 3 };

    File(const FileName& name, class_t kind, load_t how);
    ~File() override;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    const char* GetClassName() const override;

    operator const FileName&() const { return Name; }

    // What ReadPhysicalFile answers: a file that is not there cannot be
    // opened (1); one that is there but cannot be read (2) is marked bad, and
    // a bad file is never written over what is on disk.
    enum readret_t : int { read_ok = 0, read_notfound = 1, read_unreadable = 2 };
    // The contents stay as they were when the file is not read.
    int ReadPhysicalFile();
    ioret_t WritePhysicalFile(const FileName& backup);
    // The same write without a backup first.
    ioret_t WritePhysicalFile();
    ioret_t BackupPhysicalFile(const FileName& backup);

    bool IsModified() const { return Flags.TestF(modified) != 0; }
    WORD SetNumberOutput(WORD on) { return Flags.SetF(numberoutput, on); }
    WORD SetShowCurrent(WORD on) { return Flags.SetF(showcurrent, on); }

    std::ostream& Insert(std::ostream& out);
    std::istream& Extract(std::istream& in);

    // Forwarded to the contents (a binary file has none: 0 or nothing).
    DWORD Size();
    int Length();
    bool At(location_t where);
    TextLine* MoveTo(movetarget_t to);
    TextLine* CurrLine();
    ll_saveres_t PushPos();
    ll_saveres_t PopPos();
    int Grep(const TextLine& pattern, srchcase_t how, srchtarget_t target, direction_t dir);
    int GrepNext();
    // These also set the modified flag.
    int DelLine();
    int InsLine(const TextLine& line, instarget_t where);
    int RemarkCurrLine(const TextLine& comment);

    static const char* Text(class_t v);
    static const char* Text(status_t v);
    static const char* Text(load_t v);
    static const char* Text(ioret_t v);
    static const char* Text(srchcase_t v);
    static const char* Text(srchtarget_t v);
    static const char* Text(direction_t v);
    static const char* Text(location_t v);
    static const char* Text(movetarget_t v);
    static const char* Text(ll_saveres_t v);

    static const char* const ClassName;

private:
    ioret_t ReportUnchanged();
    ioret_t ReplacePhysicalFile();

    FileName Name;
    status_t Status { unknown };
    [[maybe_unused]] class_t Class { text }; // the kind the file was made as
    std::unique_ptr<FileContents> Contents;
    FlagSet Flags { LASTFLAG };
};

std::ostream& operator<<(std::ostream& out, File& file);
std::istream& operator>>(std::istream& in, File& file);
