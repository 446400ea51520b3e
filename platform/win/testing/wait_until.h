// Test helper for programs run as processes of their own: polls a
// condition until it holds or a number of seconds has passed.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace w16test {

inline bool wait_until(const std::function<bool()>& done, int seconds = 30) {
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
         std::chrono::steady_clock::now() < until;) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace w16test
