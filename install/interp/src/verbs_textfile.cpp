// RF, WF, GREP, FIND, FINDNEXT, INSLINE, REMARKALL, ECHOFILE, INSBLANK and
// REMARKLINE over the interpreter's current file.
#include "interp/verbs_textfile.h"

#include "interp/interpreter.h"

#include <sstream>
#include <string>
#include <utility>

namespace {

// The current file; without one a verb that needs it raises 4238.
File* current_file(const Verb& verb, Interpreter* interp) {
    // The interpreter owns the file and the next RF puts another in its place, so a caller must
    // test the pointer for null and not keep it beyond the statement.
    File* file = interp->CurrentFile();
    if (!file)
        verb.SigEvent(ECAT_FATAL, kb_Verb, KAV_UNEXPECTED_FILETYPE, 1, dat_ulong,
                      static_cast<LONG>(verb.QueryLineNum()));
    return file;
}

} // namespace

// ---- RF -------------------------------------------------------------------

WORD VERB_RF::ValidateArgs(WORD mode) {
    return mode == 1 ? ArgCheck(ARG_N, {REQ_FILENAME}) : VRB_NOERROR;
}

WORD VERB_RF::Execute(Interpreter* interp) {
    TextLine name;
    const WORD got = Args.GetValue(ARG_FILENAME, name);
    if (got != AL_OK || interp->IsStopPending())
        return vrb_continue;
    Signal(ECAT_PROGRESS, KAV_READING_FILE, 1, dat_pchar, name.c_str());
    // Created without loading, so that the read below is a separate step whose status can be
    // examined.
    auto file = std::make_unique<File>(FileName(name), File::text, File::noload);
    // A file that is not there becomes an empty current file; one that is
    // there but cannot be read is an error, and the kit never writes its
    // empty contents over it.
    const int status = file->ReadPhysicalFile();
    // Copied before the move: afterwards file is null, and the error message still needs the name.
    const FileName full = *file;
    // The new file becomes current whatever the status, so after a failed read later verbs do not
    // go on editing the previous file.
    interp->CurrentFile(std::move(file));
    if (status != File::read_ok && status != File::read_notfound)
        Signal(ECAT_FATAL, KAV_ERROR_FILE_READ, 2, dat_long, static_cast<LONG>(status), dat_pchar, full.c_str());
    return vrb_continue;
}

// ---- WF -------------------------------------------------------------------

WORD VERB_WF::ValidateArgs(WORD mode) {
    return mode == 1 ? ArgCheck(ARG_N, {REQ_BACKEXT, REQ_BACKDIR}) : VRB_NOERROR;
}

WORD VERB_WF::Execute(Interpreter* interp) {
    File* file = current_file(*this, interp);
    if (!file)
        return vrb_continue;
    // Extension and directory are changed on this copy of the name, so the current file keeps its
    // own.
    FileName backup = *file;
    TextLine ext;
    const WORD got = Args.GetValue(ARG_BACKEXT, ext);
    if (got != AL_OK || interp->IsStopPending())
        return vrb_continue;
    // The word stands in the place of the extension and selects a write without a backup name; a
    // directory argument is then not read.
    if (ext == "NOBACKUP") {
        Signal(ECAT_PROGRESS, KAV_NO_BACKUP, 0);
        if (const File::ioret_t r = file->WritePhysicalFile(); r != File::io_ok)
            Signal(ECAT_FATAL, KAV_ERROR_FILE_WRITE, 2, dat_long, static_cast<LONG>(r), dat_pchar,
                   static_cast<const FileName&>(*file).c_str());
        return vrb_continue;
    }
    // Refused before anything is written, since an empty extension gives no distinct backup name
    // to rely on.
    if (ext.Length() == 0) {
        IncorrectCall();
        return vrb_continue;
    }
    backup.ChangeExt(ext);
    if (Args.QueryArgPresent(ARG_BACKDIR)) {
        TextLine dir;
        if (Args.GetValue(ARG_BACKDIR, dir) != AL_OK || interp->IsStopPending())
            return vrb_continue;
        // Applied after the extension and only on request; otherwise the backup name keeps the
        // directory of the file itself.
        backup.ChangePath(dir);
    }
    // Any status but io_ok is fatal. The message names the current file, not the backup.
    if (const File::ioret_t r = file->WritePhysicalFile(backup); r != File::io_ok)
        Signal(ECAT_FATAL, KAV_ERROR_FILE_WRITE, 2, dat_long, static_cast<LONG>(r), dat_pchar,
               static_cast<const FileName&>(*file).c_str());
    return vrb_continue;
}

// ---- GREP and FIND --------------------------------------------------------

Verb* VERB_GREP::CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args) {
    // The object comes from new as a raw pointer, so whoever calls this has to take ownership.
    return new VERB_GREP(line_num, prog_line, args);
}

