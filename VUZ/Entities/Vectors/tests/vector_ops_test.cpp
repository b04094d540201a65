// Length, sense, projection, cutting, creation and summing of vectors.
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_point.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using vuz_test::Catch;
using vuz_test::ExpectPoint;

namespace {

// Built through the list form with a null header, so it joins no list and takes no name. The
// fields are written directly, past the constructors that normalise, so a test that needs a unit
// direction has to normalise it itself.
struct Free : CVector {
    Free(CPoint3d o, CPoint3d d, double m) : CVector(static_cast<CParallelLinkListHeader<CVector>*>(nullptr))
    {
        m_Origin = o;
        m_Direction = d;
        m_dMagnitude = m;
    }
};

} // namespace

TEST(VectorModify, LengthAndSense)
{
    Free v({1, 0, 0}, {0, 1, 0}, 2);
    // Reverse keeps the same segment and swaps its ends: the origin moves to the old end, (1,0,0)
    // + 2 x (0,1,0) = (1,2,0), and the direction is negated. FlipDir below leaves the origin, so
    // the arrow then covers the other side of it.
    v.Modify.Reverse();
    ExpectPoint(v.m_Origin, 1, 2, 0);
    ExpectPoint(v.m_Direction, 0, -1, 0);
    EXPECT_EQ(v.m_dMagnitude, 2.0);

    Free f({1, 0, 0}, {0, 1, 0}, 2);
    f.Modify.FlipDir();
    ExpectPoint(f.m_Origin, 1, 0, 0);
    ExpectPoint(f.m_Direction, 0, -1, 0);
    f.Modify.HalfMagnitude();
    EXPECT_EQ(f.m_dMagnitude, 1.0);
    f.Modify.DoubleMagnitude();
    f.Modify.DoubleMagnitude();
    EXPECT_EQ(f.m_dMagnitude, 4.0);
    f.Modify.Normalise();
    EXPECT_EQ(f.m_dMagnitude, 1.0);

    Free zero({0, 0, 0}, {0, 0, 0}, 3);
    // A zero direction has no length to divide by and must come out as zero, not NaN.
    zero.Modify.Normalise();
    ExpectPoint(zero.m_Direction, 0, 0, 0);
}

TEST(VectorModify, Projections)
{
    Free z({1, 2, 3}, {0, 0, 1}, 5);
    // The vector runs along the plane's normal, so nothing of its length survives: magnitude and
    // direction both become zero while the origin drops to z = 0.
    z.Modify.ProjectToPlaneXY();
    EXPECT_EQ(z.m_dMagnitude, 0.0);
    ExpectPoint(z.m_Direction, 0, 0, 0);
    ExpectPoint(z.m_Origin, 1, 2, 0);

    Free d({0, 0, 0}, {1, 1, 1}, std::sqrt(3.0));
    d.m_Direction.Normalise();
    d.Modify.ProjectToPlaneYZ();
    ExpectPoint(d.GetEnd(), 0, 1, 1, 1e-5);

    // The end starts at (1,0,3). Origin and end both land on z = 1, which leaves a vector of
    // length 1 along X.
    Free p({0, 0, 2}, {1, 0, 1}, std::sqrt(2.0));
    p.m_Direction.Normalise();
    p.Modify.ProjectToPlane(CPlane3f(CPoint3f(0, 0, 1), CPoint3f(0, 0, 1)));
    ExpectPoint(p.m_Origin, 0, 0, 1, 1e-5);
    ExpectPoint(p.GetEnd(), 1, 0, 1, 1e-5);
}

