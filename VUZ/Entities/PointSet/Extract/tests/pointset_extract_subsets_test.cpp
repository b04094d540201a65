// Subsets and samples copied out of a point set into another.
#include "VUZ/Entities/PointSet/Analyse/tests/analyse_test_support.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>

using namespace VUZ;
using namespace vuz_test;
using analyse_test::Make;
using analyse_test::Sections;
using analyse_test::SetStatus;

namespace {

// Keeps the division into sections, empty ones included, so comparing the result checks the layout
// as well as the points.
Sections Read(const CPointSet& ps)
{
    Sections out;
    for (int k = 0; k < ps.GetNumSec(); ++k) {
        out.emplace_back();
        for (int i = 0; i < ps.GetSection(k).GetNumPts(); ++i)
            out.back().push_back(ps.GetSection(k).get_Pts(i));
    }
    return out;
}

// Section k of n points at x = 10k + i.
Sections Numbered(const std::vector<int>& counts)
{
    // Counts of {5, 4} give x = 0 to 4 and 10 to 13. Up to ten points per section, x tells both
    // the section and the place in it.
    Sections s;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        s.emplace_back();
        for (int i = 0; i < counts[k]; ++i)
            s.back().push_back(CPoint3f(static_cast<float>(10 * k + i), 0, 0));
    }
    return s;
}

CPoint3f X(float x) { return CPoint3f(x, 0, 0); }

// Gives section k closest points at the points moved by (0, 1, 0).
void AddClosestPoints(CPointSet& ps, int k)
{
    // Room for the closest points has to be made before they are set; a section without them makes
    // ClosestPoints refuse, as the refusal rows show.
    CPointSet_Section& s = ps.GetSection(k);
    s.CheckSpace(s.GetNumPts(), PTS_DATA_CPT);
    for (int i = 0; i < s.GetNumPts(); ++i)
        s.set_CPt(i, s.get_Pts(i) + CPoint3f(0, 1, 0));
}

void AddEmptySection(CPointSet& ps, int after)
{
    // Nothing here deletes the new section; the point set takes it over. It goes directly behind
    // the section given by index, so later sections move up by one.
    ps.Modify.InsertSection(new CPointSet_Section(), &ps.GetSection(after));
}

// The tuple supplies an ordering, which lets a std::set count distinct points.
std::tuple<float, float, float> Key(const CPoint3f& p) { return {p.x, p.y, p.z}; }

} // namespace

