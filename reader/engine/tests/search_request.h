// The search request the engine tests run: the text as typed, matched the
// reader's default way, in the given scope (the book's text by default).
#pragma once

#include "book_engine.h"

#include <cstdint>
#include <cstring>

inline BKSEARCHREQUEST search_request(LBRSESSION session, const char* text, std::uint8_t scope = 0x08) {
    BKSEARCHREQUEST r;
    r.session = session;
    std::strncpy(r.text, text, sizeof r.text - 1);
    r.match16 = r.match = 2;
    r.scope = scope;
    r.library_byte = 1;
    return r;
}
