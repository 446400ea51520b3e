// Reading and writing the topic groups of a book word's postings.
#include "postings.h"

#include "librane.h"

namespace librane {

std::uint32_t PostingGroup::hits_in(std::uint8_t scope) const {
    return (scope & LBR_SCOPE_TEXT ? counts[0] : 0) + (scope & LBR_SCOPE_TITLES ? counts[1] : 0) +
           (scope & LBR_SCOPE_INDEXED ? counts[2] : 0);
}

// One LEB128 number of at most 32 bits; false past the end or when longer.
// (Searches read one group header per topic of every word they look up, so
// this stays a plain pointer loop.)
static bool next_number(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t& value) {
    // Five groups of 7 bits can hold 35 bits, so the sum is built in 64 bits and checked before it
    // is narrowed. The bytes AC 02 give 0x2C + (2 << 7) = 300.
    std::uint64_t v = 0;
    for (int shift = 0; shift < 35 && p < end; shift += 7) {
        std::uint8_t byte = *p++;
        v |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) {
            if (v > 0xFFFFFFFFu)
                return false;
            value = static_cast<std::uint32_t>(v);
            return true;
        }
    }
    return false;
}

// Works on a local pointer and moves offset only on success, so a failed read leaves it alone. At
// the exact end of the postings it also returns nothing, so callers tell the end from damage by
// comparing offset with the size themselves.
std::optional<PostingGroup> read_posting_group(ByteView postings, std::size_t& offset, std::uint32_t previous_topic) {
    if (offset > postings.size())
        return std::nullopt;
    const std::uint8_t* p = postings.data() + offset;
    const std::uint8_t* end = postings.data() + postings.size();
    std::uint32_t delta = 0, length = 0;
    PostingGroup group;
    // The numbers are read in the order put_posting_group writes them. The delta is tested against
    // the room left above previous_topic, because the 32-bit sum below would otherwise wrap.
    if (!next_number(p, end, delta) || !next_number(p, end, group.counts[0]) || !next_number(p, end, group.counts[1]) ||
        !next_number(p, end, group.counts[2]) || !next_number(p, end, length) ||
        delta > 0xFFFFFFFFu - previous_topic || length > static_cast<std::size_t>(end - p))
        return std::nullopt;
    group.topic = previous_topic + delta;
    group.places = ByteView(p, length);
    offset = static_cast<std::size_t>(p + length - postings.data());
    return group;
}

// Appends to out without clearing it; on false, out may already hold the occurrences decoded
// before the fault.
bool read_places(const PostingGroup& group, std::vector<Posting>& out) {
    std::array<std::uint32_t, 3> seen {};
    std::size_t at = 0;
    std::uint64_t record = 0;
    while (at < group.places.size()) {
        auto delta = read_leb128(group.places, at);
        auto place = read_leb128(group.places, at);
        if (!delta || !place)
            return false;
        record += *delta;
        std::uint64_t code = *place & 3, column = *place >> 2;
        // The low two bits are the code: 22 is column 5, code 2. The code must be tested first, as
        // it indexes the three-element arrays; too many hits of one code fail at once, too few at
        // the final comparison.
        if (code > 2 || column < 1 || column > 0xFF || record < 1 || record > 0xFFFFFFFFu || ++seen[code] > group.counts[code])
            return false;
        out.push_back({ static_cast<std::uint32_t>(record), static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(code) });
    }
    return seen == group.counts;
}

// Records must not decrease, since the deltas are unsigned, and codes must be 0 to 2. Records 2,
// 2, 5 are stored as 2, 0, 3. The places are built apart because their byte length goes in front
// of them.
void put_posting_group(std::string& out, std::uint32_t topic_delta, const std::vector<Posting>& postings) {
    std::array<std::uint32_t, 3> counts {};
    std::string places;
    std::uint32_t last = 0;
    for (const Posting& p : postings) {
        ++counts[p.code];
        put_leb128(places, p.record - last);
        put_leb128(places, static_cast<std::uint64_t>(p.column) << 2 | p.code);
        last = p.record;
    }
    put_leb128(out, topic_delta);
    for (std::uint32_t c : counts)
        put_leb128(out, c);
    put_leb128(out, places.size());
    out += places;
}

} // namespace librane
