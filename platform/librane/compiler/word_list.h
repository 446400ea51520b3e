// The word list of a book, built as its records are read topic by topic:
// every word of its text records, titles and indexed-term records.
#pragma once

#include "book_image.h"

#include "code_page.h"
#include "postings.h"

#include <map>
#include <string>
#include <vector>

namespace librane {

class WordListBuilder {
public:
    explicit WordListBuilder(std::uint16_t code_page);
    // The records of the next topic (the front matter's first).
    void add_topic(const std::vector<std::string>& records);
    // The words by their upper-case form; the builder is left empty.
    std::vector<ImageWord> finish();

private:
    // A word while the records are read in order: the posting groups of the
    // topics read before, already encoded, and the places in the topic being
    // read.
    struct Entry {
        std::string display;
        std::string postings;
        std::uint32_t groups { 0 };
        std::uint32_t last_topic { 0 };
        std::vector<Posting> places;
    };
    const CodePage* m_page;
    std::map<std::string, Entry> m_words;
    std::vector<Entry*> m_in_topic;
    std::uint32_t m_topic { 0 };
};

} // namespace librane
