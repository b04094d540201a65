/*
 * Grows offset meshes over a dome of scan points of radius 5 and compares them with the sphere of
 * radius 4.5 that an offset of 0.5 must give. Most tests build an output mesh, run one or more
 * CTrisAndOffset objects on the shared dome, then examine points, winding, neighbour links, return
 * codes and captured warnings. Where single triangles matter, a plain callback writes them into a
 * global recorder, which has to be installed before the run and stay alive until it ends. In the
 * abort test the same recorder holds the worker thread at a chosen triangle.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_TrisAndOffset.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numbers>
#include <thread>
#include <type_traits>
#include <vector>

using namespace VUZ;
using P = CPoint3f;

static_assert(!std::is_copy_constructible_v<CTrisAndOffset>, "the front is owned: no member-wise copy");
static_assert(!std::is_copy_assignable_v<CTrisAndOffset>, "the front is owned: no member-wise assignment");

namespace {

// The start lies under the pole, so the front grows inside the dome: 5.0 - 0.5 = 4.5 is the radius
// expected at full offset.
constexpr float kOffset = 0.5f;
constexpr float kSize = 0.3f;
constexpr double kRadius = 5.0;

// The typed null names the constructor that takes a list header. The caller owns the result.
CTriangulation* NewMesh() { return new CTriangulation(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr)); }
CPointSet* NewPoints() { return new CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)); }

// Widened to double before multiplying, so that float rounding does not eat into the tolerances of
// 1e-3 and 0.01.
double Length(const P& p) { return std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z); }

// Not normalised: the length is twice the triangle's area, so callers may rely on direction and
// sign only.
P Normal(const CTriangulation& t, int i)
{
    const CTriangle& tr = t.get_Tris(i);
    P n;
    n.Cross(*tr.get_pt2() - *tr.get_pt1(), *tr.get_pt3() - *tr.get_pt1());
    return n;
}

double Dot(const P& a, const P& b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }

// Every link is answered by a link back; returns the number of open sides.
int CheckLinks(const CTriangulation& t)
{
    int open = 0;
    for (int i = 0; i < t.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k) {
            const CTriangle* n = t.get_Tris(i).get_t(k);
            if (!n) {
                ++open;
                continue;
            }
            // Exactly one link back is demanded: 0 would be a one-way link, 2 the same pair joined
            // along two sides. An inner side is visited from both its triangles, an open side
            // once.
            int back = 0;
            for (int m = 0; m < 3; ++m)
                back += n->get_t(m) == &t.get_Tris(i);
            EXPECT_EQ(back, 1) << "triangle " << i << " side " << k;
        }
    return open;
}

// Triangles handed to the callback (a plain function: the recorder is global).
struct Recorder {
    // Filled without the lock, so another thread may read it only after the growing thread has
    // been joined.
    std::vector<std::array<P, 3>> tris;
    std::atomic<int> count{0};
    // The count is raised before it is compared and so starts at 1; -1 is not reached and the
    // callback does not block.
    int stopAt = -1;
    // Guards the two flags below, which form a handshake: the callback sets reached and waits, the
    // test sets released and wakes it.
    std::mutex m;
    std::condition_variable cv;
    bool reached = false, released = false;
};
// Record dereferences this unchecked, so a RecorderScope must exist whenever Record is installed
// as the callback and a run can emit triangles.
Recorder* g_rec = nullptr;

int Record(P a, P b, P c)
{
    Recorder& r = *g_rec;
    r.tris.push_back({a, b, c});
    // Equality, not >=, so the thread is held once, at the triangle numbered stopAt, and runs
    // freely afterwards.
    if (++r.count == r.stopAt) {
        std::unique_lock<std::mutex> lock(r.m);
        r.reached = true;
        r.cv.notify_all();
        // The predicate covers spurious wake-ups and a release that comes before the wait begins.
        r.cv.wait(lock, [&] { return r.released; });
    }
    return 0;
}

// Scopes do not nest: the inner one would leave the pointer null for the outer. Declare it before
// the CTrisAndOffset that uses it, so that it is destroyed later.
struct RecorderScope {
    Recorder rec;
    RecorderScope() { g_rec = &rec; }
    ~RecorderScope() { g_rec = nullptr; }
};

// Accepts the three rotations but no reflection: (a, b, c) matches (b, c, a) and not (a, c, b), so
// reversed winding fails.
bool SameCycle(const std::array<P, 3>& a, const CTriangle& t)
{
    for (int s = 0; s < 3; ++s)
        if (a[s] == *t.get_pt1() && a[(s + 1) % 3] == *t.get_pt2() && a[(s + 2) % 3] == *t.get_pt3())
            return true;
    return false;
}

// A hemisphere of scan points, radius 5 about the origin, z >= 0, about 0.05 apart, the pole first.
class TrisAndOffset : public ::testing::Test {
protected:
    // Built once for the suite, since the tests only need to read it.
    static void SetUpTestSuite()
    {
        s_dome = NewPoints();
        const double step = 0.05;
        // 0.5 pi * 5 / 0.05 = 157.08, cut to 157. The last ring has theta = 1.57, just short of pi
        // / 2, so z stays slightly above 0.
        const int rings = static_cast<int>(0.5 * std::numbers::pi * kRadius / step);
        for (int r = 0; r <= rings; ++r) {
            const double theta = r * step / kRadius;
            const double z = kRadius * std::cos(theta), rr = kRadius * std::sin(theta);
            // At the pole rr is 0 and the rounded count would be 0; the minimum of 1 gives one
            // pole point. Ring 1 has rr of about 0.05 and gets 6 points.
            const int n = std::max(1, static_cast<int>(std::lround(2.0 * std::numbers::pi * rr / step)));
            for (int i = 0; i < n; ++i) {
                const double a = 2.0 * std::numbers::pi * i / n;
                s_dome->Modify.AddPoint(P(float(rr * std::cos(a)), float(rr * std::sin(a)), float(z)),
                                        r == 0 && i == 0);
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete s_dome;
        s_dome = nullptr;
    }

    // Points at least this high lie on the offset sphere.
    static void ExpectOnSphere(const CTriangulation& t, double radius, double tol)
    {
        // Lower points are left out because the scan ends near z = 0 and the rim no longer has
        // dome points on every side.
        for (int i = 0; i < t.GetNumPts(); ++i) {
            const P& p = t.get_Pts(i);
            if (p.z >= 0.5) {
                EXPECT_NEAR(Length(p), radius, tol) << i;
            }
        }
    }
    // Copied by value, so the list can be compared after the mesh has changed.
    static std::vector<P> Points(const CTriangulation& t) { return {t.get_Pts(), t.get_Pts() + t.GetNumPts()}; }

    // One per test. Tests that compare the whole warning list call Clear first, so that earlier
    // output does not count.
    vuz_test::OutputCapture capture;
    static CPointSet* s_dome;
};

CPointSet* TrisAndOffset::s_dome = nullptr;

} // namespace

// With an iteration limit of 0 only the starting fan is made: a centre and six ring points, joined
// by six triangles.
TEST_F(TrisAndOffset, NoIterationsGiveTheFirstFan)
{
    std::unique_ptr<CTriangulation> out(NewMesh());
    {
        CTrisAndOffset t(s_dome, kOffset, kSize, 0);
        EXPECT_EQ(t.Triangulate(out.get(), nullptr, nullptr, nullptr, true), 0);
    }
    ASSERT_EQ(out->GetNumPts(), 7);
    ASSERT_EQ(out->GetNumTris(), 6);
    const P& p0 = out->get_Pts(0);
    EXPECT_NEAR(p0.x, 0.0, 1e-5);
    EXPECT_NEAR(p0.y, 0.0, 1e-5);
    EXPECT_NEAR(p0.z, 4.5, 1e-4);
    // The ring lies on the offset sphere around the start's column, p_0 towards +x.
    EXPECT_GT(out->get_Pts(1).x, 0.29f);
    for (int i = 1; i < 7; ++i)
        EXPECT_NEAR(Length(out->get_Pts(i)), 4.5, 1e-3) << i;
    // Triangle 0 is shown to face up, and the loop then measures the others against it, so one
    // reversed triangle in the fan is found.
    const P n0 = Normal(*out, 0);
    EXPECT_GT(n0.z, 0.0f);
    for (int i = 0; i < 6; ++i) {
        const CTriangle& tr = out->get_Tris(i);
        // Compares addresses, not coordinates: the corners must point into the mesh's own point
        // array, at entry 0.
        EXPECT_TRUE(tr.get_pt1() == &out->get_Pts(0) || tr.get_pt2() == &out->get_Pts(0) ||
                    tr.get_pt3() == &out->get_Pts(0))
            << i;
        EXPECT_GT(Dot(Normal(*out, i), n0), 0.0) << i;
    }
    // Six inner sides, each linked both ways; the six rim sides open.
    EXPECT_EQ(CheckLinks(*out), 6);
}

TEST_F(TrisAndOffset, FullRunCoversTheDomeAtTheOffset)
{
    std::unique_ptr<CTriangulation> out(NewMesh());
    RecorderScope scope;
    {
        // The limit is far above what the dome needs, so the growth is meant to end at the rim and
        // not by the count.
        CTrisAndOffset t(s_dome, kOffset, kSize, 500000);
        t.SetWaveFrontCallback(&Record);
        EXPECT_EQ(t.Triangulate(out.get(), nullptr, nullptr, nullptr, true), 0);
    }
    // A loose floor: the hemisphere of radius 4.5 has an area of about 127 and a triangle of side
    // 0.3 about 0.039, which makes some 3,300 triangles.
    ASSERT_GT(out->GetNumTris(), 1000);
    ExpectOnSphere(*out, 4.5, 0.01);
    float lowest = 1e9f;
    for (int i = 0; i < out->GetNumPts(); ++i)
        lowest = std::min(lowest, out->get_Pts(i).z);
    // The front may hang a little below the last ring of points, but by no more than one triangle
    // size.
    EXPECT_GE(lowest, -0.3f);
    EXPECT_LT(lowest, 0.5f); // grown down to the rim, not stopped near the top
    // The callback saw each output triangle once, in output order and cyclic corner order.
    ASSERT_EQ(scope.rec.tris.size(), static_cast<std::size_t>(out->GetNumTris()));
    // The size check above has to be an ASSERT, because this loop indexes the recorded list by the
    // mesh's count.
    for (int i = 0; i < out->GetNumTris(); ++i)
        EXPECT_TRUE(SameCycle(scope.rec.tris[i], out->get_Tris(i))) << i;
    // The number of open sides is not fixed here, so the result is dropped; the expectations
    // inside do the checking.
    CheckLinks(*out);
    // Progress texts and the clock.
    EXPECT_NE(std::find(capture.shown.begin(), capture.shown.end(), "Node number = 0"), capture.shown.end());
    const auto clock = std::find_if(capture.shown.begin(), capture.shown.end(),
                                    [](const std::string& s) { return s.rfind("Time to triangulate = ", 0) == 0; });
    // Must stop the test on failure, since the iterator is dereferenced next.
    ASSERT_NE(clock, capture.shown.end());
    EXPECT_NE(clock->find(" seconds"), std::string::npos);
}

// The last argument false makes the run grow at a smaller offset and move the finished points out.
// The callback sees the points before that move and the mesh holds them after it, hence two radii:
// 5 - 0.35 = 4.65 and 4.5.
TEST_F(TrisAndOffset, ReducedOffsetGrowsNearerAndIsProjectedOut)
{
    std::unique_ptr<CTriangulation> out(NewMesh()), again(NewMesh());
    RecorderScope scope;
    {
        CTrisAndOffset t(s_dome, kOffset, kSize, 500000);
        t.SetWaveFrontCallback(&Record);
        EXPECT_EQ(t.Triangulate(out.get(), nullptr, nullptr, nullptr, false), 0);
        // Grown at 0.7 of the offset: the front lay 0.35 from the points.
        ASSERT_GT(scope.rec.tris.size(), 1000u);
        for (const auto& tri : scope.rec.tris)
            for (const P& p : tri)
                if (p.z >= 0.5f) {
                    // ASSERT ends the test at the first bad point instead of reporting thousands.
                    ASSERT_NEAR(Length(p), 4.65, 0.01);
                }
        ASSERT_GT(out->GetNumTris(), 1000);
        ExpectOnSphere(*out, 4.5, 0.01);

        // The object keeps the reduced offset: a second run shrinks it again, on a fresh front.
        scope.rec.tris.clear();
        // Limits the second run to the starting fan, so six recorded triangles are enough to read
        // the radius. The factor compounds: 0.5 * 0.7 = 0.35, then 0.35 * 0.7 = 0.245.
        t.SetMaxIters(0);
        EXPECT_EQ(t.Triangulate(again.get(), nullptr, nullptr, nullptr, false), 0);
        ASSERT_EQ(scope.rec.tris.size(), 6u);
        for (const auto& tri : scope.rec.tris)
            for (const P& p : tri)
                EXPECT_NEAR(Length(p), 5.0 - 0.245, 3e-3); // scan ripple at a small offset
        EXPECT_EQ(again->GetNumTris(), 6);
    }
}

// The overload taking curves and a flag uses them only when there are four. For null and for three
// curves the result must match a run with one plane through the cloud's minimum corner.
TEST_F(TrisAndOffset, CurvesOtherThanFourGiveOnlyTheMinimumCornerPlane)
{
    // The reference: the minimum corner facing +z as the one termination plane.
    std::unique_ptr<CTriangulation> ref(NewMesh());
    {
        CZPK_ObjectList<CPointSet> planes(1);
        CPointSet* plane = planes.New();
        plane->Modify.AddPoint(s_dome->GetMin(), true);
        // Space for normals has to be there before set_Nms writes one.
        plane->GetSection(0).CheckSpace(1, PTS_DATA_PTS | PTS_DATA_NMS);
        plane->GetSection(0).set_Nms(0, P(0, 0, 1));
        CTrisAndOffset t(s_dome, kOffset, kSize, 500000);
        EXPECT_EQ(t.Triangulate(ref.get(), &planes, nullptr, nullptr, true), 0);
    }
    ASSERT_GT(ref->GetNumTris(), 1000);
    ExpectOnSphere(*ref, 4.5, 0.01);

    CZPK_ObjectList<CNURBS_Curve> three(1);
    for (int i = 0; i < 3; ++i)
        three.New()->Create.FromTwoPoints(P(-1, 0, 3), P(1, 0, 3), 4, 3); // would stop the top if used
    // The cast gives both list elements one type; a bare nullptr beside &three would not let the
    // loop's initializer list be deduced.
    for (CZPK_ObjectList<CNURBS_Curve>* curves : {static_cast<CZPK_ObjectList<CNURBS_Curve>*>(nullptr), &three}) {
        std::unique_ptr<CTriangulation> out(NewMesh());
        CTrisAndOffset t(s_dome, kOffset, kSize, 500000);
        EXPECT_EQ(t.Triangulate(out.get(), curves, true), 0);
        CPointSet none;
        none.Unlock();
        // 1 means that curve 0 stopped no node, so the three curves were not taken as termination
        // curves.
        EXPECT_EQ(t.GetTerminationPoints(0, &none), 1);
        // Same points in the same order, which also relies on the growth being repeatable from run
        // to run.
        EXPECT_EQ(Points(*out), Points(*ref));
        EXPECT_EQ(out->GetNumTris(), ref->GetNumTris());
    }
}

TEST_F(TrisAndOffset, FourCurvesStopTheFrontWhereTheyReach)
{
    // Three curves far above stop nothing; the third runs across the top at z = 4.
    CZPK_ObjectList<CNURBS_Curve> curves(1);
    for (int i = 0; i < 4; ++i) {
        // The front stays at or below about z = 4.5, so curves at z = 100 are far outside the
        // reach of 2 * 0.5 = 1. The offset sphere passes z = 4 at sqrt(4.5^2 - 4^2) = 2.06 from
        // the axis, inside the third curve's span of -3 to 3.
        const float z = i == 2 ? 4.0f : 100.0f;
        curves.New()->Create.FromTwoPoints(P(-3, 0, z), P(3, 0, z), 8, 3);
    }
    CPointSet samples;
    samples.Unlock();
    // Sampled here so that stopped nodes can be measured against single points of the curve.
    curves.GetAt(2)->Extract.KnotBasedPointMesh(3, &samples);
    ASSERT_GT(samples.GetNumPts(), 3);

    std::unique_ptr<CTriangulation> out(NewMesh());
    CTrisAndOffset t(s_dome, kOffset, kSize, 500000);
    EXPECT_EQ(t.Triangulate(out.get(), &curves, true), 0);
    // More than the fan's six triangles: the start at z = 4.5 is above the curve and must not be
    // stopped by it.
    ASSERT_GT(out->GetNumTris(), 6);
    CPointSet stopped;
    stopped.Unlock();
    ASSERT_EQ(t.GetTerminationPoints(2, &stopped), 0);
    ASSERT_GT(stopped.GetNumPts(), 0);
    ASSERT_EQ(stopped.GetNumSec(), 1);
    // Each stopped node lay within twice the offset of a sample and below it (normal +z).
    for (int i = 0; i < stopped.GetNumPts(); ++i) {
        const P& p = stopped.get_Pts(i);
        bool near = false;
        for (int j = 0; j < samples.GetNumPts(); ++j) {
            const P d = p - samples.get_Pts(j);
            // Squared distance against (2 * 0.5)^2 = 1, and the node must be on the side of the
            // sample that its +z normal points away from.
            near |= Dot(d, d) < 4.0 * kOffset * kOffset && d.z < 0.0f;
        }
        EXPECT_TRUE(near) << i;
    }
    for (int c : {0, 1, 3}) {
        // Cleared in each round, so that exactly one warning per request can be demanded.
        capture.Clear();
        EXPECT_EQ(t.GetTerminationPoints(c, &stopped), 1);
        EXPECT_EQ(capture.warnings, std::vector<std::string>{"No points terminate on specified curve"});
    }
    EXPECT_GT(stopped.GetNumPts(), 0); // untouched by the failed requests
}

TEST_F(TrisAndOffset, TerminationCurvesOnlyReachTwiceTheOffset)
{
    auto planeAt = [](CZPK_ObjectList<CPointSet>& list, P o, P n) {
        CPointSet* s = list.New();
        s->Modify.AddPoint(o, true);
        s->GetSection(0).CheckSpace(1, PTS_DATA_PTS | PTS_DATA_NMS);
        s->GetSection(0).set_Nms(0, n);
    };
    CZPK_ObjectList<CPointSet> planes(1);
    planeAt(planes, P(0, 0, 3), P(0, 0, 1)); // stops the front at z = 3.1

    std::unique_ptr<CTriangulation> ref(NewMesh());
    {
        CTrisAndOffset t(s_dome, kOffset, kSize, 500000);
        EXPECT_EQ(t.Triangulate(ref.get(), &planes, nullptr, nullptr, true), 0);
    }
    ASSERT_GT(ref->GetNumTris(), 100);

    // A curve point just beyond twice the offset of the top, below it: never within reach.
    CZPK_ObjectList<CPointSet> far(1);
    // z = 3.45 on the axis. The nearest point of the 4.5 sphere is the top, 1.05 away, so no part
    // of the front comes within the reach of 1.0.
    planeAt(far, P(0, 0, 4.5f - 2.0f * kOffset - 0.05f), P(0, 0, -1));
    std::unique_ptr<CTriangulation> out(NewMesh());
    CTrisAndOffset t(s_dome, kOffset, kSize, 500000);
    EXPECT_EQ(t.Triangulate(out.get(), &planes, &far, nullptr, true), 0);
    EXPECT_EQ(Points(*out), Points(*ref));

    CPointSet got;
    got.Unlock();
    // A marker: it must survive a failed request and be gone after a successful one.
    got.Modify.AddPoint(P(7, 7, 7), true);
    capture.Clear();
    EXPECT_EQ(t.GetTerminationPoints(0, &got), 1);
    EXPECT_EQ(capture.warnings, std::vector<std::string>{"No points terminate on specified curve"});
    ASSERT_EQ(got.GetNumPts(), 1);
    EXPECT_EQ(got.get_Pts(0), P(7, 7, 7));

    // -1: every node no curve stopped, which is the whole final front here: the open rim.
    ASSERT_EQ(t.GetTerminationPoints(-1, &got), 0);
    ASSERT_EQ(got.GetNumSec(), 1);
    // In closed rings there are as many nodes as edges, and each front edge is one open side of
    // the mesh. A marker left behind would make the count one too high.
    EXPECT_EQ(got.GetNumPts(), CheckLinks(*out));
    for (int i = 0; i < got.GetNumPts(); ++i)
        EXPECT_LT(got.get_Pts(i).z, 3.1f + 0.01f);

    capture.Clear();
    // A null set is reported by return value and warning; a null output mesh given to Triangulate
    // throws instead.
    EXPECT_EQ(t.GetTerminationPoints(0, nullptr), 1);
    EXPECT_EQ(capture.warnings, std::vector<std::string>{"NULL point set argument"});
}

TEST_F(TrisAndOffset, TerminationSetsNeedPointsAndNormals)
{
    // The second list holds both faulty forms: a set with a point but no normal, and a set without
    // a section.
    CZPK_ObjectList<CPointSet> good(1), bare(1);
    CPointSet* g = good.New();
    g->Modify.AddPoint(P(0, 0, 0), true);
    g->GetSection(0).CheckSpace(1, PTS_DATA_PTS | PTS_DATA_NMS);
    g->GetSection(0).set_Nms(0, P(0, 0, 1));
    bare.New()->Modify.AddPoint(P(0, 0, 0), true);
    bare.New(); // no section at all

    struct Case {
        CZPK_ObjectList<CPointSet>* planes;
        // The third case pairs good planes with bad curves, so passing the first check must not
        // skip the second.
        CZPK_ObjectList<CPointSet>* curves;
    } cases[] = {{&bare, nullptr}, {nullptr, &bare}, {&good, &bare}};
    for (const Case& c : cases) {
        std::unique_ptr<CTriangulation> out(NewMesh());
        RecorderScope scope;
        capture.Clear();
        CTrisAndOffset t(s_dome, kOffset, kSize, 10);
        t.SetWaveFrontCallback(&Record);
        // The start at z = 4 faces the dome, so the validation and not a failed search has to
        // cause the 1. One warning for two faulty sets means that checking ends at the first.
        EXPECT_EQ(t.Triangulate(out.get(), c.planes, c.curves, nullptr, P(0, 0, 4), P(0, 0, 1), true), 1);
        EXPECT_EQ(capture.warnings, std::vector<std::string>{"Termination points must have both point and normal"});
        EXPECT_EQ(out->GetNumPts(), 0);
        EXPECT_TRUE(scope.rec.tris.empty());
    }
}

TEST_F(TrisAndOffset, NoStartOffsetPoint)
{
    // Looking away from the points: no contact at all; the output keeps what it held.
    std::unique_ptr<CTriangulation> out(NewMesh());
    {
        // Fills the mesh with the six-triangle fan, so that the failed run below has something it
        // could wrongly erase.
        CTrisAndOffset seed(s_dome, kOffset, kSize, 0);
        ASSERT_EQ(seed.Triangulate(out.get(), nullptr, nullptr, nullptr, true), 0);
    }
    const std::vector<P> before = Points(*out);
    {
        capture.Clear();
        CTrisAndOffset t(s_dome, kOffset, kSize, 10);
        EXPECT_EQ(t.Triangulate(out.get(), nullptr, nullptr, nullptr, P(0, 0, 10), P(0, 0, 1), true), 1);
        EXPECT_EQ(capture.warnings,
                  (std::vector<std::string>{"No starting offset point found",
                                            "start 0.000000 0.000000 10.000000, dir 0.000000 0.000000 1.000000, "
                                            "rad 0.500000"}));
    }
    EXPECT_EQ(Points(*out), before);
    EXPECT_EQ(out->GetNumTris(), 6);

    // Three points: the first two ring points find them, the third misses; the output holds the
    // first triangle only. The start-from-the-top form reports 0 all the same.
    std::unique_ptr<CPointSet> three(NewPoints());
    three->Modify.AddPoint(P(0, 0, 0), true);
    three->Modify.AddPoint(P(0.6f, 0, 0), false);
    // 0.52 is about 0.6 * sin 60 degrees, so the three points form a nearly equilateral triangle
    // of side 0.6, the triangle size used below.
    three->Modify.AddPoint(P(0.3f, 0.52f, 0), false);
    // Form 0 passes a start and a direction and returns 1 on the failure; form 1 finds its own
    // start and returns 0 for the same partial mesh.
    for (int form = 0; form < 2; ++form) {
        capture.Clear();
        std::unique_ptr<CTriangulation> one(NewMesh());
        {
            CTrisAndOffset t(three.get(), 0.5f, 0.6f, 10);
            const int r = form == 0 ? t.Triangulate(one.get(), nullptr, nullptr, nullptr, P(0, 0, -1), P(0, 0, 1), true)
                                    : t.Triangulate(one.get(), nullptr, nullptr, nullptr, true);
            EXPECT_EQ(r, form == 0 ? 1 : 0);
        }
        // Counted, not compared as a whole list, because other warnings may accompany this one.
        EXPECT_EQ(std::count(capture.warnings.begin(), capture.warnings.end(), "No starting offset point found"), 1);
        EXPECT_EQ(one->GetNumPts(), 3);
        EXPECT_EQ(one->GetNumTris(), 1);
    }

    CTrisAndOffset t(s_dome, kOffset, kSize, 0);
    const vuz_test::Thrown e = vuz_test::Catch([&] { t.Triangulate(nullptr, nullptr, nullptr, nullptr, true); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(e.Param(), "out");
}

TEST_F(TrisAndOffset, AbortFromAnotherThreadStopsTheGrowth)
{
    std::unique_ptr<CTriangulation> out(NewMesh());
    RecorderScope scope;
    scope.rec.stopAt = 100;
    // Neither of the return codes tested here, so a 0 at the end proves that the worker stored its
    // result.
    int result = -1;
    {
        CTrisAndOffset t(s_dome, kOffset, kSize, 1000000);
        t.SetWaveFrontCallback(&Record);
        std::thread worker([&] { result = t.Triangulate(out.get(), nullptr, nullptr, nullptr, true); });
        {
            std::unique_lock<std::mutex> lock(scope.rec.m);
            // Once this returns, the worker is held inside the callback at triangle 100, so the
            // abort arrives in the middle of the growth whatever the thread timing.
            scope.rec.cv.wait(lock, [&] { return scope.rec.reached; });
        }
        // Must come before the release; otherwise the worker could run on and finish the dome
        // before it is told to stop.
        t.AbortProcedure();
        {
            std::lock_guard<std::mutex> lock(scope.rec.m);
            scope.rec.released = true;
        }
        scope.rec.cv.notify_all();
        // Joined while t is still alive, and before result, the mesh and the recorded triangles
        // are read.
        worker.join();
    }
    EXPECT_EQ(result, 0);
    // The node in hand is finished, no other: one advance adds a handful of triangles.
    EXPECT_GE(out->GetNumTris(), 100);
    EXPECT_LT(out->GetNumTris(), 130);
    EXPECT_EQ(scope.rec.tris.size(), static_cast<std::size_t>(out->GetNumTris()));
    // Adjacency recomputed: inner sides are linked both ways.
    EXPECT_LT(CheckLinks(*out), out->GetNumTris());
}
