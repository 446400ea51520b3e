// Fuzzes the reader: any bytes as a book file, then every kind of call the
// library makes on it (positioning, reading, finds, labels, properties,
// search, the hit walk and Word Check).
#include "book_file.h"
#include "document.h"
#include "search.h"
#include "session.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace librane;

// Results are mostly ignored, since the aim is only that each call returns on damaged input
// without a crash or an endless loop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One session serves all inputs of the process, so it is not set up again for each.
    static std::unique_ptr<Session> session = Session::create(850, 437);
    LBRRC rc = LBR_OK;
    // An input must pass all of parse_header, the checksum included, to get further.
    auto file = BookFile::from_bytes(std::string(reinterpret_cast<const char*>(data), size), &rc);
    if (!file)
        return 0;
    Document doc(file, 1, *session);
    std::uint16_t record[LBR_RECORD_UNITS], value[LBR_VALUE_UNITS];
    // The topic count comes from the input, so it is capped to bound the time of one run.
    std::uint32_t topics = std::min<std::uint32_t>(file->topic_count(), 64);
    for (std::uint32_t t = 0; t < topics; ++t) {
        // A damaged topic entry is passed over so that the topics after it are still tried.
        if (doc.go_to_topic(t) != LBR_OK)
            continue;
        for (int n = 0; n < 4096 && doc.read(record, 0) == LBR_OK; ++n) {
        }
        doc.find(u"ST", Document::FindFrom::TopicStart, value, 0);
        doc.find(u" ", Document::FindFrom::Current, value, 0);
        doc.go_to_ordinal(2);
        doc.ordinal();
        doc.advance();
        doc.previous();
        doc.go_to_end();
        std::uint8_t block[LBR_POSITION_BYTES];
        doc.save(block);
        doc.restore(block);
    }
    const std::uint16_t last[] = { 'L', 'A', 'S', 'T', 0 }, id[] = { 'T', 'O', 'P', 'X', 0 };
    doc.go_to_label(last, false);
    doc.go_to_label(id, true);
    doc.properties();
    QueryOperators ops;
    // One request mixes a wildcard, the operators, parentheses and a quoted pair of words.
    ParsedQuery query = parse_query(U"a* | (b & !c) | 'd e'", ops);
    if (query.root) {
        // The hits of a book search are decoded when the walk needs them.
        FoundSet found;
        const SearchOptions options;
        // The file's kind is not looked at, so both searches meet books as well as indexes.
        if (search_book(*file, *query.root, options, found)) {
            // The lambda refers to the local options and file, so the result set must stay within
            // this block.
            ResultSet results(1, std::move(found.topics), std::move(found.refs), LBR_ORDER_IMPORTANCE,
                              [&](const PostingRef& ref, std::vector<Hit>& out) { return expand_hits(*file, options, ref, out); });
            ResultSet::Place hit { 0, 0 };
            // Each step goes on from the hit before it, and the cap bounds a long walk.
            for (int n = 0; n < 4096 && results.next_hit(hit.topic, hit.record, hit) == ResultSet::Walk::Found; ++n) {
                results.hits_in(hit.topic, hit.record);
            }
            // The largest 16-bit place makes the backward walk start from the far end.
            results.previous_hit(0xFFFF, 0xFFFF, hit);
        }
        FoundSet in_index;
        search_index(*file, *query.root, {}, { 1, 2, 3 }, in_index);
    }
    words_fitting(*file, U"a");
    return 0;
}
