// ArgRecord and ArgList: the statement tokenizer, the binding of arguments
// to variable and literal records, and the accessors verbs read them by.
#include "interp/arg_list.h"

#include "kit/hard_fail.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

// Cuts a statement's source line into arguments and answers questions about them by number. The
// ArgList constructor runs ParseLine, which passes the verb word and splits the rest at commas
// outside quotes; each piece becomes an ArgRecord pointing at a record made in the variable or the
// constant pool. Accessors go through Present to find a record, and Map turns variable codes into
// record codes and those into list codes. The lists share pool records without owning them, so the
// pools must outlive them. Object numbering is kept the same whether or not tracing is on.
const char* const ArgRecord::ClassName = "ArgRec";
const char* const ArgList::ClassName = "ArgList";

// A trace's text of a fetched value: the value, or "no value" when the
// fetch failed.
static std::string fetched(WORD code, WORD ok, const std::string& value) {
    return code == ok ? value : "no value";
}

static std::string arg_number(DWORD n) {
    return std::to_string(n);
}

// ---- ArgRecord ------------------------------------------------------------

ArgRecord::ArgRecord(ar_arg_t type, int offset, int length, VariableRecord* var)
    : pVar(var), Type(type), Offset(offset), Length(length) {
    // Holds for every record: a null argument has length 0 and no variable, any other kind has
    // both. NoValue relies on this when it uses the variable without a null test.
    KitRequire(type != ar_bad, "argrec", 53, "(inType != ar_bad)");
    // The tokenizer cannot produce offset 0, because at least one blank or one character of the
    // verb word comes first; in SAY hi the argument starts at 4.
    KitRequire(offset > 0, "argrec", 54, "(inOffset > 0)");
    if (type != ar_null) {
        KitRequire(length > 0, "argrec", 56, "(inLeng > 0)");
        KitRequire(var != nullptr, "argrec", 57, "(pinVar != NULL)");
    } else {
        KitRequire(length == 0, "argrec", 60, "(inLeng == 0)");
        KitRequire(var == nullptr, "argrec", 61, "(pinVar == NULL)");
    }
    TraceCtor(kb_ArgRecord, Text(type));
}

// The copy points at the same VariableRecord, so a value changed through one record is seen
// through the other.
ArgRecord::ArgRecord(const ArgRecord& other)
    : KitBase(other), KavBase(other), pVar(other.pVar), Type(other.Type), Offset(other.Offset),
      Length(other.Length) {
    TraceCtor(kb_ArgRecord, Text(Type));
}

// Leaves the variable record alone; copies share it, and deleting it here would free it more than
// once.
ArgRecord::~ArgRecord() {
    TraceDtor(kb_ArgRecord);
}

const char* ArgRecord::GetClassName() const {
    return ClassName;
}

WORD ArgRecord::GetArgText(TextLine& out) const {
    return TraceAround(
        kb_ArgRecord, "GetArgText", [] { return std::string(); },
        [&]() -> WORD {
            // Gives the record's name, not its value, so it works for a variable that has no value
            // yet.
            out = pVar ? pVar->NameRef() : TextLine::TLNULL();
            return 0;
        },
        [&](WORD) { return std::string(out.c_str()); });
}

TextLine ArgRecord::GetVarName() const {
    return TraceAround(
        kb_ArgRecord, "GetVarName", [] { return std::string(); },
        [&] { return pVar ? pVar->GetName() : TextLine(); },
        [](const TextLine& name) { return std::string(name.c_str()); });
}

VariableRecord* ArgRecord::GetVarRec() const {
    TraceCall(kb_ArgRecord, "GetVarRec", [&] { return pVar ? pVar->NameRef().c_str() : "NULL"; });
    return pVar;
}

int ArgRecord::QueryEvalLength() const {
    return pVar ? pVar->ValLength() : 0;
}

// A null argument answers AR_NOVALUE and leaves out as it was, the same code as for a variable
// without a value.
WORD ArgRecord::GetVal(TextLine& out) const {
    return TraceAround(
        kb_ArgRecord, "GetVal<string>", [] { return std::string(); },
        [&] { return pVar ? Map(pVar->GetVal(out)) : static_cast<WORD>(AR_NOVALUE); },
        [&](WORD r) { return fetched(r, AR_OK, out.c_str()); });
}

