// The jaw curve: the standard arch placed onto the units of a case, and its hand-over.
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/JawCurve.h"
#include "support/core_case.h"
#include "support/unit_meshes.h"

#include <cmath>

namespace {

using namespace zr_test::core_names;

// A rigid motion about Z: turned by the angle, then moved.
CPoint3f Moved(CPoint3f p, double angle, CPoint3f by)
{
    // The turn is about the origin and comes before the move, so the shift itself is not rotated.
    // It is computed in double and narrowed to float before the shift is added.
    const double c = std::cos(angle), s = std::sin(angle);
    return CPoint3f(static_cast<float>(c * p.get_x() - s * p.get_y()) + by.get_x(),
                    static_cast<float>(s * p.get_x() + c * p.get_y()) + by.get_y(), p.get_z() + by.get_z());
}

// Height is left out. The first test lifts its units by 7 and compares the curve with them in x
// and y alone.
float DistanceXY(CPoint3f a, CPoint3f b) { return std::hypot(a.get_x() - b.get_x(), a.get_y() - b.get_y()); }

// Fixture for the curve tests. The helpers put units into the builder's case, CreateJawCurve then
// reads that case through the static framework, and Curve() fetches the result, so the units must
// exist before the curve is created.
class JawCurve : public zr_test::CoreCase {
protected:
    // A pontic tooth whose mesh is centred on the point.
    void PonticAt(int32_t number, CPoint3f centre)
    {
        // Tooth numbers start at 1 and the arch table at 0, so tooth 3 belongs to table entry 2
        // and tooth 14 to entry 13.
        rzf::ITooth* t = builder.Tooth(rzf::eToothType::eRidgePonticTooth, number);
        builder.Mesh(builder.Pontic(t), CaseBuilder::MakeSquare(centre, 2.0f, 2));
    }
    // A coping tooth whose margin ring is centred on the point.
    void CopingAt(int32_t number, CPoint3f centre)
    {
        rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, number);
        builder.Coping(t);
        builder.Margin(t, zr_test::Ring(centre, 4.0f, 12));
    }
    const rzd::CJawCurve& Curve()
    {
        // The case hands the curve out by its interface; the cast reaches the concrete class with
        // the arch points. Call this after a curve was set.
        auto* curve = dynamic_cast<rzd::CJawCurve*>(Case().GetJawCurve());
        EXPECT_NE(curve, nullptr);
        return *curve;
    }
};

// Two placed units fix a turn and a shift in the plane. One is a coping and the other a pontic, so
// both kinds of unit have to count, and tooth 8, which has no unit, shows where the remaining
// points went.
TEST_F(JawCurve, TheArchFollowsTheUnits)
{
    const double angle = 0.4;
    const CPoint3f shift(5.0f, -3.0f, 7.0f);
    const CPoint3f c3 = Moved(rzd::CJawCurve::StandardArchPoint(true, 2), angle, shift);
    const CPoint3f c14 = Moved(rzd::CJawCurve::StandardArchPoint(true, 13), angle, shift);
    CopingAt(3, c3);
    PonticAt(14, c14);
    ASSERT_TRUE(rzd::CreateJawCurve(rzf::IDentalFramework::GetFramework()));
    const rzd::CJawCurve& curve = Curve();
    // The curve has a point for each of the 16 arch positions, although two of them had a unit.
    ASSERT_EQ(curve.GetPoints().GetNumPts(), 16);
    EXPECT_LT(DistanceXY(curve.GetArchPoint(3), c3), 1e-3f);
    EXPECT_LT(DistanceXY(curve.GetArchPoint(14), c14), 1e-3f);
    // The rest of the arch moved with them.
    EXPECT_LT(DistanceXY(curve.GetArchPoint(8), Moved(rzd::CJawCurve::StandardArchPoint(true, 7), angle, shift)),
              1e-3f);
    // The length alone is checked here, not which way along the arch the direction points.
    const CPoint3f dir = curve.GetArchDirection(8);
    EXPECT_NEAR(dir.Mag(), 1.0f, 1e-4f);
}

// The reference tooth sits between the two pontics in number order but carries no unit. Pairing by
// running position instead of tooth number would match tooth 14 with the wrong arch point.
TEST_F(JawCurve, ToothOfAnotherKindDoesNotShiftThePairing)
{
    const CPoint3f shift(-4.0f, 2.0f, 0.0f);
    const CPoint3f c3 = rzd::CJawCurve::StandardArchPoint(false, 2) + shift;
    const CPoint3f c14 = rzd::CJawCurve::StandardArchPoint(false, 13) + shift;
    // The flag selects the table, not the tooth numbers: 3 and 14 are used with either flag, so it
    // has to agree with the false passed to StandardArchPoint above.
    builder.JawFlag(false);
    PonticAt(3, c3);
    builder.Tooth(rzf::eToothType::eReferenceTooth, 8);
    PonticAt(14, c14);
    ASSERT_TRUE(rzd::CreateJawCurve(rzf::IDentalFramework::GetFramework()));
    EXPECT_LT(DistanceXY(Curve().GetArchPoint(3), c3), 1e-3f);
    EXPECT_LT(DistanceXY(Curve().GetArchPoint(14), c14), 1e-3f);
}

