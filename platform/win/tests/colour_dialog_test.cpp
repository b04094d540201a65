/*
 * Checks how a text becomes a colour and how queued answers drive ColorDialog. The first test
 * feeds ParseColourAnswer directly; the second queues texts and runs DoModal, which takes one per
 * call and gives IDOK for a readable colour. That test clears the queue and the log first, because
 * it counts log entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_test.h"

namespace pw = platform::win;
namespace pt = platform::test;

namespace {

TEST(ColourDialog, AnswerTexts)
{
    struct Case {
        const char* text;
        bool colour;
        pw::COLORREF value;
    };
    // A part has one to three digits and a value up to 255, so "000" passes but "0001" does not.
    // Spaces and commas separate, a tab does not.
    const Case cases[] = {
        {"255 0 0", true, pw::RGB(255, 0, 0)},
        {"0,128,255", true, pw::RGB(0, 128, 255)},
        {"  7 , 8  9 ", true, pw::RGB(7, 8, 9)},
        {"000 01 2", true, pw::RGB(0, 1, 2)},
        {"1 2", false, 0},
        {"1 2 3 4", false, 0},
        {"256 0 0", false, 0},
        {"-1 0 0", false, 0},
        {"1a 2 3", false, 0},
        {"0001 2 3", false, 0},
        {"99999999999 0 0", false, 0},
        {"", false, 0},
        {"Cancel", false, 0},
        {"1\t2\t3", false, 0},
    };
    for (const Case& c : cases) {
        // This start value shows that a refused text leaves the output untouched.
        pw::COLORREF got = 0xABCDEFu;
        EXPECT_EQ(pw::ParseColourAnswer(c.text, &got), c.colour) << c.text;
        EXPECT_EQ(got, c.colour ? c.value : 0xABCDEFu) << c.text;
    }
    EXPECT_TRUE(pw::ParseColourAnswer("1 2 3", nullptr));
}

TEST(ColourDialog, ScriptedAnswersAndLog)
{
    pt::ClearAnswers();
    pt::ClearMessageBoxLog();
    const pw::COLORREF initial = pw::RGB(1, 2, 3);
    {
        pw::ColorDialog empty(initial);
        EXPECT_EQ(empty.DoModal(), pw::IDCANCEL); // nothing queued: never blocks
        EXPECT_EQ(empty.GetColor(), initial);
    }
    pt::PushAnswer("Cancel");
    pt::PushAnswer("no colour");
    pt::PushAnswer("10 20 30");
    pw::ColorDialog dialog(initial);
    EXPECT_EQ(dialog.DoModal(), pw::IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), pw::IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), initial);
    EXPECT_EQ(dialog.DoModal(), pw::IDOK);
    EXPECT_EQ(dialog.GetColor(), pw::RGB(10, 20, 30));
    EXPECT_EQ(pw::GetRValue(dialog.GetColor()), 10);
    EXPECT_EQ(pw::GetGValue(dialog.GetColor()), 20);
    EXPECT_EQ(pw::GetBValue(dialog.GetColor()), 30);
    const auto log = pt::MessageBoxLog();
    // One entry comes from the empty queue and three from the dialog. The unreadable "no colour"
    // is logged as "Cancel", not as its text.
    ASSERT_EQ(log.size(), 4u);
    for (const auto& r : log)
        EXPECT_EQ(r.caption, "Color");
    EXPECT_EQ(log[2].answer, "Cancel");
    EXPECT_EQ(log[3].answer, "10 20 30");
    // The queue is shared with the message boxes: an answer is taken once.
    pt::PushAnswer("4 5 6");
    // The box uses up "4 5 6" although it fits no button, so the dialog after it finds the queue
    // empty.
    EXPECT_EQ(pw::MessageBoxA(nullptr, "text", "caption", pw::MB_OKCANCEL), pw::IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), pw::IDCANCEL);
}

} // namespace
