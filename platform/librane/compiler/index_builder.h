// The search index of a bookshelf (*.BKI) made from compiled books.
#pragma once

#include <string>
#include <vector>

namespace librane {

struct IndexOptions {
    std::string title { "Search index" };
    std::string built;  // identification "MM/DD/YY HH:MM:SS"
};

// Books by host path; false with messages when a book cannot be read.
bool build_index(const std::vector<std::string>& books, const IndexOptions& options, std::string& file,
                 std::vector<std::string>& errors);

} // namespace librane
