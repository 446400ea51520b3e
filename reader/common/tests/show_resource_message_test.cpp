// The general message box: captions, "~" chains, inserts and limits.
#include "common/message_box.h"
#include "common/message_text.h"
#include "machine_fixture.h"
#include "win/testdriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ResourceMessage : public w16test::MachineTest {
protected:
    void TearDown() override
    {
        w16drive::reset_process();
        MachineTest::TearDown();
    }
    static const w16drive::Shown& last() { return w16drive::shown().back(); }
};

TEST_F(ResourceMessage, ChainOfStringsWithInserts)
{
    w16drive::script_answers({ w16drive::press(BOX_IDNO) });
    const WORD answer = ShowResourceMessage(7, 0, BOX_YESNO | BOX_ICONQUESTION, 300, 32887, "GUIDE");
    EXPECT_EQ(answer, BOX_IDNO);
    EXPECT_EQ(last().text, "Save the notes of GUIDE before the book is closed?");
    EXPECT_EQ(last().caption, "Caption Text");
    EXPECT_EQ(last().owner, 7);
    EXPECT_EQ(last().style, BOX_YESNO | BOX_ICONQUESTION);
}

TEST_F(ResourceMessage, ChainStopsBeforeReaching1024Characters)
{
    // Four strings of 250 characters fit (1000); the fifth, 251 with its
    // "~", would reach 1024, so it and all after it are left out.
    ShowResourceMessage(0, 0, BOX_ICONINFORMATION, 300, 500);
    EXPECT_EQ(last().text.size(), 1000u);
    EXPECT_EQ(last().text.find("END"), std::string::npos);
}

TEST_F(ResourceMessage, CallersTextTakesTheInsertsAndItsCaptionStandsAsWritten)
{
    ShowResourceMessage(0, 0, BOX_ICONINFORMATION, 0, 0, "My %s caption", "%s of %d done", "GUIDE", 3);
    EXPECT_EQ(last().caption, "My %s caption");
    EXPECT_EQ(last().text, "GUIDE of 3 done");
    // A directive without its insert stays as it is written.
    ShowResourceMessage(0, 0, BOX_ICONINFORMATION, 0, 0, "C", "Open %s now");
    EXPECT_EQ(last().text, "Open %s now");
    // A missing caption string leaves the caption empty; a missing text string
    // an empty text.
    ShowResourceMessage(0, 0, BOX_OK, 301, 9999);
    EXPECT_EQ(last().caption, "");
    EXPECT_EQ(last().text, "");
}

TEST_F(ResourceMessage, InstalledRoutineTakesEveryBox)
{
    std::string seen;
    InstallMessageBox([&](HWND, const char* text, const char*, UINT, UINT help) {
        seen = std::string(text) + "#" + std::to_string(help);
        return BOX_IDCANCEL;
    });
    EXPECT_EQ(ShowResourceMessage(0, 0, BOX_OKCANCEL, 300, 40422), BOX_IDCANCEL);
    InstallMessageBox(nullptr);
    EXPECT_EQ(seen, "You must first specify a book.#40422");
    EXPECT_TRUE(w16drive::shown().empty());
}

} // namespace
