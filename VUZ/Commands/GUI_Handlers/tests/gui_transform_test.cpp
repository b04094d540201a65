// The Transform menu's handlers, run through their launcher in script mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_Transform.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Vectors/Vector.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_transform_test {

using namespace VUZ;
using command_test::CommandHarness;
using command_test::Lines;

namespace {

using Handler = void (GUI_Transform::*)();

// Makes a one-point set, so its centre of mass is the point itself and a move can be checked
// exactly. Selection is set while the object is still locked; the unlock then hands it to the
// handlers. The set stays in the model until ClearModel or a handler removes it.
CPointSet* Points(CPoint3f at, bool selected = true)
{
    CPointSet* p = new CPointSet(at);
    p->SetSelected(selected);
    p->Unlock();
    return p;
}

// The magnitude is the length a translation uses, apart from the direction. Where a handler takes
// several vectors, the order of these calls decides which one plays which part.
CVector* Vec(CPoint3d origin, CPoint3d direction, double magnitude, bool selected = true)
{
    CVector* v = new CVector(origin, direction, magnitude);
    v->SetSelected(selected);
    v->Unlock();
    return v;
}

// Makes a transform with a single matrix. Tests with several transforms rely on the order of the
// calls, as handlers apply them in sequence.
CTransform* Trn(const CMatrix4& m, bool selected = true)
{
    CTransform* t = new CTransform();
    t->AddTransform(&m);
    t->SetSelected(selected);
    t->Unlock();
    return t;
}

// These counts come from the global lists, so they include unselected objects and any working
// object still alive. Comparing them before and after a launch shows temporaries left behind.
int PointSets() { return CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count; }
int Transforms() { return CParallelLinkListElement<CTransform>::m_GlobalListHeader.m_count; }
int Vectors() { return CParallelLinkListElement<CVector>::m_GlobalListHeader.m_count; }

// Copies the pointers in list order. Take the list after the launch: a handler may delete its
// source, and an older list would then hold a dead pointer.
std::vector<CPointSet*> AllPointSets()
{
    std::vector<CPointSet*> out;
    for (auto* p = CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        out.push_back(p->GetPtr());
    return out;
}

// A tolerance of 0 asks for exact equality.
void ExpectAt(CPointSet* p, float x, float y, float z, float tol = 1e-5f)
{
    const CPoint3f c = p->GetCenMass();
    EXPECT_NEAR(c.x, x, tol);
    EXPECT_NEAR(c.y, y, tol);
    EXPECT_NEAR(c.z, z, tol);
}

// Looks through all the text gathered since the last ClearOutput, so a test with several cases has
// to clear the output between them or an earlier help message counts again.
bool HelpPrinted()
{
    for (const std::string& line : CommandHarness::Texts())
        if (line == "Entity requirements and order:")
            return true;
    return false;
}

// The same move done directly on a working copy of the point, for exact comparison.
template <class Op>
CPoint3f Reference(CPoint3f at, Op op)
{
    CPointSet ref(at);
    CZPK_ObjectList<CRealEntity> list;
    // The point set lives on the stack, so the list must keep it and not delete it.
    list.Add(&ref, OBJLIST_KEEP);
    CTransform t;
    op(t, list);
    const CPoint3f c = ref.GetCenMass();
    // Both locals are unlocked before they go out of scope, after the result has been read.
    ref.Unlock();
    t.Unlock();
    return c;
}

} // namespace

TEST(TransformHandlers, AxisRotationPassesRadiansAsFloat)
{
    CommandHarness h;
    CPointSet* p = Points(CPoint3f(0, 1, 2));
    h.Launch<GUI_Transform>(&GUI_Transform::RotateX, {"90"});
    // 4 * atan(1) is pi. The product is formed in double and rounded to float once, giving about
    // 1.5707964 for 90 degrees. The comparisons below are exact, so rounding at another step could
    // fail them.
    const float radians = static_cast<float>(90.0 * (4.0 * std::atan(1.0)) / 180.0);
    const CPoint3f want = Reference(CPoint3f(0, 1, 2), [&](CTransform& t, auto& l) { t.RotateX(l, radians); });
    const CPoint3f got = p->GetCenMass();
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.z, want.z);
    // A quarter turn takes (y, z) to (-z, y), so (1, 2) becomes (-2, 1). This checks the sense of
    // rotation without the reference.
    ExpectAt(p, 0, -2, 1); // about the world X axis
    EXPECT_EQ(h.ArgumentsLeft(), 0);
}

