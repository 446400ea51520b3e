// A doubly linked list of borrowed item pointers, with cursors. While a
// cursor is attached, removing an item only marks its node invalid, so that
// every cursor stays on a node; invalid nodes are freed when the last cursor
// detaches. Emptying the list with DeleteList resets every attached cursor.
#pragma once

#include "kit/hard_fail.h"

#include "win/types.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iomanip>
#include <utility>
#include <ostream>
#include <vector>

// Keeps items in a chain of Element nodes that splice themselves in and out, while DLinkList
// tracks both ends and the count of live items. Each DListIterator registers with its list when
// built, which is how RemoveItem knows whether a node can be freed at once or has to remain as a
// placeholder. Code that walks the chain must therefore skip invalid nodes, mostly through
// NextValid and PrevValid. Cursor operations such as Get, Move and Add first run InitReset, which
// settles where an unplaced cursor stands. A cursor must be destroyed before its list, since its
// destructor calls back into it.
enum ll_ends_t : WORD { ll_head = 0, ll_tail = 1 };
enum ll_relpos_t : WORD { ll_next = 0, ll_prev = 1, ll_curr = 2 };
enum ll_move_t : WORD { ll_tohead = 0, ll_totail = 1, ll_toprev = 2, ll_tonext = 3 };
enum ll_delete_t : WORD { ll_deletecontents = 0, ll_nodeletecontents = 1 };
enum ll_saveres_t : WORD { ll_stack_ok = 0, ll_nocurrent = 1, ll_targetlost = 2, ll_underflow = 3, ll_overflow = 4 };

template <class T> class DLinkList;
template <class T> class DListIterator;

template <class T>
class Element {
public:
    // Splices the node in by pointing both neighbours at it, so prev and next must be adjacent or
    // null. The list's own end pointers are left to InsertNew.
    Element(T* item, Element* prev, Element* next)
        : pPrev(prev), pNext(next), pItem(item) {
        if (pPrev)
            pPrev->pNext = this;
        if (pNext)
            pNext->pPrev = this;
    }
    // Joins the neighbours to each other and leaves the item alone; the list's end pointers must
    // already have been moved off this node, as Unlink does.
    ~Element() {
        if (pPrev)
            pPrev->pNext = pNext;
        if (pNext)
            pNext->pPrev = pPrev;
    }
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    T* GetItem() const { return IsValid ? pItem : nullptr; }
    // Like Invalidate, returns the flag's former value.
    WORD Validate() { return std::exchange(IsValid, WORD { 1 }); }
    WORD Invalidate() { return std::exchange(IsValid, WORD { 0 }); }
    bool Valid() const { return IsValid != 0; }
    void DelItem() {
        delete pItem;
        pItem = nullptr;
    }
    // Also works from an invalid node, because such a node keeps its links; this is how a cursor
    // on a removed item finds its way on.
    Element* NextValid() const {
        Element* e = pNext;
        while (e && !e->Valid())
            e = e->pNext;
        return e;
    }
    Element* PrevValid() const {
        Element* e = pPrev;
        while (e && !e->Valid())
            e = e->pPrev;
        return e;
    }
    void StrPrint(std::ostream& out) const {
        if (Valid() && pItem)
            out << *pItem;
    }

    Element* pPrev { nullptr };
    Element* pNext { nullptr };
    T* pItem { nullptr };
    WORD IsValid { 1 };
};

template <class T>
class DLinkList {
public:
    using PFEQUAL = WORD (*)(const T* sought, const T* candidate);

    DLinkList() = default;
    // Frees the nodes only; the items are borrowed and stay with their owners.
    ~DLinkList() { DeleteList(ll_nodeletecontents); }
    DLinkList(const DLinkList&) = delete;
    DLinkList& operator=(const DLinkList&) = delete;

    void Add(T* item, ll_ends_t end) {
        if (end == ll_head)
            InsertNew(item, nullptr, pHead);
        else
            InsertNew(item, pTail, nullptr);
    }

