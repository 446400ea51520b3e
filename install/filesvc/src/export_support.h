// Argument handling shared by the exports: the error index, entries of the
// callers' arrays (which may be null), and the check and expansion of one
// caller's path.
#pragma once

#include "win/types.h"

#include <cstdint>
#include <string>

namespace zelcopy {

class ErrorIndex {
public:
    explicit ErrorIndex(std::int16_t* where)
        : m_where(where) {}
    void reset() const { store(-1); }
    void set(std::size_t index) const { store(static_cast<std::int16_t>(index)); }

private:
    void store(std::int16_t value) const {
        if (m_where)
            *m_where = value;
    }
    std::int16_t* m_where;
};

// Works on the files one by one while no error has occurred: step(i, files
// left) gives each file's code; the index of a failing file goes to
// error_at.
template <class Step>
WORD for_each_file(std::int16_t count, const ErrorIndex& error_at, Step step) {
    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (WORD code = step(i, static_cast<std::int16_t>(n - i)); code != 0) {
            error_at.set(i);
            return code;
        }
    }
    return 0;
}

inline const char* entry(const char* const* array, std::size_t i) { return array ? array[i] : nullptr; }
inline DWORD entry(const std::int32_t* array, std::size_t i) { return array ? static_cast<DWORD>(array[i]) : 0; }

// The caller's path upper-cased: too_long_code for a null path or one of 256
// characters or more.
WORD take_caller_path(const char* raw, WORD too_long_code, std::string& upper);
// The expansion of an upper-cased path (14, 15), refusing paths that would
// forge stage-log fields (bad_code).
WORD expand_caller_path(const std::string& upper, WORD bad_code, std::string& expanded);
// Both of the above.
WORD take_and_expand(const char* raw, WORD bad_code, std::string& upper, std::string& expanded);

} // namespace zelcopy
