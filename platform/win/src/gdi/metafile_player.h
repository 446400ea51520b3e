// Reading metafiles: checking a file's header and every record's size
// before anything is drawn, and playing the records into a DC.
#pragma once

#include "win/gdi.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gdi {

struct MetaRecord {
    WORD function { 0 };
    std::vector<WORD> params;
};

struct MetaContents {
    WORD objects { 0 };
    std::vector<MetaRecord> records; // up to, not including, the end record
};

// Nothing when the header is wrong, a record's size is below its own
// header, or a record runs past the end.
std::optional<MetaContents> read_metafile(std::string_view bytes);
// Plays checked contents; false when a record cannot be carried out.
bool play_metafile(HDC hdc, const MetaContents& contents);

} // namespace gdi
