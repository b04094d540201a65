/*
 * Runs the point-set segmentation methods on small hand-made sets and compares the parts with
 * lists worked out by hand. Helpers build the sets and reduce results to x values or section
 * sizes; Catch yields the reason and parameter of a refusal, and OutputCapture collects the
 * warnings. Within a test the same output sets often serve several calls in a row, so a check that
 * a refused call left its outputs alone counts on what the last successful call put there. Moving
 * or removing a call can therefore change the numbers expected further down. The patch fill is
 * also driven on its own, with neighbour links set by hand.
 */
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/PointSet/Segment/PatchFinder_Internals/PointSet_Segment_PatchFinder.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array_Sortable.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VUZ {
// Drives the patch fill directly.
struct CPatchFinderTestAccess {
    // Lets a test start the fill from a hand-linked entry, without going through ByPatches and its
    // quadratic tables.
    static void Mark(CPatchFinder::CPatchPointList* seed, double threshold, int patch)
    {
        CPatchFinder::MarkPatches(seed, threshold, patch);
    }
};
} // namespace VUZ

using namespace VUZ;
using vuz_test::Catch;
using vuz_test::OutputCapture;
using P = CPoint3f;

namespace {

// The cast settles which constructor a null pointer selects. With no list header the set belongs
// to no list, which leaves the unique_ptr as its sole owner.
std::unique_ptr<CPointSet> Loose()
{
    return std::make_unique<CPointSet>(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
}

// A section of the points; errors e0, e0 + 1, ... and normals (0, 0, 1) when asked.
void AddSection(CPointSet& ps, const std::vector<P>& pts, unsigned long kinds = PTS_DATA_PTS, double e0 = 0.0)
{
    // The section is filled completely before the set receives it, and nothing here deletes it
    // afterwards.
    auto* s = new CPointSet_Section(static_cast<int>(pts.size()), kinds, nullptr, nullptr);
    for (size_t i = 0; i < pts.size(); ++i) {
        s->set_Pts(static_cast<int>(i), pts[i]);
        // Starting at e0 lets a later section continue the numbering: e0 = 3 after a section of
        // three points gives the errors 3, 4, ...
        if (kinds & PTS_DATA_ERR)
            s->set_Err(static_cast<int>(i), e0 + static_cast<double>(i));
        if (kinds & PTS_DATA_NMS)
            s->set_Nms(static_cast<int>(i), P(0, 0, 1));
    }
    ps.InsertSection(s);
}

// Points one unit apart on the x axis, so x identifies a point: Line(2, 100) gives x = 100 and
// 101.
std::vector<P> Line(int n, float x0 = 0.0f)
{
    std::vector<P> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back(P(x0 + static_cast<float>(i), 0, 0));
    return pts;
}

// Comparing the x values with a literal list checks number, order and identity of the points in
// one step.
std::vector<float> Xs(const CPointSet_Section& s)
{
    std::vector<float> xs;
    for (int i = 0; i < s.GetNumPts(); ++i)
        xs.push_back(s.get_Pts(i).x);
    return xs;
}

// One entry per section in section order, with 0 for an empty one, so a comparison also checks how
// many sections there are.
std::vector<int> SectionSizes(const CPointSet& ps)
{
    std::vector<int> n;
    for (int s = 0; s < ps.GetNumSec(); ++s)
        n.push_back(ps.GetSection(s).GetNumPts());
    return n;
}

// A set whose dynamic type is derived from CPointSet. The two-way splits must refuse it as an
// output with ZPK_INVALID_POINTER, although it converts to CPointSet* without a cast.
struct NotQuite : CPointSet {
    NotQuite() : CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)) {}
};

} // namespace

