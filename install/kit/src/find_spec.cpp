// FindSpec: compiling a pattern into FindRec elements and matching it.
#include "kit/find_spec.h"

#include "kit/hard_fail.h"
#include "kit/text_line.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

// Turns a pattern string into a list of FindRec elements and searches a text for them. SetGRE or
// SetLiteralPattern must come before Match: they fill GreList, set m_valid and put DIt on the
// first element, where AnchoredMatch begins. Match tries one start position after another, and
// MatchFrom does the work for one start, walking the elements and backing off where a repeated one
// took too much. Positions count from 1, an end position is inclusive, and 0 means no match.
static constexpr const char* SOURCE = "findspec.cpp";

const char* const FindSpec::ClassName = "FindSpec";

FindSpec::FindSpec() = default;

FindSpec::FindSpec(const TextLine& pattern) { SetGRE(pattern.c_str(), FR_RESPECTCASE); }

FindSpec::FindSpec(const char* pattern) { SetGRE(pattern, FR_RESPECTCASE); }

FindSpec::~FindSpec() { GreList.DeleteList(ll_deletecontents); }

const char* FindSpec::GetClassName() const { return ClassName; }

FindSpec::operator const char*() const { return "FindSpec::operator const char*() not defined."; }

void FindSpec::Clear() { GreList.DeleteList(ll_deletecontents); }

// Takes over an element made with new: the list deletes it in Clear or in the destructor.
void FindSpec::AddElement(FindRec* rec) { GreList.Add(rec, ll_tail); }

// FindRec does not fold the case of a set it is handed, so letters go in here in both forms. With
// case ignored, [^a] therefore shuts out A as well.
static void add_member(std::string& set, char c, WORD case_flag) {
    if (case_flag == FR_IGNORECASE && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
        set += static_cast<char>(c | 0x20);
        set += static_cast<char>(c & ~0x20);
    } else {
        set += c;
    }
}

void FindSpec::SetGRE(const char* pattern, WORD case_flag) {
    Clear();
    const std::string p = pattern ? pattern : "";
    const std::size_t len = p.size();
    bool in_set = false;
    std::size_t set_open = 0; // index of the first member position
    bool inverted = false;
    std::string members;
    char prev = '\0';
    for (std::size_t i = 0; i < len; ++i) {
        const char c = p[i];
        if (in_set) {
            // A ] in the first member position is a member and not the end, so []a] is the set of
            // ] and a.
            if (c == ']' && i != set_open) {
                AddElement(new FindRec(members.c_str(), inverted, 0, 0));
                in_set = false;
            } else if (c == '^' && i == set_open && !inverted && p[i - 1] == '[') {
                inverted = true;
                // Moving set_open past the ^ lets a ] or - right after it count as a member too.
                set_open = i + 1;
            } else if (c == '-' && i != set_open && i + 1 < len && p[i + 1] != ']') {
                const unsigned char from = static_cast<unsigned char>(prev);
                const unsigned char to = static_cast<unsigned char>(p[i + 1]);
                // The lower end went into the set as the previous character, so a-e adds b to e
                // here. An upper end below the lower one adds nothing. v is wider than a byte, so
                // a range up to 255 still ends.
                for (unsigned v = from + 1u; v <= to; ++v)
                    add_member(members, static_cast<char>(v), case_flag);
                prev = p[++i];
                continue;
            } else {
                add_member(members, c, case_flag);
            }
            prev = c;
            continue;
        }
        // A closure sign right after another one is a literal: in a** the second * stands for
        // itself. An escaped sign does not count, since prev then holds the backslash, so \**
        // means zero or more stars.
        const bool after_closure = prev == '*' || prev == '?' || prev == '+';
        FindRec* last = GreList.Get(ll_tail);
        if (c == '^' && i == 0) {
            AddElement(new FindRec(fr_bol));
        } else if (c == '$' && i == len - 1) {
            AddElement(new FindRec(fr_eol));
        } else if (c == '.') {
            AddElement(new FindRec(fr_any));
        } else if (c == '\\' && i + 1 < len) {
            AddElement(new FindRec(p[++i], case_flag));
        } else if ((c == '*' || c == '+' || c == '?') && i != 0 && !after_closure && last) {
            // The sign makes no element of its own but marks the one before it: * sets both marks,
            // + only CanRepeat and ? only IsOptional.
            if (c != '+')
                last->IsOptional = 1;
            if (c != '?')
                last->CanRepeat = 1;
        } else if (c == '[') {
            in_set = true;
            inverted = false;
            set_open = i + 1;
            members.clear();
        } else {
            AddElement(new FindRec(c, case_flag));
        }
        prev = c;
    }
    if (in_set)
        AddElement(new FindRec(fr_bad)); // a set never closed matches nothing
    m_valid = 1;
    DIt.Move(ll_tohead);
}

