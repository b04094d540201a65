// The Vectors menu's handlers, run through their launcher in script mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_Vector.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/expect_point.h"

namespace {

using command_test::CommandHarness;
using command_test::Lines;
using VUZ::CPoint3d;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CVector;
using VUZ::GUI_Vector;
using vuz_test::ExpectPoint;

// Builds a vector the handlers can pick up. The direction need not be a unit one: (0, 1, 1) with
// magnitude 2 stands for (0, √2, √2). The pointer may be dropped, since AllOf finds the vector
// again through the global list and ClearModel clears it away between cases.
CVector* VecAt(CPoint3d origin, CPoint3d direction, double magnitude, bool selected = true)
{
    CVector* v = new CVector(origin, direction, magnitude);
    v->SetSelected(selected);
    v->Unlock();
    return v;
}

// Makes one set for each call, so the number of calls decides how many sets the selected points
// are spread over. The counting tests depend on that split.
CPointSet* PointsOf(std::vector<CPoint3f> pts, bool selected = true)
{
    CPointSet* p = new CPointSet(static_cast<int>(pts.size()), pts.data());
    p->SetSelected(selected);
    p->Unlock();
    return p;
}

// Takes a snapshot of the model's global list for T, first element first. New entities come after
// the older ones, so the tests can index results in launch order. The pointers go stale once
// ClearModel or a replacing handler such as Segment has run, so take a new snapshot after those.
template <class T>
std::vector<T*> AllOf()
{
    std::vector<T*> out;
    for (auto* e = VUZ::CParallelLinkListElement<T>::m_GlobalListHeader.m_pFirst; e; e = e->GetNext())
        out.push_back(e->GetPtr());
    return out;
}

// True if the help for a mismatched selection stands anywhere in the output gathered so far. Call
// ClearOutput between two launches that should both print it, or the first one's text satisfies
// the second check.
bool PrintedHelp()
{
    for (const std::string& line : CommandHarness::Texts())
        if (line == "Entity requirements and order:")
            return true;
    return false;
}

} // namespace

TEST(VectorHandlers, DotProductPrintsAngleAndDot)
{
    CommandHarness h;
    // Perpendicular vectors of lengths 1 and 2: the angle is π/2 = 1.570796 and the dot product 0.
    VecAt(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0);
    VecAt(CPoint3d(0, 0, 0), CPoint3d(0, 1, 0), 2.0);
    h.Launch<GUI_Vector>(&GUI_Vector::DotProduct);
    Lines t = h.Texts();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], "Angular results:");
    EXPECT_EQ(t[1], "   Angle (radians) = 1.570796");
    // The degrees are checked as a prefix and a number, so rounding in the last printed digits
    // does not matter. The prefix is 21 characters long, and the assertion stops the test before
    // substr and stod see some other line.
    ASSERT_EQ(t[2].rfind("   Angle (degrees) = ", 0), 0u);
    EXPECT_NEAR(std::stod(t[2].substr(21)), 90.0, 1e-5);
    EXPECT_EQ(t[3], "   Dot product     = 0.000000");

    CommandHarness::ClearModel();
    h.ClearOutput();
    // Parallel vectors with different origins and magnitudes 1 and 5. The printed product is 1,
    // not 5, because the unit directions are multiplied and the magnitudes stay out of it.
    VecAt(CPoint3d(1, 2, 3), CPoint3d(0, 0, 1), 1.0);
    VecAt(CPoint3d(0, 0, 0), CPoint3d(0, 0, 3), 5.0);
    h.Launch<GUI_Vector>(&GUI_Vector::DotProduct);
    EXPECT_EQ(h.Texts(), (Lines{"Angular results:", "   Angle (radians) = 0.000000", "   Angle (degrees) = 0.000000",
                                "   Dot product     = 1.000000"}));
}

