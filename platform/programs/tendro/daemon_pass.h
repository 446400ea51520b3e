// One pass of the maintenance daemon over the fix list: every fix that is
// due is run and its new status written back at once.
#pragma once

#include <chrono>
#include <map>
#include <string>

namespace tendro {

class DaemonPass {
public:
    using Clock = std::chrono::steady_clock;

    explicit DaemonPass(Clock::time_point started) : m_started(started) { }

    // Runs the due fixes; answers the seconds until the next pass, 0 when
    // the options ask for no further pass (continuous mode off).
    long run();

private:
    // When each fix last failed in this daemon; a fix that had failed before
    // the daemon started counts from the daemon's start.
    std::map<std::string, Clock::time_point> m_failed;
    Clock::time_point m_started;
};

} // namespace tendro
