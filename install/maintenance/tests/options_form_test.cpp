// The options editor's check as tables: interval texts, ranges in seconds
// (with numbers long enough to wrap a 32-bit product), Default and Undo, and
// the spin buttons' wrap-around.
#include "options_form.h"

#include <gtest/gtest.h>

namespace tendrow {
namespace {

// Each table row fills an OptionsForm or a spin text, passes it through the function under test
// and compares the outcome with the row. The form holds texts in minutes and hours while OPTIONS
// holds seconds, so many rows probe the conversion between them. No window is needed, because the
// functions work on plain values.
TEST(OptionsCheck, IntervalTextsAndRanges) {
    struct Case {
        const char* minutes;
        const char* hours;
        WORD error;
        const char* insert2; // the range's upper bound in 3182
        // The check may rewrite the form it is given, so the texts are compared afterwards as
        // well.
        const char* minutes_after;
        const char* hours_after;
    } cases[] = {
        { "30", "1", 0, "", "30", "1" },
        { "", "", 0, "", "1", "1" },          // empty fields become "1"
        { "1", "24", 0, "", "1", "24" },
        { "60", "1", 0, "", "60", "1" },
        { "0", "1", 3182, "60", "0", "1" },
        { "61", "1", 3182, "60", "61", "1" },
        { "30", "0", 3182, "24", "30", "0" },
        { "30", "25", 3182, "24", "30", "25" },
        { "a", "1", 3181, "", "a", "1" },
        { "3a", "", 3181, "", "3a", "" },      // the check ends before the retry field
        { "30", "2 ", 3181, "", "30", "2 " },
        { "-5", "1", 3181, "", "-5", "1" },
        { "71582790", "1", 3182, "60", "71582790", "1" }, // × 60 would wrap to 104 s
        { "30", "1193048", 3182, "24", "30", "1193048" },  // × 3600 would wrap to 5504 s
        { "99999999999999999999999", "1", 3182, "60", "99999999999999999999999", "1" },
    };
    // The wrapped products would pass unnoticed: 104 s lies within 60 to 3600 s and 5504 s within
    // 3600 to 86400 s. Only a check that does not wrap reports 3182 for those rows.
    for (const Case& c : cases) {
        OptionsForm form { true, true, c.minutes, c.hours };
        const OptionsCheck check = check_options(form, DEFAULT_OPTIONS);
        SCOPED_TRACE(std::string(c.minutes) + " / " + c.hours);
        EXPECT_EQ(check.error, c.error);
        // Saving is allowed exactly when no error is reported; an empty field filled with "1"
        // counts as valid.
        EXPECT_EQ(check.save_allowed, c.error == 0);
        EXPECT_EQ(form.minutes, c.minutes_after);
        EXPECT_EQ(form.hours, c.hours_after);
        if (c.error == 3182) {
            EXPECT_EQ(check.insert1, "1");
            EXPECT_EQ(check.insert2, c.insert2);
        }
    }
}

TEST(OptionsCheck, DefaultAndUndoFollowTheDefaultsAndTheSavedOptions) {
    // The saved options equal the form { false, true, "10", "2" }, the row where Undo is off. The
    // last row, "010" and "02", gives the same result because values are compared, not texts.
    const OPTIONS saved { 0, 1, 600, 7200 };
    struct Case {
        OptionsForm form;
        bool default_enabled;
        bool undo_enabled;
    } cases[] = {
        { { true, true, "30", "1" }, false, true },
        { { false, true, "10", "2" }, true, false },
        { { true, true, "30", "2" }, true, true },
        { { true, false, "30", "1" }, true, true },
        { { false, true, "010", "02" }, true, false },
    };
    for (Case& c : cases) {
        const OptionsCheck check = check_options(c.form, saved);
        EXPECT_EQ(check.default_enabled, c.default_enabled) << c.form.minutes << " " << c.form.hours;
        EXPECT_EQ(check.undo_enabled, c.undo_enabled) << c.form.minutes << " " << c.form.hours;
    }
}

TEST(OptionsForm, ShowsSecondsInWholeMinutesAndHoursAndReadsLeadingDigits) {
    // Parts of a unit are dropped: 1830 s is 30.5 minutes and shows "30", 7300 s is just over 2
    // hours and shows "2".
    const OptionsForm form = form_of({ 0, 1, 1830, 7300 });
    EXPECT_FALSE(form.automatic);
    EXPECT_TRUE(form.continuous);
    EXPECT_EQ(form.minutes, "30");
    EXPECT_EQ(form.hours, "2");
    // Reading stops at the first non-digit: "12ab" is 12 × 60 = 720 s, and "x" has no digits and
    // gives 0. Rejecting such texts is left to check_options.
    const OPTIONS values = values_of({ true, false, "12ab", "x" });
    EXPECT_EQ(values.bAutoFix, 1);
    EXPECT_EQ(values.bContinuous, 0);
    EXPECT_EQ(values.lSleepSecs, 720);
    EXPECT_EQ(values.lRetrySecs, 0);
    // Too large a number ends at the top of the signed 32-bit range instead of wrapping.
    EXPECT_EQ(values_of({ true, true, "99999999999", "1" }).lSleepSecs, 2147483647);
}

TEST(SpinButtons, WrapAroundTheirRange) {
    // A step past the end it moves towards lands on the other end: "60" up gives "1", and "x"
    // counts as 0, so down gives "60". Moving down from "99" gives "98", still above the range,
    // since only the lower end matters in that direction. An empty field stays empty.
    struct Case {
        const char* text;
        int step;
        int high;
        const char* after;
    } cases[] = {
        { "60", 1, 60, "1" },  { "1", -1, 60, "60" }, { "30", 1, 60, "31" }, { "30", -1, 60, "29" },
        { "24", 1, 24, "1" },  { "1", -1, 24, "24" }, { "", 1, 60, "" },     { "5x", 1, 60, "6" },
        { "x", -1, 60, "60" }, { "0", 1, 60, "1" },   { "99", -1, 60, "98" }, { "99999999999999", 1, 24, "1" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(spin(c.text, c.step, 1, c.high), c.after) << c.text << " " << c.step;
}

} // namespace
} // namespace tendrow
