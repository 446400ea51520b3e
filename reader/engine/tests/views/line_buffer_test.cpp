// The buffer reflowed lines are built and cached in, against std::string:
// appends of every length about the copy's steps, a tail taken from another
// buffer, blanks put in front, and the zero that always follows the text.
#include "line_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text_of(const LineBuffer<char>& buffer) {
    return std::string(buffer.data(), buffer.size());
}

std::string pattern(std::size_t n, char first) {
    std::string s;
    for (std::size_t k = 0; k < n; ++k)
        s.push_back(static_cast<char>(first + k % 23));
    return s;
}

TEST(LineBuffer, CopiesAsAStringDoes) {
    LineBuffer<char> buffer;
    std::string expected;
    EXPECT_EQ(buffer.data()[0], '\0');
    for (std::size_t n = 0; n <= 40; ++n) {
        const std::string piece = pattern(n, static_cast<char>('A' + n % 5));
        buffer.append(piece.data(), piece.size());
        expected += piece;
        ASSERT_EQ(text_of(buffer), expected) << n;
        ASSERT_EQ(buffer.data()[buffer.size()], '\0') << n;
    }
    for (std::size_t from = 0; from <= expected.size(); from += 37) {
        LineBuffer<char> tail;
        tail.push_back('x');
        tail.assign_tail(buffer, from);
        EXPECT_EQ(text_of(tail), expected.substr(from)) << from;
        EXPECT_EQ(tail.data()[tail.size()], '\0') << from;
    }
    buffer.truncate(5);
    buffer.insert_front(3, ' ');
    EXPECT_EQ(text_of(buffer), "   " + expected.substr(0, 5));
    EXPECT_EQ(buffer.data()[buffer.size()], '\0');
    EXPECT_EQ(buffer.back(), expected[4]);
}

TEST(LineBuffer, SwapsWholeBuffers) {
    LineBuffer<char> line, held;
    const std::string long_text = pattern(100, 'a');
    line.append("short", 5);
    held.append(long_text.data(), long_text.size());
    line.swap(held);
    EXPECT_EQ(text_of(line), long_text);
    EXPECT_EQ(text_of(held), "short");
    held.clear();
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(held.data()[0], '\0');
}

} // namespace
