// FindRec: one element of a search pattern.
#include "kit/find_rec.h"

#include "kit/hard_fail.h"

#include <cstring>
#include <iomanip>
#include <ostream>

// Holds one step of a compiled search pattern, such as a literal, a set or a line end, and tests
// it against a single position in a text. The test looks only at the kind and the characters;
// IsOptional and CanRepeat are carried along for the caller, which does the repeating and
// skipping. Positions count from 1.
const char* const FindRec::ClassName = "FindRec";

static bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

FindRec::FindRec(fr_pattern_t kind)
    : CharPattern(kind) { }

FindRec::FindRec(char c, WORD case_flag)
    : CharPattern(fr_litchar), CharLit(c) {
    // Bit 20h tells upper from lower case for letters only, hence the test: k becomes a set of k
    // and K, whereas [ with that bit would turn into {.
    if (case_flag == FR_IGNORECASE && is_ascii_letter(c)) {
        CharPattern = fr_set;
        CharSet = { static_cast<char>(c | 0x20), static_cast<char>(c & ~0x20) };
    }
}

FindRec::FindRec(const char* set, WORD inverted, WORD optional, WORD repeatable)
    : CharPattern(fr_set), Inverted(inverted), IsOptional(optional), CanRepeat(repeatable) {
    KitRequire(set != nullptr, "findrec.cpp", 107, "(pset != NULL)");
    CharSet = set;
}

FindRec::~FindRec() = default;

const char* FindRec::GetClassName() const { return ClassName; }

bool FindRec::MatchPattern(const char* text, LONG& p) const {
    const LONG n = static_cast<LONG>(std::strlen(text));
    // For the text abc, p = 4 is one past the end, where fr_eol matches. Without this test an
    // inverted set would match there too.
    const bool inside = p >= 1 && p <= n;
    const char c = inside ? text[p - 1] : '\0';
    bool matched = false;
    switch (CharPattern) {
    case fr_bol:
        return p == 1;
    case fr_eol:
        return p > n;
    case fr_any:
        matched = inside;
        break;
    case fr_set:
        matched = inside && ((CharSet.find(c) != std::string::npos) != (Inverted != 0));
        break;
    case fr_litchar:
        matched = inside && c == CharLit;
        break;
    case fr_bad:
        return false;
    }
    // The anchors returned above without moving p. A matched character moves it by exactly one,
    // which the back-off loop in FindSpec relies on.
    if (matched)
        ++p;
    return matched;
}

// Comparing two elements ends the program, since RAISEHARDFAIL does not return.
bool FindRec::operator==(const FindRec&) const { RAISEHARDFAIL("findrec.h", 49, "FindRec ==  was called!"); }

const char* FindRec::Text(fr_pattern_t kind) {
    switch (kind) {
    case fr_bol:
        return "^";
    case fr_eol:
        return "$";
    case fr_any:
        return ".";
    case fr_set:
        return "[]";
    case fr_litchar:
        return "lit";
    default:
        return "bad";
    }
}

static char sign(WORD flag) { return flag ? '+' : '-'; }

std::ostream& operator<<(std::ostream& out, const FindRec& rec) {
    out << std::setw(3) << FindRec::Text(rec.CharPattern) << " i" << sign(rec.Inverted) << " o" << sign(rec.IsOptional)
        << " r" << sign(rec.CanRepeat) << ' ';
    if (rec.CharPattern == fr_set)
        out << rec.CharSet;
    else if (rec.CharPattern == fr_litchar)
        out << rec.CharLit;
    return out;
}