TEST(TransformHandlers, ScaleMirrorAndTranslateInPlace)
{
    CommandHarness h;
    // One point goes through all the steps, each starting where the last ended: (1, 2, 3), (2, 4,
    // 6), (-2, 4, 6), (-2, 4, 13), (-2, 0, 13).
    CPointSet* p = Points(CPoint3f(1, 2, 3));
    const int transforms = Transforms();
    h.Launch<GUI_Transform>(&GUI_Transform::Scale, {"2"});
    ExpectAt(p, 2, 4, 6);
    EXPECT_EQ(Transforms(), transforms); // the operation's transform is gone
    // Mirror asks nothing: the argument stays queued.
    h.Launch<GUI_Transform>(&GUI_Transform::MirrorX, {"7"});
    EXPECT_EQ(h.ArgumentsLeft(), 1);
    ExpectAt(p, -2, 4, 6);
    // Launched without arguments of its own: the queue outlives a launch, so the 7 left by the
    // mirror becomes the distance and z goes from 6 to 13.
    h.Launch<GUI_Transform>(&GUI_Transform::TranslateZ); // takes the queued 7
    ExpectAt(p, -2, 4, 13);
    h.Launch<GUI_Transform>(&GUI_Transform::ScaleY, {"0"}); // not range-checked
    ExpectAt(p, -2, 0, 13);
    EXPECT_EQ(Transforms(), transforms);
    EXPECT_TRUE(h.Errors().empty());
}

TEST(TransformHandlers, EulerAsksAlphaBetaGammaInDegrees)
{
    CommandHarness h;
    CPointSet* p = Points(CPoint3f(1, 2, 3));
    h.Launch<GUI_Transform>(&GUI_Transform::RotateEuler, {"10", "20", "30"});
    // Rotate takes the angles in degrees as typed, unlike RotateX above, which is given radians.
    // Three different angles make a mixed-up order visible.
    const CPoint3f want = Reference(CPoint3f(1, 2, 3), [](CTransform& t, auto& l) { t.Rotate(l, 10, 20, 30); });
    ExpectAt(p, want.x, want.y, want.z, 0.0f);
}

TEST(TransformHandlers, RotateAboutVectorTurnsTheOthersNotTheVector)
{
    CommandHarness h;
    // The axis is parallel to Z but passes through x = 1, so a rotation about the world axis would
    // give other results.
    CVector* axis = Vec(CPoint3d(1, 0, 0), CPoint3d(0, 0, 1), 1.0);
    CPointSet* a = Points(CPoint3f(2, 0, 0));
    CPointSet* b = Points(CPoint3f(1, 1, 0));
    CPointSet* c = Points(CPoint3f(1, 0, 5));
    h.Launch<GUI_Transform>(&GUI_Transform::RotateAboutVector, {"90"});
    // Relative to the axis, a goes from (1, 0) to (0, 1), which is (1, 1, 0) in the world; b goes
    // from (0, 1) to (-1, 0), which is the origin. Point c lies on the axis and stays.
    ExpectAt(a, 1, 1, 0);
    ExpectAt(b, 0, 0, 0);
    ExpectAt(c, 1, 0, 5);
    // The axis is selected like the points, yet it must keep its place and direction.
    EXPECT_NEAR(axis->GetOrigin().x, 1.0, 1e-12);
    EXPECT_NEAR(axis->GetDirection().z, 1.0, 1e-12);
}

