// The daemon's options in the status profile: read with their defaults,
// saved only when every value is within its range.
#include "servane.h"

#include "fix_file.h"
#include "servane_files.h"

#include "win/profile.h"

#include <optional>
#include <string>

namespace {

// One option: its profile key, its inclusive limits and the value used when the key is missing.
// Reading and saving share these entries, so a limit changed here applies to both.
struct Field {
    const char* key;
    long low;
    long high;
    long fallback;
};
constexpr Field AUTO_FIX { "AutoFix", 0, 1, 1 };
constexpr Field CONTINUOUS { "Continuous", 0, 1, 1 };
constexpr Field SLEEP { "SleepSecs", 60, 3600, 1800 };
constexpr Field RETRY { "RetrySecs", 3600, 86400, 3600 };

// The value of a key, its default when missing, nothing when it does not
// parse or is out of range.
std::optional<long> read_field(const Field& f, const std::string& profile) {
    char value[32] = {};
    GetPrivateProfileString(servane::OPTIONS_SECTION, f.key, "", value, sizeof value, profile.c_str());
    // Missing and wrong are kept apart: without SleepSecs the result is 1800, but "SleepSecs=30"
    // gives nothing and makes READOPTIONS fail.
    if (!*value)
        return f.fallback;
    return servane::parse_number(value, f.low, f.high);
}

bool in_range(const Field& f, long v) { return v >= f.low && v <= f.high; }

} // namespace

WORD READOPTIONS(OPTIONS* options) {
    if (!options)
        return SERVANE_PROFILE_ERROR;
    const std::string profile = servane::status_profile();
    auto a = read_field(AUTO_FIX, profile), c = read_field(CONTINUOUS, profile);
    auto s = read_field(SLEEP, profile), r = read_field(RETRY, profile);
    // All four values are checked before *options is written, so on an error the caller's record
    // keeps its old content.
    if (!a || !c || !s || !r)
        return SERVANE_PROFILE_ERROR;
    *options = { static_cast<WORD>(*a), static_cast<WORD>(*c), static_cast<LONG>(*s), static_cast<LONG>(*r) };
    return SERVANE_OK;
}

// Every value is tested before the first write, so a record with lSleepSecs 59 leaves the profile
// unchanged.
WORD SAVEOPTIONS(const OPTIONS* options) {
    if (!options || !in_range(AUTO_FIX, options->bAutoFix) || !in_range(CONTINUOUS, options->bContinuous) ||
        !in_range(SLEEP, options->lSleepSecs) || !in_range(RETRY, options->lRetrySecs))
        return SERVANE_BAD_OPTIONS;
    const std::string profile = servane::status_profile();
    // Pairs each value with its entry so that one loop writes them all; the WORD options widen to
    // long. A new option needs a line here as well as in the range test and in READOPTIONS.
    const std::pair<const Field*, long> values[] = { { &AUTO_FIX, options->bAutoFix },
                                                     { &CONTINUOUS, options->bContinuous },
                                                     { &SLEEP, options->lSleepSecs },
                                                     { &RETRY, options->lRetrySecs } };
    // Values are written as decimal text, which read_field parses back. A failed write stops the
    // loop, and the keys written before it keep their new values.
    for (const auto& [field, value] : values)
        if (!WritePrivateProfileString(servane::OPTIONS_SECTION, field->key, std::to_string(value).c_str(),
                                       profile.c_str()))
            return SERVANE_PROFILE_ERROR;
    return SERVANE_OK;
}
