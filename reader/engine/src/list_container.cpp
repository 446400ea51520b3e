// List containers: the list object, its doubly linked node list and the
// freeing of everything a list owns.
#include "book_navigator.h"
#include "book_view.h"

#include <new>

BKLIST::BKLIST() : tag { 'E', 'U', 'I', 'E', 'L', 'N', 'K', 'L' }, current(nodes.end()) {}

BKLIST::~BKLIST() {
    // The view may already be gone with its book; a dead handle is refused.
    if (view != BK_NULL_HANDLE)
        BkDestroyView(view);
}

std::unique_ptr<BKLIST> BkAllocList() {
    return std::unique_ptr<BKLIST>(new (std::nothrow) BKLIST());
}

BKRC BkStartNodes(BKLIST& list, const BKNAVITEM& item) {
    list.nodes.clear();
    list.current = list.nodes.end();
    list.built = 0;
    return BkInsertNode(list, item);
}

BKRC BkInsertNode(BKLIST& list, const BKNAVITEM& item) {
    try {
        const auto where = list.current == list.nodes.end() ? list.nodes.end() : std::next(list.current);
        list.current = list.nodes.insert(where, item);
    } catch (const std::bad_alloc&) {
        return BKRC_NOMEMORY;
    }
    ++list.built;
    return BKRC_OK;
}

void BkRemoveNode(BKLIST& list) {
    if (list.current == list.nodes.end())
        return;
    list.nodes.erase(list.current);
    list.current = list.nodes.begin();
    --list.built;
}

void BkRewindNodes(BKLIST& list) { list.current = list.nodes.begin(); }

void BkLastNode(BKLIST& list) {
    list.current = list.nodes.empty() ? list.nodes.end() : std::prev(list.nodes.end());
}

int BkNextNode(BKLIST& list) {
    if (list.current == list.nodes.end() || std::next(list.current) == list.nodes.end())
        return 1;
    ++list.current;
    return 0;
}

void BkFreeList(std::unique_ptr<BKLIST>& list) { list.reset(); }
