// Objects and links: the parts of a book's text that point somewhere (a
// heading, figure, picture, footnote, a link into this or another book, an
// outside target), collected at a display position into a link list of
// 896-byte object records, and followed.
#pragma once

#include "book_engine.h"
#include "book_view.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Object type codes.
constexpr std::uint16_t BKOBJ_HEADING = 1;
constexpr std::uint16_t BKOBJ_MENUITEM = 2;
constexpr std::uint16_t BKOBJ_FIGURE = 3;
constexpr std::uint16_t BKOBJ_TABLE = 4;
constexpr std::uint16_t BKOBJ_PICTURE = 5;
constexpr std::uint16_t BKOBJ_FOOTNOTE = 6;
constexpr std::uint16_t BKOBJ_LINK = 13;
constexpr std::uint16_t BKOBJ_CONTENTS = 16;
constexpr std::uint16_t BKOBJ_INDEX = 17;
constexpr std::uint16_t BKOBJ_OUTSIDE = 18;
constexpr std::uint16_t BKOBJ_TOPIC = 19;
constexpr std::uint16_t BKOBJ_RAW = 22;

// Byte offsets of the object record (the first 896 bytes of the link block
// sent to the bookshelf). Fields overlap by type.
constexpr std::size_t BKOBJ_TYPE_AT = 0;
constexpr std::size_t BKOBJ_ID_AT = 2;         // 120 bytes of book text
constexpr std::size_t BKOBJ_VALUE_AT = 2;      // types 13 and 18: 16-bit
constexpr std::size_t BKOBJ_TOPIC_AT = 3;      // type 19: 16-bit topic value
constexpr std::size_t BKOBJ_TARGET_AT = 4;     // type 13: 118 bytes of book text
constexpr std::size_t BKOBJ_OUTSIDE_AT = 4;    // type 18: 256 bytes ANSI
constexpr std::size_t BKOBJ_TITLE_AT = 122;    // 256 bytes
constexpr std::size_t BKOBJ_REST_AT = 260;     // type 18: 256 bytes ANSI
constexpr std::size_t BKOBJ_NUMBER_AT = 378;   // 256 bytes ANSI
constexpr std::size_t BKOBJ_DOCNUM_AT = 380;   // type 13: 256 bytes ANSI
constexpr std::size_t BKOBJ_FIND_AT = 636;     // type 13: 256 bytes ANSI
constexpr std::size_t BKOBJ_NEXT_AT = 892;     // always 0: list links are kept apart

struct BKOBJECT {
    static constexpr std::size_t size = 896;
    std::array<std::uint8_t, size> bytes {};

    std::uint16_t get16(std::size_t at) const;
    void set16(std::size_t at, std::uint16_t value);
    std::uint16_t type() const { return get16(BKOBJ_TYPE_AT); }
    // Book text of a field of `bytes` bytes (NUL-terminated units), cut so
    // the terminator fits.
    void set_units(std::size_t at, std::size_t fieldBytes, const std::uint16_t* text);
    std::vector<std::uint16_t> units(std::size_t at, std::size_t fieldBytes) const;   // with its 0
    // ANSI text of a field, cut at fieldBytes - 1.
    void set_text(std::size_t at, std::size_t fieldBytes, std::string_view text);
    std::string text(std::size_t at, std::size_t fieldBytes) const;
};

BKRC BkGetObjectsAt(BKVIEW view, std::int32_t line, std::uint16_t column, std::uint32_t unused,
                    std::uint16_t* count, std::uint16_t* flag, BKLINK* list);
// n from 1 in list order; 0 asks for the primary record, which the engine
// never sets.
BKRC BkGetLinkItem(BKLINK list, std::uint16_t n, const BKOBJECT** item);
BKRC BkFreeLinkList(BKLINK list);
BKRC BkFollowObject(BKVIEW view, const BKOBJECT& object, std::int32_t* lineCount,
                    std::int32_t* firstLine);
BKRC BkMakeObject(BKVIEW view, std::uint16_t type, const char* name, BKOBJECT* object);
BKRC BkGetObjectTypeByName(BKVIEW view, const std::uint16_t* id, BKOBJECT* object);
std::uint16_t BkGetObjectType(LBRSESSION session, const std::uint16_t* id);
BKRC BkGetObjectTagName(LBRSESSION session, std::uint16_t type, std::uint16_t* tag);

// Word helpers over a book-text record (units from index 1 after the count).
void BkSkipBookBlanks(const std::uint16_t* record, std::uint16_t& position);
// The word at the position; the blank after it becomes a terminator and the
// position moves past it.
std::uint16_t* BkTakeBookWord(std::uint16_t* record, std::uint16_t& position);
std::uint32_t BkReadBookNumber(const std::uint16_t* record, std::uint16_t& position);
int BkCompareBookTag(LBRSESSION session, const std::uint16_t* text, const char* tag, std::uint16_t n);

// Footnotes: a run of text lines found by its footnote id and ended by an
// "SREFTN" record, read through a private view so that the owner view's
// place is never disturbed. A failed open leaves *footnote 0.
BKRC BkOpenFootnote(BKVIEW view, const std::uint16_t* id, std::uint32_t* lineCount, BKFOOT* footnote);
// Line number from 1.
BKRC BkGetFootnoteLine(BKFOOT footnote, std::uint32_t line, BKLINE* out);
BKRC BkCloseFootnote(BKFOOT footnote);
