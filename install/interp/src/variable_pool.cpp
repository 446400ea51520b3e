// VariablePool: records found by their normalised name, created on demand,
// newest first.
#include "interp/variable_pool.h"

#include "kit/hard_fail.h"

#include <cstring>
#include <ostream>
#include <string>

// Keeps variable records in a list, which the destructor empties and deletes, and finds them by
// name through an index over the same records. Each CreateVar looks the name up first and makes a
// record only if there is none; Set is a CreateVar that keeps only the status, and Get uses the
// same lookup. Result codes of the records go through Map, so callers see the pool's own codes.
// The work is wrapped in TraceAround, which is also given functions that make the trace texts.
const char* const VariablePool::ClassName = "VariablePool";

// Only a normal pool asks for a folding index. In the other two, names differing in case or in
// outer blanks are different variables, in keeping with the flags set below.
VariablePool::VariablePool(VPControl control) : Index(control == VP_NORMAL) {
    TraceCtor(kb_VarPool, control == VP_NORMAL ? "NORMAL" : control == VP_CONSTANT ? "CONSTANT" : "LITERAL");
    if (control == VP_CONSTANT) {
        // Sets every flag whose number lies between the two, so a flag inserted there would apply
        // to constant pools as well.
        for (WORD f = vp_constant; f <= vp_restrict; ++f)
            PFlags.SetF(f);
        VarCreateFlags = READONLY | NAMEMIXEDCASE | KEEPNAMEPADWS;
        ValidNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    } else if (control == VP_LITERAL) {
        PFlags.SetF(vp_mixed);
        PFlags.SetF(vp_keeppadws);
        VarCreateFlags = VC_LITERAL;
    }
}

VariablePool::~VariablePool() {
    TraceDtor(kb_VarPool);
    // The index still holds pointers to the deleted records afterwards, so no lookup may follow.
    Vars.DeleteList(ll_deletecontents);
}

const char* VariablePool::GetClassName() const {
    return ClassName;
}

// The traces' texts of a record found or made, and of a value fetched.
static std::string record_text(const VariableRecord* rec) {
    return rec ? rec->NameRef().c_str() : "not found";
}

// A value appears in the trace only with VP_OK. A text cut short by a small buffer is therefore
// traced by its code.
static std::string fetched(WORD code, const std::string& value) {
    return code == VP_OK ? value : "code " + std::to_string(code);
}

VariableRecord* VariablePool::FindByName(const TextLine& name) const {
    return TraceAround(
        kb_VarPool, "FindByName", [&] { return name.c_str(); },
        [&] { return Index.Find(name.c_str()); },
        record_text);
}

bool VariablePool::EqualName(const VariableRecord& a, const VariableRecord& b) {
    const bool equal = a.NameRef() == b.NameRef();
    if (KitBase::Traced(kb_VarPool))
        a.SigEvent(ECAT_DEBUG, kb_VarPool, IDM_FUNCCALL, 4, dat_objid, dat_pchar, "{EqualName}", dat_pchar,
                   b.NameRef().c_str(), dat_pchar, equal ? "equal" : "different");
    return equal;
}

// Puts the record in both the list and the index; one missing from the index could never be found
// by name. Adding at the head gives the newest-first order. Callers must have looked the name up
// before, since the index passes over a second record of the same name while the list would keep
// it.
VariableRecord* VariablePool::Adopt(VariableRecord* rec) {
    Vars.Add(rec, ll_head);
    Index.Add(rec);
    return rec;
}

// A record that already exists is returned with its value untouched, and the status is VP_OK
// either way.
VariableRecord* VariablePool::CreateVar(short& status, const TextLine& name) {
    return TraceAround(
        kb_VarPool, "CreateVar<novalue>", [&] { return name.c_str(); },
        [&] {
            status = VP_OK;
            if (VariableRecord* rec = FindByName(name))
                return rec;
            return Adopt(new VariableRecord(name, VarCreateFlags, ValidNameChars));
        },
        record_text);
}

VariableRecord* VariablePool::CreateVar(short& status, const TextLine& name, const TextLine& text) {
    return TraceAround(
        kb_VarPool, "CreateVar<string>", [&] { return std::string(name.c_str()) + ", " + text.c_str(); },
        [&] {
            if (VariableRecord* rec = FindByName(name)) {
                // The existing record is written in place, so pointers to it, such as the
                // interpreter's pResult, stay good. It is returned even when SetVal fails: the
                // status, not the pointer, tells whether the text was stored.
                status = static_cast<short>(Map(rec->SetVal(text)));
                return rec;
            }
            status = VP_OK;
            return Adopt(new VariableRecord(name, text, VarCreateFlags, ValidNameChars));
        },
        record_text);
}

VariableRecord* VariablePool::CreateVar(short& status, const TextLine& name, LONG value) {
    return TraceAround(
        kb_VarPool, "CreateVar<int>",
        [&] { return std::string(name.c_str()) + ", " + std::to_string(value); },
        [&] {
            if (VariableRecord* rec = FindByName(name)) {
                // As with a text, a refused value shows only in the status.
                status = static_cast<short>(Map(rec->SetVal(value)));
                return rec;
            }
            status = VP_OK;
            return Adopt(new VariableRecord(name, value, VarCreateFlags, ValidNameChars));
        },
        record_text);
}

