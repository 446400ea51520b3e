// The few Unicode rules the library needs: upper case, folding for search
// keys (upper case without accents) and what counts as a word character.
// Enough for the Latin, Greek and box-drawing repertoire of the DOS and
// Windows code pages.
#pragma once

#include <string>
#include <string_view>

namespace librane {

char32_t upper_char(char32_t c);
// Upper case with accents removed: the key under which the word list keeps
// a word.
char32_t fold_char(char32_t c);
bool is_word_char(char32_t c);
void append_utf8(std::string& out, char32_t c);
// Decodes UTF-8; nothing (false) for malformed input.
bool decode_utf8(std::string_view text, std::u32string& out);

} // namespace librane