TEST(PointSetExtractSubsets, WhatEachOperationWrites)
{
    // Along z = -1, 1, 2, -2 the path crosses this plane twice, between the first two points and
    // between the last two, and both crossings fall on the origin. A segment from z = 0 to z = 1
    // only touches it and yields nothing.
    const CPlane3f z0(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1));
    using Op = std::function<void(CPointSet & source, CPointSet * target)>;
    // An operation gets both sets, and those that write into the source ignore the target they are
    // handed.
    struct Case {
        const char* name;
        Sections source;
        Op op;
        Sections expected; // of the target, or of the source when it is its own target
        bool intoSource = false;
    };
    // For the section ends, the starts of all sections come first and then the ends: {a, b, c} and
    // {d, e} give a, d, c, e.
    const CPoint3f a(1, 0, 0), b(2, 0, 0), c(3, 0, 0), d(4, 0, 0), e(5, 0, 0);
    // Counting restarts in each section. With 5 and 4 points and a step of 2, the second section
    // gives 10 and 12; a count carried over from the first would give 11 and 13. SubsetPoints
    // applies its step to sections too, so of four sections it keeps 0 and 2. The plane distances
    // are exact in binary, so 0.5 really tests the excluded limit.
    const Case cases[] = {
        {"subset of every 2nd section and point",
         Numbered({5, 4, 3, 1}),
         [](CPointSet& s, CPointSet* t) { s.Extract.SubsetPoints(2, t); },
         {{X(0), X(2), X(4)}, {X(20), X(22)}}},
        {"every 2nd point into one section",
         Numbered({5, 4}),
         [](CPointSet& s, CPointSet* t) { s.Extract.EveryNthPoint(2, t); },
         {{X(0), X(2), X(4), X(10), X(12)}}},
        {"every point into the source itself",
         Numbered({2, 3}),
         [](CPointSet& s, CPointSet*) { s.Extract.EveryNthPoint(1, &s); },
         {{X(0), X(1), X(10), X(11), X(12)}},
         true},
        {"every 3rd scan",
         Numbered({1, 1, 1, 1, 1, 1, 1}),
         [](CPointSet& s, CPointSet* t) { s.Extract.EveryNthScan(3, t); },
         {{X(0)}, {X(30)}, {X(60)}}},
        {"every scan into the source itself",
         Numbered({1, 2}),
         [](CPointSet& s, CPointSet*) { s.Extract.EveryNthScan(1, &s); },
         {{X(0)}, {X(10), X(11)}},
         true},
        {"section ends",
         {{a, b, c}, {d, e}},
         [](CPointSet& s, CPointSet* t) { s.Extract.ScanStartAndEndPoints(t); },
         {{a, d, c, e}}},
        {"crossings of z = 0",
         {{{0, 0, -1}, {0, 0, 1}, {0, 0, 2}, {0, 0, -2}}},
         [&](CPointSet& s, CPointSet* t) { s.Extract.CrossSectionPoints(z0, t); },
         {{{0, 0, 0}, {0, 0, 0}}}},
        {"touching from above is no crossing",
         {{{0, 0, 0}, {0, 0, 1}}},
         [&](CPointSet& s, CPointSet* t) { s.Extract.CrossSectionPoints(z0, t); },
         {}},
        {"points on the plane, the tolerance itself excluded",
         {{{0, 0, 0.5f}, {1, 0, 0.25f}, {2, 0, -0.5f}, {3, 0, -0.125f}}},
         [&](CPointSet& s, CPointSet* t) { s.Extract.PointsOnPlane(z0, 0.5f, t); },
         {{{1, 0, 0.25f}, {3, 0, -0.125f}}}},
        {"closest points with an empty section between",
         {{a, b}, {c}},
         [](CPointSet& s, CPointSet* t) {
             // The closest points go in while the filled sections are still 0 and 1. After the
             // insertion, index 1 would be the empty section.
             AddClosestPoints(s, 0);
             AddClosestPoints(s, 1);
             AddEmptySection(s, 0);
             s.Extract.ClosestPoints(t);
         },
         {{{1, 1, 0}, {2, 1, 0}}, {}, {{3, 1, 0}}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Fresh sets for every case, so a case that rewrites its source cannot affect the next
        // one.
        auto source = Make(k.source);
        auto target = Make({});
        OutputCapture out;
        k.op(*source, target.get());
        EXPECT_EQ(k.intoSource ? Read(*source) : Read(*target), k.expected);
    }
}

TEST(PointSetExtractSubsets, TargetsThatKeepWhatTheyHold)
{
    // The section ends overwrite the target's first section only; closest points append.
    auto source = Make({{{1, 0, 0}, {2, 0, 0}}});
    AddClosestPoints(*source, 0);
    // The 7 marks the section that gets overwritten and the 8 the one that must survive.
    auto target = Make({{{7, 0, 0}}, {{8, 0, 0}}});
    source->Extract.ScanStartAndEndPoints(target.get());
    EXPECT_EQ(Read(*target), (Sections{{{1, 0, 0}, {2, 0, 0}}, {{8, 0, 0}}}));
    source->Extract.ClosestPoints(target.get());
    // The closest points arrive as a section of their own behind the existing ones.
    EXPECT_EQ(Read(*target), (Sections{{{1, 0, 0}, {2, 0, 0}}, {{8, 0, 0}}, {{1, 1, 0}, {2, 1, 0}}}));
    // The plane x = 0 makes the distance equal to x, so a tolerance of 1.5 takes the point at 1
    // and leaves the one at 2. It joins the target's last section instead of opening a new one.
    source->Extract.PointsOnPlane(CPlane3f(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0)), 1.5f, target.get());
    EXPECT_EQ(Read(*target).back(), (std::vector<CPoint3f>{{1, 1, 0}, {2, 1, 0}, {1, 0, 0}}));

    // Every kind of the first section travels with the thinned points.
    auto withNormals = Make(Numbered({3, 2}));
    // Each normal carries the same number, 10k + i, as the x of its point, so a mismatch between
    // the two would show.
    for (int k = 0; k < 2; ++k) {
        CPointSet_Section& s = withNormals->GetSection(k);
        s.CheckSpace(s.GetNumPts(), PTS_DATA_NMS);
        for (int i = 0; i < s.GetNumPts(); ++i)
            s.set_Nms(i, CPoint3f(0, 0, static_cast<float>(10 * k + i)));
    }
    withNormals->Extract.EveryNthPoint(2, target.get());
    // The target held three sections before; EveryNthPoint replaces them, unlike the calls above.
    ASSERT_EQ(target->GetNumSec(), 1);
    ASSERT_NE(target->GetSection(0).get_Nms(), nullptr);
    // A step of 2 keeps the points 0, 2 and 10. Index 2 is therefore the first point of the second
    // section, and its normal must be the 10 from there.
    EXPECT_EQ(target->GetSection(0).get_Nms(2), CPoint3f(0, 0, 10));
}

