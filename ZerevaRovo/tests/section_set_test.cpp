// The section set: the fan of 210 radial sections of a preparation, its point and direction
// lookups, its build failures and its two spans.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/SectionSet.h"
#include "support/core_case.h"
#include "support/unit_meshes.h"

#include <cmath>

namespace {

using namespace zr_test::core_names;

using zr_test::SectionDirection;

class SectionSetCase : public zr_test::CoreCase {
protected:
    SectionSetCase()
    {
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
        tooth = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
        prep = builder.Preparation(tooth);
        margin = builder.Margin(tooth);
        rzd::SetMainMesh(prep, zr_test::NewPreparation(2.0, 3.0, 48, 12, 1.0f, -2.0f));
    }

    rzd::CSectionSet& Built()
    {
        if (!prep->GetSectionSet()) {
            EXPECT_TRUE(core->CreateSectionSet(prep));
        }
        return *static_cast<rzd::CSectionSet*>(prep->GetSectionSet());
    }

    rzd::IDentalCore* core = nullptr;
    rzf::ITooth* tooth = nullptr;
    rzf::IPreparation* prep = nullptr;
    rzf::IMarginLine* margin = nullptr;
};

TEST_F(SectionSetCase, TheFanHas210SectionsTurningClockwiseFromPlusY)
{
    rzd::CSectionSet& set = Built();
    ASSERT_EQ(set.GetNumSections(), 210);
    const VUZ::CPoint3f c = set.GetCentre();
    EXPECT_NEAR(c.get_x(), 1.0f, 1e-3f);
    EXPECT_NEAR(c.get_y(), -2.0f, 1e-3f);
    for (int r : {0, 53, 105, 150}) {
        SCOPED_TRACE(r);
        const rzf::sHalfSection& s = set.GetSections()[r];
        ASSERT_GE(s.NumPts, 20);
        EXPECT_EQ(s.MarginIndex, -1);
        const VUZ::CPoint3f dir = SectionDirection(r);
        for (int i = 0; i < s.NumPts; ++i) {
            const VUZ::CPoint3f v = s.Pts[i] - c;
            // In the half-plane of the section's direction.
            ASSERT_NEAR(v.get_x() * dir.get_y() - v.get_y() * dir.get_x(), 0.0f, 1e-3f) << i;
            ASSERT_GE(v.get_x() * dir.get_x() + v.get_y() * dir.get_y(), -1e-3f) << i;
        }
        EXPECT_EQ(set.GetSectionIndex(&s), r);
        // Unit normals in the section's plane, tilted from +Z by their angle (the cut repeats the
        // apex, where the normal is zero).
        for (int i = 1; i + 1 < s.NumPts; ++i) {
            const VUZ::CPoint3f n = s.Normals[i].Dir;
            if (s.Pts[i - 1] == s.Pts[i] || s.Pts[i] == s.Pts[i + 1])
                continue;
            ASSERT_NEAR(n.get_x() * n.get_x() + n.get_y() * n.get_y() + n.get_z() * n.get_z(), 1.0f, 1e-4f) << i;
            ASSERT_NEAR(n.get_x() * dir.get_y() - n.get_y() * dir.get_x(), 0.0f, 1e-3f) << i;
            ASSERT_NEAR(std::cos(s.Normals[i].TiltAngle * 3.14159265f / 180.0f), n.get_z(), 1e-4f) << i;
        }
    }
    EXPECT_EQ(CodeOf([&] { set.GetSection(210); }), X::eInvalidPtrExp);
    EXPECT_EQ(CodeOf([&] { set.GetSection(-1); }), X::eInvalidPtrExp);
    EXPECT_FALSE(set.CanSave());
}

TEST_F(SectionSetCase, PointsAndDirectionsFindTheirSections)
{
    rzd::CSectionSet& set = Built();
    const VUZ::CPoint3f c = set.GetCentre();
    struct Row {
        float dx, dy;
        int section;
    };
    const Row rows[] = {{0, 1, 0},
                        {0, -1, 105},
                        {1, 0, 53},
                        {-0.001f, 1, 0},
                        {SectionDirection(10).get_x(), SectionDirection(10).get_y(), 10}};
    for (const Row& r : rows)
        EXPECT_EQ(set.SectionOfPoint(c + VUZ::CPoint3f(r.dx, r.dy, 0.7f)), r.section) << r.dx << " " << r.dy;
    EXPECT_EQ(CodeOf([&] { set.SectionOfPoint(VUZ::CPoint3f(c.get_x(), c.get_y(), 5.0f)); }), X::eInvalidSituation);

    int32_t first = -1, second = -1;
    VUZ::CPoint3f up(0, 1, 0);
    ASSERT_TRUE(set.GetSectionPair(&up, &first, &second));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 105);
    VUZ::CPoint3f none(0, 0, 1);
    EXPECT_EQ(CodeOf([&] { set.GetSectionPair(&none, &first, &second); }), X::eInvalidSituation);
}

