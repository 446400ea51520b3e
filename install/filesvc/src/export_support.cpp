// Checking and expanding the paths that callers hand to the exports.
#include "export_support.h"

#include "paths.h"
#include "placeholders.h"
#include "zelcopy.h"

#include <cstring>

namespace zelcopy {

// Turns a raw path into its upper-cased and expanded forms, checking the length first so that no
// more than 256 characters of it are read.
WORD take_caller_path(const char* raw, WORD too_long_code, std::string& upper) {
    if (raw == nullptr || strnlen(raw, PATH_BUFFER) >= PATH_BUFFER)
        return too_long_code;
    upper = upper_cased(raw);
    return ZC_OK;
}

WORD take_and_expand(const char* raw, WORD bad_code, std::string& upper, std::string& expanded) {
    WORD code = take_caller_path(raw, bad_code, upper);
    return code != ZC_OK ? code : expand_caller_path(upper, bad_code, expanded);
}

WORD expand_caller_path(const std::string& upper, WORD bad_code, std::string& expanded) {
    if (WORD code = replace_strings(upper, expanded, PATH_BUFFER); code != ZC_OK)
        return code;
    // The expansion is checked, not the caller's text, because a setting's value can bring in the
    // offending characters.
    return forges_log_fields(expanded) ? bad_code : ZC_OK;
}

} // namespace zelcopy
