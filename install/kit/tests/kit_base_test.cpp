/*
 * Follows KitBase from object numbering through the signalling of events to the hard fail that
 * ends a misused program. SigEvent first checks whether the category is enabled and, for numbered
 * debug messages, whether the component is traced. It then builds the text from a message and its
 * inserts and passes it to a handler. Under the KitTest fixture a delivered event is recorded and
 * returns 7, while a blocked one returns 0 and leaves no record. Categories and traces are
 * switched through static calls and so apply to all KitBase objects.
 */
#include "kit_test_support.h"

#include "kit/hard_fail.h"
#include "kit/text_line.h"

#include <gtest/gtest.h>

namespace {

class KitBaseTest : public KitTest { };

TEST_F(KitBaseTest, ObjectsAreNumberedAndNamed) {
    TextLine a("x");
    // The numbers follow on only because no other KitBase object is created between these two.
    TextLine b("y");
    EXPECT_EQ(b.Id(), a.Id() + 1);
    EXPECT_EQ(b.ObjId(), "[TextLine" + std::to_string(b.Id()) + "]");
    char buffer[KB_MAXOBJIDLENG];
    EXPECT_STREQ(a.ObjId(buffer), ("[TextLine" + std::to_string(a.Id()) + "]").c_str());
    // A plain KitBase has no class name of its own and reports the default one.
    KitBase plain;
    EXPECT_STREQ(plain.GetClassName(), "UnidentifiedClass");
    // The library entry ran at load, so the first object set up the handlers.
    EXPECT_NE(KitBase::hInstance, 0);
    EXPECT_EQ(KitBase::bHandlersInitialized, 1);
    EXPECT_EQ(KitBase::pfTerminateHandler, &KitBase::DefaultTerminateHandler);
}

// Message 756 is "Error %1 copying file %2 to %3.\n".
TEST_F(KitBaseTest, InsertCodesBuildTheInserts) {
    KitBase obj;
    // The count covers the insert codes and not the values after them. Each value is read as its
    // code says, so its type must fit the code or the argument list is misread.
    obj.SigEvent(ECAT_ERROR, 2, 756, 3, dat_long, -5, dat_pchar, "A", dat_ulong, 0xFFFFFFFFu);
    // The code dat_catnext takes no value and joins its neighbours with a bar into one insert.
    // Four codes therefore fill only two places, "a|5" and "x", and %3 stays in the text.
    obj.SigEvent(ECAT_ERROR, 2, 756, 4, dat_pchar, "a", dat_catnext, dat_long, 5, dat_char, 'x');
    obj.SigEvent(ECAT_ERROR, 2, 756, 5, dat_pchar, "a", dat_catnext, dat_char, 'x', dat_void, dat_ellip);
    // These codes bring no values: the texts for dat_seeit and dat_void are fixed, and dat_objid
    // takes the name of the signalling object.
    obj.SigEvent(ECAT_ERROR, 2, 756, 3, dat_seeit, dat_objid, dat_void);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].text, "Error -5 copying file A to -1.\n");
    EXPECT_EQ(events[1].text, "Error a|5 copying file x to %3.\n");
    EXPECT_EQ(events[2].text, "Error a|x copying file void to ....\n");
    EXPECT_EQ(events[3].text, "Error => copying file " + obj.ObjId() + " to void.\n");
    EXPECT_EQ(events[0].category, ECAT_ERROR);
    EXPECT_EQ(events[0].component, 2);
}

// Traced answers from a count of the component traces that are on, so
// turning one on twice or off when it was off must not upset the count.
TEST_F(KitBaseTest, TracedFollowsEveryComponentTraceTurnedOnAndOff) {
    KitBase::Enable(ECAT_DEBUG, ESTATE_ENABLE);
    // Enabling debug events is not enough, since no component trace is on yet.
    EXPECT_FALSE(KitBase::Traced(3));
    KitBase::EnableComponentTrace(3, ESTATE_ENABLE);
    KitBase::EnableComponentTrace(3, ESTATE_ENABLE);
    KitBase::EnableComponentTrace(4, ESTATE_ENABLE);
    EXPECT_TRUE(KitBase::Traced(3));
    EXPECT_TRUE(KitBase::Traced(4));
    // Traces do not nest: one disable turns component 3 off although it was enabled twice.
    KitBase::EnableComponentTrace(3, ESTATE_DISABLE);
    EXPECT_FALSE(KitBase::Traced(3));
    EXPECT_TRUE(KitBase::Traced(4)) << "another component's trace stays on";
    // Component 5 was never on. If this call lowered the count from 1 to 0, turning 4 off would
    // make it -1 and turning 4 on again only 0, so Traced would deny a trace that is on.
    KitBase::EnableComponentTrace(5, ESTATE_DISABLE);
    KitBase::EnableComponentTrace(4, ESTATE_DISABLE);
    EXPECT_FALSE(KitBase::Traced(4));
    KitBase::EnableComponentTrace(4, ESTATE_ENABLE);
    EXPECT_TRUE(KitBase::Traced(4)) << "on again after the count went back to none";
    KitBase::Enable(ECAT_DEBUG, ESTATE_DISABLE);
    EXPECT_FALSE(KitBase::Traced(4)) << "nothing is traced while debug events are off";
    // Another dispatcher's traces are not the kit's.
    EventHandler other;
    other.Enable(ECAT_DEBUG, ESTATE_ENABLE);
    other.EnableComponentTrace(6, ESTATE_ENABLE);
    KitBase::Enable(ECAT_DEBUG, ESTATE_ENABLE);
    // Component 6 is traced in the other handler only, so enabling debug events for the kit does
    // not reveal it here.
    EXPECT_FALSE(KitBase::Traced(6));
}

