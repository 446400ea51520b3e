// The texts of a book or bookshelf list: copies that never move while the
// list lives, so that entries, their subset copies and the sort orders share them.
#pragma once

#include <deque>
#include <string>
#include <string_view>

class ShelfTextPool {
public:
    // A copy of the text, valid until the pool is cleared or destroyed.
    const char* Store(std::string_view text);
    void Clear() { m_texts.clear(); }

private:
    std::deque<std::string> m_texts;
};
