// VERB_EXTERN: resolving, loading and calling a verb of another library.
#include "interp/verb_extern.h"

#include "interp/interpreter.h"

#include "kit/hard_fail.h"

#include "win/kernel.h"

#include <cctype>
#include <cstring>
#include <utility>

// Runs a statement whose code lives in a dynamic library. A verb is built either with its library
// and entry or with a name alone, and in the second case Execute first asks the interpreter for
// the other two. Execute then loads the library, at most once with success, and calls the entry
// with the arguments as a C array. Names and entries are kept in upper case, the library name as
// given, each in a copy the verb owns.
static std::unique_ptr<char[]> copy_text(const char* text, bool upper) {
    const std::size_t n = std::strlen(text);
    auto out = std::make_unique<char[]>(n + 1);
    // Running up to and including n copies the terminator as well.
    for (std::size_t i = 0; i <= n; ++i)
        out[i] = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))) : text[i];
    return out;
}

VERB_EXTERN::VERB_EXTERN(DWORD line_num, const TextLine& prog_line, const ArgList& args, const char* name,
                         const char* module, const char* entry)
    : Verb(line_num, prog_line, args) {
    Name(name, 62);
    Place(module, entry);
}

VERB_EXTERN::VERB_EXTERN(DWORD line_num, const TextLine& prog_line, const ArgList& args, const char* name)
    : Verb(line_num, prog_line, args) {
    Name(name, 99);
}

VERB_EXTERN::VERB_EXTERN(DWORD line_num, TextLine&& prog_line, ArgList&& args, const char* name,
                         const char* module, const char* entry)
    : Verb(line_num, std::move(prog_line), std::move(args)) {
    Name(name, 62);
    Place(module, entry);
}

VERB_EXTERN::VERB_EXTERN(DWORD line_num, TextLine&& prog_line, ArgList&& args, const char* name)
    : Verb(line_num, std::move(prog_line), std::move(args)) {
    Name(name, 99);
}

void VERB_EXTERN::Name(const char* name, WORD line) {
    KitRequire(name != nullptr, "v_extern", line, "(inName != NULL)");
    pName = copy_text(name, true);
}

// A resolved verb's library and entry.
void VERB_EXTERN::Place(const char* module, const char* entry) {
    KitRequire(module != nullptr, "v_extern", 63, "(inModule != NULL)");
    KitRequire(entry != nullptr, "v_extern", 64, "(inEntry != NULL)");
    pModule = copy_text(module, false);
    pEntry = copy_text(entry, true);
}

VERB_EXTERN::~VERB_EXTERN() = default;

// Looks the name up again at run time, so a verb registered after this statement was built can
// still be found. A result that is not a resolved VERB_EXTERN, such as a built-in verb, counts as
// unknown. The located verb is temporary, hence the copies of its strings.
bool VERB_EXTERN::Resolve(Interpreter* interp) {
    std::unique_ptr<Verb> fresh(interp->LocateVerb(pName.get(), LineNum, ProgLine, Args));
    auto* ext = dynamic_cast<VERB_EXTERN*>(fresh.get());
    if (!ext || !ext->IsResolved()) {
        Signal(ECAT_FATAL, KAV_UNKNOWN_KEYWORD, 2, dat_pchar, pName.get(), dat_ulong,
               static_cast<LONG>(LineNum));
        return false;
    }
    pModule = copy_text(ext->pModule.get(), false);
    pEntry = copy_text(ext->pEntry.get(), true);
    return true;
}

bool VERB_EXTERN::Load(Interpreter* interp) {
    const HINSTANCE handle = LoadLibrary(pModule.get());
    // Values up to 32 are error codes rather than handles; the code goes into the message.
    if (handle <= 32) {
        Signal(ECAT_FATAL, KAV_DLL_LOAD_ERROR, 3, dat_ulong, static_cast<LONG>(handle), dat_pchar,
               pModule.get(), dat_pchar, "\"\"");
        return false;
    }
    if (!interp->SaveModuleHandle(handle)) {
        // The interpreter holds as many libraries as it may: this one is
        // let go again and the verb is not run.
        FreeLibrary(handle);
        Signal(ECAT_FATAL, KAV_DLL_LOAD_ERROR, 3, dat_ulong, LONG{0}, dat_pchar, pModule.get(), dat_pchar,
               "\"\"");
        return false;
    }
    ProcAddr = reinterpret_cast<PFEXTVERB>(GetProcAddress(handle, pEntry.get()));
    if (!ProcAddr) {
        Signal(ECAT_FATAL, KAV_PROC_LOAD_ERROR, 3, dat_ulong, LONG{0}, dat_pchar, pEntry.get(), dat_pchar,
               pModule.get());
        return false;
    }
    LibHandle = handle;
    // Bit 0 means loaded. It is set only after ProcAddr is known, so Execute can call through the
    // pointer whenever the bit is on.
    Flags.SetF(0);
    return true;
}

// Returns vrb_continue on every path. A verb that cannot be resolved or loaded, or that fails, is
// reported only through the events.
WORD VERB_EXTERN::Execute(Interpreter* interp) {
    TraceCall(kb_Verb, "Execute...", [&] { return pName.get(); });
    if (!IsResolved() && !Resolve(interp))
        return vrb_continue;
    if (!Flags.TestF(0) && !Load(interp))
        return vrb_continue;
    DWORD argc = 0;
    char** argv = nullptr;
    Args.GetArgStruct(argc, argv);
    const WORD r = ProcAddr(pName.get(), argc, argv, interp);
    // The strings and the array belong to this function once GetArgStruct has filled them in, so
    // the called verb must not free them or keep pointers to them.
    for (DWORD i = 0; i < argc; ++i)
        delete[] argv[i];
    delete[] argv;
    // The result is read as signed for the message: 0xFFFF is shown as -1.
    if (r != 0)
        Signal(ECAT_ERROR, KAV_EXTERN_ERROR, 2, dat_long, static_cast<LONG>(static_cast<short>(r)), dat_pchar,
               pName.get());
    TraceCall(kb_Verb, "...Execute", [] { return "0"; });
    return vrb_continue;
}
