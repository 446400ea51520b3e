// A script value: a named cell holding a text, a 32-bit integer, both (then
// they agree) or nothing, converting lazily between the two forms.
#pragma once

#include "interp/kav_base.h"
#include "interp/memory_group.h"

#include "kit/flag_set.h"
#include "kit/text_line.h"

#include <iosfwd>

enum VarFlags : WORD {
    var_readonly = 0,
    var_str = 1,
    var_int = 2,
    var_showname = 3,
    var_showdump = 4,
    var_novalueok = 5
};

// Creation flags: all clear normalises the name (blanks stripped, upper
// case) and leaves the record writable; any flag keeps the name as given and
// makes it read-only. VC_LITERAL keeps the name exactly and stays writable:
// the constants pool's records are named by their literal's text.
enum VarControl : WORD {
    VC_NORMAL = 0,
    KEEPNAMEPADWS = 1,
    NAMEMIXEDCASE = 2,
    READONLY = 4,
    VC_LITERAL = 0x8000,
};

enum vartypespec : WORD { var_type_none = 0, var_type_string = 1, var_type_integer = 2 };

enum varres_t : WORD {
    VAR_OK = 0,
    VAR_BUFFEROVERFLOW = 1,
    VAR_DOMAINERROR = 2,
    VAR_NOVALUE = 3,
    VAR_READONLY = 4,
    VAR_BADNAME = 5,
};

// The signed base-10 number at the start of the text (leading blanks and a
// sign allowed), saturated at the 32-bit limits as strtol saturates at its
// own; `end` receives where the number stopped.
LONG ParseLong32(const char* text, const char** end);

class VariableRecord : public virtual KavBase {
public:
    // Records come from the records' own memory, apart from the program's
    // statements, which come and go while the records stay.
    static void* operator new(std::size_t size) { return MemoryGroup::Records().Take(size); }
    static void operator delete(void* object, std::size_t size) { MemoryGroup::Records().Give(object, size); }

    VariableRecord(const TextLine& name, WORD flags, const TextLine& allowed);
    VariableRecord(const TextLine& name, const TextLine& text, WORD flags, const TextLine& allowed);
    VariableRecord(const TextLine& name, LONG value, WORD flags, const TextLine& allowed);
    VariableRecord(const VariableRecord& other);
    ~VariableRecord() override;

    const char* GetClassName() const override;

    TextLine GetName() const;
    const TextLine& NameRef() const { return Name; }
    WORD CheckName(WORD flags, const TextLine& allowed);

    WORD GetVal(TextLine& out);
    WORD GetVal(LONG& out);
    WORD SetVal(const TextLine& text);
    WORD SetVal(LONG value);
    WORD ClearVal();
    int ValLength() const;
    bool IsType(vartypespec kind);
    static const char* Text(vartypespec kind);
    WORD ConvertToString();
    WORD ConvertToInt();
    bool HasValue() const { return VFlags.TestF(var_str) || VFlags.TestF(var_int); }
    bool IsReadOnly() const { return VFlags.TestF(var_readonly) != 0; }

    void F_ShowDump(int on) { VFlags.SetF(var_showdump, on ? 1 : 0); }
    void F_ShowName(int on) { VFlags.SetF(var_showname, on ? 1 : 0); }
    void F_NoValueOk(int on) { VFlags.SetF(var_novalueok, on ? 1 : 0); }

    operator const char*() const;
    operator LONG() const;

    VariableRecord& operator=(const VariableRecord& source);
    bool operator==(const VariableRecord& other) const;
    bool operator!=(const VariableRecord& other) const;

    friend std::ostream& operator<<(std::ostream& out, VariableRecord& rec);

    static const char* const ClassName;

private:
    void Construct(WORD flags, const TextLine& allowed, WORD value_flag);
    bool Equals(const VariableRecord& other) const;

    TextLine Name;
    TextLine StrVal;
    LONG IntVal{0};
    FlagSet VFlags{var_novalueok};
};