    T* Get(ll_ends_t end) const {
        Element<T>* e = end == ll_head ? GetActiveHeadElement() : GetActiveTailElement();
        return e ? e->GetItem() : nullptr;
    }
    T* GetActiveHead() const { return Get(ll_head); }
    T* GetActiveTail() const { return Get(ll_tail); }
    Element<T>* GetActiveHeadElement() const {
        // With no live item left the chain may still hold invalid nodes, so the count answers
        // without walking them.
        if (ListSize == 0 || !pHead)
            return nullptr;
        return pHead->Valid() ? pHead : pHead->NextValid();
    }
    Element<T>* GetActiveTailElement() const {
        if (ListSize == 0 || !pTail)
            return nullptr;
        return pTail->Valid() ? pTail : pTail->PrevValid();
    }

    T* Remove(ll_ends_t end) {
        Element<T>* e = end == ll_head ? GetActiveHeadElement() : GetActiveTailElement();
        return e ? RemoveItem(e) : nullptr;
    }

    // Takes a live node's item out of the list and hands it to the caller. A null or already
    // removed node gives null and leaves the count alone, so a second removal cannot count twice.
    T* RemoveItem(Element<T>* e) {
        if (!e || !e->Valid())
            return nullptr;
        T* item = e->pItem;
        if (--ListSize == 0)
            for (DListIterator<T>* cursor : m_cursors)
                cursor->HasInitReset = 0; // the next item added becomes current
        if (!m_cursors.empty()) {
            // The item now belongs to the caller; the node only keeps its place.
            e->Invalidate();
            // Without the pointer, a later DeleteList cannot reach an item that now belongs to the
            // caller.
            e->pItem = nullptr;
            return item;
        }
        Unlink(e);
        return item;
    }

    // Frees every node even while cursors are attached, which is why each cursor has to forget its
    // position and saved nodes afterwards. Items are deleted only on ll_deletecontents, and then
    // only those of live nodes.
    void DeleteList(ll_delete_t contents) {
        while (pHead) {
            Element<T>* e = pHead;
            if (contents == ll_deletecontents && e->Valid())
                e->DelItem();
            Unlink(e);
        }
        ListSize = 0;
        for (DListIterator<T>* cursor : m_cursors)
            cursor->Forget();
    }

    WORD Size() const { return ListSize; }
    bool Empty() const { return ListSize == 0; }

    // Does nothing while any cursor is attached, since a cursor may stand on an invalid node or
    // have it saved.
    void CleanList() {
        if (!m_cursors.empty())
            return;
        for (Element<T>* e = pHead; e;) {
            // Read before Unlink, which frees e.
            Element<T>* next = e->pNext;
            if (!e->Valid())
                Unlink(e);
            e = next;
        }
    }

    void StrPrint(std::ostream& out) const {
        for (Element<T>* e = GetActiveHeadElement(); e; e = e->NextValid()) {
            e->StrPrint(out);
            out << '\n';
        }
    }

    // Links a new live node between `prev` and `next` (either null at an
    // end of the chain); every node, live or not, stays in the chain.
    Element<T>* InsertNew(T* item, Element<T>* prev, Element<T>* next) {
        // The constructor links the neighbours, so only the ends need care here: a null prev makes
        // the node the head, a null next the tail, and both null make it the sole node.
        auto* e = new Element<T>(item, prev, next);
        if (!prev)
            pHead = e;
        if (!next)
            pTail = e;
        ++ListSize;
        return e;
    }

    DWORD ActiveCursors() const { return static_cast<DWORD>(m_cursors.size()); }
    Element<T>* HeadNode() const { return pHead; }
    Element<T>* TailNode() const { return pTail; }

private:
    friend class DListIterator<T>;

    // Moves the ends first, while the node's links can still be read, then lets the destructor
    // close the gap.
    void Unlink(Element<T>* e) {
        if (e == pHead)
            pHead = e->pNext;
        if (e == pTail)
            pTail = e->pPrev;
        delete e;
    }
    void Attach(DListIterator<T>* cursor) { m_cursors.push_back(cursor); }
    void Detach(DListIterator<T>* cursor) {
        // The cursor has to leave the vector before CleanList runs, or the list would still count
        // as in use and keep its invalid nodes.
        m_cursors.erase(std::find(m_cursors.begin(), m_cursors.end(), cursor));
        CleanList();
    }

    Element<T>* pHead { nullptr };
    Element<T>* pTail { nullptr };
    // Counts live items only, so it can be 0 while pHead is not null.
    WORD ListSize { 0 };
    std::vector<DListIterator<T>*> m_cursors;
};

