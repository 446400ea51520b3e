// VariableRecord: name normalisation, the lazy conversions between text and
// integer, comparison, assignment and printing.
#include "interp/variable_record.h"

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

// Keeps one named value as text, as a 32-bit integer or as both at once, with flag bits saying
// which form is valid. The constructors that take a name pass through Construct, which checks it
// and sets the first flags. Reads go through ConvertToString or ConvertToInt, which fill in the
// missing form on demand and keep it, so a read can change the record. Writes store one form and
// drop the flag of the other. Failures come back as VAR_ codes or are raised as events.
const char* const VariableRecord::ClassName = "VarRec";

// A trace's text of an operation's code and, when it worked, the value.
static std::string outcome(WORD code, const std::string& value) {
    return code == VAR_OK ? value : "code " + std::to_string(code);
}

// An operator's trace: the operator, the other operand's name, the outcome.
static void trace_operator(const VariableRecord& rec, const char* op, const VariableRecord& other,
                           const char* outcome_text) {
    if (KitBase::Traced(kb_VarRecord))
        rec.SigEvent(ECAT_DEBUG, kb_VarRecord, IDM_BINARYOP, 4, dat_objid, dat_pchar, op, dat_pchar,
                     other.NameRef().c_str(), dat_pchar, outcome_text);
}

// The initialiser lists have already stored the value, but it counts only once its flag is set
// here. A bad name raises the fatal event and returns before that, so neither a value flag nor the
// read-only flag is set.
void VariableRecord::Construct(WORD flags, const TextLine& allowed, WORD value_flag) {
    if (CheckName(flags, allowed) != VAR_OK) {
        SigEvent(ECAT_FATAL, kb_VarRecord, KAV_BAD_VAR_NAME, 1, dat_pchar, Name.c_str());
        return;
    }
    // var_readonly stands here for "no initial value", as the name-only constructor passes it; it
    // does not make the record read-only.
    if (value_flag != var_readonly)
        VFlags.SetF(value_flag);
    if (flags != VC_NORMAL && flags != VC_LITERAL)
        VFlags.SetF(var_readonly);
}

VariableRecord::VariableRecord(const TextLine& name, WORD flags, const TextLine& allowed) : Name(name) {
    TraceCtor(kb_VarRecord, Name.c_str());
    Construct(flags, allowed, var_readonly);
}

VariableRecord::VariableRecord(const TextLine& name, const TextLine& text, WORD flags,
                               const TextLine& allowed)
    : Name(name), StrVal(text) {
    if (KitBase::Traced(kb_VarRecord))
        SigEvent(ECAT_DEBUG, kb_VarRecord, IDM_OBJCTOR_2, 3, dat_objid, dat_pchar, Name.c_str(), dat_pchar,
                 StrVal.c_str());
    Construct(flags, allowed, var_str);
}

VariableRecord::VariableRecord(const TextLine& name, LONG value, WORD flags, const TextLine& allowed)
    : Name(name), IntVal(value) {
    if (KitBase::Traced(kb_VarRecord))
        SigEvent(ECAT_DEBUG, kb_VarRecord, IDM_OBJCTOR_2, 3, dat_objid, dat_pchar, Name.c_str(), dat_long,
                 value);
    Construct(flags, allowed, var_int);
}

// All flags are copied, so the copy of a read-only record is read-only too, unlike the target of
// operator=.
VariableRecord::VariableRecord(const VariableRecord& other)
    : KitBase(other), KavBase(other), Name(other.Name), StrVal(other.StrVal), IntVal(other.IntVal),
      VFlags(other.VFlags) {}

VariableRecord::~VariableRecord() {
    TraceDtor(kb_VarRecord);
}

const char* VariableRecord::GetClassName() const {
    return ClassName;
}

TextLine VariableRecord::GetName() const {
    TraceCall(kb_VarRecord, "GetName", [&] { return Name.c_str(); });
    return Name;
}

// Normalises Name in place, then checks it. VC_NORMAL trims and upper-cases first, so " path " is
// checked and kept as PATH, and the allowed set needs capitals for such names. Other flags leave
// the spelling alone. An empty allowed set skips the check.
WORD VariableRecord::CheckName(WORD flags, const TextLine& allowed) {
    return TraceAround(
        kb_VarRecord, "CheckName", [&] { return std::string(Name.c_str()) + ", " + allowed.c_str(); },
        [&]() -> WORD {
            if (flags == VC_NORMAL)
                Name.StripWhite(stripboth).Upper();
            if (allowed.Length() > 0 && Name.Verify(allowed) != 0)
                return VAR_BADNAME;
            return VAR_OK;
        },
        [&](WORD r) { return outcome(r, Name.c_str()); });
}

