// The result windows' lines: the text of every network status (an unknown
// one too), the password-age lines with their padding and the change lines.
#include "result_lines.h"

#include "kelvanw.h"
#include "netapi.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelvan;

namespace {

// Starts from an empty message, so the result is exactly what one status appends.
std::string message_of(WORD status, const char* domain) {
    String message;
    append_error_message(status, String(domain), message);
    return std::string(message.View());
}

// Status 4 has no text at all, and 51 and 59 share one. Statuses outside the table are shown by
// number: 2123 lies among the known ones without being one of them, and 65535, the largest WORD,
// must not be printed as -1.
TEST(StatusTexts, EveryStatusOfTheTableAndAnUnknownOne) {
    struct Case {
        WORD status;
        const char* text;
    } cases[] = {
        { 3, "Unable to load the NETAPI.DLL.\r\n" },
        { 4, "" },
        { 5, "Access is denied on SALES domain.\r\n" },
        { 51, "SALES is not available.\r\n" },
        { 59, "SALES is not available.\r\n" },
        { 53, "The network path cannot be found.\r\n" },
        { 54, "The network is busy.\r\n" },
        { 86, "Old password is not correct on SALES domain.\r\n" },
        { 2138, "The Requester service has not been started on \r\nSALES domain.\r\n" },
        { 2203, "New password is not correct on SALES domain.\r\n" },
        { 2221, "Userid not found on SALES domain.\r\n" },
        { 2239, "Userid has expired on SALES domain.\r\n" },
        { 2242, "The password has expired on SALES domain.\r\n" },
        { 2244, "Can not use new password on SALES.  It may have been recently used.\r\n" },
        { 2245, "New password is too short on SALES domain.\r\n" },
        { 2246, "Old password too recent to change on SALES domain.\r\n" },
        { 2453, "The domain controller cannot be found for SALES domain.\r\n" },
        { 2123, "Unexpected error 2123 occurred on SALES domain.\r\n" },
        { 65535, "Unexpected error 65535 occurred on SALES domain.\r\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(message_of(c.status, "SALES"), c.text) << c.status;
}

// The function must add to the message and never replace it, since an age line already holds the
// padded domain when the status text follows. Status 4 leaves the message as it was.
TEST(StatusTexts, AppendedToWhatTheMessageHolds) {
    String message("DEV.....");
    append_error_message(4, String("DEV"), message);
    EXPECT_EQ(message, "DEV.....");
    append_error_message(54, String("DEV"), message);
    EXPECT_EQ(message, "DEV.....The network is busy.\r\n");
}

// The width covers domain and dots together, so the texts line up: DEV takes 3 + 12 and FINANCE 7
// + 8. A domain of 18 characters exceeds the 15 and gets no dots, and its text follows directly.
TEST(AgeLines, PaddedToTheLongestSelectedDomainAndEightMore) {
    // Domains of 3 and 7 characters: lines of 15, so DEV is followed by 12 dots.
    const std::size_t width = 7 + 8;
    struct Case {
        const char* domain;
        WORD status;
        DWORD age, left;
        const char* line;
    } cases[] = {
        { "DEV", 0, 10, TIMEQ_FOREVER, "DEV............10  day(s) old.\r\n" },
        { "FINANCE", 0, 0, 20, "FINANCE........0  day(s) old.\r\n" },
        // a successful query with no day left is an expired password
        { "DEV", 0, 31, 0, "DEV............The password has expired on DEV domain.\r\n" },
        // a failed query keeps its own status, though it leaves 0 days
        { "DEV", 54, 0, 0, "DEV............The network is busy.\r\n" },
        { "DEV", 2221, 0, TIMEQ_FOREVER, "DEV............Userid not found on DEV domain.\r\n" },
        // a longer domain is not cut
        { "VERYLONGDOMAINNAME", 0, 1, 5, "VERYLONGDOMAINNAME1  day(s) old.\r\n" },
    };
    // The days left never appear in the line; they only decide whether a successful query is shown
    // as expired. DEV with age 31 and 0 left therefore shows the expiry text instead of its age.
    for (const Case& c : cases)
        EXPECT_EQ(age_line(String(c.domain), width, c.status, c.age, c.left), c.line) << c.domain << c.status;
}

// The query's status takes precedence: 0 days left means expired only beside status 0. With 54 the
// zero says nothing about the password, and replacing the status would hide the network error.
TEST(AgeLines, OnlyASuccessfulQueryWithNoDayLeftIsExpired) {
    EXPECT_EQ(shown_age_status(0, 0), STATUS_PASSWORD_EXPIRED);
    EXPECT_EQ(shown_age_status(0, 1), 0);
    EXPECT_EQ(shown_age_status(54, 0), 54);
    EXPECT_EQ(shown_age_status(KELVAN_NO_NETAPI, 0), KELVAN_NO_NETAPI);
}

// Change lines name the domain within the sentence and have no padded column. KELVAN_NO_CONTROLLER
// is 2, which has no text of its own, so it comes out as an unexpected error with that number.
TEST(ChangeLines, SuccessOrTheStatusText) {
    EXPECT_EQ(change_line(String("SALES"), 0), "Password has been successfully changed on SALES\r\n");
    EXPECT_EQ(change_line(String("SALES"), 86), "Old password is not correct on SALES domain.\r\n");
    EXPECT_EQ(change_line(String("HQ"), KELVAN_NO_CONTROLLER), "Unexpected error 2 occurred on HQ domain.\r\n");
}

} // namespace
