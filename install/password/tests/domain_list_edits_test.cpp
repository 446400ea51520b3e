// The domain editor's add, delete, OK and Cancel sequences and the exact
// text OK saves.
#include "domain_list_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvan;

namespace {


// One step of a sequence: add a typed text, delete a position (-1: none
// selected), press OK or answer Cancel's question with No.
struct Step {
    enum Kind { add, del, ok, cancel_no } kind;
    const char* typed = "";
    // Only a delete reads the position, and it counts in the list as it then stands: emptying A, B
    // takes 1 and then 0, since A keeps index 0 once B is gone.
    int position = -1;
    // 0 means the edit must be accepted. Only add and del compare it: the table expects 4903 for a
    // domain already listed, 4904 for a delete with nothing selected and 4913 for a name with a
    // blank or bar inside.
    WORD refusal = 0;
};

struct Sequence {
    const char* name;
    std::vector<const char*> start;
    std::vector<Step> steps;
    std::vector<const char*> list;
    // What OK saved, in order (OK without changes saves nothing).
    std::vector<std::string> saved;
    // The unsaved flag is checked apart from the list because the two can differ: after Cancel's
    // No the list still shows B, yet the flag is down and the next OK saves nothing.
    bool unsaved;
};

TEST(DomainEditor, SequencesAndTheSavedText) {
    const Sequence sequences[] = {
        { "typed with blanks, then again", {}, { { Step::add, " dev " }, { Step::add, "DEV", -1, 4903 } }, { "DEV" }, {}, true },
        { "an emptied field adds an empty entry", { "A" }, { { Step::add, "" } }, { "A", "" }, {}, true },
        { "OK without changes", { "A", "B" }, { { Step::ok } }, { "A", "B" }, {}, false },
        { "OK after adding", { "A" }, { { Step::add, "b" }, { Step::ok } }, { "A", "B" }, { "A|B|" }, false },
        { "OK after deleting all", { "A", "B" }, { { Step::del, "", 1 }, { Step::del, "", 0 }, { Step::ok } }, {}, { "" }, false },
        { "delete with none selected", { "A" }, { { Step::del, "", -1, 4904 } }, { "A" }, {}, false },
        { "Cancel answered No drops the changes", { "A" }, { { Step::add, "B" }, { Step::cancel_no }, { Step::ok } }, { "A", "B" }, {}, false },
        { "names the list would split", { "A" }, { { Step::add, "B C", -1, 4913 }, { Step::add, "B|C", -1, 4913 } }, { "A" }, {}, false },
        { "OK twice saves once", { "A" }, { { Step::add, "hq" }, { Step::ok }, { Step::ok } }, { "A", "HQ" }, { "A|HQ|" }, false },
    };
    for (const Sequence& s : sequences) {
        std::vector<String> start;
        for (const char* t : s.start)
            start.emplace_back(t);
        DomainListEdits edits(start);
        std::vector<std::string> saved;
        for (const Step& step : s.steps) {
            switch (step.kind) {
            case Step::add: EXPECT_EQ(edits.Add(String(step.typed)), step.refusal) << s.name; break;
            case Step::del:
                // A negative position has to become nullopt here; converted to size_t, -1 would be
                // a huge index instead of "none selected".
                EXPECT_EQ(edits.Delete(step.position < 0 ? std::nullopt
                                                         : std::optional<std::size_t>(step.position)),
                          step.refusal)
                    << s.name;
                break;
            case Step::ok:
                // An optional that holds an empty text still counts as a save, so deleting every
                // domain records one "", while OK without changes records nothing. Taking the text
                // also clears the unsaved state, which is why a second OK adds no entry.
                if (std::optional<String> text = edits.TakeSavedText())
                    saved.emplace_back(text->View());
                break;
            case Step::cancel_no: edits.Discard(); break;
            }
        }
        std::vector<std::string> list;
        for (const String& d : edits.Domains())
            list.emplace_back(d.View());
        EXPECT_EQ(list, std::vector<std::string>(s.list.begin(), s.list.end())) << s.name;
        EXPECT_EQ(saved, s.saved) << s.name;
        EXPECT_EQ(edits.Updated(), s.unsaved) << s.name;
    }
}

TEST(DomainEditor, ALongListIsSavedWhole) {
    std::vector<String> start;
    std::string expected;
    for (int i = 0; i < 20; ++i) {
        // Each name has 15 characters, the last running from A to T, and takes 16 with its bar, so
        // 20 of them give the 320 checked below.
        const std::string domain = std::string(14, 'A') + char('A' + i);
        start.emplace_back(domain.c_str());
        expected += domain + "|";
    }
    DomainListEdits edits(start);
    ASSERT_EQ(edits.Delete(0), 0);
    // The deleted first domain was itself fifteen As, so this puts the same name back. It is
    // accepted only because the delete came first, and it lands at the end, hence the expected
    // text without its first 16 characters and with the name appended.
    ASSERT_EQ(edits.Add(String(std::string(15, 'A').c_str())), 0);
    const std::optional<String> text = edits.TakeSavedText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Len(), 320u);
    EXPECT_EQ(std::string(text->View()), expected.substr(16) + std::string(15, 'A') + "|");
}

} // namespace
