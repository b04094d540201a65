// The triangle record: defaults, index checks, orientation, notices, the two walks, index form.
#include "VUZ/Entities/tests/entities_test_support.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleArrays.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

using namespace VUZ;
using namespace entities_test;

namespace {

// ComputeNormal and ComputeCentreOfMass give this value for a triangle without corners. It is far
// from any coordinate used here, and distinct from the zero vector a degenerate triangle gives.
const CPoint3f kMarker(1.0e12f, 1.0e12f, 1.0e12f);

// A strip along x of n triangles (n even): cell k holds (b_k, b_k+1, t_k) and (b_k+1, t_k+1, t_k),
// b_k = (k, 0, 0), t_k = (k, 1, 0); triangle i neighbours i - 1 and i + 1.
struct Strip {
    // Columns are interleaved, b_k at 2k and t_k at 2k + 1. The triangles hold plain addresses
    // into both vectors, so neither vector may grow once the constructor is done, and a copied
    // Strip would still name the original's elements.
    std::vector<CPoint3f> pts;
    std::vector<CTriangle> tris;
    explicit Strip(int n)
    {
        const int cells = n / 2;
        // One column more than there are cells: 6 triangles make 3 cells, 4 columns and 8 points.
        for (int k = 0; k <= cells; ++k) {
            pts.push_back(CPoint3f(static_cast<float>(k), 0.0f, 0.0f));
            pts.push_back(CPoint3f(static_cast<float>(k), 1.0f, 0.0f));
        }
        tris.resize(n);
        // Addresses are taken only now that both vectors have their final size; a later push_back
        // could move the block and leave the corners dangling.
        for (int k = 0; k < cells; ++k) {
            CPoint3f* b0 = &pts[2 * k];
            CPoint3f* t0 = &pts[2 * k + 1];
            CPoint3f* b1 = &pts[2 * k + 2];
            CPoint3f* t1 = &pts[2 * k + 3];
            CTriangle& lower = tris[2 * k];
            CTriangle& upper = tris[2 * k + 1];
            lower.set_pt1(b0);
            lower.set_pt2(b1);
            lower.set_pt3(t0);
            upper.set_pt1(b1);
            upper.set_pt2(t1);
            upper.set_pt3(t0);
            // Neighbour j lies across the edge from corner j to the next corner, with corner 1
            // following corner 3. The diagonal b1-t0 is thus edge 2 of lower and edge 3 of upper.
            // Edge 1 of lower and edge 2 of upper are the strip's long borders and stay null.
            lower.set_t2(&upper);
            lower.set_t3(k > 0 ? &tris[2 * k - 1] : nullptr);
            upper.set_t1(k + 1 < cells ? &tris[2 * k + 2] : nullptr);
            upper.set_t3(&lower);
        }
    }
};

// Counts the notices of a tracked triangle array.
struct Counter : ICallBack_Void {
    int* n;
    explicit Counter(int* c) : n(c) {}
    void Invoke() override { ++*n; }
};

} // namespace

TEST(Triangle, Defaults)
{
    const CTriangle t;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.get_pt(i), nullptr);
        EXPECT_EQ(t.get_t(i), nullptr);
    }
    EXPECT_EQ(t.get_status(), 0);
    EXPECT_EQ(t.get_type(), 0);
    EXPECT_EQ(t.get_userData(), nullptr);
    EXPECT_TRUE(t.get_flag());
    EXPECT_EQ(t.GetTriShow().m_colour, CZPK_Colour(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(t.GetTriShow().m_depth, 0.0f);
    EXPECT_TRUE(t.GetTriShow().m_bShow);
    EXPECT_EQ(t.GetTriEx().m_vec, CPoint3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(t.GetTriEx().m_label, 0);
    // No neighbour is set yet, so all three edges count as open.
    EXPECT_TRUE(t.HasNullEdge());
    EXPECT_EQ(t.ComputeNormal(), kMarker);
    EXPECT_EQ(t.ComputeCentreOfMass(), kMarker);

    const CPointEx x;
    EXPECT_EQ(x.f1 + x.f2, 0.0f);
    EXPECT_EQ(x.i1 + x.i2 + x.i3 + x.i4, 0);
    EXPECT_EQ(x.p3, CPoint3f(0.0f, 0.0f, 0.0f));
}

TEST(Triangle, IndexOutsideZeroToTwoIsRefused)
{
    CTriangle t;
    CPoint3f p;
    // The lambdas capture by reference and run later, inside Catch, so t and p must outlive this
    // table.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"get_pt(3)", [&] { t.get_pt(3); }},       {"get_pt(-1)", [&] { t.get_pt(-1); }},
        {"set_pt(-1)", [&] { t.set_pt(-1, &p); }}, {"set_pt(3)", [&] { t.set_pt(3, &p); }},
        {"get_t(3)", [&] { t.get_t(3); }},         {"set_t(-1)", [&] { t.set_t(-1, &t); }},
    };
    for (const auto& [what, call] : calls) {
        const Thrown e = Catch(call);
        EXPECT_TRUE(e.thrown) << what;
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE) << what;
        EXPECT_EQ(e.Param(), "ind") << what;
        EXPECT_NE(e.text.find("Message - Parameter out of range"), std::string::npos) << what;
    }
    // The refused writes at -1 and 3 must not have spilled into a valid slot.
    EXPECT_EQ(t.get_pt1(), nullptr);
    EXPECT_EQ(t.get_t1(), nullptr);
}

