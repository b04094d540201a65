/*
 * Checks the array measures on small inputs whose results can be worked out by hand: empty arrays,
 * unequal lengths, and the largest difference for each element type.
 */
#include "VUZ/Entities/PointSet/Debug/ArrayDeviation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;

TEST(ArrayDeviation, CountsEmptinessAndLargestDifference)
{
    CZPK_Array<double> e1, e2;
    EXPECT_EQ(MaxArrayDeviation(e1, e2), 0.0);
    // Only the lengths matter here, since unequal counts return before an element is read.
    CZPK_Array<double> three(3), four(4);
    EXPECT_EQ(MaxArrayDeviation(three, four), 1e9);
    CZPK_Array<CPoint3f> p3(3), p4(4);
    EXPECT_EQ(MaxArrayDeviation(p3, p4), 1e9);
    EXPECT_EQ(MaxArrayAngleDeviation(p3, p4), 1e9);
    CZPK_Array<CPoint2f> u1(1), u2(2);
    EXPECT_EQ(MaxArrayDeviation(u1, u2), 1e9);

    CZPK_Array<double> a, b;
    for (double v : {1.0, -2.0, 3.0})
        a.PushBack(v);
    for (double v : {1.5, 2.0, 3.0})
        b.PushBack(v);
    // The differences are 0.5, 4.0 and 0.0. The largest is in the middle, so neither the first nor
    // the last element would pass as the answer.
    EXPECT_EQ(MaxArrayDeviation(a, b), 4.0);
    EXPECT_EQ(MaxArrayDeviation(a, a), 0.0);

    CZPK_Array<CPoint3f> p, q;
    p.PushBack(CPoint3f(0, 0, 0));
    q.PushBack(CPoint3f(3, 4, 0));
    EXPECT_EQ(MaxArrayDeviation(p, q), 5.0);
    EXPECT_EQ(MaxArrayDeviation(q, q), 0.0);

    CZPK_Array<CPoint2f> s, t;
    s.PushBack(CPoint2f(1, 1));
    t.PushBack(CPoint2f(4, 5));
    EXPECT_EQ(MaxArrayDeviation(s, t), 5.0);

    CZPK_Array<CPoint3f> x, y;
    x.PushBack(CPoint3f(1, 0, 0));
    y.PushBack(CPoint3f(0, 1, 0));
    // Perpendicular vectors: 2 * atan(1) is pi / 2.
    EXPECT_NEAR(MaxArrayAngleDeviation(x, y), 2.0 * std::atan(1.0), 1e-12);
}