TEST(PointSetSegment, SplitAndScans)
{
    auto ps = Loose();
    AddSection(*ps, Line(2, 100));
    AddSection(*ps, Line(4));
    // The cut point goes into both halves: four points cut at 0 become 0 ... 0 and 0 ... 3, sizes
    // 1 and 4, so the set grows from 6 points to 7.
    ps->Segment.SplitSectionAtIndex(1, 0);
    EXPECT_EQ(SectionSizes(*ps), (std::vector<int>{2, 1, 4}));
    EXPECT_EQ(ps->GetNumPts(), 7);
    ps->Segment.SplitSectionAtIndex(2, 3); // the last section: first before second, at the end
    EXPECT_EQ(SectionSizes(*ps), (std::vector<int>{2, 1, 4, 1}));
    EXPECT_EQ(Xs(ps->GetSection(3)), std::vector<float>{3});

    // The set has four sections by now, so 4 is the first index past the end; section 0 has two
    // points, so point index 2 is just out of range as well.
    for (auto [sec, pt, param] :
         {std::tuple{4, 0, "section_index"}, std::tuple{-1, 0, "section_index"}, std::tuple{0, 2, "point_index"}}) {
        const auto t = Catch([&] { ps->Segment.SplitSectionAtIndex(sec, pt); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), param);
    }

    CZPK_ObjectList<CPointSet> list(1);
    auto one = Loose();
    AddSection(*one, Line(3));
    EXPECT_EQ(Catch([&] { one->Segment.ByScans(&list); }).Param(), "m_pointSet.GetNumSec()");
    EXPECT_EQ(Catch([&] { ps->Segment.ByScans(nullptr); }).Param(), "pSegmentedPointSets");
    auto three = Loose();
    // Each section holds different kinds of data, so equal flags below show that a new set takes
    // the kinds of its own section and not a common selection.
    AddSection(*three, Line(2), PTS_DATA_PTS | PTS_DATA_ERR);
    AddSection(*three, Line(3), PTS_DATA_PTS | PTS_DATA_NMS);
    AddSection(*three, Line(1));
    three->Segment.ByScans(&list);
    ASSERT_EQ(list.Count(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(list.GetAt(k)->GetNumSec(), 1);
        EXPECT_EQ(list.GetAt(k)->GetHead()->FindFlags(), three->GetSection(k).FindFlags());
        EXPECT_EQ(Xs(*list.GetAt(k)->GetHead()), Xs(three->GetSection(k)));
    }
    EXPECT_EQ(list.GetAt(0)->GetHead()->get_Err(1), 1.0);
}

TEST(PointSetSegment, TwoWaySplits)
{
    auto ps = Loose();
    // Error, height and x are the same number, 0 ... 4 across both sections, so one threshold
    // gives the same expected x list whether the split is by error or by height.
    AddSection(*ps, {P(0, 0, 0), P(1, 0, 1), P(2, 0, 2)}, PTS_DATA_PTS | PTS_DATA_ERR | PTS_DATA_NMS, 0.0);
    AddSection(*ps, {P(3, 0, 3), P(4, 0, 4)}, PTS_DATA_PTS | PTS_DATA_ERR | PTS_DATA_NMS, 3.0);
    auto above = Loose(), below = Loose();

    ASSERT_TRUE(ps->Segment.ByErrorValue(2.0f, above.get(), below.get()));
    EXPECT_EQ(Xs(*above->GetHead()), (std::vector<float>{2, 3, 4})); // an error equal to the value goes above
    EXPECT_EQ(Xs(*below->GetHead()), (std::vector<float>{0, 1}));
    // The source also has normals; this split does not carry them over, while the split by height
    // below does.
    EXPECT_EQ(above->GetHead()->FindFlags(), PTS_DATA_PTS | PTS_DATA_ERR);
    // Above holds the errors 2, 3, 4, so index 1 is the first point of the second source section:
    // the errors stay with their points across the section boundary.
    EXPECT_EQ(above->GetHead()->get_Err(1), 3.0);
    EXPECT_FALSE(ps->Segment.ByErrorValue(0.0f, above.get(), below.get())); // every error >= 0
    // Still the 3 and 2 points of the split at 2.0, because a split with an empty side must return
    // before it resets anything.
    EXPECT_EQ(above->GetNumPts(), 3);
    EXPECT_EQ(below->GetNumPts(), 2);

    ASSERT_TRUE(ps->Segment.ByPlaneInZ(1.0f, above.get(), below.get()));
    EXPECT_EQ(Xs(*above->GetHead()), (std::vector<float>{1, 2, 3, 4}));
    // The points come from two source sections, yet each side is delivered as a single section.
    EXPECT_EQ(above->GetNumSec(), 1);
    EXPECT_NE(above->GetHead()->get_Nms(), nullptr);
    EXPECT_FALSE(ps->Segment.ByPlaneInZ(-1.0f, above.get(), below.get()));
    EXPECT_EQ(above->GetNumPts(), 4);

    // Index 4 is the last of the five points, counted across sections. The point is delivered to
    // both sides, giving 5 below and 1 above.
    ps->Segment.AtPointNumber(4, above.get(), below.get());
    EXPECT_EQ(Xs(*below->GetHead()), (std::vector<float>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Xs(*above->GetHead()), std::vector<float>{4});
    ps->Segment.AtPointNumber(0, above.get(), below.get());
    EXPECT_EQ(Xs(*below->GetHead()), std::vector<float>{0});
    // Index 0 is the opposite end: all five points are above, and point 0 is below too.
    EXPECT_EQ(above->GetNumPts(), 5);

    // An empty section has no errors: refused, even when the others hold them.
    auto holed = Loose();
    AddSection(*holed, Line(2), PTS_DATA_PTS | PTS_DATA_ERR);
    AddSection(*holed, {}, PTS_DATA_PTS | PTS_DATA_ERR);
    const auto t = Catch([&] { holed->Segment.ByErrorValue(0.5f, above.get(), below.get()); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "pSec->Err");
    // The 5 points are left from the split at index 0, so the missing errors were noticed before
    // the output was reset.
    EXPECT_EQ(above->GetNumPts(), 5);
}

TEST(PointSetSegment, TwoWayRefusals)
{
    auto ps = Loose();
    AddSection(*ps, Line(3), PTS_DATA_PTS | PTS_DATA_ERR);
    auto good = Loose();
    NotQuite derived;
    using Split = std::function<void(CPointSet*, CPointSet*)>;
    // A common signature lets every output case run against each of the four splits, 16
    // combinations. The other arguments are acceptable, so only the output can cause the refusal.
    const Split splits[] = {
        [&](CPointSet* a, CPointSet* b) { ps->Segment.ByErrorValue(1.0f, a, b); },
        [&](CPointSet* a, CPointSet* b) { ps->Segment.ByPlaneInZ(1.0f, a, b); },
        [&](CPointSet* a, CPointSet* b) { ps->Segment.AtPointNumber(1, a, b); },
        [&](CPointSet* a, CPointSet* b) {
            ps->Segment.ByClipping(0, P(), P(0, 0, 1), P(1, 0, 0), 1.0f, a, b, nullptr);
        },
    };
    // One output is wrong in each case and the other is good, so the expected parameter name does
    // not depend on the order in which the two are checked.
    struct Case {
        CPointSet* above;
        CPointSet* below;
        EZPKExceptionReason reason;
        const char* param;
    } cases[] = {{nullptr, good.get(), ZPK_NULL_PARAMETER, "pAbovePts"},
                 {&derived, good.get(), ZPK_INVALID_POINTER, "pAbovePts"},
                 {good.get(), nullptr, ZPK_NULL_PARAMETER, "pBelowPts"},
                 {good.get(), &derived, ZPK_INVALID_POINTER, "pBelowPts"}};
    for (const Split& split : splits)
        for (const Case& c : cases) {
            const auto t = Catch([&] { split(c.above, c.below); });
            EXPECT_EQ(t.reason, c.reason) << c.param;
            EXPECT_EQ(t.Param(), c.param);
        }
    // One set may stand for both sides here, since the value is refused before anything is
    // delivered. In the next check three points make 2 the last valid index, so 3 is the nearest
    // wrong one.
    EXPECT_EQ(Catch([&] { ps->Segment.ByErrorValue(2e9f, good.get(), good.get()); }).Param(), "error_val");
    EXPECT_EQ(Catch([&] { ps->Segment.AtPointNumber(3, good.get(), good.get()); }).Param(), "point_index");
}

TEST(PointSetSegment, ClippingRuns)
{
    // x = 0 ... 6 at heights below, above, below the plane z = 0 (normal c along z).
    auto ps = Loose();
    // By height the runs are 0-1 below, 2-3 above and 4-5 below. The next section adds 9 above, 10
    // below and 11 above, which gives the sizes 2, 2, 1 below and 2, 1, 1 above.
    AddSection(*ps, {P(0, 0, -1), P(1, 0, -1), P(2, 0, 0), P(3, 0, 1), P(4, 0, -1), P(5, 0, -2)});
    AddSection(*ps, {P(9, 0, 1), P(10, 0, -1), P(11, 0, 1)}); // alternating: one-point runs
    ps->SetRenderSize(4.0f);
    auto above = Loose(), below = Loose();
    const P a(0, 0, 0), b(0, 1, 0), c(0, 0, 1);
    ASSERT_TRUE(ps->Segment.ByClipping(0, a, b, c, 0.0f, above.get(), below.get(), nullptr));
    EXPECT_EQ(SectionSizes(*below), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(SectionSizes(*above), (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(Xs(above->GetSection(0)), (std::vector<float>{2, 3})); // on the plane: above
    // The render size set on the source is handed on to the output.
    EXPECT_EQ(above->GetRenderSize(), 4);

    // Cylinder of radius 1 about the x axis (b x c): on it goes above.
    auto tube = Loose();
    // The distances from the axis are 0.5, 1, about 1.41 and 0.2. With radius 1 the two middle
    // points are on or outside the cylinder and form one run above.
    AddSection(*tube, {P(0, 0, 0.5f), P(1, 0, 1.0f), P(2, 1, 1), P(3, 0, 0.2f)});
    ASSERT_TRUE(tube->Segment.ByClipping(2, a, b, c, 1.0f, above.get(), below.get(), nullptr));
    EXPECT_EQ(Xs(above->GetSection(0)), (std::vector<float>{1, 2}));
    const auto zero = Catch([&] { tube->Segment.ByClipping(2, a, b, c, 0.0f, above.get(), below.get(), nullptr); });
    EXPECT_EQ(zero.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(zero.Param(), "radius");
    // A tiny positive radius is accepted, so the refusal of 0 is no tolerance check that also
    // catches small cylinders.
    EXPECT_NO_THROW(tube->Segment.ByClipping(2, a, b, c, 1e-6f, above.get(), below.get(), nullptr));

    // All on one side: false, both emptied.
    auto high = Loose();
    AddSection(*high, {P(0, 0, 1), P(1, 0, 2)});
    // Type 1 takes its normal from the second direction. Passing c there and b last keeps the cut
    // at z = 0, with both points above it.
    EXPECT_FALSE(high->Segment.ByClipping(1, a, c, b, 0.0f, above.get(), below.get(), nullptr));
    EXPECT_EQ(above->GetNumPts() + below->GetNumPts(), 0);

    // Inside an outline: the unit square seen along z (b = y is the cutting normal, c = x the count).
    auto square = Loose();
    // The first corner is repeated at the end, which gives the outline its closing edge from (0,
    // 1) back to (0, 0).
    AddSection(*square, {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), P(0, 0, 0)});
    auto scan = Loose();
    AddSection(*scan, {P(-0.5f, 0.5f, 0), P(0.5f, 0.5f, 0), P(0.7f, 0.3f, 0), P(1.5f, 0.5f, 0)});
    // For the points at y = 0.5 the cutting plane meets the outline at x = 0 and x = 1. From x =
    // 0.5 one crossing lies to either side, an odd count, so it is inside; from -0.5 and 1.5 the
    // count is 0 or 2. The two outside points are separated by the inside run and become two
    // sections.
    ASSERT_TRUE(scan->Segment.ByClipping(3, a, P(0, 1, 0), P(1, 0, 0), 0.0f, above.get(), below.get(), square.get()));
    EXPECT_EQ(Xs(above->GetSection(0)), (std::vector<float>{0.5f, 0.7f}));
    EXPECT_EQ(SectionSizes(*below), (std::vector<int>{1, 1}));

    // Type 3 without a reference, and an unknown type: outputs kept.
    EXPECT_FALSE(scan->Segment.ByClipping(3, a, b, c, 0.0f, above.get(), below.get(), nullptr));
    const auto t = Catch([&] { scan->Segment.ByClipping(4, a, b, c, 0.0f, above.get(), below.get(), nullptr); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "type");
    // Two points on each side are what the outline cut delivered; neither the false return nor the
    // exception disturbed them.
    EXPECT_EQ(above->GetNumPts(), 2);
    EXPECT_EQ(below->GetNumPts(), 2);
}

TEST(PointSetSegment, ClippingByPlanes)
{
    auto ps = Loose();
    AddSection(*ps, {P(0, 0, 0), P(1, 0, 0), P(2, 0, 0), P(3, 0, 0)});
    auto ext = Loose(), in = Loose();
    CZPK_Array<CPlane3f> planes;
    // Gives the output something to lose: without planes the call returns false but still empties
    // it.
    AddSection(*ext, Line(1));
    EXPECT_FALSE(ps->Segment.ByPlanes(planes, ext.get(), in.get()));
    EXPECT_EQ(ext->GetNumSec(), 0); // reset

    // Behind x = 2.5 and in front of x = 0.5: points 1 and 2; a point on a plane is external.
    planes.PushBack(CPlane3f(P(2.5f, 0, 0), P(1, 0, 0)));
    // This normal points towards -x, so behind the plane means x > 1, and x = 1 lies on it and is
    // external. The first plane keeps x < 2.5. Only x = 2 is behind both; 0, 1 and then 3 form the
    // two external runs.
    planes.PushBack(CPlane3f(P(1.0f, 0, 0), P(-1, 0, 0)));
    ASSERT_TRUE(ps->Segment.ByPlanes(planes, ext.get(), in.get()));
    EXPECT_EQ(Xs(in->GetSection(0)), std::vector<float>{2});
    EXPECT_EQ(SectionSizes(*ext), (std::vector<int>{2, 1}));

    for (auto [e, i, param] : {std::tuple{(CPointSet*)nullptr, in.get(), "pExternalPts"},
                               std::tuple{ext.get(), (CPointSet*)nullptr, "pInternalPts"}}) {
        const auto t = Catch([&] { ps->Segment.ByPlanes(planes, e, i); });
        EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
        EXPECT_EQ(t.Param(), param);
    }
    // The one point from the successful cut is still there, so both pointers are checked ahead of
    // the first reset.
    EXPECT_EQ(in->GetNumPts(), 1); // refused before any reset
}

TEST(PointSetSegment, Layers)
{
    auto ps = Loose();
    AddSection(*ps, {P(0, 0, 0), P(0, 0, 1), P(0, 0, 2), P(0, 0, 3)});
    CZPK_ObjectList<CPointSet> list(1);
    // These sets stay owned by their unique_ptrs, so the list must not delete them. They occupy
    // entries 0 and 1, and the new layers start at entry 2.
    auto kept0 = Loose(), kept1 = Loose();
    AddSection(*kept0, Line(2));
    list.Add(kept0.get(), OBJLIST_KEEP);
    list.Add(kept1.get(), OBJLIST_KEEP);
    // The z range 0 ... 3 gives slabs 1 thick: z = 0, z = 1, then z = 2 together with z = 3, which
    // would otherwise start a fourth slab.
    ps->Segment.ByLayers(2, 3, &list, nullptr);
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(kept0->GetNumPts(), 2); // older entries untouched
    EXPECT_EQ(kept1->GetNumSec(), 0);
    EXPECT_EQ(list.GetAt(2)->GetNumPts(), 1);
    EXPECT_EQ(list.GetAt(3)->GetNumPts(), 1);
    EXPECT_EQ(list.GetAt(4)->GetNumPts(), 2); // the far end joins the last layer

    OutputCapture out;
    CZPK_ObjectList<CPointSet> gaps(1);
    // Slabs of 0.5 put z = 0, 1, 2 into slabs 0, 2, 4 and the far end z = 3 into slab 5. Slabs 1
    // and 3 are empty; the warnings count from 1 and call them 2 and 4.
    ps->Segment.ByLayers(2, 6, &gaps, nullptr);
    ASSERT_EQ(gaps.Count(), 6);
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"Layer 2 is a empty point set", "Layer 4 is a empty point set"}));
    // An empty layer is still delivered, as a set with one section of no points, so entry k of the
    // new ones always corresponds to slab k.
    EXPECT_EQ(gaps.GetAt(1)->GetNumSec(), 1);
    EXPECT_EQ(gaps.GetAt(1)->GetNumPts(), 0);

    // With the normal along -z the plane values are 0, -1, -2, -3. The lower half, -3 ... -1.5,
    // holds z = 2 and z = 3 in section order, so z = 2 is the first point of the first layer.
    const CPlane3f plane(P(0, 0, 0), P(0, 0, -1));
    CZPK_ObjectList<CPointSet> byPlane(1);
    ps->Segment.ByLayers(3, 2, &byPlane, &plane);
    EXPECT_EQ(byPlane.GetAt(0)->GetHead()->get_Pts(0).z, 2.0f); // lowest plane value first

    // The last case has valid arguments but unsuitable points: every x is 0, so there is no extent
    // to divide along axis 0.
    struct Case {
        int axis, layers;
        const CPlane3f* plane;
        CZPK_ObjectList<CPointSet>* list;
        EZPKExceptionReason reason;
        const char* param;
    } cases[] = {{4, 1, nullptr, &list, ZPK_PARAMETER_OUT_OF_RANGE, "segmentation_axis"},
                 {2, 0, nullptr, &list, ZPK_PARAMETER_OUT_OF_RANGE, "num_layers"},
                 {2, 1, nullptr, nullptr, ZPK_NULL_PARAMETER, "pSegmentedPointSets"},
                 {3, 1, nullptr, &list, ZPK_INVALID_PARAMETER, "segmentation_axis"},
                 {0, 2, nullptr, &list, ZPK_INVALID_PARAMETER, "Specified axis could not segment."}};
    for (const Case& c : cases) {
        const auto t = Catch([&] { ps->Segment.ByLayers(c.axis, c.layers, c.list, c.plane); });
        EXPECT_EQ(t.reason, c.reason) << c.param;
        EXPECT_EQ(t.Param(), c.param);
    }
    // None of the refused calls appended a layer before it threw.
    EXPECT_EQ(list.Count(), 5);
}

TEST(PointSetSegment, Octants)
{
    auto ps = Loose();
    std::vector<P> pts;
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                pts.push_back(P(x ? 2.0f : 0.0f, y ? 1.0f : 0.5f, z ? 1.5f : 0.0f)); // 2 and 1: upper halves
    // The points now run from the last octant to the first, so the order of the results cannot
    // simply come from the order of the points.
    std::reverse(pts.begin(), pts.end());
    AddSection(*ps, pts);
    CZPK_ObjectList<CPointSet> list(1);
    ps->Segment.Octants(&list);
    ASSERT_EQ(list.Count(), 8);
    for (int o = 0; o < 8; ++o) {
        const P p = list.GetAt(o)->GetHead()->get_Pts(0);
        // The thresholds lie between the two values used on each axis, so the sum rebuilds the
        // octant number: x counts 1, y counts 2 and z counts 4.
        EXPECT_EQ((p.x > 1.5f) + 2 * (p.y > 0.75f) + 4 * (p.z > 1.0f), o) << o;
    }

    auto flat = Loose();
    AddSection(*flat, {P(0, 0, 5), P(2, 0, 5), P(2, 2, 5)});
    CZPK_ObjectList<CPointSet> two(1);
    flat->Segment.Octants(&two);
    // No z extent: everything in the lower z half, octants (0,0,0), (1,0,0), (1,1,0).
    ASSERT_EQ(two.Count(), 3);
    // Octant (0,1,0) has no point and is skipped, so (1,1,0) is the third entry. A position in the
    // list is no octant number.
    EXPECT_EQ(two.GetAt(2)->GetHead()->get_Pts(0), P(2, 2, 5));
    EXPECT_EQ(Catch([&] { flat->Segment.Octants(nullptr); }).Param(), "pSegmentedPointSets");
}

TEST(PointSetSegment, ScanGaps)
{
    auto holder = Loose();
    auto out = Loose();
    // Builds a scan of n points one unit apart, with a gap of 100 after point jumpAfter, or none
    // for -1. The section belongs to holder and is replaced by the next call, so the returned
    // pointer is good only until then.
    auto scanOf = [&](int n, int jumpAfter) {
        std::vector<P> pts;
        float x = 0.0f;
        for (int i = 0; i < n; ++i) {
            pts.push_back(P(x, 0, 0));
            x += i == jumpAfter ? 100.0f : 1.0f;
        }
        holder->Reset();
        AddSection(*holder, pts, PTS_DATA_PTS | PTS_DATA_ERR | PTS_DATA_NMS);
        return holder->GetHead();
    };
    // For {40, 19} the 39 gaps are 38 of 1 and one of 100: the mean is about 3.5, the deviation
    // about 16 and the limit about 50, so only the jump is cut. {40, 9} leaves runs of 10 and 30,
    // and the 10 is dropped as shorter than 17. Without a jump the limit equals the gap of 1,
    // which is not above it, so 17 points stay whole and 16 are too few.
    struct Case {
        int n, jumpAfter;
        std::vector<int> sections;
    } cases[] = {{40, 19, {20, 20}}, {40, 9, {30}}, {17, -1, {17}}, {16, -1, {}}};
    for (const Case& c : cases) {
        // Runs are appended to what the output already holds, so each case has to start from an
        // empty one.
        out->Reset();
        holder->Segment.MultipleScansOnAverageDist(*scanOf(c.n, c.jumpAfter), out.get());
        EXPECT_EQ(SectionSizes(*out), c.sections) << c.n << " " << c.jumpAfter;
    }
    out->Reset();
    holder->Segment.MultipleScansOnAverageDist(*scanOf(40, 19), out.get());
    const CPointSet_Section& second = out->GetSection(1);
    EXPECT_EQ(second.get_Err(0), 20.0); // errors travel with the points
    EXPECT_EQ(second.get_Nms(), nullptr);
    // Point 19 is at x = 19 and the jump adds 100, so the second run starts at 119 with point 20
    // and its error 20.
    EXPECT_EQ(second.get_Pts(0).x, 119.0f);

    OutputCapture capture;
    holder->Segment.MultipleScansOnAverageDist(*scanOf(2, -1), out.get());
    EXPECT_EQ(capture.warnings, std::vector<std::string>{"Not enough points to be segmented"});
    // The two sections are those of the run before: a scan of two points yields a warning and
    // leaves the output as it was.
    EXPECT_EQ(out->GetNumSec(), 2);
    EXPECT_EQ(Catch([&] { holder->Segment.MultipleScansOnAverageDist(*scanOf(5, -1), nullptr); }).Param(),
              "pSegmentedScans");
}

TEST(PatchFinder, Patches)
{
    auto ps = Loose();
    AddSection(*ps, {P(0, 0, 0), P(1, 0, 0), P(10, 0, 0), P(11, 0, 0)});
    CZPK_ObjectList<CPointSet> list(1);
    ASSERT_TRUE(ps->Segment.ByPatches(2, &list));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(Xs(*list.GetAt(0)->GetHead()), (std::vector<float>{0, 1}));
    EXPECT_EQ(Xs(*list.GetAt(1)->GetHead()), (std::vector<float>{10, 11}));

    // Two clusters of 20 interleaved in section order; patch 1 holds point 0.
    auto clusters = Loose();
    std::vector<P> pts;
    // Even i lie near x = 0 and odd i near x = 100, so neighbours in the section are never
    // neighbours in space.
    for (int i = 0; i < 40; ++i)
        pts.push_back(P((i % 2 ? 100.0f : 0.0f) + 0.1f * (i / 2), 0.05f * (i % 5), 0));
    // After the swap the far cluster has the indices 0, 3, 5, ... 39 and the near one 1, 2, 4, ...
    // 38. The far cluster must come first because it holds point 0, and each patch must keep
    // section order, so they end with points 39 and 38.
    std::swap(pts[0], pts[1]); // point 0 in the far cluster
    AddSection(*clusters, pts);
    CZPK_ObjectList<CPointSet> two(1);
    ASSERT_TRUE(clusters->Segment.ByPatches(2, &two));
    ASSERT_EQ(two.Count(), 2);
    EXPECT_EQ(two.GetAt(0)->GetNumPts(), 20);
    EXPECT_EQ(two.GetAt(0)->GetHead()->get_Pts(0), pts[0]);
    EXPECT_EQ(two.GetAt(0)->GetHead()->get_Pts(19), pts[39]);
    EXPECT_EQ(two.GetAt(1)->GetHead()->get_Pts(0), pts[1]);
    EXPECT_EQ(two.GetAt(1)->GetHead()->get_Pts(19), pts[38]);

    OutputCapture out;
    auto chain = Loose();
    AddSection(*chain, {P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)});
    // Evenly spaced points join into a single patch, fewer than the two asked for. This and the
    // next two refusals return false with a warning each, in call order, and do not throw.
    EXPECT_FALSE(chain->Segment.ByPatches(2, &list));
    EXPECT_FALSE(chain->Segment.ByPatches(1, &list));
    AddSection(*chain, Line(3));
    EXPECT_FALSE(chain->Segment.ByPatches(2, nullptr)); // the list is not looked at
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"Too few patches found", "Number of patches must be 2 or greater",
                                                      "Single section pointsets only"}));
    EXPECT_EQ(list.Count(), 2);

    auto pair = Loose();
    AddSection(*pair, Line(2));
    EXPECT_EQ(Catch([&] { pair->Segment.ByPatches(2, &list); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    // The same two points with a null list name the list instead, so the pointer is checked before
    // the points are worked on.
    EXPECT_EQ(Catch([&] { pair->Segment.ByPatches(2, nullptr); }).Param(), "pSegmentedPointSets");

    // Too many for 32-bit pair counts: refused before the quadratic tables are made.
    auto many = Loose();
    // 65537 points make 65537 * 65536 / 2 = 2147516416 pairs, past the signed 32-bit maximum of
    // 2147483647; 65536 points with 2147450880 pairs would still fit.
    AddSection(*many, std::vector<P>(65537, P(0, 0, 0)));
    const auto t = Catch([&] { many->Segment.ByPatches(2, &list); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "m_pointSet.GetNumPts()");
}

TEST(PatchFinder, FillOfALongChainNeedsNoDeepStack)
{
    // A fill that called itself for each neighbour would nest about a million calls deep on this
    // chain.
    const int n = 1000000;
    std::vector<P> pts(static_cast<size_t>(n));
    // Both vectors get their full size at once and must not grow later, since the entries hold
    // pointers into pts and to one another.
    std::vector<CPatchFinder::CPatchPointList> entries(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        pts[static_cast<size_t>(i)] = P(static_cast<float>(i), 0, 0);
        CPatchFinder::CPatchPointList& e = entries[static_cast<size_t>(i)];
        e.point = &pts[static_cast<size_t>(i)];
        e.neighbours->SetMemStep(2);
        // Every entry is linked to the next and the previous one, and the two ends have a single
        // neighbour. Starting from entry 0, the fill can reach the rest only step by step.
        if (i + 1 < n)
            e.neighbours->PushBack(CPatchFinder::CPointDistance(&entries[static_cast<size_t>(i + 1)], 1.0));
        if (i > 0)
            e.neighbours->PushBack(CPatchFinder::CPointDistance(&entries[static_cast<size_t>(i - 1)], 1.0));
    }
    // The distances equal the threshold exactly, so the chain is followed only if a neighbour at
    // the threshold still belongs to the patch.
    CPatchFinderTestAccess::Mark(&entries[0], 1.0, 1);
    // Counting first gives one failure with a total instead of up to a million messages.
    int unmarked = 0;
    for (const auto& e : entries)
        unmarked += e.patch != 1;
    EXPECT_EQ(unmarked, 0);
}
