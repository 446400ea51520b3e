// VerbRecord, ExtVerbRec and VerbIdentifier: the words a script may use.
#include "interp/verb_registry.h"

#include "interp/verb_extern.h"
#include "interp/verbs_general.h"
#include "interp/verbs_group.h"
#include "interp/verbs_profile.h"
#include "interp/verbs_string.h"
#include "interp/verbs_textfile.h"

#include "kit/hard_fail.h"

#include <cctype>

const char* const VerbRecord::ClassName = "VerbRec";
const char* const ExtVerbRec::ClassName = "ExtVerbRec";
const char* const VerbIdentifier::ClassName = "VerbIden";

VerbRecord::VerbRecord(const TextLine& name, VRB_VERBTYPE type, PFCREATEVERB create)
    : Name(name), m_type(type), pCreate(create) {
    KitRequire(Name.Length() > 0, "verbrec", 46, "(Name != TextLine::tlNull)");
    KitRequire(type == vrb_external || create != nullptr, "verbrec", 48, "(pCreateFunc != NULL)");
    TraceCtor(kb_VerbRec, Name.c_str());
    Name.Upper();
}

VerbRecord::VerbRecord(const TextLine& name) : Name(name) {
    TraceCtor(kb_VerbRec, "(inactive)");
    Name.Upper();
}

VerbRecord::~VerbRecord() {
    TraceDtor(kb_VerbRec);
}

const char* VerbRecord::GetClassName() const {
    return ClassName;
}

Verb* VerbRecord::CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args) const {
    return pCreate ? pCreate(line_num, prog_line, args) : nullptr;
}

ExtVerbRec::ExtVerbRec(const TextLine& name, const TextLine& module, const TextLine& entry)
    : VerbRecord(name, vrb_external, nullptr), Module(module), Entry(entry) {
    KitRequire(Module.Length() > 0, "xverbrec", 49, "(Module != TextLine::tlNull)");
    KitRequire(Entry.Length() > 0, "xverbrec", 50, "(Entry != TextLine::tlNull)");
    if (KitBase::Traced(kb_ExtVerbRec))
        SigEvent(ECAT_DEBUG, kb_ExtVerbRec, IDM_OBJCTOR, 4, dat_objid, dat_pchar, Name.c_str(), dat_pchar,
                 Module.c_str(), dat_pchar, Entry.c_str());
}

ExtVerbRec::~ExtVerbRec() = default;

const char* ExtVerbRec::GetClassName() const {
    return ClassName;
}

Verb* ExtVerbRec::CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args) const {
    return new VERB_EXTERN(line_num, prog_line, args, Name, Module, Entry);
}

