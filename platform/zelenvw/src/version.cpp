// The library's version text.
#include "zelenvw.h"

#include <cstring>

void ZELGETVERSION(char* buffer) {
    if (buffer)
        std::memcpy(buffer, ZELENV_VERSION, sizeof ZELENV_VERSION);
}
