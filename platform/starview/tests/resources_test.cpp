// Resources by kind and number: controls of different kinds sharing a
// number, top-level resources sharing one, a library's resource manager made
// current and given back, and the report of a resource that does not exist.
#include "starview/missing_resource.h"
#include "starview/res_mgr.h"
#include "starview/string.h"

#include "machine_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Missing resources are collected here instead of ending the program, so a test can check the
// exact reports and go on. A test that expects none checks that reports() is empty.
class Resources : public w16test::MachineTest {
protected:
    void SetUp() override {
        w16test::MachineTest::SetUp();
        // The handler captures this object and must not outlive it, so the one it replaces is kept
        // for TearDown to put back.
        m_previous = SetMissingResourceHandler([this](const MissingResource& m) { m_missing.push_back(m); });
    }
    void TearDown() override {
        // Drops a library's manager that a test may have left current, for instance after a failed
        // assertion, before the next test runs.
        ResMgr::SetCurrent(nullptr);
        SetMissingResourceHandler(m_previous);
        w16test::MachineTest::TearDown();
    }
    // The texts of the reports since the last call.
    std::vector<std::string> reports() {
        std::vector<std::string> texts;
        for (const MissingResource& m : m_missing)
            texts.push_back(m.Text());
        // Emptied after copying, so a report is seen by one check and cannot make a later one
        // fail.
        m_missing.clear();
        return texts;
    }

    std::vector<MissingResource> m_missing;
    MissingResourceHandler m_previous;
};

// The x position tells which control answered. Number 90 gives the edit at 83 or the push button
// at 189, depending on the kind asked for. Asking for a cancel button also finds the push button
// at 189, while a single-line edit does not match the multi-line edit 1.
TEST_F(Resources, ControlsAreFoundByKindAndNumber) {
    ResMgr& program = *ResMgr::GetCurrent();
    const res::Dialog* dialog = program.FindDialog(ResId(256).As(ResourceType::modal_dialog));
    ASSERT_NE(dialog, nullptr);
    struct Case {
        ResourceType type;
        std::uint16_t id;
        short x; // which control answered; -1 for none
    };
    const Case cases[] = {
        { ResourceType::edit, 90, 83 },
        { ResourceType::push_button, 90, 189 },
        { ResourceType::cancel_button, 90, 189 },
        { ResourceType::fixed_text, 50, 8 },
        { ResourceType::group_box, 50, 142 },
        { ResourceType::multi_line_edit, 1, 5 },
        { ResourceType::push_button, 1, 4 },
        { ResourceType::help_button, 1, 4 },
        { ResourceType::edit, 1, -1 }, // the edit 1 is multi-line
        { ResourceType::multi_list_box, 20, 150 },
        { ResourceType::list_box, 20, -1 },
        { ResourceType::list_box, 21, 8 },
        { ResourceType::check_box, 41, 165 },
        { ResourceType::push_button, 41, -1 },
        { ResourceType::spin_button, 46, 234 },
        { ResourceType::fixed_text, 46, -1 },
        { ResourceType::none, 90, -1 }, // a control is always looked up as a kind
    };
    for (const Case& c : cases) {
        const res::DialogControl* control = program.FindControl(*dialog, ResId(c.id).As(c.type));
        const std::string what = std::string(ResourceTypeName(c.type)) + " " + std::to_string(c.id);
        // A miss must give both a null pointer and exactly one report naming the kind and number;
        // a hit must give no report. Both branches call reports(), so nothing carries over to the
        // next case.
        if (c.x < 0) {
            EXPECT_EQ(control, nullptr) << what;
            EXPECT_EQ(reports(),
                      std::vector<std::string>{ "Resource " + what + " not found in STARVIEW_TESTS.EXE." });
        } else {
            ASSERT_NE(control, nullptr) << what;
            EXPECT_EQ(control->x, c.x) << what;
            EXPECT_TRUE(reports().empty()) << what;
        }
    }
}

// Number 256 names a string, a menu and a dialog at once, but no accelerator table. Image 57 is
// found when no kind is given, and is not found when asked for as an icon.
TEST_F(Resources, OneNumberNamesOneResourceOfEachKind) {
    ResMgr& program = *ResMgr::GetCurrent();
    EXPECT_STREQ(String(ResId(256)), "KAV Interpreter");
    EXPECT_EQ(String(ResId(263)), "Program loaded.\r\n") << "a text ending in CR LF keeps it";
    EXPECT_NE(program.FindMenu(ResId(256)), nullptr);
    EXPECT_NE(program.FindDialog(ResId(256).As(ResourceType::work_window)), nullptr);
    EXPECT_NE(program.FindImage(ResId(57)), nullptr);
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(program.FindImage(ResId(57).As(ResourceType::icon)), nullptr);
    EXPECT_EQ(program.FindMenu(ResId(258)), nullptr);
    EXPECT_EQ(program.FindAccelerators(ResId(256)), nullptr);
    // The three failed lookups are reported in the order they were made.
    EXPECT_EQ(reports(), (std::vector<std::string>{
                             "Resource icon 57 not found in STARVIEW_TESTS.EXE.",
                             "Resource menu 258 not found in STARVIEW_TESTS.EXE.",
                             "Resource accelerator table 256 not found in STARVIEW_TESTS.EXE." }));
}

