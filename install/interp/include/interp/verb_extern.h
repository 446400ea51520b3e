// A statement whose verb lives in another library: resolved through the
// registry, loaded with LoadLibrary and called by its entry's name.
#pragma once

#include "interp/verb.h"

#include "win/types.h"

#include <memory>

// What a verb library exports: called with the verb word (upper case), the
// argument count, a null-ended array of argument texts (freed after the
// call) and the interpreter; 0 means success.
using PFEXTVERB = WORD (*)(const char* word, DWORD argc, char** argv, Interpreter* interp);

class VERB_EXTERN : public Verb {
public:
    VERB_EXTERN(DWORD line_num, const TextLine& prog_line, const ArgList& args, const char* name,
                const char* module, const char* entry);
    VERB_EXTERN(DWORD line_num, const TextLine& prog_line, const ArgList& args, const char* name);
    // The same, taking over the text and arguments.
    VERB_EXTERN(DWORD line_num, TextLine&& prog_line, ArgList&& args, const char* name, const char* module,
                const char* entry);
    VERB_EXTERN(DWORD line_num, TextLine&& prog_line, ArgList&& args, const char* name);
    ~VERB_EXTERN() override;

    const char* VerbName() const override { return "external"; }
    WORD Execute(Interpreter* interp) override;

    bool IsResolved() const { return pModule != nullptr; }
    const char* QueryName() const { return pName.get(); }
    const char* QueryModule() const { return pModule.get(); }
    const char* QueryEntry() const { return pEntry.get(); }

private:
    void Name(const char* name, WORD line);
    void Place(const char* module, const char* entry);
    bool Resolve(Interpreter* interp);
    bool Load(Interpreter* interp);

    FlagSet Flags{0};
    std::unique_ptr<char[]> pName;
    std::unique_ptr<char[]> pModule;
    std::unique_ptr<char[]> pEntry;
    HINSTANCE LibHandle{0};
    PFEXTVERB ProcAddr{nullptr};
};
