// Password hashing over libcrypt: yescrypt salts from the system's random
// source, comparison of whole hashes in constant time, wiped scratch space.
#include "password_hash.h"

#include <crypt.h>

#include <cstring>
#include <memory>
#include <string.h>

namespace netapi {

namespace {

// crypt_r's work area holds the password while hashing: wiped after use.
struct CryptArea {
    CryptArea() : data(std::make_unique<crypt_data>()) { }
    ~CryptArea() { ::explicit_bzero(data.get(), sizeof *data); }
    std::unique_ptr<crypt_data> data;
};

std::string crypt_with(std::string_view password, const char* setting) {
    std::string pw(password);
    CryptArea area;
    // crypt_rn, not crypt_r: the sanitizers' crypt_r stands in front of a
    // libcrypt that is not there yet when the provider is loaded later.
    const char* out = ::crypt_rn(pw.c_str(), setting, area.data.get(), static_cast<int>(sizeof *area.data));
    std::string result = out && out[0] == '$' ? std::string(out) : std::string();
    wipe(pw);
    return result;
}

} // namespace

void wipe(std::string& secret) {
    if (!secret.empty())
        ::explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

std::string hash_password(std::string_view password) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!::crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting))
        return {};
    return crypt_with(password, setting);
}

bool password_matches(std::string_view password, const std::string& stored) {
    if (!looks_like_hash(stored))
        return false;
    std::string computed = crypt_with(password, stored.c_str());
    if (computed.size() != stored.size())
        return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < stored.size(); ++i)
        diff |= static_cast<unsigned char>(computed[i] ^ stored[i]);
    return diff == 0;
}

bool looks_like_hash(std::string_view text) {
    if (text.size() < 4 || text.front() != '$')
        return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/' ||
              c == '$'))
            return false;
    return true;
}

} // namespace netapi
