// The arguments of one statement: split at commas outside double quotes,
// classified by their first character and bound to variable or literal
// records of the interpreter's two pools.
#pragma once

#include "interp/memory_group.h"
#include "interp/variable_pool.h"

#include <iosfwd>
#include <vector>

enum ar_arg_t : WORD { ar_null = 0, ar_strconst = 1, ar_numconst = 2, ar_varref = 3, ar_bad = 4 };

enum arres_t : WORD {
    AR_OK = 0,
    AR_BUFFEROVERFLOW = 1,
    AR_NOVALUE = 2,
    AR_DOMAINERROR = 3,
    AR_VAROTHERERROR = 4
};

enum alres_t : WORD {
    AL_OK = 0,
    AL_NOSUCHARG = 1,
    AL_NOVALUE = 2,
    AL_DOMAINERROR = 3,
    AL_ARGRECERROR = 3,
    AL_BUFFEROVERFLOW = 4,
    AL_ILLEGAL_CHAR = 5,
};

constexpr int AL_MAXTOKLENG = 500;

class ArgRecord : public virtual KavBase {
public:
    ArgRecord(ar_arg_t type, int offset, int length, VariableRecord* var);
    ArgRecord(const ArgRecord& other);
    ~ArgRecord() override;

    const char* GetClassName() const override;

    WORD GetArgText(TextLine& out) const;
    TextLine GetVarName() const;
    ar_arg_t QueryArgType() const { return Type; }
    int QueryArgLength() const { return Length; }
    int QueryEvalLength() const;
    WORD GetVal(TextLine& out) const;
    WORD GetVal(LONG& out) const;
    VariableRecord* GetVarRec() const;
    int QueryOffset() const { return Offset; }

    static const char* Text(ar_arg_t type);
    static WORD Map(WORD record_code);

    friend std::ostream& operator<<(std::ostream& out, const ArgRecord& rec);

    static const char* const ClassName;

private:
    friend class ArgList;

    VariableRecord* pVar{nullptr};
    ar_arg_t Type{ar_null};
    int Offset{0};
    int Length{0};
};

class ArgList : public virtual KavBase {
public:
    ArgList(DWORD line_num, const TextLine& prog_line, VariablePool* vars, VariablePool* consts);
    ArgList(const ArgList& other);
    // A copy that takes the other's statement text and records instead of
    // copying them, numbered and traced as a copy is: for a list handed over
    // by the parser.
    ArgList(ArgList&& other);
    ArgList& operator=(const ArgList&) = delete;
    ~ArgList() override;

    const char* GetClassName() const override;

    WORD ParseLine(VariablePool* vars, VariablePool* consts);

    DWORD QueryNArgs() const;
    int QueryArgPresent(DWORD n) const;
    WORD QueryArgType(DWORD n) const;
    int QueryArgLength(DWORD n) const;
    int QueryEvalLength(DWORD n) const;
    int QueryTotalEvalLength() const;

    WORD GetValue(DWORD n, LONG& out) const;
    WORD GetValue(DWORD n, TextLine& out) const;
    WORD GetValue(DWORD n, char* buffer, int& size) const;
    WORD GetValue(DWORD n, char& out) const;
    WORD GetArgText(DWORD n, TextLine& out) const;
    ArgRecord* GetArgRec(DWORD n) const;
    // argc and a null-ended copy of every argument's text; the caller frees
    // each text and the array with delete[].
    void GetArgStruct(DWORD& argc, char**& argv) const;

    DWORD LineNum() const { return m_line_num; }
    const TextLine& SourceLine() const { return m_source_line; }

    static WORD Map(WORD arg_code);

    friend std::ostream& operator<<(std::ostream& out, const ArgList& list);

    static const char* const ClassName;

private:
    using RecordList = std::vector<ArgRecord, GroupAllocator<ArgRecord, MemoryGroup::Statements>>;
    static RecordList Handed(RecordList& records);
    void Add(ar_arg_t type, int offset, int length, VariableRecord* var, bool steps_seen);
    WORD Tokenize(VariablePool* vars, VariablePool* consts);
    const ArgRecord* Present(DWORD n, int line) const;
    template <typename T> WORD Fetch(DWORD n, int line, T& out) const;
    WORD NoValue(const ArgRecord& rec) const;

    DWORD m_line_num{0};
    // The room the list would have if every record had been copied in,
    // growing as a vector grows (see Add).
    DWORD m_would_hold{0};
    TextLine m_source_line;
    RecordList Args;
};
