// The Windows directories, the tick count and MulDiv.
#include "kernel/copy_out.h"
#include "win/kernel.h"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace {

// Returns the length copied, or the size needed (the NUL counted) when the
// buffer is too small.
UINT directory(std::string_view dir, LPSTR buffer, UINT size) {
    if (size <= dir.size())
        return static_cast<UINT>(dir.size() + 1);
    return static_cast<UINT>(kernel::copy_out(dir, buffer, static_cast<int>(size)));
}

} // namespace

UINT GetWindowsDirectory(LPSTR buffer, UINT size) { return directory("C:\\WINDOWS", buffer, size); }
UINT GetSystemDirectory(LPSTR buffer, UINT size) { return directory("C:\\WINDOWS\\SYSTEM", buffer, size); }

DWORD GetTickCount() {
    auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since_boot).count());
}

// number * numerator / denominator with a 64-bit intermediate, rounded half
// away from zero; -1 when the denominator is 0 or the result overflows.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    std::int64_t d = denominator;
    bool negative = (product < 0) != (d < 0);
    std::int64_t p = product < 0 ? -product : product;
    std::int64_t q = d < 0 ? -d : d;
    std::int64_t result = (p + q / 2) / q;
    if (negative)
        result = -result;
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<int>(result);
}
