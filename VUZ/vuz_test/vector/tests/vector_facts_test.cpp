// The facts behind the vector tests' reference digests: start, end, magnitude and direction of
// each checked vector against values computed here, ending with its digest against the constant
// the test holds; the count guard of the list tests; the vector transformation test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/vuz_test/tests/transformation_facts.h"
#include "VUZ/vuz_test/vector/Vector_Fixture.h"
#include "testing/output_capture.h"

namespace vector_facts {
namespace {

namespace refs = vuz_refs::vector;
using VUZ::CPoint3d;
using VUZ::CPoint3f;
using VUZ::CVector;
using Owned = std::unique_ptr<CVector>;

Owned Between(CPoint3f a, CPoint3f b) { return Owned(new CVector(a, b)); }

Owned Fields(const CPoint3d& origin, const CPoint3d& direction, double magnitude)
{
    // The cast gives the null pointer a type, so the constructor that takes a list header is the
    // one chosen. The three fields are then set directly, so a direction that is not of unit
    // length stays as given.
    Owned v(new CVector(static_cast<VUZ::CParallelLinkListHeader<CVector>*>(nullptr)));
    v->m_Origin = origin;
    v->m_Direction = direction;
    v->m_dMagnitude = magnitude;
    return v;
}

// The digest is compared as text, because the reference constants are strings.
std::string Digest(const CVector& v) { return v.Debug.GetCRC().ToString().GetString(); }

double Dot(const CPoint3d& a, const CPoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double Length(const CPoint3d& a) { return std::sqrt(Dot(a, a)); }

// The tolerance holds for x, y and z separately, not for the distance between the points.
void ExpectNear(const CPoint3d& a, const CPoint3d& b, double tol, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Origin, unit direction and magnitude of the vector from start to end, and its digest.
void ExpectVector(const CVector& v, const CPoint3d& start, const CPoint3d& end, const char* constant,
                  const std::string& what)
{
    // Start and end must differ, since the direction is found by dividing by the length of d. From
    // (0,0,0) to (-1,0,0) the expected magnitude is 1 and the expected direction (-1,0,0).
    const CPoint3d d = end - start;
    ExpectNear(v.m_Origin, start, 1e-6, what + " start");
    ExpectNear(v.GetEnd(), end, 1e-6, what + " end");
    EXPECT_NEAR(v.m_dMagnitude, Length(d), 1e-6) << what;
    ExpectNear(v.m_Direction, d / Length(d), 1e-7, what + " direction");
    // The digest comes last, after the geometry has been checked against computed values, so a
    // mismatch here alone points to the constant or to the digest and not to a misplaced vector.
    EXPECT_EQ(Digest(v), constant) << what;
}

} // namespace
} // namespace vector_facts

TEST(VectorFacts, LengthAndSenseChangesOneAfterTheOther)
{
    using namespace vector_facts;
    // One vector goes through all the steps below, and each expected value builds on the step
    // before: the length runs 10, 5, 10, 1. Moving or dropping a step changes what the later ones
    // must give.
    Owned v = Between(CPoint3f(0, 0, 0), CPoint3f(10, 0, 0));
    EXPECT_EQ(v->Extract.GetStartPoint(), CPoint3f(0, 0, 0));
    EXPECT_EQ(v->Extract.GetEndPoint(), CPoint3f(10, 0, 0));
    CPoint3f p;
    // The parameter is a fraction of the length, so 0.5 on a vector of length 10 gives x = 5.
    v->Extract.CalcPointAtU(0.5f, &p);
    EXPECT_EQ(p, CPoint3f(5, 0, 0));
    v->Modify.HalfMagnitude();
    ExpectVector(*v, CPoint3d(0, 0, 0), CPoint3d(5, 0, 0), refs::kFirstHalfOfTen, "half");
    v->Modify.DoubleMagnitude();
    ExpectVector(*v, CPoint3d(0, 0, 0), CPoint3d(10, 0, 0), refs::kDoubled, "doubled");
    v->Modify.Normalise();
    ExpectVector(*v, CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), refs::kNormalised, "normalised");
    // FlipDir keeps the start and turns the direction, so the end moves from (1,0,0) to (-1,0,0).
    v->Modify.FlipDir();
    ExpectVector(*v, CPoint3d(0, 0, 0), CPoint3d(-1, 0, 0), refs::kFlipped, "flipped");
    // Reverse swaps the two ends instead: the vector now starts at (-1,0,0), ends at (0,0,0) and
    // points along +x again.
    v->Modify.Reverse();
    ExpectVector(*v, CPoint3d(-1, 0, 0), CPoint3d(0, 0, 0), refs::kReversed, "reversed");
}

TEST(VectorFacts, SegmentsAreTheEqualPartsOfTheVector)
{
    using namespace vector_facts;
    Owned initial = Between(CPoint3f(0, 0, 0), CPoint3f(10, 0, 0));
    // Both targets start with all fields zero, so the values checked below can only come from the
    // split.
    Owned first = Fields(CPoint3d(0, 0, 0), CPoint3d(0, 0, 0), 0.0),
          second = Fields(CPoint3d(0, 0, 0), CPoint3d(0, 0, 0), 0.0);
    initial->Segment.Vector(first.get(), second.get());
    ExpectVector(*first, CPoint3d(0, 0, 0), CPoint3d(5, 0, 0), refs::kFirstHalfOfTen, "first half");
    ExpectVector(*second, CPoint3d(5, 0, 0), CPoint3d(10, 0, 0), refs::kSecondHalfOfTen, "second half");

    VUZ::CZPK_ObjectList<CVector> thirds(1);
    initial->Segment.VectorIntoN(3, &thirds);
    // A fatal assertion, so that the loop does not ask a shorter list for an element it lacks.
    ASSERT_EQ(thirds.Count(), 3);
    const auto& constants = refs::kThirdsOfTen;
    // Part i runs from 10i/3 to 10(i+1)/3, so i = 1 covers 3.333 to 6.667. Writing 10.0 keeps the
    // division in floating point; with whole numbers the parts would start at 0, 3 and 6.
    for (int i = 0; i < 3; ++i)
        ExpectVector(*thirds.GetAt(i), CPoint3d(10.0 * i / 3, 0, 0), CPoint3d(10.0 * (i + 1) / 3, 0, 0), constants[i],
                     "third " + std::to_string(i));
}

TEST(VectorFacts, MergedVectorsAreTheirSum)
{
    using namespace vector_facts;
    Owned y = Between(CPoint3f(0, 0, 0), CPoint3f(0, 10, 0)), z = Between(CPoint3f(0, 0, 0), CPoint3f(0, 0, 10));
    // The merge changes this vector in place. Adding y to it gives the end (10,10,0) and a
    // magnitude of about 14.14.
    Owned merged = Between(CPoint3f(0, 0, 0), CPoint3f(10, 0, 0));
    merged->Merge.Vectors(*y);
    ExpectVector(*merged, CPoint3d(0, 0, 0), CPoint3d(10, 10, 0), refs::kMergeVectors_000, "one");

    // A fresh x vector is needed, since the first one already holds the sum with y. With y and z
    // from the list the end is (10,10,10), about 17.32 long.
    Owned merged2 = Between(CPoint3f(0, 0, 0), CPoint3f(10, 0, 0));
    VUZ::CZPK_ObjectList<CVector> list(1);
    list.New()->Copy(*y);
    list.New()->Copy(*z);
    merged2->Merge.Vectors(list);
    ExpectVector(*merged2, CPoint3d(0, 0, 0), CPoint3d(10, 10, 10), refs::kMergeVectors_001, "list");
}

TEST(VectorFacts, PlaneSurfaceLiesAcrossTheDirection)
{
    using namespace vector_facts;
    // This direction is about 1.118 long, not 1, so the test normalises it itself before using it
    // as the plane's normal.
    Owned v = Fields(CPoint3d(0, 0, 0), CPoint3d(1.0, 0.5, 0.0), 0.2f);
    std::unique_ptr<VUZ::CNURBS_Surface> surface(
        new VUZ::CNURBS_Surface(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Surface>*>(nullptr)));
    v->Extract.GeneratePlaneSurface(1.0f, 1.0f, surface.get());
    // The grid size is asserted first because the loops below index 8 by 8 control points.
    ASSERT_EQ(surface->GetNumCtrlU(), 8);
    ASSERT_EQ(surface->GetNumCtrlV(), 8);
    const CPoint3d n = CPoint3d(1.0, 0.5, 0.0) / Length(CPoint3d(1.0, 0.5, 0.0));
    double far = 0.0;
    for (int u = 0; u < 8; ++u)
        for (int w = 0; w < 8; ++w) {
            const CPoint3d p = surface->get_CtrlPts(u, w);
            // The vector starts at the world origin, so a control point lies on the plane across
            // the direction exactly when its dot product with the normal is zero.
            EXPECT_NEAR(Dot(p, n), 0.0, 1e-6) << u << " " << w;
            far = std::max(far, Length(p));
        }
    // The farthest control point of a 1 by 1 square centred on the origin is its corner, at the
    // root of 0.5² + 0.5², about 0.7071.
    EXPECT_NEAR(far, std::sqrt(0.5), 1e-6);
    EXPECT_EQ(surface->Debug.GetCRC().ToString().GetString(), std::string(refs::kGeneratePlaneSurface_000));
}

TEST(VectorFacts, InterpolatedVectorsStepBetweenTheTwo)
{
    using namespace vector_facts;
    using vuz_vectortest::Widened;
    // Both must be of unit length for the acos of their dot product to be the angle between them.
    // Here 0.25 - 0.25 + 0 is 0, so the two stand at 90 degrees.
    CPoint3d da = Widened(CPoint3f(0.5f, 0.5f, 0.5f)), db = Widened(CPoint3f(0.5f, -0.5f, 0.0f));
    da.Normalise();
    db.Normalise();
    const CPoint3d oa = Widened(CPoint3f(0.2f, 5.3f, -1.7f)), ob = Widened(CPoint3f(1.2f, -2.3f, 1.8f));
    Owned a = Fields(oa, da, 1.0), b = Fields(ob, db, 1.0);
    VUZ::CZPK_ObjectList<CVector> list(1);
    VUZ::CVector_Create::FromInterpolationBetweenVectors(*a, *b, 5, &list);
    ASSERT_EQ(list.Count(), 5);
    const double total = std::acos(Dot(da, db));
    for (int i = 0; i < 5; ++i) {
        const CVector& v = *list.GetAt(i);
        // Five vectors cut the way between the two into six steps, with neither end included. Item
        // 2 has t = 0.5, so its origin is (0.7, 1.5, 0.05) and its direction is 45 degrees from
        // both.
        const double t = (i + 1) / 6.0;
        ExpectNear(v.m_Origin, oa + (ob - oa) * t, 1e-6, "origin " + std::to_string(i));
        EXPECT_NEAR(v.m_dMagnitude, 1.0, 1e-12) << i;
        EXPECT_NEAR(Length(v.m_Direction), 1.0, 1e-7) << i;
        // Rounding can lift the dot product of two unit vectors just above 1, where acos gives
        // NaN, hence the min. The angles to both directions are checked: their sum is the whole
        // angle, so the result lies in the plane of the two and not beside it.
        EXPECT_NEAR(std::acos(std::min(1.0, Dot(v.m_Direction, da))), total * t, 1e-6) << i;
        EXPECT_NEAR(std::acos(std::min(1.0, Dot(v.m_Direction, db))), total * (1 - t), 1e-6) << i;
        EXPECT_EQ(Digest(v), refs::kInterpolated[i]) << i;
    }
}

TEST(VectorFacts, RadialVectorsFanOutAcrossTheDirection)
{
    using namespace vector_facts;
    // The axis is about 0.99 long, which does no harm to the perpendicular check below, since that
    // looks for a dot product of zero.
    const CPoint3d axis(0.7, 0.7, 0.0);
    Owned v = Fields(CPoint3d(5, 5, 5), axis, 5.0);
    VUZ::CZPK_ObjectList<CVector> list(1);
    v->Create.RadialVectors(5, &list, 360);
    ASSERT_EQ(list.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const CVector& r = *list.GetAt(i);
        EXPECT_EQ(r.m_Origin, CPoint3d(5, 5, 5)) << i;
        // The expected length is 10, twice the magnitude of 5 of the vector they are made from.
        EXPECT_NEAR(r.m_dMagnitude, 10.0, 1e-6) << i;
        EXPECT_NEAR(Length(r.m_Direction), 1.0, 1e-7) << i;
        EXPECT_NEAR(Dot(r.m_Direction, axis), 0.0, 1e-7) << i;
        // The remainder takes the last vector back to the first, so the closing gap is checked
        // too: five gaps of 72 degrees make 360.
        const CVector& next = *list.GetAt((i + 1) % 5);
        // atan(1) is 45 degrees in radians, so dividing by 45 gives one degree, and the cosine
        // expected here is that of 72 degrees, about 0.309.
        EXPECT_NEAR(Dot(r.m_Direction, next.m_Direction), std::cos(72.0 * std::atan(1.0) / 45.0), 1e-6) << i;
        EXPECT_EQ(Digest(r), refs::kRadial[i]) << i;
    }
}

TEST(VectorFacts, AWrongCountChecksNothing)
{
    using namespace vector_facts;
    // One vector fewer than the five the checking function expects.
    VUZ::CZPK_ObjectList<CVector> four(1);
    for (int i = 0; i < 4; ++i)
        four.New();
    vuz_test::OutputCapture out;
    // The failure counter is a global that other tests may have raised, so its value is kept and
    // compared afterwards rather than expected to be zero.
    const int32_t failures = VUZ::TestFailureCount.load();
    vuz_vectortest::NameAndCheckFive(four, "RadialVector%d", refs::kRadial, "CVector_tests::CreateRadialVectors_000",
                                     "vuz_test\\vector\\Vector_CreateRadialVectors_000", 40);
    // A wrong count gives this single message and no debug lines, and leaves the failure counter
    // as it was.
    EXPECT_EQ(out.tests, std::vector<std::string>{"Test failed! Incorrect number of vectors"});
    EXPECT_TRUE(out.debug.empty());
    EXPECT_EQ(VUZ::TestFailureCount.load(), failures);
    // Naming happens despite the wrong count, with numbers from 1: index 3 gets the number 4.
    EXPECT_EQ(std::string(four.GetAt(3)->GetName().GetString()), "RadialVector4");
}

TEST(VectorFacts, TransformedCopiesMoveBothEnds)
{
    using namespace vector_facts;
    // The direction is 1.732 long with a magnitude of 1, so the vector ends at (1,1,1).
    Owned base = Fields(CPoint3d(0, 0, 0), CPoint3d(1, 1, 1), 1.0);
    const VUZ::CMatrix4 m = VUZ::TransformationTestMatrix();
    std::vector<std::string> digests;
    for (int k = 0; k < VUZ::kTransformationCount; ++k) {
        Owned copy = Fields(CPoint3d(0, 0, 0), CPoint3d(0, 0, 0), 0.0);
        copy->Copy(*base);
        VUZ::ApplyTransformation(copy->Modify, k, m);
        // The same operation k is applied to a matrix as to the vector, so the expected ends come
        // from moving the points (0,0,0) and (1,1,1) and not from the vector code under test.
        VUZ::CMatrix4 mk;
        VUZ::ApplyTransformation(mk, k, m);
        const CPoint3f start = CPoint3f(0, 0, 0) * mk, end = CPoint3f(1, 1, 1) * mk;
        const std::string what = "operation " + std::to_string(k);
        ExpectNear(copy->m_Origin, CPoint3d(start.x, start.y, start.z), 1e-6, what + " start");
        ExpectNear(copy->GetEnd(), CPoint3d(end.x, end.y, end.z), 1e-5, what + " end");
        // The copied direction was 1.732 long, so after the operation its length has to sit in the
        // magnitude for the end above to be right.
        EXPECT_NEAR(Length(copy->m_Direction), 1.0, 1e-7) << what;
        digests.push_back(Digest(*copy));
        EXPECT_EQ(digests.back(), refs::kTransformations[k]) << what;
    }
    // Operations 3 and 6, 1 and 2, and 8 and 9 give the same vector by different calls, while 0
    // and 2 must differ. Reordering the operations breaks these pairs as well as the constants.
    EXPECT_EQ(digests[6], digests[3]);
    EXPECT_EQ(digests[1], digests[2]);
    EXPECT_EQ(digests[9], digests[8]);
    EXPECT_NE(digests[0], digests[2]);
}

TEST(VectorFacts, ProjectionsLandExactlyOnTheExpectedEnds)
{
    using namespace vector_facts;
    const CPoint3d o(0, 0, 0), tip(10, 10, 10);
    const struct {
        // The projections are const members of Modify although they change the vector it belongs
        // to, so the pointer type needs the const.
        void (VUZ::CVector_Modify::*project)() const;
        CPoint3d end;
    } axes[] = {{&VUZ::CVector_Modify::ProjectToPlaneXY, CPoint3d(10, 10, 0)},
                {&VUZ::CVector_Modify::ProjectToPlaneYZ, CPoint3d(0, 10, 10)},
                {&VUZ::CVector_Modify::ProjectToPlaneZX, CPoint3d(10, 0, 10)}};
    for (const auto& a : axes) {
        Owned v(new CVector(o, tip));
        (v->Modify.*a.project)();
        EXPECT_EQ(v->m_Origin, o);
        // Exact equality, with no tolerance: direction times magnitude must round back to
        // precisely 10 or 0 in each coordinate.
        EXPECT_EQ(v->m_Origin + v->m_Direction * v->m_dMagnitude, a.end) << a.end.x << " " << a.end.y << " " << a.end.z;
    }
    // Along the plane's normal both ends fall on the plane's origin.
    Owned v(new CVector(o, tip));
    // The tip lies on the normal through the plane's origin, so the projected vector has no
    // length. The end is checked and not the direction, which means nothing for such a vector.
    v->Modify.ProjectToPlane(VUZ::CPlane3f(CPoint3f(0, 0, 0), CPoint3f(10, 10, 10)));
    EXPECT_EQ(v->m_Origin, o);
    EXPECT_EQ(v->m_Origin + v->m_Direction * v->m_dMagnitude, o);
}