TEST(VectorHandlers, CreateFromTypedInput)
{
    CommandHarness h;
    // Six answers, three for each prompt. The typed direction (0, 0, 2) is split into the unit
    // direction (0, 0, 1) and the magnitude 2.
    h.Launch<GUI_Vector>(&GUI_Vector::CreateFromInputOriginDir, {"1", "1", "1", "0", "0", "2"});
    // Start and end coincide. A vector is still made, with magnitude exactly 0; its direction is
    // left unchecked, as no length defines one.
    h.Launch<GUI_Vector>(&GUI_Vector::CreateFromInputStartEnd, {"3", "4", "5", "3", "4", "5"});
    EXPECT_EQ(h.ArgumentsLeft(), 0);
    const std::vector<CVector*> v = AllOf<CVector>();
    ASSERT_EQ(v.size(), 2u);
    ExpectPoint(v[0]->GetOrigin(), 1, 1, 1);
    ExpectPoint(v[0]->GetDirection(), 0, 0, 1);
    EXPECT_NEAR(v[0]->GetMagnitude(), 2.0, 1e-6);
    ExpectPoint(v[1]->GetOrigin(), 3, 4, 5);
    EXPECT_EQ(v[1]->GetMagnitude(), 0.0);
    // One prompt covers three coordinates, so the two launches print four lines and not twelve.
    EXPECT_EQ(h.Texts(), (Lines{"Enter the details of vector origin", "Enter the details of vector direction",
                                "Enter the details of vector start", "Enter the details of vector end"}));
}

TEST(VectorHandlers, FromPointsCountsEveryPointOfEverySet)
{
    CommandHarness h;
    {
        SCOPED_TRACE("three points over two sets");
        // Two points and one point make three, which is refused. Counting the sets, or looking at
        // the first set alone, would give two and wrongly accept the selection.
        PointsOf({CPoint3f(0, 0, 0), CPoint3f(1, 0, 0)});
        PointsOf({CPoint3f(2, 0, 0)});
        h.Launch<GUI_Vector>(&GUI_Vector::CreateFromTwoPts);
        EXPECT_EQ(h.Warnings(), Lines{"This routine requires two points"});
        EXPECT_TRUE(AllOf<CVector>().empty());
    }
    CommandHarness::ClearModel();
    h.ClearOutput();
    {
        SCOPED_TRACE("two points over two sets, then over two sections");
        // One point in each of two sets makes the required two, so the handler accepts them.
        PointsOf({CPoint3f(1, 1, 1)});
        PointsOf({CPoint3f(1, 1, 4)});
        h.Launch<GUI_Vector>(&GUI_Vector::CreateFromTwoPts);
        CommandHarness::ClearModel();
        // Here the two points lie in two sections of a single set, one in each. Indices 0 and 1 of
        // set_Pts run on across the sections.
        CPointSet* sections = new CPointSet(1, 2, 1);
        sections->set_Pts(0, CPoint3f(0, 0, 0));
        sections->set_Pts(1, CPoint3f(0, 2, 0));
        sections->SetSelected(true);
        sections->Unlock();
        ASSERT_EQ(sections->GetNumSec(), 2);
        h.Launch<GUI_Vector>(&GUI_Vector::CreateFromTwoPts);
        EXPECT_TRUE(h.Warnings().empty());
        const std::vector<CVector*> v = AllOf<CVector>();
        ASSERT_EQ(v.size(), 1u);
        ExpectPoint(v[0]->GetOrigin(), 0, 0, 0);
        ExpectPoint(v[0]->GetDirection(), 0, 1, 0);
        EXPECT_NEAR(v[0]->GetMagnitude(), 2.0, 1e-9);
    }
    CommandHarness::ClearModel();
    h.ClearOutput();
    {
        SCOPED_TRACE("three points at a right angle");
        // The origin is the mean of the corners: x = (0 + 1 + 1) / 3 and y = (0 + 0 + 1) / 3. The
        // expected direction is -z, opposite to the cross product of the edges from the first
        // point to the second and third.
        PointsOf({CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(1, 1, 0)});
        h.Launch<GUI_Vector>(&GUI_Vector::CreateFromThreePts);
        const std::vector<CVector*> v = AllOf<CVector>();
        ASSERT_EQ(v.size(), 1u);
        ExpectPoint(v[0]->GetOrigin(), 2.0 / 3.0, 1.0 / 3.0, 0);
        ExpectPoint(v[0]->GetDirection(), 0, 0, -1);
        EXPECT_NEAR(v[0]->GetMagnitude(), 1.0, 1e-9);
        // The same three points are still selected, so the two-point handler has to refuse them
        // even though they share one set.
        h.Launch<GUI_Vector>(&GUI_Vector::CreateFromTwoPts);
        EXPECT_EQ(h.Warnings(), Lines{"This routine requires two points"});
    }
}

