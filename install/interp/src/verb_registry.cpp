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
#include <cstring>
#include <utility>

// Maps the words of a script to objects that can run them. VerbIdentifier registers the built-in
// verbs when it is constructed and external ones later through RegExtVerb, each as a record that
// knows how to create its verb. LocateVerb finds the record by upper-cased word and asks it for a
// new instance, either copying the line and arguments or taking them over. A word without a record
// still yields a VERB_EXTERN, which has only its name and must be resolved when it is executed.
const char* const VerbRecord::ClassName = "VerbRec";
const char* const ExtVerbRec::ClassName = "ExtVerbRec";
const char* const VerbIdentifier::ClassName = "VerbIden";

VerbRecord::VerbRecord(const TextLine& name, VRB_VERBTYPE type, PFCREATEVERB create, PFTAKEVERB take)
    : Name(name), m_type(type), pCreate(create), pTake(take) {
    KitRequire(Name.Length() > 0, "verbrec", 46, "(Name != TextLine::tlNull)");
    // Only an external record may come without a create function, because ExtVerbRec has its own
    // CreateInstance.
    KitRequire(type == vrb_external || create != nullptr, "verbrec", 48, "(pCreateFunc != NULL)");
    TraceCtor(kb_VerbRec, Name.c_str());
    // Find looks words up in upper case, so the stored name must be in upper case too. The trace
    // above still shows the name as given.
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

// The result is null when the record has no create function.
Verb* VerbRecord::CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args) const {
    return pCreate ? pCreate(line_num, prog_line, args) : nullptr;
}

// Uses pTake, which the constructor does not check: a record given only a create function returns
// null here and leaves the line and arguments unmoved.
Verb* VerbRecord::CreateInstance(DWORD line_num, TextLine&& prog_line, ArgList&& args) const {
    return pTake ? pTake(line_num, std::move(prog_line), std::move(args)) : nullptr;
}

ExtVerbRec::ExtVerbRec(const TextLine& name, const TextLine& module, const TextLine& entry)
    : VerbRecord(name, vrb_external, nullptr, nullptr), Module(module), Entry(entry) {
    // Both parts are needed to load and call the verb later, so an empty one is stopped at
    // registration instead of when the statement runs.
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

// The new verb copies the name, module and entry, so it does not depend on this record afterwards.
// The caller owns it.
Verb* ExtVerbRec::CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args) const {
    return new VERB_EXTERN(line_num, prog_line, args, Name, Module, Entry);
}

Verb* ExtVerbRec::CreateInstance(DWORD line_num, TextLine&& prog_line, ArgList&& args) const {
    return new VERB_EXTERN(line_num, std::move(prog_line), std::move(args), Name, Module, Entry);
}

VerbIdentifier::VerbIdentifier() {
    TraceCtor(kb_VerbIden, "");
    // Built-in words go in before any external verb can be registered. The second argument is an
    // alias: GREPNEXT, READFILE and WRITEFILE create the same verbs as FINDNEXT, RF and WF.
    RegStdVerb<VERB_ADDINI>("ADDINI", nullptr, vrb_addini);
    RegStdVerb<VERB_ASSIGN>("ASSIGN", nullptr, vrb_assign);
    RegStdVerb<VERB_CHDIR>("CHDIR", nullptr, vrb_chdir);
    RegStdVerb<VERB_COPYFILE>("COPYFILE", nullptr, vrb_copyfile);
    RegStdVerb<VERB_CREATEQRXOBJECT>("CREATEQRXOBJECT", nullptr, vrb_createqrx);
    RegStdVerb<VERB_CREATEWINOBJECT>("CREATEWINOBJECT", nullptr, vrb_createwin);
    RegStdVerb<VERB_DELINI>("DELINI", nullptr, vrb_delini);
    RegStdVerb<VERB_DELSTRING>("DELSTRING", nullptr, vrb_delstring);
    RegStdVerb<VERB_DESTROYQRXOBJECT>("DESTROYQRXOBJECT", nullptr, vrb_destroyqrx);
    RegStdVerb<VERB_DESTROYWINOBJECT>("DESTROYWINOBJECT", nullptr, vrb_destroywin);
    RegStdVerb<VERB_ECHOFILE>("ECHOFILE", nullptr, vrb_echofile);
    RegStdVerb<VERB_ENVVAR>("ENVVAR", nullptr, vrb_envvar);
    RegStdVerb<VERB_EXIT>("EXIT", nullptr, vrb_exit);
    RegStdVerb<VERB_EXTVERB>("EXTVERB", nullptr, vrb_extverb);
    RegStdVerb<VERB_FIND>("FIND", nullptr, vrb_find);
    RegStdVerb<VERB_FINDNEXT>("FINDNEXT", "GREPNEXT", vrb_findnext);
    RegStdVerb<VERB_GETINI>("GETINI", nullptr, vrb_getini);
    RegStdVerb<VERB_GREP>("GREP", nullptr, vrb_grep);
    RegStdVerb<VERB_INSLINE>("INSLINE", nullptr, vrb_insline);
    RegStdVerb<VERB_INSSTRING>("INSSTRING", nullptr, vrb_insstring);
    RegStdVerb<VERB_MKDIR>("MKDIR", nullptr, vrb_mkdir);
    RegStdVerb<VERB_REMARKALL>("REMARKALL", nullptr, vrb_remarkall);
    RegStdVerb<VERB_RF>("RF", "READFILE", vrb_readfile);
    RegStdVerb<VERB_SAY>("SAY", nullptr, vrb_say);
    RegStdVerb<VERB_SLEEP>("SLEEP", nullptr, vrb_sleep);
    RegStdVerb<VERB_WF>("WF", "WRITEFILE", vrb_writefile);
}

