// The control requests' file form: what a driver writes is read back the
// same, and a damaged request is refused rather than half carried out.
#include "msgbox/control_requests.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlRequests, ActsReadBackAndDamagedOnesAreRefused) {
    // The value holds a newline and a tab of its own, so the decoder may split at the first two
    // newlines and must keep the rest whole.
    auto act = msgbox::decode_act(msgbox::encode_act({ "set", "101", "two\nlines\tand a tab" }));
    ASSERT_TRUE(act);
    EXPECT_EQ(act->kind, "set");
    EXPECT_EQ(act->control, "101");
    EXPECT_EQ(act->value, "two\nlines\tand a tab") << "the value runs to the end";
    // In turn: nothing at all, no control, no value, an unknown kind, and an empty kind.
    for (const char* damaged : { "", "press", "press\n1", "erase\n1\nx", "\n1\nx" })
        EXPECT_FALSE(msgbox::decode_act(damaged)) << '"' << damaged << '"';
}

TEST(ControlRequests, DescriptionsReadBackAndDamagedOnesAreRefused) {
    w16drive::ControlState c;
    c.id = 0xFFFF;
    c.class_name = "EDIT";
    // Backslash, tab, newline and carriage return would clash with a form of tabs and lines, so
    // the text must come back unchanged through escaping.
    c.text = "a\\b\tc\nd\re";
    c.style = 0x50810080;
    c.enabled = true;
    c.checked = 2;
    c.selection = "0,3";
    auto back = msgbox::decode_controls(msgbox::encode_controls({ c, w16drive::ControlState {} }));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].id, 0xFFFF);
    EXPECT_EQ((*back)[0].text, c.text);
    EXPECT_EQ((*back)[0].style, c.style);
    EXPECT_TRUE((*back)[0].enabled);
    EXPECT_FALSE((*back)[0].visible);
    EXPECT_EQ((*back)[0].checked, 2);
    EXPECT_EQ((*back)[0].selection, "0,3");
    EXPECT_EQ((*back)[1].checked, -1);
    // A whole line has eight fields. These have two fields, an id that is no number, and a ninth
    // field.
    for (const char* damaged : { "1\tEDIT\n", "x\tEDIT\t\t0\t1\t1\t-1\t\n", "1\tEDIT\t\t0\t1\t1\t-1\t\textra\n" })
        EXPECT_FALSE(msgbox::decode_controls(damaged)) << damaged;
    EXPECT_EQ(w16drive::one_line("a\\b\tc\nd"), "a\\\\b\\tc\\nd");
}

} // namespace
