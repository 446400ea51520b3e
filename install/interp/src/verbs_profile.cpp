// ADDINI, DELINI and GETINI: profile files named along DPATH, or the
// default and system profiles of the environment library.
#include "interp/verbs_profile.h"

#include "interp/interpreter.h"

#include "kit/drive_path.h"

#include "zelenvw.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Shared by the name read from the script and the path the search returns: 79 characters and a
// terminator.
constexpr int FILE_BUFFER = 80;
// Placed in the directory of the default profile when a statement names SYSTEM.
constexpr const char* SYSTEM_PROFILE = "QRXSYS.INI";

// The profile a statement works on, closed when the statement is done.
class Profile {
public:
    ~Profile() {
        // Handle 0 is the default profile or a failed open; this object opened neither, so there
        // is nothing to close.
        if (m_handle != 0)
            ZELCLOSEPROFILE(m_handle);
    }
    // Declared because the deleted copy constructor below suppresses the implicit default one.
    // Copying is barred since two objects with one handle would close it twice.
    Profile() = default;
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Resolves argument 1; false (with RESULT set where a code applies) when
    // there is no profile to work on.
    bool Resolve(const ArgList& args, DWORD n, Interpreter* interp);

    // After a successful Resolve, 0 is a usable value that stands for the default profile, not a
    // sign of failure.
    DWORD Handle() const { return m_handle; }
    // Used for messages. The pointer belongs to m_name and is good only while this object lives
    // and is not resolved again.
    const char* Name() const { return m_name.c_str(); }

private:
    bool Open(const std::string& name, Interpreter* interp);

    DWORD m_handle{0};
    std::string m_name;
};

// Asks the environment library for the file name, with size giving the room in the buffer. On
// failure the name is empty; the default profile still works, because it is reached by handle 0
// and the name serves for display.
std::string default_profile() {
    char buffer[256]{};
    DWORD size = sizeof buffer;
    return GETINFO("INIFILE", buffer, &size) == ZELINFO_OK ? std::string(buffer) : std::string();
}

bool Profile::Open(const std::string& name, Interpreter* interp) {
    m_name = name;
    m_handle = ZELOPENPROFILE(0, name.c_str());
    // Callers must stop on false: handle 0 passed on to a read or write would address the default
    // profile instead of the file that was asked for.
    if (m_handle == 0) {
        interp->SetResultValue(VRB_RES_ERR_INI_OPEN);
        return false;
    }
    return true;
}

bool Profile::Resolve(const ArgList& args, DWORD n, Interpreter* interp) {
    // No file, or the word USER: the default profile (handle 0).
    if (!args.QueryArgPresent(n)) {
        m_name = default_profile();
        return true;
    }
    char buffer[FILE_BUFFER]{};
    int size = FILE_BUFFER;
    const WORD got = args.GetValue(n, buffer, size);
    // An overlong name is not refused; the lookup goes on with what the buffer holds. Other
    // failures return without a code, so RESULT keeps the 0 that each of the three verbs sets
    // before resolving.
    if (got != AL_OK && got != AL_BUFFEROVERFLOW)
        return false;
    if (::strcasecmp(buffer, "USER") == 0) {
        m_name = default_profile();
        return true;
    }
    if (::strcasecmp(buffer, "SYSTEM") == 0) {
        std::string name = default_profile();
        // A default profile C:\QRX\USER.INI gives C:\QRX\QRXSYS.INI; slash + 1 keeps the
        // backslash. With no backslash in the name, or no name at all, the bare file name is
        // opened.
        const std::size_t slash = name.rfind('\\');
        name = (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + SYSTEM_PROFILE;
        return Open(name, interp);
    }
    char found[FILE_BUFFER]{};
    // Code 0 opens the path that was found, code 2 opens the name just as the script wrote it, and
    // any other code ends the statement with its own RESULT.
    const WORD r = SEARCHPATH("DPATH", buffer, found, FILE_BUFFER);
    if (r == 0)
        return Open(found, interp);
    if (r == 2)
        return Open(buffer, interp);
    interp->SetResultValue(VRB_RES_ERR_INI_NOT_FOUND);
    return false;
}

void trace_write(const Verb& verb, const char* label, LONG r) {
    // Tracing is tested first, so that no event is built when it is off.
    if (KitBase::Traced(kb_Verb))
        verb.SigEvent(ECAT_DEBUG, kb_Verb, IDM_SHOWVAL, 2, dat_pchar, label, dat_long, r);
}

} // namespace

