// The point-set entity: construction forms and naming, copy, reset, transform of points and
// normals, property lines and the registration worker.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/tests/entities_test_support.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#if __has_include("VUZ/Entities/NURBS_Surface/NURBS_Surface.h")
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
// Decides at compile time which form the registration test at the end takes: with the surface
// header present the real one is built, otherwise a skipped test of the same name stands in.
#define POINTSET_TEST_HAS_SURFACE 1
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using namespace VUZ;
using namespace entities_test;

namespace {

using Counter = CParallelLinkListElement<CPointSet>;

// The name counter before any test of this process made a point set.
const int32_t g_counterAtLoad = Counter::m_current_number.load();

// Naming the member as &CopyAccess::Copy inside a derived struct satisfies the access rules for a
// protected member, yet the resulting pointer can be applied to any CRealEntity. The call through
// it still dispatches on the object's real type, so a CPointSet passed in comes back as a
// CPointSet.
struct CopyAccess : CRealEntity {
    static CRealEntity* Call(CRealEntity& e) { return (e.*(&CopyAccess::Copy))(); }
};

// The precision pads the number to at least three digits and never cuts it: 7 gives "Points-007"
// and 1234 gives "Points-1234".
std::string NameFor(int32_t n)
{
    CZPK_String s;
    s.Format("Points-%.3d", n);
    return Str(s);
}

// The tolerance is absolute and applies to each coordinate. Between 16 and 32 neighbouring floats
// are about 1.9e-6 apart, so for a coordinate such as 22 this amounts to exact equality.
void ExpectNear(const CPoint3f& a, const CPoint3f& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-6) << what;
    EXPECT_NEAR(a.y, b.y, 1e-6) << what;
    EXPECT_NEAR(a.z, b.z, 1e-6) << what;
}

} // namespace

// The base supplies the name `current` used in the tests below, the layer on which newly made sets
// are expected.
class PointSetEntityTest : public RecycleLayerFixture {};

