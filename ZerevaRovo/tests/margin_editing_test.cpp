// Margin editing on a section set: detection, limits, moves, fills, nudges, validity, the
// wax-up's margin kept above its base, and the two margin searches on hand-made profiles.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/MarginEditing.h"
#include "support/core_case.h"
#include "support/unit_meshes.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <cmath>

namespace {

using namespace zr_test::core_names;

using zr_test::SectionDirection;

// Fixture with one coping tooth, its preparation mesh, a margin line and the section set cut from
// the mesh. The margin is held twice: as an index in each of the 210 sections, and as a record of
// 211 points on the margin line whose last point repeats the first. Tests edit through the set and
// read both sides back.
class MarginCase : public zr_test::CoreCase {
protected:
    MarginCase()
    {
        // The core has to be initialised before it can be fetched, and the preparation needs its
        // mesh before sections are made from it.
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
        tooth = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
        prep = builder.Preparation(tooth);
        margin = builder.Margin(tooth);
        rzd::SetMainMesh(prep, zr_test::NewPreparation(2.0, 3.0, 48, 12));
        EXPECT_TRUE(core->CreateSectionSet(prep));
        set = static_cast<rzd::CSectionSet*>(prep->GetSectionSet());
    }

    // The seed on the shoulder's inner edge, in section 0.
    VUZ::CPoint3f Seed() const { return set->GetCentre() + VUZ::CPoint3f(0.0f, 2.0f, 0.0f); }

    void Detect()
    {
        VUZ::CPoint3f seed = Seed();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(set->DetectMargin(&seed));
    }

    std::array<int32_t, 210> Indices()
    {
        // The set writes one index per section into the caller's buffer, which must have room for
        // 210.
        std::array<int32_t, 210> out{};
        EXPECT_TRUE(set->GetMarginIndices(out.data()));
        return out;
    }

    void SetAll(int32_t index)
    {
        std::array<int32_t, 210> all;
        // A uniform index gives a test a known start. It survives unchanged only if it lies within
        // the section limits: 120 needs sections of at least 131 points.
        all.fill(index);
        set->SetMarginIndices(all);
    }

    // The result is a view of the margin's own points, not a snapshot: writing through its data
    // changes the margin, as the validity test does.
    rzf::PointArray<VUZ::CPoint3f> Record() const { return PointsOf(*margin); }
    static rzf::PointArray<VUZ::CPoint3f> PointsOf(rzf::IMarginLine& line)
    {
        // The margin must already hold its point data, since the result of the cast is used
        // directly.
        return dynamic_cast<rzd::ISharedMargin*>(line.GetMetaData(rzf::eMetaDataType::ePointFlagData))->GetPoints();
    }

    // A wax-up preparation on the tooth with a margin line of its own; the test makes its section
    // set and gives the preparation the tooth's margin back before the wax-up's goes.
    struct WaxUp {
        rzf::IPreparation* prep = nullptr;
        // Freed with the struct, while the preparation comes from the builder and keeps a plain
        // pointer to it.
        std::unique_ptr<rzf::IMarginLine> margin;
    };
    WaxUp MakeWaxUp()
    {
        WaxUp w;
        w.prep = builder.Preparation(tooth, rzf::eElementType::eWaxPrepOfTooth);
        rzd::SetMainMesh(w.prep, zr_test::NewPreparation(2.3, 3.3, 48, 12));
        w.margin = std::make_unique<rzf::IMarginLine>(tooth);
        // The link is set in both directions, so the margin finds its preparation and the
        // preparation its margin.
        w.margin->SetPreparation(w.prep);
        w.prep->SetMarginLine(w.margin.get());
        return w;
    }