// ---- ADDINI ---------------------------------------------------------------

WORD VERB_ADDINI::ValidateArgs(WORD mode) {
    if (mode == 1)
        return ArgCheck(ARG_N, {REQ_INIFILE, REQ_ADDAPP, REQ_ADDKEY, REQ_ADDVAL, REQ_ADDOPTS});
    char letter = '\0';
    // The values steer Execute: 0 writes whether or not the key exists, 1 only when it is missing,
    // 2 only when it is there, and 3 writes raw data in either case. Reset on each pass so that no
    // earlier letter remains.
    AddOption = 0;
    if (OptionLetter(ARG_ADDOPTS, letter)) {
        switch (letter) {
        case 'N':
            AddOption = 1;
            break;
        case 'R':
            AddOption = 2;
            break;
        case 'B':
            AddOption = 3;
            break;
        default:
            return IncorrectCall();
        }
    }
    return VRB_NOERROR;
}

WORD VERB_ADDINI::Execute(Interpreter* interp) {
    VerbExec();
    // Set first because several returns below leave without a code of their own, among them an N
    // statement whose key already exists.
    interp->SetResultValue(0);
    Profile profile;
    if (!profile.Resolve(Args, ARG_INIFILE, interp))
        return vrb_continue;
    TextLine section;
    TextLine key;
    if (Args.GetValue(ARG_ADDAPP, section) != AL_OK || Args.GetValue(ARG_ADDKEY, key) != AL_OK)
        return vrb_continue;
    DWORD size = 0;
    const bool exists = ZELQUERYPROFILESIZE(profile.Handle(), section, key, &size) != 0;
    // A skipped write is not an error: with option N and an existing key the statement ends here
    // with RESULT 0, before the value is even fetched.
    if ((AddOption == 1 && exists) || (AddOption == 2 && !exists))
        return vrb_continue;
    TextLine value;
    if (Args.GetValue(ARG_ADDVAL, value) != AL_OK || interp->IsStopPending())
        return vrb_continue;
    BOOL r = 0;
    if (AddOption == 3) {
        // Option B hands over the bytes with an explicit length and, unlike the branch below,
        // sends no message about the value.
        r = ZELWRITEPROFILEDATA(profile.Handle(), section, key, value.c_str(),
                                static_cast<DWORD>(value.Length()));
    } else {
        // Sent before the write, so it appears even when the write then fails.
        Signal(ECAT_PROGRAM, KAV_ADD_INI_VAL, 4, dat_pchar, section.c_str(), dat_pchar, key.c_str(),
               dat_pchar, value.c_str(), dat_pchar, profile.Name());
        r = ZELWRITEPROFILESTRING(profile.Handle(), section, key, value);
    }
    trace_write(*this, "ADDINI result", r);
    // Both write calls return 0 for failure.
    if (r == 0)
        interp->SetResultValue(VRB_RES_ERR_INI_WRITE);
    return vrb_continue;
}

// ---- DELINI ---------------------------------------------------------------

WORD VERB_DELINI::ValidateArgs(WORD mode) {
    return mode == 1 ? ArgCheck(ARG_N, {REQ_INIFILE, REQ_DELAPP, REQ_DELKEY}) : VRB_NOERROR;
}

