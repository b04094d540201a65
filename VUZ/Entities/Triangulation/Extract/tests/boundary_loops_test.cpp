// Boundary points and ordered boundary loops: loop order, start points, direction, separation of
// loops that touch themselves, and the walks' behaviour on broken input.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/messy_scan.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "testing/expect_throw.h"
#include "testing/one_processor.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;
using vuz_test::OutputCapture;
using vuz_test::Thrown;

namespace {

using Loop = CTriangulation_Extract::sOrderedEdge;
using Ints = std::vector<int>;

Ints V(const CZPK_Array<int>& a)
{
    Ints v;
    for (int i = 0; i < a.Count(); ++i)
        v.push_back(a[i]);
    return v;
}

std::vector<Ints> Points(const CZPK_Array<Loop>& loops)
{
    std::vector<Ints> v;
    for (int i = 0; i < loops.Count(); ++i)
        v.push_back(V(loops[i].ptIndices));
    return v;
}

// Every edge k of a loop is the open side of triangle k that runs from point k to point k + 1.
void ExpectOpenSides(const CTriangulation& t, const Loop& loop)
{
    ASSERT_EQ(loop.triIndices.Count(), loop.ptIndices.Count() - 1);
    const CPoint3f* p = t.get_Pts();
    for (int k = 0; k < loop.triIndices.Count(); ++k) {
        const CTriangle& tri = t.get_Tris(loop.triIndices[k]);
        bool found = false;
        for (int c = 0; c < 3; ++c)
            found = found || (tri.get_pt(c) == p + loop.ptIndices[k] && tri.get_pt((c + 1) % 3) == p + loop.ptIndices[k + 1] &&
                              !tri.get_t(c));
        EXPECT_TRUE(found) << "edge " << k;
    }
}

// Twice the signed area in the xy plane: positive counter-clockwise.
double Area(const CTriangulation& t, const Ints& loop)
{
    double a = 0.0;
    for (std::size_t k = 0; k + 1 < loop.size(); ++k) {
        const CPoint3f& p = t.get_Pts(loop[k]);
        const CPoint3f& q = t.get_Pts(loop[k + 1]);
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a;
}

Loop Record(const Ints& pts)
{
    Loop l;
    for (int i : pts)
        l.ptIndices.PushBack(i);
    for (std::size_t i = 1; i < pts.size(); ++i)
        l.triIndices.PushBack(0);
    return l;
}

MeshData OneTriangle()
{
    MeshData m;
    m.pts = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.tris = {{0, 1, 2}};
    return m;
}

// The separation of loops that touch themselves as the rule states it, on copied arrays: at the
// first node whose degree is above 2 and the next pass of its point, the inner loop and the
// remainder go on a work stack, the remainder on top.
struct RefLoop {
    Ints pts, tris, degree;
};

Ints RefDegree(const Ints& pts)
{
    const int m = static_cast<int>(pts.size()) - 1;
    Ints degree(static_cast<std::size_t>(std::max(m, 0)), 2);
    std::vector<std::pair<int, int>> nodes; // point, position
    for (int i = 0; i < m; ++i)
        nodes.push_back({pts[static_cast<std::size_t>(i)], i});
    std::stable_sort(nodes.begin(), nodes.end(), [](auto a, auto b) { return a.first < b.first; });
    Ints mark(degree.size(), 0);
    int lastFirst = 0;
    for (int j = 1; j < m; ++j) {
        if (nodes[static_cast<std::size_t>(j)].first != nodes[static_cast<std::size_t>(j) - 1].first)
            continue;
        const int lo = std::min(nodes[static_cast<std::size_t>(j)].second, nodes[static_cast<std::size_t>(j) - 1].second);
        const int hi = std::max(nodes[static_cast<std::size_t>(j)].second, nodes[static_cast<std::size_t>(j) - 1].second);
        mark[static_cast<std::size_t>(hi)] = -1;
        degree[static_cast<std::size_t>(lo)] += 2;
        degree[static_cast<std::size_t>(hi)] += 2;
        if (mark[static_cast<std::size_t>(lo)] == 0) {
            mark[static_cast<std::size_t>(lo)] = 1;
            lastFirst = lo;
        } else if (mark[static_cast<std::size_t>(lo)] == -1) {
            for (int p = lastFirst; p < lo; ++p)
                degree[static_cast<std::size_t>(p)] += 2;
        }
    }
    return degree;
}

std::vector<Ints> RefSeparate(const CZPK_Array<Loop>& loops)
{
    std::vector<RefLoop> work;
    for (int i = 0; i < loops.Count(); ++i) {
        RefLoop l{V(loops[i].ptIndices), V(loops[i].triIndices), {}};
        l.degree = RefDegree(l.pts);
        work.push_back(l);
    }
    std::vector<Ints> out;
    while (!work.empty()) {
        const RefLoop x = work.back();
        work.pop_back();
        const int m = static_cast<int>(x.pts.size()) - 1;
        int i = 0;
        while (i < static_cast<int>(x.degree.size()) && x.degree[static_cast<std::size_t>(i)] <= 2)
            ++i;
        int k = -1;
        for (int p = i + 1; i < static_cast<int>(x.degree.size()) && p < m && k < 0; ++p)
            if (x.pts[static_cast<std::size_t>(p)] == x.pts[static_cast<std::size_t>(i)])
                k = p;
        if (k < 0) {
            Ints both = x.pts;
            both.push_back(-1); // the triangle entries after the points
            both.insert(both.end(), x.tris.begin(), x.tris.end());
            out.push_back(both);
            continue;
        }
        RefLoop a, b;
        a.pts.assign(x.pts.begin() + i, x.pts.begin() + k + 1);
        a.tris.assign(x.tris.begin() + i, x.tris.begin() + k);
        a.degree.assign(x.degree.begin() + i, x.degree.begin() + k);
        a.degree[0] -= 2;
        b.pts.assign(x.pts.begin(), x.pts.begin() + i);
        b.pts.insert(b.pts.end(), x.pts.begin() + k, x.pts.end());
        b.tris.assign(x.tris.begin(), x.tris.begin() + i);
        b.tris.insert(b.tris.end(), x.tris.begin() + k, x.tris.end());
        b.degree.assign(x.degree.begin(), x.degree.begin() + i);
        b.degree.insert(b.degree.end(), x.degree.begin() + k, x.degree.end());
        b.degree[static_cast<std::size_t>(i)] -= 2;
        work.push_back(a);
        work.push_back(b);
    }
    return out;
}

std::vector<Ints> PointsAndTriangles(const CZPK_Array<Loop>& loops)
{
    std::vector<Ints> v;
    for (int i = 0; i < loops.Count(); ++i) {
        Ints both = V(loops[i].ptIndices);
        both.push_back(-1);
        const Ints tris = V(loops[i].triIndices);
        both.insert(both.end(), tris.begin(), tris.end());
        v.push_back(both);
    }
    return v;
}

const Ints kOuter5x5{0, 1, 2, 3, 4, 5, 11, 17, 23, 29, 35, 34, 33, 32, 31, 30, 24, 18, 12, 6, 0};
const Ints kHole5x5{15, 14, 20, 21, 15};

} // namespace

TEST(BoundaryLoops, LoopsOfSmallMeshes)
{
    struct Case {
        const char* name;
        MeshData mesh;
        std::vector<Ints> pts;
        std::vector<Ints> tris;
    };
    const Case cases[] = {
        {"free triangle", OneTriangle(), {{0, 1, 2, 0}}, {{0, 0, 0}}},
        {"quadrilateral", Grid(1, 1, {}), {{0, 1, 3, 2, 0}}, {{0, 0, 1, 1}}},
        // The outline is met first; the hole's walk starts at its lowest-indexed open triangle.
        {"square with a hole", Grid(5, 5, {{2, 2}}), {kOuter5x5, kHole5x5}, {}},
        // The missing corner square and the missing centre square meet at point 5.
        {"outline touching itself", Grid(3, 3, {{0, 0}, {1, 1}}), {{1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4, 5, 9, 10, 6, 5, 1}}, {}},
    };
    for (const Case& c : cases) {
        CTriangulation t(nullptr);
        Build(t, c.mesh);
        CZPK_Array<Loop> loops;
        t.Extract.EdgePointsOrdered(&loops);
        EXPECT_EQ(Points(loops), c.pts) << c.name;
        for (std::size_t i = 0; i < c.tris.size() && static_cast<int>(i) < loops.Count(); ++i)
            EXPECT_EQ(V(loops[static_cast<int>(i)].triIndices), c.tris[i]) << c.name;
        for (int i = 0; i < loops.Count(); ++i)
            ExpectOpenSides(t, loops[i]);
    }

    // The mesh lies left of every loop: the outline runs counter-clockwise, the hole clockwise.
    CTriangulation holed(nullptr);
    Build(holed, Grid(5, 5, {{2, 2}}));
    CZPK_Array<Loop> loops;
    holed.Extract.EdgePointsOrdered(&loops);
    ASSERT_EQ(loops.Count(), 2);
    EXPECT_GT(Area(holed, V(loops[0].ptIndices)), 0.0);
    EXPECT_LT(Area(holed, V(loops[1].ptIndices)), 0.0);
}

TEST(BoundaryLoops, CallerForms)
{
    CTriangulation t(nullptr);
    Build(t, Grid(5, 5, {{2, 2}}));
    CTriangle* holeSide = t.get_Tris() + 15; // the hole's first open triangle

    CZPK_Array<Loop> loops;
    loops.PushBack(Record({7, 8, 7}));
    t.Extract.EdgePointsOrdered(&loops, true); // first loop of the search
    EXPECT_EQ(Points(loops), (std::vector<Ints>{{7, 8, 7}, kOuter5x5}));

    loops.Reset();
    t.Extract.EdgePointsOrdered(&loops, true, holeSide); // the loop through a chosen triangle
    EXPECT_EQ(Points(loops), std::vector<Ints>{kHole5x5});

    // Without firstLoopOnly every further boundary triangle of the search walks from the start
    // triangle again.
    loops.Reset();
    t.Extract.EdgePointsOrdered(&loops, false, holeSide);
    ASSERT_GT(loops.Count(), 1);
    for (int i = 0; i < loops.Count(); ++i)
        EXPECT_EQ(V(loops[i].ptIndices), kHole5x5) << i;

    // The point-set form: one section per loop, closing point included.
    CPointSet set(nullptr);
    t.Extract.EdgePointsOrdered(&set);
    ASSERT_EQ(set.GetNumSec(), 2);
    EXPECT_EQ(set.GetSection(0).GetNumPts(), 21);
    EXPECT_EQ(set.GetSection(1).GetNumPts(), 5);
    EXPECT_EQ(set.GetSection(1).get_Pts(0), t.get_Pts(15));
    EXPECT_EQ(set.GetSection(1).get_Pts(4), t.get_Pts(15));
    EXPECT_EQ(set.GetSection(0).FindFlags(), 0x1ul);
    t.Extract.EdgePointsOrdered(&set, true); // refilled, not appended
    EXPECT_EQ(set.GetNumSec(), 1);
}

TEST(BoundaryLoops, SeparatedLoops)
{
    // Two passes of point 5: the remainder (from the unsplit loop's start) first, then the inner
    // loop from and to the shared point.
    CTriangulation pinched(nullptr);
    Build(pinched, Grid(3, 3, {{0, 0}, {1, 1}}));
    CZPK_Array<Loop> loops;
    pinched.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    EXPECT_EQ(Points(loops), (std::vector<Ints>{{1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4, 5, 1}, {5, 9, 10, 6, 5}}));
    for (int i = 0; i < loops.Count(); ++i)
        ExpectOpenSides(pinched, loops[i]);

    // Three holes meeting at point 0: its loop passes point 0 three times. Every part comes out
    // as a simple loop and the walk never reads past a loop's end; the stack hands the loops back
    // from the last to the first.
    CTriangulation fan(nullptr);
    Build(fan, HexFan({0, 2, 4}));
    loops.Reset();
    fan.Extract.EdgePointsOrdered(&loops);
    EXPECT_EQ(Points(loops), (std::vector<Ints>{{7, 8, 9, 10, 11, 12, 7}, {2, 0, 1, 6, 0, 5, 4, 0, 3, 2}}));
    loops.Reset();
    fan.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    EXPECT_EQ(Points(loops), (std::vector<Ints>{{2, 0, 3, 2}, {0, 5, 4, 0}, {0, 1, 6, 0}, {7, 8, 9, 10, 11, 12, 7}}));
    for (int i = 0; i < loops.Count(); ++i)
        ExpectOpenSides(fan, loops[i]);

    // Records already in the array are separated with the new ones.
    CTriangulation single(nullptr);
    Build(single, OneTriangle());
    loops.Reset();
    loops.PushBack(Record({4, 9, 5, 9, 4}));
    single.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    EXPECT_EQ(Points(loops), (std::vector<Ints>{{0, 1, 2, 0}, {4, 9, 4}, {9, 5, 9}}));
    for (int i = 0; i < loops.Count(); ++i)
        EXPECT_EQ(loops[i].triIndices.Count(), loops[i].ptIndices.Count() - 1);
}

TEST(BoundaryLoops, ClosedMesh)
{
    CTriangulation t(nullptr);
    Build(t, OctahedronData());
    CTriangulation other(nullptr);
    Build(other, OneTriangle());
    for (CTriangle* start : {static_cast<CTriangle*>(nullptr), t.get_Tris() + 3, other.get_Tris()}) {
        OutputCapture out;
        CZPK_Array<Loop> loops;
        const Thrown e = Catch([&] { t.Extract.EdgePointsOrdered(&loops, false, start, true); });
        EXPECT_FALSE(e.thrown) << e.text;
        EXPECT_EQ(loops.Count(), 0);
        EXPECT_EQ(out.shown, std::vector<std::string>{"No edges found in triangulation"});
        EXPECT_TRUE(out.warnings.empty());
    }
    OutputCapture quiet;
    CPointSet set(nullptr);
    set.CheckSpace(2, 3, PTS_DATA_PTS);
    t.Extract.EdgePointsOrdered(&set);
    EXPECT_EQ(set.GetNumSec(), 0);
    t.Extract.EdgePoints(&set);
    ASSERT_EQ(set.GetNumSec(), 1);
    EXPECT_EQ(set.GetSection(0).GetNumPts(), 0);
    CZPK_Array<int> indices;
    t.Extract.EdgePointIndices(&indices);
    EXPECT_EQ(indices.Count(), 0);
}

TEST(BoundaryLoops, BadStartTriangleLeavesTheArrayAlone)
{
    CTriangulation t(nullptr);
    Build(t, Grid(5, 5, {{2, 2}}));
    CTriangulation other(nullptr);
    Build(other, OneTriangle());
    struct Case {
        CTriangle* start;
        EZPKExceptionReason reason;
    } const cases[] = {
        {t.get_Tris() + 12, ZPK_INDEX_OUT_OF_RANGE}, // no open side
        {other.get_Tris(), ZPK_PARAMETER_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        CZPK_Array<Loop> loops;
        loops.PushBack(Record({1, 2, 1}));
        const Thrown e = Catch([&] { t.Extract.EdgePointsOrdered(&loops, false, c.start); });
        EXPECT_EQ(e.reason, c.reason);
        EXPECT_EQ(Points(loops), (std::vector<Ints>{{1, 2, 1}}));
    }
}

TEST(BoundaryLoops, BrokenLinksEndTheWalk)
{
    // Triangle 1 no longer names triangle 0: the walk stops there with what it has.
    CTriangulation t(nullptr);
    Build(t, Grid(1, 1, {}));
    t.get_Tris(1).set_t1(nullptr);
    OutputCapture out;
    CZPK_Array<Loop> loops;
    t.Extract.EdgePointsOrdered(&loops);
    EXPECT_EQ(Points(loops), (std::vector<Ints>{{0, 1, 3}}));
    EXPECT_EQ(V(loops[0].triIndices), (Ints{0, 0}));
    EXPECT_EQ(out.warnings.size(), 1u);

    // Links that send the walk round in a circle without closing: it stops at the first step it
    // takes a second time.
    CTriangulation ring(nullptr);
    Build(ring, Grid(1, 1, {}));
    ring.get_Tris(0).set_t1(ring.get_Tris() + 1);
    ring.get_Tris(1).set_t3(ring.get_Tris());
    out.Clear();
    loops.Reset();
    ring.Extract.EdgePointsOrdered(&loops, true);
    ASSERT_EQ(loops.Count(), 1);
    EXPECT_EQ(loops[0].triIndices.Count(), loops[0].ptIndices.Count() - 1);
    EXPECT_EQ(out.warnings.size(), 1u);
}

TEST(BoundaryLoops, SeparationKeepsTheRule)
{
    // Random loops over few points (so points passed two, three and more times), closed and not,
    // as records taken apart with a closed mesh's (empty) loops.
    CTriangulation closed(nullptr);
    Build(closed, OctahedronData());
    OutputCapture quiet;
    unsigned seed = 115;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % n);
    };
    for (int trial = 0; trial < 400; ++trial) {
        CZPK_Array<Loop> loops;
        for (int c = 1 + next(3); c > 0; --c) {
            const int length = next(60), points = 2 + next(20);
            Ints pts;
            for (int i = 0; i < length; ++i)
                pts.push_back(next(static_cast<unsigned>(points)));
            if (length > 0)
                pts.push_back(next(4) ? pts[0] : next(static_cast<unsigned>(points)));
            Loop l = Record(pts);
            for (int i = 0; i < l.triIndices.Count(); ++i)
                l.triIndices[i] = 1000 * trial + i;
            loops.PushBack(l);
        }
        const std::vector<Ints> expected = RefSeparate(loops);
        closed.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
        ASSERT_EQ(PointsAndTriangles(loops), expected) << trial;
    }

