// A search pattern: a small grep-style expression (or a literal text)
// compiled into FindRec elements and matched by backtracking.
#pragma once

#include "kit/dlink_list.h"
#include "kit/find_rec.h"
#include "kit/kit_base.h"

#include <iosfwd>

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

    bool IsValid() const { return m_valid != 0; }

    operator const char*() const;

    static const char* const ClassName;

    friend std::ostream& operator<<(std::ostream& out, FindSpec& pattern);

private:
    void Clear();
    void AddElement(FindRec* rec);
    LONG MatchFrom(const char* text, LONG n, Element<FindRec>* element, LONG start) const;

    DLinkList<FindRec> GreList;
    DListIterator<FindRec> DIt { GreList };
    WORD m_valid { 0 };
};