WORD ArgRecord::GetVal(LONG& out) const {
    const WORD r = pVar ? Map(pVar->GetVal(out)) : static_cast<WORD>(AR_NOVALUE);
    TraceCall(kb_ArgRecord, "GetVal<int>", [&] { return fetched(r, AR_OK, std::to_string(out)); });
    return r;
}

const char* ArgRecord::Text(ar_arg_t type) {
    switch (type) {
    case ar_null:
        return "nullarg";
    case ar_strconst:
        return "string";
    case ar_numconst:
        return "number";
    case ar_varref:
        return "variable";
    default:
        return "bad";
    }
}

// Codes not listed here collapse into AR_VAROTHERERROR, so a new variable code needs its own case
// to stay distinct.
WORD ArgRecord::Map(WORD code) {
    switch (code) {
    case VAR_OK:
        return AR_OK;
    case VAR_BUFFEROVERFLOW:
        return AR_BUFFEROVERFLOW;
    case VAR_DOMAINERROR:
        return AR_DOMAINERROR;
    case VAR_NOVALUE:
        return AR_NOVALUE;
    default:
        return AR_VAROTHERERROR;
    }
}

std::ostream& operator<<(std::ostream& out, const ArgRecord& rec) {
    if (rec.pVar)
        out << rec.pVar->NameRef();
    // The empty first argument of COPYFILE ,b prints as nullarg(9,0): offset 9 in the line, length
    // 0.
    return out << ' ' << ArgRecord::Text(rec.Type) << '(' << rec.Offset << ',' << rec.Length << ") ";
}

// ---- ArgList --------------------------------------------------------------

ArgList::ArgList(DWORD line_num, const TextLine& prog_line, VariablePool* vars, VariablePool* consts)
    : m_line_num(line_num), m_source_line(prog_line) {
    KitRequire(line_num > 0, "arglist", 78, "(LineNum > 0)");
    KitRequire(prog_line.Length() > 0, "arglist", 79, "(ProgLine != TextLine::tlNull)");
    KitRequire(vars != nullptr, "arglist", 80, "(pVars != NULL)");
    KitRequire(consts != nullptr, "arglist", 81, "(pConsts != NULL)");
    TraceCtor(kb_ArgList, m_source_line.c_str());
    // The result code is not kept; after an illegal first character the constructed list is simply
    // empty.
    ParseLine(vars, consts);
}

// A copied vector is taken to have just enough room for its records, so the room it would hold
// equals the size and the next record added counts as a growth.
ArgList::ArgList(const ArgList& other)
    : KitBase(other), KavBase(other), m_line_num(other.m_line_num),
      m_would_hold(static_cast<DWORD>(other.Args.size())), m_source_line(other.m_source_line), Args(other.Args) {
    TraceCtor(kb_ArgList, m_source_line.c_str());
}

// Members are initialised in the order of their declaration, so m_would_hold has to be declared
// before Args: Handed may empty the other list, and its size would then read as 0.
ArgList::ArgList(ArgList&& other)
    : KitBase(other), KavBase(other), m_line_num(other.m_line_num),
      m_would_hold(static_cast<DWORD>(other.Args.size())), m_source_line(std::move(other.m_source_line)),
      Args(Handed(other.Args)) {
    TraceCtor(kb_ArgList, m_source_line.c_str());
}

// The records of a list handed over. While their constructions and
// destructions are traced, copies, as a copy of the list makes (the other
// list's records are then destroyed with it, traced). Else the records
// themselves, each taking the number its copy would have had.
ArgList::RecordList ArgList::Handed(RecordList& records) {
    if (KitBase::Traced(kb_ArgRecord))
        return records;
    // Moving the vector hands over its storage without constructing any ArgRecord, so no number is
    // used up until the loop below.
    RecordList taken = std::move(records);
    records.clear();
    for (ArgRecord& rec : taken)
        rec.TakeNextNumber();
    return taken;
}

ArgList::~ArgList() {
    TraceDtor(kb_ArgList);
}

const char* ArgList::GetClassName() const {
    return ClassName;
}