    // A chain of holes that touch at corners: one loop that passes each touching point twice,
    // one inside the other, in loops of four edges.
    messy_scan::Data chain = messy_scan::TouchingChain(400);
    CTriangulation t(nullptr);
    messy_scan::Build(t, chain);
    CZPK_Array<Loop> loops;
    t.Extract.EdgePointsOrdered(&loops);
    ASSERT_EQ(loops.Count(), 2);
    const std::vector<Ints> expected = RefSeparate(loops);
    loops.Reset();
    t.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    EXPECT_EQ(PointsAndTriangles(loops), expected);
    ASSERT_EQ(loops.Count(), 401);
    int quads = 0;
    for (int i = 0; i < loops.Count(); ++i)
        quads += loops[i].ptIndices.Count() == 5;
    EXPECT_EQ(quads, 400);
}

TEST(BoundaryLoops, WalksOnADamagedScanEndWithinItsOpenSides)
{
    // Needles, folds, fins and doubled triangles: sides of three and four triangles whose links do
    // not pair up. Every walk ends, no open side is walked twice, and the checked search lists
    // the triangles with open sides and finds every reference inside.
    messy_scan::Data data = messy_scan::Make(245);
    CTriangulation t(nullptr);
    messy_scan::Build(t, data);
    OutputCapture out;
    CZPK_Array<Loop> loops;
    const std::vector<int> found = t.Extract.EdgePointsOrderedChecked(&loops, false);
    const long long open = t.Analyse.ComputeNumberOfOpenEdges();
    std::vector<int> openTris;
    for (int i = 0; i < t.GetNumTris(); ++i)
        if (t.get_Tris(i).HasNullEdge())
            openTris.push_back(i);
    EXPECT_EQ(found, openTris);
    long long walked = 0;
    std::vector<std::pair<int, int>> sides; // triangle, point the side runs to
    for (int i = 0; i < loops.Count(); ++i) {
        ASSERT_EQ(loops[i].triIndices.Count(), loops[i].ptIndices.Count() - 1);
        walked += loops[i].triIndices.Count();
        for (int k = 0; k < loops[i].triIndices.Count(); ++k)
            sides.push_back({loops[i].triIndices[k], loops[i].ptIndices[k + 1]});
    }
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(std::adjacent_find(sides.begin(), sides.end()), sides.end());
    EXPECT_LE(walked, open);
    // One line for each kind of stop.
    EXPECT_LE(out.warnings.size(), 2u);

    // Separated, the same loops as the rule gives.
    const std::vector<Ints> expected = RefSeparate(loops);
    loops.Reset();
    t.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    EXPECT_EQ(PointsAndTriangles(loops), expected);

    // A corner that lies outside the mesh fails the checked search.
    CPoint3f elsewhere;
    t.get_Tris(t.GetNumTris() / 2).RawSetPt2(&elsewhere);
    loops.Reset();
    EXPECT_EQ(Catch([&] { t.Extract.EdgePointsOrderedChecked(&loops, true); }).reason, ZPK_PARAMETER_OUT_OF_RANGE);
}

