// The value types: selections against texts of given lengths (32767 as the
// end), fonts as copies with their fields, rectangles and sizes.
#include "starview/font.h"
#include "starview/rectangle.h"
#include "starview/selection.h"

#include "machine_fixture.h"

#include <gtest/gtest.h>

namespace {

// Each test builds its values directly, calls their accessors and compares the results with
// literal expectations. Two tests walk a table of cases and stream the row's own text into the
// failure message. EXPECT checks let the remaining rows run after one has failed. The tests share
// no variables, so their order does not matter.
class Values : public w16test::MachineTest {};

TEST_F(Values, SelectionPositionsInAText) {
    struct Case {
        const char* what;
        Selection selection;
        std::size_t length;
        std::size_t from, to;
    };
    const Case cases[] = {
        { "caret at the end", Selection(SELECTION_END, SELECTION_END), 10, 10, 10 },
        { "select all", Selection(0, SELECTION_END), 10, 0, 10 },
        { "inside", Selection(2, 5), 10, 2, 5 },
        { "given backwards", Selection(5, 2), 10, 2, 5 },
        { "past the text", Selection(4, 200), 10, 4, 10 },
        { "negative", Selection(-3, 2), 10, 0, 2 },
        { "one position", Selection(3), 10, 3, 3 },
        { "empty text", Selection(0, SELECTION_END), 0, 0, 0 },
        // "End" is the real end, also of a text longer than 32767 characters.
        { "select all of a long text", Selection(0, SELECTION_END), 40000, 0, 40000 },
        { "caret at the end of a long text", Selection(SELECTION_END, SELECTION_END), 40000, 40000, 40000 },
    };
    for (const Case& c : cases) {
        // The pair comes back in ascending order and cut to the text: in 10 characters (5, 2)
        // gives 2 and 5, (4, 200) gives 4 and 10, and (-3, 2) gives 0 and 2.
        auto [from, to] = c.selection.InText(c.length);
        EXPECT_EQ(from, c.from) << c.what;
        EXPECT_EQ(to, c.to) << c.what;
    }
}

TEST_F(Values, FontIsAValueWithItsFields) {
    Font pane;
    pane.SetName("Courier");
    pane.SetSize(Size(0, 12));
    // The copy is taken after pane has its name and size, so the later setters on monospaced would
    // show up in pane if the two shared their fields.
    Font monospaced = pane;
    monospaced.SetFamily(FAMILY_SYSTEM);
    monospaced.SetPitch(PITCH_FIXED);
    monospaced.SetName(SYSTEM_MONOSPACED_FONT_NAME);
    monospaced.SetSize(Size(0, 10));
    EXPECT_EQ(pane.GetName(), "Courier") << "a copy's changes leave the original";
    EXPECT_EQ(pane.GetFamily(), FAMILY_DONTKNOW);
    EXPECT_EQ(monospaced.GetFamily(), FAMILY_SYSTEM);
    EXPECT_EQ(monospaced.GetPitch(), PITCH_FIXED);
    EXPECT_EQ(monospaced.GetSize(), Size(0, 10));
    EXPECT_FALSE(pane == monospaced);
    // The font dialog's round trip: height times ten and back.
    Font for_dialog = monospaced;
    for_dialog.SetSize(Size(0, monospaced.GetSize().Height() * 10));
    Font back = for_dialog;
    // The division is exact only because the height was multiplied first: 10 becomes 100 and then
    // 10 again. An arbitrary height such as 105 would lose its remainder here.
    back.SetSize(Size(0, for_dialog.GetSize().Height() / 10));
    EXPECT_EQ(back, monospaced);
}

TEST_F(Values, SystemMonospacedNameIsRecognised) {
    struct Case {
        const char* name;
        bool monospaced;
    };
    const Case cases[] = {
        { "System Monospaced", true }, { "system monospaced", true },   { "System", false },
        { "Courier", false },          { "System Monospaced ", false }, { "", false }
    };
    for (const Case& c : cases) {
        Font f;
        f.SetName(c.name);
        // The match ignores letter case but needs the whole name, so a trailing space is enough to
        // fail it. The quotes in the message make that space, and the empty name, visible.
        EXPECT_EQ(f.NamesSystemMonospaced(), c.monospaced) << '"' << c.name << '"';
    }
}

TEST_F(Values, RectangleEdgesFromPositionAndSize) {
    Rectangle r(Point(5, 1), Size(140, 32));
    EXPECT_EQ(r.Left(), 5);
    EXPECT_EQ(r.Top(), 1);
    // The right and bottom edges are position plus size, 5 + 140 = 145 and 1 + 32 = 33, with no
    // one subtracted for a last pixel inside.
    EXPECT_EQ(r.Right(), 145);
    EXPECT_EQ(r.Bottom(), 33);
    EXPECT_EQ(r.GetSize(), Size(140, 32));
    EXPECT_EQ(r.TopLeft(), Point(5, 1));
    Size s = r.GetSize();
    // Width() gives access to the field itself, so adding 40 to it changes s from 140 to 180 wide.
    s.Width() += 40;
    EXPECT_EQ(s, Size(180, 32));
    EXPECT_EQ(Rectangle().GetSize(), Size(0, 0));
}

} // namespace
