// Dates and times in several WIN.INI [intl] conventions, and date-and-time
// texts as numbers.
#include "common/date_time.h"

#include "machine_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Gives the tests a way to change the [intl] section, which the format objects under test depend
// on.
class DateTime : public w16test::MachineTest {
protected:
    // Each value set, or removed when null.
    static void intl(const char* key, const char* value) { WriteProfileString("intl", key, value); }
};

// Writes the two date keys for each row, then makes a new format object, so no row depends on the
// object of the row before.
TEST_F(DateTime, DateForms)
{
    struct Case {
        const char* separator;   // null: key missing
        const char* picture;     // null: key missing
        const char* date;
        // Empty where no text is expected, either because the picture is invalid or because Format
        // must return null for that date.
        std::optional<std::string> shown;
        int invalid;
    };
    const Case cases[] = {
        { "/", "M/d/yy", "12/31/92", "12/31/92", 0 },
        { "/", "M/d/yyyy", "12/31/92", "12/31/1992", 0 },
        { "/", "M/d/yyyy", "1/5/03", "1/5/2003", 0 },
        { "/", "M/d/yyyy", "1/5/80", "1/5/2080", 0 },
        { "/", "M/d/yyyy", "1/5/1994", "1/5/1994", 0 },
        { ".", "dd.MM.yyyy", "3/7/92", "07.03.1992", 0 },
        { "-", "yy-MM-dd", "3/7/92", "92-03-07", 0 },
        { "/", "MMM/d/yy", "3/7/92", "003/7/92", 0 },
        { "/", "M/x/yy", "3/7/92", "3//92", 0 },
        { "/", "M/d", "3/7/92", std::nullopt, 1 },
        { nullptr, nullptr, "3/7/92", std::nullopt, 1 },
        { nullptr, "M/d/yy", "3/7/92", "3/7/92", 0 },
        { "/", "M/d/yy", "3-7-92", std::nullopt, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture ? c.picture : "(none)") + " " + c.date);
        intl("sDate", c.separator);
        intl("sShortDate", c.picture);
        CDateFormat format;
        EXPECT_EQ(format.IsInvalid(), c.invalid);
        // An invalid format has no text to compare, so Format is not called on it.
        if (c.invalid)
            continue;
        const char* shown = format.Format(c.date);
        if (c.shown) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(std::string(shown), *c.shown);
        } else {
            EXPECT_EQ(shown, nullptr);
        }
    }
    // The keys of the last row still stand and are valid, so the null answer comes from the null
    // text alone.
    CDateFormat format;
    EXPECT_EQ(format.Format(nullptr), nullptr);
}

// Covers both clocks, the leading zero and the suffixes. "nachm." is expected as "na" because the
// constructor keeps two characters of it, and the row without keys gives "070509": 24-hour, two
// digits, empty separators.
TEST_F(DateTime, TimeForms)
{
    struct Case {
        const char* clock;
        const char* leading_zero;
        const char* separator;
        const char* morning;
        const char* afternoon;
        const char* time;
        const char* shown;
    };
    const Case cases[] = {
        { "0", "0", ":", "AM", "PM", "14:05:09", "2:05:09PM" },
        { "0", "0", ":", "AM", "PM", "12:00:00", "12:00:00PM" },
        { "0", "1", ":", "AM", "PM", "9:30:00", "09:30:00AM" },
        { "0", "0", ":", "AM", "PM", "0:05:09", "12:05:09AM" },
        { "0", "0", ":", "vorm.", "nachm.", "23:59:59", "11:59:59na" },
        { "1", "1", ".", "AM", "PM", "7:05:09", "07.05.09" },
        { "1", "0", "h", "", "", "7:5:9", "7h05h09" },
        { nullptr, nullptr, nullptr, nullptr, nullptr, "7:05:09", "070509" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // A null value removes the key, so nothing is left over from the previous row.
        intl("iTime", c.clock);
        intl("iTLZero", c.leading_zero);
        intl("sTime", c.separator);
        intl("s1159", c.morning);
        intl("s2359", c.afternoon);
        // Must come after the writes, as the constructor reads the keys once and Format does not
        // look at them again.
        CTimeFormat format;
        const char* shown = format.Format(c.time);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(std::string(shown), c.shown);
    }
    CTimeFormat format;
    // Two fields instead of three give null.
    EXPECT_EQ(format.Format("12:30"), nullptr);
    EXPECT_EQ(format.Format(nullptr), nullptr);
}

// A date is expected as year * 10000 + month * 100 + day, a time likewise from hours, minutes and
// seconds: "8:5" becomes 80500. Two-digit years turn over between 80, read as 2080, and 81, read
// as 1981.
TEST(ParseDateTime, TextsAsNumbers)
{
    struct Case {
        const char* text;
        std::int32_t date;
        std::int32_t time;
    };
    const Case cases[] = {
        { "12/31/92 23:59:00", 19921231, 235900 },
        { "1/5/03", 20030105, 0 },
        { "1/5/08 10:11:12", 20080105, 101112 },
        { "1/5/09", 20090105, 0 },
        { "11/5/08", 20081105, 0 },
        { "12/31/80", 20801231, 0 },
        { "12/31/81", 19811231, 0 },
        { "0/5/03", 5, 0 },
        { "3 / 7 / 92 8:5", 19920307, 80500 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from -1 proves that both results are written, even where the expected time is
        // 0.
        std::int32_t date = -1, time = -1;
        ParseDateTime(c.text, &date, &time);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(time, c.time);
    }
    // Here -1 has the opposite use: a text without a full date must leave the results as they
    // were.
    std::int32_t date = -1, time = -1;
    ParseDateTime("12/31", &date, &time);
    EXPECT_EQ(date, -1);
    EXPECT_EQ(time, -1);
    ParseDateTime("no date", &date, &time);
    EXPECT_EQ(date, -1);
    // Null differs from an unreadable text: it sets both results to 0.
    ParseDateTime(nullptr, &date, &time);
    EXPECT_EQ(date, 0);
    EXPECT_EQ(time, 0);
}

} // namespace