TEST_F(KitBaseTest, GatesAndForms) {
    KitBase obj;
    EXPECT_EQ(obj.SigEvent(ECAT_DEBUG, 3, 901, 1, dat_objid), 0); // debug is off
    KitBase::Enable(ECAT_DEBUG, ESTATE_ENABLE);
    EXPECT_EQ(obj.SigEvent(ECAT_DEBUG, 3, 901, 1, dat_objid), 0); // component 3 is not traced
    // A numbered debug message needs both switches, and with the category already on, this one
    // lets the same call through.
    EXPECT_EQ(KitBase::EnableComponentTrace(3, ESTATE_ENABLE), 0);
    EXPECT_EQ(obj.SigEvent(ECAT_DEBUG, 3, 901, 1, dat_objid), 7);
    KitBase::Enable(ECAT_PROGRESS, ESTATE_DISABLE);
    EXPECT_EQ(obj.SigEvent(ECAT_PROGRESS, 3, 757, 1, dat_pchar, "f"), 0);
    // The category switch also blocks the form that is given finished text.
    EXPECT_EQ(obj.SigEvent(ECAT_PROGRESS, 3, "text"), 0);
    KitBase::Enable(ECAT_PROGRESS, ESTATE_ENABLE);
    // The text and control forms do not look at component traces.
    EXPECT_EQ(obj.SigEvent(ECAT_DEBUG, 9, "ready text"), 7);
    EXPECT_EQ(obj.SigEvent(ECAT_NOTIFY, 17, EMEDIA_CONTROL, 0, nullptr), 7);
    // The four blocked calls must leave no record, so only the three delivered events are counted.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].text, obj.ObjId() + " destroyed\n");
    EXPECT_EQ(events[1].text, "ready text");
    EXPECT_EQ(events[2].text, "<control>");
}

TEST_F(KitBaseTest, MessageThatCannotBeFetchedGivesTheRetrievalError) {
    KitBase obj;
    obj.SigEvent(ECAT_ERROR, 2, 9999, 1, dat_pchar, "C:\\A.TXT");
    // The failed lookup does not swallow the event: one still arrives, carrying the retrieval
    // error in place of the message asked for.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, "Error 6 retrieving message 9999 from \"ZEL.MSG\".\n");
}

TEST_F(KitBaseTest, DefaultHandlerWritesTextToStdoutAndStderr) {
    EventHandler handler;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // DefaultHandler returns 1 when it wrote the text and 0 when it ignored the event. Program
    // text goes to stdout and fatal text to stderr. The "no" texts must show up in neither
    // capture.
    EXPECT_EQ(handler.DefaultHandler(ECAT_PROGRAM, 0, EMEDIA_TEXT, 0, "out", 0), 1);
    EXPECT_EQ(handler.DefaultHandler(ECAT_FATAL, 0, EMEDIA_TEXT, 0, "err", 0), 1);
    EXPECT_EQ(handler.DefaultHandler(ECAT_NOTIFY, 0, EMEDIA_TEXT, 0, "no", 0), 0);
    EXPECT_EQ(handler.DefaultHandler(ECAT_DEBUG, 0, EMEDIA_TEXT, 0, "no", 0), 0);
    EXPECT_EQ(handler.DefaultHandler(ECAT_PROGRESS, 0, EMEDIA_CONTROL, 0, "no", 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "out");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "err");
    // A new handler starts with debug events off and progress events on.
    EXPECT_FALSE(handler.IsEnabled(ECAT_DEBUG));
    EXPECT_TRUE(handler.IsEnabled(ECAT_PROGRESS));
}

// GoogleTest runs suites whose names end in DeathTest before the others, so the suffix has an
// effect and should be kept.
class KitBaseDeathTest : public KitTest { };

TEST_F(KitBaseDeathTest, BrokenPreconditionsEndWithExit99) {
    KitBase obj;
    EXPECT_EXIT(obj.SigEvent(ECAT_ERROR, 2, 756, 11, dat_void, dat_void, dat_void, dat_void, dat_void, dat_void,
                             dat_void, dat_void, dat_void, dat_void, dat_void),
                testing::ExitedWithCode(99), "Program error:  Too many DDTs.");
    EXPECT_EXIT(obj.SigEvent(ECAT_ERROR, 2, 756, 11, dat_void, dat_void, dat_void, dat_void, dat_void, dat_void,
                             dat_void, dat_void, dat_void, dat_void, dat_catnext),
                testing::ExitedWithCode(99), "Too many DDTs");
    // The 9 is not a known code. The failure text gives its position, the message number and the
    // inserts built so far, here "ab", which helps to find the faulty call.
    EXPECT_EXIT(obj.SigEvent(ECAT_ERROR, 2, 756, 2, dat_pchar, "ab", 9), testing::ExitedWithCode(99),
                "Undefined DDT in position 2: 9 processing message 756.\nab\n");
    EXPECT_EXIT(obj.SigEvent(ECAT_ERROR, 2, 756, 1, dat_pchar, nullptr), testing::ExitedWithCode(99),
                "\\(pTemp != NULL\\)");
    EXPECT_EXIT(KitBase::SetHandler(ECAT_ERROR, &obj, nullptr), testing::ExitedWithCode(99),
                "\\(pfNewHandler != NULL\\)");
    // Component numbers are limited by the set of trace flags: 51 lies outside it and ends with
    // the same text as a bad FlagSet index.
    EXPECT_EXIT(KitBase::EnableComponentTrace(51, ESTATE_ENABLE), testing::ExitedWithCode(99), "Flag doesn't exist.");
}

} // namespace
