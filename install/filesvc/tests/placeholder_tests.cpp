// Placeholder expansion: exactly one backslash between value and tail, the
// 256-character limit, and a cache that keeps found settings only.
#include "service_fixture.h"

#include "placeholders.h"
#include "zelcopy.h"

#include <gtest/gtest.h>

namespace zelcopy {
namespace {

// Runs replace_strings against settings that each test stores with set_setting. The fixture
// forgets the placeholder cache before each test, so a value found in one test does not reach the
// next.
class Placeholders : public testing::ServiceTest {};

TEST_F(Placeholders, ValueAndTailJoinWithOneBackslash) {
    set_setting("SLASHED", "C:\\APP\\");
    set_setting("PLAIN", "C:\\APP");
    struct Case {
        const char* source;
        const char* expected;
    } cases[] = {
        { "[SLASHED]\\ZELSTAGE", "C:\\APP\\ZELSTAGE" }, { "[PLAIN]\\ZELSTAGE", "C:\\APP\\ZELSTAGE" },
        { "[SLASHED]ZELSTAGE", "C:\\APP\\ZELSTAGE" },   { "[PLAIN]ZELSTAGE", "C:\\APP\\ZELSTAGE" },
        { "[SLASHED]", "C:\\APP\\" },                   { "[PLAIN]", "C:\\APP\\" },
        { "C:\\NO\\PLACEHOLDER", "C:\\NO\\PLACEHOLDER" }, { "[NOT CLOSED\\X", "[NOT CLOSED\\X" },
    };
    // A value gains a backslash even when no tail follows, so [PLAIN] ends in one. Text without a
    // closing bracket is not a placeholder and passes through unchanged.
    for (const Case& c : cases) {
        std::string result;
        EXPECT_EQ(replace_strings(c.source, result, 256), ZC_OK) << c.source;
        EXPECT_EQ(result, c.expected) << c.source;
    }
}

TEST_F(Placeholders, ResultsMustFitTheBuffer) {
    set_setting("PLAIN", "C:\\APP");
    std::string result = "unchanged";
    // The value and its backslash, C:\APP\, take 7 characters. With 248 more that makes 255, which
    // leaves room for the terminating NUL in 256; one more character does not fit.
    EXPECT_EQ(replace_strings("[PLAIN]\\" + std::string(248, 'X'), result, 256), ZC_OK); // 255
    EXPECT_EQ(replace_strings("[PLAIN]\\" + std::string(249, 'X'), result, 256), ZC_ERR_TOOLONG);
    EXPECT_EQ(replace_strings(std::string(256, 'X'), result, 256), ZC_ERR_TOOLONG);
    // The input is 7 characters and so is its expansion, C:\APP\, which needs 8 with the NUL. The
    // limit also holds for text without a placeholder, as the line above shows.
    EXPECT_EQ(replace_strings("[PLAIN]", result, 7), ZC_ERR_TOOLONG);
}

TEST_F(Placeholders, UnknownSettingsAreAskedAgainKnownOnesOnce) {
    std::string result;
    // The failed lookup must not be remembered, or the setting stored next would not be seen.
    EXPECT_EQ(replace_strings("[LATER]\\X", result, 256), ZC_ERR_UNKNOWNSETTING);
    set_setting("LATER", "C:\\FIRST");
    EXPECT_EQ(replace_strings("[LATER]\\X", result, 256), ZC_OK);
    EXPECT_EQ(result, "C:\\FIRST\\X");
    // A found value stays for as long as the library is loaded.
    set_setting("LATER", "C:\\SECOND");
    EXPECT_EQ(replace_strings("[LATER]\\X", result, 256), ZC_OK);
    EXPECT_EQ(result, "C:\\FIRST\\X");
}

} // namespace
} // namespace zelcopy
