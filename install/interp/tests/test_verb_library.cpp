// A verb library for the tests. TALLYENTRY keeps what it was called with in
// the script variable TALLY ("WORD:argc:a|b|c"), counts its calls in
// TALLYCALLS, leaves argc in RESULT, and fails with 5 when its first
// argument is "fail".
#include "interp/interpreter.h"

#include <cstring>
#include <string>

static LONG g_calls = 0;

extern "C" WORD TALLYENTRY(const char* word, DWORD argc, char** argv, Interpreter* interp) {
    std::string seen = std::string(word) + ":" + std::to_string(argc) + ":";
    for (DWORD i = 0; i < argc; ++i)
        seen += std::string(i ? "|" : "") + argv[i];
    if (argv[argc] != nullptr)
        seen += ":not null-ended";
    interp->GetVarPool()->Set(TextLine("TALLY"), TextLine(seen.c_str()));
    interp->GetVarPool()->Set(TextLine("TALLYCALLS"), ++g_calls);
    interp->SetResultValue(static_cast<LONG>(argc));
    return argc > 0 && std::strcmp(argv[0], "fail") == 0 ? 5 : 0;
}
