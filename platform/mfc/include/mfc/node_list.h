// The doubly linked list behind CObList, CPtrList and CStringList: elements
// in the order added, reached by POSITION, nodes taken in blocks.
#pragma once

#include "mfc/node_pool.h"
#include "mfc/position.h"
#include "win/types.h"

namespace mfc::detail {

// Keeps values in a chain of nodes linked both ways and hands out each node's address, cast to
// POSITION, as its place in the list. Insertions end in link and single removals in unlink, the
// two places that keep the neighbours, m_head, m_tail and m_count in step. Nodes come from m_pool
// and go back to it, so a position holds only while its element stays in the list. Reads through a
// null position or from an empty list end in collection_fault. Values are passed in as Arg, which
// may differ from the stored type T.
template <class T, class Arg = T>
class NodeList {
    struct Node {
        Node* next { nullptr };
        Node* prev { nullptr };
        T data {};
    };

public:
    // The pool raises a block size below 1 to 1, so zero or a negative number still gives a
    // working list.
    explicit NodeList(int nBlockSize) : m_pool(nBlockSize) {}
    ~NodeList() { RemoveAll(); }
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;

    int GetCount() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    T& GetHead() { return non_empty(m_head)->data; }
    const T& GetHead() const { return non_empty(m_head)->data; }
    T& GetTail() { return non_empty(m_tail)->data; }
    const T& GetTail() const { return non_empty(m_tail)->data; }

    T RemoveHead() {
        Node* node = non_empty(m_head);
        // Copied out before unlink, because giving the node back resets its data and may free its
        // block.
        T value = node->data;
        unlink(node);
        return value;
    }
    T RemoveTail() {
        Node* node = non_empty(m_tail);
        T value = node->data;
        unlink(node);
        return value;
    }

    POSITION AddHead(Arg value) { return link(value, nullptr, m_head); }
    POSITION AddTail(Arg value) { return link(value, m_tail, nullptr); }
    // Counted, so that a list can add its own elements.
    void AddHead(const NodeList* other) {
        // Walks from the other list's tail to its head, since each element goes in front of the
        // last: adding 1, 2, 3 to a list holding 9 gives 1, 2, 3, 9.
        Node* node = other->m_tail;
        for (int n = other->m_count; n > 0; --n, node = node->prev)
            AddHead(node->data);
    }
    void AddTail(const NodeList* other) {
        Node* node = other->m_head;
        for (int n = other->m_count; n > 0; --n, node = node->next)
            AddTail(node->data);
    }
    // Drops the nodes by freeing their blocks at once, without unlinking them one by one;
    // positions and references handed out earlier dangle afterwards.
    void RemoveAll() {
        m_pool.clear();
        m_head = m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return position(m_head); }
    POSITION GetTailPosition() const { return position(m_tail); }
    // The element at rPosition; rPosition moves to the next (or previous)
    // one, nullptr past the end.
    T& GetNext(POSITION& rPosition) { return step(rPosition, true)->data; }
    const T& GetNext(POSITION& rPosition) const { return step(rPosition, true)->data; }
    T& GetPrev(POSITION& rPosition) { return step(rPosition, false)->data; }
    const T& GetPrev(POSITION& rPosition) const { return step(rPosition, false)->data; }

    // Only null is checked; any other position must belong to an element still in this list.
    T& GetAt(POSITION position) { return node_at(position)->data; }
    const T& GetAt(POSITION position) const { return node_at(position)->data; }
    void SetAt(POSITION position, Arg value) { node_at(position)->data = value; }
    void RemoveAt(POSITION position) { unlink(node_at(position)); }

    // A null position means the front of the list here, and the end of it in InsertAfter, rather
    // than a fault.
    POSITION InsertBefore(POSITION position, Arg value) {
        if (!position)
            return AddHead(value);
        Node* at = node_at(position);
        return link(value, at->prev, at);
    }
    POSITION InsertAfter(POSITION position, Arg value) {
        if (!position)
            return AddTail(value);
        Node* at = node_at(position);
        return link(value, at, at->next);
    }

    // The first element equal to value after startAfter (from the head when
    // nullptr), or nullptr.
    POSITION Find(Arg value, POSITION startAfter = nullptr) const {
        // The search begins past startAfter, so passing the last result back finds the next match:
        // in 5, 7, 5 a second Find(5) reaches the third element.
        Node* node = startAfter ? node_at(startAfter)->next : m_head;
        for (; node; node = node->next)
            if (node->data == value)
                return position(node);
        return nullptr;
    }
    // The position of the nIndex-th element (0 = head), or nullptr.
    POSITION FindIndex(int nIndex) const {
        // An index out of range gives nullptr instead of a fault, and an empty list has no valid
        // index.
        if (nIndex < 0 || nIndex >= m_count)
            return nullptr;
        Node* node = m_head;
        while (nIndex-- > 0)
            node = node->next;
        return position(node);
    }

private:
    static POSITION position(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* node_at(POSITION position) {
        if (!position)
            collection_fault("list position is null");
        return reinterpret_cast<Node*>(position);
    }
    static Node* non_empty(Node* node) {
        if (!node)
            collection_fault("list is empty");
        return node;
    }
    static Node* step(POSITION& rPosition, bool forward) {
        Node* node = node_at(rPosition);
        // Moved on before the element is returned, so a caller that kept the old position can
        // remove that element and carry on with the walk.
        rPosition = position(forward ? node->next : node->prev);
        return node;
    }
    // prev and next must be adjacent, or null at an end. In an empty list both are null, so the
    // new node becomes head and tail alike.
    POSITION link(Arg value, Node* prev, Node* next) {
        Node* node = m_pool.take();
        node->data = value;
        node->prev = prev;
        node->next = next;
        (prev ? prev->next : m_head) = node;
        (next ? next->prev : m_tail) = node;
        ++m_count;
        return position(node);
    }
    // Reads both neighbours before give_back wipes the node's links. Removing the last element
    // leaves m_head and m_tail null, and the pool then frees its blocks.
    void unlink(Node* node) {
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        --m_count;
        m_pool.give_back(node);
    }

    NodePool<Node> m_pool;
    Node* m_head { nullptr };
    Node* m_tail { nullptr };
    int m_count { 0 };
};

} // namespace mfc::detail