// Existing text wins: a variable set as 007 keeps its zeros even after ConvertToInt has cached 7.
// Text made from the integer is kept beside it, with both flags set.
WORD VariableRecord::ConvertToString() {
    return TraceAround(
        kb_VarRecord, "ConvertToString", [&] { return Name.c_str(); },
        [&]() -> WORD {
            if (VFlags.TestF(var_str))
                return VAR_OK;
            if (!VFlags.TestF(var_int))
                return VAR_NOVALUE;
            StrVal = std::to_string(IntVal).c_str();
            VFlags.SetF(var_str);
            return VAR_OK;
        },
        [&](WORD r) { return outcome(r, StrVal.c_str()); });
}

// Parses in 64 bits and clamps to 32, so 3000000000 gives 2147483647. Text beyond 64 bits ends at
// the same limits, because strtoll saturates. The caller must judge trailing characters itself
// through end, which may be null.
LONG ParseLong32(const char* text, const char** end) {
    char* stop = nullptr;
    const long long v = std::strtoll(text, &stop, 10);
    if (end)
        *end = stop;
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<LONG>(v);
}

WORD VariableRecord::ConvertToInt() {
    const WORD r = [&]() -> WORD {
        if (VFlags.TestF(var_int))
            return VAR_OK;
        if (!VFlags.TestF(var_str))
            return VAR_NOVALUE;
        const char* end = nullptr;
        const LONG v = ParseLong32(StrVal.c_str(), &end);
        // The whole text must be used up: 12a stops at the a and fails, with IntVal and the flags
        // untouched. Leading blanks are skipped by strtoll, trailing ones are refused. Empty text
        // stops at its terminator and gives 0.
        if (*end != '\0')
            return VAR_DOMAINERROR;
        IntVal = v;
        VFlags.SetF(var_int);
        return VAR_OK;
    }();
    TraceCall(kb_VarRecord, "ConvertToInt", [&] { return outcome(r, std::to_string(IntVal)); });
    return r;
}

// Not const, since the conversion may cache text in the record. When it fails, out is left as it
// was.
WORD VariableRecord::GetVal(TextLine& out) {
    return TraceAround(
        kb_VarRecord, "GetVal<string>", [&] { return Name.c_str(); },
        [&] {
            const WORD r = ConvertToString();
            if (r == VAR_OK)
                out = StrVal;
            return r;
        },
        [&](WORD r) { return outcome(r, out.c_str()); });
}

WORD VariableRecord::GetVal(LONG& out) {
    const WORD r = ConvertToInt();
    if (r == VAR_OK)
        out = IntVal;
    TraceCall(kb_VarRecord, "GetVal<int>", [&] { return outcome(r, std::to_string(IntVal)); });
    return r;
}

WORD VariableRecord::SetVal(const TextLine& text) {
    return TraceAround(
        kb_VarRecord, "SetVal<string>", [&] { return text.c_str(); },
        [&]() -> WORD {
            if (IsReadOnly())
                return VAR_READONLY;
            StrVal = text;
            VFlags.SetF(var_str);
            // The cached integer belongs to the old text. With its flag left on, a record changed
            // from 12 to abc would still answer 12 as an integer.
            VFlags.ClearF(var_int);
            return VAR_OK;
        },
        [](WORD r) { return std::to_string(r); });
}

WORD VariableRecord::SetVal(LONG value) {
    const WORD r = IsReadOnly() ? static_cast<WORD>(VAR_READONLY) : static_cast<WORD>(VAR_OK);
    if (r == VAR_OK) {
        IntVal = value;
        VFlags.SetF(var_int);
        VFlags.ClearF(var_str);
    }
    TraceCall(kb_VarRecord, "SetVal<int>", [&] { return std::to_string(value) + ": " + std::to_string(r); });
    return r;
}

// Only the flags go. StrVal and IntVal keep their old contents, but the conversions then report
// VAR_NOVALUE.
WORD VariableRecord::ClearVal() {
    const WORD r = IsReadOnly() ? static_cast<WORD>(VAR_READONLY) : static_cast<WORD>(VAR_OK);
    if (r == VAR_OK) {
        VFlags.ClearF(var_int);
        VFlags.ClearF(var_str);
    }
    TraceCall(kb_VarRecord, "ClearVal", [&] { return std::to_string(r); });
    return r;
}

// An integer without text is measured as it would print, sign included, so -15 gives 3. Nothing is
// cached.
int VariableRecord::ValLength() const {
    const int length = VFlags.TestF(var_str) || !VFlags.TestF(var_int)
                           ? StrVal.Length()
                           : static_cast<int>(std::to_string(IntVal).size());
    TraceCall(kb_VarRecord, "ValLength", [&] { return std::to_string(length); });
    return length;
}

// Answers by trying the conversion, so asking may cache the other form. The integer 5 counts as a
// string too, and the text 12 as an integer, while 12a is a string only.
bool VariableRecord::IsType(vartypespec kind) {
    bool is = false;
    switch (kind) {
    case var_type_none:
        is = !HasValue();
        break;
    case var_type_string:
        is = ConvertToString() == VAR_OK;
        break;
    case var_type_integer:
        is = ConvertToInt() == VAR_OK;
        break;
    }
    TraceCall(kb_VarRecord, "IsType", [&] { return std::string(Text(kind)) + (is ? ": yes" : ": no"); });
    return is;
}

