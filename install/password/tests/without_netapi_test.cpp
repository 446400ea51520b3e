// A program whose directory holds no NETAPI.DLL: every operation shows the
// load-failure box once and answers 3; NewPassword shows no error box of
// its own for it.
#include "box_recorder.h"
#include "kelvanw.h"
#include "machine_fixture.h"

#include <functional>

using namespace kelvanw_test;

namespace {

// Runs the password calls and a NewPassword object on a fixture machine without the network
// library, and reads from a BoxRecorder what the user would have been shown. One test follows an
// object from its construction to its domain list; the other drives a table of calls and counts
// the boxes of each. The recorder belongs to the fixture, so each test starts with a new one.
class WithoutNetApi : public w16test::MachineTest {
protected:
    BoxRecorder recorder;
};

TEST_F(WithoutNetApi, NewPasswordShowsTheLoadBoxOnce) {
    // The SALES in the domain list at the end comes from this entry, so the list does not depend
    // on the library.
    ASSERT_TRUE(ZELWRITEPROFILESTRING(0, "KORVEX", "LDomains", "SALES"));
    NewPassword p;
    EXPECT_TRUE(!p);
    EXPECT_EQ(p.GetUserId(), "");
    ASSERT_EQ(recorder.boxes().size(), 1u);
    const w16drive::Shown& box = recorder.boxes()[0];
    EXPECT_EQ(box.buttons, (std::vector<std::string> { "OK" }));
    EXPECT_EQ(box.style, 0x30u) << "OK with the exclamation icon";
    EXPECT_EQ(box.caption, "error in LOADLIBRARY (NETAPI.DLL)");
    EXPECT_EQ(box.text, "return:  2");
    TList<String> domains;
    p.GetDomainList(domains);
    ASSERT_EQ(domains.Count(), 1u);
    EXPECT_EQ(*domains.GetObject(0), "SALES");
}

TEST_F(WithoutNetApi, EveryOperationAnswersThreeAfterOneBox) {
    char user[21] = "", domain[16] = "", dc[20] = "";
    DWORD age = 7, left = 7;
    HINSTANCE library = 99;
    struct Case {
        const char* name;
        std::function<WORD()> call;
        WORD status;
    } cases[] = {
        { "FINDNETWORKINFO", [&] { return FINDNETWORKINFO(user, domain); }, KELVAN_NO_NETAPI },
        { "GETDCNAME", [&] { return GETDCNAME("SALES", dc, sizeof dc); }, KELVAN_NO_NETAPI },
        { "CHANGEPASSWORD", [&] { return CHANGEPASSWORD("SALES", "ALICE", "OLD", "NEW"); }, KELVAN_NO_NETAPI },
        { "QUERYPASSWORDAGE", [&] { return QUERYPASSWORDAGE("SALES", "ALICE", &age, &left); }, KELVAN_NO_NETAPI },
        { "LOADNETAPIFUNCTION", [&] { return LOADNETAPIFUNCTION(NETAPI_GETDCNAME, &library); }, 0 },
    };
    for (const Case& c : cases) {
        // Without this the second case would count two boxes. One box per call shows that an
        // earlier failure does not silence a later one.
        recorder.clear();
        EXPECT_EQ(c.call(), c.status) << c.name;
        EXPECT_EQ(recorder.LoadFailures(), 1u) << c.name;
        EXPECT_EQ(recorder.boxes().size(), 1u) << c.name;
    }
    // Both variables start at 7, so these values show that the failed call wrote them.
    EXPECT_EQ(age, 0u);
    EXPECT_EQ(left, 0xFFFFFFFFu);
    EXPECT_EQ(library, 2) << "LoadLibrary's own error value";
}

} // namespace
