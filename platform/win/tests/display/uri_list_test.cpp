// The file URIs of a dropped text/uri-list as host paths: the forms taken,
// escapes decoded, and every URI that names no file of this host left out.
#include "display/uri_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* list;
    std::vector<std::string> paths;
};

TEST(UriList, FileUrisOfThisHostBecomeHostPathsAndOthersAreLeftOut) {
    const Case cases[] = {
        { "file:///home/u/a.txt\r\n", { "/home/u/a.txt" } },
        { "file://localhost/tmp/b\r\nfile:/tmp/c", { "/tmp/b", "/tmp/c" } },
        { "FILE:///tmp/upper", { "/tmp/upper" } },
        { "# a comment\r\nfile:///tmp/my%20book.txt\n\nfile:///tmp/%C3%A9t%c3%a9", { "/tmp/my book.txt", "/tmp/\xC3\xA9t\xC3\xA9" } },
        { "file:///tmp/100%25", { "/tmp/100%" } },
        // Not a file of this host, or not a URI that can be read.
        { "http://example.com/a.txt", {} },
        { "file://elsewhere.example/tmp/a", {} },
        { "file:relative/a", {} },
        { "file://", {} },
        { "file:///tmp/a%2", {} },
        { "file:///tmp/a%zz", {} },
        { "file:///tmp/a%00b", {} },
        { "/tmp/plain", {} },
        { "", {} },
        { "file:///tmp/bad%g0\r\nfile:///tmp/good", { "/tmp/good" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(display::host_paths_of_uri_list(c.list), c.paths) << c.list;
}

TEST(UriList, ThisMachinesOwnNameCountsAsThisHost) {
    char name[256] = "";
    ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
    const std::string list = std::string("file://") + name + "/tmp/x";
    EXPECT_EQ(display::host_paths_of_uri_list(list), std::vector<std::string>({ "/tmp/x" }));
}

} // namespace
