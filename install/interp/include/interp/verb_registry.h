// The verb registry: verb words to verb types and creation functions, the
// built-in verbs from its construction on and external verbs registered by
// running scripts.
#pragma once

#include "interp/verb.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum : WORD { VID_OK = 0 };

class VerbRecord : public virtual KavBase {
public:
    VerbRecord(const TextLine& name, VRB_VERBTYPE type, PFCREATEVERB create, PFTAKEVERB take);
    // An inactive search key.
    explicit VerbRecord(const TextLine& name);
    ~VerbRecord() override;

    const char* GetClassName() const override;
    virtual operator const char*() const { return Name; }
    virtual Verb* CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args) const;
    virtual Verb* CreateInstance(DWORD line_num, TextLine&& prog_line, ArgList&& args) const;

    bool operator==(const VerbRecord& other) const { return Name == other.Name; }
    VRB_VERBTYPE Type() const { return m_type; }
    const TextLine& NameRef() const { return Name; }

    static const char* const ClassName;

protected:
    TextLine Name;

private:
    VRB_VERBTYPE m_type{vrb_null};
    PFCREATEVERB pCreate{nullptr};
    PFTAKEVERB pTake{nullptr};
};

class ExtVerbRec : public VerbRecord {
public:
    ExtVerbRec(const TextLine& name, const TextLine& module, const TextLine& entry);
    ~ExtVerbRec() override;

    const char* GetClassName() const override;
    operator const char*() const override { return Name; }
    Verb* CreateInstance(DWORD line_num, const TextLine& prog_line, const ArgList& args) const override;
    Verb* CreateInstance(DWORD line_num, TextLine&& prog_line, ArgList&& args) const override;

    static const char* const ClassName;

private:
    TextLine Module;
    TextLine Entry;
};

class VerbIdentifier : public virtual KavBase {
public:
    VerbIdentifier();
    ~VerbIdentifier() override;
    VerbIdentifier(const VerbIdentifier&) = delete;
    VerbIdentifier& operator=(const VerbIdentifier&) = delete;

    const char* GetClassName() const override;

    WORD RegStdVerb(const char* name, const char* alias, VRB_VERBTYPE type, PFCREATEVERB create,
                    PFTAKEVERB take);
    // The verb class V under its name and alias.
    template <class V> WORD RegStdVerb(const char* name, const char* alias, VRB_VERBTYPE type) {
        return RegStdVerb(name, alias, type, V::CreateInstance, V::TakeInstance);
    }
    WORD RegExtVerb(const char* name, const char* module, const char* entry);
    // A new statement object: the first record of the word (any case), or an
    // unresolved external verb for an unknown word.
    Verb* LocateVerb(const char* word, DWORD line_num, const TextLine& prog_line, const ArgList& args);
    // The same, taking over the text and arguments (the parser's).
    Verb* LocateVerb(const char* word, DWORD line_num, TextLine&& prog_line, ArgList&& args);
    // The record of the word, or null.
    const VerbRecord* Find(const char* word) const;

    static const char* const ClassName;

private:
    template <typename Text, typename Args>
    Verb* Locate(const char* word, DWORD line_num, Text&& prog_line, Args&& args);

    std::vector<std::unique_ptr<VerbRecord>> KnownVerbs;
    // Found by a view of the upper-cased word, without making a key.
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
    };
    // Each word's first record, as the search of KnownVerbs finds it.
    std::unordered_map<std::string, const VerbRecord*, WordHash, std::equal_to<>> First;
};
