// Copying a result text into a caller's buffer.
#include "kernel/copy_out.h"

#include <algorithm>

namespace kernel {

int copy_out(std::string_view text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    text.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

} // namespace kernel