TEST(TransformHandlers, TranslateAlongVectorGoesOnAfterAFailedCheck)
{
    CommandHarness h;
    {
        SCOPED_TRACE("two vectors and a point set");
        // The first selected vector gives the shift: direction (1, 0, 0) times magnitude 3.
        Vec(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 3.0);
        CVector* second = Vec(CPoint3d(0, 5, 0), CPoint3d(0, 1, 0), 1.0);
        CPointSet* p = Points(CPoint3f(1, 1, 1));
        h.Launch<GUI_Transform>(&GUI_Transform::TranslateAlongVector);
        ExpectAt(p, 4, 1, 1);
        // Further vectors are moved as ordinary entities, so this origin goes from x = 0 to x = 3.
        EXPECT_NEAR(second->GetOrigin().x, 3.0, 1e-6);
        EXPECT_FALSE(HelpPrinted());
    }
    // Both are cleared: a vector left over would become the first one and give the shift, and an
    // old help line would satisfy the next check.
    CommandHarness::ClearModel();
    h.ClearOutput();
    {
        SCOPED_TRACE("two vectors only: help, and the second still moves");
        CVector* first = Vec(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 2.0);
        CVector* second = Vec(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0);
        h.Launch<GUI_Transform>(&GUI_Transform::TranslateAlongVector);
        EXPECT_TRUE(HelpPrinted());
        // The help message does not stop the launch: the second vector still moves by the first
        // one's (0, 0, 2), while the first stays where it was.
        EXPECT_NEAR(second->GetOrigin().z, 2.0, 1e-6);
        EXPECT_NEAR(first->GetOrigin().z, 0.0, 1e-12);
    }
    CommandHarness::ClearModel();
    h.ClearOutput();
    {
        SCOPED_TRACE("no vector");
        CPointSet* p = Points(CPoint3f(1, 1, 1));
        h.Launch<GUI_Transform>(&GUI_Transform::TranslateAlongVector);
        EXPECT_TRUE(HelpPrinted());
        // With no vector there is no shift, so the point must not move.
        ExpectAt(p, 1, 1, 1);
    }
}

TEST(TransformHandlers, FramedHandlersWithNothingSelectedAskNothing)
{
    // Handlers that check the selection before they ask for a value. The array handlers behave
    // differently and are not listed; one of them is used below to empty the queue.
    const Handler kFramed[] = {&GUI_Transform::RotateX,
                               &GUI_Transform::RotateZ,
                               &GUI_Transform::RotateAboutVector,
                               &GUI_Transform::ScaleX,
                               &GUI_Transform::Scale,
                               &GUI_Transform::TranslateY,
                               &GUI_Transform::MirrorZ,
                               &GUI_Transform::CreateFrom2CoordSys,
                               &GUI_Transform::CreateFrom2Vectors,
                               &GUI_Transform::ApplyTransformation,
                               &GUI_Transform::ApplyInvTransformation,
                               &GUI_Transform::RotateEuler,
                               &GUI_Transform::ScaleByVector,
                               &GUI_Transform::MirrorAboutVector,
                               &GUI_Transform::ExtractRotation,
                               &GUI_Transform::ExtractTranslation};
    CommandHarness h;
    const int transforms = Transforms();
    for (Handler m : kFramed) {
        // Also removes the text of the draining launch at the end of the previous round.
        h.ClearOutput();
        h.Launch<GUI_Transform>(m, {"5"});
        EXPECT_TRUE(HelpPrinted());
        EXPECT_EQ(h.ArgumentsLeft(), 1);
        EXPECT_TRUE(h.Errors().empty());
        // This handler asks for its two counts even with nothing selected. The queue then holds 5
        // and 0, both are read, and the zero count ends the launch before any spacing is asked.
        h.Launch<GUI_Transform>(&GUI_Transform::ArrayRectangularXY, {"0"}); // drains the argument
    }
    EXPECT_EQ(Transforms(), transforms);
}

TEST(TransformHandlers, CreateAndExtractKeepOneMatrix)
{
    CommandHarness h;
    Vec(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0);
    Vec(CPoint3d(1, 2, 3), CPoint3d(0, 1, 0), 1.0);
    // Counted after the two inputs exist, so any rise comes from copies the handler failed to
    // remove.
    const int vectors = Vectors();
    const int transforms = Transforms();
    h.Launch<GUI_Transform>(&GUI_Transform::CreateFrom2Vectors);
    ASSERT_EQ(Transforms(), transforms + 1);
    // New objects go to the end of the global list, so the last element is the one just made.
    CTransform* made = CParallelLinkListElement<CTransform>::m_GlobalListHeader.m_pLast->GetPtr();
    EXPECT_EQ(made->GetNumMatrices(), 1);
    EXPECT_FALSE(made->LockedBy() != nullptr);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(std::string(made->GetName().GetString()).rfind("Transform-", 0), 0u);
    EXPECT_EQ(Vectors(), vectors); // the working copies are gone

    // A third vector: the help message, nothing made.
    Vec(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 1.0);
    h.ClearOutput();
    h.Launch<GUI_Transform>(&GUI_Transform::CreateFrom2Vectors);
    EXPECT_TRUE(HelpPrinted());
    // The handler wants exactly two vectors, so the count still includes only the transform made
    // by the first launch.
    EXPECT_EQ(Transforms(), transforms + 1);

    // Extract the rotation of a rotation-and-translation.
    CommandHarness::ClearModel();
    CMatrix4 m;
    m.RotateZ(0.5f);
    m.Translate(CPoint3f(4, 5, 6));
    CTransform* source = Trn(m);
    // Counts the source too, so one more means exactly the extracted transform.
    const int before = Transforms();
    h.Launch<GUI_Transform>(&GUI_Transform::ExtractRotation);
    ASSERT_EQ(Transforms(), before + 1);
    CTransform* rot = CParallelLinkListElement<CTransform>::m_GlobalListHeader.m_pLast->GetPtr();
    // Stops here if the last transform is the source, since the checks below would then inspect
    // the input.
    ASSERT_NE(rot, source);
    ASSERT_EQ(rot->GetNumMatrices(), 1);
    EXPECT_FALSE(rot->LockedBy() != nullptr);
    const CMatrix4 want = CTransform::RotationOnly(m);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(rot->GetRecord(0).m_Matrix.m[r][c], want.m[r][c], 1e-6) << r << c;
}

