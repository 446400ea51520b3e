// A pool of script values found by name: the interpreter's variables and
// its literal constants.
#pragma once

#include "interp/name_index.h"
#include "interp/variable_record.h"

#include "kit/dlink_list.h"

#include <iosfwd>

// NORMAL: case-insensitive names without surrounding blanks. CONSTANT: the
// read-only, restricted pool of the flags. LITERAL: exact, writable names
// (the constants pool of an interpreter).
enum VPControl : WORD { VP_NORMAL = 0, VP_CONSTANT = 1, VP_LITERAL = 2 };

enum PoolFlags : WORD { vp_constant = 0, vp_mixed = 1, vp_keeppadws = 2, vp_restrict = 3, vp_showdump = 4 };

enum vpres_t : WORD {
    VP_OK = 0,
    VP_VARNOVALUE = 1,
    VP_VARDOMAINERROR = 2,
    VP_VAROTHERERROR = 3,
    VP_NEWFAILED = 4,
    VP_VARREADONLY = 5,
    VP_VARBADNAME = 6,
    VP_BUFFEROVERFLOW = 7,
};

class VariablePool : public virtual KavBase {
public:
    explicit VariablePool(VPControl control);
    ~VariablePool() override;
    VariablePool(const VariablePool&) = delete;
    VariablePool& operator=(const VariablePool&) = delete;

    const char* GetClassName() const override;

    VariableRecord* CreateVar(short& status, const TextLine& name);
    VariableRecord* CreateVar(short& status, const TextLine& name, const TextLine& text);
    VariableRecord* CreateVar(short& status, const TextLine& name, LONG value);
    short Set(const TextLine& name);
    short Set(const TextLine& name, const TextLine& text);
    short Set(const TextLine& name, LONG value);

    WORD Get(const TextLine& name, TextLine& out);
    WORD Get(const TextLine& name, LONG& out);
    WORD Get(const TextLine& name, char* buffer, int& size);

    VariableRecord* FindByName(const TextLine& name) const;
    static bool EqualName(const VariableRecord& a, const VariableRecord& b);
    static WORD Map(WORD record_code);

    friend std::ostream& operator<<(std::ostream& out, VariablePool& pool);

    static const char* const ClassName;

private:
    WORD GetIntoBuffer(const TextLine& name, char* buffer, int& size);
    VariableRecord* Adopt(VariableRecord* rec);

    DLinkList<VariableRecord> Vars;
    WORD VarCreateFlags{VC_NORMAL};
    TextLine ValidNameChars;
    FlagSet PFlags{vp_showdump};
    // Names to records, so that a lookup does not walk the list.
    NameIndex Index;
};
