// Against a NETAPI.DLL that answers chosen workstation statuses and has no
// password entries: the error boxes of a failed user look-up, and the
// missing entries answered with 3 and no box.
#include "box_recorder.h"
#include "kelvanw.h"
#include "machine_fixture.h"

#include "win/dos.h"
#include "win/kernel.h"

using namespace kelvanw_test;

namespace {

class FixtureNetApi : public w16test::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        m_base_ini = read_host_file("../machine.ini");
        // With a readable domain list no 4909 box appears, so the boxes counted in the tests come
        // from the user look-up alone.
        ASSERT_TRUE(ZELWRITEPROFILESTRING(0, "KORVEX", "LDomains", "SALES"));
    }
    void WorkstationStatus(WORD status) {
        // Built from the saved original each time, so a later status replaces the earlier
        // [netfixture] section instead of adding a second one. The file is written before the
        // reset so that the machine starts again with the new status.
        write_host_file("../machine.ini", m_base_ini + "[netfixture]\r\nStatus=" + std::to_string(status) + "\r\n");
        dos::reset_machine();
    }

    BoxRecorder recorder;

private:
    std::string m_base_ini;
};

TEST_F(FixtureNetApi, ErrorBoxesOfAFailedUserLookUp) {
    struct Case {
        WORD status;
        bool valid;
        const char* user;
        std::vector<WORD> boxes;
        const char* text;
    } cases[] = {
        { 0, true, "FIXUSER", {}, nullptr },
        { 2, false, "", { 4900 }, "The network software is not installed, so the user cannot be identified." },
        { 8, false, "", { 4902 }, "There is not enough memory to read the network information." },
        { 2138, false, "", { 4908 }, "The network workstation service is not started." },
        { 53, false, "", {}, nullptr }, // others have no box of their own
    };
    for (const Case& c : cases) {
        WorkstationStatus(c.status);
        recorder.clear();
        // The constructor does the user look-up and shows the box, so it has to run after the
        // status is set and the recorder cleared.
        NewPassword p;
        EXPECT_EQ(!p, !c.valid) << c.status;
        EXPECT_EQ(p.GetUserId(), c.user) << c.status;
        EXPECT_EQ(recorder.ErrorNumbers(), c.boxes) << c.status;
        // Status 53 fails without a box, so an invalid object does not imply that one was shown;
        // such rows have no text to compare.
        if (c.text) {
            ASSERT_EQ(recorder.boxes().size(), 1u);
            EXPECT_EQ(recorder.boxes()[0].caption, "Change Password Error");
            EXPECT_EQ(recorder.boxes()[0].style, 0x10u);
            EXPECT_EQ(recorder.boxes()[0].text, c.text);
        }
    }
}

TEST_F(FixtureNetApi, MissingEntriesAnswerThreeWithoutABox) {
    // Both start at 7 so that the 0 days of age and the "forever" value left are proven to be
    // written by the failing call.
    DWORD age = 7, left = 7;
    EXPECT_EQ(QUERYPASSWORDAGE("SALES", "ALICE", &age, &left), KELVAN_NO_NETAPI);
    EXPECT_EQ(age, 0u);
    EXPECT_EQ(left, 0xFFFFFFFFu);
    EXPECT_EQ(CHANGEPASSWORD("SALES", "ALICE", "OLD", "NEW"), KELVAN_NO_NETAPI);
    HINSTANCE library = 0;
    EXPECT_EQ(LOADNETAPIFUNCTION(NETAPI_USERPASSWORDSET, &library), 0);
    // The entry is missing, yet the library was loaded: handles above 32 are valid ones, and the
    // caller has to free this one even after an answer of 0.
    ASSERT_GT(library, 32);
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_TRUE(recorder.boxes().empty());
}

} // namespace