WORD VERB_DELINI::Execute(Interpreter* interp) {
    VerbExec();
    interp->SetResultValue(0);
    Profile profile;
    if (!profile.Resolve(Args, ARG_INIFILE, interp))
        return vrb_continue;
    TextLine section;
    TextLine key;
    if (Args.GetValue(ARG_DELAPP, section) != AL_OK)
        return vrb_continue;
    // The key is optional. Left empty, it makes the statement apply to the whole section.
    if (Args.QueryArgPresent(ARG_DELKEY) && Args.GetValue(ARG_DELKEY, key) != AL_OK)
        return vrb_continue;
    // The last stop test comes before the message, so an interrupted statement does not announce a
    // deletion.
    if (interp->IsStopPending())
        return vrb_continue;
    // A key argument that yields empty text counts the same as an absent one, and so selects the
    // whole section.
    if (key.Length() > 0)
        Signal(ECAT_PROGRAM, KAV_DEL_INI_KEY, 3, dat_pchar, section.c_str(), dat_pchar, key.c_str(),
               dat_pchar, profile.Name());
    else
        Signal(ECAT_PROGRAM, KAV_DEL_INI_APP, 2, dat_pchar, section.c_str(), dat_pchar, profile.Name());
    DWORD size = 0;
    // Deleting something that does not exist is no error: nothing is written and RESULT stays 0.
    if (ZELQUERYPROFILESIZE(profile.Handle(), section, key, &size) != 0) {
        // Null data with length 0 asks for removal, not for an empty value.
        const BOOL r = ZELWRITEPROFILEDATA(profile.Handle(), section, key, nullptr, 0);
        trace_write(*this, "DELINI result", r);
        if (r == 0)
            interp->SetResultValue(VRB_RES_ERR_INI_WRITE);
    }
    return vrb_continue;
}

// ---- GETINI ---------------------------------------------------------------

WORD VERB_GETINI::ValidateArgs(WORD mode) {
    if (mode == 1) {
        if (ArgCheck(ARG_N, {REQ_INIFILE, REQ_INIAPP, REQ_INIKEY, REQ_VARNAME, REQ_GETOPTS}) != VRB_NOERROR)
            return VRB_ERROR;
        // Execute takes the variable record of this argument without a null test, and relies on
        // this check.
        return Args.QueryArgType(ARG_VARNAME) == ar_varref ? VRB_NOERROR : IncorrectCall();
    }
    char letter = '\0';
    if (OptionLetter(ARG_GETOPTS, letter) && letter != 'B')
        return IncorrectCall();
    return VRB_NOERROR;
}

WORD VERB_GETINI::Execute(Interpreter* interp) {
    VerbExec();
    interp->SetResultValue(0);
    // The variable is emptied before anything can fail, so a script sees empty text, not a value
    // left from earlier, after each early return.
    VariableRecord* target = Args.GetArgRec(ARG_VARNAME)->GetVarRec();
    target->SetVal(TextLine(""));
    Profile profile;
    if (!profile.Resolve(Args, ARG_INIFILE, interp))
        return vrb_continue;
    TextLine section;
    TextLine key;
    if (Args.GetValue(ARG_INIAPP, section) != AL_OK || Args.GetValue(ARG_INIKEY, key) != AL_OK ||
        interp->IsStopPending())
        return vrb_continue;
    DWORD size = 0;
    const BOOL exists = ZELQUERYPROFILESIZE(profile.Handle(), section, key, &size);
    // Assumed until the size query finds the key; the branches below replace it.
    LONG result = VRB_RES_ERR_INI_NO_DATA;
    if (exists != 0) {
        char letter = '\0';
        if (OptionLetter(ARG_GETOPTS, letter)) {
            if (letter == 'B') {
                // The variable stays empty in this case, and RESULT tells the script why.
                SigEvent(ECAT_PROGRAM, kb_Verb, "Reading Binary data types is not yet supported");
                result = VRB_RES_ERR_INI_BIN_DATA;
            } else {
                result = exists;
            }
        } else {
            Signal(ECAT_PROGRAM, KAV_GET_INI_VAL, 3, dat_pchar, section.c_str(), dat_pchar, key.c_str(),
                   dat_pchar, profile.Name());
            // The whole value: a buffer of its full size and a terminator.
            std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
            // A stored size of 5 gives a buffer of 6 zeroed bytes, so the text is terminated even
            // if the call fills only the first 5. As the variable is set from a C string, a zero
            // byte inside the value ends the text there.
            ZELQUERYPROFILESTRING(profile.Handle(), section, key, "", buffer.data(), size + 1);
            target->SetVal(TextLine(buffer.data()));
            result = 0;
        }
    }
    interp->SetResultValue(result);
    return vrb_continue;
}