TEST(VectorHandlers, CreateFromTwoVectors)
{
    CommandHarness h;
    CVector* a = VecAt(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 2.0);
    VecAt(CPoint3d(0, 2, 0), CPoint3d(0, 1, 0), 4.0);
    // Only the first vector is annotated by hand, so the check on the sum shows which of the two
    // it takes the annotation from.
    a->Annotate(true);
    // All four handlers work on the same pair, and each adds one vector at the end of the list.
    // Launch order therefore fixes the indices below: 2 is the cross product, 3 the sum, 4 the
    // origins and 5 the planes.
    h.Launch<GUI_Vector>(&GUI_Vector::CrossProduct);
    h.Launch<GUI_Vector>(&GUI_Vector::CreateFromTwoVectors_Sum);
    h.Launch<GUI_Vector>(&GUI_Vector::CreateFromTwoVectors_Origin);
    h.Launch<GUI_Vector>(&GUI_Vector::CreateFromTwoVectors_Plane);
    const std::vector<CVector*> v = AllOf<CVector>();
    ASSERT_EQ(v.size(), 6u);
    // Cross product: the mean origin and magnitude.
    ExpectPoint(v[2]->GetOrigin(), 0, 1, 0);
    ExpectPoint(v[2]->GetDirection(), 0, 0, 1);
    // (2 + 4) / 2 = 3, whereas the length of the true cross product would be 2 * 4 = 8.
    EXPECT_NEAR(v[2]->GetMagnitude(), 3.0, 1e-9);
    // Sum: (2, 0, 0) + (0, 4, 0) from a's origin, a's annotation.
    ExpectPoint(v[3]->GetOrigin(), 0, 0, 0);
    EXPECT_NEAR(v[3]->GetMagnitude(), std::sqrt(20.0), 1e-5);
    // Direction times magnitude gives the whole vector back, so this checks both together: √20
    // times the unit direction is (2, 4, 0).
    ExpectPoint(v[3]->GetDirection() * v[3]->GetMagnitude(), 2, 4, 0, 1e-5);
    EXPECT_TRUE(v[3]->IsAnnotated());
    // Between the origins.
    ExpectPoint(v[4]->GetDirection(), 0, 1, 0);
    EXPECT_NEAR(v[4]->GetMagnitude(), 2.0, 1e-9);
    // The planes x = 0 and y = 2 meet along z through (0, 2).
    EXPECT_NEAR(v[5]->GetOrigin().x, 0.0, 1e-6);
    EXPECT_NEAR(v[5]->GetOrigin().y, 2.0, 1e-6);
    // The line of intersection may be given in either sense, so only the size of z counts. The
    // origin's z is not checked either, since every point on that line is a valid origin.
    EXPECT_NEAR(std::fabs(v[5]->GetDirection().z), 1.0, 1e-6);
    EXPECT_EQ(v[5]->GetMagnitude(), 1.0);

    CommandHarness::ClearModel();
    VecAt(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 1.0);
    // The planes z = 0 and z = 5 with opposite normals never meet, so no vector may be added to
    // the two sources.
    VecAt(CPoint3d(0, 0, 5), CPoint3d(0, 0, -1), 1.0);
    h.Launch<GUI_Vector>(&GUI_Vector::CreateFromTwoVectors_Plane);
    EXPECT_EQ(h.Warnings(), Lines{"Undetermined intersection between vector planes - planes may be parallel"});
    EXPECT_EQ(AllOf<CVector>().size(), 2u);
}

