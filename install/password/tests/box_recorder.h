// Test helper: the environment library's boxes as the window system's
// answerer recorded them (each answered on its default button), for as long
// as it lives.
#pragma once

#include "win/testdriver.h"
#include "zelenvw.h"

#include <vector>

namespace kelvanw_test {

class BoxRecorder {
public:
    BoxRecorder() { w16drive::reset_answerer(); }
    ~BoxRecorder() { w16drive::reset_process(); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    const std::vector<w16drive::Shown>& boxes() const { return w16drive::shown(); }
    void clear() { w16drive::reset_answerer(); }

    // The message numbers of the error boxes (the stop icon) shown, in order:
    // each box's help context.
    std::vector<WORD> ErrorNumbers() const {
        std::vector<WORD> out;
        for (const w16drive::Shown& r : boxes())
            if (r.icon == MB_ICONSTOP)
                out.push_back(static_cast<WORD>(r.help_context));
        return out;
    }
    // How many load-failure boxes were shown.
    std::size_t LoadFailures() const {
        std::size_t n = 0;
        for (const w16drive::Shown& r : boxes())
            n += r.caption == "error in LOADLIBRARY (NETAPI.DLL)";
        return n;
    }
};

} // namespace kelvanw_test