TEST(BoundaryLoops, EveryProcessorCountWalksOneSetOfLoops)
{
    // On a large mesh helper threads share the search for open sides, one part a processor: on
    // two, three and all the processors the test may use, every form walks the same loops, reports
    // the same stops and, checked, lists the same triangles as one thread.
    struct Case {
        const char* name;
        messy_scan::Data data;
    } cases[] = {
        {"damaged scan", messy_scan::Make(245)},
        {"chain of touching drop-outs", messy_scan::TouchingChain(20000)},
        {"chain of touching drop-outs in five parts", messy_scan::TouchingChain(60000)},
    };
    const auto walk = [](const CTriangulation& t) {
        OutputCapture out;
        std::vector<std::vector<Ints>> forms;
        for (const bool first : {false, true})
            for (const bool separate : {false, true}) {
                CZPK_Array<Loop> loops;
                t.Extract.EdgePointsOrdered(&loops, first, nullptr, separate);
                forms.push_back(PointsAndTriangles(loops));
            }
        CZPK_Array<Loop> loops;
        const Ints open = t.Extract.EdgePointsOrderedChecked(&loops, true);
        forms.push_back(PointsAndTriangles(loops));
        forms.push_back({open});
        return std::make_pair(forms, out.warnings);
    };
    for (Case& c : cases) {
        CTriangulation t(nullptr);
        messy_scan::Build(t, c.data);
        ASSERT_GE(t.GetNumTris(), 1 << 16) << c.name;
        decltype(walk(t)) alone;
        {
            const vuz_test::OneProcessor one;
            ASSERT_TRUE(one.Held());
            alone = walk(t);
        }
        vuz_test::OnProcessorCounts(
            {2, 3, 0}, [&](int processors) { EXPECT_EQ(alone, walk(t)) << c.name << ", processors " << processors; });
    }
}

