// The program parser: a script file into the interpreter's statement list.
#pragma once

#include "interp/verb_registry.h"

#include <memory>
#include <vector>

// Turns a script's text into a list of owned Verb objects and answers with a parres_t code. The
// word that starts a statement is resolved through pVId, while its arguments are bound to records
// in two borrowed pools. The statements keep pointers to those records, so a VerbList must not be
// used once its pools are gone.
enum parres_t : WORD {
    PAR_NOERROR = 0,
    PAR_PROGRAM_UNREADABLE = 1,
    PAR_EMPTY_PROGRAM = 2,
    PAR_ILLEGAL_PROGRAM = 3,
    PAR_VERB_ERROR = 4,
};

using VerbList = std::vector<std::unique_ptr<Verb>>;

class Parser : public virtual KavBase {
public:
    Parser(VariablePool* vars, VariablePool* consts);
    ~Parser() override;
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    const char* GetClassName() const override;

    WORD ParseProgram(const char* file_name, VerbList& verbs);
    // The same over a script's text, as the file would read.
    WORD ParseText(const std::string& text, VerbList& verbs);

    Verb* LocateVerb(const char* word, DWORD line_num, const TextLine& prog_line, const ArgList& args) {
        return pVId->LocateVerb(word, line_num, prog_line, args);
    }
    WORD RegExtVerb(const char* name, const char* module, const char* entry) {
        return pVId->RegExtVerb(name, module, entry);
    }

    static const char* const ClassName;

private:
    std::unique_ptr<VerbIdentifier> pVId;
    // Borrowed, not owned: the caller keeps both pools alive as long as the parser.
    VariablePool* pVars{nullptr};
    VariablePool* pConsts{nullptr};
};
