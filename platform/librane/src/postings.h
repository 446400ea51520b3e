// A book word's postings, grouped by topic so that a search counts a word's
// hits per topic from the group headers alone and decodes the places of the
// hits only for the topics where they are asked for. Per topic that holds
// the word, in topic order, all LEB128: the topic as a delta from the
// previous group's, the hit counts in text records, titles and indexed
// terms, the byte length of the places, then per occurrence its record
// number in the topic (a delta from the previous one) and column × 4 + the
// record's posting code.
#pragma once

#include "byte_io.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace librane {

struct Posting {
    std::uint32_t record { 0 }; // record number in its topic, from 1
    std::uint8_t column { 0 };  // unit index in the record, from 1
    std::uint8_t code { 0 };    // posting code of the record's kind
};

struct PostingGroup {
    std::uint32_t topic { 0 };
    std::array<std::uint32_t, 3> counts {}; // by posting code: text, title, indexed
    ByteView places;

    // Occurrences in the records of the scope bits (LBR_SCOPE_...).
    std::uint32_t hits_in(std::uint8_t scope) const;
    std::uint32_t total() const { return counts[0] + counts[1] + counts[2]; }
};

// The group at offset in a word's postings (offset is advanced past it);
// previous_topic is the topic of the group before (0 for the first).
// Nothing when the group does not decode or its places run past the end.
std::optional<PostingGroup> read_posting_group(ByteView postings, std::size_t& offset, std::uint32_t previous_topic);

// The occurrences of a group in record order; false when they do not decode
// or their number differs from the group's counts.
bool read_places(const PostingGroup& group, std::vector<Posting>& out);

// Appends one group (postings in record order).
void put_posting_group(std::string& out, std::uint32_t topic_delta, const std::vector<Posting>& postings);

} // namespace librane