TEST(TransformHandlers, ApplyInverseWalksTheTransformsBackwards)
{
    CommandHarness h;
    CMatrix4 a;
    a.Translate(CPoint3f(1, 0, 0));
    CMatrix4 b;
    b.Scale(2, 2, 2);
    Trn(a);
    Trn(b);
    // Forwards the transforms add 1 to x and then double it; the inverses must halve first and
    // subtract 1 afterwards.
    CPointSet* p = Points(CPoint3f(1, 0, 0));
    h.Launch<GUI_Transform>(&GUI_Transform::ApplyInvTransformation);
    // B^-1 first, then A^-1: 1 / 2 - 1; the other order would give 0.
    ExpectAt(p, -0.5f, 0, 0);
    h.Launch<GUI_Transform>(&GUI_Transform::ApplyTransformation);
    // Applying both forwards undoes the inverse: -0.5 + 1 = 0.5, doubled is 1, the starting point.
    ExpectAt(p, 1, 0, 0);
}

TEST(TransformHandlers, RectangularArrays)
{
    CommandHarness h;
    Points(CPoint3f(1, 1, 1));
    // The arguments are the two counts and then a spacing for each direction with more than one
    // element: 3 by 1 elements, spacing 2, and the 99 is not asked for.
    h.Launch<GUI_Transform>(&GUI_Transform::ArrayRectangularXY, {"3", "1", "2", "99"});
    EXPECT_EQ(h.ArgumentsLeft(), 1); // no second spacing for one element
    CommandHarness::ClearModel();    // drain below
    // The queue now holds 99 and 0, read as the two counts; the zero stops the launch and leaves
    // the queue empty.
    h.Launch<GUI_Transform>(&GUI_Transform::ArrayRectangularXY, {"0"});

    CPointSet* p = Points(CPoint3f(1, 1, 1));
    (void)p;
    h.Launch<GUI_Transform>(&GUI_Transform::ArrayRectangularXY, {"3", "1", "2"});
    // The array replaces its source, so the old pointer must not be used after the launch and the
    // sets are read from the model again.
    std::vector<CPointSet*> copies = AllPointSets();
    ASSERT_EQ(copies.size(), 3u); // the source itself is gone
    std::vector<float> xs;
    for (CPointSet* c : copies) {
        xs.push_back(c->GetCenMass().x);
        EXPECT_FALSE(c->LockedBy() != nullptr);
    }
    // Sorted so that the check does not depend on the order in which the copies were made.
    // Expected x values are 1, 1 + 2 and 1 + 2 * 2.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 1, 1e-5);
    EXPECT_NEAR(xs[1], 3, 1e-5);
    EXPECT_NEAR(xs[2], 5, 1e-5);

    // A negative count is refused with the same message as zero.
    for (const char* bad : {"0", "-2"}) {
        SCOPED_TRACE(bad);
        CommandHarness::ClearModel();
        h.ClearOutput();
        CPointSet* keep = Points(CPoint3f(0, 0, 0));
        (void)keep;
        h.Launch<GUI_Transform>(&GUI_Transform::ArrayRectangularYZ, {"2", bad});
        EXPECT_EQ(h.Warnings(), Lines{"Zero elements in at least one array direction"});
        EXPECT_TRUE(h.Errors().empty());
        // A refused array must leave its source in the model, although a successful one removes
        // it.
        EXPECT_EQ(PointSets(), 1);
        // Both counts are read before the refusal, and no spacing is asked after it.
        EXPECT_EQ(h.ArgumentsLeft(), 0);
    }
}

