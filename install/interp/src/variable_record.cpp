// VariableRecord: name normalisation, the lazy conversions between text and
// integer, comparison, assignment and printing.
#include "interp/variable_record.h"

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

const char* const VariableRecord::ClassName = "VarRec";

void VariableRecord::Construct(WORD flags, const TextLine& allowed, WORD value_flag) {
    if (CheckName(flags, allowed) != VAR_OK) {
        SigEvent(ECAT_FATAL, kb_VarRecord, KAV_BAD_VAR_NAME, 1, dat_pchar, Name.c_str());
        return;
    }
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

VariableRecord::VariableRecord(const VariableRecord& other)
    : KitBase(other), KavBase(other), Name(other.Name), StrVal(other.StrVal), IntVal(other.IntVal),
      VFlags(other.VFlags) {}

VariableRecord::~VariableRecord() {
    TraceDtor(kb_VarRecord);
}

const char* VariableRecord::GetClassName() const {
    return ClassName;
}

WORD VariableRecord::CheckName(WORD flags, const TextLine& allowed) {
    if (flags == VC_NORMAL)
        Name.StripWhite(stripboth).Upper();
    if (allowed.Length() > 0 && Name.Verify(allowed) != 0)
        return VAR_BADNAME;
    return VAR_OK;
}

WORD VariableRecord::ConvertToString() {
    if (VFlags.TestF(var_str))
        return VAR_OK;
    if (!VFlags.TestF(var_int))
        return VAR_NOVALUE;
    StrVal = std::to_string(IntVal).c_str();
    VFlags.SetF(var_str);
    return VAR_OK;
}

WORD VariableRecord::ConvertToInt() {
    if (VFlags.TestF(var_int))
        return VAR_OK;
    if (!VFlags.TestF(var_str))
        return VAR_NOVALUE;
    const char* text = StrVal.c_str();
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (*end != '\0')
        return VAR_DOMAINERROR;
    if (v > INT32_MAX)
        v = INT32_MAX;
    if (v < INT32_MIN)
        v = INT32_MIN;
    IntVal = static_cast<LONG>(v);
    VFlags.SetF(var_int);
    return VAR_OK;
}

WORD VariableRecord::GetVal(TextLine& out) {
    const WORD r = ConvertToString();
    if (r == VAR_OK)
        out = StrVal;
    return r;
}

WORD VariableRecord::GetVal(LONG& out) {
    const WORD r = ConvertToInt();
    if (r == VAR_OK)
        out = IntVal;
    return r;
}

WORD VariableRecord::SetVal(const TextLine& text) {
    if (IsReadOnly())
        return VAR_READONLY;
    StrVal = text;
    VFlags.SetF(var_str);
    VFlags.ClearF(var_int);
    return VAR_OK;
}

WORD VariableRecord::SetVal(LONG value) {
    if (IsReadOnly())
        return VAR_READONLY;
    IntVal = value;
    VFlags.SetF(var_int);
    VFlags.ClearF(var_str);
    return VAR_OK;
}

WORD VariableRecord::ClearVal() {
    if (IsReadOnly())
        return VAR_READONLY;
    VFlags.ClearF(var_int);
    VFlags.ClearF(var_str);
    return VAR_OK;
}

int VariableRecord::ValLength() const {
    if (VFlags.TestF(var_str) || !VFlags.TestF(var_int))
        return StrVal.Length();
    return static_cast<int>(std::to_string(IntVal).size());
}

bool VariableRecord::IsType(vartypespec kind) {
    switch (kind) {
    case var_type_none:
        return !HasValue();
    case var_type_string:
        return ConvertToString() == VAR_OK;
    case var_type_integer:
        return ConvertToInt() == VAR_OK;
    }
    return false;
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
    return VFlags.TestF(var_str) ? StrVal.c_str() : "";
}

VariableRecord::operator LONG() const {
    return VFlags.TestF(var_int) ? IntVal : 0;
}

VariableRecord& VariableRecord::operator=(const VariableRecord& source) {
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
    VFlags = source.VFlags;
    return *this;
}

bool VariableRecord::operator==(const VariableRecord& other) const {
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

std::ostream& operator<<(std::ostream& out, VariableRecord& rec) {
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
    rec.VFlags.ClearF(var_showname);
    rec.VFlags.ClearF(var_showdump);
    return out;
}
