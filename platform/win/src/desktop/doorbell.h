// The channel's doorbells: one counter per program in a small file of the
// desktop directory, bumped by every sender after it wrote to that program.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace desktop {

// A program's own bell, which peers ring, and the bells of the peers it
// writes to. A look at an empty queue compares the own bell with the count
// seen when the channel was last asked, and asks the kernel only when it
// moved; without a bell (it could not be made) every look asks.
class Doorbells {
public:
    ~Doorbells();
    // Makes and maps the own bell at path (before the channel's socket is
    // bound, so a peer that can connect finds it).
    void open_own(const std::string& path);
    void close_all();
    bool own_open() const { return m_own != nullptr; }
    // Remembers the count before the channel's descriptors are asked; what
    // is rung later shows as a move.
    void note_asking();
    // The next look asks the kernel whatever the bell says (a connection
    // was accepted, or more was ready than one ask takes).
    void ask_next_time() { m_asked_at_count = false; }
    // True when nothing was rung since the channel was last asked.
    bool quiet() const;
    // Rings the bell of the program pid (whose bell lies at path); a peer
    // without a bell is not rung, and its own looks ask every time.
    void ring(int pid, const std::string& path);
    void forget(int pid);

private:
    std::uint32_t* m_own { nullptr };
    std::uint32_t m_seen { 0 };
    bool m_asked_at_count { false };
    std::map<int, std::uint32_t*> m_peers; // nullptr: the peer has no bell
};

} // namespace desktop