short VariablePool::Set(const TextLine& name) {
    return TraceAround(
        kb_VarPool, "Set<novalue>", [&] { return name.c_str(); },
        [&] {
            short s = 0;
            // The record stays in the pool, so its pointer can be dropped here.
            CreateVar(s, name);
            return s;
        },
        [](short s) { return std::to_string(s); });
}

short VariablePool::Set(const TextLine& name, const TextLine& text) {
    return TraceAround(
        kb_VarPool, "Set<string>", [&] { return std::string(name.c_str()) + ", " + text.c_str(); },
        [&] {
            short s = 0;
            CreateVar(s, name, text);
            return s;
        },
        [](short s) { return std::to_string(s); });
}

short VariablePool::Set(const TextLine& name, LONG value) {
    return TraceAround(
        kb_VarPool, "Set<int>", [&] { return std::string(name.c_str()) + ", " + std::to_string(value); },
        [&] {
            short s = 0;
            CreateVar(s, name, value);
            return s;
        },
        [](short s) { return std::to_string(s); });
}

WORD VariablePool::Get(const TextLine& name, TextLine& out) {
    return TraceAround(
        kb_VarPool, "Get<string>", [&] { return name.c_str(); },
        [&] {
            VariableRecord* rec = FindByName(name);
            // An unknown name gives the same code as a record that reports no value, so a caller
            // cannot tell the two apart. For an unknown name, out is not written.
            return rec ? Map(rec->GetVal(out)) : static_cast<WORD>(VP_VARNOVALUE);
        },
        [&](WORD r) { return fetched(r, out.c_str()); });
}

WORD VariablePool::Get(const TextLine& name, LONG& out) {
    return TraceAround(
        kb_VarPool, "Get<int>", [&] { return name.c_str(); },
        [&] {
            VariableRecord* rec = FindByName(name);
            return rec ? Map(rec->GetVal(out)) : static_cast<WORD>(VP_VARNOVALUE);
        },
        [&](WORD r) { return fetched(r, std::to_string(out)); });
}

WORD VariablePool::Get(const TextLine& name, char* buffer, int& size) {
    return TraceAround(
        kb_VarPool, "Get<char*>", [&] { return std::string(name.c_str()) + ", " + std::to_string(size); },
        [&] { return GetIntoBuffer(name, buffer, size); },
        [&](WORD r) { return fetched(r, buffer ? buffer : ""); });
}

// On entry size is the room in buffer; once a value has been read it becomes the room the whole
// text needs, with its NUL. For "HELLO" and a size of 4 the buffer gets "HEL" and a NUL, size
// becomes 6 and the result is VP_BUFFEROVERFLOW; a second call with 6 bytes succeeds. A size of 0
// with a null buffer just asks for the length.
WORD VariablePool::GetIntoBuffer(const TextLine& name, char* buffer, int& size) {
    if (size > 0 && !buffer)
        RAISEHARDFAIL("varpool", 406, "(pBuff != NULL)");
    VariableRecord* rec = FindByName(name);
    WORD r = VP_VARNOVALUE;
    if (rec) {
        TextLine text;
        r = Map(rec->GetVal(text));
        if (r == VP_OK) {
            const int length = text.Length();
            // Strictly less, because the NUL needs a byte too: five characters fit in six bytes
            // but not in five.
            if (length < size) {
                std::memcpy(buffer, text.c_str(), static_cast<std::size_t>(length) + 1);
            } else if (size > 0) {
                std::memcpy(buffer, text.c_str(), static_cast<std::size_t>(size) - 1);
                buffer[size - 1] = '\0';
                r = VP_BUFFEROVERFLOW;
            } else {
                // With no room nothing is written, and the caller learns only the size needed.
                r = VP_BUFFEROVERFLOW;
            }
            size = length + 1;
        }
    }
    // Without a value the caller gets an empty text instead of the buffer's old content. An
    // overflow is left out, as this would wipe the shortened text just copied. The size has not
    // been changed on this path, so it still tells the real room.
    if (r != VP_OK && r != VP_BUFFEROVERFLOW && size > 0)
        buffer[0] = '\0';
    return r;
}

// Also used by Interpreter::SetResultValue. A record code not listed here comes out as
// VP_VAROTHERERROR, so a new one needs its own case to be told apart.
WORD VariablePool::Map(WORD code) {
    switch (code) {
    case VAR_OK:
        return VP_OK;
    case VAR_BUFFEROVERFLOW:
        return VP_BUFFEROVERFLOW;
    case VAR_DOMAINERROR:
        return VP_VARDOMAINERROR;
    case VAR_NOVALUE:
        return VP_VARNOVALUE;
    case VAR_READONLY:
        return VP_VARREADONLY;
    case VAR_BADNAME:
        return VP_VARBADNAME;
    default:
        return VP_VAROTHERERROR;
    }
}

std::ostream& operator<<(std::ostream& out, VariablePool& pool) {
    DListIterator<VariableRecord> it(pool.Vars);
    // Starts at the head, so the newest variable is printed first. A flag is set in each record
    // before it is written, so printing needs a pool that is not const.
    for (VariableRecord* rec = it.Move(ll_tohead); rec; rec = it.Move(ll_tonext)) {
        if (pool.PFlags.TestF(vp_showdump)) {
            rec->F_ShowDump(1);
            out << *rec << '\n';
        } else {
            rec->F_NoValueOk(1);
            out << rec->NameRef() << " = " << *rec << '\n';
        }
    }
    return out;
}