TEST(Triangle, NormalCentreAndOrientation)
{
    // Counter-clockwise seen from +z: (2,0,0) x (0,2,0) = (0,0,4), which normalises to (0,0,1).
    CPoint3f a(0.0f, 0.0f, 0.0f), b(2.0f, 0.0f, 0.0f), c(0.0f, 2.0f, 0.0f);
    CTriangle n1, n2, t;
    t.set_pt1(&a);
    t.set_pt2(&b);
    t.set_pt3(&c);
    t.set_t1(&n1);
    t.set_t2(&n2);
    // Only the third neighbour is missing, and one is enough.
    EXPECT_TRUE(t.HasNullEdge());
    EXPECT_EQ(t.ComputeNormal(), CPoint3f(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(t.ComputeCentreOfMass().x, 2.0f / 3.0f, 1e-6);

    // Exchanging corners 1 and 3 turns a, b, c into c, b, a. Edge a-b moves from first to second
    // and b-c from second to first, so their neighbours must swap as well; edge c-a stays third,
    // and so does its neighbour.
    t.SwitchNormal();
    EXPECT_EQ(t.get_pt1(), &c);
    EXPECT_EQ(t.get_pt3(), &a);
    EXPECT_EQ(t.get_t1(), &n2);
    EXPECT_EQ(t.get_t2(), &n1);
    EXPECT_EQ(t.get_t3(), nullptr);
    EXPECT_EQ(t.ComputeNormal(), CPoint3f(0.0f, 0.0f, -1.0f));
    t.SwitchNormal();
    EXPECT_EQ(t.get_pt1(), &a);
    EXPECT_EQ(t.get_t1(), &n1);
    EXPECT_EQ(t.ComputeNormal(), CPoint3f(0.0f, 0.0f, 1.0f));

    std::ostringstream s;
    s << t;
    EXPECT_EQ(s.str(), "0 0 0 2 0 0 0 2 0");

    OutputCapture out;
    // The corners are now a, a, c, which span no area: the normal is the zero vector and one
    // warning is issued.
    t.set_pt2(&a);
    EXPECT_EQ(t.ComputeNormal(), CPoint3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"Bad triangle in triangulation"}));
}

TEST(Triangle, CornerWritesNotifyTheHoldingArray)
{
    CZPK_Array_Internal<CTriangle> tris;
    tris.CheckSpace(2);
    int notices = 0;
    // Installed after CheckSpace, so the count covers only the writes below.
    tris.SetOnModifiedCallback(new Counter(&notices));
    CPoint3f p;
    tris[0].set_pt1(&p);
    tris[1].set_pt(2, &p);
    EXPECT_EQ(notices, 2);
    tris[0].set_t1(&tris[1]);
    tris[0].RawSetPt2(&p);
    tris[0].set_type(4);
    // Neighbour, raw corner and type writes are silent.
    EXPECT_EQ(notices, 2);
    {
        CHaltUpdate halt;
        tris[0].set_pt3(&p);
    }
    // Still 2 after the halt has ended: the notice is dropped, not delivered late.
    EXPECT_EQ(notices, 2);
    CTriangle loose;
    loose.set_pt1(&p); // in no array: nothing to tell
    EXPECT_EQ(notices, 2);
}

TEST(Triangle, RegionLabelling)
{
    Strip s(6);
    // The arguments are the number of steps, the new type and the type to stop at. No triangle has
    // type -1, so nothing blocks this walk, and zero steps label the start alone.
    s.tris[2].SetTriangleType(0, 7, -1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.tris[i].get_type(), i == 2 ? 7 : 0) << i;

    s.tris[2].SetTriangleType(1, 8, -1); // one step: the two neighbours
    const int depthOne[6] = {0, 8, 8, 8, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(s.tris[i].get_type(), depthOne[i]) << i;

    s.tris[4].set_type(9); // a barrier of the stop type
    // 100 steps exceed the strip's length, so only the barrier ends the walk: 0 to 3 are
    // relabelled, while 5 can be reached only through 4 and keeps its 0.
    s.tris[1].SetTriangleType(100, 5, 9);
    const int stopped[6] = {5, 5, 5, 5, 9, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.tris[i].get_type(), stopped[i]) << i;
        EXPECT_TRUE(s.tris[i].get_flag()) << i;
    }
    s.tris[4].SetTriangleType(3, 1, 9); // the start itself of the stop type: nothing
    EXPECT_EQ(s.tris[4].get_type(), 9);
    EXPECT_EQ(s.tris[5].get_type(), 0);
}

