// FileContents and FC_Text: a text file's lines, the cursor, search, line
// insertion and removal, remarks, and reading and listing the lines.
#include "kit/file_contents.h"

#include "kit/hard_fail.h"
#include "trace.h"

#include <istream>
#include <ostream>
#include <string>

using kit_trace::CallTrace;

// Holds a text file as a list of heap-made lines, with Iter as the cursor that moves, searches,
// remarks and deletions work from. Extract fills the list and sets the cursor on the first line.
// Grep compiles its pattern into LastFind and notes the direction in LastDir, and GrepNext reuses
// both from the neighbouring line. A hit leaves the cursor on the line found, while a miss puts it
// back.
const char* const FileContents::ClassName = "FileContents";
const char* const FC_Text::ClassName = "FC_Text";

FileContents::~FileContents() = default;

const char* FileContents::GetClassName() const { return ClassName; }

std::unique_ptr<FileContents> FileContents::InstantiateContents(const FileName&, File::class_t kind) {
    if (kind == File::text)
        return std::make_unique<FC_Text>();
    return nullptr;
}

WORD FileContents::Map(File::srchcase_t how) { return how == File::ignore ? FR_IGNORECASE : FR_RESPECTCASE; }

// The list holds plain pointers to lines made on the heap, so they are deleted here, while Lines
// still exists.
FC_Text::~FC_Text() { Lines.DeleteList(ll_deletecontents); }

const char* FC_Text::GetClassName() const { return ClassName; }

static std::string num(long n) { return std::to_string(n); }
static std::string line_text(const TextLine* line) { return line ? line->c_str() : "void"; }

// The hard fail does not return, so no value is needed; Length gives the number of lines.
DWORD FC_Text::Size() { RAISEHARDFAIL("fc_text.cpp", 72, "FC_Text::Size() is not supported yet."); }

int FC_Text::Length() {
    CallTrace t(*this, kb_FC_Text, "Length", [] { return std::string("void"); });
    const int n = Lines.Size();
    t.Exit([&] { return num(n); });
    return n;
}

bool FC_Text::At(File::location_t where) {
    CallTrace t(*this, kb_FC_Text, "At", [&] { return std::string(File::Text(where)); });
    bool r = false;
    if (where == File::top)
        r = Iter.At(ll_head);
    else if (where == File::bottom)
        r = Iter.At(ll_tail);
    t.Exit([&] { return num(r); });
    return r;
}

TextLine* FC_Text::MoveTo(File::movetarget_t to) {
    CallTrace t(*this, kb_FC_Text, "MoveTo", [&] { return std::string(File::Text(to)); });
    TextLine* line = nullptr;
    switch (to) {
    case File::move_top:
        line = Iter.Move(ll_tohead);
        break;
    case File::move_bottom:
        line = Iter.Move(ll_totail);
        break;
    case File::move_next:
        line = Iter.Move(ll_tonext);
        break;
    case File::move_prev:
        line = Iter.Move(ll_toprev);
        break;
    default:
        // The 3 counts insert codes, not arguments: two texts and one number, each code followed
        // by its value. The cursor stays where it was, and null is returned if the handler comes
        // back.
        SigEvent(ECAT_FATAL, kb_FC_Text, KB_BAD_INTERNAL_ARG, 3, dat_pchar, "FC_Text", dat_pchar, "MoveTo", dat_long,
                 static_cast<LONG>(to));
        break;
    }
    t.Exit([&] { return line_text(line); });
    return line;
}

TextLine* FC_Text::CurrLine() { return Iter.Get(); }

ll_saveres_t FC_Text::PushPos() { return Iter.PushPos(); }

ll_saveres_t FC_Text::PopPos() { return Iter.PopPos(); }

int FC_Text::Search(File::direction_t dir, const DListIterator<TextLine>& origin) {
    const ll_move_t step = dir == File::backward ? ll_toprev : ll_tonext;
    for (TextLine* line = Iter.Get(); line; line = Iter.Move(step)) {
        // Match needs a start position and writes the span back; here only whether the line
        // matches counts, so both values are dropped.
        int start = 1, end = 0;
        if (LastFind.Match(line->c_str(), start, end))
            return 1;
    }
    Iter = origin;
    return 0;
}

int FC_Text::Grep(const TextLine& pattern, File::srchcase_t how, File::srchtarget_t target, File::direction_t dir) {
    CallTrace t(*this, kb_FC_Text, "Grep", [&] {
        return kit_trace::Args({ pattern.c_str(), File::Text(how), File::Text(target), File::Text(dir) });
    });
    int r = 0;
    // An unknown target leaves LastFind and LastDir alone, so GrepNext would still repeat the
    // earlier search.
    if (target == File::literal || target == File::gre) {
        if (target == File::literal)
            LastFind.SetLiteralPattern(pattern.c_str(), Map(how));
        else
            LastFind.SetGRE(pattern.c_str(), Map(how));
        LastDir = dir;
        // Copied before Search moves Iter, since this copy is what a miss restores.
        const DListIterator<TextLine> origin(Iter);
        r = Search(dir, origin);
    } else {
        SigEvent(ECAT_FATAL, kb_FC_Text, KB_BAD_INTERNAL_ARG, 3, dat_pchar, "FC_Text", dat_pchar, "Grep", dat_long,
                 static_cast<LONG>(target));
    }
    t.Exit([&] { return num(r); });
    return r;
}

