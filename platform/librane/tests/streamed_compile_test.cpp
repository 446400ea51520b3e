// The compiler reads a source as an outline and lays it out topic by topic:
// the book it writes, kept or streamed, and the errors it gives by line are
// those of the source parsed and laid out whole.
#include "book_fixture.h"

#include "book_compiler.h"

#include <fstream>
#include <sstream>

namespace librane_test {
namespace {

// Footnotes written in two topics, one of them after a marker the topic set,
// a marker set inside a footnote, figures, terms, a menu and the generated
// parts, with a picture larger than what the writer holds before it passes
// bytes on.
const char* const PARTS = R"(.title Parts
.docnum P1
.picture BIG G big.gph
.contents CONT Contents
.topic 1 First
.label START
.mark |
Text with a {fn:NOTE1|note} and a {topic:LATER|link}.
.footnote NOTE1
Marked as the topic is.
.label INNOTE
.end
After the footnote.
.figure FIG1 A figure
.term alpha > beta
.image BIG
.topic 2 Second
.format indent 5 8
A paragraph {fn:NOTE2|here} and {fn:NOTE3|there}.
.footnote NOTE2
Second note.
.end
.footnote NOTE3
.mark *
Third note.
.end
.label LATER
Text.
.menu
.item START Back to the start
.index IDX Index
.figures FIGS Figures
)";

class StreamedCompile : public BookTest {
protected:
    librane::CompileOptions options() const {
        librane::CompileOptions o;
        o.base_dir = root();
        o.built = "01/02/03 04:05:06";
        return o;
    }
    // The book of the source parsed and laid out whole.
    std::string whole(const std::string& source, std::vector<librane::CompileError>& errors) const {
        librane::BookSource parsed;
        librane::BookImage image;
        if (!librane::parse_book_source(source, parsed, errors) || !librane::build_book(parsed, options(), image, errors))
            return {};
        return librane::write_book_file(image);
    }
};

TEST_F(StreamedCompile, TheBookIsTheBytesOfTheSourceLaidOutWhole) {
    std::ofstream(root() + "/big.gph", std::ios::binary) << std::string(3 << 20, 'g');
    const std::string samples = LIBRANE_SAMPLES_DIR;
    const std::string sources[] = { file_text(samples + "/guide/GUIDE.SRC"), file_text(samples + "/tour/TOUR.SRC"),
                                    PARTS };
    for (const std::string& source : sources) {
        SCOPED_TRACE(source.substr(0, 40));
        librane::CompileOptions o = options();
        if (source != PARTS)
            o.base_dir = samples + "/guide";
        std::vector<librane::CompileError> errors;
        librane::BookSource parsed;
        librane::BookImage image;
        ASSERT_TRUE(librane::parse_book_source(source, parsed, errors));
        ASSERT_TRUE(librane::build_book(parsed, o, image, errors)) << errors.at(0).message;
        const std::string expected = librane::write_book_file(image);
        std::string kept;
        ASSERT_TRUE(librane::compile_book(source, o, kept, errors));
        std::ostringstream streamed;
        ASSERT_TRUE(librane::compile_book(source, o, streamed, errors));
        EXPECT_TRUE(kept == expected);
        EXPECT_TRUE(streamed.str() == expected);
    }
}

TEST_F(StreamedCompile, ErrorsOfTopicsReadAgainKeepTheirLines) {
    const std::string source = ".title E\n.docnum E1\n.topic 1 A\ntext {topic:NOWHERE|x}\n"   // 4
                               ".topic 2 B\n.footnote N\nprice 5\xE2\x82\xAC\n.end\n"          // 7
                               "see {fn:NOPE|y}\n"                                         // 9
                               ".topic 3 C\n.menu\n.item MISSING Gone\n";                      // 12
    std::vector<librane::CompileError> expected;
    EXPECT_TRUE(whole(source, expected).empty());
    std::vector<librane::CompileError> errors;
    std::string kept;
    EXPECT_FALSE(librane::compile_book(source, options(), kept, errors));
    std::ostringstream streamed;
    std::vector<librane::CompileError> stream_errors;
    EXPECT_FALSE(librane::compile_book(source, options(), streamed, stream_errors));
    const std::pair<int, std::string> lines[] = {
        { 4, "link to label NOWHERE, which the book does not define" },
        { 7, "character U+20AC is not in code page 850" },
        { 9, "footnote NOPE is not defined" },
        { 12, "menu item for label MISSING, which the book does not define" },
    };
    ASSERT_EQ(errors.size(), std::size(lines));
    ASSERT_EQ(expected.size(), errors.size());
    ASSERT_EQ(stream_errors.size(), errors.size());
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].line, lines[i].first);
        EXPECT_EQ(errors[i].message, lines[i].second);
        EXPECT_EQ(expected[i].line, errors[i].line);
        EXPECT_EQ(expected[i].message, errors[i].message);
        EXPECT_EQ(stream_errors[i].line, errors[i].line);
        EXPECT_EQ(stream_errors[i].message, errors[i].message);
    }
    EXPECT_TRUE(kept.empty());
}

} // namespace
} // namespace librane_test