TEST(TransformHandlers, PolarArrayEndsWithTheEntityLast)
{
    CommandHarness h;
    Vec(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 1.0);
    CPointSet* p = Points(CPoint3f(1, 0, 0));
    // Four elements over a full turn are 360 / 4 = 90 degrees apart, not 360 / 3, so the last does
    // not fall on the first.
    h.Launch<GUI_Transform>(&GUI_Transform::ArrayPolar, {"4", "360"});
    EXPECT_TRUE(h.Warnings().empty());
    std::vector<CPointSet*> all = AllPointSets();
    ASSERT_EQ(all.size(), 4u);
    // Unlike the rectangular array, the original stays in the model and ends up as the last
    // element.
    ExpectAt(p, 0, -1, 0); // 270 degrees
    int at0 = 0, at90 = 0, at180 = 0;
    for (CPointSet* c : all) {
        const CPoint3f m = c->GetCenMass();
        // Each comparison adds 0 or 1, so the three counters say how many elements lie at each
        // angle. The original at 270 degrees adds to none of them.
        at0 += std::fabs(m.x - 1) < 1e-5f && std::fabs(m.y) < 1e-5f;
        at90 += std::fabs(m.x) < 1e-5f && std::fabs(m.y - 1) < 1e-5f;
        at180 += std::fabs(m.x + 1) < 1e-5f && std::fabs(m.y) < 1e-5f;
    }
    EXPECT_EQ(at0 + at90 + at180, 3);
    // The product is 1 only if each of the three places is taken exactly once.
    EXPECT_EQ(at0 * at90 * at180, 1);

    h.ClearOutput();
    h.Launch<GUI_Transform>(&GUI_Transform::ArrayPolar, {"4", "400"});
    EXPECT_EQ(h.Warnings(), Lines{"Angle must be between -360 and 360 degrees"});
    h.ClearOutput();
    h.Launch<GUI_Transform>(&GUI_Transform::ArrayPolar, {"0"});
    EXPECT_EQ(h.Warnings(), Lines{"At least one element required"});
    // Neither refused launch added an element to the four already there.
    EXPECT_EQ(AllPointSets().size(), 4u);
}

TEST(TransformHandlers, VectorAndCurveArrays)
{
    CommandHarness h;
    // The vector to be copied comes first and the path second: the copies go along X, the
    // direction of the second vector.
    CVector* first = Vec(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 1.0);
    Vec(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 4.0);
    const int vectors = Vectors();
    h.Launch<GUI_Transform>(&GUI_Transform::ArrayAlongVector, {"3"});
    // A count of 3 includes the original, so only two vectors are added.
    ASSERT_EQ(Vectors(), vectors + 2);
    EXPECT_NEAR(first->GetOrigin().x, 0.0, 1e-12); // stays
    auto* last = CParallelLinkListElement<CVector>::m_GlobalListHeader.m_pLast->GetPtr();
    // The last copy lands at the end of the path, x = 4, which is the magnitude of the second
    // vector.
    EXPECT_NEAR(last->GetOrigin().x, 4.0, 1e-5);

    struct Case {
        const char* what;
        Handler member;
        bool curve;
        const char* warning;
    };
    for (const Case& c :
         {Case{"vector only", &GUI_Transform::ArrayAlongVector, false,
               "At least 1 vector and 1 entity has to be selected"},
          Case{"curve only", &GUI_Transform::ArrayAlongCurve, true, "At least 1 curve and 1 entity has to be selected"},
          Case{"no vector", &GUI_Transform::ArrayPolar, false, "At least 1 vector has to be selected"},
          Case{"no curve", &GUI_Transform::ArrayAlongCurve, false, "At least 1 curve has to be selected"}}) {
        SCOPED_TRACE(c.what);
        CommandHarness::ClearModel();
        h.ClearOutput();
        // The label decides the setup: "only" in it means that the path is selected without an
        // entity. Rewording a label can therefore change what its case tests.
        const bool pathOnly = std::string(c.what).find("only") != std::string::npos;
        if (c.curve) {
            auto* curve = new CNURBS_Curve();
            curve_test::QuarterCircle(*curve, 1.0);
            curve->SetSelected(true);
            curve->Unlock();
        } else if (pathOnly) {
            Vec(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0);
        } else {
            // The cases without a path get two entities, so the missing vector or curve is the
            // reason for the warning.
            Points(CPoint3f(0, 0, 0));
            Points(CPoint3f(1, 0, 0));
        }
        h.Launch<GUI_Transform>(c.member, {"3"});
        EXPECT_EQ(h.Warnings(), Lines{c.warning});
        // The selection is checked before the count is asked, so the "3" is still queued.
        EXPECT_EQ(h.ArgumentsLeft(), 1);
        h.Launch<GUI_Transform>(&GUI_Transform::ArrayRectangularXY, {"0"}); // drains it
    }

    // Count 1 along a curve makes no copy.
    CommandHarness::ClearModel();
    h.ClearOutput();
    auto* curve = new CNURBS_Curve();
    curve_test::QuarterCircle(*curve, 1.0);
    curve->SetSelected(true);
    curve->Unlock();
    Points(CPoint3f(0, 0, 0));
    h.Launch<GUI_Transform>(&GUI_Transform::ArrayAlongCurve, {"1"});
    // The point set that was there is the only one afterwards, and no error is reported for the
    // single element.
    EXPECT_EQ(PointSets(), 1);
    EXPECT_TRUE(h.Errors().empty());
}