TEST_F(SectionSetCase, PartSpanIsCentredResizedAndShifted)
{
    rzd::CSectionSet& set = Built();
    const VUZ::CPoint3f c = set.GetCentre();
    EXPECT_FALSE(set.ResizePartSpan(1, true));
    EXPECT_FALSE(set.ShiftPartSpan(1, true));

    VUZ::CPoint3f at200 = c + SectionDirection(200);
    ASSERT_TRUE(set.SetPartSpanAtPoint(&at200));
    EXPECT_EQ(set.GetPartSpan().Start, 165);
    EXPECT_EQ(set.GetPartSpan().End, 25);
    VUZ::CPoint3f at10 = c + SectionDirection(10);
    ASSERT_TRUE(set.SetPartSpanAtPoint(&at10));
    EXPECT_EQ(set.GetPartSpan().Start, 185);
    EXPECT_EQ(set.GetPartSpan().End, 45);
    EXPECT_EQ(set.GetPartSpanWidth(), -140);

    EXPECT_FALSE(set.ResizePartSpan(70, true)); // would reach 210
    EXPECT_TRUE(set.ResizePartSpan(24, false)); // 70 -> 22
    EXPECT_FALSE(set.ResizePartSpan(1, false)); // 22 -> 20 is too narrow
    EXPECT_EQ(set.GetPartSpan().Start, 209);
    EXPECT_EQ(set.GetPartSpan().End, 21);
    EXPECT_TRUE(set.ShiftPartSpan(3, true));
    EXPECT_EQ(set.GetPartSpan().Start, 2);
    EXPECT_EQ(set.GetPartSpan().End, 24);
    set.ClearPartSpan();
    EXPECT_FALSE(set.ShiftPartSpan(1, false));
}

TEST_F(SectionSetCase, CollarSpanLivesInTheMarginsRecord)
{
    rzd::CSectionSet& set = Built();
    rzf::sCollarZone zone;
    zone.Height = 0.7f;
    margin->SetCollarZone(zone);
    EXPECT_FALSE(set.ShiftCollarSpan(2, true));
    EXPECT_FALSE(set.ResizeCollarSpan(2, true));
    EXPECT_EQ(margin->GetCollarZone().StartIndex, -1);
    EXPECT_EQ(margin->GetCollarZone().Height, 0.7f);

    VUZ::CPoint3f at10 = set.GetCentre() + SectionDirection(10);
    ASSERT_TRUE(set.SetCollarSpanAtPoint(&at10));
    ASSERT_TRUE(set.ShiftCollarSpan(5, false));
    EXPECT_EQ(margin->GetCollarZone().StartIndex, 180);
    EXPECT_EQ(margin->GetCollarZone().EndIndex, 40);
    EXPECT_EQ(margin->GetCollarZone().Height, 0.7f);

    // A collar the margin line reports closed is narrowed but not widened.
    margin->CloseCollar();
    EXPECT_FALSE(set.ResizeCollarSpan(2, true));
    EXPECT_EQ(margin->GetCollarZone().StartIndex, 180);
    EXPECT_TRUE(set.ResizeCollarSpan(2, false));
    EXPECT_EQ(margin->GetCollarZone().StartIndex, 182);
    EXPECT_EQ(margin->GetCollarZone().EndIndex, 38);
    margin->OpenCollar();
    EXPECT_TRUE(set.ResizeCollarSpan(2, true));
    EXPECT_EQ(margin->GetCollarZone().StartIndex, 180);
}

