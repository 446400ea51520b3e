// The list's text pool: each text is one element of a deque, which never
// moves its elements as it grows.
#include "shelf/shelf_text_pool.h"

const char* ShelfTextPool::Store(std::string_view text)
{
    return m_texts.emplace_back(text).c_str();
}
