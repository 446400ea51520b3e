// Links: handlers bound to member functions, called with the reporting
// object and answering the handler's value; an empty link does nothing.
#include "starview/link.h"

#include "machine_fixture.h"

#include <gtest/gtest.h>

namespace {

struct Button {
    int id;
};

// The handlers differ in answer type and parameter, so a Link can be tried on different shapes:
// long, short or int answered, with a plain pointer, a const pointer or nothing taken.
class Dialog {
public:
    long ClickHdl(Button* button) {
        m_clicked = button;
        ++m_calls;
        return 1;
    }
    short OkHdl(const Button* button) {
        m_clicked = const_cast<Button*>(button);
        ++m_calls;
        return 1;
    }
    long SelectHdl() {
        ++m_calls;
        return 1;
    }
    // Answers 0 and leaves m_calls alone, so the count stays 0 on an object that got no other
    // call.
    int RefuseHdl(Button*) { return 0; }

    Button* m_clicked{ nullptr };
    int m_calls{ 0 };
};

class Links : public w16test::MachineTest {};

TEST_F(Links, CallReachesTheBoundObjectWithTheCaller) {
    Dialog dialog;
    Button load{ 1 };
    Button ok{ 80 };
    Link click(&dialog, &Dialog::ClickHdl);
    EXPECT_EQ(click.Call(&load), 1);
    EXPECT_EQ(dialog.m_clicked, &load);
    Link okay(&dialog, &Dialog::OkHdl);
    EXPECT_EQ(okay.Call(&ok), 1);
    EXPECT_EQ(dialog.m_clicked->id, 80);
    // SelectHdl takes no argument, so the button given to Call is dropped, yet the call still
    // counts as the third.
    Link select(&dialog, &Dialog::SelectHdl);
    EXPECT_EQ(select.Call(&load), 1);
    EXPECT_EQ(dialog.m_calls, 3);
}

TEST_F(Links, AnswersTheHandlersValueAndCopiesStayBound) {
    Dialog first, second;
    Button b{ 2 };
    Link refuse(&first, &Dialog::RefuseHdl);
    EXPECT_EQ(refuse.Call(&b), 0);
    // The call below goes through a copy of this link and must still reach second, while first
    // keeps the binding of refuse.
    Link stored = Link(&second, &Dialog::ClickHdl);
    Link copy = stored;
    EXPECT_EQ(copy.Call(&b), 1);
    EXPECT_EQ(second.m_clicked, &b);
    EXPECT_EQ(first.m_calls, 0);
}

TEST_F(Links, EmptyLinkDoesNothing) {
    Button b{ 3 };
    EXPECT_EQ(Link().Call(&b), 0);
}

} // namespace
