// A password held in memory for as long as it is needed: its bytes are
// wiped when it goes, and every copy made of it is a SecretText too.
#pragma once

#include <string>
#include <string_view>

namespace kelvan {

class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string_view text);
    ~SecretText();
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    const char* c_str() const { return m_text.c_str(); }
    std::string_view view() const { return m_text; }
    bool empty() const { return m_text.empty(); }

    // A copy in the code page's capitals.
    SecretText Upper() const;
    // A copy without leading and trailing blanks.
    SecretText Trimmed() const;

    friend bool operator==(const SecretText& a, const SecretText& b) { return a.m_text == b.m_text; }

private:
    void Wipe();
    std::string m_text;
};

} // namespace kelvan