TEST(TransformHandlers, CoordinateSystemsAndTranslationPart)
{
    CommandHarness h;
    // Two systems of world-parallel axes, the second at (1, 2, 3): the transform between them is
    // that shift.
    for (const CPoint3d& at : {CPoint3d(0, 0, 0), CPoint3d(1, 2, 3)})
        for (const CPoint3d& axis : {CPoint3d(1, 0, 0), CPoint3d(0, 1, 0), CPoint3d(0, 0, 1)})
            Vec(at, axis, 1.0);
    const int vectors = Vectors();
    h.Launch<GUI_Transform>(&GUI_Transform::CreateFrom2CoordSys);
    // The six input vectors must survive and no working copy may remain.
    EXPECT_EQ(Vectors(), vectors);
    ASSERT_EQ(Transforms(), 1);
    CTransform* made = CParallelLinkListElement<CTransform>::m_GlobalListHeader.m_pFirst->GetPtr();
    ASSERT_EQ(made->GetNumMatrices(), 1);
    // Selected here so that the apply below has a transform to use.
    made->SetSelected(true);
    CPointSet* moved = Points(CPoint3f(0, 0, 0));
    // With the vectors deselected, only the transform and the point remain for the handler to work
    // on.
    for (auto* v = CParallelLinkListElement<CVector>::m_GlobalListHeader.m_pFirst; v; v = v->GetNext())
        v->GetPtr()->SetSelected(false);
    h.Launch<GUI_Transform>(&GUI_Transform::ApplyTransformation);
    // The origin moves to (1, 2, 3), so the transform leads from the first system to the second
    // and not back.
    ExpectAt(moved, 1, 2, 3);

    CommandHarness::ClearModel();
    CMatrix4 m;
    m.RotateX(0.3f);
    m.Translate(CPoint3f(4, 5, 6));
    Trn(m);
    h.Launch<GUI_Transform>(&GUI_Transform::ExtractTranslation);
    // The source and its extracted part: extraction adds a transform and keeps the original.
    ASSERT_EQ(Transforms(), 2);
    CTransform* part = CParallelLinkListElement<CTransform>::m_GlobalListHeader.m_pLast->GetPtr();
    part->SetSelected(true);
    CPointSet* p = Points(CPoint3f(1, 1, 1));
    {
        // Only the extracted part applies: the source is deselected.
        CParallelLinkListElement<CTransform>::m_GlobalListHeader.m_pFirst->GetPtr()->SetSelected(false);
        h.Launch<GUI_Transform>(&GUI_Transform::ApplyTransformation);
    }
    const CMatrix4 t = CTransform::TranslationOnly(m);
    // The shift sits in the fourth row of the matrix. It is read from TranslationOnly, so the
    // handler has to agree with that function on which part of a rotated and shifted matrix counts
    // as the translation.
    ExpectAt(p, 1 + static_cast<float>(t.m[3][0]), 1 + static_cast<float>(t.m[3][1]),
             1 + static_cast<float>(t.m[3][2]));
}

} // namespace gui_transform_test
