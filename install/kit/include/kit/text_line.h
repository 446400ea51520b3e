// The install group's string: one NUL-ended text of 8-bit characters with
// an editing vocabulary on 1-based positions. Most edits work in place.
#pragma once

#include "kit/kit_base.h"

#include <iosfwd>
#include <string>

class FindSpec;

enum stripopt_t : WORD { stripleft = 0, stripright = 1, stripboth = 2 };

class TextLine : public virtual KitBase {
public:
    TextLine();
    TextLine(const TextLine& other);
    // A copy that takes the other's text instead of copying it: numbered and
    // traced as a copy is, the other left empty. For a text handed over from
    // a temporary.
    TextLine(TextLine&& other);
    TextLine(const char* text);
    TextLine(const unsigned char* text);
    TextLine(char c);
    ~TextLine() override;

    const char* GetClassName() const override;

    TextLine& SetContents(const TextLine& other);
    TextLine& SetContents(const char* text);
    TextLine& SetContents(char c);
    TextLine& operator=(const TextLine& other);
    TextLine& operator=(const char* text);

    operator const char*() const;
    operator const unsigned char*() const;
    const char* c_str() const { return m_text.c_str(); }

    TextLine& Append(const TextLine& other);
    TextLine operator+(const TextLine& other) const;
    TextLine& operator+=(const TextLine& other);

    bool operator==(const TextLine& other) const;
    bool operator!=(const TextLine& other) const { return !(*this == other); }
    bool operator==(const char* other) const { return *this == TextLine(other); }
    bool operator!=(const char* other) const { return !(*this == TextLine(other)); }

    std::ostream& Insert(std::ostream& out) const;
    std::istream& Extract(std::istream& in);

    short F_OneWord() const { return bOneWord; }
    short F_SkipWS() const { return bSkipWS; }
    short F_OneWord(short on) { return bOneWord = on; }
    short F_SkipWS(short on) { return bSkipWS = on; }

    // Queries.
    int Length() const;
    int Words() const;
    int Verify(const char* set) const;
    int Pos(const char* needle, int start) const;
    int LastPos(const char* needle, int start) const;
    int LastPos(const char* needle) const;
    char Subchar(int n) const;
    TextLine Word(int n) const;
    TextLine RightWord(int n) const;
    int Grep(FindSpec& pattern, int& start, int& end) const;

    // Edits in place.
    TextLine& Substr(int index, int length, char pad);
    TextLine& Substr(int index, int length);
    TextLine& Substr(int index);
    TextLine& Subword(int index, int count);
    TextLine& Subword(int index);
    TextLine& Left(int n, char pad = ' ');
    TextLine& Right(int n, char pad = ' ');
    TextLine& Strip(char c, stripopt_t option);
    TextLine& StripWhite(stripopt_t option);
    TextLine& Upper();
    TextLine& Lower();
    TextLine& Overlay(const char* over, int index, int length = 0, char pad = ' ');
    TextLine& Insert(const TextLine& text, int n, char pad = ' ');
    TextLine& Delete(int n, int count);

    static const char* Text(stripopt_t option);
    // The empty "no value" text.
    static const TextLine& TLNULL();
    // Stands in trace inserts where a null text pointer would be passed.
    static const char* const NULLREP;
    static const char* const ClassName;

private:
    std::string m_text;
    short bOneWord { 0 };
    short bSkipWS { 0 };
};

std::ostream& operator<<(std::ostream& out, const TextLine& text);
std::istream& operator>>(std::istream& in, TextLine& text);

// The white-space set of words and StripWhite; bytes with the high bit set
// never are.
bool IsKitWhite(char c);