TEST(PointSetExtractSubsets, RefusalsLeaveTheTargetAlone)
{
    // Five points in two sections. Set against the single section of the next set, it lets the
    // rows tell limits on points from limits on sections.
    auto ps = Make(Numbered({3, 2}));
    auto one = Make(Numbered({4}));
    CLineSet lines(nullptr);
    // A line set passed off as a point set; the target check must recognise it by the object
    // itself.
    CPointSet* notPoints = reinterpret_cast<CPointSet*>(static_cast<CEntity*>(&lines));
    auto target = Make({{{9, 9, 9}}});
    CPointSet* t = target.get();
    // Closest points in the first section only: the check of the first section passes and the
    // refusal comes at the second.
    auto laterWithoutClosest = Make({{{1, 0, 0}}, {{2, 0, 0}}});
    AddClosestPoints(*laterWithoutClosest, 0);
    auto withEmpty = Make({{{1, 0, 0}}, {{2, 0, 0}}});
    AddEmptySection(*withEmpty, 0);
    // Every row that uses this plane is refused for another reason, so its position does not
    // matter.
    const CPlane3f plane;
    struct Row {
        const char* name;
        std::function<void()> call;
        EZPKExceptionReason reason;
        const char* param; // null: not looked at
    };
    // Rows with two faults fix the order of the checks. SubsetPoints looks at the step before the
    // target, whereas EveryNthPoint and PointsOnPlane look at the target first. The limits differ
    // too: SubsetPoints allows a step up to the 5 points, EveryNthScan up to the 2 sections, and
    // RandomPoints must draw fewer than all, so 4 of 4 is refused.
    const Row rows[] = {
        {"subset step 0", [&] { ps->Extract.SubsetPoints(0, t); }, ZPK_PARAMETER_OUT_OF_RANGE, "step_over"},
        {"subset step above the points", [&] { ps->Extract.SubsetPoints(6, t); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "step_over"},
        {"subset step before target", [&] { ps->Extract.SubsetPoints(0, nullptr); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "step_over"},
        {"subset null", [&] { ps->Extract.SubsetPoints(1, nullptr); }, ZPK_NULL_PARAMETER, "pExtractedPts"},
        {"nth point step 0", [&] { ps->Extract.EveryNthPoint(0, t); }, ZPK_PARAMETER_OUT_OF_RANGE, "step_over"},
        {"nth point target before step", [&] { ps->Extract.EveryNthPoint(0, notPoints); }, ZPK_INVALID_POINTER,
         "pExtractedPts"},
        {"nth scan above the sections", [&] { ps->Extract.EveryNthScan(3, t); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "step_over"},
        {"ends into a line set", [&] { ps->Extract.ScanStartAndEndPoints(notPoints); }, ZPK_INVALID_POINTER,
         "pExtractedScanStartAndEndPts"},
        {"ends of an empty section", [&] { withEmpty->Extract.ScanStartAndEndPoints(t); }, ZPK_INDEX_OUT_OF_RANGE,
         nullptr},
        {"crossings null", [&] { ps->Extract.CrossSectionPoints(plane, nullptr); }, ZPK_NULL_PARAMETER,
         "pExtractedCrossSectionPts"},
        {"no closest points", [&] { ps->Extract.ClosestPoints(t); }, ZPK_NULL_PARAMETER, "m_pointSet.GetHead()->CPt"},
        {"closest points missing later", [&] { laterWithoutClosest->Extract.ClosestPoints(t); }, ZPK_INDEX_OUT_OF_RANGE,
         nullptr},
        {"plane tolerance 0", [&] { one->Extract.PointsOnPlane(plane, 0.0f, t); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "tolerance"},
        {"plane on two sections", [&] { ps->Extract.PointsOnPlane(plane, 1.0f, t); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "m_pointSet.GetNumSec()"},
        {"plane null", [&] { one->Extract.PointsOnPlane(plane, 0.0f, nullptr); }, ZPK_NULL_PARAMETER,
         "pExtractedPtsOnPlane"},
        {"random on two sections", [&] { ps->Extract.RandomPoints(1, t); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "m_pointSet.GetNumSec()"},
        {"random above the points", [&] { one->Extract.RandomPoints(5, t); }, ZPK_PARAMETER_OUT_OF_RANGE, "num_pts"},
        {"random negative", [&] { one->Extract.RandomPoints(-1, t); }, ZPK_PARAMETER_OUT_OF_RANGE, "num_pts"},
        {"random of every point", [&] { one->Extract.RandomPoints(4, t); }, ZPK_PARAMETER_OUT_OF_RANGE, "num_pts"},
        {"random into a line set", [&] { one->Extract.RandomPoints(1, notPoints); }, ZPK_INVALID_POINTER,
         "pExtractedPts"},
    };
    for (const Row& r : rows) {
        OutputCapture out;
        const Thrown thrown = Catch(r.call);
        // Checked separately, so that a call that returns normally is reported as such.
        EXPECT_TRUE(thrown.thrown) << r.name;
        EXPECT_EQ(thrown.reason, r.reason) << r.name;
        if (r.param) {
            EXPECT_EQ(thrown.Param(), r.param) << r.name;
        }
        // All rows share this target, so it must still hold its one point after each of them.
        EXPECT_EQ(Read(*target), (Sections{{{9, 9, 9}}})) << r.name;
        EXPECT_TRUE(out.shown.empty()) << r.name; // no structure was built
    }
    // The disguised line set was refused each time and gained no lines.
    EXPECT_EQ(lines.GetNumLines(), 0);
}

TEST(PointSetExtractSubsets, ScansOfEqualCoordinate)
{
    // Along z the first section reads 1, 1, 2, 2, 2, 1, which makes runs of 2, 3 and 1 points. The
    // return to 1 starts a new run, and the last section stays apart although its z is 1 as well.
    auto ps = Make({{{0, 0, 1}, {1, 0, 1}, {2, 0, 2}, {3, 0, 2}, {4, 0, 2}, {5, 0, 1}}, {{6, 0, 1}}});
    CPointSet_Section& s = ps->GetSection(0);
    s.CheckSpace(6, PTS_DATA_ERR);
    for (int i = 0; i < 6; ++i)
        s.set_Err(i, 0.5 * i);
    CZPK_ObjectList<CPointSet> list(1);
    // Axis 2 is z; the accepted values are 0 to 2, and 3 is refused below.
    ps->Extract.ScansInXYZ(2, &list);
    ASSERT_EQ(list.Count(), 4); // nothing joins across sections
    const int sizes[] = {2, 3, 1, 1};
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(list.GetAt(k)->GetNumSec(), 1);
        EXPECT_EQ(list.GetAt(k)->GetNumPts(), sizes[k]) << k;
    }
    // Every kind of the section comes along.
    EXPECT_EQ(list.GetAt(1)->GetSection(0).get_Err(2), 2.0);
    EXPECT_EQ(list.GetAt(1)->GetSection(0).get_Pts(0), CPoint3f(2, 0, 2));

    const auto bad = Catch([&] { ps->Extract.ScansInXYZ(3, &list); });
    EXPECT_EQ(bad.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(bad.Param(), "which_axis");
    EXPECT_EQ(Catch([&] { ps->Extract.ScansInXYZ(0, nullptr); }).Param(), "pScansList");
    // The refused calls neither cleared the list nor added to it.
    EXPECT_EQ(list.Count(), 4);
}

TEST(PointSetExtractSubsets, RandomSampleWithoutRepetition)
{
    // All points differ, and x is the index in the source, which the check on flagged points
    // relies on.
    std::vector<CPoint3f> pts;
    for (int i = 0; i < 10; ++i)
        pts.push_back(CPoint3f(static_cast<float>(i), static_cast<float>(i * i), 1.0f));
    auto ps = Make({pts});
    // Draws from the shared set into a new target. Status values given here stay on the set after
    // the call, and the refusal at the end of the test depends on that.
    auto sample = [&](int n, std::vector<short> status = {}) {
        if (!status.empty())
            SetStatus(*ps, 0, status);
        auto t = Make({});
        OutputCapture out;
        ps->Extract.RandomPoints(n, t.get());
        // One message per draw is expected. Only its beginning is compared, since the time that
        // follows varies; rfind with position 0 matches at the start alone.
        EXPECT_EQ(out.shown.size(), 1u);
        if (!out.shown.empty()) {
            EXPECT_EQ(out.shown[0].rfind("Creating the linked list took = ", 0), 0u) << out.shown[0];
        }
        return Read(*t);
    };

    vuz_srand(5);
    const Sections first = sample(3);
    // Seeding again with the same number must repeat the draw point for point.
    vuz_srand(5);
    EXPECT_EQ(sample(3), first);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(first[0].size(), 3u);
    std::set<std::tuple<float, float, float>> seen;
    for (const CPoint3f& p : first[0]) {
        EXPECT_NE(std::find(pts.begin(), pts.end(), p), pts.end());
        seen.insert(Key(p));
    }
    // A set drops duplicates, so three entries mean that no point was drawn twice.
    EXPECT_EQ(seen.size(), 3u);

    // All that can be drawn: every point but one, none twice.
    const Sections most = sample(9);
    seen.clear();
    for (const CPoint3f& p : most[0])
        seen.insert(Key(p));
    EXPECT_EQ(seen.size(), 9u);
    // A request for none still leaves one section, an empty one.
    EXPECT_EQ(sample(0), Sections(1));

    // Flagged points are never drawn, and they count against the request.
    const Sections unflagged = sample(3, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0});
    for (const CPoint3f& p : unflagged[0])
        EXPECT_EQ(static_cast<int>(p.x) % 2, 1) << p.x;
    auto t = Make({});
    // Five of ten points would be allowed, but only five are unflagged, and the request must stay
    // below that number.
    const auto refused = Catch([&] { ps->Extract.RandomPoints(5, t.get()); });
    EXPECT_EQ(refused.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(refused.Param(), "num_pts");
}
