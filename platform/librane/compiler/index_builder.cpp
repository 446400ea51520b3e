// One topic per book with the records the bookshelf reads, and a word index
// over all books: per word the books, the scopes it occurs in and its count.
#include "index_builder.h"

#include "book_file.h"
#include "book_image.h"
#include "byte_io.h"
#include "code_page.h"
#include "postings.h"

#include <filesystem>
#include <map>

namespace librane {

namespace {
// What one book contributes to a word: the book's topic number in the index, the scopes as bits
// and the occurrences summed over the whole book.
struct BookWords {
    std::uint32_t topic;
    std::uint8_t scopes;
    std::uint32_t count;
};
// The entries stand in rising topic order because books are read in turn; the differences encoded
// at the end of build_index rely on that.
struct IndexWord {
    std::string display;
    std::vector<BookWords> books;
};

constexpr std::uint16_t INDEX_CODE_PAGE = 850;

// Returns what follows the tag in the first record of topic 0 that starts with it. Without such a
// topic or record the result is empty, the same as for a tag with no value.
std::string front_value(const BookFile& book, std::string_view tag) {
    auto front = book.topic(0);
    for (std::uint32_t r = 1; front && r <= front->count; ++r) {
        auto rec = book.record(*front, r);
        if (rec && rec->units.substr(0, tag.size()) == tag)
            return std::string(rec->units.substr(tag.size()));
    }
    return {};
}

// Why a file given as a book cannot be indexed.
std::string not_a_book(const BookFile* book, LBRRC rc) {
    // An opened book gets here only because its kind is wrong, so rc matters only when there is
    // none.
    if (book)
        return "a search index, not a book";
    const std::string code = " (" + std::to_string(rc) + ")";
    switch (rc) {
    case LBR_NOTFOUND:
        return "no such file";
    case LBR_E_VERSION:
        return "a book format this library cannot read" + code;
    case LBR_E_READ:
        return "it cannot be read" + code;
    default:
        return "not a book, or a damaged one" + code;
    }
}
}

// Reads each book into a topic and into the shared word map, then encodes the map. A refused book
// is reported and skipped, so one run names them all; file is still filled, but the result is
// false. Only a title that is too long ends the run early.
bool build_index(const std::vector<std::string>& books, const IndexOptions& options, std::string& file,
                 std::vector<std::string>& errors) {
    // A record holds at most 254 characters; what does not fit is refused.
    if (options.title.size() > MAX_RECORD_UNITS - 7) {
        errors.push_back("the title is longer than 247 characters");
        return false;
    }
    BookImage image;
    image.kind = FileKind::Index;
    image.code_page = INDEX_CODE_PAGE;
    image.topics.push_back({ "CTOPIC 0", "CBLDVERS=2.1", "CBOOKID=" + options.built, "CTITLE=" + options.title,
                             "CTOPICS=" + std::to_string(books.size()) });
    // The map's order by key becomes the order of the index's word list.
    std::map<std::string, IndexWord> words;
    const CodePage* index_page = CodePage::get(INDEX_CODE_PAGE);
    for (std::size_t i = 0; i < books.size(); ++i) {
        LBRRC rc = LBR_OK;
        auto book = BookFile::open(books[i], &rc);
        if (!book || book->kind() != FileKind::Book) {
            errors.push_back(books[i] + ": " + not_a_book(book.get(), rc));
            continue;
        }
        // "BKPATH=" takes 7 of the 254 characters. The check stands before anything is added, so a
        // refused book leaves no topic or words behind.
        if (books[i].size() > MAX_RECORD_UNITS - 7) {
            errors.push_back(books[i] + ": the path is longer than 247 characters");
            continue;
        }
        Translation to_index = make_translation(*CodePage::get(book->code_page()), *index_page);
        auto convert = [&](std::string s) {
            // The cast to unsigned char keeps bytes from 0x80 up from becoming negative indexes
            // where char is signed.
            for (char& c : s)
                c = static_cast<char>(to_index[static_cast<unsigned char>(c)]);
            return s;
        };
        // Topic 0 is the index's own, so the first accepted book is topic 1. Refused books leave
        // no gap: if the second of three is refused, the others are topics 1 and 2.
        auto topic = static_cast<std::uint32_t>(image.topics.size());
        std::string name = std::filesystem::path(books[i]).stem().string();
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        image.topics.push_back({ "CTOPIC " + std::to_string(topic), "SH" + convert(front_value(*book, "CDOCNUM=")),
                                 "BKNAME=" + name, "BKDATETIME=" + front_value(*book, "CBOOKID="),
                                 "BKPATH=" + books[i] });
        // Added in step with the topics, so entry k belongs to topic k + 1.
        image.books.push_back({ std::filesystem::absolute(books[i]).string(), book->modified() });
        for (std::uint32_t w = 0; w < book->word_count(); ++w) {
            auto word = book->word(w);
            if (!word)
                continue;
            BookWords entry { topic, 0, 0 };
            // The read position and the last topic carry over from group to group, so both start
            // anew for each word.
            std::size_t at = 0;
            std::uint32_t book_topic = 0;
            for (std::uint32_t k = 0; k < word->count; ++k) {
                // A group that cannot be read ends this word, but what was counted before it is
                // kept.
                auto group = read_posting_group(word->postings, at, book_topic);
                if (!group)
                    break;
                book_topic = group->topic;
                for (std::uint8_t code = 0; code < 3; ++code)
                    if (group->counts[code])
                        entry.scopes |= scope_of(posting_kind(code));
                entry.count += group->total();
            }
            // The key is used untranslated, so a word from books in different code pages meets in
            // one entry. Its display form comes from the first book that has it.
            IndexWord& iw = words[std::string(word->key)];
            if (iw.books.empty())
                iw.display = convert(std::string(word->display));
            iw.books.push_back(entry);
        }
    }
    for (auto& [key, iw] : words) {
        ImageWord w { key, iw.display, {}, static_cast<std::uint32_t>(iw.books.size()) };
        std::uint32_t last = 0;
        for (const BookWords& b : iw.books) {
            // Topics are stored as differences, the first one from 0: books 2 and 5 give 2 and 3.
            // Rising order keeps the unsigned subtraction from wrapping.
            put_leb128(w.postings, b.topic - last);
            put_leb128(w.postings, b.scopes);
            put_leb128(w.postings, b.count);
            last = b.topic;
        }
        image.words.push_back(std::move(w));
    }
    // Closes the last topic, which is topic 0 when no book was accepted.
    image.topics.back().push_back("CEND");
    file = write_book_file(image);
    return errors.empty();
}

} // namespace librane
