// Pointer tokens for message words, and the origin of the message in hand.
#include "user/message_origin.h"
#include "win/user.h"

#include <unordered_map>
#include <vector>

namespace user {

static bool g_remote = false;

bool handling_remote_message() { return g_remote; }

OriginScope::OriginScope(bool remote) : m_previous(g_remote) { g_remote = remote; }
OriginScope::~OriginScope() { g_remote = m_previous; }

} // namespace user

namespace {

// Tokens sit in a range no small integer or packed word pair is likely to
// reach by accident; slot i is token base + i.
constexpr LPARAM TOKEN_BASE = 0x5EA00000;
constexpr std::size_t TOKEN_SLOTS = 0x000FFFFF;

struct PointerTable {
    std::unordered_map<const void*, LPARAM> tokens;
    std::vector<void*> addresses;
};

PointerTable& table() {
    static PointerTable t;
    return t;
}

} // namespace

LPARAM FarPtr(const void* p) {
    if (!p)
        return 0;
    PointerTable& t = table();
    auto it = t.tokens.find(p);
    if (it != t.tokens.end())
        return it->second;
    if (t.addresses.size() >= TOKEN_SLOTS)
        return 0;
    LPARAM token = TOKEN_BASE + static_cast<LPARAM>(t.addresses.size());
    t.addresses.push_back(const_cast<void*>(p));
    t.tokens.emplace(p, token);
    return token;
}

void* FarPtrAddress(LPARAM token) {
    if (user::handling_remote_message() || token < TOKEN_BASE)
        return nullptr;
    auto slot = static_cast<std::size_t>(token - TOKEN_BASE);
    PointerTable& t = table();
    return slot < t.addresses.size() ? t.addresses[slot] : nullptr;
}
