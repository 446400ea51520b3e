// The verbs that edit a variable's text in place: DELSTRING and INSSTRING.
#pragma once

#include "interp/verb.h"

// Declares two statement classes whose first argument names the text to change and whose later
// ones say where and how. Both keep no fields of their own, so Execute has to read the arguments
// again from the list.
class VERB_DELSTRING : public VerbOf<VERB_DELSTRING> {
public:
    using VerbOf::VerbOf;
    static constexpr WORD ARG_N = 3, ARG_STRING = 1, ARG_POSITION = 2, ARG_NUMCHARS = 3, REQ_STRING = 1,
                          REQ_POSITION = 0, REQ_NUMCHARS = 0;
    static constexpr const char* PENGNAME = "delstring";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};

class VERB_INSSTRING : public VerbOf<VERB_INSSTRING> {
public:
    using VerbOf::VerbOf;
    // The destination comes before the source, the reverse of VERB_COPYFILE's order.
    static constexpr WORD ARG_N = 4, ARG_DESTSTRING = 1, ARG_SOURCESTRING = 2, ARG_POSITION = 3,
                          ARG_PADCHAR = 4, REQ_DESTSTRING = 1, REQ_SOURCESTRING = 1, REQ_POSITION = 0,
                          REQ_PADCHAR = 0;
    static constexpr const char* PENGNAME = "insstring";
    WORD ValidateArgs(WORD mode) override;
    WORD Execute(Interpreter* interp) override;
};