void FindSpec::SetLiteralPattern(const char* text, WORD case_flag) {
    Clear();
    for (const char* c = text ? text : ""; *c; ++c)
        AddElement(new FindRec(*c, case_flag));
    m_valid = 1;
    DIt.Move(ll_tohead);
}

// The backtracking matcher from `element` at `start`; `start` may be one
// beyond the text, so that a pattern ending in "$" after a closure matches.
// Whether the rest of a pattern matches from a position does not depend on
// how the matcher got there, so a (element, position) pair that failed once
// is never tried again: the time stays polynomial however many closures the
// pattern holds, and the first match found is the same as without.
LONG FindSpec::MatchFrom(const char* text, LONG n, Element<FindRec>* element, LONG start, Search& search) const {
    LONG p = start;
    while (element) {
        const FindRec& rec = *element->GetItem();
        const LONG q = p;
        ++search.steps;
        if (rec.MatchPattern(text, p)) {
            Element<FindRec>* rest = element->NextValid();
            if (!rec.CanRepeat) {
                if (!rest)
                    return std::min(p - 1, n);
                element = rest;
                continue;
            }
            // Takes as many repetitions as it can. The comparison with before stops an element
            // such as fr_bol, which matches without moving p and would otherwise loop forever.
            for (LONG before = p; p <= n && (++search.steps, rec.MatchPattern(text, p)) && p != before; before = p) { }
            // An optional element may be given up entirely, so backing off goes down to its start
            // q; otherwise one repetition stays. For a*ab in aaab, p runs to 4, where the rest
            // fails; at p = 3 the rest fits and the end is 4.
            const LONG lowest = rec.IsOptional ? q : q + 1;
            for (; p >= lowest && p > 0; --p) {
                if (!rest)
                    return std::min(p - 1, n);
                const Tried tried{rest, p};
                if (search.failed.contains(tried))
                    continue;
                // Recursion happens only at a repeated element with something after it, so its
                // depth is bounded by the number of those in the pattern and not by the length of
                // the text.
                if (LONG end = MatchFrom(text, n, rest, p, search))
                    return end;
                search.failed.insert(tried);
            }
            return 0;
        }
        if (!rec.IsOptional)
            return 0;
        p = q;
        element = element->NextValid();
        if (!element)
            return std::min(p, n);
    }
    return 0;
}

LONG FindSpec::AnchoredMatch(const char* text, LONG start) {
    // A fresh Search for each call: recorded failures are pairs of element and position, which
    // mean nothing for another pattern or text.
    Search search;
    const LONG end = AnchoredMatch(text, start, search);
    m_steps = search.steps;
    return end;
}

LONG FindSpec::AnchoredMatch(const char* text, LONG start, Search& search) {
    KitRequire(start > 0, SOURCE, 153, "(Start > 0)");
    Element<FindRec>* first = DIt.Current();
    // An empty pattern is a hard fail here; Match returns 0 for it before getting this far.
    KitRequire(first != nullptr && first->Valid(), SOURCE, 156, "(pPattEl != NULL)");
    const LONG n = static_cast<LONG>(std::strlen(text));
    if (start > n)
        return 0;
    return MatchFrom(text, n, first, start, search);
}

// start is both input and result. Looking for b+ in abbc from 1, position 1 fails and position 2
// fits, so start becomes 2 and end 3. Both keep their values when 0 is returned, and a null text
// counts as no match.
int FindSpec::Match(const char* text, int& start, int& end) {
    KitRequire(m_valid != 0, SOURCE, 108, "(IsValid)");
    KitRequire(start > 0, SOURCE, 109, "(inStart > 0)");
    m_steps = 0;
    if (GreList.Empty() || !text)
        return 0;
    const LONG n = static_cast<LONG>(std::strlen(text));
    // The failures found from one start hold for every later start.
    Search search;
    int found = 0;
    for (LONG i = start; i <= n; ++i) {
        DIt.Move(ll_tohead);
        if (LONG e = AnchoredMatch(text, i, search)) {
            start = static_cast<int>(i);
            end = static_cast<int>(e);
            found = 1;
            break;
        }
    }
    m_steps = search.steps;
    return found;
}

std::ostream& operator<<(std::ostream& out, FindSpec& pattern) {
    // Printing moves DIt, so the pattern cannot be const. Match goes back to the head by itself
    // afterwards.
    pattern.DIt.Move(ll_tohead);
    KitRequire(pattern.DIt.Current() != nullptr, SOURCE, 455, "(DIt.Current() != NULL)");
    for (FindRec* rec = pattern.DIt.Get(); rec; rec = pattern.DIt.Move(ll_tonext))
        out << *rec << '\n';
    return out;
}
