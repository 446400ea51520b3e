// Writes a book or index file as its topics come: the records are laid into
// the file's buffer topic by topic and the word list built as they pass.
#pragma once

#include "book_image.h"
#include "word_list.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace librane {

class BookFileWriter {
public:
    // expected_size: the bytes the file is likely to take, held as room so
    // that the buffer is not copied as it grows (room never written takes no
    // memory). file: a seekable stream the bytes go to as they are laid out,
    // so that what is held does not grow with the book; none: they are kept
    // and finish returns them.
    BookFileWriter(FileKind kind, std::uint16_t code_page, const std::vector<ImagePicture>& pictures,
                   std::size_t expected_size, std::ostream* file = nullptr);
    // The next topic's records, the front matter's first.
    void add_topic(const std::vector<std::string>& records);
    // The file's bytes (nothing when they went to a stream). A book's word
    // list is built from its records; an index brings its own.
    std::string finish(const std::vector<ImageAnchor>& labels, const std::vector<ImageAnchor>& ids,
                       const std::vector<ImageWord>& index_words, const std::vector<ImageBook>& books);

private:
    std::size_t size() const { return m_written + m_out.size(); }
    void pad_to_page();
    // Hands the bytes laid out so far to the stream once there are enough.
    void pass_on(std::size_t at_least);

    FileKind m_kind;
    std::uint16_t m_code_page;
    std::ostream* m_file;
    std::string m_out;          // the bytes not yet handed to the stream
    std::size_t m_written { 0 };  // the bytes handed to it before them
    std::string m_header_page;  // the first page, completed when the file is
    std::size_t m_records_at;   // where the records start
    std::string m_record_index, m_topics;
    std::uint32_t m_index { 0 };
    std::optional<WordListBuilder> m_words;  // books only
};

} // namespace librane
