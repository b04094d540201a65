// The analysis family: areas and properties, closest points, anchors and the registration transform.
#include "analyse_test_support.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace VUZ;
using namespace vuz_test;
using analyse_test::Make;
using analyse_test::SetStatus;

namespace {

// Checks geometric queries on point sets against small shapes whose answers can be worked out by
// hand. The tests build a set from lists of sections, call through its Analyse member and compare
// results, thrown reasons and captured warnings. Optional arrays such as normals and closest
// points are allocated with CheckSpace before a setter fills them. Output variables are often
// preset to odd values, so that a result left untouched can be told from one that was written.
// Several tests change the same set step by step, so the order of their statements matters.
const std::vector<CPoint3f> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

// The points arrive by value, so shifting them leaves the shared square unchanged for the other
// tests.
std::vector<CPoint3f> Moved(std::vector<CPoint3f> pts, CPoint3f by)
{
    for (CPoint3f& p : pts)
        p += by;
    return pts;
}

TEST(PointSetAnalyse, PolygonAreas)
{
    std::vector<CPoint3f> clockwise(kSquare.rbegin(), kSquare.rend());
    std::vector<CPoint3f> closed = kSquare;
    closed.push_back(kSquare[0]);
    const std::vector<CPoint3f> moved = Moved(kSquare, CPoint3f(5, 7, 0));
    // All four points have y = 0, so the outline encloses nothing although its x values run out to
    // 3 and back to 2.
    const std::vector<CPoint3f> onAxis = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {2, 0, 0}};
    struct Row {
        const char* name;
        std::vector<CPoint3f> pts;
        float xy;
        bool anticlockwise;
    };
    // Areas are signed: positive when the outline runs anticlockwise seen from +Z, negative when
    // clockwise. A zero area counts as not anticlockwise, as the last two rows show. Repeating the
    // first point adds only an edge of no length, and moving the square does not change its area.
    const Row rows[] = {
        {"square", kSquare, 1.0f, true},
        {"clockwise", clockwise, -1.0f, false},
        {"first point repeated", closed, 1.0f, true},
        {"moved", moved, 1.0f, true},
        {"two points", {{0, 0, 0}, {1, 1, 0}}, 0.0f, false},
        {"on the X axis", onAxis, 0.0f, false},
    };
    for (const Row& r : rows) {
        auto ps = Make({r.pts});
        EXPECT_FLOAT_EQ(ps->Analyse.ComputePolygonAreaXY(), r.xy) << r.name;
        EXPECT_EQ(ps->Analyse.ComputePolygonXYAntiClockWinding(), r.anticlockwise) << r.name;
        EXPECT_NEAR(ps->Analyse.ComputePolygonAreaInPlane(CPoint3f(0, 0, 1)), r.xy, 1e-5) << r.name;
    }

    auto m = Make({moved});
    // Only the direction of the normal matters: length 2 still gives area 1, while the opposite
    // direction swaps the sign, because the outline is then seen from behind.
    EXPECT_FLOAT_EQ(m->Analyse.ComputePolygonAreaInPlane(CPoint3f(0, 0, 2)), 1.0f);
    EXPECT_FLOAT_EQ(m->Analyse.ComputePolygonAreaInPlane(CPoint3f(0, 0, -1)), -1.0f);
    EXPECT_EQ(m->Analyse.ComputePolygonAreaYZ(), 0.0f);