const char* VariableRecord::Text(vartypespec kind) {
    switch (kind) {
    case var_type_none:
        return "initialized";
    case var_type_string:
        return "string";
    case var_type_integer:
        return "integer";
    }
    return "bad";
}

VariableRecord::operator const char*() const {
    const char* text = VFlags.TestF(var_str) ? StrVal.c_str() : "";
    TraceCall(kb_VarRecord, "op const char*()", [&] { return text; });
    return text;
}

// Like the text operator above, this reads only what is cached and converts nothing: the text 42
// gives 0 until ConvertToInt has run. GetVal tells a missing value from a real 0.
VariableRecord::operator LONG() const {
    const LONG value = VFlags.TestF(var_int) ? IntVal : 0;
    TraceCall(kb_VarRecord, "op const long()", [&] { return std::to_string(value); });
    return value;
}

// A refusal is raised as an event and leaves the target unchanged; the caller gets no code.
// Self-assignment is tested first and so passes quietly even on a read-only record.
VariableRecord& VariableRecord::operator=(const VariableRecord& source) {
    trace_operator(*this, "=", source, "");
    if (&source == this)
        return *this;
    if (IsReadOnly()) {
        SigEvent(ECAT_ERROR, kb_VarRecord, KAV_VARREADONLY, 2, dat_pchar, source.Name.c_str(), dat_pchar,
                 "?");
        return *this;
    }
    if (!source.HasValue()) {
        SigEvent(ECAT_ERROR, kb_VarRecord, KAV_NOVALUE, 2, dat_pchar, source.Name.c_str(), dat_pchar, "?");
        return *this;
    }
    if (source.VFlags.TestF(var_str))
        StrVal = source.StrVal;
    if (source.VFlags.TestF(var_int))
        IntVal = source.IntVal;
    // Only the value flags travel: the target keeps its own read-only and
    // display flags, so assigning from a read-only variable leaves the target
    // writable.
    VFlags.SetF(var_str, source.VFlags.TestF(var_str) ? 1 : 0);
    // A form the source lacks must lose its flag here. Otherwise a target holding 12 in both
    // forms, assigned from a record with only the integer 7, would still offer 12 as text.
    VFlags.SetF(var_int, source.VFlags.TestF(var_int) ? 1 : 0);
    return *this;
}

// Compares as numbers when both sides convert, so 007 equals 7, and otherwise as text. It works on
// copies because converting changes a record. Two separate records without a value are unequal,
// though a record equals itself.
bool VariableRecord::Equals(const VariableRecord& other) const {
    if (&other == this)
        return true;
    VariableRecord a(*this);
    VariableRecord b(other);
    if (a.ConvertToInt() == VAR_OK && b.ConvertToInt() == VAR_OK)
        return a.IntVal == b.IntVal;
    if (a.ConvertToString() != VAR_OK || b.ConvertToString() != VAR_OK)
        return false;
    return a.StrVal == b.StrVal;
}

bool VariableRecord::operator==(const VariableRecord& other) const {
    const bool equal = Equals(other);
    trace_operator(*this, "==", other, equal ? "true" : "false");
    return equal;
}

bool VariableRecord::operator!=(const VariableRecord& other) const {
    const bool differ = !Equals(other);
    trace_operator(*this, "!=", other, differ ? "true" : "false");
    return differ;
}

std::ostream& operator<<(std::ostream& out, VariableRecord& rec) {
    if (KitBase::Traced(kb_VarRecord))
        rec.SigEvent(ECAT_DEBUG, kb_VarRecord, IDM_BINARYOP, 4, dat_objid, dat_pchar, "(ostr)", dat_pchar,
                     "<<", dat_pchar, rec.Name.c_str());
    if (rec.VFlags.TestF(var_showdump)) {
        out << rec.Name << " (flags:" << rec.VFlags << ")\n  str: ";
        if (rec.VFlags.TestF(var_str))
            out << rec.StrVal;
        else
            out << "(not available)";
        out << "\n  int: ";
        if (rec.VFlags.TestF(var_int))
            out << rec.IntVal;
        else
            out << "(not available)";
    } else if (rec.VFlags.TestF(var_showname)) {
        out << rec.Name;
    } else if (rec.VFlags.TestF(var_str)) {
        out << rec.StrVal;
    } else if (rec.VFlags.TestF(var_int)) {
        out << rec.IntVal;
    } else if (rec.VFlags.TestF(var_novalueok)) {
        out << "NOVALUE";
    } else {
        rec.SigEvent(ECAT_ERROR, kb_VarRecord, KAV_NOVALUE, 2, dat_pchar, rec.Name.c_str(), dat_pchar, "?");
    }
    // The name and dump requests last for one print, whichever branch ran, while var_novalueok
    // stays set.
    rec.VFlags.ClearF(var_showname);
    rec.VFlags.ClearF(var_showdump);
    return out;
}