VerbIdentifier::~VerbIdentifier() {
    TraceDtor(kb_VerbIden);
}

const char* VerbIdentifier::GetClassName() const {
    return ClassName;
}

// Adds one record for the name and, if the alias is neither null nor empty, a second with the same
// type and functions. Each spelling thus has its own entry, and Find needs no special case for
// aliases.
WORD VerbIdentifier::RegStdVerb(const char* name, const char* alias, VRB_VERBTYPE type, PFCREATEVERB create,
                                PFTAKEVERB take) {
    KitRequire(name != nullptr, "verbiden", 151, "(pName != NULL)");
    KitRequire(create != nullptr, "verbiden", 152, "(pfCreate != NULL)");
    KnownVerbs.push_back(std::make_unique<VerbRecord>(TextLine(name), type, create, take));
    // The key comes from the record, whose constructor has upper-cased it, and not from name.
    // KnownVerbs owns the records through pointers, so the plain pointer kept in First stays valid
    // when the vector grows.
    First.emplace(KnownVerbs.back()->NameRef().c_str(), KnownVerbs.back().get());
    if (alias && *alias) {
        KnownVerbs.push_back(std::make_unique<VerbRecord>(TextLine(alias), type, create, take));
        First.emplace(KnownVerbs.back()->NameRef().c_str(), KnownVerbs.back().get());
    }
    return VID_OK;
}

// The name is checked for null here, while ExtVerbRec requires the module and entry to be
// non-empty. The library is not touched until the verb is executed.
WORD VerbIdentifier::RegExtVerb(const char* name, const char* module, const char* entry) {
    KitRequire(name != nullptr, "verbiden", 185, "(pName != NULL)");
    KnownVerbs.push_back(std::make_unique<ExtVerbRec>(TextLine(name), TextLine(module), TextLine(entry)));
    // emplace does not overwrite an entry that is already there, so registering a word again
    // leaves the earlier record in place.
    First.emplace(KnownVerbs.back()->NameRef().c_str(), KnownVerbs.back().get());
    return VID_OK;
}

const VerbRecord* VerbIdentifier::Find(const char* word) const {
    // Every statement's word is looked up, and verb words are short: the
    // upper-cased word goes to a buffer on the stack when it fits.
    char buffer[32];
    std::string longer;
    const std::size_t length = std::strlen(word);
    char* key = buffer;
    // The key is passed with its length and needs no terminator, so a word of exactly 32
    // characters still fits the buffer; one of 33 goes to the string.
    if (length > sizeof buffer) {
        longer.resize(length);
        key = longer.data();
    }
    // toupper needs a value in the unsigned char range, and a plain char above 127 may be
    // negative.
    for (std::size_t i = 0; i < length; ++i)
        key[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[i])));
    auto it = First.find(std::string_view(key, length));
    // Null means the word is not registered. A found record still belongs to KnownVerbs.
    return it == First.end() ? nullptr : it->second;
}

// One body for both LocateVerb overloads: forwarding keeps the line and arguments as lvalues or
// rvalues, which selects the copying or the taking CreateInstance. Only one of the two returns
// runs, so they are moved from at most once.
template <typename Text, typename Args>
Verb* VerbIdentifier::Locate(const char* word, DWORD line_num, Text&& prog_line, Args&& args) {
    const VerbRecord* rec = Find(word);
    TraceCall(kb_VerbIden, "...LocateVerb",
              [&] { return std::string(word) + (rec ? " (found)" : " (not found)"); });
    if (rec)
        return rec->CreateInstance(line_num, std::forward<Text>(prog_line), std::forward<Args>(args));
    // An unknown word is no error yet. The verb gets the name alone, and VERB_EXTERN::Resolve
    // reports it if the word is still unknown when the statement runs.
    return new VERB_EXTERN(line_num, std::forward<Text>(prog_line), std::forward<Args>(args), word);
}

Verb* VerbIdentifier::LocateVerb(const char* word, DWORD line_num, const TextLine& prog_line,
                                 const ArgList& args) {
    return Locate(word, line_num, prog_line, args);
}

Verb* VerbIdentifier::LocateVerb(const char* word, DWORD line_num, TextLine&& prog_line, ArgList&& args) {
    // The named parameters are lvalues in here; without std::move this would choose the copying
    // path.
    return Locate(word, line_num, std::move(prog_line), std::move(args));
}
