// The bytes of a drop's global block: a header with the point of the drop,
// then the file names, each ended by a NUL, the list by a second NUL.
#pragma once

#include "win/shell.h"

#include <optional>
#include <string>
#include <vector>

namespace shell {

// A new block naming the files (DOS paths), the point not set yet; 0 when
// there are none, a name holds a NUL, or memory is short. `flags` are
// GlobalAlloc's (GMEM_DDESHARE for a block another program receives).
HDROP make_drop_block(const std::vector<std::string>& dos_paths, UINT flags);

// Writes the point (client coordinates of the receiving window) and whether
// it lies outside that window's client area; false for a block that is no drop.
bool set_drop_point(HDROP drop, POINT client, bool non_client);

// What a block holds, read within its size: a block from another program
// may be anything, so a name not ended inside it does not count.
struct DropContents {
    POINT point {};
    bool non_client { false };
    std::vector<std::string> names;
};
std::optional<DropContents> read_drop_block(HDROP drop);

} // namespace shell
