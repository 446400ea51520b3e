// One element of a search pattern: a position that matches the start or
// end of the line, any character, a character of a set or one character.
#pragma once

#include "kit/kit_base.h"

#include <iosfwd>
#include <string>

enum fr_pattern_t : WORD { fr_bol = 0, fr_eol = 1, fr_any = 2, fr_set = 3, fr_litchar = 4, fr_bad = 5 };

enum : WORD { FR_IGNORECASE = 0, FR_RESPECTCASE = 1 };

class FindRec : public virtual KitBase {
public:
    explicit FindRec(fr_pattern_t kind);
    // A literal; with FR_IGNORECASE an ASCII letter becomes the set of its
    // two forms.
    FindRec(char c, WORD case_flag);
    FindRec(const char* set, WORD inverted, WORD optional, WORD repeatable);
    ~FindRec() override;

    const char* GetClassName() const override;

    // Matches at position p (1-based) of the text, advancing p on success.
    bool MatchPattern(const char* text, LONG& p) const;

    // Comparing elements is not supported: a hard fail.
    bool operator==(const FindRec& other) const;

    static const char* Text(fr_pattern_t kind);
    static const char* const ClassName;

    fr_pattern_t CharPattern { fr_bad };
    WORD Inverted { 0 };
    WORD IsOptional { 0 };
    WORD CanRepeat { 0 };
    char CharLit { '\0' };
    std::string CharSet;
};

std::ostream& operator<<(std::ostream& out, const FindRec& rec);
