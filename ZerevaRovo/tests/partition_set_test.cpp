// The partition set of a full wax-up: the outline polygon and its tests, the two edit checks,
// unit locks, the set's file, and the partition of the generated three-unit bridge.
#include "ZerevaRovo/PartitionSet.h"
#include "ZerevaRovo/tests/support/bridge_case.h"

#include "VUZ/Support/General/Parsers/PointSetParser.h"

#include <cmath>
#include <vector>

namespace partition_set_test {
namespace {

using VUZ::CPoint3f;
using zr_test::CodeOf;
namespace rzf = zr_test::rzf;
namespace rzd = zr_test::rzd;

// The points lie at z = 3 while the tests below ask about points at z = 0, so the hits they expect
// hold only when the polygon works in x and y and ignores height.
std::vector<CPoint3f> Circle(int n, float radius = 10.0f)
{
    return zr_test::Ring(CPoint3f(0.0f, 0.0f, 3.0f), radius, n);
}

// The result is a view of the vector's own storage, so the vector must outlive it and must not
// grow while it is in use. The non-const reference keeps temporaries out.
rzf::PointArray<CPoint3f> ArrayOf(std::vector<CPoint3f>& pts)
{
    rzf::PointArray<CPoint3f> a;
    a.count = static_cast<int32_t>(pts.size());
    a.data = pts.data();
    return a;
}

// The count lives with the test, which can read it without keeping hold of the observer.
struct UnlockCounter : rzf::IToothObserver {
    explicit UnlockCounter(int* calls) : calls(calls) {}
    void OnPartitionSetUnLocked(int) override { ++*calls; }
    int* calls;
};

// The fixture takes the set's pointer once, in its constructor. A test that calls
// CreatePartitionSet again must fetch the new one through Set(), because the waxup then holds
// another object.
class PartitionSet : public zr_test::BridgeCase {
protected:
    PartitionSet()
    {
        // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(core->CreatePartitionSet(waxup));
        set = Set();
    }
    void Outline(int n)
    {
        std::vector<CPoint3f> pts = Circle(n);
        // The expected answer is part of the helper: an outline of 59 points must be refused and
        // one of 60 taken, so callers on either side of the limit can use it.
        EXPECT_EQ(set->SetOutlinePoints(ArrayOf(pts)), n >= 60);
    }
    // An edit of the kind with the points as x, y, z.
    bool PointEdit(int kind, const std::vector<CPoint3f>& pts)
    {
        // The floats are kept in a member because the edit carries a bare pointer to them, which
        // must stay valid for the whole call.
        points = Flatten(pts);
        return set->CheckPointEditBreach({kind, points.data(), kTeeth[0], &status});
    }
    // The tooth is a parameter here because the boundary check also weighs on which side of the
    // gap the unit's centre lies.
    bool BoundaryEdit(int kind, const std::vector<CPoint3f>& pts, int32_t tooth = kTeeth[0])
    {
        points = Flatten(pts);
        return set->CheckBoundaryEditBreach({kind, points.data(), tooth, &status});
    }
    // Three floats go in for each point and no count is passed beside the pointer, so callers must
    // supply the right number themselves: the point edits below send five points, the boundary
    // edits six.
    static std::vector<float> Flatten(const std::vector<CPoint3f>& pts)
    {
        std::vector<float> f;
        for (const CPoint3f& p : pts)
            f.insert(f.end(), {p.x, p.y, p.z});
        return f;
    }
    // The gap sides at x = -2 and -2 + width, the outline ends at y = end0 and end1.
    std::vector<CPoint3f> Gap(float width, float end0 = 2.5f, float end1 = -2.5f) const
    {
        const float a = -2.0f, b = -2.0f + width;
        // The order matters: first the two outline ends, then the near side from y = 2 to -2, then
        // the far side. Gap(0.5f) puts the sides at x = -2 and x = -1.5.
        return {{a, end0, 0}, {a, end1, 0}, {a, 2, 0}, {a, -2, 0}, {b, 2, 0}, {b, -2, 0}};
    }

