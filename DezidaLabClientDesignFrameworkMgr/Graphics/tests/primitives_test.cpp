// Value types, the growable array and the error-description base.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "outside/dezida_errors/ErrorImpl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Tavimore::Dezida::Graphics::CVertex;

// Built with an initial capacity of 0 and a growth step of 7, the array allocates nothing until
// the first add, which brings capacity to 7.
TEST(DezidaDynamicArray, GrowsLinearlyAndFitsExactly)
{
    CDynamicArray<int> a(0, 7);
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.GetCapacity(), 0u);
    a.AddElement(1);
    EXPECT_EQ(a.GetCapacity(), 7u);
    for (int i = 2; i <= 7; ++i)
        a.AddElement(i);
    EXPECT_EQ(a.GetCapacity(), 7u);
    const int more[5] = {8, 9, 10, 11, 12};
    // Five more on a full 7 need 12 places. Capacity becomes exactly 12, not the 14 that another
    // step of 7 would give, so a bulk add sizes the storage to the need.
    a.AddElements(more, 5);
    EXPECT_EQ(a.GetCapacity(), 12u);
    EXPECT_EQ(a.GetElementCount(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(a[i], i + 1);
    // Removal closes the gap: the later elements move down by one and keep their order.
    a.RemoveElement(0);
    EXPECT_EQ(a[0], 2);
    EXPECT_EQ(a.GetElementCount(), 11u);

    // RemoveAll(false) empties the array but keeps the storage, so the next add lands at the same
    // address. RemoveAll(true) frees it and returns to the null, zero-capacity state.
    int* storage = a.GetData();
    a.RemoveAll(false);
    EXPECT_EQ(a.GetElementCount(), 0u);
    a.AddElement(42);
    EXPECT_EQ(a.GetData(), storage);
    a.RemoveAll(true);
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.GetCapacity(), 0u);
}

TEST(DezidaDynamicArray, InitialCapacityAndSelfAppend)
{
    CDynamicArray<float> a(3, 1);
    EXPECT_NE(a.GetData(), nullptr);
    EXPECT_EQ(a.GetCapacity(), 3u);
    a.AddElement(1.0f);
    a.AddElement(2.0f);
    a.AddElement(3.0f);
    // The array is full at 3 of 3 here, so this add must reallocate while its argument still
    // refers to the old block. The value has to be read before that block goes.
    a.AddElement(a[0]); // the source lies in the storage that grows
    // Appending the array to itself takes the count from 4 to 8. Element 7 is then the copy of
    // element 3, which is itself the copy of element 0.
    a.AddElements(a);
    ASSERT_EQ(a.GetElementCount(), 8u);
    EXPECT_EQ(a[3], 1.0f);
    EXPECT_EQ(a[7], 1.0f);
}

TEST(DezidaDynamicArray, CopiesAreDeepAlsoForNestedArrays)
{
    CDynamicArray<CDynamicArray<unsigned int>> outer(0, 1);
    // Inner array s holds s + 1 values, s * 10 + k, so array 3 is {30, 31, 32, 33}. With an outer
    // growth step of 1 the outer storage is outgrown again and again, which puts the nested arrays
    // through reallocation too.
    for (unsigned s = 0; s < 5; ++s) {
        CDynamicArray<unsigned int> inner(0, 2);
        for (unsigned k = 0; k <= s; ++k)
            inner.AddElement(s * 10 + k);
        outer.AddElement(inner);
    }
    // The second argument gives the copy its own growth step in place of the source's 1.
    CDynamicArray<CDynamicArray<unsigned int>> copy(outer, 50);
    EXPECT_EQ(copy.GetGrowthStep(), 50u);
    ASSERT_EQ(copy.GetElementCount(), 5u);
    EXPECT_NE(copy[4].GetData(), outer[4].GetData());
    // Had the copy shared inner storage, this write would show up in copy[4][0], which must still
    // read 40.
    outer[4][0] = 999;
    EXPECT_EQ(copy[4][0], 40u);
    // Taking out {10, 11} moves {20, 21, 22} to index 1, so outer[1][2] reads 22.
    outer.RemoveElement(1);
    EXPECT_EQ(outer[1][2], 22u);
    CDynamicArray<CDynamicArray<unsigned int>> assigned;
    assigned = copy;
    EXPECT_EQ(assigned[3].GetElementCount(), 4u);
    EXPECT_EQ(assigned[3][3], 33u);
}

TEST(DezidaPrimitives, VectorArithmetic)
{
    // Between two vectors * is the cross product and % the dot product; x * y gives +z, a
    // right-handed system.
    const CVector3<float> x(1, 0, 0), y(0, 1, 0);
    EXPECT_EQ(x * y, CVector3<float>(0, 0, 1));
    EXPECT_EQ(x % y, 0.0f);
    EXPECT_EQ((x + y) * 2.0f, CVector3<float>(2, 2, 0));
    EXPECT_EQ(2.0f * (x - y), CVector3<float>(2, -2, 0));
    CVector3<float> v(3, 4, 0);
    EXPECT_EQ(v.GetLength(), 5.0f);
    EXPECT_EQ(v.GetLengthSquared(), 25.0f);
    v.Normalise();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    // Normalising a zero vector is not guarded: the result is not finite, and no error is raised.
    // Code that may meet a zero length has to test for it first.
    CVector3<float> zero;
    zero.Normalise();
    EXPECT_FALSE(std::isfinite(zero.x));
    const CPoint3<float> lo(0, 0, 0), hi(2, 4, 6);
    EXPECT_EQ(lo + (hi - lo) * 0.5f, CPoint3<float>(1, 2, 3));
    const CVertex def;
    EXPECT_EQ(def.colour, 0xFFEEEEEEu);
    EXPECT_EQ(def.normal, CVector3<float>(0, 0, 1));
    EXPECT_EQ(def.position, CPoint3<float>(0, 0, 0));
}