TEST(VectorHandlers, CountsBelowOneMakeNothing)
{
    CommandHarness h;
    VecAt(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0);
    VecAt(CPoint3d(0, 1, 0), CPoint3d(0, 1, 0), 1.0);
    h.Launch<GUI_Vector>(&GUI_Vector::CreateFromInterpolationBetweenVectors, {"0"});
    EXPECT_EQ(h.Warnings(), Lines{"Number of vectors must be 1 or greater"});
    EXPECT_EQ(AllOf<CVector>().size(), 2u);
    h.Launch<GUI_Vector>(&GUI_Vector::CreateRadialVectorsFromVector, {"0"});
    EXPECT_EQ(AllOf<CVector>().size(), 2u);
    // The two refusals must leave the sources selected and in place, because this launch uses them
    // again: 2 + 3 = 5.
    h.Launch<GUI_Vector>(&GUI_Vector::CreateFromInterpolationBetweenVectors, {"3"});
    EXPECT_EQ(AllOf<CVector>().size(), 5u);
    h.ClearOutput();
    // The segment count is refused before the vector goes (no pieces would replace it).
    CommandHarness::ClearModel();
    CVector* v = VecAt(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 6.0);
    h.Launch<GUI_Vector>(&GUI_Vector::SegmentIntoN, {"0"});
    EXPECT_EQ(h.Warnings(), Lines{"Number of vectors must be 1 or greater"});
    // Pointers are compared, so an equal copy in place of the original would fail. This has to be
    // an assertion, as the next line reads through v, which would dangle if the handler had
    // deleted it.
    ASSERT_EQ(AllOf<CVector>(), std::vector<CVector*>{v});
    EXPECT_EQ(v->GetMagnitude(), 6.0);
}

TEST(VectorHandlers, SegmentAndMergeReplaceTheSelectedVectors)
{
    CommandHarness h;
    VecAt(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 4.0);
    // A length of 4 from x = 0 is cut in the middle: two pieces of 2, the second starting where
    // the first ends, at x = 2.
    h.Launch<GUI_Vector>(&GUI_Vector::Segment);
    std::vector<CVector*> v = AllOf<CVector>();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0]->GetMagnitude(), 2.0, 1e-9);
    EXPECT_NEAR(v[1]->GetMagnitude(), 2.0, 1e-9);
    ExpectPoint(v[1]->GetOrigin(), 2, 0, 0);

    CommandHarness::ClearModel();
    VecAt(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 6.0);
    // 6 / 3 = 2 for each piece, and the original no longer counts among the three.
    h.Launch<GUI_Vector>(&GUI_Vector::SegmentIntoN, {"3"});
    v = AllOf<CVector>();
    ASSERT_EQ(v.size(), 3u);
    for (CVector* piece : v)
        EXPECT_NEAR(piece->GetMagnitude(), 2.0, 1e-9);

    CommandHarness::ClearModel();
    VecAt(CPoint3d(1, 1, 1), CPoint3d(1, 0, 0), 2.0);
    // One vector is too few to merge. The handler prints its help and must keep the vector, which
    // is still selected for the next launch.
    h.Launch<GUI_Vector>(&GUI_Vector::Merge);
    EXPECT_TRUE(PrintedHelp());
    EXPECT_EQ(AllOf<CVector>().size(), 1u);
    // With the vector left from above this makes two. The result starts at the first one's origin
    // (1, 1, 1) and spans (2, 0, 0) + (0, 3, 0) = (2, 3, 0); the origin (5, 5, 5) has no part in
    // it.
    VecAt(CPoint3d(5, 5, 5), CPoint3d(0, 1, 0), 3.0);
    h.Launch<GUI_Vector>(&GUI_Vector::Merge);
    v = AllOf<CVector>();
    ASSERT_EQ(v.size(), 1u);
    ExpectPoint(v[0]->GetOrigin(), 1, 1, 1);
    ExpectPoint(v[0]->GetDirection() * v[0]->GetMagnitude(), 2, 3, 0, 1e-9);
    EXPECT_EQ(v[0]->GetRenderType(), static_cast<VUZ::ERenderType>(3));
}