VerbIdentifier::VerbIdentifier() {
    TraceCtor(kb_VerbIden, "");
    RegStdVerb("ADDINI", nullptr, vrb_addini, VERB_ADDINI::CreateInstance);
    RegStdVerb("ASSIGN", nullptr, vrb_assign, VERB_ASSIGN::CreateInstance);
    RegStdVerb("CHDIR", nullptr, vrb_chdir, VERB_CHDIR::CreateInstance);
    RegStdVerb("COPYFILE", nullptr, vrb_copyfile, VERB_COPYFILE::CreateInstance);
    RegStdVerb("CREATEQRXOBJECT", nullptr, vrb_createqrx, VERB_CREATEQRXOBJECT::CreateInstance);
    RegStdVerb("CREATEWINOBJECT", nullptr, vrb_createwin, VERB_CREATEWINOBJECT::CreateInstance);
    RegStdVerb("DELINI", nullptr, vrb_delini, VERB_DELINI::CreateInstance);
    RegStdVerb("DELSTRING", nullptr, vrb_delstring, VERB_DELSTRING::CreateInstance);
    RegStdVerb("DESTROYQRXOBJECT", nullptr, vrb_destroyqrx, VERB_DESTROYQRXOBJECT::CreateInstance);
    RegStdVerb("DESTROYWINOBJECT", nullptr, vrb_destroywin, VERB_DESTROYWINOBJECT::CreateInstance);
    RegStdVerb("ECHOFILE", nullptr, vrb_echofile, VERB_ECHOFILE::CreateInstance);
    RegStdVerb("ENVVAR", nullptr, vrb_envvar, VERB_ENVVAR::CreateInstance);
    RegStdVerb("EXIT", nullptr, vrb_exit, VERB_EXIT::CreateInstance);
    RegStdVerb("EXTVERB", nullptr, vrb_extverb, VERB_EXTVERB::CreateInstance);
    RegStdVerb("FIND", nullptr, vrb_find, VERB_FIND::CreateInstance);
    RegStdVerb("FINDNEXT", "GREPNEXT", vrb_findnext, VERB_FINDNEXT::CreateInstance);
    RegStdVerb("GETINI", nullptr, vrb_getini, VERB_GETINI::CreateInstance);
    RegStdVerb("GREP", nullptr, vrb_grep, VERB_GREP::CreateInstance);
    RegStdVerb("INSLINE", nullptr, vrb_insline, VERB_INSLINE::CreateInstance);
    RegStdVerb("INSSTRING", nullptr, vrb_insstring, VERB_INSSTRING::CreateInstance);
    RegStdVerb("MKDIR", nullptr, vrb_mkdir, VERB_MKDIR::CreateInstance);
    RegStdVerb("REMARKALL", nullptr, vrb_remarkall, VERB_REMARKALL::CreateInstance);
    RegStdVerb("RF", "READFILE", vrb_readfile, VERB_RF::CreateInstance);
    RegStdVerb("SAY", nullptr, vrb_say, VERB_SAY::CreateInstance);
    RegStdVerb("SLEEP", nullptr, vrb_sleep, VERB_SLEEP::CreateInstance);
    RegStdVerb("WF", "WRITEFILE", vrb_writefile, VERB_WF::CreateInstance);
}

VerbIdentifier::~VerbIdentifier() {
    TraceDtor(kb_VerbIden);
}

const char* VerbIdentifier::GetClassName() const {
    return ClassName;
}

WORD VerbIdentifier::RegStdVerb(const char* name, const char* alias, VRB_VERBTYPE type, PFCREATEVERB create) {
    KitRequire(name != nullptr, "verbiden", 151, "(pName != NULL)");
    KitRequire(create != nullptr, "verbiden", 152, "(pfCreate != NULL)");
    KnownVerbs.push_back(std::make_unique<VerbRecord>(TextLine(name), type, create));
    First.emplace(KnownVerbs.back()->NameRef().c_str(), KnownVerbs.back().get());
    if (alias && *alias) {
        KnownVerbs.push_back(std::make_unique<VerbRecord>(TextLine(alias), type, create));
        First.emplace(KnownVerbs.back()->NameRef().c_str(), KnownVerbs.back().get());
    }
    return VID_OK;
}

WORD VerbIdentifier::RegExtVerb(const char* name, const char* module, const char* entry) {
    KitRequire(name != nullptr, "verbiden", 185, "(pName != NULL)");
    KnownVerbs.push_back(std::make_unique<ExtVerbRec>(TextLine(name), TextLine(module), TextLine(entry)));
    First.emplace(KnownVerbs.back()->NameRef().c_str(), KnownVerbs.back().get());
    return VID_OK;
}

const VerbRecord* VerbIdentifier::Find(const char* word) const {
    std::string key = word;
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto it = First.find(key);
    return it == First.end() ? nullptr : it->second;
}

Verb* VerbIdentifier::LocateVerb(const char* word, DWORD line_num, const TextLine& prog_line,
                                 const ArgList& args) {
    const VerbRecord* rec = Find(word);
    TraceCall(kb_VerbIden, "...LocateVerb",
              [&] { return std::string(word) + (rec ? " (found)" : " (not found)"); });
    if (rec)
        return rec->CreateInstance(line_num, prog_line, args);
    return new VERB_EXTERN(line_num, prog_line, args, word);
}
