// The common base of every interpreter class, the interpreter's component
// numbers, and the numbers of its messages and traces in the message file.
#pragma once

#include "kit/kit_base.h"

#include <string>
#include <string_view>

enum kavcomp_t : WORD {
    kb_KavBase = 8,
    kb_ArgRecord = 9,
    kb_ArgList = 10,
    kb_Verb = 11,
    kb_VerbRec = 12,
    kb_VerbIden = 13,
    kb_Parser = 14,
    kb_VarRecord = 15,
    kb_VarPool = 16,
    kb_Interpreter = 17,
    kb_ExtVerbRec = 18,
    kav_LastTrace = 21,
};

// Messages (texts in the message file).
enum : WORD {
    KAV_UNKNOWN_KEYWORD = 4200,
    KAV_PROGRAM_LOADED = 4201,
    KAV_BEGIN_EXEC = 4202,
    KAV_EXEC_DONE = 4203,
    KAV_REQUEST_REFUSED = 4204, // a load or run asked for while a run is under way
    KAV_READING_FILE = 4206,
    KAV_INCORRECT_CALL = 4209,
    KAV_NOVALUE = 4210,
    KAV_VARFAILED = 4211,
    KAV_DLL_LOAD_ERROR = 4213,
    KAV_BAD_VAR_NAME = 4214,
    KAV_BAD_INT_CONST = 4215,
    KAV_BAD_STR_CONST = 4216,
    KAV_INVALID_CHAR = 4217,
    KAV_TOKEN_TOO_LONG = 4218,
    KAV_PROC_LOAD_ERROR = 4219,
    KAV_VARREADONLY = 4220,
    KAV_UNEXPECTED_ERR = 4221,
    KAV_PARSE_EOF = 4223,
    KAV_ERROR_FILE_READ = 4225,
    KAV_ERROR_FILE_WRITE = 4226,
    KAV_NO_BACKUP = 4227,
    KAV_FILE_START = 4228,
    KAV_FILE_STOP = 4229,
    KAV_EXTERN_ERROR = 4230,
    KAV_VERB_EXEC = 4231,
    KAV_CHDIR_FAILED = 4232,
    KAV_FILE_NOT_FOUND = 4233,
    KAV_COPY_ACCESS_DENIED = 4234,
    KAV_UNKNOWN_VERB_ERROR = 4235,
    KAV_PATH_NOT_FOUND = 4236,
    KAV_MKDIR_ACCESS_DENIED = 4237,
    KAV_UNEXPECTED_FILETYPE = 4238,
    KAV_ADD_INI_VAL = 4250,
    KAV_DEL_INI_KEY = 4251,
    KAV_DEL_INI_APP = 4252,
    KAV_GET_INI_VAL = 4253,
};

// Traces (category ECAT_DEBUG, passed only for traced components).
enum : WORD {
    IDM_OBJCTOR = 4600,
    IDM_OBJDTOR = 4601,
    IDM_BASECTOR = 4602,
    IDM_BASEDTOR = 4603,
    IDM_FUNCCALL = 4604,
    IDM_FUNCCALL_LINK = 4605,
    IDM_FUNCCALL_CURRENT = 4606,
    IDM_FUNCCALL_INSLINE = 4607,
    IDM_READFILE_LINESREAD = 4608,
    IDM_OBJCTOR_2 = 4609,
    IDM_FUNCCALL_CREATEINST = 4610,
    IDM_CALLER_ERROR = 4611,
    IDM_NO_PROGRAM = 4612,
    IDM_BINARYOP = 4613,
    IDM_SHOWVAL = 4614,
};

class KavBase : public virtual KitBase {
public:
    ~KavBase() override = default;

protected:
    // Entry ("Label...") or exit ("...Label") trace of an operation with
    // its arguments or result, built only when the component is traced.
    template <typename MakeText>
    void TraceCall(WORD component, const char* label, MakeText&& make_text) const {
        if (!KitBase::Traced(component))
            return;
        const std::string text = make_text();
        const std::string_view l = label;
        if (l.size() >= 3 && l.substr(l.size() - 3) == "...")
            SigEvent(ECAT_DEBUG, component, IDM_FUNCCALL, 4, dat_objid, dat_pchar, label, dat_pchar,
                     text.c_str(), dat_ellip);
        else
            SigEvent(ECAT_DEBUG, component, IDM_FUNCCALL, 4, dat_objid, dat_pchar, label, dat_pchar,
                     text.c_str(), dat_pchar, "");
    }
    // "Name..." with the arguments before the operation and "...Name" with
    // its result after it; answers the operation's result.
    template <typename Body, typename ArgText, typename ResultText>
    auto TraceAround(WORD component, const char* name, ArgText&& args, Body&& body,
                     ResultText&& result) const {
        if (!KitBase::Traced(component))
            return body();
        TraceCall(component, (std::string(name) + "...").c_str(), args);
        const auto r = body();
        TraceCall(component, ("..." + std::string(name)).c_str(), [&] { return result(r); });
        return r;
    }
    void TraceCtor(WORD component, const char* what) const;
    void TraceDtor(WORD component) const;
};
