// Verb: the statement base, its argument check and the result maps.
#include "interp/verb.h"

#include "interp/interpreter.h"

#include "kit/hard_fail.h"

#include "zelenvw.h"

#include <iomanip>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>

// Supplies what statements have in common: the source line and arguments, the argument check, the
// mapping of result codes, and the error and progress messages. A derived verb calls ArgCheck with
// its own limits and gets back a code, the fatal event having been raised already. The trace line
// and the progress text are built on first use and then kept in the object, so repeated runs of a
// statement do not format them again.
const WORD IMPLEMENTATIONMAXARGS = 20;
const char* const Verb::ClassName = "Verb";

Verb::Verb(DWORD line_num, const TextLine& prog_line, const ArgList& args)
    : LineNum(line_num), ProgLine(prog_line), Args(args) {
    TraceMade();
}

Verb::Verb(DWORD line_num, TextLine&& prog_line, ArgList&& args)
    : LineNum(line_num), ProgLine(std::move(prog_line)), Args(std::move(args)) {
    TraceMade();
}

void Verb::TraceMade() const {
    if (KitBase::Traced(kb_Verb))
        SigEvent(ECAT_DEBUG, kb_Verb, IDM_OBJCTOR, 6, dat_objid, dat_pchar, ClassName, dat_catnext, dat_ulong,
                 static_cast<LONG>(LineNum), dat_catnext, dat_pchar, ProgLine.c_str());
}

Verb::~Verb() {
    TraceDtor(kb_Verb);
}

const char* Verb::GetClassName() const {
    return ClassName;
}

WORD Verb::ValidateArgs(WORD) {
    return VRB_NOERROR;
}

// The list gives one entry per argument position, counted from 1, where nonzero means required:
// {1, 0, 1} demands arguments 1 and 3. Positions past its end are optional. A max_args above
// IMPLEMENTATIONMAXARGS fails whatever the statement holds.
WORD Verb::ArgCheck(DWORD max_args, std::initializer_list<int> required) {
    bool ok = Args.QueryNArgs() <= max_args && max_args <= IMPLEMENTATIONMAXARGS;
    DWORD i = 1;
    for (int req : required) {
        if (ok && req != 0 && !Args.QueryArgPresent(i))
            ok = false;
        ++i;
    }
    return ok ? VRB_NOERROR : IncorrectCall();
}

int Verb::ArgPresent(DWORD n) const {
    KitRequire(n > 0, "verb", 182, "(ArgIndex > 0)");
    return Args.QueryArgPresent(n);
}

LONG Verb::MapHandlerRes(int code) {
    switch (code) {
    case 0:
        return VRB_RES_NO_ERROR;
    case 2:
        return VRB_RES_FILE_NOT_FOUND;
    case 3:
        return VRB_RES_PATH_NOT_FOUND;
    case 5:
        return VRB_RES_ACCESS_DENIED;
    case 15:
        return VRB_RES_INVALID_DRIVE;
    default:
        return VRB_RES_UNKNOWN_ERROR;
    }
}

LONG Verb::Map(copyres_t code) {
    switch (code) {
    case copy_ok:
        return VRB_RES_NO_ERROR;
    case copy_file_not_found:
        return VRB_RES_FILE_NOT_FOUND;
    case copy_access_denied:
        return VRB_RES_ACCESS_DENIED;
    default:
        return VRB_RES_UNKNOWN_ERROR;
    }
}

WORD Verb::IncorrectCall() const {
    Signal(ECAT_FATAL, KAV_INCORRECT_CALL, 2, dat_pchar, VerbName(), dat_ulong, static_cast<LONG>(LineNum));
    return VRB_ERROR;
}

void Verb::VarFailed(LONG result, DWORD n) const {
    TextLine text;
    // Position 0 names no argument, so it is caught before GetArgText is asked. The event is still
    // raised, with a placeholder for the name.
    if (n == 0 || Args.GetArgText(n, text) != AL_OK)
        text = "(unknown)";
    Signal(ECAT_FATAL, KAV_VARFAILED, 3, dat_long, result, dat_pchar, text.c_str(), dat_ulong,
           static_cast<LONG>(LineNum));
}

const std::string& Verb::ExecutionTraceLine() const {
    if (!m_trace_line) {
        std::string number = std::to_string(LineNum);
        if (number.size() < 4)
            number.insert(0, 4 - number.size(), ' ');
        m_trace_line = std::make_unique<std::string>("> " + number + ": " + ProgLine.c_str() + "\n");
    }
    return *m_trace_line;
}

// Most statements raise this notice, so its text is fetched from the
// message file once per verb name, and looked up once per statement.
void Verb::VerbExec() const {
    if (!KitBase::IsEnabled(ECAT_PROGRESS))
        return;
    if (m_exec_text) {
        SigEvent(ECAT_PROGRESS, kb_Verb, m_exec_text->c_str());
        return;
    }
    // Its elements stay where they are while it grows.
    static std::unordered_map<std::string, std::string> texts;
    auto it = texts.find(VerbName());
    if (it == texts.end()) {
        const char* inserts[] = {VerbName()};
        char buffer[BuffLength];
        WORD length = 0;
        // When the text cannot be fetched, the event is raised by its number instead and nothing
        // is cached, so the next run tries again.
        if (ZELGETMESSAGE(inserts, 1, buffer, BuffLength, KAV_VERB_EXEC, KitBase::MsgFile, &length) != 0) {
            Signal(ECAT_PROGRESS, KAV_VERB_EXEC, 1, dat_pchar, VerbName());
            return;
        }
        it = texts.emplace(VerbName(), buffer).first;
    }
    // Points into the static map, which owns the text; entries must therefore not be erased while
    // verbs exist.
    m_exec_text = &it->second;
    SigEvent(ECAT_PROGRESS, kb_Verb, m_exec_text->c_str());
}

// False means the argument is absent, and letter is then untouched. For a present one, letter is
// preset to '\0' because the result of GetValue is not looked at.
bool Verb::OptionLetter(DWORD n, char& letter) const {
    if (!Args.QueryArgPresent(n))
        return false;
    letter = '\0';
    Args.GetValue(n, letter);
    return true;
}

std::ostream& operator<<(std::ostream& out, const Verb& verb) {
    return out << std::setw(4) << verb.LineNum << ": " << verb.ProgLine;
}