int FC_Text::GrepNext() {
    CallTrace t(*this, kb_FC_Text, "GrepNext", [] { return std::string("void"); });
    int r = 0;
    // With no valid pattern there is nothing to repeat: an error event goes out, the cursor stays
    // and the answer is 0.
    if (!LastFind.IsValid()) {
        SigEvent(ECAT_ERROR, kb_FC_Text, KB_NO_PREVIOUS_GREP, 0);
    } else {
        const DListIterator<TextLine> origin(Iter);
        // Search includes the current line, so without this step the last hit would be found
        // again. At the end of the list there is no neighbour, and the cursor is put back on the
        // line it had.
        if (Iter.Move(LastDir == File::backward ? ll_toprev : ll_tonext))
            r = Search(LastDir, origin);
        else
            Iter = origin;
    }
    t.Exit([&] { return num(r); });
    return r;
}

int FC_Text::DelLine() {
    CallTrace t(*this, kb_FC_Text, "DelLine", [] { return std::string("void"); });
    int r = 1;
    // Remove only unlinks the line and hands it over, so it is deleted here. The answer is 0 for a
    // deleted line and 1 when there was none.
    if (TextLine* line = Iter.Remove(ll_curr)) {
        delete line;
        r = 0;
    }
    t.Exit([&] { return num(r); });
    return r;
}

int FC_Text::InsLine(const TextLine& text, File::instarget_t where) {
    CallTrace t(*this, kb_FC_Text, "InsLine", [&] { return kit_trace::Args({ text.c_str(), num(where) }); });
    // The list gets its own copy of the text. Each valid case releases it to the list; with an
    // unknown place the unique_ptr still owns it and frees it, and the answer is 1.
    auto line = std::make_unique<TextLine>(text);
    int r = 0;
    switch (where) {
    case File::ins_top:
        Lines.Add(line.release(), ll_head);
        break;
    case File::ins_bottom:
        Lines.Add(line.release(), ll_tail);
        break;
    case File::ins_before:
        Iter.Add(line.release(), ll_prev);
        break;
    case File::ins_after:
        Iter.Add(line.release(), ll_next);
        break;
    default:
        r = 1;
        break;
    }
    Iter.InitReset();
    t.Exit([&] { return num(r); });
    return r;
}

// Without a current line nothing changes and the answer is 1.
int FC_Text::RemarkCurrLine(const TextLine& comment) {
    CallTrace t(*this, kb_FC_Text, "RemarkCurrLine", [&] { return std::string(comment.c_str()); });
    TextLine* line = Iter.Get();
    int r = line ? 0 : 1;
    if (line) {
        // Word returns a separate text, so Upper does not touch the line. A line starting with
        // "rem" already counts as a remark and stays as it is, with answer 0, while "REMOVE X" is
        // still remarked.
        TextLine first = line->Word(1);
        if (std::string(first.Upper().c_str()) != "REM") {
            std::string remark = "REM ";
            // StripWhite edits in place, hence the temporary copy. The line "  PAUSE " with
            // comment "old" becomes "REM PAUSE - old", and with an empty comment "REM PAUSE".
            remark += TextLine(*line).StripWhite(stripboth).c_str();
            if (comment.c_str()[0] != '\0') {
                remark += " - ";
                remark += comment.c_str();
            }
            line->SetContents(remark.c_str());
        }
    }
    t.Exit([&] { return line_text(line); });
    return r;
}

std::ostream& FC_Text::Insert(std::ostream& out, WORD mark, WORD number) {
    Iter.StrPrint(out, mark, number);
    return out;
}

std::istream& FC_Text::Extract(std::istream& in) {
    CallTrace t(*this, kb_FC_Text, "Extract", [] { return std::string("void"); });
    // The old lines go first, so reading again replaces the contents instead of adding to them.
    Lines.DeleteList(ll_deletecontents);
    while (in.good()) {
        auto line = std::make_unique<TextLine>();
        // A failed read ends the loop before the line is added, and the unique_ptr frees it.
        // Reaching the end of the stream alone is not a failure, so a last line read without one
        // is kept.
        if (!line->Extract(in))
            break;
        Lines.Add(line.release(), ll_tail);
    }
    // The lines were added through the list and not the cursor, so the cursor is set on the first
    // one here.
    Iter.Move(ll_tohead);
    t.Exit([&] { return num(Lines.Size()); });
    return in;
}