Verb* VERB_GREP::TakeInstance(DWORD line_num, TextLine&& prog_line, ArgList&& args) {
    // Moves the line and the arguments into the new object, so the caller must not count on their
    // contents afterwards.
    return new VERB_GREP(line_num, std::move(prog_line), std::move(args));
}

WORD VERB_GREP::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_GRE, REQ_CASEOPT, REQ_DIROPT});
    char letter = '\0';
    if (OptionLetter(ARG_CASEOPT, letter)) {
        if (letter == 'I')
            Case = File::ignore;
        else if (letter == 'R')
            Case = File::respect;
        else
            return IncorrectCall();
    } else {
        // Set in the else branch on each pass, so an absent option gives the default and not the
        // choice of an earlier pass. The default differs from REMARKALL, which ignores case.
        Case = File::respect;
    }
    if (OptionLetter(ARG_DIROPT, letter)) {
        if (letter == 'B')
            Direction = File::backward;
        else if (letter == 'F')
            Direction = File::forward;
        else
            return IncorrectCall();
    } else {
        Direction = File::forward;
    }
    return VRB_NOERROR;
}

WORD VERB_GREP::Execute(Interpreter* interp) {
    Signal(ECAT_PROGRESS, KAV_VERB_EXEC, 1, dat_pchar, VERB_GREP::PENGNAME);
    // pFile and Pattern are members because Search takes no parameters and reads them; both have
    // to be set before it is called.
    pFile = current_file(*this, interp);
    if (!pFile || Args.GetValue(ARG_GRE, Pattern) != AL_OK || interp->IsStopPending())
        return vrb_continue;
    // An empty pattern names nothing to look for.
    if (Pattern.Length() == 0) {
        IncorrectCall();
        return vrb_continue;
    }
    // The return value is dropped: a search without a match raises no message here and sets no
    // RESULT.
    Search();
    return vrb_continue;
}

WORD VERB_GREP::Search() {
    // The pattern is passed as File::gre in each case; the statement's options decide just case
    // and direction.
    return static_cast<WORD>(pFile->Grep(Pattern, Case, File::gre, Direction));
}

Verb* VERB_FIND::CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args) {
    return new VERB_FIND(line_num, prog_line, args);
}

Verb* VERB_FIND::TakeInstance(DWORD line_num, TextLine&& prog_line, ArgList&& args) {
    return new VERB_FIND(line_num, std::move(prog_line), std::move(args));
}

WORD VERB_FIND::Search() {
    return static_cast<WORD>(pFile->Grep(Pattern, Case, File::gre, Direction));
}

// ---- FINDNEXT -------------------------------------------------------------

WORD VERB_FINDNEXT::ValidateArgs(WORD mode) {
    return mode == 1 ? ArgCheck(ARG_N, {}) : VRB_NOERROR;
}

WORD VERB_FINDNEXT::Execute(Interpreter* interp) {
    // GrepNext gets no pattern, so it depends on a search made earlier on this same File object.
    // An RF in between installs a new object.
    if (File* file = current_file(*this, interp); file && !interp->IsStopPending())
        file->GrepNext();
    return vrb_continue;
}

// ---- INSLINE --------------------------------------------------------------

WORD VERB_INSLINE::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_TEXT, REQ_WHERE});
    m_fetched = Args.GetValue(ARG_TEXT, Line) == AL_OK;
    if (!m_fetched)
        return VRB_ERROR;
    char letter = '\0';
    // Reset on each pass; without an option the line goes after the current one, the same as
    // option A.
    Where = File::ins_after;
    if (OptionLetter(ARG_WHERE, letter)) {
        if (letter == 'B')
            Where = File::ins_before;
        else if (letter != 'A')
            return IncorrectCall();
    }
    return VRB_NOERROR;
}

WORD VERB_INSLINE::Execute(Interpreter* interp) {
    VerbExec();
    if (!m_fetched || interp->IsStopPending())
        return vrb_continue;
    if (File* file = current_file(*this, interp))
        file->InsLine(Line, Where);
    return vrb_continue;
}

// ---- REMARKALL ------------------------------------------------------------

WORD VERB_REMARKALL::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_TARGET, REQ_COMMENTOPT, REQ_GREOPT, REQ_CASEOPT});
    // An absent argument leaves the member Comment as it stands, and Execute uses that.
    if (Args.QueryArgPresent(ARG_COMMENTOPT) && Args.GetValue(ARG_COMMENTOPT, Comment) != AL_OK)
        return VRB_ERROR;
    char letter = '\0';
    // The defaults are the reverse of GREP: plain text unless G is given and, below, case ignored
    // unless R is given.
    Kind = File::literal;
    if (OptionLetter(ARG_GREOPT, letter)) {
        if (letter == 'G')
            Kind = File::gre;
        else if (letter != 'F')
            return IncorrectCall();
    }
    Case = File::ignore;
    if (OptionLetter(ARG_CASEOPT, letter)) {
        if (letter == 'R')
            Case = File::respect;
        else if (letter != 'I')
            return IncorrectCall();
    }
    return VRB_NOERROR;
}

