// Salted password hashes (yescrypt through libcrypt): made for storing,
// checked against a stored hash; every copy of a password is wiped.
#pragma once

#include <string>
#include <string_view>

namespace netapi {

// A new salted hash of the password; empty when libcrypt fails.
std::string hash_password(std::string_view password);
// Whether the password matches the stored hash (a malformed hash never does).
bool password_matches(std::string_view password, const std::string& stored);
// Whether a text has the form of a stored hash ("$id$...", crypt's alphabet).
bool looks_like_hash(std::string_view text);

// Clears a string's bytes before it is freed.
void wipe(std::string& secret);

} // namespace netapi
