// Copying a result text into a caller's buffer the way the kernel does.
#pragma once

#include <string_view>

namespace kernel {

// Copies at most size - 1 characters and a NUL; returns the count copied.
int copy_out(std::string_view text, char* buffer, int size);

} // namespace kernel
