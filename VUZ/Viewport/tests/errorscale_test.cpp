/*
 * Checks how the error scale turns a value into a colour, a legend label and a range. Small
 * helpers call CalcColour, compare its result with a row of the shade tables, or build a label
 * from the common exponent. Most tests work on a CErrorScale of their own; the threaded one uses
 * the viewport's shared scale while frames are drawn and puts it back afterwards. Tests that
 * change precision or notation start the application first, because those setters write its ini.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_ErrorScale.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

using namespace VUZ;

namespace {

// One CalcColour result: the three components and its return value, which is true only for a value
// within the range, both ends included.
struct Colour {
    double r, g, b;
    bool inside;
};

Colour ColourOf(const CErrorScale& s, double v)
{
    Colour c{};
    c.inside = s.CalcColour(v, c.r, c.g, c.b);
    return c;
}

// Exact table colours are expected only where a value lies on a band boundary or is clamped to an
// end; between boundaries the colour is blended.
void ExpectRow(const Colour& c, int row, bool colour = true)
{
    const double(*t)[3] = colour ? CErrorScale::m_pErrorShadeCol : CErrorScale::m_pErrorShadeBAW;
    EXPECT_DOUBLE_EQ(c.r, t[row][0]);
    EXPECT_DOUBLE_EQ(c.g, t[row][1]);
    EXPECT_DOUBLE_EQ(c.b, t[row][2]);
}

// The exponent is worked out only in exponential notation; otherwise 0 leaves the value unscaled.
std::string Label(const CErrorScale& s, int i)
{
    const int e = s.IsErrorExponential() ? CErrorScaleRenderer::CommonExponent(s) : 0;
    return CErrorScaleRenderer::LabelText(s, i, e).GetString();
}

} // namespace

TEST(ErrorScale, ColoursOfValuesOnAFixedRange)
{
    CErrorScale s;
    s.SetRange(0.0, 10.0);
    // With bands 1 wide, 2.5 lies halfway between rows 2 and 3, so the result is a blend and is
    // compared by number, not by row.
    const Colour mid = ColourOf(s, 2.5);
    EXPECT_TRUE(mid.inside);
    EXPECT_DOUBLE_EQ(mid.r, 0.0);
    EXPECT_DOUBLE_EQ(mid.g, 0.75);
    EXPECT_DOUBLE_EQ(mid.b, 1.0);

    struct Case {
        double value;
        int row;
        bool inside;
    };
    // Both ends count as inside. A value just past an end keeps that end's row but reports false,
    // as do the infinities; NaN takes row 0 and is outside.
    const Case cases[] = {
        {10.0, 10, true},
        {10.0 + 1e-9, 10, false},
        {0.0, 0, true},
        {-1e-9, 0, false},
        {std::numeric_limits<double>::quiet_NaN(), 0, false},
        {std::numeric_limits<double>::infinity(), 10, false},
        {-std::numeric_limits<double>::infinity(), 0, false},
        {1e300, 10, false},
        {-1e300, 0, false},
        {5.0, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Colour got = ColourOf(s, c.value);
        EXPECT_EQ(got.inside, c.inside);
        ExpectRow(got, c.row);
    }

    s.SetBlackWhite();
    const Colour grey = ColourOf(s, 2.5);
    EXPECT_DOUBLE_EQ(grey.r, 0.25);
    EXPECT_DOUBLE_EQ(grey.g, 0.25);
    EXPECT_DOUBLE_EQ(grey.b, 0.25);
    s.SetColour();
    EXPECT_TRUE(s.IsColour());
}

TEST(ErrorScale, AnEmptyRangeGivesEndColoursWithoutAFault)
{
    // With both ends at 3 the band width is 0, so a position found by dividing by it would be
    // undefined. The value 3 itself must still be inside on row 0, with larger values on row 10.
    CErrorScale s;
    s.SetRange(3.0, 3.0);
    EXPECT_EQ(s.GetBandWidth(), 0.0);
    const Colour at = ColourOf(s, 3.0);
    EXPECT_TRUE(at.inside);
    ExpectRow(at, 0);
    const Colour above = ColourOf(s, 4.0);
    EXPECT_FALSE(above.inside);
    ExpectRow(above, 10);
    const Colour below = ColourOf(s, 2.0);
    EXPECT_FALSE(below.inside);
    ExpectRow(below, 0);
    EXPECT_FALSE(ColourOf(s, std::numeric_limits<double>::quiet_NaN()).inside);
}

TEST(ErrorScale, DefaultLabelsAndExponentialLabels)
{
    shell_test::App app; // the notation setter writes the ini of its home
    ASSERT_EQ(app.Start(), 0);
    CErrorScale s;
    s.Init();
    EXPECT_FALSE(s.IsRangeExplicitlySet());
    EXPECT_EQ(s.GetRangeMin(), -1.0);
    EXPECT_EQ(s.GetRangeMax(), 1.0);
    // Eleven boundaries split [-1, 1] into ten steps of 0.2. The middle label must read +0.000, so
    // rounding may not leave a minus sign on zero.
    const char* want[11] = {"-1.000", "-0.800", "-0.600", "-0.400", "-0.200", "+0.000",
                            "+0.200", "+0.400", "+0.600", "+0.800", "+1.000"};
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(Label(s, i), want[i]) << i;

    CErrorScale e;
    // One exponent serves the whole legend: 2500 is 2.5 x 10^3, so -1500 is shown as -1.500 under
    // the same exponent 3.
    e.SetRange(-1500.0, 2500.0);
    e.SetErrorInExponential(true);
    EXPECT_EQ(CErrorScaleRenderer::CommonExponent(e), 3);
    EXPECT_EQ(Label(e, 0), "-1.500");
    EXPECT_EQ(Label(e, 10), "+2.500");
    e.SetRange(-0.004, 0.002);
    EXPECT_EQ(CErrorScaleRenderer::CommonExponent(e), -3);
    EXPECT_EQ(Label(e, 0), "-4.000");
    EXPECT_EQ(Label(e, 10), "+2.000");
    // An infinite end must not hang the legend.
    e.SetRange(-std::numeric_limits<double>::infinity(), 1.0);
    EXPECT_EQ(CErrorScaleRenderer::CommonExponent(e), 0);
    e.SetErrorInExponential(false);
}

TEST(ErrorScale, PrecisionIsCheckedAndKeptInTheIni)
{
    shell_test::App app;
    ASSERT_EQ(app.Start(), 0);
    CErrorScale s;
    s.SetRange(-1.0, 1.0);
    // Caught by hand because the reason code and the text are checked as well as the type.
    try {
        s.SetPrecision(17);
        FAIL() << "no exception";
    } catch (const CZPK_Exception& ex) {
        EXPECT_EQ(ex.GetReasonCode(), ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_NE(std::string(ex.what()).find("precision"), std::string::npos);
    }
    EXPECT_THROW(s.SetPrecision(-1), CZPK_Exception);
    // A rejected precision leaves the earlier one in force.
    EXPECT_EQ(s.GetPrecision(), 3);
    s.SetPrecision(0);
    EXPECT_EQ(Label(s, 10), "+1");
    EXPECT_EQ(Label(s, 0), "-1");
    EXPECT_NE(app.home.Read("halvo.ini").find("ErrorScalePrecision=0"), std::string::npos);
    s.SetPrecision(3);
}

TEST(ErrorScale, RangeFollowsVisibleErrorsUntilFixed)
{
    CPointSet ps;
    CPointSet_Section* sec = new CPointSet_Section(2, PTS_DATA_PTS | PTS_DATA_ERR, &ps, nullptr);
    sec->set_Err(0, -0.2);
    sec->set_Err(1, 0.5);
    ps.Unlock();
    ASSERT_NE(ps.GetErrorStats(), nullptr);

    CErrorScale s;
    // Update is given no entity: the scale finds the visible errors itself, here -0.2 and 0.5.
    s.Update();
    EXPECT_DOUBLE_EQ(s.GetRangeMin(), -0.2);
    EXPECT_DOUBLE_EQ(s.GetRangeMax(), 0.5);
    // Makes the range symmetric about zero from the larger magnitude, max(0.2, 0.5) = 0.5, and
    // fixes it, so the next Update leaves it alone.
    s.SetErrorScaleNormal();
    EXPECT_TRUE(s.IsRangeExplicitlySet());
    EXPECT_DOUBLE_EQ(s.GetRangeMin(), -0.5);
    EXPECT_DOUBLE_EQ(s.GetRangeMax(), 0.5);
    s.Update();
    EXPECT_DOUBLE_EQ(s.GetRangeMin(), -0.5);
    s.Reset();
    EXPECT_FALSE(s.IsRangeExplicitlySet());
    EXPECT_DOUBLE_EQ(s.GetRangeMax(), 0.5);
    // With the point set hidden no visible errors remain, and the range falls back to [-1, 1].
    ps.Hide();
    s.Update();
    EXPECT_EQ(s.GetRangeMin(), -1.0);
    EXPECT_EQ(s.GetRangeMax(), 1.0);
}

TEST(ErrorScale, ARangeFixedWhileFramesAreDrawnSurvivesAThousandFrames)
{
    shell_test::App app;
    ASSERT_EQ(app.Start(), 0);
    // Visible errors, so that every frame's update would move a range that is not fixed.
    CPointSet ps;
    CPointSet_Section* sec = new CPointSet_Section(2, PTS_DATA_PTS | PTS_DATA_ERR, &ps, nullptr);
    sec->set_Err(0, -0.2);
    sec->set_Err(1, 0.5);
    ps.Unlock();
    CErrorScale& scale = Viewport.GetErrorScale();
    scale.Reset();
    Viewport.GetSwitches().m_ErrorScale.SwitchOn(); // the legend reads the range too
    std::atomic<int> drawn{0};
    // Until the join below, only non-fatal checks may be used: leaving the test with this thread
    // still joinable would end the process.
    std::thread frames([&] {
        for (int i = 0; i < 1000; ++i) {
            Viewport.ForceRedraw();
            ++drawn;
        }
    });
    // Ten redraws must have returned before the range is set, so the change meets a render loop
    // already running.
    while (drawn.load() < 10)
        std::this_thread::yield();
    scale.SetRange(2.0, 3.0); // the user's range, set while the frames run
    frames.join();
    EXPECT_TRUE(scale.IsRangeExplicitlySet());
    EXPECT_EQ(scale.GetRangeMin(), 2.0);
    EXPECT_EQ(scale.GetRangeMax(), 3.0);
    // The last band boundary must agree with the fixed maximum, not just the stored range.
    EXPECT_DOUBLE_EQ(scale.get_ErrorValues(10), 3.0);
    Viewport.GetSwitches().m_ErrorScale.SwitchOff();
    scale.Reset();
}

TEST(ErrorScale, CopyTakesTheBandsButNotTheRangeOrPrecision)
{
    CErrorScale a;
    a.SetRange(0.0, 10.0);
    a.SetBlackWhite();
    // The copy's bands run from 0 to 10 while its range reads [-1, 1] and is not fixed; the black
    // and white setting does carry over.
    CErrorScale b(a);
    for (int i = 0; i <= 10; ++i)
        EXPECT_DOUBLE_EQ(b.get_ErrorValues(i), i);
    EXPECT_EQ(b.GetRangeMin(), -1.0);
    EXPECT_EQ(b.GetRangeMax(), 1.0);
    EXPECT_EQ(b.GetPrecision(), 3);
    EXPECT_FALSE(b.IsColour());
    EXPECT_FALSE(b.IsRangeExplicitlySet());
    CErrorScale c;
    CErrorScale& same = c;
    // Self-assignment must leave the bands intact.
    c = same;
    EXPECT_DOUBLE_EQ(c.get_ErrorValues(0), -1.0);
    // Valid band indices are 0 to 10; 11 throws.
    EXPECT_THROW(c.get_ErrorValues(11), CZPK_Exception);
}
