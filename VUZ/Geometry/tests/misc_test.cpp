#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Types/VUZ_Constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace VUZ;

TEST(Misc, ScalarsTolerancesAndIndices)
{
    EXPECT_TRUE(CMisc::IsZero(1e-9, 1e-9));
    EXPECT_TRUE(CMisc::IsZero(-1e-9, 1e-9));
    EXPECT_FALSE(CMisc::IsZero(std::nan(""), 1));
    EXPECT_FALSE(CMisc::IsZero(2e-9, 1e-9));
    EXPECT_EQ(CMisc::SquareSigned(-3), -9);
    EXPECT_EQ(CMisc::Cube(-2), -8);
    EXPECT_EQ(CMisc::StepFunction(-1), 0);
    EXPECT_EQ(CMisc::StepFunction(std::nan("")), 0);
    EXPECT_EQ(CMisc::CalcPI(), Pi);

    struct Wrap {
        int i, n, expected;
    };
    for (const Wrap& w : {Wrap{-1, 5, 4}, Wrap{12, 5, 2}, Wrap{-11, 5, 4}, Wrap{0, 1, 0}})
        EXPECT_EQ(CMisc::WrapArrayIndex(w.i, w.n), w.expected) << w.i << " mod " << w.n;
    EXPECT_EQ(CMisc::Convert2DTo1DIndexAndWrap(-1, 7, 4, 5), 17);

    struct ToInt {
        float a, b;
        int expected;
    };
    for (const ToInt& t : {ToInt{2.7f, 0, 2}, ToInt{-2.7f, 0, -2}, ToInt{2.7f, 0.5f, 3}})
        EXPECT_EQ(CMisc::FloatToInt(t.a, t.b), t.expected);
    EXPECT_EQ(CMisc::DoubleToInt(-0.5, -0.4), 0);

    EXPECT_TRUE(CMisc::AreParallel(CPoint3f(1, 0, 0), CPoint3f(2, 0, 0)));
    EXPECT_FALSE(CMisc::AreParallel(CPoint3f(1, 0, 0), CPoint3f(-1, 0, 0)));
    EXPECT_FALSE(CMisc::IsValidDirection(CPoint3f(0, -0.0f, 0)));
    EXPECT_TRUE(CMisc::IsValidDirection(CPoint3f(0, 1e-30f, 0)));
}

TEST(Misc, PointInTriangleCodes)
{
    const CPoint3f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    struct Case {
        CPoint3f p;
        EPntTri zone, triangle;
    };
    const Case cases[] = {
        {{0.2f, 0.2f, 0}, EPntTri_Inside, EPntTri_Inside},
        {{0.5f, 0, 0}, EPntTri_Edge, EPntTri_Edge},
        {{0, 0.5f, 0}, EPntTri_Edge, EPntTri_Edge},
        {{2, 0, 0}, EPntTri_Outside, EPntTri_Outside},
        {{1, 0, 0}, EPntTri_Corner, EPntTri_Corner},
        {{0.2f, 0.2f, 1}, EPntTri_Outside, EPntTri_Outside}, // off the plane
        {{0.6f, 0.6f, 0}, EPntTri_Outside, EPntTri_Outside},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(CMisc::IsPointOutsideTriangleZone(a, b, c, k.p), k.zone) << k.p;
        EXPECT_EQ(CMisc::IsPointOutsideTriangle(a, b, c, k.p), k.triangle) << k.p;
    }
}

TEST(Misc, TriangleMeasuresAndProjection)
{
    const CPoint3f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    EXPECT_DOUBLE_EQ(CMisc::CalcAreaOfTriangle(a, b, c), 0.5);
    EXPECT_DOUBLE_EQ(CMisc::CalcPerimeterOfTriangle(a, b, c), 2 + std::sqrt(2.0));
    EXPECT_TRUE(CMisc::CalcPointOnTriangle(1, 0, a, b, c) == c);
    EXPECT_TRUE(CMisc::CalcPointOnTriangle(1, 1, a, b, c) == b);
    EXPECT_TRUE(CMisc::CalcPointOnTriangle(0, 0, a, b, c) == a);

    CPoint3f out;
    EXPECT_DOUBLE_EQ(CMisc::ProjectPointToPlane(CPoint3f(1, 2, 5), CPoint3f(0, 0, 1), CPoint3f(0, 0, 1), &out), 4.0);
    EXPECT_TRUE(out == CPoint3f(1, 2, 1));
}

TEST(Misc, CircumcircleAndSphere)
{
    CPoint2f centre;
    double r2 = 0;
    ASSERT_TRUE(CMisc::CircumCircle(CPoint2f(0, 0), CPoint2f(2, 0), CPoint2f(0, 2), &centre, &r2));
    EXPECT_TRUE(centre == CPoint2f(1, 1));
    EXPECT_EQ(r2, 2.0);
    CPoint2f untouched(7, 7);
    double r2Untouched = -1;
    EXPECT_FALSE(CMisc::CircumCircle(CPoint2f(0, 0), CPoint2f(1, 1), CPoint2f(2, 2), &untouched, &r2Untouched));
    EXPECT_TRUE(untouched == CPoint2f(7, 7));
    EXPECT_EQ(r2Untouched, -1);

    CPoint3f sc;
    ASSERT_TRUE(CMisc::CircumSphere(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), &sc, &r2));
    EXPECT_TRUE(sc == CPoint3f(0.5f, 0.5f, -0.5f));
    EXPECT_DOUBLE_EQ(r2, 0.75);
    // Equidistant from the three points off the axes as well.
    const CPoint3f p(1, 2, 3), q(4, 0, -1), s(-2, 5, 1);
    ASSERT_TRUE(CMisc::CircumSphere(p, q, s, &sc, &r2));
    EXPECT_NEAR(PointDistance(sc, p), PointDistance(sc, q), 1e-5);
    EXPECT_NEAR(PointDistance(sc, p), PointDistance(sc, s), 1e-5);
    EXPECT_FALSE(CMisc::CircumSphere(p, p, s, &sc, &r2));
}