// Plane and sphere intersections and line distances at their thresholds.
TEST(DezidaPrimitives, IntersectionThresholds)
{
    const float tol = 0.25f;
    struct Case {
        const char* what;
        CVector3<float> direction; // of the line through (0, 0, 5)
        bool hits;
    };
    // Normal (0, 0, 1): d = direction.z after normalising; 0.25 and just below it.
    const float below = std::nextafter(0.25f, 0.0f);
    // The test on |d| includes the tolerance itself: 0.25 hits, the next smaller float does not.
    // The steep case has d = -1, so the sign does not matter. At d = 0.25 the line meets the plane
    // 20 units behind its point (5 / 0.25), so lines run both ways.
    const Case cases[] = {
        {"steep", {0, 0, -1}, true},
        {"at the tolerance", {std::sqrt(1 - 0.0625f), 0, 0.25f}, true},
        {"just below", {std::sqrt(1 - below * below), 0, below}, false},
        {"parallel", {1, 0, 0}, false},
    };
    // The normal is given with length 2 on purpose. Used unnormalised it would double d, and the
    // case just below 0.25 would wrongly count as a hit.
    const CPlane3<float> plane(CPoint3<float>(0, 0, 0), CVector3<float>(0, 0, 2));
    for (const Case& c : cases) {
        CLine3<float> line(0, 0, 5, 0, 0, 1);
        line.direction = c.direction; // exact, not renormalised
        // Preset to a value no case can produce, so a miss that writes to the output is noticed.
        CPoint3<float> out(9, 9, 9);
        EXPECT_EQ(plane.IntersectLine(line, tol, out), c.hits) << c.what;
        if (c.hits)
            EXPECT_NEAR(out.z, 0.0f, 1e-5f) << c.what;
        else
            EXPECT_EQ(out, CPoint3<float>(9, 9, 9)) << c.what;
    }

    const CSphere3<float> sphere(1.0f);
    CPoint3<float> nearP, farP;
    // The line y = 1 only touches the unit sphere. With a tolerance of 0 that still counts as a
    // hit, and both points are the same.
    EXPECT_TRUE(sphere.IntersectLine(CLine3<float>(-5, 1, 0, 1, 0, 0), 0.0f, nearP, farP));
    EXPECT_EQ(nearP, farP);
    EXPECT_EQ(nearP, CPoint3<float>(0, 1, 0));
    // The points come in order along the line's direction, -1 before 1, and the direction's length
    // of 2 does not scale them.
    EXPECT_TRUE(sphere.IntersectLine(CLine3<float>(-5, 0, 0, 2, 0, 0), 0.0f, nearP, farP));
    EXPECT_EQ(nearP, CPoint3<float>(-1, 0, 0));
    EXPECT_EQ(farP, CPoint3<float>(1, 0, 0));
    CPoint3<float> untouched(7, 7, 7);
    EXPECT_FALSE(sphere.IntersectLine(CLine3<float>(-5, 2, 0, 1, 0, 0), 0.0f, untouched, farP));
    EXPECT_EQ(untouched, CPoint3<float>(7, 7, 7));

    // Distance is measured at right angles to the axis: for (3, 4, 1) the z part drops out and
    // sqrt(9 + 16) = 5 remains. A point on the axis gives 0 and still returns true.
    const CLine3<float> axis(0, 0, 0, 0, 0, 3);
    float dist = -1;
    EXPECT_TRUE(axis.DistanceToPoint(CPoint3<float>(0, 0, 4), 1e-6f, dist));
    EXPECT_EQ(dist, 0.0f);
    EXPECT_TRUE(axis.DistanceToPoint(CPoint3<float>(3, 4, 1), 1e-6f, dist));
    EXPECT_FLOAT_EQ(dist, 5.0f);
}

TEST(DezidaErrorImpl, EntriesKeepTheirOrder)
{
    CErrorImpl inner, outer;
    inner.AppendDescription("Failed to add point.", "ScanSet", "Tavimore::Dezida::Graphics::CScanSet::AddPoint");
    outer.AppendDescription("first", "A", "f");
    outer.AppendDescription(inner);
    outer.AppendDescription(&inner);
    // A null source is answered with a negative code and adds no entry, so the count stays at 3:
    // one direct entry and two copies of inner's.
    EXPECT_LT(outer.AppendDescription(static_cast<const CErrorImpl*>(nullptr)), 0);
    ASSERT_EQ(outer.GetEntries().size(), 3u);
    std::string text;
    outer.GetDescription(text);
    // Each entry becomes one line, "function: message [source]", although AppendDescription takes
    // message, source and function in that order.
    EXPECT_EQ(text, "f: first [A]\n"
                    "Tavimore::Dezida::Graphics::CScanSet::AddPoint: Failed to add point. [ScanSet]\n"
                    "Tavimore::Dezida::Graphics::CScanSet::AddPoint: Failed to add point. [ScanSet]\n");
    std::string buffer = "x\n";
    // The static overload works on a plain string and ends the added text with a newline.
    CErrorImpl::AppendDescription("y", buffer);
    EXPECT_EQ(buffer, "x\ny\n");
    CErrorImpl copy;
    copy = inner;
    EXPECT_EQ(copy.GetEntries(), inner.GetEntries());
    outer.ClearDescription();
    EXPECT_TRUE(outer.GetEntries().empty());
}

} // namespace