template <class T>
std::ostream& operator<<(std::ostream& out, const DLinkList<T>& list) {
    list.StrPrint(out);
    return out;
}

// Item equality for FindItem; a class may refuse it (a hard fail).
template <class T>
WORD ItemsEqual(const T* sought, const T* candidate) {
    return *sought == *candidate;
}

template <class T>
class DListIterator {
public:
    static constexpr std::size_t MaxSaved = 100;

    explicit DListIterator(DLinkList<T>& list)
        : m_list(list), pCurr(list.pHead) {
        m_list.Attach(this);
    }
    // Looks for the item by address, not by value, and stops at the first live node that holds it.
    DListIterator(DLinkList<T>& list, const T* item)
        : DListIterator(list) {
        while (pCurr && !(pCurr->Valid() && pCurr->pItem == item))
            pCurr = pCurr->pNext;
    }
    // The copy takes the position but not the saved positions; its stack starts empty. It must
    // attach itself, as its destructor detaches it.
    DListIterator(const DListIterator& other)
        : m_list(other.m_list), pCurr(other.pCurr), HasInitReset(other.HasInitReset) {
        m_list.Attach(this);
    }
    ~DListIterator() { m_list.Detach(this); }

    // Only the position is taken over. The cursor stays bound to its own list, so a position from
    // another list becomes null, and the saved positions are kept.
    DListIterator& operator=(const DListIterator& other) {
        if (this != &other)
            pCurr = &other.m_list == &m_list ? other.pCurr : nullptr;
        return *this;
    }

    T* Get() {
        InitReset();
        return pCurr ? pCurr->GetItem() : nullptr;
    }
    // Looks at a neighbour without moving the cursor; null at the end of the list or without a
    // current node.
    T* Get(ll_relpos_t where) {
        InitReset();
        if (where == ll_curr)
            return Get();
        if (!pCurr)
            return nullptr;
        Element<T>* e = where == ll_next ? pCurr->NextValid() : pCurr->PrevValid();
        return e ? e->GetItem() : nullptr;
    }

    // Stepping past either end leaves the cursor without a node. Further steps then stay null, and
    // ll_tohead or ll_totail brings it back.
    T* Move(ll_move_t to) {
        InitReset();
        switch (to) {
        case ll_tohead:
            pCurr = m_list.GetActiveHeadElement();
            break;
        case ll_totail:
            pCurr = m_list.GetActiveTailElement();
            break;
        case ll_toprev:
            pCurr = pCurr ? pCurr->PrevValid() : nullptr;
            break;
        case ll_tonext:
            pCurr = pCurr ? pCurr->NextValid() : nullptr;
            break;
        }
        return pCurr ? pCurr->GetItem() : nullptr;
    }

    // False without a current item.
    bool At(ll_ends_t end) {
        InitReset();
        if (!pCurr || !pCurr->Valid())
            return false;
        // In a list of one item this holds for both ends.
        return pCurr == (end == ll_head ? m_list.GetActiveHeadElement() : m_list.GetActiveTailElement());
    }

    // Without a current node in a list that has nodes, next and current
    // add at the tail and previous at the head.
    void Add(T* item, ll_relpos_t where) {
        InitReset();
        // Tests for nodes, not for live items: only a chain with no nodes at all makes the new
        // item current here. In the other cases the cursor stays where it was.
        if (!m_list.pHead) {
            pCurr = m_list.InsertNew(item, nullptr, nullptr);
            HasInitReset = 1;
            return;
        }
        if (!pCurr) {
            m_list.Add(item, where == ll_prev ? ll_head : ll_tail);
            return;
        }
        // ll_curr is treated like ll_next, so the item goes in after the current node. That node
        // may be invalid, as it still marks a place in the chain.
        if (where == ll_prev)
            m_list.InsertNew(item, pCurr->pPrev, pCurr);
        else
            m_list.InsertNew(item, pCurr, pCurr->pNext);
    }