TEST(BoundaryLoops, EdgePoints)
{
    CTriangulation t(nullptr);
    Build(t, Grid(2, 2, {}));
    CZPK_Array<int> indices;
    indices.PushBack(-7);
    t.Extract.EdgePointIndices(&indices);
    EXPECT_EQ(V(indices), (Ints{-7, 0, 1, 2, 3, 5, 6, 7, 8})); // all but the centre, appended

    CPointSet set(nullptr);
    t.Extract.EdgePoints(&set);
    ASSERT_EQ(set.GetNumSec(), 1);
    ASSERT_EQ(set.GetSection(0).GetNumPts(), 8);
    EXPECT_EQ(set.GetSection(0).get_Pts(3), t.get_Pts(3));
    EXPECT_EQ(set.GetSection(0).get_Pts(4), t.get_Pts(5));
}

TEST(BoundaryLoops, BadOutputs)
{
    struct Derived : CPointSet {
        Derived() : CPointSet(nullptr) {}
    };
    CTriangulation t(nullptr);
    Build(t, OneTriangle());
    Derived derived;
    struct Case {
        const char* param;
        EZPKExceptionReason reason;
        std::function<void()> call;
    } const cases[] = {
        {"pEdgePtIndices", ZPK_NULL_PARAMETER, [&] { t.Extract.EdgePointIndices(nullptr); }},
        {"pEdgePts", ZPK_NULL_PARAMETER, [&] { t.Extract.EdgePoints(nullptr); }},
        {"pEdges", ZPK_NULL_PARAMETER, [&] { t.Extract.EdgePointsOrdered(static_cast<CZPK_Array<Loop>*>(nullptr)); }},
        {"pEdgePoints", ZPK_NULL_PARAMETER, [&] { t.Extract.EdgePointsOrdered(static_cast<CPointSet*>(nullptr)); }},
        {"pEdgePts", ZPK_INVALID_POINTER, [&] { t.Extract.EdgePoints(&derived); }},
        {"pEdgePoints", ZPK_INVALID_POINTER, [&] { t.Extract.EdgePointsOrdered(&derived); }},
    };
    for (const Case& c : cases) {
        const Thrown e = Catch(c.call);
        EXPECT_EQ(e.reason, c.reason) << c.param;
        EXPECT_EQ(e.Param(), c.param);
    }
}