    rzd::CPartitionSet* set = nullptr;
    std::vector<float> points;
    // The checks below expect kinds 0, 1 and 2, so a Kind still at 7 after a call shows that the
    // check did not write it.
    rzf::sPartitionSetBreachStatus status{0, 7};
};

TEST_F(PartitionSet, OutlinesOfFewerThanSixtyPointsMakeNoPolygon)
{
    struct Row {
        int points, edges;
    };
    // From 60 points on, the polygon has half as many edges as points, rounded down: 60 and 61
    // give 30, 62 gives 31. The 59 points are still stored although they make no polygon. A new
    // set for each row keeps the row before from showing through.
    for (const Row& row : {Row{59, 0}, Row{60, 30}, Row{61, 30}, Row{62, 31}}) {
        ASSERT_TRUE(core->CreatePartitionSet(waxup));
        set = Set();
        Outline(row.points);
        EXPECT_EQ(set->GetOutline().GetNumEdges(), row.edges) << row.points;
        EXPECT_EQ(set->GetOutlinePoints().count, row.points) << row.points;
        // Inside tests need more than 30 edges.
        EXPECT_EQ(set->GetOutline().Contains(CPoint3f(0.3f, 0.7f, 0)), row.edges > 30) << row.points;
        // This point is inside the box of the circle, which reaches 10 each way, but about 14 from
        // the centre, so a test of the box alone would wrongly take it.
        EXPECT_FALSE(set->GetOutline().Contains(CPoint3f(9.9f, 9.9f, 0))) << row.points;
        // The first point lies outside at x = 20 and the others close to the centre. The breach
        // must follow the same limit of more than 30 edges as the inside test: no breach at 60
        // points, a breach at 62.
        EXPECT_EQ(PointEdit(5, {{20, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}), row.edges > 30) << row.points;
    }
}

TEST_F(PartitionSet, SegmentsCrossOnlyFromInsideTheBox)
{
    Outline(62);
    const rzd::COutlinePolygon& o = set->GetOutline();
    // This segment passes right through the circle, yet counts nothing because it starts outside
    // the box. The direction of a segment therefore matters to callers.
    EXPECT_FALSE(o.Crosses(CPoint3f(-20, 0, 0), CPoint3f(20, 0, 0)));
    EXPECT_EQ(o.CountCrossings(CPoint3f(-20, 0, 0), CPoint3f(20, 0, 0)), 0);
    EXPECT_TRUE(o.Crosses(CPoint3f(0, 0, 0), CPoint3f(20, 0, 0)));
    // From a corner of the box, inside it but outside the circle, across the circle.
    EXPECT_EQ(o.CountCrossings(CPoint3f(-9.5f, -9.5f, 0), CPoint3f(9.5f, 9.5f, 0)), 2);
    // The start is about 9.01 from the centre, inside the circle, so the way out near x = 10 is
    // the one crossing.
    EXPECT_EQ(o.CountCrossings(CPoint3f(-9, 0.5f, 0), CPoint3f(20, 0.5f, 0)), 1);
    EXPECT_FALSE(o.Crosses(CPoint3f(0, 0, 0), CPoint3f(1, 1, 0)));
    // Parallel within the band: no crossing.
    EXPECT_FALSE(rzd::COutlinePolygon::Intersects(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 0.00001f, 0),
                                                  CPoint3f(1, 0.00001f, 0)));
    EXPECT_TRUE(
        rzd::COutlinePolygon::Intersects(CPoint3f(0, -1, 0), CPoint3f(0, 1, 0), CPoint3f(-1, 0, 0), CPoint3f(1, 0, 0)));
}

TEST_F(PartitionSet, PointEditsBreachOnCrossingOrMeetingInside)
{
    Outline(62);
    EXPECT_TRUE(PointEdit(5, {{20, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(status.Breached, 1);
    EXPECT_EQ(status.Kind, 0);
    // P1-P2 and P3-P4 meet at (1, 1), inside.
    EXPECT_TRUE(PointEdit(5, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 1, 0}, {2, 1, 0}}));
    EXPECT_EQ(status.Kind, 2);
    // The second segment now starts at x = 3 and misses the first at x = 1. Breached still holds 1
    // from the edit before, so the 0 below shows that a passing edit clears it.
    EXPECT_FALSE(PointEdit(5, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 1, 0}}));
    EXPECT_EQ(status.Breached, 0);
    status = {0, 7};
    // These points breached as kind 5. As kind 6 the point check leaves them alone, and the status
    // stays as it was set.
    EXPECT_FALSE(PointEdit(6, {{20, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(status.Breached, 0);
    EXPECT_EQ(status.Kind, 7);
}

TEST_F(PartitionSet, BoundaryEditsKeepTheGapTheUnitSideAndTheOutline)
{
    Outline(62);
    struct Row {
        std::vector<CPoint3f> pts;
        int32_t tooth;
        bool allowed;
        int32_t kind;
    };
    // Widths of 0.1 and 1.5 pass while 0.05 and 2.0 fail with kind 2. Kind 0 stands for the first
    // outline end and kind 1 for the second. The rows with two faults fix the order of the checks:
    // a narrow gap is reported before an end outside, and the first end before the second.
    const Row rows[] = {
        {Gap(0.05f), kTeeth[0], false, 2},
        {Gap(0.1f), kTeeth[0], true, 7},
        {Gap(1.5f), kTeeth[0], true, 7},
        {Gap(2.0f), kTeeth[0], false, 2},
        {Gap(0.5f), kTeeth[2], false, 2},         // the unit's centre lies beyond the far side
        {Gap(0.05f, 12.0f), kTeeth[0], false, 2}, // the gap before the outline
        {Gap(0.5f, 12.0f, -12.0f), kTeeth[0], false, 0},
        {Gap(0.5f, 2.5f, -12.0f), kTeeth[0], false, 1},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        status = {0, 7};
        // The answer has the opposite sense to the point check: true means that the edit is
        // allowed, whereas CheckPointEditBreach returns true for a breach.
        EXPECT_EQ(BoundaryEdit(6, rows[i].pts, rows[i].tooth), rows[i].allowed) << i;
        EXPECT_EQ(status.Breached, rows[i].allowed ? 0 : 1) << i;
        EXPECT_EQ(status.Kind, rows[i].kind) << i;
    }
    status = {0, 7};
    // A kind this check does not handle also gives false, but leaves the status untouched. False
    // alone therefore does not tell a refused edit from one that was passed over; Breached does.
    EXPECT_FALSE(BoundaryEdit(5, Gap(0.05f)));
    EXPECT_EQ(status.Breached, 0);
    EXPECT_EQ(status.Kind, 7);
}

TEST_F(PartitionSet, MovedPlanesUnlockTheUnitAndTellItsObservers)
{
    GiveBoxes();
    int calls = 0;
    teeth[0]->AttachObserver(new UnlockCounter(&calls));
    auto* record = dynamic_cast<rzd::IPartSetMetaData*>(teeth[0]->GetMetaData(rzf::eMetaDataType::ePartitionSetData));
    ASSERT_TRUE(record && record->IsLocked());
    std::vector<CPoint3f> same(record->GetPoints().data, record->GetPoints().data + 4);
    // A shift of 0.005 must count as no move and one of 0.5, further down, as a real one, so the
    // tolerance lies between them.
    for (CPoint3f& p : same)
        p.x += 0.005f;
    rzf::PointArray<CPoint3f> a = ArrayOf(same);
    set->UpdateUnitLock(kTeeth[0], &a);
    EXPECT_TRUE(record->IsLocked());
    EXPECT_EQ(calls, 0);
    std::vector<CPoint3f> moved(record->GetPoints().data, record->GetPoints().data + 4);
    for (CPoint3f& p : moved)
        p.x += 0.5f;
    a = ArrayOf(moved);
    set->UpdateUnitLock(kTeeth[0], &a);
    EXPECT_FALSE(record->IsLocked());
    // One unlock reaches the observer twice, and the small shift before it added nothing to the
    // count.
    EXPECT_EQ(calls, 2);

    a.count = 3;
    EXPECT_EQ(CodeOf([&] { set->UpdateUnitLock(kTeeth[0], &a); }), rzf::eXception::eInvalidSituation);
    a.count = 4;
    EXPECT_EQ(CodeOf([&] { set->UpdateUnitLock(0, &a); }), rzf::eXception::eInvalidSituation);
    // Tooth 14 is made after GiveBoxes has run. Its refusal carries another code than a wrong
    // point count or tooth number does.
    rzf::ITooth* other = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 14);
    builder.Coping(other, rzf::eElementType::eCopingOnPrep);
    EXPECT_EQ(CodeOf([&] { set->UpdateUnitLock(14, &a); }), rzf::eXception::eInvalidOperation);
}

TEST_F(PartitionSet, TheFileSitsInTheCaseFolderAndSavesOnlyWhenChanged)
{
    const std::string expected = folder.path.string() + "/PartitionSet.asd";
    EXPECT_EQ(std::string(set->GetFilePath()), expected);
    // A folder that already ends in a slash must give the same path, without a doubled slash.
    builder.Folder((folder.path.string() + "/").c_str());
    ASSERT_TRUE(core->CreatePartitionSet(waxup));
    EXPECT_EQ(std::string(Set()->GetFilePath()), expected);
    builder.Folder("");
    ASSERT_TRUE(core->CreatePartitionSet(waxup));
    set = Set();
    EXPECT_EQ(std::string(set->GetFilePath()), "");
    EXPECT_TRUE(set->IsDesignElement());
    // Saving needs both flags: defined alone is not enough, defined and changed is, and changed
    // alone is not.
    set->SetDefined(true);
    EXPECT_FALSE(set->CanSave());
    set->SetChanged(true);
    EXPECT_TRUE(set->CanSave());
    set->SetDefined(false);
    EXPECT_FALSE(set->CanSave());
}

TEST_F(PartitionSet, ANewSetReplacesTheOldOneInTheWaxup)
{
    rzd::CPartitionSet* first = set;
    ASSERT_TRUE(core->CreatePartitionSet(waxup));
    EXPECT_NE(Set(), nullptr);
    // The old pointer is compared as an address and not read through, since the waxup no longer
    // holds that set.
    EXPECT_NE(static_cast<void*>(Set()), static_cast<void*>(first));
    EXPECT_EQ(Set()->GetParent(), waxup);
}

TEST_F(PartitionSet, TheBoundariesOfTheBridgeLieInTheGapsBetweenItsUnits)
{
    ASSERT_TRUE(core->ComputeWaxupPartitions(waxup));
    EXPECT_GE(set->GetOutlinePoints().count, 60);
    EXPECT_GT(set->GetOutline().GetNumEdges(), 30);
    EXPECT_EQ(waxup->GetNumUnitCentres(), 3);
    // a[k] and b[k] are the two planes of unit k, so the gap between units k and k + 1 runs from
    // b[k] to a[k + 1]. Three units give two gaps.
    rzd::PartitionPlane a[3], b[3];
    for (int k = 0; k < 3; ++k) {
        auto* record = dynamic_cast<rzd::IPartSetMetaData*>(
            teeth[k]->GetMetaData(rzf::eMetaDataType::ePartitionSetData));
        ASSERT_NE(record, nullptr) << k;
        EXPECT_TRUE(record->IsLocked()) << k;
        ASSERT_EQ(record->GetPoints().count, 4) << k;
        record->GetPartitionPlanes(&a[k], &b[k]);
    }
    // A coping ends 0.4 beyond its margin's reach (x = -5 + 2 and 5 - 2); the boundary lies
    // where the outline is widest within 0.4 of there, and each unit stays 0.1 short of it.
    for (int k = 0; k < 2; ++k) {
        const float boundary = k == 0 ? -2.6f : 2.6f;
        // The tolerance covers the search range of 0.4 plus the 0.1 that the unit keeps from the
        // boundary, with 0.05 to spare. Two units each 0.1 short leave a gap of about 0.2, hence
        // the limits of 0.15 and 0.3 below.
        EXPECT_NEAR(b[k].Point.x, boundary, 0.55f) << k;
        EXPECT_GT(a[k + 1].Point.x - b[k].Point.x, 0.15f) << k;
        EXPECT_LT(a[k + 1].Point.x - b[k].Point.x, 0.3f) << k;
        // The sign of the normal is left open; what is checked is that the plane stands square to
        // x.
        EXPECT_NEAR(std::fabs(b[k].Normal.x), 1.0f, 1e-3f) << k;
        EXPECT_NEAR(std::fabs(a[k + 1].Normal.x), 1.0f, 1e-3f) << k;
    }
    // The records cut the units apart.
    ASSERT_TRUE(core->SegmentFullWaxup(kTeeth[1]));
    VUZ::CTriangulation* surface = rzd::GetMainMesh(teeth[1]->GetPonticTop());
    ASSERT_NE(surface, nullptr);
    EXPECT_NEAR(surface->GetMin().x, a[1].Point.x, 0.05f);
    EXPECT_NEAR(surface->GetMax().x, b[1].Point.x, 0.05f);
}

TEST_F(PartitionSet, ABridgeOfOneUnitOrNoneHasNoPartition)
{
    zr_test::CaseBuilder one(rzf::eBridgeFramework);
    rzf::IFullWaxup* w = one.FullWaxup();
    one.Mesh(w, zr_test::CaseBuilder::MakeSquare(CPoint3f(), 4.0f, 4));
    EXPECT_EQ(CodeOf([&] { core->ComputeWaxupPartitions(w); }), rzf::eXception::eInvalidSituation);
    // The single tooth gets a defined margin and a meshed coping, so the refusal comes from the
    // number of units and not from a half-built one.
    rzf::ITooth* t = one.Tooth(rzf::eToothType::eWaxPrepCopingTooth, 11);
    one.Margin(t, zr_test::Ring(CPoint3f(0, 0, 0), 1.0f, 24))->SetDefined(true);
    one.Mesh(one.Coping(t, rzf::eElementType::eWaxCopingOnPrep), zr_test::CaseBuilder::MakeSquare(CPoint3f(), 1.0f));
    EXPECT_EQ(CodeOf([&] { core->ComputeWaxupPartitions(w); }), rzf::eXception::eInvalidSituation);
    EXPECT_EQ(t->GetMetaData(rzf::eMetaDataType::ePartitionSetData), nullptr);
}

TEST_F(PartitionSet, TheSetsFileCarriesEveryUnitsFourPoints)
{
    GiveBoxes();
    ASSERT_TRUE(core->SaveElement(set));
    ASSERT_TRUE(std::filesystem::exists(set->GetFilePath()));
    // With the records cleared, whatever is found after loading must have come from the file.
    for (rzf::ITooth* t : teeth)
        t->ClearMetaData(rzf::eMetaDataType::ePartitionSetData);
    ASSERT_TRUE(core->LoadElement(set));
    auto* record = dynamic_cast<rzd::IPartSetMetaData*>(teeth[1]->GetMetaData(rzf::eMetaDataType::ePartitionSetData));
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsLocked());
    EXPECT_EQ(record->GetPoints().data[1], CPoint3f(2.5f, 3.5f, 3.0f));
    EXPECT_GT(set->GetOutline().GetNumEdges(), 30);

    // A file short of one tooth's points changes no record.
    VUZ::CPointSet shortSet(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    // Eight points are enough for two teeth at four each, while the three units need twelve. The
    // count must be checked before the first record is written, or the early teeth would change
    // before the load fails.
    for (int i = 0; i < 8; ++i)
        shortSet.Modify.AddPoint(CPoint3f(static_cast<float>(i), 0, 0), i == 0);
    ASSERT_TRUE(VUZ::CPointSetParser().WriteASDFile(VUZ::CZPK_String(set->GetFilePath()), shortSet, false));
    EXPECT_EQ(CodeOf([&] { core->LoadElement(set); }), rzf::eXception::eInvalidSituation);
    EXPECT_EQ(record->GetPoints().data[1], CPoint3f(2.5f, 3.5f, 3.0f));
}

} // namespace
} // namespace partition_set_test
