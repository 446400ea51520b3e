// Test helper: keeps what each of the environment library's boxes showed,
// for as long as it lives (the window layer's answerer closes them on OK).
#pragma once

#include "zelenvw.h"

#include <vector>

namespace kelvanw_test {

class BoxRecorder {
public:
    BoxRecorder() {
        ZelSetBoxObserver([this](const ZelBoxRequest& r) { boxes.push_back(r); });
    }
    ~BoxRecorder() { ZelSetBoxObserver({}); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    // The message numbers of the error boxes shown, in order.
    std::vector<WORD> ErrorNumbers() const {
        std::vector<WORD> out;
        for (const ZelBoxRequest& r : boxes)
            if (r.kind == ZelBoxKind::error)
                out.push_back(r.number);
        return out;
    }
    // How many load-failure boxes were shown.
    std::size_t LoadFailures() const {
        std::size_t n = 0;
        for (const ZelBoxRequest& r : boxes)
            n += r.kind == ZelBoxKind::message && r.caption == "error in LOADLIBRARY (NETAPI.DLL)";
        return n;
    }

    std::vector<ZelBoxRequest> boxes;
};

} // namespace kelvanw_test