TEST_F(SectionSetCase, UnwaxedCustomAbutmentPreparationGetsNoSections)
{
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::eCustomAbutmentTooth, 8);
    rzf::IPreparation* base = builder.Preparation(t, rzf::eElementType::eCustomAbutmentBasePrep);
    builder.Margin(t);
    rzd::SetMainMesh(base, zr_test::NewPreparation());
    ASSERT_TRUE(core->CreateSectionSet(base));
    EXPECT_EQ(base->GetSectionSet()->GetNumSections(), 0);
    EXPECT_EQ(CodeOf([&] { base->GetSectionSet()->GetSections(); }), X::eInvalidPtrExp);
}

TEST_F(SectionSetCase, AFailedBuildKeepsTheOldSet)
{
    rzf::ISectionSet* old = &Built();
    // A dome too small for 20 points a section.
    rzd::SetMainMesh(prep, zr_test::NewPreparation(0.1, 0.15, 24, 4));
    EXPECT_EQ(CodeOf([&] { core->CreateSectionSet(prep); }), X::eInvalidSituation);
    EXPECT_EQ(prep->GetSectionSet(), old);

    // A waxed preparation of a full wax-up case clears its meta data.
    rzf::IPreparation* wax = builder.Preparation(tooth, rzf::eElementType::eWaxPrepOfTooth);
    rzd::SetMainMesh(wax, zr_test::NewPreparation(0.1, 0.15, 24, 4));
    EXPECT_EQ(CodeOf([&] { core->CreateSectionSet(wax); }), X::eInvalidSituation);
    EXPECT_GT(wax->GetNumOfMetaData(), 0);
    builder.FullWaxup();
    EXPECT_EQ(CodeOf([&] { core->CreateSectionSet(wax); }), X::ePartitionSetInvalid);
    EXPECT_EQ(wax->GetNumOfMetaData(), 0);
    EXPECT_EQ(wax->GetSectionSet(), nullptr);
}

TEST_F(SectionSetCase, AShortFirstPolylineIsReplacedByTheLongest)
{
    // Two walls across the cut plane x = 0: a low one (0.18 high, cut first) and a tall one of
    // two quads, whose cut has more points.
    std::unique_ptr<VUZ::CTriangulation> walls(
        CaseBuilder::MakeMesh({{-1, 1, 0},
                               {1, 1, 0},
                               {1, 1, 0.18f},
                               {-1, 1, 0.18f},
                               {-1, 2, 0},
                               {1, 2, 0},
                               {1, 2, 0.5f},
                               {-1, 2, 0.5f},
                               {1, 2, 1},
                               {-1, 2, 1}},
                              {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 7, 6, 8, 7, 8, 9}));
    rzd::CSectionSet& set = Built();
    VUZ::CPointSet out(static_cast<addin_test::PtsHeader*>(nullptr));
    ASSERT_TRUE(set.CutSection(VUZ::CPlane3f({0, 0, 0}, {1, 0, 0}), VUZ::CPlane3f({0, 0, 0}, {0, 1, 0}), *walls, &out));
    ASSERT_EQ(out.GetNumSec(), 1);
    EXPECT_GE(out.GetNumPts(), 50);
    for (int i = 0; i < out.GetNumPts(); ++i)
        ASSERT_NEAR(out.GetHead()->get_Pts(i).get_y(), 2.0f, 1e-4f);

    // The low wall alone stays short: the cut fails.
    std::unique_ptr<VUZ::CTriangulation> low(
        CaseBuilder::MakeMesh({{-1, 1, 0}, {1, 1, 0}, {1, 1, 0.18f}, {-1, 1, 0.18f}}, {0, 1, 2, 0, 2, 3}));
    EXPECT_FALSE(set.CutSection(VUZ::CPlane3f({0, 0, 0}, {1, 0, 0}), VUZ::CPlane3f({0, 0, 0}, {0, 1, 0}), *low, &out));
}

} // namespace