    // The same square in the other coordinate planes, anticlockwise seen from +X and from +Y.
    auto yz = Make({{{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}});
    EXPECT_FLOAT_EQ(yz->Analyse.ComputePolygonAreaYZ(), 1.0f);
    EXPECT_NEAR(yz->Analyse.ComputePolygonAreaInPlane(CPoint3f(1, 0, 0)), 1.0f, 1e-6);
    auto zx = Make({{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}});
    EXPECT_FLOAT_EQ(zx->Analyse.ComputePolygonAreaZX(), 1.0f);
    EXPECT_NEAR(zx->Analyse.ComputePolygonAreaInPlane(CPoint3f(0, 1, 0)), 1.0f, 1e-6);

    // Only the first section counts for the coordinate planes; the plane form runs through all
    // points and warns.
    auto two = Make({kSquare, Moved(kSquare, CPoint3f(0, 0, 3))});
    EXPECT_FLOAT_EQ(two->Analyse.ComputePolygonAreaXY(), 1.0f);
    // The capture starts just before the plane call, and the comparison below demands exactly one
    // warning.
    OutputCapture out;
    (void)two->Analyse.ComputePolygonAreaInPlane(CPoint3f(0, 0, 1));
    EXPECT_EQ(out.warnings,
              std::vector<std::string>{"CPointSet_Analyse::PolygonArea should not be used on multiple sections"});
    auto none = Make({});
    EXPECT_EQ(none->Analyse.ComputePolygonAreaXY(), 0.0f);
    // An empty set is treated differently by the two forms: the coordinate-plane area is 0, but
    // the plane form throws.
    EXPECT_EQ(Catch([&] { none->Analyse.ComputePolygonAreaInPlane(CPoint3f(0, 0, 1)); }).reason,
              ZPK_INDEX_OUT_OF_RANGE);
}

TEST(PointSetAnalyse, RegularityDataKindsAndSize)
{
    const std::vector<CPoint3f> three = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    std::vector<CPoint3f> four = three;
    four.emplace_back(3, 0, 0);
    // Regular means at least two sections with equal point counts. A single section is not
    // regular, even though it has no other count to disagree with.
    EXPECT_TRUE(Make({four, four, four})->Analyse.IsRegularPointSet());
    EXPECT_FALSE(Make({four, four, three})->Analyse.IsRegularPointSet());
    EXPECT_FALSE(Make({four})->Analyse.IsRegularPointSet());
    EXPECT_FALSE(Make({})->Analyse.IsRegularPointSet());

    auto ps = Make({three, four});
    // Normals on the second section alone do not make the set report them; the answer changes once
    // the first section has them too.
    ps->GetSection(1).CheckSpace(4, PTS_DATA_NMS);
    EXPECT_FALSE(ps->Analyse.ContainsData(PTS_DATA_NMS));
    EXPECT_TRUE(ps->Analyse.ContainsData(PTS_DATA_PTS));
    // These bits do not make the query fail, although no array was requested for them here. In a
    // combined mask, one kind that is checked and absent is enough for false, as with the velocity
    // bit below.
    EXPECT_TRUE(ps->Analyse.ContainsData(PTS_DATA_USR | PTS_DATA_CLOSEST_VERTEX | 0x1000));
    ps->GetSection(0).CheckSpace(3, PTS_DATA_NMS | PTS_DATA_ERR);
    EXPECT_TRUE(ps->Analyse.ContainsData(PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_ERR));
    EXPECT_FALSE(ps->Analyse.ContainsData(PTS_DATA_NMS | PTS_DATA_VEL));
    auto empty = Make({});
    // Without sections the answer is false even for an empty mask, which asks for nothing.
    EXPECT_FALSE(empty->Analyse.ContainsData(0));
    EXPECT_FALSE(empty->Analyse.ContainsData(PTS_DATA_USR));

    // The data size with a pointer slot per allocated list entry and a section object per
    // section, plus the point-set object.
    int64_t expected = static_cast<int64_t>(ps->CEntity::GetApproxSize()) +
                       static_cast<int64_t>(ps->GetSectionList().GetCapacity()) * static_cast<int64_t>(sizeof(void*));
    for (int k = 0; k < ps->GetNumSec(); ++k)
        expected += ps->GetSection(k).GetApproxSize() + static_cast<int64_t>(sizeof(CPointSet_Section));
    // The sum starts from the base-class figure, called by its qualified name so that no override
    // answers in its place. List slots are counted by capacity, so spare entries belong to the
    // size as well.
    EXPECT_EQ(ps->Analyse.GetApproxSize(), expected + static_cast<int64_t>(sizeof(CPointSet)));
}

TEST(PointSetAnalyse, ClosestPointQueries)
{
    // Global order: (5, 5, 5), then (1, 0, 0) and (-1, 0, 0), equidistant from the origin.
    auto ps = Make({{{5, 5, 5}}, {{1, 0, 0}, {-1, 0, 0}}});
    CPoint3f closest(9, 9, 9), normal(9, 9, 9);
    ps->Analyse.ComputeClosestPointToPoint(CPoint3f(0, 0, 0), &closest, &normal);
    // Both candidates lie at distance 1; the tie goes to the one with the lower global index.
    EXPECT_EQ(closest, CPoint3f(1, 0, 0));
    EXPECT_EQ(normal, CPoint3f(9, 9, 9)); // no normals held
    for (int k = 0; k < 2; ++k)
        ps->GetSection(k).CheckSpace(ps->GetSection(k).GetNumPts(), PTS_DATA_NMS);
    // The index is global: 0 is the single point of section 0, so 1 is the first point of section
    // 1, (1, 0, 0). The next query lands nearest to that point and must return this normal.
    ps->set_Nms(1, CPoint3f(0, 0, 1));
    ps->Analyse.ComputeClosestPointToPoint(CPoint3f(0.5f, 0.1f, 0), &closest, &normal);
    EXPECT_EQ(normal, CPoint3f(0, 0, 1));

    // The line along z through (-0.9, 0, 0): local indices of the nearest point in its section.
    int sec = -5, pt = -5;
    ps->Analyse.ComputeClosestPointToLine(CPoint3f(-0.9f, 0, 0), CPoint3f(0, 0, 1), &sec, &pt);
    // (-1, 0, 0) is 0.1 from the line and (1, 0, 0) is 1.9 away. Its global index is 2, but the
    // query reports section 1 and point 1 within it.
    EXPECT_EQ(sec, 1);
    EXPECT_EQ(pt, 1);
    int sec5 = -5, pt5 = -5;
    // The line object takes its direction first and then a point on it. The direction has length 5
    // here, which must not affect the distances.
    ps->Analyse.ComputeClosestPointToLine(CLine3f(CPoint3f(0, 0, 5), CPoint3f(-0.9f, 0, 0)), &sec5, &pt5);
    EXPECT_EQ(sec5, sec);
    EXPECT_EQ(pt5, pt);
    // The line passes (5, 5, 5) at distance 1. A null normal pointer is accepted, unlike a null
    // closest-point pointer, which is refused in the table below.
    ps->Analyse.ComputeClosestPointToLine(CPoint3f(4, 5, 0), CPoint3f(0, 0, 5), &closest, nullptr);
    EXPECT_EQ(closest, CPoint3f(5, 5, 5));

    // Nothing nearer than 1e9: the caller's values stay.
    auto far = Make({{{0, 2e9f, 0}}});
    // The earlier query wrote 1 into both indices, so they are preset again. A caller that needs
    // to notice a miss must do the same, since the outputs are not cleared.
    sec = pt = -5;
    closest = CPoint3f(9, 9, 9);
    far->Analyse.ComputeClosestPointToLine(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), &sec, &pt);
    far->Analyse.ComputeClosestPointToLine(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), &closest, nullptr);
    far->Analyse.ComputeClosestPointToPoint(CPoint3f(0, 0, 0), &closest, nullptr);
    EXPECT_EQ(sec, -5);
    EXPECT_EQ(pt, -5);
    EXPECT_EQ(closest, CPoint3f(9, 9, 9));

    struct Failure {
        std::function<void()> call;
        EZPKExceptionReason reason;
        const char* param;
    };
    // The rows also fix the order of the checks. A zero direction is reported although both
    // pointers are null, and a bad section index is reported before null outputs. The cast in the
    // first row selects the index overload, which two plain nulls could not do.
    const Failure failures[] = {
        {[&] { ps->Analyse.ComputeClosestPointToLine(CPoint3f(), CPoint3f(), static_cast<int*>(nullptr), nullptr); },
         ZPK_INVALID_PARAMETER, "lineDir"},
        {[&] { ps->Analyse.ComputeClosestPointToLine(CPoint3f(), CPoint3f(1, 0, 0), nullptr, &pt); },
         ZPK_NULL_PARAMETER, "p_sec_index"},
        {[&] { ps->Analyse.ComputeClosestPointToLine(CPoint3f(), CPoint3f(1, 0, 0), &sec, nullptr); },
         ZPK_NULL_PARAMETER, "p_pt_index"},
        {[&] { ps->Analyse.ComputeClosestPointToLine(CPoint3f(), CPoint3f(1, 0, 0), nullptr, &normal); },
         ZPK_NULL_PARAMETER, "pClosestPt"},
        {[&] { ps->Analyse.ComputeClosestPointToPoint(CPoint3f(), nullptr, &normal); }, ZPK_NULL_PARAMETER,
         "pClosestPt"},
        {[&] { ps->Analyse.ComputeFarthestPointAlongDirection(CPoint3f()); }, ZPK_INVALID_PARAMETER, "dir"},
        {[&] { ps->Analyse.ComputeClosestPointsBetweenSections(2, 0, nullptr, nullptr); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "section1_index"},
        {[&] { ps->Analyse.ComputeClosestPointsBetweenSections(0, -1, nullptr, nullptr); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "section2_index"},
        {[&] { ps->Analyse.ComputeClosestPointsBetweenSections(0, 1, nullptr, &pt); }, ZPK_NULL_PARAMETER,
         "p_closest_pt1_index"},
        {[&] { ps->Analyse.ComputeClosestPointsBetweenSections(0, 1, &sec, nullptr); }, ZPK_NULL_PARAMETER,
         "p_closest_pt2_index"},
        {[&] { CPointSet_Analyse::ComputeClosestIndices(kSquare.data(), 4, kSquare.data(), 4, nullptr, nullptr); },
         ZPK_NULL_PARAMETER, "pAnchors"},
    };
    for (const Failure& f : failures) {
        const Thrown t = Catch(f.call);
        EXPECT_TRUE(t.thrown) << f.param;
        EXPECT_EQ(t.reason, f.reason) << f.param;
        EXPECT_EQ(t.Param(), f.param);
    }
    // The table compares reason and parameter only; the message text is checked here once.
    EXPECT_TRUE(Catch([&] {
                    ps->Analyse.ComputeClosestPointToLine(CPoint3f(), CPoint3f(), &sec, &pt);
                }).Says("Invalid direction"));
}

TEST(PointSetAnalyse, ClosestPairsAndFarthestPoints)
{
    auto ps = Make({{{0, 0, 0}, {5, 0, 0}, {9, 1, 0}}, {{20, 0, 0}, {9, 3, 0}, {0, 7, 0}}});
    int i = -1, j = -1;
    ps->Analyse.ComputeClosestPointsBetweenSections(0, 1, &i, &j);
    // (9, 1, 0) and (9, 3, 0) are 2 apart; the next best pair, (5, 0, 0) with (9, 3, 0), is 5
    // apart.
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 1);
    ps->Analyse.ComputeClosestPointsBetweenSections(1, 1, &i, &j);
    // Compared with itself, a section has a pair at distance 0 for each point, and the first such
    // pair is kept.
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 0);

    EXPECT_EQ(ps->Analyse.ComputeFarthestPointAlongDirection(CPoint3f(1, 0, 0)), CPoint3f(20, 0, 0));
    EXPECT_EQ(ps->Analyse.ComputeFarthestPointAlongDirection(CPoint3f(0, 3, 0)), CPoint3f(0, 7, 0));
    // Equal heights: the earlier point.
    auto level = Make({{{3, 0, -2}, {1, 1, 5}, {7, 7, -2}}});
    // Along -z the heights are 2, -5 and 2, so the first and third points tie.
    EXPECT_EQ(level->Analyse.ComputeFarthestPointAlongDirection(CPoint3f(0, 0, -1)), CPoint3f(3, 0, -2));
    // An empty set yields the origin without throwing, so the result alone cannot be told from a
    // real point there.
    EXPECT_EQ(Make({})->Analyse.ComputeFarthestPointAlongDirection(CPoint3f(0, 0, 1)), CPoint3f(0, 0, 0));
}

