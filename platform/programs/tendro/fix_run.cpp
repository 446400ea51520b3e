// The daemon's fix run: the maintenance library's run, serving the daemon's
// messages between turns of the wait; failures only go to the logs.
#include "fix_run.h"

#include "servane_fix_run.h"

#include "win/user.h"

namespace tendro {

namespace {

class DaemonHost : public servane::FixRunHost {
public:
    void pump() override {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
};

} // namespace

bool run_fix(const FIXINFO& file, FIXDATA& fix) {
    DaemonHost host;
    return servane::run_fix(file, fix, host);
}

} // namespace tendro