TEST(TriangulationLookups, PointsOnOpenSides)
{
    CTriangulation t(nullptr);
    Build(t, Grid(2, 2, {}));
    t.CheckSpace(10, t.GetNumTris()); // point 9 is used by no triangle
    EXPECT_TRUE(t.Analyse.IsPointOnEdge(0));
    EXPECT_FALSE(t.Analyse.IsPointOnEdge(4));
    EXPECT_FALSE(t.Analyse.IsPointOnEdge(9));
    EXPECT_TRUE(t.Analyse.IsPointOnEdge(t.get_Pts() + 8));
    EXPECT_EQ(t.Analyse.GetPointIndex(t.get_Pts() + 9), 9);
    EXPECT_EQ(t.Analyse.GetTriangleIndex(t.get_Tris() + 7), 7);

    const CPoint3f elsewhere;
    struct Case {
        std::function<void()> call;
        const char* param;
    } const cases[] = {
        {[&] { t.Analyse.IsPointOnEdge(10); }, "index_of_pt_to_examine"},
        {[&] { t.Analyse.IsPointOnEdge(-1); }, "index_of_pt_to_examine"},
        {[&] { t.Analyse.IsPointOnEdge(&elsewhere); }, "index"},
        {[&] { t.Analyse.GetPointIndex(t.get_Pts() + 10); }, "index"},
        {[&] { t.Analyse.GetTriangleIndex(t.get_Tris() + 8); }, "index"},
    };
    for (const Case& c : cases) {
        const Thrown e = Catch(c.call);
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE) << c.param;
        EXPECT_EQ(e.Param(), c.param);
    }
}
