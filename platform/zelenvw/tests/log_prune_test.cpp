/*
 * Checks that pruning a log drops lines dated before the limit, keeps recent and undated ones, and
 * succeeds when there is no log.
 */
#include "zelenvw_fixture.h"

#include "zelenvw.h"

#include <chrono>
#include <ctime>
#include <string>

namespace {

std::string date_days_ago(int days) {
    // Steps back in units of 86400 seconds, then formats the result as a local date.
    std::time_t t = std::time(nullptr) - static_cast<std::time_t>(days) * 86400;
    std::tm tm {};
    ::localtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

class LogPruneTest : public ZelenvTest { };

TEST_F(LogPruneTest, OldDatedLinesGoEverythingElseStays) {
    // With a limit of 30 days, the lines from 1999 and 40 days ago must go. Those 2 and 0 days old
    // stay, in their order.
    const std::string log = "1999-01-02 old entry\r\n" + date_days_ago(40) + " forty days\r\n" + date_days_ago(2) +
                            " recent\r\nno date here\r\n" + date_days_ago(0) + " today\r\n";
    write_host_file("TEMP/TENDROTMP.LOG", log);
    EXPECT_EQ(ZELLOGFILEPRUNE("TENDROTMP", 0, 30), 0);
    EXPECT_EQ(read_host_file("TEMP/TENDROTMP.LOG"),
              date_days_ago(2) + " recent\r\nno date here\r\n" + date_days_ago(0) + " today\r\n");
}

TEST_F(LogPruneTest, MissingLogIsNothingToPrune) {
    EXPECT_EQ(ZELLOGFILEPRUNE("NOLOG", 0, 30), 0);
    EXPECT_EQ(ZELLOGFILEPRUNE("C:\\TEMP\\X.LOG", 0, 30), 0);
}

} // namespace
