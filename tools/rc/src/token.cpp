// Token helpers.
#include "token.h"

#include <cctype>

namespace rc {

// Matches an identifier against a keyword that must be given in upper case, since only the token's
// letters are raised; the lengths must agree too, so MENUITEM is not taken for MENU.
bool Token::is_word(const char* word) const {
    if (kind != TokenKind::identifier)
        return false;
    std::size_t i = 0;
    for (; word[i]; ++i)
        if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return i == text.size();
}

} // namespace rc
