// Pointer tokens for message words, refused while another program's
// message is handled.
#include "user/window_procedure.h"
#include "win/user.h"

#include <sys/random.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace {

// Tokens are drawn at random from the values no small integer or packed
// word pair of a message is likely to hold, so a token says nothing about
// the next one; each stays tied to its address for the life of the process.
constexpr std::uint32_t TOKEN_FLOOR = 0x00100000;
// More distinct addresses than any program passes in messages; reaching it
// means a program hands out pointers without end.
constexpr std::size_t TOKEN_LIMIT = 1u << 20;

struct PointerTable {
    std::unordered_map<const void*, LPARAM> tokens;
    std::unordered_map<LPARAM, void*> addresses;
};

PointerTable& table() {
    static PointerTable t;
    return t;
}

std::uint32_t random_word() {
    std::uint32_t v = 0;
    while (::getrandom(&v, sizeof v, 0) != static_cast<ssize_t>(sizeof v)) {
    }
    return v;
}

[[noreturn]] void table_full() {
    std::fputs("win16: the table of pointers passed in messages is full "
               "(over a million distinct addresses); the program ends\n",
               stderr);
    std::_Exit(70);
}

} // namespace

LPARAM FarPtr(const void* p) {
    if (!p)
        return 0;
    PointerTable& t = table();
    auto it = t.tokens.find(p);
    if (it != t.tokens.end())
        return it->second;
    if (t.addresses.size() >= TOKEN_LIMIT)
        table_full();
    LPARAM token;
    do
        token = static_cast<LPARAM>(random_word());
    while (static_cast<std::uint32_t>(token) < TOKEN_FLOOR || t.addresses.count(token));
    t.addresses.emplace(token, const_cast<void*>(p));
    t.tokens.emplace(p, token);
    return token;
}

void* FarPtrAddress(LPARAM token) {
    if (user::handling_remote_message() || static_cast<std::uint32_t>(token) < TOKEN_FLOOR)
        return nullptr;
    PointerTable& t = table();
    auto it = t.addresses.find(token);
    return it == t.addresses.end() ? nullptr : it->second;
}
