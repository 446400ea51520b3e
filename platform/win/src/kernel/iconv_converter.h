// An owned iconv conversion descriptor between two character sets, used by
// the code-page tables and by the display's UTF-8 bridge.
#pragma once

#include <iconv.h>

#include <cerrno>

#include <optional>
#include <string>
#include <string_view>

namespace kernel {

class IconvConverter {
public:
    IconvConverter(const std::string& to, const std::string& from) : m_cd(iconv_open(to.c_str(), from.c_str())) {}
    ~IconvConverter() {
        if (ok())
            iconv_close(m_cd);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or nothing when any of it cannot be.
    std::optional<std::string> exact(std::string_view in) {
        std::string out;
        if (!run(in, out, nullptr))
            return std::nullopt;
        return out;
    }

    // The input converted, each byte that cannot be (or a sequence cut short)
    // becoming `replacement`.
    std::string lenient(std::string_view in, char replacement) {
        std::string out;
        run(in, out, &replacement);
        return out;
    }

private:
    bool run(std::string_view in, std::string& out, const char* replacement) {
        if (!ok())
            return false;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t src_left = in.size();
        while (src_left > 0) {
            char buf[256];
            char* dst = buf;
            std::size_t dst_left = sizeof buf;
            std::size_t rc = iconv(m_cd, &src, &src_left, &dst, &dst_left);
            out.append(buf, sizeof buf - dst_left);
            if (rc != static_cast<std::size_t>(-1) || errno == E2BIG)
                continue;
            if (!replacement)
                return false;
            out += *replacement;
            ++src;
            --src_left;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

    iconv_t m_cd;
};

} // namespace kernel