WORD VERB_REMARKALL::Execute(Interpreter* interp) {
    VerbExec();
    File* file = current_file(*this, interp);
    TextLine target;
    if (!file || Args.GetArgText(ARG_TARGET, target) != AL_OK || interp->IsStopPending())
        return vrb_continue;
    // Checked before the position is saved, so this return does not leave a PushPos without its
    // PopPos.
    if (target.Length() == 0) {
        IncorrectCall();
        return vrb_continue;
    }
    // The search starts at the top so that matches above the current line are covered too. PopPos
    // afterwards puts the script back on the line where it stood.
    file->PushPos();
    file->MoveTo(File::move_top);
    int found = file->Grep(target, Case, Kind, File::forward);
    // The loop relies on GrepNext going on past the current match, because a remarked line may
    // still contain the target.
    while (found) {
        file->RemarkCurrLine(Comment);
        found = file->GrepNext();
    }
    file->PopPos();
    return vrb_continue;
}

// ---- ECHOFILE -------------------------------------------------------------

WORD VERB_ECHOFILE::ValidateArgs(WORD mode) {
    return mode == 1 ? ArgCheck(ARG_N, {}) : VRB_NOERROR;
}

WORD VERB_ECHOFILE::Execute(Interpreter* interp) {
    File* file = current_file(*this, interp);
    if (!file)
        return vrb_continue;
    // Both settings must be on before Insert writes the listing, which is what they affect.
    file->SetShowCurrent(1);
    file->SetNumberOutput(1);
    std::ostringstream out;
    // Insert with a stream writes the file's text out to it; it adds no lines to the file.
    file->Insert(out);
    std::string listing = out.str();
    // Drops one closing zero character so that the string holds nothing but text. The empty test
    // has to come first, as back() on an empty string is undefined.
    if (!listing.empty() && listing.back() == '\0')
        listing.pop_back();
    // The start and stop messages bracket the listing, which goes out as one event between them.
    Signal(ECAT_PROGRAM, KAV_FILE_START, 0);
    SigEvent(ECAT_PROGRAM, kb_Verb, listing.c_str());
    Signal(ECAT_PROGRAM, KAV_FILE_STOP, 0);
    return vrb_continue;
}

// ---- INSBLANK and REMARKLINE ----------------------------------------------

WORD VERB_INSBLANK::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_INSPOSOPT});
    char letter = '\0';
    Where = File::ins_after;
    if (OptionLetter(ARG_INSPOSOPT, letter)) {
        if (letter == 'B')
            Where = File::ins_before;
        else if (letter != 'A')
            return IncorrectCall();
    }
    return VRB_NOERROR;
}

static bool blank(const TextLine* line) {
    // Strips a copy, leaving the file's line alone, so a line of nothing but white space counts as
    // blank. A null line does not count as blank, which lets INSBLANK insert where there is no
    // neighbour.
    return line && TextLine(*line).StripWhite(stripboth).Length() == 0;
}

WORD VERB_INSBLANK::Execute(Interpreter* interp) {
    VerbExec();
    File* file = current_file(*this, interp);
    if (!file || interp->IsStopPending())
        return vrb_continue;
    // An empty file has no line to compare with, so the blank line goes in at once.
    if (file->Length() == 0) {
        file->InsLine(TextLine(""), Where);
        return vrb_continue;
    }
    // Next to a line that is itself blank nothing is added, so repeating the verb does not pile up
    // blank lines.
    if (blank(file->CurrLine()))
        return vrb_continue;
    file->PushPos();
    // With lines A and B, A current and option A, the neighbour is B and a blank line is inserted
    // between them. Had the neighbour been blank already, the file would stay as it is.
    const TextLine* neighbour = file->MoveTo(Where == File::ins_after ? File::move_next : File::move_prev);
    const bool insert = !blank(neighbour);
    // The position must be restored before InsLine, which works relative to the current line;
    // otherwise the blank line would land beside the neighbour. The neighbour has been judged by
    // then, so its pointer is no longer needed.
    file->PopPos();
    if (insert)
        file->InsLine(TextLine(""), Where);
    return vrb_continue;
}

WORD VERB_REMARKLINE::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_COMMENTOPT});
    // The comment text is optional, as in REMARKALL; only an argument that is present but
    // unreadable is an error.
    if (Args.QueryArgPresent(ARG_COMMENTOPT) && Args.GetValue(ARG_COMMENTOPT, Comment) != AL_OK)
        return VRB_ERROR;
    return VRB_NOERROR;
}

WORD VERB_REMARKLINE::Execute(Interpreter* interp) {
    VerbExec();
    // The file is looked up before the stop is tested, so a missing file is reported even when a
    // stop is pending.
    if (File* file = current_file(*this, interp); file && !interp->IsStopPending())
        file->RemarkCurrLine(Comment);
    return vrb_continue;
}