TEST(VectorHandlers, ProjectAndTranslate)
{
    CommandHarness h;
    CVector* a = VecAt(CPoint3d(0, 0, 3), CPoint3d(0, 1, 1), 2.0);
    CVector* b = VecAt(CPoint3d(0, 0, 1), CPoint3d(0, 0, 1), 1.0);
    // A third selected vector breaks the requirement of two, so the first launch must print help
    // and move nothing.
    CVector* c = VecAt(CPoint3d(9, 9, 9), CPoint3d(1, 0, 0), 1.0);
    h.Launch<GUI_Vector>(&GUI_Vector::ProjectToPlane);
    EXPECT_TRUE(PrintedHelp());
    ExpectPoint(a->GetOrigin(), 0, 0, 3);
    c->SetSelected(false);
    h.Launch<GUI_Vector>(&GUI_Vector::ProjectToPlane);
    // The second vector, b, gives the plane: z = 1 with its normal along z. The origin of a drops
    // from z = 3 to z = 1.
    ExpectPoint(a->GetOrigin(), 0, 0, 1, 1e-5);
    // The end of a was (0, √2, 3 + √2) and lands at (0, √2, 1), so the projection shortens it from
    // 2 to √2.
    ExpectPoint(a->GetEnd(), 0, std::sqrt(2.0), 1, 1e-5);
    ExpectPoint(b->GetOrigin(), 0, 0, 1);
    ExpectPoint(b->GetDirection(), 0, 0, 1);

    h.ClearOutput();
    CPointSet* two = PointsOf({CPoint3f(4, 4, 4), CPoint3f(5, 5, 5)});
    h.Launch<GUI_Vector>(&GUI_Vector::TranslateToPoint);
    EXPECT_EQ(h.Warnings(), Lines{"This routine requires one point only"});
    ExpectPoint(b->GetOrigin(), 0, 0, 1);
    // The refused pair has to leave the selection, or the next launch would count three points.
    two->SetSelected(false);
    PointsOf({CPoint3f(4, 5, 6)});
    h.Launch<GUI_Vector>(&GUI_Vector::TranslateToPoint);
    // Both vectors get the point as their origin. They are not moved as a group that keeps its
    // spacing, and their directions stay.
    ExpectPoint(a->GetOrigin(), 4, 5, 6);
    ExpectPoint(b->GetOrigin(), 4, 5, 6);
    ExpectPoint(b->GetDirection(), 0, 0, 1);
}

