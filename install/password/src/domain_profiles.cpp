// The domain lists of the profiles: the install group's [KORVEX] LDomains
// in the profile "INIFILE" names, and the library's own [Kelvan] Domains in
// the default profile, read whole and joined by "|".
#include "ini_profile.h"
#include "kelvanw.h"
#include "network_info.h"

#include "zelenvw.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kelvan {
namespace {

constexpr std::size_t EXPORT_TEXT_SIZE = 256;
constexpr WORD NO_DOMAINS = 1;

// The whole text of a profile value (empty when there is none).
String profile_text(DWORD handle, const char* section, const char* key) {
    DWORD size = 0;
    if (!ZELQUERYPROFILESIZE(handle, section, key, &size) || size == 0)
        return String();
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    const DWORD length = ZELQUERYPROFILESTRING(handle, section, key, nullptr, buffer.data(), size + 1);
    return String(buffer.data(), std::min<std::size_t>(length, size));
}

void copy_out(const String& text, char* out) {
    if (!out)
        return;
    const std::size_t n = std::min(text.Len(), EXPORT_TEXT_SIZE - 1);
    std::memcpy(out, text.GetStr(), n);
    out[n] = '\0';
}

} // namespace

WORD query_korvex_domain(String& out) {
    String value;
    {
        const IniProfile profile;
        if (profile.Status() != 0)
            return profile.Status();
        value = profile_text(profile.Handle(), "KORVEX", "LDomains");
    }
    if (value.Len() == 0)
        return NO_DOMAINS;
    out = value.ToUpper();
    return 0;
}

WORD query_core_domain(String& out, const String& logon_domain) {
    String korvex;
    const WORD result = query_korvex_domain(korvex);
    out = result == 0 ? korvex : logon_domain;
    if (String own = profile_text(0, "Kelvan", "Domains"); own.Len() > 0)
        out = out + "|" + own.ToUpper();
    return result;
}

} // namespace kelvan

WORD QUERYKORVEXDOMAIN(char* out) {
    String text;
    const WORD result = kelvan::query_korvex_domain(text);
    if (result == 0)
        kelvan::copy_out(text, out);
    return result;
}

WORD QUERYCOREDOMAIN(char* out, const char* logondomain) {
    String text;
    const WORD result = kelvan::query_core_domain(text, String(logondomain));
    kelvan::copy_out(text, out);
    return result;
}

WORD UPDATECOREDOMAIN(const char* text) {
    return static_cast<WORD>(ZELWRITEPROFILESTRING(0, "Kelvan", "Domains", text));
}