    rzd::IDentalCore* core = nullptr;
    rzf::ITooth* tooth = nullptr;
    rzf::IPreparation* prep = nullptr;
    rzf::IMarginLine* margin = nullptr;
    rzd::CSectionSet* set = nullptr;
};

TEST_F(MarginCase, DetectionClosesTheLoopWithinTheLimits)
{
    int32_t none[210];
    // Before detection there is no margin, so the call returns false and the buffer is not read.
    EXPECT_FALSE(set->GetMarginIndices(none));
    Detect();
    const rzf::PointArray<VUZ::CPoint3f> rec = Record();
    ASSERT_EQ(rec.count, 211);
    EXPECT_EQ(rec.data[210], rec.data[0]);
    const std::array<int32_t, 210> idx = Indices();
    for (int r = 0; r < 210; ++r) {
        const rzf::sHalfSection& s = set->GetSections()[r];
        // Ten points stay free at each end of a section: with 200 points the margin may lie from
        // 10 to 189.
        ASSERT_GE(idx[r], 10) << r;
        ASSERT_LE(idx[r], s.NumPts - 11) << r;
        // Exact equality holds because a margin point is one of the section's own points, not a
        // value interpolated between two.
        ASSERT_EQ(rec.data[r], s.Pts[idx[r]]) << r;
        // The fan is round: every section finds its margin at the same height.
        ASSERT_NEAR(rec.data[r].get_z(), rec.data[0].get_z(), 0.05f) << r;
    }
    EXPECT_TRUE(set->IsMarginValid());
    VUZ::CPoint3f seed = Seed();
    // The set refuses to detect over an existing margin, whereas the core's call in the next test
    // returns true and keeps what is there.
    EXPECT_EQ(CodeOf([&] { set->DetectMargin(&seed); }), X::eInvalidOperation);
}

TEST_F(MarginCase, TheCoreDetectsOnlyAnEmptyMarginBeforeTheCoping)
{
    VUZ::CPoint3f seed = Seed();
    ASSERT_TRUE(core->DetectMarginLine(&seed, 3));
    const rzf::PointArray<VUZ::CPoint3f> first = Record();
    ASSERT_TRUE(core->DetectMarginLine(&seed, 3));
    // This compares pointers: the second call succeeded without replacing the record.
    EXPECT_EQ(Record().data, first.data);

    // The margin is emptied first, so the refusal below comes from the defined coping and not from
    // a margin already present.
    margin->ClearMetaData(rzf::eMetaDataType::ePointFlagData);
    rzf::ICoping* coping = builder.Coping(tooth);
    coping->SetDefined(true);
    EXPECT_EQ(CodeOf([&] { core->DetectMarginLine(&seed, 3); }), X::eInvalidOperation);
    EXPECT_FALSE(margin->IsSpecificMetadataLoaded(rzf::eMetaDataType::ePointFlagData));
}

TEST_F(MarginCase, IndicesAreBroughtIntoTheSectionAndClamped)
{
    Detect();
    // A reference, because the point count is changed below in the set's own section.
    rzf::sHalfSection& s7 = set->GetSections()[7];
    std::array<int32_t, 210> wild;
    for (int r = 0; r < 210; ++r)
        wild[r] = r % 2 ? -5 : 100000;
    // Odd sections ask for -5 and get 10, even ones ask for 100000 and get their last allowed
    // index.
    set->SetMarginIndices(wild);
    std::array<int32_t, 210> idx = Indices();
    for (int r = 0; r < 210; ++r)
        ASSERT_EQ(idx[r], r % 2 ? 10 : set->GetSections()[r].NumPts - 11) << r;
    EXPECT_EQ(Record().data[210], Record().data[0]);

    // A section of 20 points gets 9: the upper bound is applied last.
    const int32_t kept = s7.NumPts;
    // The limits cross here: 15 passes the lower bound of 10, then the upper bound 20 - 11 = 9
    // cuts it to 9. With the bounds in the other order the result would be 10.
    s7.NumPts = 20;
    SetAll(15);
    EXPECT_EQ(s7.MarginIndex, 9);
    s7.NumPts = kept;

    struct Move {
        int32_t from;
        bool up;
        int32_t to; // -1: NumPts - 11
    };
    const int32_t n0 = set->GetSections()[0].NumPts;
    // Moving up lowers the index: 100 - 60 = 40, while 65 - 60 = 5 is raised to 10. Moving down
    // from NumPts - 20 would end 40 past the count and stops at NumPts - 11.
    const Move moves[] = {{100, true, 40}, {65, true, 10}, {n0 - 20, false, -1}};
    for (const Move& m : moves) {
        SetAll(m.from);
        ASSERT_TRUE(set->MoveMargin(m.up, 60));
        EXPECT_EQ(set->GetSections()[0].MarginIndex, m.to < 0 ? n0 - 11 : m.to) << m.from;
    }
}

TEST_F(MarginCase, PointsFillTheSectionsBetweenCloseNeighbours)
{
    Detect();
    struct Row {
        int a, b;
        std::vector<int> filled;
    };
    // Sections 10 and 15 are close enough for the four between them to be filled; 10 and 40 are
    // not. The last row crosses the seam, so the fill has to run 209, 0, 1.
    const Row rows[] = {{10, 15, {11, 12, 13, 14}}, {10, 40, {}}, {208, 2, {209, 0, 1}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.a);
        // The start index is far from 60, so a section touched by the fill stands out.
        SetAll(120);
        const rzf::sHalfSection& sa = set->GetSections()[row.a];
        const rzf::sHalfSection& sb = set->GetSections()[row.b];
        // The points are taken from the sections themselves, so these two must come back with
        // exactly index 60.
        VUZ::CPoint3f pts[2] = {sa.Pts[60], sb.Pts[60]};
        rzf::PointArray<VUZ::CPoint3f> given{2, pts};
        ASSERT_TRUE(set->SetMarginFromPoints(&given));
        const std::array<int32_t, 210> idx = Indices();
        EXPECT_EQ(idx[row.a], 60);
        EXPECT_EQ(idx[row.b], 60);
        int changed = 0;
        for (int r = 0; r < 210; ++r)
            if (r != row.a && r != row.b && idx[r] != 120) {
                ++changed;
                EXPECT_NE(std::find(row.filled.begin(), row.filled.end(), r), row.filled.end()) << r;
                EXPECT_NEAR(idx[r], 60, 3) << r;
            }
        // Each changed section was found in the expected list above; the equal count shows that
        // none of that list was missed.
        EXPECT_EQ(changed, static_cast<int>(row.filled.size()));
    }
}

TEST_F(MarginCase, NudgeMovesTheSpanInsideItsEnds)
{
    Detect();
    SetAll(100);
    // A point out from the centre in the direction of section 30, which makes that section the
    // middle of the span.
    VUZ::CPoint3f at30 = set->GetCentre() + SectionDirection(30);
    ASSERT_TRUE(set->SetPartSpanAtPoint(&at30));
    ASSERT_TRUE(set->ResizePartSpan(24, false)); // (19, 41)
    ASSERT_TRUE(set->NudgePartSpan(true, 20));
    const std::array<int32_t, 210> idx = Indices();
    for (int r = 0; r < 210; ++r) {
        // The middle sections must move up by more than 10 of the 20 asked for, and those outside
        // the span must not move. Sections 19 to 23 and 37 to 41, where the span ends, are left
        // unchecked.
        if (r >= 24 && r <= 36)
            EXPECT_LT(idx[r], 90) << r;
        else if (r < 19 || r > 41) {
            EXPECT_EQ(idx[r], 100) << r;
        }
    }
    // Without a span there is nothing to nudge, and the call is refused instead of moving the
    // whole margin.
    set->ClearPartSpan();
    EXPECT_EQ(CodeOf([&] { set->NudgePartSpan(true, 1); }), X::eInvalidSituation);
}

TEST_F(MarginCase, ValidityWantsLengthAndNoKinks)
{
    Detect();
    ASSERT_TRUE(set->IsMarginValid());
    rzf::PointArray<VUZ::CPoint3f> rec = Record();
    const VUZ::CPoint3f kept = rec.data[50];
    // Lifting one point by 1 makes the loop longer, not shorter, so it is the kink that fails the
    // check.
    rec.data[50] = rec.data[50] + VUZ::CPoint3f(0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(set->IsMarginValid());
    rec.data[50] = kept;

    // A margin of length 4 or less.
    for (int i = 0; i <= 210; ++i)
        rec.data[i] = VUZ::CPoint3f(0.5f, 0.0f, 0.0f) * static_cast<float>(std::cos(i * 0.0299f)) +
                      VUZ::CPoint3f(0.0f, 0.5f, 0.0f) * static_cast<float>(std::sin(i * 0.0299f));
    // The points follow a circle of radius 0.5: 210 steps of 0.0299 make 6.279 of the full 6.283
    // radians, about 3.14 in length. The line is smooth, so its length is what fails.
    EXPECT_FALSE(set->IsMarginValid());
}

TEST_F(MarginCase, AWaxUpMarginNeverLiesBelowItsBase)
{
    Detect();
    const WaxUp waxUp = MakeWaxUp();
    rzf::IPreparation* wax = waxUp.prep;
    ASSERT_TRUE(core->CreateSectionSet(wax));
    auto* waxSet = static_cast<rzd::CSectionSet*>(wax->GetSectionSet());
    VUZ::CPoint3f seed = waxSet->GetCentre() + VUZ::CPoint3f(0.0f, 2.0f, 1.5f);
    ASSERT_TRUE(waxSet->DetectMargin(&seed));
    // 400 steps down is far more than is needed to reach the base, so the result shows where the
    // move is held back.
    ASSERT_TRUE(waxSet->MoveMargin(false, 400));
    const rzf::PointArray<VUZ::CPoint3f> base = Record();
    const rzf::PointArray<VUZ::CPoint3f> up = PointsOf(*waxUp.margin);
    // Section r of the wax-up is compared with section r of the base, with a small allowance for
    // rounding.
    for (int r = 0; r < 210; ++r)
        ASSERT_GE(up.data[r].get_z(), base.data[r].get_z() - 1e-4f) << r;
    wax->SetMarginLine(margin);
}

TEST_F(MarginCase, AWaxUpCopiesItsBaseMarginOnce)
{
    const WaxUp waxUp = MakeWaxUp();
    rzf::IPreparation* wax = waxUp.prep;
    ASSERT_TRUE(core->CreateSectionSet(wax));
    rzf::ISectionSet* waxSet = wax->GetSectionSet();
    // No base margin yet.
    EXPECT_EQ(CodeOf([&] { waxSet->CopyMarginFromBase(tooth); }), X::eInvalidSituation);
    Detect();
    // A forbidden copy gives the same code as a missing base margin, so the base is detected first
    // to make the flag the sole cause.
    tooth->SetCanCopyMarginFromBase(false);
    EXPECT_EQ(CodeOf([&] { waxSet->CopyMarginFromBase(tooth); }), X::eInvalidSituation);
    tooth->SetCanCopyMarginFromBase(true);
    ASSERT_TRUE(waxSet->CopyMarginFromBase(tooth));
    const rzf::PointArray<VUZ::CPoint3f> up = PointsOf(*waxUp.margin);
    ASSERT_EQ(up.count, 211);
    EXPECT_EQ(up.data[210], up.data[0]);
    for (int r = 0; r < 210; ++r)
        ASSERT_GE(up.data[r].get_z(), Record().data[r].get_z() - 1e-4f) << r;
    // The first copy gave the wax-up a margin, and a second one does not overwrite it.
    EXPECT_EQ(CodeOf([&] { waxSet->CopyMarginFromBase(tooth); }), X::eInvalidOperation);
    wax->SetMarginLine(margin);
}

TEST_F(MarginCase, PlaneMarginsAndReloadedMarginsSetTheIndices)
{
    // No detection is needed first: the plane alone gives each section its margin point, here at
    // height 0.5.
    ASSERT_TRUE(set->SetMarginFromPlane(VUZ::CPoint3f(0, 0, 0.5f), VUZ::CPoint3f(0, 0, 1)));
    const rzf::PointArray<VUZ::CPoint3f> rec = Record();
    ASSERT_EQ(rec.count, 211);
    for (int r = 0; r <= 210; ++r)
        ASSERT_NEAR(rec.data[r].get_z(), 0.5f, 0.02f) << r;
    EXPECT_EQ(CodeOf([&] { set->SetMarginFromPlane(VUZ::CPoint3f(), VUZ::CPoint3f(0, 0, 1)); }), X::eInvalidSituation);

    // Saved and loaded again, the margin gives every section its index back.
    const std::array<int32_t, 210> before = Indices();
    // The process id in the name keeps test runs going on side by side from writing to the same
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zr_margin_" + std::to_string(::getpid()) + ".asd")).string();
    margin->SetFilePath(path.c_str());
    ASSERT_TRUE(core->SaveElement(margin));
    // The margin in memory is changed after saving, so the old indices can come back only from the
    // file.
    SetAll(100);
    ASSERT_TRUE(core->LoadElement(margin));
    EXPECT_EQ(Indices(), before);
    std::filesystem::remove(path);
}

// ---- the searches on hand-made profiles ----

// A profile in the plane x = 0 rising with z; y from the function of the point index.
template <class F>
std::vector<VUZ::CPoint3f> Profile(int count, float dz, F y)
{
    std::vector<VUZ::CPoint3f> pts;
    for (int i = 0; i < count; ++i)
        pts.emplace_back(0.0f, y(i), dz * static_cast<float>(i));
    return pts;
}

rzf::sHalfSection SectionOver(std::vector<VUZ::CPoint3f>& pts)
{
    // The section borrows the vector's storage, so the vector must outlive it and must not be
    // resized meanwhile.
    rzf::sHalfSection s;
    s.NumPts = static_cast<int32_t>(pts.size());
    s.Pts = pts.data();
    return s;
}

TEST(MarginSearches, TiltSearchPeaksAndFallsBackToTheHorizontal)
{
    const VUZ::CPoint3f centre;
    // A bump at the seed: a peak at once.
    std::vector<VUZ::CPoint3f> bump = Profile(11, 0.1f, [](int i) { return 1.0f - 0.1f * std::abs(i - 5); });
    // Width falls by 0.1 per point on both sides of index 5, so the seed itself is the peak.
    EXPECT_EQ(rzd::FindMarginByTilt(SectionOver(bump), centre, bump[5], 50, 60.0f), 5);

    // A steep wall with a small ledge: no peak at 60 degrees, the ledge at 90.
    std::vector<VUZ::CPoint3f> wall = Profile(30, 1.0f, [](int i) { return i == 8 ? 1.05f : 1.0f; });
    // The ledge stands out by 0.05 while the wall rises 1 per point, about 3 degrees off the
    // vertical. Starting from point 5, the search has to go on to 8.
    EXPECT_EQ(rzd::FindMarginByTilt(SectionOver(wall), centre, wall[5], 50, 60.0f), 8);

    // A straight wall: no peak either way, the closest point.
    std::vector<VUZ::CPoint3f> straight = Profile(30, 1.0f, [](int) { return 1.0f; });
    EXPECT_EQ(rzd::FindMarginByTilt(SectionOver(straight), centre, straight[12], 50, 60.0f), 12);
}

TEST(MarginSearches, SlopeSearchStaysInsideTheSection)
{
    // A straight slope everywhere below the threshold: the walk leaves the section, the closest
    // point stands.
    std::vector<VUZ::CPoint3f> flat = Profile(40, 0.01f, [](int i) { return 0.1f * static_cast<float>(i); });
    // The profile climbs 0.01 for each 0.1 outwards, a slope of 0.1 against the threshold of 0.17.
    // The seeds include the first and last points, where a walk without bounds would read outside
    // the array.
    for (int k : {0, 3, 20, 37, 39})
        EXPECT_EQ(rzd::FindMarginBySlope(SectionOver(flat), flat[k], 100, 0.17), k) << k;
}

} // namespace