// The collinear and in-plane tests are relative to the triangle: the same answers at every scale.
TEST(Misc, TriangleTestsAnswerAlikeAtEveryScale)
{
    for (const float k : {1e-4f, 1e-2f, 1.0f, 1e2f, 1e3f}) {
        CPoint2f centre;
        double r2 = 0;
        ASSERT_TRUE(CMisc::CircumCircle(CPoint2f(0, 0), CPoint2f(2 * k, 0), CPoint2f(0, 2 * k), &centre, &r2)) << k;
        EXPECT_NEAR(centre.u, k, 1e-6 * k);
        EXPECT_NEAR(r2, 2.0 * k * k, 1e-6 * k * k);
        EXPECT_FALSE(CMisc::CircumCircle(CPoint2f(0, 0), CPoint2f(k, k), CPoint2f(2 * k, 2 * k), &centre, &r2)) << k;
        CPoint3f sc;
        const CPoint3f p(0, 0, 0), q(k, 0, 0), s(0, k, 0);
        ASSERT_TRUE(CMisc::CircumSphere(p, q, s, &sc, &r2)) << k;
        EXPECT_NEAR(PointDistance(sc, p), PointDistance(sc, q), 1e-6 * (1 + k));
        EXPECT_NEAR(PointDistance(sc, p), PointDistance(sc, s), 1e-6 * (1 + k));
        EXPECT_FALSE(CMisc::CircumSphere(p, q, CPoint3f(2 * k, 0, 0), &sc, &r2)) << k;

        // A point off the plane by a ten-millionth of the legs is on it; by a hundred-thousandth, off it.
        const CPoint3f a(0, 0, 0), b(k, 0, 0), c(0, k, 0);
        EXPECT_EQ(CMisc::IsPointOutsideTriangle(a, b, c, CPoint3f(0.2f * k, 0.2f * k, 1e-7f * k)), EPntTri_Inside) << k;
        EXPECT_EQ(CMisc::IsPointOutsideTriangle(a, b, c, CPoint3f(0.2f * k, 0.2f * k, 1e-5f * k)), EPntTri_Outside)
            << k;
        EXPECT_EQ(CMisc::IsPointOutsideTriangle(a, b, c, CPoint3f(0.5f * k, 0, 0)), EPntTri_Edge) << k;
    }
}

TEST(Misc, BestFitCircleAndSphere)
{
    const CPoint2f ring[] = {{4, 2}, {1, 5}, {-2, 2}, {1, -1}};
    double circle[3];
    CMisc::BestFitCircle(4, ring, circle);
    EXPECT_NEAR(circle[0], 1, 1e-9);
    EXPECT_NEAR(circle[1], 2, 1e-9);
    EXPECT_NEAR(circle[2], 3, 1e-9);

    const CPoint3f ball[] = {{3, 2, 3}, {-1, 2, 3}, {1, 4, 3}, {1, 0, 3}, {1, 2, 5}, {1, 2, 1}};
    double sphere[4];
    CMisc::BestFitSphere(6, ball, sphere);
    EXPECT_NEAR(sphere[0], 1, 1e-9);
    EXPECT_NEAR(sphere[1], 2, 1e-9);
    EXPECT_NEAR(sphere[2], 3, 1e-9);
    EXPECT_NEAR(sphere[3], 2, 1e-9);
}

TEST(Misc, ColourRamp)
{
    struct Case {
        float value;
        CPoint3f colour;
    };
    const Case cases[] = {{0, {0, 0, 1}},        {-3, {0, 0, 1}}, {1.25f, {0, 0.5f, 1}}, {2.5f, {0, 1, 1}},
                          {3.75f, {0, 1, 0.5f}}, {5, {0, 1, 0}},  {6.25f, {0.5f, 1, 0}}, {8.75f, {1, 0.5f, 0}},
                          {10, {1, 0, 0}},       {11, {1, 0, 0}}};
    for (const Case& c : cases) {
        CPoint3f out;
        CMisc::MapValueToColour(c.value, 0, 10, &out);
        EXPECT_TRUE(out == c.colour) << c.value << ": " << out;
    }
}

TEST(Misc, FormatShortCutsAt127Characters)
{
    char buffer[CMisc::FormatShortSize + 8];
    std::memset(buffer, 'x', sizeof buffer);
    const std::string longText(300, 'a');
    CMisc::FormatShort(buffer, "%s", longText.c_str());
    EXPECT_EQ(std::strlen(buffer), 127u);
    EXPECT_EQ(buffer[CMisc::FormatShortSize], 'x'); // nothing past the 128 characters
    CMisc::FormatShort(buffer, "Parameters out of range in CopyElement function, %d %d", 3, 4);
    EXPECT_STREQ(buffer, "Parameters out of range in CopyElement function, 3 4");
}