TEST(PointSetAnalyse, MutualClosestAnchors)
{
    // Two closed outlines (first point repeated at the end), one slightly larger.
    std::vector<CPoint3f> a, b;
    // Points sit every 30 degrees on radii 1 and 1.2. Partners at the same angle are 0.2 apart and
    // neighbours about 0.6, so equal indices are mutual nearest points.
    for (int k = 0; k < 12; ++k) {
        const double t = 2.0 * M_PI * k / 12.0;
        a.emplace_back(static_cast<float>(std::cos(t)), static_cast<float>(std::sin(t)), 0.0f);
        b.emplace_back(static_cast<float>(1.2 * std::cos(t)), static_cast<float>(1.2 * std::sin(t)), 0.0f);
    }
    a.push_back(a[0]);
    b.push_back(b[0]);
    CZPK_Array<sAnchor> anchors;
    bool same = false;
    CPointSet_Analyse::ComputeClosestIndices(a.data(), 13, b.data(), 13, &anchors, &same);
    // Thirteen points go in but twelve anchors come out: the repeated end point coincides with
    // index 0 and adds no pair of its own.
    ASSERT_EQ(anchors.Count(), 12);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(anchors[k].a, k);
        EXPECT_EQ(anchors[k].b, k);
    }
    EXPECT_TRUE(same);

    // The second array reversed: the anchors' second indices fall.
    std::vector<CPoint3f> reversed(b.rbegin(), b.rend());
    CZPK_Array<sAnchor> back;
    // Preset to true so that the false below must have been written by the call. In the reversed
    // array, point 1 of the first outline pairs with index 11 and point 11 with index 1.
    same = true;
    CPointSet_Analyse::ComputeClosestIndices(a.data(), 13, reversed.data(), 13, &back, &same);
    EXPECT_EQ(back.Count(), 12);
    EXPECT_FALSE(same);

    // The array is appended to; fewer than two anchors give false.
    CZPK_Array<sAnchor> few;
    // An existing entry that the call must leave in front; the new anchor (0, 0) then lands at
    // index 1.
    few.PushBack(sAnchor{7, 7});
    const CPoint3f p[] = {{0, 0, 0}};
    CPointSet_Analyse::ComputeClosestIndices(p, 1, p, 1, &few, &same);
    ASSERT_EQ(few.Count(), 2);
    EXPECT_EQ(few[1].a, 0);
    EXPECT_FALSE(same);
}

