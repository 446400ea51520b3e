// The wiped password text: explicit_bzero over the whole buffer, so the
// compiler cannot leave the clearing out.
#include "secret_text.h"

#include "win/kernel.h"

#include <string.h>

namespace kelvan {

SecretText::SecretText(std::string_view text) {
    // Room for the longest text first, so no shorter buffer is left behind.
    m_text.reserve(text.size());
    m_text.assign(text);
}

SecretText::~SecretText() { Wipe(); }

SecretText::SecretText(SecretText&& other) noexcept { m_text.swap(other.m_text); }

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this != &other) {
        Wipe();
        m_text.clear();
        m_text.swap(other.m_text);
    }
    return *this;
}

void SecretText::Wipe() {
    // The whole capacity: a text shortened in place keeps its old bytes.
    if (m_text.capacity() > 0)
        ::explicit_bzero(m_text.data(), m_text.capacity());
}

SecretText SecretText::Upper() const {
    SecretText upper(m_text);
    if (!upper.m_text.empty())
        AnsiUpperBuff(upper.m_text.data(), static_cast<UINT>(upper.m_text.size()));
    return upper;
}

SecretText SecretText::Trimmed() const {
    const std::size_t first = m_text.find_first_not_of(' ');
    if (first == std::string::npos)
        return SecretText();
    const std::size_t last = m_text.find_last_not_of(' ');
    return SecretText(std::string_view(m_text).substr(first, last - first + 1));
}

} // namespace kelvan
