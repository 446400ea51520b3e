// A search pattern: a small grep-style expression (or a literal text)
// compiled into FindRec elements and matched by backtracking.
#pragma once

#include "kit/dlink_list.h"
#include "kit/find_rec.h"
#include "kit/kit_base.h"

#include <iosfwd>
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <utility>

class TextLine;

enum : WORD { FS_IGNORECASE = FR_IGNORECASE, FS_RESPECTCASE = FR_RESPECTCASE };

class FindSpec : public virtual KitBase {
public:
    FindSpec();
    explicit FindSpec(const TextLine& pattern);
    explicit FindSpec(const char* pattern);
    ~FindSpec() override;
    FindSpec(const FindSpec&) = delete;
    FindSpec& operator=(const FindSpec&) = delete;

    const char* GetClassName() const override;

    // Compiles `^ $ . [set] [^set] a-b \c * + ?`. A set left open makes a
    // pattern that matches nothing.
    void SetGRE(const char* pattern, WORD case_flag);
    void SetLiteralPattern(const char* text, WORD case_flag);

    // Finds the pattern in the text from Start: 1 with Start and End set to
    // the first and last positions matched, else 0 (both unchanged). An
    // empty pattern matches nothing.
    int Match(const char* text, int& start, int& end);
    // The end of a match of the pattern from DIt's element at `start`, or 0.
    LONG AnchoredMatch(const char* text, LONG start);
    // How many element tries the last Match or AnchoredMatch made.
    DWORD QuerySteps() const { return m_steps; }

    bool IsValid() const { return m_valid != 0; }

    operator const char*() const;

    static const char* const ClassName;

    friend std::ostream& operator<<(std::ostream& out, FindSpec& pattern);

private:
    void Clear();
    void AddElement(FindRec* rec);
    // One search's state: the (element, position) pairs known to fail and
    // the element tries made.
    using Tried = std::pair<const void*, LONG>;
    struct TriedHash {
        std::size_t operator()(const Tried& t) const {
            return std::hash<const void*>()(t.first) ^ (static_cast<std::size_t>(t.second) * 0x9E3779B97F4A7C15u);
        }
    };
    struct Search {
        std::unordered_set<Tried, TriedHash> failed;
        DWORD steps{0};
    };
    LONG AnchoredMatch(const char* text, LONG start, Search& search);
    LONG MatchFrom(const char* text, LONG n, Element<FindRec>* element, LONG start, Search& search) const;

    DLinkList<FindRec> GreList;
    DListIterator<FindRec> DIt { GreList };
    WORD m_valid { 0 };
    DWORD m_steps { 0 };
};
