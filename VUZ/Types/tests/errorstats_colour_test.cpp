/*
 * Checks the error statistics record and the colour type, using OutputCapture to collect what they
 * print or report. An out-of-range colour value is reported but still stored, so the colour test
 * counts reports and reads the values back.
 */
#include "VUZ/Structures/Triangulation/VUZ_Colour.h"
#include "VUZ/Types/VUZ_ErrorStats.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <type_traits>

using namespace VUZ;

// Three 4-byte floats and no virtual table pointer, so colours lie tightly packed in an array.
static_assert(!std::is_polymorphic_v<CZPK_Colour> && sizeof(CZPK_Colour) == 12);

TEST(ErrorStats, GettersAndShow)
{
    // Six different values, so a getter that returns the wrong field shows up.
    const CErrorStats s(1, 5, 3, 10, 1.5, 3.25);
    EXPECT_EQ(s.GetMinError(), 1);
    EXPECT_EQ(s.GetMaxError(), 5);
    EXPECT_EQ(s.GetMeanError(), 3);
    EXPECT_EQ(s.GetMeanSqError(), 10);
    EXPECT_EQ(s.GetStDevError(), 1.5);
    EXPECT_EQ(s.GetAbsMeanError(), 3.25);

    CErrorStats c(0, 0, 0, 0, 0, 0);
    c = s;
    EXPECT_EQ(c.GetAbsMeanError(), 3.25);
    c.Copy(&s);
    EXPECT_EQ(c.GetMeanSqError(), 10);

    vuz_test::OutputCapture out;
    s.Show();
    const std::vector<std::string> expected = {"Error statistics:", "   Minimum: 1.000000", "   Maximum: 5.000000",
                                               "   Mean: 3.000000", "   Standard deviation: 1.500000"};
    EXPECT_EQ(out.shown, expected);
}

TEST(Colour, DefaultsChecksAndBitEquality)
{
    EXPECT_EQ(CZPK_Colour().get_r(), 0.8f);
    EXPECT_EQ(VUZ_Colour().b, 0.8f);

    vuz_test::OutputCapture out;
    CZPK_Colour c;
    EXPECT_EQ(c.set_r(2e12f), 2e12f);
    ASSERT_EQ(out.tests.size(), 1u);
    char expected[128];
    // 2e12 has no exact float form, so the expected digits are printed from the same rounded
    // float.
    std::snprintf(expected, sizeof expected, "floating point value (%f) is out-of-bounds", static_cast<double>(2e12f));
    EXPECT_EQ(out.tests[0], expected);
    // The limit itself is allowed on both sides, so the count stays at 1.
    c.set_g(1e12f);
    c.set_b(-1e12f);
    EXPECT_EQ(out.tests.size(), 1u);

    out.Clear();
    // One value fills the three channels, and each is checked on its own: three reports.
    const CZPK_Colour big(5e12f);
    EXPECT_EQ(out.tests.size(), 3u);
    EXPECT_EQ(big.get_g(), 5e12f);

    out.Clear();
    CZPK_Colour assigned;
    assigned = big; // assignment is unchecked
    EXPECT_TRUE(out.tests.empty());
    EXPECT_TRUE(assigned == big);

    // 0 and -0.0f are equal as numbers but differ in the sign bit.
    EXPECT_FALSE(CZPK_Colour(0, 0, 0) == CZPK_Colour(-0.0f, 0, 0));
    EXPECT_TRUE(CZPK_Colour(0.1f, 0.2f, 0.3f) == CZPK_Colour(0.1f, 0.2f, 0.3f));
}