TEST_F(PointSetEntityTest, ConstructionFormsAndNames)
{
    EXPECT_EQ(g_counterAtLoad, 0);
    // Read at run time rather than taken as 0, because other tests in the same process may already
    // have used up numbers.
    const int32_t first = Counter::m_current_number.load();
    const CPoint3f pts[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    struct Case {
        const char* form;
        // The lambdas in the table capture nothing, which is what lets them convert to this plain
        // function pointer; a form that needs the points receives them as its argument.
        CPointSet* (*make)(const CPoint3f*);
        int sections, points;
        unsigned long kinds; // of the first section
        int renderSize;
        int lastPoint; // index into pts of the first section's last point, -1: not checked
    } const cases[] = {
        {"default", [](const CPoint3f*) { return new CPointSet(); }, 0, 0, 0, 1, -1},
        {"sections", [](const CPoint3f*) { return new CPointSet(3, 2, 0x81ul); }, 2, 6, 0x81, 1, -1},
        {"no sections", [](const CPoint3f*) { return new CPointSet(3, 0, 0x1ul); }, 0, 0, 0, 1, -1},
        {"kinds of another", [](const CPoint3f*) { return new CPointSet(static_cast<CPointSet*>(nullptr), 0x3ul); }, 0,
         0, 0, 1, -1},
        {"one point", [](const CPoint3f* p) { return new CPointSet(p[1]); }, 1, 1, 0x1, 3, 1},
        {"coordinates", [](const CPoint3f*) { return new CPointSet(4.0f, 5.0f, 6.0f); }, 1, 1, 0x1, 3, 1},
        {"array", [](const CPoint3f* p) { return new CPointSet(3, p); }, 1, 3, 0x1, 1, 2},
        {"empty array", [](const CPoint3f*) { return new CPointSet(0, static_cast<const CPoint3f*>(nullptr)); }, 1, 0,
         0, 1, -1},
    };
    // Goes up by one per row, so each form must use exactly one number. A form that took two, or
    // none, would make the names of all later rows fail as well.
    int32_t expected = first;
    for (const Case& c : cases) {
        CPointSet* ps = c.make(pts);
        EXPECT_EQ(Str(ps->GetName()), NameFor(expected++)) << c.form;
        EXPECT_EQ(ps->GetLayer(), current) << c.form;
        EXPECT_TRUE(InList<CPointSet>(ps)) << c.form;
        EXPECT_EQ(ps->LockedBy(), reinterpret_cast<const void*>(-1)) << c.form;
        EXPECT_EQ(ps->GetRenderType(), RENDER_POINTS) << c.form;
        EXPECT_EQ(ps->GetNumSec(), c.sections) << c.form;
        EXPECT_EQ(ps->GetNumPts(), c.points) << c.form;
        EXPECT_EQ(ps->GetRenderSize(), c.renderSize) << c.form;
        // Rows marked -1 either have no section, so GetSection(0) would be out of range, or have a
        // section without points, where the last index would be -1. The flags are therefore
        // compared only in rows that name a last point.
        if (c.lastPoint >= 0) {
            const CPointSet_Section& s = ps->GetSection(0);
            EXPECT_EQ(s.FindFlags(), c.kinds) << c.form;
            EXPECT_EQ(s.get_Pts(s.GetNumPts() - 1), pts[c.lastPoint]) << c.form;
        }
        delete ps;
    }

    // A null array is refused only when points are asked for: the same null with a count of 0 is
    // accepted in the table above. A negative count is refused even with a valid array.
    const Thrown nullArray = Catch([] { CPointSet ps(2, static_cast<const CPoint3f*>(nullptr)); });
    EXPECT_EQ(nullArray.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(nullArray.Param(), "pts");
    EXPECT_EQ(Catch([&] { CPointSet ps(-1, pts); }).reason, ZPK_INDEX_OUT_OF_RANGE);

    // Copies take the next numbers, not their source's name; a header-built set takes none.
    CPointSet source(3, pts);
    source.SetLayer(current);
    // Taken after the two failed constructions and after `source` has its own number, so the
    // expectations below don't depend on what those used.
    const int32_t next = Counter::m_current_number.load();
    CPointSet copied(source);
    CPointSet* virtualCopy = static_cast<CPointSet*>(CopyAccess::Call(source));
    EXPECT_EQ(Str(copied.GetName()), NameFor(next));
    // The order matters: the copy constructor ran first and took `next`, so the copy made through
    // the virtual call gets the number after it.
    EXPECT_EQ(Str(virtualCopy->GetName()), NameFor(next + 1));
    EXPECT_EQ(virtualCopy->GetNumPts(), 3);
    EXPECT_EQ(virtualCopy->LockedBy(), reinterpret_cast<const void*>(-1));
    delete virtualCopy;

    // Declared outside the inner block so that the header outlives the set linked into it. The
    // count goes from 1 back to 0 when `loose` is destroyed, which shows that the destructor
    // unlinks it.
    CParallelLinkListHeader<CPointSet> own;
    {
        CPointSet loose(&own);
        EXPECT_EQ(loose.GetName().Length(), 0);
        EXPECT_EQ(loose.GetLayer(), nullptr);
        EXPECT_FALSE(InList<CPointSet>(&loose));
        EXPECT_FALSE(InList<CEntity>(&loose));
        EXPECT_EQ(own.m_count, 1);
    }
    EXPECT_EQ(own.m_count, 0);
    // Just the two copies have moved the counter since `next` was read; the set built on its own
    // header added nothing.
    EXPECT_EQ(Counter::m_current_number.load(), next + 2);
}

TEST_F(PointSetEntityTest, CopyTakesPointDataOnly)
{
    CPointSet source(nullptr);
    // A section attaches itself to the set passed to its constructor, so the returned pointer can
    // be ignored. With null as the last argument the sections line up in order of creation, which
    // makes `second` section 1.
    new CPointSet_Section(2, PTS_DATA_PTS, &source, nullptr);
    CPointSet_Section* second = new CPointSet_Section(3, PTS_DATA_PTS | PTS_DATA_NMS, &source, nullptr);
    new CPointSet_Section(1, PTS_DATA_PTS, &source, nullptr);
    second->set_Nms(2, CPoint3f(0.0f, 0.0f, 1.0f));
    // The other five points are never given values, so the maximum of (5, 5, 5) expected later
    // relies on them not lying above it.
    source.GetSection(2).set_Pts(0, CPoint3f(5.0f, 5.0f, 5.0f));

    // The target starts with one section of two points and an error field, so the checks after the
    // copy also show that old sections and their data kinds are replaced, not added to: three
    // sections, none with errors.
    CPointSet* target = new CPointSet(2, 1, PTS_DATA_PTS | PTS_DATA_ERR);
    const std::string name = Str(target->GetName());
    target->SetRenderType(RENDER_POLYLINES_AND_FIRST_POINTS);
    target->SetRenderSize(4.0f);
    target->Copy(source);
    ASSERT_EQ(target->GetNumSec(), 3);
    EXPECT_EQ(target->GetSection(0).FindFlags(), PTS_DATA_PTS);
    EXPECT_EQ(target->GetSection(1).FindFlags(), PTS_DATA_PTS | PTS_DATA_NMS);
    EXPECT_EQ(target->GetSection(2).FindFlags(), PTS_DATA_PTS);
    EXPECT_EQ(target->GetSection(1).get_Nms(2), CPoint3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(target->GetNumPts(), 6);
    EXPECT_EQ(Str(target->GetName()), name);
    EXPECT_EQ(target->GetRenderType(), RENDER_POLYLINES_AND_FIRST_POINTS);
    EXPECT_EQ(target->GetRenderSize(), 4);
    EXPECT_EQ(target->GetLayer(), current);
    // Besides checking the value, this call gets the maximum computed and cached before the point
    // is changed below. Without it the next check could pass even if changes no longer reached the
    // cache.
    EXPECT_EQ(target->GetMax(), CPoint3f(5.0f, 5.0f, 5.0f));

    // The copy follows its own points: the cache is still connected.
    target->GetSection(2).set_Pts(0, CPoint3f(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(target->GetMax(), CPoint3f(9.0f, 9.0f, 9.0f));
    // The source keeps its value, so the copy holds points of its own and shares no sections.
    EXPECT_EQ(source.GetSection(2).get_Pts(0), CPoint3f(5.0f, 5.0f, 5.0f));

    // Comparing the head pointer, not just the count, shows that self-assignment leaves the
    // sections in place. Clearing the target before copying would destroy the source too.
    const CPointSet_Section* head = target->GetHead();
    *target = *target;
    EXPECT_EQ(target->GetHead(), head);
    EXPECT_EQ(target->GetNumSec(), 3);
    delete target;
}

TEST_F(PointSetEntityTest, ResetKeepsTheEntity)
{
    const CPoint3f pts[2] = {{1, 1, 1}, {3, 3, 3}};
    CPointSet* ps = new CPointSet(2, pts);
    const std::string name = Str(ps->GetName());
    ps->SetRenderType(RENDER_POLYLINES);
    ps->SetRenderSize(5.0f);
    // The mean of 1 and 3 is 2. Asking for it now leaves a computed centre behind, which Reset has
    // to make invalid.
    EXPECT_EQ(ps->GetCenMass(), CPoint3f(2.0f, 2.0f, 2.0f));
    ps->Reset();
    EXPECT_EQ(ps->GetNumSec(), 0);
    EXPECT_EQ(ps->GetNumPts(), 0);
    EXPECT_EQ(Str(ps->GetName()), name);
    // The render type does go back to points, while the render size of 5, the name and the layer
    // survive.
    EXPECT_EQ(ps->GetRenderType(), RENDER_POINTS);
    EXPECT_EQ(ps->GetRenderSize(), 5);
    EXPECT_EQ(ps->GetLayer(), current);
    // Still connected: a new point reaches the cache.
    CPointSet_Section* s = new CPointSet_Section(1, PTS_DATA_PTS, ps, nullptr);
    s->set_Pts(0, CPoint3f(7.0f, 0.0f, 0.0f));
    // One point is its own centre. A centre left over from before the reset would still read (2,
    // 2, 2).
    EXPECT_EQ(ps->GetCenMass(), CPoint3f(7.0f, 0.0f, 0.0f));
    delete ps;
}

TEST(PointSetTransform, PointsAndNormals)
{
    // About 0.7071, which gives (r, r, 0) unit length.
    const float r = 1.0f / std::sqrt(2.0f);
    CPointSet ps(nullptr);
    CPointSet_Section* s = new CPointSet_Section(3, PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_CPT, &ps, nullptr);
    s->set_Pts(0, CPoint3f(1.0f, 0.0f, 0.0f));
    s->set_Pts(1, CPoint3f(0.0f, 2.0f, 0.0f));
    s->set_Pts(2, CPoint3f(0.0f, 0.0f, 3.0f));
    s->set_Nms(0, CPoint3f(1.0f, 0.0f, 0.0f));
    s->set_Nms(1, CPoint3f(r, r, 0.0f));
    // A normal of zero length can't be normalised. It has to stay exactly zero in every case
    // below, where dividing by its length would give NaN.
    s->set_Nms(2, CPoint3f(0.0f, 0.0f, 0.0f));
    // Closest points are stored data that Transform leaves alone, so this one is expected back
    // unchanged under each matrix.
    s->set_CPt(1, CPoint3f(8.0f, 8.0f, 8.0f));
    EXPECT_EQ(ps.GetCenMass(), CPoint3f(1.0f / 3.0f, 2.0f / 3.0f, 1.0f));

    struct Case {
        const char* name;
        CMatrix4 m;
        CPoint3f point1, normal0, normal1;
    };
    CMatrix4 move, turn, stretch, mirror;
    move.Translate(10.0, 20.0, 30.0);
    // The arctangent of 1 is a quarter of pi, so the angle is pi/2 radians. It turns
    // counter-clockwise seen from +z, taking (0, 2, 0) to (-2, 0, 0).
    turn.RotateZ(std::atan(1.0) * 2.0);
    stretch.Scale(2.0, 1.0, 1.0);
    mirror.MirrorX();
    // Used for the stretch: the inverse transpose halves x, so (r, r, 0) becomes (r/2, r, 0),
    // which has the direction (1, 2, 0) and the unit length form (1, 2, 0) / sqrt(5). Multiplying
    // by the matrix itself would lean the normal the wrong way, towards (2, 1, 0).
    const float s5 = 1.0f / std::sqrt(5.0f);
    const Case cases[] = {
        {"translation", move, {10.0f, 22.0f, 30.0f}, {1.0f, 0.0f, 0.0f}, {r, r, 0.0f}},
        {"quarter turn", turn, {-2.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-r, r, 0.0f}},
        // A plane's normal under a stretch: inverse transpose, then unit length again.
        {"stretch", stretch, {0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {s5, 2.0f * s5, 0.0f}},
        {"mirror", mirror, {0.0f, 2.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {-r, r, 0.0f}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each matrix keeps the transforms from adding up and leaves `ps` as it
        // was for the last check.
        CPointSet t(nullptr);
        t.Copy(ps);
        // The result is dropped on purpose: the call makes Transform run on a set whose centre has
        // already been computed.
        t.GetCenMass();
        t.Transform(c.m);
        const CPointSet_Section& out = t.GetSection(0);
        ExpectNear(out.get_Pts(1), c.point1, c.name);
        ExpectNear(out.get_Nms(0), c.normal0, c.name);
        ExpectNear(out.get_Nms(1), c.normal1, c.name);
        EXPECT_EQ(out.get_Nms(2), CPoint3f(0.0f, 0.0f, 0.0f)) << c.name;
        EXPECT_EQ(out.get_CPt(1), CPoint3f(8.0f, 8.0f, 8.0f)) << c.name;
        EXPECT_NEAR(out.get_Nms(1).Mag(), 1.0, 1e-6) << c.name;
    }

    ps.Transform(move);
    // The centre was first computed before the move, so this fails if Transform leaves the old
    // value in place. Expected is (1/3, 2/3, 1) plus (10, 20, 30).
    ExpectNear(ps.GetCenMass(), CPoint3f(10.0f + 1.0f / 3.0f, 20.0f + 2.0f / 3.0f, 31.0f), "moved centre");
}

TEST(PointSetProperties, Lines)
{
    CPointSet ps(nullptr);
    // The two sections hold different data kinds. The listing is expected to show the three of the
    // first one, and 2 + 3 = 5 points in total.
    new CPointSet_Section(2, PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_ERR, &ps, nullptr);
    new CPointSet_Section(3, PTS_DATA_PTS, &ps, nullptr);
    const std::vector<std::string> head = {"Point set properties:-", "  Extents:"};
    const std::vector<std::string> tail = {"  Number of points = 5", "  Number of sections = 2", "   Data storage:",
                                           "    Point Data",         "    Normal Vector",        "    Error Value"};
    const std::vector<std::string> details = {" Details for section 1", "  Number of points = 2",
                                              " Details for section 2", "  Number of points = 3"};
    for (bool full : {false, true}) {
        OutputCapture out;
        ps.Properties(full);
        // Two heading lines and five lines of extents make up the 7, and the extents aren't
        // compared. With the 6 lines of the tail that is 13 lines, or 17 when the 4 detail lines
        // are asked for.
        ASSERT_EQ(out.shown.size(), 7u + tail.size() + (full ? details.size() : 0u)) << full;
        EXPECT_EQ(std::vector<std::string>(out.shown.begin(), out.shown.begin() + 2), head);
        EXPECT_EQ(std::vector<std::string>(out.shown.begin() + 7, out.shown.begin() + 7 + 6), tail);
        if (full) {
            EXPECT_EQ(std::vector<std::string>(out.shown.end() - 4, out.shown.end()), details);
        }
    }

    // Without sections the listing fails at the data kinds, after the counts.
    CPointSet empty(nullptr);
    OutputCapture out;
    const Thrown e = Catch([&] { empty.Properties(false); });
    EXPECT_EQ(e.reason, ZPK_INDEX_OUT_OF_RANGE);
    // The type is matched exactly as spelled, including the word "class" and the space before the
    // star.
    EXPECT_NE(e.text.find("VUZ::CZPK_Array<class VUZ::CPointSet_Section *>::operator []"), std::string::npos) << e.text;
    ASSERT_GE(out.shown.size(), 2u);
    EXPECT_EQ(out.shown.back(), "  Number of sections = 0");
}

// ---- registration worker ----

#ifdef POINTSET_TEST_HAS_SURFACE
namespace {

// Lists the surface members that the test and the worker depend on. A type that lacks one makes
// the concept false, so the test is skipped instead of failing to compile.
template <class S>
concept SurfaceForRegistration = requires(S& s, CPoint3f p, CPoint2f uv, CPoint3f* n)
{
    s.CheckSpace(4u, 4u, 4u, 4u);
    s.set_CtrlPts(0, 0, CCtrlPoint(0.0, 0.0, 0.0, 1.0));
    {
        s.Analyse.ComputeClosestUV(p, uv)
        } -> std::convertible_to<CPoint2f>;
    {
        s.Analyse.ComputeClosestUV(p)
        } -> std::convertible_to<CPoint2f>;
    {
        s.Analyse.ComputePointAtUV(0.0, 0.0, n)
        } -> std::convertible_to<CPoint3f>;
};

// What one run leaves behind, with entry i of each vector belonging to point i. It is held by
// value, so it outlives the point set and two runs can be compared vector by vector.
struct Registered {
    std::vector<float> u, v;
    std::vector<CPoint3f> points, closest;
    std::vector<double> errors;
};

// Builds the same 40 points on every call, divides them among the workers, waits for them and
// copies the results out. Two calls can therefore differ only through the number of workers and
// the mode.
template <class S>
Registered RunRegistration(S& surface, int workers, bool fromPrevious)
{
    const int n = 40;
    CPointSet ps(nullptr);
    CPointSet_Section* s = new CPointSet_Section(
        n, PTS_DATA_PTS | PTS_DATA_CUV | PTS_DATA_CPT | PTS_DATA_CNM | PTS_DATA_ERR, &ps, nullptr);
    for (int i = 0; i < n; ++i) {
        // The points form a grid of 8 columns and 5 rows between 0.05 and 0.95. Point 13 is in
        // column 5 of row 1, so a = 0.05 + 0.9 * 5 / 7, about 0.693, and b = 0.05 + 0.9 / 4 =
        // 0.275.
        const float a = 0.05f + 0.9f * static_cast<float>(i % 8) / 7.0f;
        const float b = 0.05f + 0.9f * static_cast<float>(i / 8) / 4.0f;
        s->set_Pts(i, CPoint3f(a, b, 0.2f * static_cast<float>(i % 3) - 0.2f));
        // Gives the runs with `fromPrevious` set some parameters to start from, namely the point's
        // own x and y.
        s->set_CUV(i, CPoint2f(a, b));
    }
    std::vector<sRegistrationThreadData> shares;
    // Each share ends where the next one starts, so no point is missed or done twice, even if n
    // doesn't divide evenly. Two workers get 0 to 20 and 20 to 40, with the end not included.
    for (int w = 0; w < workers; ++w)
        shares.push_back({n * w / workers, n * (w + 1) / workers, &ps, &surface, fromPrevious});
    std::vector<std::string> failures(shares.size());
    std::vector<std::thread> threads;
    // Both vectors have their final size before the first thread starts, since growing them would
    // move the elements the threads point to. The index is captured by value because the loop
    // changes it.
    for (std::size_t w = 0; w < shares.size(); ++w)
        threads.emplace_back([&shares, &failures, w] {
            // An exception that leaves a thread's function ends the whole process. Its text goes
            // into the worker's own slot instead, which needs no lock, and is checked after the
            // join.
            try {
                CPointSet::RegistrationThread(&shares[w]);
            } catch (const CZPK_Exception& e) {
                failures[w] = e.what();
            }
        });
    for (std::thread& t : threads)
        t.join();
    // Done once on this thread after the join, which keeps this set-wide call out of the parallel
    // part.
    ps.OnErrorModify();
    for (const std::string& f : failures)
        EXPECT_EQ(f, "");
    Registered r;
    for (int i = 0; i < n; ++i) {
        r.u.push_back(s->get_CUV(i).u);
        r.v.push_back(s->get_CUV(i).v);
        r.points.push_back(s->get_Pts(i));
        r.closest.push_back(s->get_CPt(i));
        r.errors.push_back(s->get_Err(i));
    }
    return r;
}

// Has to be a template: only there does `if constexpr` drop the unused branch without compiling
// it, so a surface type without the needed members still builds.
template <class S>
void RegistrationSplitOverThreads()
{
    if constexpr (!SurfaceForRegistration<S>) {
        GTEST_SKIP() << "needs the surface analysis (ComputeClosestUV, ComputePointAtUV)";
    } else {
        S surface(nullptr);
        surface.CheckSpace(4u, 4u, 4u, 4u);
        // The heights form a saddle: 0 at the corners, 0.1 * (2.25 - 0.25) = 0.2 at i = 0, j = 1,
        // and -0.2 at i = 1, j = 0. All weights are 1.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                surface.set_CtrlPts(
                    i, j, CCtrlPoint(i / 3.0, j / 3.0, 0.1 * ((i - 1.5) * (i - 1.5) - (j - 1.5) * (j - 1.5)), 1.0));
        // Builds the surface's search data before workers share it.
        surface.Analyse.ComputeClosestUV(CPoint3f(0.5f, 0.5f, 0.0f));
        for (bool fromPrevious : {false, true}) {
            // One worker over all points is the reference. The comparisons below ask for equal
            // values, not close ones, because a point's result must not depend on the share it was
            // in.
            const Registered whole = RunRegistration(surface, 1, fromPrevious);
            const Registered halves = RunRegistration(surface, 2, fromPrevious);
            EXPECT_EQ(halves.u, whole.u) << fromPrevious;
            EXPECT_EQ(halves.v, whole.v) << fromPrevious;
            EXPECT_EQ(halves.closest, whole.closest) << fromPrevious;
            EXPECT_EQ(halves.errors, whole.errors) << fromPrevious;
            // The error is the signed distance along the normal: its size is the distance to the
            // closest point where that lies inside the patch, less on the patch's border.
            for (std::size_t i = 0; i < whole.errors.size(); ++i) {
                const double distance = (whole.points[i] - whole.closest[i]).Mag();
                // The margin of 0.02 also treats points very near the border as border points, so
                // u = 0.01 gets the looser check.
                const bool inside = whole.u[i] > 0.02f && whole.u[i] < 0.98f && whole.v[i] > 0.02f &&
                                    whole.v[i] < 0.98f;
                if (inside)
                    EXPECT_NEAR(std::fabs(whole.errors[i]), distance, 1e-3) << i;
                else
                    EXPECT_LE(std::fabs(whole.errors[i]), distance + 1e-6) << i;
            }
        }
    }
}

} // namespace

TEST(PointSetRegistration, ThreadsOnHalvesMatchOneCall) { RegistrationSplitOverThreads<CNURBS_Surface>(); }
#else
TEST(PointSetRegistration, ThreadsOnHalvesMatchOneCall)
{
    GTEST_SKIP() << "needs the surface analysis (ComputeClosestUV, ComputePointAtUV)";
}
#endif
