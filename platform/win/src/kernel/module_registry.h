// The module table: one instance handle per module of the process (the
// program, each library it loaded, each linked library that asked for its
// handle). Instance values come from an InstanceHandles source: round robin
// in this process until the desktop installs one unique on the desktop.
#pragma once

#include "win/types.h"

#include <memory>
#include <string>
#include <vector>

namespace kernel {

class InstanceHandles {
public:
    virtual ~InstanceHandles() = default;
    virtual HINSTANCE allocate() = 0; // 0 when none is free
    virtual void release(HINSTANCE instance) = 0;
};

// Callers take a LoadLibrary result of 32 or below as an error value.
constexpr HINSTANCE INSTANCE_FIRST = 0x0021;
constexpr HINSTANCE INSTANCE_LAST = 0x1FFF;

// Install before the first module call; handles already given keep their
// values.
void set_instance_handles(std::unique_ptr<InstanceHandles> source);

// The instance of the loaded object whose dynamic-linker map is `map`
// (entered in the table when new); 0 when no handle is free.
HINSTANCE instance_of_map(const void* map);
// The map of an instance, nullptr when the instance is unknown; 0 names the
// program.
const void* map_of_instance(HINSTANCE instance);

// The directory holding the program's own executable.
std::string program_directory();
// Where a bare program or file name is looked for: the program's directory,
// then each absolute entry of PATH, in order.
std::vector<std::string> search_directories();

} // namespace kernel