TEST_F(JawCurve, UnitsOnTheirOwnArchPointsLeaveTheTable)
{
    for (bool jaw : {true, false}) {
        // A case accepts one curve, so each round builds a case of its own. The curve is therefore
        // read from this builder's framework and not from the fixture's.
        CaseBuilder again;
        again.JawFlag(jaw);
        for (int32_t number : {3, 14}) {
            rzf::ITooth* t = again.Tooth(rzf::eToothType::eRidgePonticTooth, number);
            again.Mesh(again.Pontic(t),
                       CaseBuilder::MakeSquare(rzd::CJawCurve::StandardArchPoint(jaw, number - 1), 2.0f, 2));
        }
        ASSERT_TRUE(rzd::CreateJawCurve(rzf::IDentalFramework::GetFramework()));
        auto* curve = dynamic_cast<rzd::CJawCurve*>(again.Framework().GetJawCurve());
        ASSERT_NE(curve, nullptr);
        for (int i = 0; i < 16; ++i) {
            // Here i is a table index from 0, not a tooth number, so both sides take it without
            // conversion.
            const CPoint3f p = curve->GetPoints().get_Pts(i), q = rzd::CJawCurve::StandardArchPoint(jaw, i);
            EXPECT_NEAR(p.get_x(), q.get_x(), 1e-4f) << jaw << " " << i;
            EXPECT_NEAR(p.get_y(), q.get_y(), 1e-4f) << jaw << " " << i;
            EXPECT_NEAR(p.get_z(), 0.0f, 1e-4f) << jaw << " " << i;
        }
    }
    // The loop compares the curve with the table and would not notice a changed table; these exact
    // values pin the first entry of each one.
    EXPECT_EQ(rzd::CJawCurve::StandardArchPoint(true, 0), CPoint3f(30.116749f, 21.0298f, 0));
    EXPECT_EQ(rzd::CJawCurve::StandardArchPoint(false, 0), CPoint3f(27.793814f, 22.35226f, 0));
}

TEST_F(JawCurve, TeethOfBothHalvesShareArchPositions)
{
    // Tooth numbers 17 to 32 run over the same 16 positions again: 5 - 1 = 4 and 21 - 17 = 4.
    EXPECT_EQ(rzd::CJawCurve::ArchIndex(5), 4);
    EXPECT_EQ(rzd::CJawCurve::ArchIndex(21), 4);
    EXPECT_EQ(rzd::CJawCurve::ArchIndex(1), 0);
    EXPECT_EQ(rzd::CJawCurve::ArchIndex(32), 15);
    // 0 and 33 are the nearest numbers outside 1 to 32; both are refused with code 2 instead of
    // being wrapped or clamped.
    EXPECT_EQ(CodeOf([] { rzd::CJawCurve::ArchIndex(0); }), 2);
    EXPECT_EQ(CodeOf([] { rzd::CJawCurve::ArchIndex(33); }), 2);
}

TEST_F(JawCurve, OneCurvePerCase)
{
    // A single unit is enough to place the arch.
    PonticAt(3, rzd::CJawCurve::StandardArchPoint(true, 2));
    ASSERT_TRUE(rzd::CreateJawCurve(rzf::IDentalFramework::GetFramework()));
    rzf::IJawCurve* first = Case().GetJawCurve();
    // The second creation is refused with code 1 and leaves the first curve in place, so pointers
    // to it stay good.
    EXPECT_EQ(CodeOf([] { rzd::CreateJawCurve(rzf::IDentalFramework::GetFramework()); }), 1);
    EXPECT_EQ(Case().GetJawCurve(), first);
    EXPECT_EQ(first->GetParent(), rzf::IDentalFramework::GetFramework());
}

TEST_F(JawCurve, ACaseWithoutUnitsGetsNone)
{
    builder.Tooth(rzf::eToothType::eReferenceTooth, 8);
    // A reference tooth is no unit, which gives code 33; a null framework gives code 3.
    EXPECT_EQ(CodeOf([] { rzd::CreateJawCurve(rzf::IDentalFramework::GetFramework()); }), 33);
    EXPECT_EQ(Case().GetJawCurve(), nullptr);
    EXPECT_EQ(CodeOf([] { rzd::CreateJawCurve(nullptr); }), 3);

    // A coping without margin data fails the model's check, and nothing is handed over either.
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    builder.Coping(t);
    // No points are passed for this margin, unlike in CopingAt, which gives its margin a ring.
    builder.Margin(t);
    EXPECT_EQ(CodeOf([] { rzd::CreateJawCurve(rzf::IDentalFramework::GetFramework()); }), 3);
    EXPECT_EQ(Case().GetJawCurve(), nullptr);
}

TEST_F(JawCurve, GivenEntitiesAreCopied)
{
    zr_test::ArchEntities arch;
    VUZ::CPointSet& points = arch.points;
    rzf::IDentalFramework* f = rzf::IDentalFramework::GetFramework();
    f->SetJawCurve(new rzd::CJawCurve(f, &points, &arch.curve));
    // The source set grows after the hand-over. A curve still reading that set would report the
    // extra point.
    points.Modify.AddPoint(CPoint3f(), false);
    EXPECT_EQ(Curve().GetPoints().GetNumPts(), 16);
    EXPECT_NEAR(DistanceXY(Curve().GetArchPoint(1), rzd::CJawCurve::StandardArchPoint(true, 0)), 0.0f, 1e-6f);
}

} // namespace
