/*
 * Exercises the data a surface derives from itself on demand, such as meshes, knot lines, Greville
 * abscissae and extent, and the rules for when that data is dropped. A test builds a small
 * surface, asks its Cache for an item, then changes the surface or makes the fill fail and looks
 * at what the cache still holds. The items stay owned by the cache, so the tests read them through
 * pointers and references and delete none of them. The last two tests turn to locking:
 * LockOrderCheck installs a callback that counts, in the shared g_lockOrderFaults, entity-access
 * requests made under a cache lock.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace VUZ;
using surface_test::Build;
using surface_test::FlatPatch;
using surface_test::SetKnots;
using vuz_test::Catch;

namespace {

// A gently curved 5 x 4 surface, bicubic in u and quadratic in v.
void Curved(CNURBS_Surface& s)
{
    // Five points of order 4 need 9 knots and four points of order 3 need 7, which leaves one
    // interior knot and so two spans in each direction. The mesh density test counts on those two
    // spans.
    Build(s, 5, 4, 4, 3, [](int u, int v) { return CPoint3d(u, v, 0.2 * ((u * v) % 3)); });
}

// Compares positions exactly, without a tolerance, and ignores normals and parameters. The section
// and point counts are compared first, so the indexing into b stays in range.
bool SamePoints(const CPointSet& a, const CPointSet& b)
{
    if (a.GetNumSec() != b.GetNumSec())
        return false;
    for (int s = 0; s < a.GetNumSec(); ++s) {
        const CPointSet_Section& x = a.GetSection(s);
        const CPointSet_Section& y = b.GetSection(s);
        if (x.GetNumPts() != y.GetNumPts())
            return false;
        for (int i = 0; i < x.GetNumPts(); ++i)
            if (x.get_Pts(i) != y.get_Pts(i))
                return false;
    }
    return true;
}

// Requests for the entity-access lock made while the thread holds a cache lock.
std::atomic<int> g_lockOrderFaults{0};
// Asks only about the calling thread, so a cache lock held by another thread does not count as a
// fault. The counter is atomic because several threads can come through here at once.
void CountLockOrderFaults()
{
    if (CNURBS_Surface_Cache::LocksHeldByThisThread() > 0)
        ++g_lockOrderFaults;
}

// Zeroes the counter before installing the check, so no early fault is lost, and removes the check
// on leaving the scope, so later tests are not counted.
struct LockOrderCheck {
    LockOrderCheck()
    {
        g_lockOrderFaults = 0;
        SetEntityAccessCheck(&CountLockOrderFaults);
    }
    ~LockOrderCheck() { SetEntityAccessCheck(nullptr); }
};

} // namespace

TEST(SurfaceCache, RegistrationMeshDensity)
{
    CNURBS_Surface s(nullptr);
    Curved(s);
    EXPECT_EQ(s.Cache.GetRegistrationMeshDensity(), 3);
    s.Cache.SetRegistrationMeshDensity(5);
    const CPointSet* mesh = s.Cache.GetRegistrationMesh();
    // Two spans in u and two in v, 5 x 5 samples in each, merged into one section.
    ASSERT_EQ(mesh->GetNumSec(), 1);
    EXPECT_EQ(mesh->GetHead()->GetNumPts(), 2 * 5 * 2 * 5);
    EXPECT_NE(mesh->GetHead()->get_Nms(), nullptr);
    EXPECT_NE(mesh->GetHead()->get_CUV(), nullptr);
    const CClosestPointVector* search = s.Cache.GetSearchVector();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetNumPts(), 100);

    // One control point write drops the mesh and also puts the density back from 5 to 3, so the
    // next mesh has 2 * 3 * 2 * 3 = 36 points instead of 100.
    s.set_CtrlPts(0, 0, CCtrlPoint(0, 0, 1, 1));
    EXPECT_EQ(s.Cache.GetRegistrationMeshDensity(), 3);
    EXPECT_EQ(s.Cache.GetRegistrationMesh()->GetHead()->GetNumPts(), 2 * 3 * 2 * 3);
}

TEST(SurfaceCache, ItemsAreKeptUntilTheSurfaceChanges)
{
    CNURBS_Surface s(nullptr);
    Curved(s);
    CPointSet* render = s.Cache.GetRenderMesh();
    EXPECT_EQ(s.Cache.GetRenderMesh(), render);
    EXPECT_EQ(s.Cache.GetKnotLinesU(), s.Cache.GetKnotLinesU());

    CMatrix4 m;
    m.Translate(0.0, 0.0, 10.0);
    s.Transform(m);
    // The new pointer is not compared with the old one, since a rebuilt mesh may land at the same
    // address. The height decides instead: z was at most 0.4 before the move by 10, so a stale
    // mesh would fail the check against 9.
    const CPointSet* rebuilt = s.Cache.GetRenderMesh();
    ASSERT_GT(rebuilt->GetNumPts(), 0);
    EXPECT_GT(rebuilt->GetHead()->get_Pts(0).z, 9.0f); // built from the moved surface

    // Greville abscissae survive a change of control points, not of knots.
    const CZPK_Array<float>& g = s.Cache.GetGrevPtsU();
    ASSERT_EQ(g.Count(), 5);
    // g refers to the cache's own array, so its count shows whether the array was emptied without
    // asking for a refill.
    s.Cache.OnModify_CtrlPts();
    EXPECT_EQ(g.Count(), 5);
    s.Cache.OnModify_Knots();
    EXPECT_EQ(g.Count(), 0);
    EXPECT_EQ(s.Cache.GetGrevPtsU().Count(), 5);
    // Writes the interior V knot, yet the U abscissae are emptied too: a change in either knot
    // vector drops them.
    s.GetKnotVectorV().Set(3, 0.0); // a knot write reaches the cache
    EXPECT_EQ(g.Count(), 0);
}

TEST(SurfaceCache, ExtentCentreAndKnotLineTolerance)
{
    CNURBS_Surface s(nullptr);
    const CPoint3d at[2][2] = {{{0, 0, 0}, {0, 1, 0}}, {{2, 0, 0}, {2, 1, 5}}};
    Build(
        s, 2, 2, 2, 2, [&](int u, int v) { return at[u][v]; }, [](int u, int v) { return 1.0 + 3.0 * u + v; });
    // The point (2, 1, 5) has weight 1 + 3 + 1 = 5. The extent has to hold its Cartesian
    // coordinates, not the weighted (10, 5, 25).
    EXPECT_EQ(s.GetMin(), CPoint3f(0, 0, 0));
    EXPECT_EQ(s.GetMax(), CPoint3f(2, 1, 5));
    CPointSet byHand(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    // 0.005 is a thousandth of 5, the longest side of the extent. The cached lines must equal
    // lines extracted at that tolerance.
    s.Extract.KnotLinePointMesh(0.005f, &byHand, true);
    EXPECT_TRUE(SamePoints(*s.Cache.GetKnotLinesU(), byHand));
    s.Extract.KnotLinePointMesh(0.005f, &byHand, false);
    EXPECT_TRUE(SamePoints(*s.Cache.GetKnotLinesV(), byHand));

    CNURBS_Surface square(nullptr);
    const CPoint3d sq[2][2] = {{{0, 0, 0}, {0, 2, 0}}, {{2, 0, 0}, {2, 2, 4}}};
    Build(
        square, 2, 2, 2, 2, [&](int u, int v) { return sq[u][v]; }, [](int u, int) { return u ? 4.0 : 1.0; });
    // The centre is the plain mean of the four points, (0 + 0 + 2 + 2) / 4 = 1 in x. Counting the
    // weights 1 and 4 would give 16 / 10 = 1.6.
    EXPECT_EQ(square.GetCenMass(), CPoint3f(1, 1, 1));
}

TEST(SurfaceCache, CachedPointSetsAreNeverListed)
{
    CNURBS_Surface s;
    Curved(s);
    // Compared with a starting count and not with zero, so point sets listed by other code do not
    // matter.
    const int listed = CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count;
    s.Cache.GetKnotLinesU();
    s.Cache.GetKnotLinesV();
    s.Cache.GetRenderMesh();
    s.Cache.GetSearchVector();
    EXPECT_EQ(CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count, listed);
    EXPECT_EQ(s.Cache.GetRenderMesh()->GetLayer(), nullptr);
    EXPECT_EQ(s.Cache.GetRenderMesh()->GetName().Length(), 0);
}

TEST(SurfaceCache, GrevilleAbscissae)
{
    CNURBS_Surface s(nullptr);
    Build(s, 6, 2, 4, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    // Each abscissa is the mean of three consecutive knots, here for instance (0 + 0 + 1/3) / 3 =
    // 1/9 and (0 + 1/3 + 2/3) / 3 = 1/3.
    SetKnots(s.GetKnotVectorU(), {0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1});
    const CZPK_Array<float>& g = s.Cache.GetGrevPtsU();
    const float expected[6] = {0.0f, 1.0f / 9, 1.0f / 3, 2.0f / 3, 8.0f / 9, 1.0f};
    ASSERT_EQ(g.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(g[i], expected[i]) << i;
    EXPECT_EQ(s.Cache.GetGrevPtsV().Count(), 2);

    // Periodic in u on [0, 1]: raw values -0.25, 0.25, 0.75, 1.25.
    const struct {
        bool closed;
        float first, last;
    } wraps[] = {{true, 0.75f, 0.25f}, {false, 0.0f, 1.0f}};
    for (const auto& w : wraps) {
        CNURBS_Surface p(nullptr);
        Build(p, 4, 2, 3, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
        // With order 3 the domain runs from knot 2 to knot 4, that is from 0 to 1, and the first
        // raw value is (-0.5 + 0) / 2 = -0.25. A closed surface wraps values outside by one
        // period, so -0.25 becomes 0.75 and 1.25 becomes 0.25; an open one clamps them to 0 and 1.
        SetKnots(p.GetKnotVectorU(), {-1, -0.5, 0, 0.5, 1, 1.5, 2});
        p.SetPeriodicInU(true);
        p.SetClosedU(w.closed);
        const CZPK_Array<float>& h = p.Cache.GetGrevPtsU();
        ASSERT_EQ(h.Count(), 4);
        EXPECT_FLOAT_EQ(h[0], w.first) << w.closed;
        EXPECT_FLOAT_EQ(h[1], 0.25f);
        EXPECT_FLOAT_EQ(h[2], 0.75f);
        EXPECT_FLOAT_EQ(h[3], w.last) << w.closed;
    }
}

TEST(SurfaceCache, AFailedFillKeepsNothing)
{
    CNURBS_Surface s(nullptr);
    Build(s, 3, 3, 2, 2, [](int, int) { return CPoint3d(1, 2, 3); }); // no extent: tolerance 0
    const int listed = CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count;
    // The second attempt matters: an empty set left behind by the first failure would now be
    // returned without an exception.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto lines = Catch([&] { s.Cache.GetKnotLinesU(); });
        EXPECT_EQ(lines.reason, ZPK_INVALID_PARAMETER) << attempt; // tried again, not returned empty
        EXPECT_TRUE(lines.Says("chordal_tolerance should not be zero"));
        EXPECT_TRUE(Catch([&] { s.Cache.GetRenderMesh(); }).thrown) << attempt;
    }
    CNURBS_Surface_Cache::KnotLineAccess access(s.Cache);
    EXPECT_EQ(access.GetKnotLinesU(), nullptr);
    EXPECT_EQ(CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count, listed);
}

TEST(SurfaceCache, TheLockOrderCheckSeesAFault)
{
    LockOrderCheck check;
    CNURBS_Surface s(nullptr);
    Curved(s);
    s.Cache.GetKnotLinesU();
    EXPECT_EQ(g_lockOrderFaults.load(), 0);
    {
        CNURBS_Surface_Cache::KnotLineAccess access(s.Cache);
        ASSERT_NE(access.GetKnotLinesU(), nullptr);
        EXPECT_EQ(access.GetKnotLinesV(), nullptr); // not built yet
        // A drawing that broke the rule: an entity-access request under the cache lock.
        detail::EntityAccessGuard wrong;
    }
    EXPECT_EQ(g_lockOrderFaults.load(), 1);
}

// The render thread draws the knot lines while the command thread transforms the surface and a
// third thread edits control points inside the entity-access section.
TEST(SurfaceCache, DrawingTransformingAndEditingTogether)
{
    LockOrderCheck check;
    CNURBS_Surface s(nullptr);
    Curved(s);
    std::atomic<bool> stop{false};
    std::atomic<long> drawn{0}, transforms{0}, edits{0};

    std::thread render([&] {
        while (!stop) {
            // Both sets are filled before the access object takes the cache lock, as filling under
            // it would break the lock order. Another thread may reset them in between, which is
            // why a null set is skipped below.
            s.Cache.GetKnotLinesU();
            s.Cache.GetKnotLinesV();
            CNURBS_Surface_Cache::KnotLineAccess access(s.Cache);
            for (const CPointSet* lines : {access.GetKnotLinesU(), access.GetKnotLinesV()}) {
                if (!lines)
                    continue;
                // A drawing that lasts: resets asked for meanwhile have to wait for its end.
                double sum = 0.0;
                for (int pass = 0; pass < 2; ++pass, std::this_thread::sleep_for(std::chrono::microseconds(100)))
                    for (int k = 0; k < lines->GetNumSec(); ++k) {
                        const CPointSet_Section& section = lines->GetSection(k);
                        for (int i = 0; i < section.GetNumPts(); ++i)
                            sum += section.get_Pts(i).z;
                    }
                if (std::isfinite(sum))
                    ++drawn;
            }
        }
    });
    std::thread command([&] {
        CMatrix4 up, down;
        up.Translate(0.0, 0.0, 0.5);
        down.Translate(0.0, 0.0, -0.5);
        while (!stop) {
            s.Transform(up);
            s.Transform(down);
            transforms += 2;
        }
    });
    std::thread editor([&] {
        for (int i = 0; !stop; ++i) {
            detail::EntityAccessGuard access;
            // The point is read and written back inside one entity-access section, so a transform
            // cannot slip between the two and be lost. The sign alternates, which keeps the height
            // bounded.
            const CCtrlPoint p = s.get_CtrlPts(2, 1);
            s.set_CtrlPts(2, 1, CCtrlPoint(p.x, p.y, p.z + (i % 2 ? 0.1 : -0.1), p.w));
            ++edits;
        }
    });
    // Run until every thread has had its turns; the long limit only guards against a hang.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < guard && (drawn < 200 || transforms < 200 || edits < 200))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    render.join();
    command.join();
    editor.join();
    EXPECT_GE(drawn.load(), 200);
    EXPECT_GE(transforms.load(), 200);
    EXPECT_GE(edits.load(), 200);
    EXPECT_EQ(g_lockOrderFaults.load(), 0);
}
