// One call of the record formatter as a test sees it: the line in ANSI with
// its attributes, marker, style and flags, and the layout after the call.
#pragma once

#include "record_formatter.h"

#include <string>
#include <vector>

struct Formatted {
    BKRC rc { BKRC_OK };
    std::string text;
    std::vector<std::uint8_t> attributes;
    char marker { ' ' };
    std::uint8_t style { 0 };
    std::uint8_t flags { 0 };
    std::uint16_t ordinal { 0 };
    BKLAYOUTSTATE layout;
};

inline Formatted format_next(LBRSESSION session, ViewObject& view, BKLAYOUTSTATE& layout, BKREADSTATE& read) {
    std::uint16_t text[BK_LINE_UNITS] {};
    std::uint8_t attributes[BK_LINE_UNITS] {};
    BKRECORDLINE line;
    line.text = text;
    line.attributes = attributes;
    Formatted out;
    out.rc = BkFormatRecord(view, line, layout, read);
    char ansi[BK_LINE_UNITS] {};
    LbrFromBookText(session, ansi, text);
    out.text = ansi;
    out.attributes.assign(attributes, attributes + line.text_length);
    out.marker = static_cast<char>(line.marker);
    out.style = line.style;
    out.flags = line.flags;
    out.ordinal = line.ordinal;
    out.layout = layout;
    return out;
}