TEST(Triangle, ClosestTriangleDescent)
{
    Strip s(40);
    // Within cell 17 the offsets 0.3 + 0.4 = 0.7 stay below 1, the diagonal's sum, so the point is
    // over the lower triangle, 2 * 17 = 34. Its height of 2 is the distance.
    const CPoint3f p(17.3f, 0.4f, 2.0f); // above triangle 34, the lower one of cell 17
    // Seeds larger than any distance on the strip, so the first measurement replaces them.
    double signedDist = 1e9, absDist = 1e9;
    const CTriangle* best = &s.tris[0];
    s.tris[0].RecurseToClosestTriangle(p, &signedDist, &absDist, &best, false);
    EXPECT_EQ(best, &s.tris[34]);
    EXPECT_NEAR(absDist, 2.0, 1e-6);
    EXPECT_NEAR(std::fabs(signedDist), 2.0, 1e-6);
    for (const CTriangle& t : s.tris)
        EXPECT_TRUE(t.get_flag());

    // Seeded below the distance of the start: nothing changes.
    signedDist = -0.5;
    // The nearest triangle is 2 away, so none can beat 0.5, and the null best shows that nothing
    // was written.
    absDist = 0.5;
    best = nullptr;
    s.tris[0].RecurseToClosestTriangle(p, &signedDist, &absDist, &best, false);
    EXPECT_EQ(best, nullptr);
    EXPECT_EQ(absDist, 0.5);
    EXPECT_EQ(signedDist, -0.5);
    EXPECT_TRUE(s.tris[0].get_flag());

    // Only through triangles of the start's type.
    s.tris[20].set_type(3);
    // Triangle 20 now cuts the strip for a walk kept to type 0. The best reachable is 19, whose
    // far edge at x = 10 is the closest to 17.3.
    CTriangle* found = &s.tris[0];
    signedDist = absDist = 1e9;
    s.tris[0].RecurseToClosestTriangle(p, signedDist, absDist, found, true);
    EXPECT_EQ(found, &s.tris[19]);
}

TEST(Triangle, IndexForm)
{
    CPoint3f pts[4];
    CTriangle tris[3];
    CTriangle& t = tris[1];
    t.set_pt1(&pts[3]);
    t.set_pt2(&pts[0]);
    t.set_pt3(nullptr);
    t.set_t3(&tris[2]);
    t.ConvertPointersToIndex(pts, tris);
    // Index form keeps the element's position in the pointer field itself. Null becomes -1,
    // because 0 already names the first element.
    EXPECT_EQ(reinterpret_cast<intptr_t>(t.get_pt1()), 3);
    EXPECT_EQ(reinterpret_cast<intptr_t>(t.get_pt2()), 0);
    EXPECT_EQ(reinterpret_cast<intptr_t>(t.get_pt3()), -1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(t.get_t1()), -1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(t.get_t2()), -1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(t.get_t3()), 2);

    CPoint3f moved[4];
    CTriangle movedTris[3];
    // Converting back against other arrays gives the same positions in the new blocks, which is
    // how a mesh survives reallocation.
    t.ConvertIndexToPointers(moved, movedTris);
    EXPECT_EQ(t.get_pt1(), &moved[3]);
    EXPECT_EQ(t.get_pt2(), &moved[0]);
    EXPECT_EQ(t.get_pt3(), nullptr);
    EXPECT_EQ(t.get_t1(), nullptr);
    EXPECT_EQ(t.get_t2(), nullptr);
    EXPECT_EQ(t.get_t3(), &movedTris[2]);

    // A fresh record (all neighbour fields 0) is left alone by the record's own reverse.
    CTriangle fresh;
    fresh.ConvertIndexToPointers(moved, movedTris);
    EXPECT_EQ(fresh.get_pt1(), nullptr);
    EXPECT_EQ(fresh.get_t1(), nullptr);

    // The raw pair converts every record, the first triangle as neighbour included.
    CTriangle first;
    first.set_pt1(&pts[1]);
    // With triangle 0 as every neighbour, the index form is three zeros, just like a fresh record.
    // The record's own reverse would take it for unconverted and skip it; the raw one must not.
    first.set_t1(&tris[0]);
    first.set_t2(&tris[0]);
    first.set_t3(&tris[0]);
    first.RawConvertPointersToIndex(pts, tris);
    first.RawConvertIndexToPointers(moved, movedTris);
    EXPECT_EQ(first.get_pt1(), &moved[1]);
    EXPECT_EQ(first.get_t2(), &movedTris[0]);
}