// Points with their closest points set to q(p).
std::unique_ptr<CPointSet> Paired(const std::vector<CPoint3f>& pts, const std::function<CPoint3f(const CPoint3f&)>& q)
{
    auto ps = Make({pts});
    CPointSet_Section& s = ps->GetSection(0);
    // Allocates the closest-point array for the current number of points; the setter below needs
    // it in place.
    s.CheckSpace(s.GetNumPts(), PTS_DATA_CPT);
    for (int i = 0; i < s.GetNumPts(); ++i)
        s.set_CPt(i, q(s.get_Pts(i)));
    return ps;
}

// The points do not lie in one plane, so the pairs fix the rotation fully. That still holds when
// the last one is left out, as the flagging step below does.
const std::vector<CPoint3f> kTetra = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4}, {1, 1, 1}};

TEST(PointSetAnalyse, TransformationMatrix)
{
    auto moved = Paired(kTetra, [](const CPoint3f& p) { return p - CPoint3f(1, 2, 3); });
    CMatrix4 m;
    ASSERT_TRUE(moved->Analyse.ComputeTransformationMatrix(&m, 1e9));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.m[r][c], r == c ? 1.0 : 0.0, 1e-6);
    // The translation sits in the fourth row. It carries the points onto their closest points,
    // hence minus the offset subtracted above.
    EXPECT_NEAR(m.m[3][0], -1.0, 1e-5);
    EXPECT_NEAR(m.m[3][1], -2.0, 1e-5);
    EXPECT_NEAR(m.m[3][2], -3.0, 1e-5);

    // A flagged point with a wild partner is left out on both sides.
    moved->GetSection(0).set_CPt(4, CPoint3f(100, -50, 7));
    // Only the last point gets a non-zero status, and that point holds the wild partner just set.
    SetStatus(*moved, 0, {0, 0, 0, 0, 2});
    ASSERT_TRUE(moved->Analyse.ComputeTransformationMatrix(&m, 1e9));
    EXPECT_NEAR(m.m[3][2], -3.0, 1e-5);

    // Mirror images: the best orthogonal fit is a reflection.
    auto mirror = Paired({{0, 0, 1}, {2, 0, 2}, {0, 3, 3}, {1, 1, 5}},
                         [](const CPoint3f& p) { return CPoint3f(p.x, p.y, -p.z); });
    // Makes the matrix differ from a default one, so the comparison below shows that a rejected
    // reflection resets the output.
    m.Translate(4, 4, 4);
    EXPECT_FALSE(mirror->Analyse.ComputeTransformationMatrix(&m, 1e9));
    EXPECT_EQ(m, CMatrix4());

    // Far pairs: kept by 1e9 (no filter) and by 2e9 (the filter path), dropped by 500.
    auto distant = Paired(kTetra, [](const CPoint3f& p) { return p + CPoint3f(1000, 0, 0); });
    for (double limit : {1e9, 2e9}) {
        CMatrix4 t;
        ASSERT_TRUE(distant->Analyse.ComputeTransformationMatrix(&t, limit)) << limit;
        EXPECT_NEAR(t.m[3][0], 1000.0, 1e-3) << limit;
    }
    OutputCapture out;
    CMatrix4 kept;
    kept.Translate(9, 8, 7);
    const CMatrix4 before = kept;
    // All pairs are 1000 apart, so a limit of 500 leaves none. With limit 0 the other set loses
    // its pairs too, which are about 3.74 apart. Unlike the reflection case, this failure leaves
    // the caller's matrix untouched and warns once per call.
    EXPECT_FALSE(distant->Analyse.ComputeTransformationMatrix(&kept, 500.0));
    EXPECT_FALSE(moved->Analyse.ComputeTransformationMatrix(&kept, 0.0));
    EXPECT_EQ(kept, before);
    EXPECT_EQ(out.warnings, std::vector<std::string>(2, "Too few points included for CalcTransformationMatrix(...)"));

    const Thrown null = Catch([&] { moved->Analyse.ComputeTransformationMatrix(nullptr, 1e9); });
    EXPECT_EQ(null.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(null.Param(), "pMatrix");
    // Points without a closest-point array are refused by an exception, not by a false result; the
    // parameter text names the array of the first section.
    const Thrown noClosest = Catch([&] { Make({kTetra})->Analyse.ComputeTransformationMatrix(&m, 1e9); });
    EXPECT_EQ(noClosest.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(noClosest.Param(), "m_pointSet.GetHead()->CPt");
}

} // namespace
