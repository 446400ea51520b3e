// Entry points of the library never let an exception out: a failed
// allocation becomes LBR_E_NOMEMORY (or the call's own failure value).
#pragma once

#include "librane.h"

#include <new>

namespace librane {

template <typename Result, typename Body>
Result guarded(Result failure, Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failure;
    } catch (...) {
        return failure;
    }
}

template <typename Body>
LBRRC guarded(Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return LBR_E_NOMEMORY;
    } catch (...) {
        return LBR_E_CONVERT;
    }
}

} // namespace librane