TEST_F(Resources, TheMostDerivedKindIsLookedUp) {
    // An OK button sets its kind before the push button it is made of does.
    EXPECT_EQ(ResId(80).As(ResourceType::ok_button).As(ResourceType::push_button).GetType(),
              ResourceType::ok_button);
    EXPECT_EQ(ResId(80).GetType(), ResourceType::none);
}

// String 256 shows which manager is in use: "KAV Interpreter" comes from the program and "Change
// password" from the library.
TEST_F(Resources, ALibrarysManagerIsSwappedInAndGivenBack) {
    ResMgr* program = ResMgr::GetCurrent();
    std::unique_ptr<ResMgr> library = ResMgr::Open("SVMODULE.DLL");
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library->GetInstance(), 0);
    EXPECT_EQ(ResMgr::GetCurrent(), program) << "making a manager does not make it current";

    // Whoever makes a library's manager current must remember the one before and set it again, as
    // is done here.
    ResMgr* remembered = ResMgr::GetCurrent();
    ResMgr::SetCurrent(library.get());
    EXPECT_STREQ(String(ResId(256)), "Change password");
    EXPECT_NE(ResMgr::GetCurrent()->FindDialog(ResId(256)), nullptr);
    // With a handler that returns, a missing string is reported and comes out empty.
    EXPECT_STREQ(String(ResId(258)), "") << "the program's string is not the library's";
    EXPECT_EQ(reports(), std::vector<std::string>{ "Resource string 258 not found in SVMODULE.DLL." });
    ResMgr::SetCurrent(remembered);
    EXPECT_STREQ(String(ResId(256)), "KAV Interpreter");
    // An id may name its manager whatever is current.
    EXPECT_STREQ(String(ResId(307, library.get())), "Change Password Error");

    // The library's manager is destroyed while it is current, to show that no pointer to it is
    // left behind.
    ResMgr::SetCurrent(library.get());
    library.reset();
    EXPECT_EQ(ResMgr::GetCurrent(), program) << "a destroyed manager gives way to the program's";
    EXPECT_STREQ(String(ResId(256)), "KAV Interpreter");
}

TEST_F(Resources, ALibrarySwapsItsOwnManagerInsideTheProgram) {
    HINSTANCE module = LoadLibrary("SVMODULE");
    // LoadLibrary reports errors as small numbers, so the handle is checked before a function is
    // looked up in it.
    ASSERT_GT(module, 32);
    // The cast must match the exported function exactly: string number, buffer and buffer size,
    // answering 1 here when the text was copied.
    auto own_string =
        reinterpret_cast<int (*)(unsigned, char*, unsigned)>(GetProcAddress(module, "SVMODULE_OWN_STRING"));
    ASSERT_NE(own_string, nullptr);
    ResMgr* program = ResMgr::GetCurrent();
    char text[64];
    ASSERT_EQ(own_string(307, text, sizeof text), 1);
    EXPECT_STREQ(text, "Change Password Error");
    // The library worked with its own manager during the call, and the program's must be current
    // again once it has returned.
    EXPECT_EQ(ResMgr::GetCurrent(), program);
    EXPECT_STREQ(String(ResId(256)), "KAV Interpreter");
    EXPECT_TRUE(reports().empty());
    FreeLibrary(module);
}

// A name that is unknown, empty or null gives a null pointer, so callers have to check the result
// of Open.
TEST_F(Resources, AModuleThatDoesNotExistGivesNoManager) {
    EXPECT_EQ(ResMgr::Open("NOSUCH.DLL"), nullptr);
    EXPECT_EQ(ResMgr::Open(""), nullptr);
    EXPECT_EQ(ResMgr::Open(nullptr), nullptr);
}

using ResourcesDeathTest = Resources;

TEST_F(ResourcesDeathTest, AMissingResourceEndsTheProgramByDefault) {
    // Null brings back the default handling, in place of the fixture's collecting handler, which
    // would let the program run on.
    SetMissingResourceHandler(nullptr);
    // EXPECT_EXIT runs the statement in a child process, so the exit ends that process and not the
    // tests. The exit code and the message on standard error must both match.
    EXPECT_EXIT(String{ ResId(999) }, testing::ExitedWithCode(MISSING_RESOURCE_EXIT),
                "Resource string 999 not found in STARVIEW_TESTS.EXE\\.");
}

} // namespace
