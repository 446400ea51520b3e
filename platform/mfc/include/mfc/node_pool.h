// The storage of list and map nodes: nodes are taken from blocks of a fixed
// number of nodes and freed blocks are kept until the collection empties.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace mfc::detail {

// `Node` must have a `Node* next` member, used to chain free nodes.
template <class Node>
class NodePool {
public:
    explicit NodePool(int block_size) : m_block_size(block_size > 0 ? static_cast<std::size_t>(block_size) : 1) {}
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // A node in its default state.
    Node* take() {
        if (!m_free) {
            m_blocks.push_back(std::make_unique<Node[]>(m_block_size));
            Node* block = m_blocks.back().get();
            for (std::size_t i = 0; i < m_block_size; ++i) {
                block[i].next = m_free;
                m_free = &block[i];
            }
        }
        Node* node = m_free;
        m_free = node->next;
        ++m_in_use;
        return node;
    }
    // Gives a node back; the blocks go when no node is in use.
    void give_back(Node* node) {
        *node = Node {};
        node->next = m_free;
        m_free = node;
        if (--m_in_use == 0)
            clear();
    }
    void clear() {
        m_blocks.clear();
        m_free = nullptr;
        m_in_use = 0;
    }
    std::size_t block_count() const { return m_blocks.size(); }

private:
    std::size_t m_block_size;
    std::vector<std::unique_ptr<Node[]>> m_blocks;
    Node* m_free { nullptr };
    std::size_t m_in_use { 0 };
};

} // namespace mfc::detail