TEST(VectorHandlers, ExtractPointsAndPlanes)
{
    CommandHarness h;
    VecAt(CPoint3d(1, 0, 0), CPoint3d(0, 0, 1), 4.0);
    h.Launch<GUI_Vector>(&GUI_Vector::ExtractStartPt);
    h.Launch<GUI_Vector>(&GUI_Vector::ExtractMidPt);
    h.Launch<GUI_Vector>(&GUI_Vector::ExtractEndPt);
    h.Launch<GUI_Vector>(&GUI_Vector::ExtractAllPts);
    const std::vector<CPointSet*> p = AllOf<CPointSet>();
    ASSERT_EQ(p.size(), 4u);
    // A vector of length 4 from z = 0 has its start, middle and end at 0, 2 and 4. Floats hold
    // these exactly, so the checks can ask for equality.
    const float z[] = {0, 2, 4};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(p[i]->GetNumPts(), 1);
        EXPECT_EQ(p[i]->get_Pts(0).z, z[i]);
    }
    ASSERT_EQ(p[3]->GetNumSec(), 1);
    ASSERT_EQ(p[3]->GetNumPts(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p[3]->get_Pts(i).z, z[i]);
    for (CPointSet* s : p)
        EXPECT_EQ(s->GetRenderSize(), 3);

    // The plane's size follows the zoom and not the vector's length: at zoom 2 each side is 0.5,
    // although the vector is 4 long. With the vector along z the surface is flat in z.
    CommandHarness::View().ZoomSetZoom(2.0);
    h.Launch<GUI_Vector>(&GUI_Vector::GeneratePlaneSurface);
    const std::vector<VUZ::CNURBS_Surface*> s = AllOf<VUZ::CNURBS_Surface>();
    ASSERT_EQ(s.size(), 1u);
    const CPoint3f lo = s[0]->GetMin(), hi = s[0]->GetMax();
    EXPECT_NEAR(hi.x - lo.x, 0.5, 1e-5);
    EXPECT_NEAR(hi.y - lo.y, 0.5, 1e-5);
    EXPECT_NEAR(hi.z - lo.z, 0.0, 1e-5);
    EXPECT_TRUE(h.Errors().empty());
}

TEST(VectorHandlers, ModifyInPlace)
{
    CommandHarness h;
    // The magnitude runs 2, 7.5, 15, 7.5 through the next three handlers. Each value is exact in
    // binary, so equality holds.
    CVector* v = VecAt(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 2.0);
    h.Launch<GUI_Vector>(&GUI_Vector::SetMagnitude, {"7.5"});
    EXPECT_EQ(h.ArgumentsLeft(), 0);
    EXPECT_EQ(v->GetMagnitude(), 7.5);
    h.Launch<GUI_Vector>(&GUI_Vector::ScaleMagnitude, {"2"});
    EXPECT_EQ(v->GetMagnitude(), 15.0);
    h.Launch<GUI_Vector>(&GUI_Vector::HalfMagnitude);
    EXPECT_EQ(v->GetMagnitude(), 7.5);
    h.Launch<GUI_Vector>(&GUI_Vector::FlipDir);
    ExpectPoint(v->GetDirection(), -1, 0, 0);
    // The starting states are read, not assumed. Annotating twice must restore the first one, and
    // a single launch must flip the second.
    const bool annotated = v->IsAnnotated(), plane = v->IsViewPlane();
    h.Launch<GUI_Vector>(&GUI_Vector::Annotate);
    EXPECT_NE(v->IsAnnotated(), annotated);
    h.Launch<GUI_Vector>(&GUI_Vector::Annotate);
    EXPECT_EQ(v->IsAnnotated(), annotated);
    h.Launch<GUI_Vector>(&GUI_Vector::ViewPlaneForVec);
    EXPECT_NE(v->IsViewPlane(), plane);
    h.ClearOutput();
    h.Launch<GUI_Vector>(&GUI_Vector::Size);
    EXPECT_EQ(h.Texts(), Lines{std::string(v->GetName().GetString()) +
                               " has size(Bytes): " + std::to_string(v->Analyse.GetApproxSize())});
}

TEST(VectorHandlers, UnmatchedSelectionAsksNothing)
{
    CommandHarness h;
    PointsOf({CPoint3f(1, 2, 3)});
    h.Launch<GUI_Vector>(&GUI_Vector::SetMagnitude, {"5"});
    EXPECT_TRUE(PrintedHelp());
    // The handler must check the selection before it asks for a value. The "5" is therefore still
    // waiting, not swallowed by a command that did nothing.
    EXPECT_EQ(h.ArgumentsLeft(), 1);
    h.ClearOutput();
    // No answer is passed this time; the one counted below is still the "5" from the first launch.
    h.Launch<GUI_Vector>(&GUI_Vector::SegmentIntoN);
    EXPECT_TRUE(PrintedHelp());
    EXPECT_EQ(h.ArgumentsLeft(), 1);
    EXPECT_TRUE(AllOf<CVector>().empty());
}
