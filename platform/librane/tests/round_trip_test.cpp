// Every record the compilers write reads back as written: the samples and a
// source whose fields are as long as the format allows, books and an index.
#include "book_fixture.h"

#include "book_compiler.h"
#include "book_file.h"
#include "index_builder.h"

namespace librane_test {
namespace {

// The records of a file, topic by topic, as the library reads them; a topic
// or record that does not read ends its list with "<unreadable>".
std::vector<std::vector<std::string>> read_back(const std::string& bytes) {
    LBRRC rc = LBR_OK;
    auto file = librane::BookFile::from_bytes(bytes, &rc);
    EXPECT_EQ(rc, LBR_OK);
    std::vector<std::vector<std::string>> topics;
    for (std::uint32_t t = 0; file && t < file->topic_count(); ++t) {
        std::vector<std::string>& records = topics.emplace_back();
        auto topic = file->topic(t);
        for (std::uint32_t r = 1; topic && r <= topic->count; ++r) {
            auto rec = file->record(*topic, r);
            records.push_back(rec ? std::string(rec->units) : "<unreadable>");
        }
        if (!topic)
            records.push_back("<unreadable>");
    }
    return topics;
}

// The longest fields each record kind may take, each a count byte of 254.
std::string longest_source() {
    const std::string w = std::string(30, 'w') + " ";
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += w;
    return ".title " + std::string(247, 'T') + "\n.docnum " + std::string(246, 'D') + "\n.security " +
           std::string(244, 'S') + "\n.topic " + std::string(252, '1') + " " + std::string(250, 'H') +
           "\n.tsecurity " + std::string(244, 's') + "\n" + text + "\n" + std::string(251, 'x') + "\n";
}

TEST(RecordRoundTrip, EveryRecordOfABookReadsBack) {
    struct Source {
        std::string name;
        std::string text;
        std::string dir;
    } sources[] = {
        { "GUIDE", file_text(std::string(LIBRANE_SAMPLES_DIR) + "/guide/GUIDE.SRC"),
          std::string(LIBRANE_SAMPLES_DIR) + "/guide" },
        { "TOUR", file_text(std::string(LIBRANE_SAMPLES_DIR) + "/tour/TOUR.SRC"),
          std::string(LIBRANE_SAMPLES_DIR) + "/tour" },
        { "LONGEST", longest_source(), "." },
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        librane::CompileOptions options;
        options.base_dir = s.dir;
        options.built = "01/02/03 04:05:06";
        librane::BookSource parsed;
        std::vector<librane::CompileError> errors;
        ASSERT_TRUE(librane::parse_book_source(s.text, parsed, errors)) << errors.at(0).message;
        librane::BookImage image;
        ASSERT_TRUE(librane::build_book(parsed, options, image, errors)) << errors.at(0).message;
        EXPECT_EQ(read_back(librane::write_book_file(image)), image.topics);
    }
}

class IndexRoundTrip : public BookTest {};

TEST_F(IndexRoundTrip, EveryRecordOfAnIndexReadsBack) {
    make_book("LONG.BOO", longest_source());
    librane::IndexOptions options;
    options.title = std::string(247, 'I');
    options.built = "01/02/03 04:05:06";
    std::string bytes;
    std::vector<std::string> errors;
    ASSERT_TRUE(librane::build_index({ drive_c() + "/LONG.BOO" }, options, bytes, errors)) << errors.at(0);
    auto topics = read_back(bytes);
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[0].at(3), "CTITLE=" + options.title);
    EXPECT_EQ(topics[1].at(1), "SH" + std::string(246, 'D'));
    for (const auto& records : topics)
        for (const std::string& r : records)
            EXPECT_NE(r, "<unreadable>");
}

} // namespace
} // namespace librane_test