TEST(VectorSegment, HalvesAndPieces)
{
    Free v({1, 0, 0}, {0, 0, 1}, 8);
    Free a({0, 0, 0}, {0, 0, 0}, 0), b({0, 0, 0}, {0, 0, 0}, 0);
    v.Segment.Vector(&a, &b);
    EXPECT_EQ(a.m_dMagnitude, 4.0);
    ExpectPoint(b.m_Origin, 1, 0, 4);

    CZPK_ObjectList<CVector> list(1);
    list.New();
    v.Segment.VectorIntoN(4, &list);
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.GetAt(i)->m_dMagnitude, 2.0);
        // Pieces of 8 / 4 = 2 start at z = 0, 2, 4 and 6.
        ExpectPoint(list.GetAt(i)->m_Origin, 1, 0, 2.0 * i);
    }
    // Zero pieces still empties the list of the four from the last call: the result replaces the
    // contents.
    v.Segment.VectorIntoN(0, &list);
    EXPECT_EQ(list.Count(), 0);
    const auto t = Catch([&] { v.Segment.VectorIntoN(2, nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "segmentedVectors");
}

TEST(VectorCreate, FromPlaneAndInterpolation)
{
    Free v({0, 0, 0}, {0, 0, 0}, 0);
    // The normal's length of 3 is not carried over; the magnitude becomes 1.
    v.Create.FromPlane(CPlane3f(CPoint3f(1, 2, 3), CPoint3f(0, 3, 0)));
    ExpectPoint(v.m_Origin, 1, 2, 3);
    ExpectPoint(v.m_Direction, 0, 1, 0);
    EXPECT_NEAR(v.m_dMagnitude, 1.0, 1e-6);

    Free a({0, 0, 0}, {1, 0, 0}, 3), b({2, 0, 0}, {0, 1, 0}, 7);
    CZPK_ObjectList<CVector> list(1);
    // One step between lands halfway: origin (1,0,0) and a direction turned 45 of the 90 degrees.
    // The magnitude is that of the first vector, 3, not the mean of 5.
    CVector_Create::FromInterpolationBetweenVectors(a, b, 1, &list);
    ASSERT_EQ(list.Count(), 1);
    const CVector& mid = *list.GetAt(0);
    ExpectPoint(mid.m_Origin, 1, 0, 0);
    ExpectPoint(mid.m_Direction, std::sqrt(0.5), std::sqrt(0.5), 0, 1e-6);
    EXPECT_EQ(mid.m_dMagnitude, 3.0);

    EXPECT_EQ(Catch([&] { CVector_Create::FromInterpolationBetweenVectors(a, b, 0, &list); }).Param(),
              "num_vecs_between");
    vuz_test::OutputCapture out;
    Free same({5, 0, 0}, {1, 0, 0}, 1);
    // Parallel directions give no axis to turn about, so an error is reported, yet the vectors are
    // still made. The three are added to the one already there, hence 4.
    CVector_Create::FromInterpolationBetweenVectors(a, same, 3, &list);
    ASSERT_EQ(list.Count(), 4);
    ExpectPoint(list.GetAt(3)->m_Direction, 1, 0, 0);
    ASSERT_FALSE(out.errors.empty());
    EXPECT_EQ(out.errors[0], "Degenerate axis passed to Rotate()");
}

TEST(VectorCreate, RadialVectorsAroundZ)
{
    Free v({0, 0, 0}, {0, 0, 1}, 1);
    CZPK_ObjectList<CVector> list(1);
    v.Create.RadialVectors(4, &list, 360);
    ASSERT_EQ(list.Count(), 4);
    const double want[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(list.GetAt(i)->m_dMagnitude, 10.0, 1e-5);
        ExpectPoint(list.GetAt(i)->m_Direction, want[i][0], want[i][1], 0);
    }
    list.Clear();
    v.Create.RadialVectors(4, &list, 180);
    for (int i = 0; i < 4; ++i) {
        // The step is the angle divided by the count, 180 / 4 = 45 degrees, so the last vector
        // stands at 135 and the closing angle itself is not reached.
        const double a = i * M_PI / 4;
        ExpectPoint(list.GetAt(i)->m_Direction, std::cos(a), std::sin(a), 0);
    }
    EXPECT_EQ(Catch([&] { v.Create.RadialVectors(4, nullptr, 360); }).Param(), "pCreatedVectors");
}

TEST(VectorMerge, EqualAndOppositeCancel)
{
    Free v({1, 1, 1}, {0, 1, 0}, 2);
    Free w({0, 0, 0}, {0, -1, 0}, 2);
    // The sum is zero and has no direction, so the direction is zeroed too; the origin stays with
    // the vector merged into.
    v.Merge.Vectors(w);
    EXPECT_EQ(v.m_dMagnitude, 0.0);
    ExpectPoint(v.m_Direction, 0, 0, 0);
    ExpectPoint(v.m_Origin, 1, 1, 1);
    EXPECT_GT(v.Analyse.GetApproxSize(), static_cast<int>(sizeof(CVector)) - 1);
}