    // Takes out the current item and uses where to choose the new position. With A, B, C and the
    // cursor on B, ll_next and ll_curr go to C and ll_prev to A. On C, ll_curr falls back to B,
    // while ll_next leaves the cursor off the end.
    T* Remove(ll_relpos_t where) {
        InitReset();
        if (!pCurr || !pCurr->Valid())
            return nullptr;
        Element<T>* removed = pCurr;
        Element<T>* next = removed->NextValid();
        Element<T>* prev = removed->PrevValid();
        // This cursor is itself attached, so the node is only marked invalid and not freed.
        T* item = m_list.RemoveItem(removed);
        switch (where) {
        case ll_next:
            pCurr = next;
            break;
        case ll_prev:
            pCurr = prev;
            break;
        case ll_curr:
            pCurr = next ? next : prev;
            break;
        }
        return item;
    }

    // The search starts at the current node itself and runs to the tail without wrapping, so the
    // caller must step on before looking for a further match. When nothing matches, the cursor
    // does not move.
    bool FindItem(const T* item, typename DLinkList<T>::PFEQUAL equal) {
        InitReset();
        for (Element<T>* e = pCurr; e; e = e->pNext)
            if (e->Valid() && equal(item, e->pItem)) {
                pCurr = e;
                return true;
            }
        return false;
    }
    bool FindItem(const T* item) { return FindItem(item, ItemsEqual<T>); }

    // Saves the current node on a stack of 100. An empty list or a full stack is answered with a
    // code, but a list with items and no live current node is a hard fail.
    ll_saveres_t PushPos() {
        InitReset();
        if (m_list.Empty())
            return ll_nocurrent;
        if (!pCurr)
            RAISEHARDFAIL("dlnklist.h", 1028, "(pCurr != NULL)");
        if (!pCurr->Valid())
            RAISEHARDFAIL("dlnklist.h", 1029, "(pCurr->Valid())");
        if (SavePointer == MaxSaved)
            return ll_overflow;
        SaveArray[SavePointer++] = pCurr;
        return ll_stack_ok;
    }

    // A saved node that was removed meanwhile (or freed by DeleteList,
    // which empties the stack) is lost.
    ll_saveres_t PopPos() {
        InitReset();
        if (SavePointer == 0)
            return ll_underflow;
        Element<T>* e = SaveArray[--SavePointer];
        // The node can still be read because nodes are not freed while this cursor is attached. A
        // lost target uses up its stack entry and leaves the cursor in place.
        if (!e->Valid())
            return ll_targetlost;
        pCurr = e;
        return ll_stack_ok;
    }

    // Prints the live items from head to tail without moving the cursor. A nonzero number puts a
    // running count from 1 in four columns, and a nonzero mark puts a star before the current
    // item.
    void StrPrint(std::ostream& out, WORD mark, WORD number) {
        InitReset();
        int n = 0;
        for (Element<T>* e = m_list.GetActiveHeadElement(); e; e = e->NextValid()) {
            if (number)
                out << std::setw(4) << ++n << ' ';
            if (mark)
                out << (e == pCurr ? "* " : "  ");
            e->StrPrint(out);
            out << '\n';
        }
        out << '\0';
    }

    // A cursor that was never placed (or whose list became empty) goes to
    // the first live item once there is one; after that a cursor moved off
    // either end stays off.
    void InitReset() {
        if (HasInitReset && m_list.Empty())
            HasInitReset = 0;
        if (!HasInitReset && !m_list.Empty()) {
            // A cursor that already has a node keeps it; only a null position is sent to the first
            // live item.
            if (!pCurr)
                pCurr = m_list.GetActiveHeadElement();
            HasInitReset = 1;
        }
    }

    // The current node, live or not.
    Element<T>* Current() {
        InitReset();
        return pCurr;
    }
    DLinkList<T>& List() const { return m_list; }

private:
    friend class DLinkList<T>;

    // The list freed every node: nothing is current or saved any more.
    void Forget() {
        pCurr = nullptr;
        HasInitReset = 0;
        SavePointer = 0;
    }

    DLinkList<T>& m_list;
    Element<T>* pCurr { nullptr };
    // 1 once the cursor has been placed in a list with items. It tells a null position that was
    // never set from one that was moved off an end.
    WORD HasInitReset { 0 };
    std::array<Element<T>*, MaxSaved> SaveArray {};
    WORD SavePointer { 0 };
};

// Takes the cursor by non-const reference because printing runs InitReset, which may place it.
template <class T>
std::ostream& operator<<(std::ostream& out, DListIterator<T>& cursor) {
    cursor.StrPrint(out, 0, 0);
    return out;
}