static bool is_white(char c) {
    // The cast matters: isspace is undefined for a negative char, which bytes from 128 up can be.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

WORD ArgList::ParseLine(VariablePool* vars, VariablePool* consts) {
    const WORD r = Tokenize(vars, consts);
    TraceCall(kb_ArgList, "ParseLine",
              [&] { return std::to_string(Args.size()) + " arguments, " + std::to_string(r); });
    return r;
}

// A record made and copied into the list, the list growing by copies as a
// vector grows, each step numbered and, with ArgRecord traced, traced. While
// not traced nobody sees those steps: the record is made in its place, in
// room reserved for the statement, and the numbers the steps would have
// taken are passed over, so that every later object is numbered as before.
void ArgList::Add(ar_arg_t type, int offset, int length, VariableRecord* var, bool steps_seen) {
    // The separate record and the push_back are deliberate; an emplace_back would take fewer
    // numbers and show fewer trace steps.
    if (steps_seen) {
        const ArgRecord rec(type, offset, length, var);
        Args.push_back(rec);
        m_would_hold = static_cast<DWORD>(Args.capacity());
        return;
    }
    // Read before the insertion, because the growth test below asks whether the list was full at
    // that moment.
    const std::size_t size = Args.size();
    Args.emplace_back(type, offset, length, var);
    KitBase::NumObj += 1; // the copy into the list
    // Mimics a vector that doubles. Starting from room for 0, the room goes 1, 2, 4, 8, and the
    // growths copy 0, 1, 2 and 4 records. Five arguments thus pass over 7 numbers for growth,
    // besides 5 for the copies into the list. The max covers the step from 0 to 1.
    if (size == m_would_hold) {
        KitBase::NumObj += static_cast<DWORD>(size); // the copies of a list that grows
        m_would_hold = static_cast<DWORD>(size + std::max<std::size_t>(size, 1));
    }
}

WORD ArgList::Tokenize(VariablePool* vars, VariablePool* consts) {
    const std::string_view text = m_source_line.c_str();
    const LONG line = static_cast<LONG>(m_line_num);
    // Runs over the whole line before any splitting, so such a byte is reported inside a quoted
    // string or the verb word too.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 128)
            SigEvent(ECAT_FATAL, kb_ArgList, KAV_INVALID_CHAR, 2, dat_char, c, dat_ulong, line);

    // Passes leading blanks, the verb word and the blanks after it. Only white space ends the
    // word, so SAY"hi" is all word and has no arguments.
    std::size_t p = 0;
    while (p < text.size() && is_white(text[p]))
        ++p;
    while (p < text.size() && !is_white(text[p]))
        ++p;
    while (p < text.size() && is_white(text[p]))
        ++p;

    // The statement's arguments, at most one more than its commas.
    const bool steps_seen = KitBase::Traced(kb_ArgRecord);
    Args.clear();
    // The room must suffice for the whole statement: if emplace_back had to grow the vector, real
    // copies would take numbers on top of those Add passes over. The quote rule here has to match
    // the one in the main loop, or the count could fall short. For a,"b,c", it gives 3, though
    // only 2 records follow, since nothing comes after the last comma.
    if (!steps_seen) {
        std::size_t most = 1;
        bool quoted = false;
        for (std::size_t i = p; i < text.size(); ++i) {
            if (text[i] == '"')
                quoted = !quoted;
            else if (text[i] == ',' && !quoted)
                ++most;
        }
        Args.reserve(most);
    }
    while (p < text.size()) {
        const std::size_t start = p;
        bool quoted = false;
        std::size_t stop = start;
        // A comma inside quotes belongs to the token, and a quote left open carries it to the end
        // of the line. A doubled quote flips the state twice and so changes nothing.
        while (stop < text.size() && (quoted || text[stop] != ',')) {
            if (text[stop] == '"')
                quoted = !quoted;
            ++stop;
        }
        // Only trailing blanks need trimming; leading ones were passed before the loop or after
        // the previous comma.
        std::size_t end = stop;
        while (end > start && is_white(text[end - 1]))
            --end;
        const std::string token(text.substr(start, end - start));
        const int offset = static_cast<int>(start);

        // Every token is traced, an empty one too: its first character is the
        // comma that ends it and its last the character before that.
        if (KitBase::Traced(kb_ArgList)) {
            std::string t = "pToken[0]=[" + std::string(1, text[start]) + "]\npEnd[0]=[" +
                            std::string(1, text[end > 0 ? end - 1 : 0]) + "]\nStart=[" + std::to_string(offset) +
                            "]\nLength=[" + std::to_string(token.size()) + "]\n";
            if (!token.empty())
                t += "AsciiToken=[" + token + "]\n";
            SigEvent(ECAT_DEBUG, kb_ArgList, t.c_str());
        }
        // An argument too long to keep is left out: it counts as empty.
        const bool too_long = static_cast<int>(token.size()) > AL_MAXTOKLENG;
        if (too_long)
            SigEvent(ECAT_FATAL, kb_ArgList, KAV_TOKEN_TOO_LONG, 1, dat_ulong, line);

        // An empty piece still gets a record so that later arguments keep their numbers: in a,,c
        // the last one is number 3.
        if (token.empty() || too_long) {
            Add(ar_null, offset, 0, nullptr, steps_seen);
        } else {
            const unsigned char first = static_cast<unsigned char>(token[0]);
            short status = VP_OK;
            // The first character alone picks the kind, and the rest of the token goes into the
            // name as it stands. The test against 128 keeps a locale's own letters from counting.
            if (first < 128 && std::isalpha(first)) {
                VariableRecord* var = vars->CreateVar(status, TextLine(token.c_str()));
                Add(ar_varref, offset, static_cast<int>(token.size()), var, steps_seen);
            } else if (std::isdigit(first) || first == '-' || first == '+') {
                // Starts at 1 because the first character, a digit or a sign, has already been
                // accepted. The event carries the line's text from this token to its end, not the
                // token alone.
                for (std::size_t i = 1; i < token.size(); ++i)
                    if (!std::isdigit(static_cast<unsigned char>(token[i])))
                        SigEvent(ECAT_FATAL, kb_ArgList, KAV_BAD_INT_CONST, 2, dat_pchar,
                                 m_source_line.c_str() + start, dat_ulong, line);
                // As atol reads it, but a number past 32 bits saturates
                // instead of wrapping.
                const LONG value = ParseLong32(token.c_str(), nullptr);
                // The constant is asked for by its spelling, so 5 and +5 go to the pool under
                // different names with the same value.
                VariableRecord* var = consts->CreateVar(status, TextLine(token.c_str()), value);
                if (status != VP_OK)
                    SigEvent(ECAT_FATAL, kb_ArgList, KAV_UNEXPECTED_ERR, 2, dat_long, status, dat_pchar,
                             "CreateVar");
                if (KitBase::Traced(kb_ArgList) && var != nullptr)
                    SigEvent(ECAT_DEBUG, kb_ArgList,
                             ("IntToken=[" + std::to_string(static_cast<LONG>(*var)) + "]\n").c_str());
                Add(ar_numconst, offset, static_cast<int>(token.size()), var, steps_seen);
            } else if (first == '"') {
                // The size test catches a lone quote, which is its own last character and would
                // pass the second test.
                if (token.size() < 2 || token.back() != '"')
                    SigEvent(ECAT_FATAL, kb_ArgList, KAV_BAD_STR_CONST, 1, dat_ulong, line);
                const std::size_t last = token.size() - 1;
                // Looks only between the outer quotes, where a quote has to be followed by
                // another. In "a""b" the quote at 2 is paired with the one at 3, and the scan goes
                // on at 4.
                for (std::size_t i = 1; i + 1 < token.size(); ++i) {
                    if (token[i] != '"')
                        continue;
                    if (i + 1 <= last && token[i + 1] == '"')
                        ++i;
                    else
                        SigEvent(ECAT_FATAL, kb_ArgList, KAV_BAD_STR_CONST, 1, dat_ulong, line);
                }
                // The outer quotes come off. For "" this gives an empty value, but the record
                // keeps length 2 and its string type, which tells it from an argument left out.
                const std::string value =
                    token.size() >= 2 ? token.substr(1, token.size() - 2) : std::string();
                VariableRecord* var =
                    consts->CreateVar(status, TextLine(value.c_str()), TextLine(value.c_str()));
                if (status != VP_OK)
                    SigEvent(ECAT_FATAL, kb_ArgList, KAV_UNEXPECTED_ERR, 2, dat_long, status, dat_pchar,
                             "CreateVar");
                Add(ar_strconst, offset, static_cast<int>(token.size()), var, steps_seen);
            } else {
                // Gives up on the whole statement: arguments already added are dropped with the
                // rest.
                SigEvent(ECAT_FATAL, kb_ArgList, KAV_INVALID_CHAR, 2, dat_char, token[0], dat_ulong, line);
                Args.clear();
                return AL_ILLEGAL_CHAR;
            }
        }

        // Steps over the comma and the blanks behind it. If the line ends there, the loop ends
        // too, so a trailing comma adds no empty argument.
        if (stop < text.size()) {
            p = stop + 1;
            while (p < text.size() && is_white(text[p]))
                ++p;
        } else {
            p = stop;
        }
    }
    return AL_OK;
}

// Numbers count from 1. A number past the end and an argument left empty both give null, so
// callers cannot tell them apart. The line value only goes into the requirement check, and each
// accessor passes its own.
const ArgRecord* ArgList::Present(DWORD n, int line) const {
    KitRequire(n > 0, "arglist", static_cast<WORD>(line), "(N > 0)");
    if (n > Args.size() || Args[n - 1].QueryArgType() == ar_null)
        return nullptr;
    return &Args[n - 1];
}

// Counts empty arguments too: a,,c gives 3, although QueryArgPresent(2) answers 0.
DWORD ArgList::QueryNArgs() const {
    const DWORD count = static_cast<DWORD>(Args.size());
    TraceCall(kb_ArgList, "QueryNArgs", [&] { return std::to_string(count); });
    return count;
}

// The single trace of a query: the argument's number and the answer.
template <typename T> static std::string query_text(DWORD n, T answer) {
    return arg_number(n) + ": " + std::to_string(answer);
}

int ArgList::QueryArgPresent(DWORD n) const {
    const int present = Present(n, 419) ? 1 : 0;
    TraceCall(kb_ArgList, "QueryArgPresent", [&] { return query_text(n, present); });
    return present;
}

WORD ArgList::QueryArgType(DWORD n) const {
    const ArgRecord* rec = Present(n, 454);
    const WORD type = rec ? rec->QueryArgType() : 0;
    TraceCall(kb_ArgList, "QueryArgType", [&] { return query_text(n, type); });
    return type;
}

// The length as written in the source, quotes included: "hi" counts 4. QueryEvalLength asks the
// record for the length of its value instead.
int ArgList::QueryArgLength(DWORD n) const {
    const ArgRecord* rec = Present(n, 489);
    const int length = rec ? rec->QueryArgLength() : 0;
    TraceCall(kb_ArgList, "QueryArgLength", [&] { return query_text(n, length); });
    return length;
}

int ArgList::QueryEvalLength(DWORD n) const {
    return TraceAround(
        kb_ArgList, "QueryEvalLength", [&] { return arg_number(n); },
        [&] {
            const ArgRecord* rec = Present(n, 524);
            return rec ? rec->QueryEvalLength() : 0;
        },
        [](int length) { return std::to_string(length); });
}

int ArgList::QueryTotalEvalLength() const {
    int total = 0;
    // Absent arguments add 0. Going through QueryEvalLength means each argument leaves its own
    // trace besides the total.
    for (DWORD n = 1; n <= Args.size(); ++n)
        total += QueryEvalLength(n);
    TraceCall(kb_ArgList, "QueryTotalEvalLength", [&] { return std::to_string(total); });
    return total;
}

WORD ArgList::NoValue(const ArgRecord& rec) const {
    // Needs a record that has a variable; Fetch ensures it, since Present never hands out a null
    // argument.
    SigEvent(ECAT_FATAL, kb_ArgList, KAV_NOVALUE, 2, dat_pchar, rec.GetVarRec()->NameRef().c_str(), dat_ulong,
             static_cast<LONG>(m_line_num));
    return AL_NOVALUE;
}

// The value of argument n; a variable without a value is reported.
template <typename T> WORD ArgList::Fetch(DWORD n, int line, T& out) const {
    const ArgRecord* rec = Present(n, line);
    if (!rec)
        return AL_NOSUCHARG;
    // Read into a local first, so that out changes only on AL_OK and a caller's default survives a
    // failure.
    T v{};
    const WORD r = Map(rec->GetVal(v));
    if (r == AL_NOVALUE)
        return NoValue(*rec);
    if (r == AL_OK)
        out = v;
    return r;
}

WORD ArgList::GetValue(DWORD n, LONG& out) const {
    return TraceAround(
        kb_ArgList, "GetValue<int>", [&] { return arg_number(n); }, [&] { return Fetch(n, 560, out); },
        [&](WORD r) { return fetched(r, AL_OK, std::to_string(out)); });
}

WORD ArgList::GetValue(DWORD n, TextLine& out) const {
    return TraceAround(
        kb_ArgList, "GetValue<string>", [&] { return arg_number(n); }, [&] { return Fetch(n, 600, out); },
        [&](WORD r) { return fetched(r, AL_OK, out.c_str()); });
}

WORD ArgList::GetValue(DWORD n, char* buffer, int& size) const {
    return TraceAround(
        kb_ArgList, "GetValue<char*>", [&] { return arg_number(n) + ", " + std::to_string(size); },
        [&]() -> WORD {
            TextLine v;
            const WORD r = Fetch(n, 640, v);
            // Only an absent argument empties the buffer. On other failures of the fetch the
            // buffer is untouched, and size keeps its value in all of them.
            if (r == AL_NOSUCHARG && buffer && size > 0)
                buffer[0] = '\0';
            if (r != AL_OK)
                return r;
            const int length = v.Length();
            WORD result = AL_OK;
            // Strictly less, to leave room for the ending zero. For hello with size 4 the buffer
            // gets hel and a zero, the result is AL_BUFFEROVERFLOW and size becomes 6, the room
            // needed. With size 0 nothing is written, so a caller can ask for the size first.
            if (length < size) {
                std::memcpy(buffer, v.c_str(), static_cast<std::size_t>(length) + 1);
            } else {
                if (size > 0) {
                    std::memcpy(buffer, v.c_str(), static_cast<std::size_t>(size) - 1);
                    buffer[size - 1] = '\0';
                }
                result = AL_BUFFEROVERFLOW;
            }
            size = length + 1;
            return result;
        },
        [&](WORD r) { return fetched(r, AL_OK, buffer ? buffer : ""); });
}

WORD ArgList::GetValue(DWORD n, char& out) const {
    TextLine v;
    const WORD r = GetValue(n, v);
    // An empty value succeeds and gives a zero character; callers that need a letter have to test
    // for it.
    if (r == AL_OK)
        out = static_cast<char>(std::toupper(static_cast<unsigned char>(v.c_str()[0])));
    TraceCall(kb_ArgList, "GetValue<char>",
              [&] { return arg_number(n) + ": " + (r == AL_OK ? std::string(1, out) : "no value"); });
    return r;
}

WORD ArgList::GetArgText(DWORD n, TextLine& out) const {
    return TraceAround(
        kb_ArgList, "GetArgText", [&] { return arg_number(n); },
        [&]() -> WORD {
            const ArgRecord* rec = Present(n, 700);
            if (!rec)
                return AL_NOSUCHARG;
            rec->GetArgText(out);
            return AL_OK;
        },
        [&](WORD r) { return fetched(r, AL_OK, out.c_str()); });
}

ArgRecord* ArgList::GetArgRec(DWORD n) const {
    const ArgRecord* rec = Present(n, 730);
    TraceCall(kb_ArgList, "GetArgRec", [&] { return arg_number(n) + (rec ? ": found" : ": NULL"); });
    // Points into the list's own storage, so it is good only while the list lives and is not
    // changed. Null for an absent argument.
    return const_cast<ArgRecord*>(rec);
}

// Hands the caller the array and each text, all made with new[] and so to be released with
// delete[]. Absent arguments and those whose value cannot be fetched become empty strings, which
// keeps positions: a,,c gives three texts and then the null.
void ArgList::GetArgStruct(DWORD& argc, char**& argv) const {
    argc = static_cast<DWORD>(Args.size());
    argv = new char*[argc + 1];
    for (DWORD n = 1; n <= argc; ++n) {
        TextLine v;
        // Presence is asked first so that an absent argument keeps the empty text v starts with; a
        // variable without a value is still reported by GetValue.
        if (QueryArgPresent(n) && GetValue(n, v) != AL_OK)
            v = "";
        const std::size_t length = static_cast<std::size_t>(v.Length());
        argv[n - 1] = new char[length + 1];
        std::memcpy(argv[n - 1], v.c_str(), length + 1);
    }
    argv[argc] = nullptr;
    TraceCall(kb_ArgList, "GetArgStruct", [&] { return std::to_string(argc); });
}

// The second step of the translation: AR_VAROTHERERROR has no case here, so an unlisted variable
// failure reaches the verb as AL_DOMAINERROR.
WORD ArgList::Map(WORD code) {
    switch (code) {
    case AR_OK:
        return AL_OK;
    case AR_BUFFEROVERFLOW:
        return AL_BUFFEROVERFLOW;
    case AR_NOVALUE:
        return AL_NOVALUE;
    default:
        return AL_DOMAINERROR;
    }
}

std::ostream& operator<<(std::ostream& out, const ArgList& list) {
    for (const ArgRecord& rec : list.Args)
        out << rec << '\n';
    return out;
}
