// The triangulation cache and the four derived tables: computed once, cleared by exactly the
// changes that affect them, extent over flagged triangles, error statistics, index conversion.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/tests/entities_test_support.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace VUZ;
using namespace entities_test;

namespace {

// One triangle (0,0,0), (2,0,0), (0,4,0) and the unused point (10,10,10).
void MakeExample(CTriangulation& t)
{
    // get_Pts() is null until CheckSpace has made the arrays, so space comes first and the corner
    // addresses are taken after it.
    t.CheckSpace(4, 1);
    t.set_Pts(0, CPoint3f(0.0f, 0.0f, 0.0f));
    t.set_Pts(1, CPoint3f(2.0f, 0.0f, 0.0f));
    t.set_Pts(2, CPoint3f(0.0f, 4.0f, 0.0f));
    t.set_Pts(3, CPoint3f(10.0f, 10.0f, 10.0f));
    CTriangle& tri = t.get_Tris(0);
    tri.set_pt1(t.get_Pts());
    tri.set_pt2(t.get_Pts() + 1);
    tri.set_pt3(t.get_Pts() + 2);
}

// Two triangles (a, b, c) and (b, a, d) sharing a-b, each the other's first neighbour.
void MakePair(CTriangulation& t)
{
    // The shared edge runs a to b in the first triangle and b to a in the second, so both normals
    // point the same way, along +z.
    t.CheckSpace(4, 2);
    t.set_Pts(0, CPoint3f(0.0f, 0.0f, 0.0f));
    t.set_Pts(1, CPoint3f(1.0f, 0.0f, 0.0f));
    t.set_Pts(2, CPoint3f(0.0f, 1.0f, 0.0f));
    t.set_Pts(3, CPoint3f(1.0f, -1.0f, 0.0f));
    CPoint3f* p = t.get_Pts();
    CTriangle* s = t.get_Tris();
    s[0].set_pt1(p);
    s[0].set_pt2(p + 1);
    s[0].set_pt3(p + 2);
    s[1].set_pt1(p + 1);
    s[1].set_pt2(p);
    s[1].set_pt3(p + 3);
    s[0].set_t1(s + 1);
    s[1].set_t1(s);
}

// Reading is what computes: each call fills one derived value and drops the result. The mesh needs
// points and an error array, or GetMin throws and the statistics stay null.
void FillAll(CTriangulation& t)
{
    t.GetMin();
    t.GetCenMass();
    t.PtsToPts[0];
    t.PtsToTris[0];
    t.TrisCoM[0];
    t.TrisNms[0];
    t.GetErrorStats();
}

// Filled by position, so these fields, the list in Observe and the rows of the matrix must keep
// one order; all are bool, and a mix-up would still compile.
struct State {
    bool centre, extent, ptsToPts, ptsToTris, trisCoM, trisNms, errors;
    bool operator==(const State&) const = default;
};

// Asks only the status queries; a getter would compute the value on the spot and hide that it had
// been cleared.
State Observe(const CTriangulation& t)
{
    return {t.Cache.IsCenMassComputed(), t.Cache.IsMinMaxBoxComputed(), t.PtsToPts.IsComputed(),
            t.PtsToTris.IsComputed(),    t.TrisCoM.IsComputed(),        t.TrisNms.IsComputed(),
            t.Cache.HasErrorStats()};
}

// Reading table[i] fills an empty table first. The addresses are copied out, so the result can
// still be compared after rows are swapped or converted.
std::vector<CPoint3f*> Row(CPtsToPts& table, int i)
{
    const CPtsToPts_Element& r = table[i];
    std::vector<CPoint3f*> v;
    for (int k = 0; k < r.Count(); ++k)
        v.push_back(r[k]);
    return v;
}

std::vector<CTriangle*> Row(CPtsToTris& table, int i)
{
    const CPtsToTris_Element& r = table[i];
    std::vector<CTriangle*> v;
    for (int k = 0; k < r.Count(); ++k)
        v.push_back(r[k]);
    return v;
}

} // namespace

TEST(TriangulationCache, ExtentOverFlaggedTrianglesAndCentreOverAllPoints)
{
    CTriangulation t(nullptr);
    MakeExample(t);
    EXPECT_EQ(t.GetMin(), CPoint3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(t.GetMax(), CPoint3f(2.0f, 4.0f, 0.0f));
    // All four points count, used or not: x is (0+2+0+10)/4 = 3, y is (0+0+4+10)/4 = 3.5, z is
    // 10/4 = 2.5. The extent above leaves (10,10,10) out because no triangle uses it.
    EXPECT_EQ(t.GetCenMass(), CPoint3f(3.0f, 3.5f, 2.5f));

    // With its flag off, the only triangle drops out of the extent, and both ends of the empty box
    // fall back to the centre.
    t.get_Tris(0).set_flag(false);
    t.Cache.SetModified(); // a flag change sends no notice
    EXPECT_EQ(t.GetMin(), CPoint3f(3.0f, 3.5f, 2.5f));
    EXPECT_EQ(t.GetMax(), CPoint3f(3.0f, 3.5f, 2.5f));
}

// Of extremes that compare equal, +0 and -0, the one met first in triangle and corner order stays.
TEST(TriangulationCache, ExtentKeepsTheSignedZeroMetFirst)
{
    for (const bool negativeFirst : {true, false}) {
        CTriangulation t(nullptr);
        MakeExample(t);
        const float first = negativeFirst ? -0.0f : 0.0f;
        t.set_Pts(0, CPoint3f(first, 0.0f, first));
        t.set_Pts(1, CPoint3f(2.0f, 0.0f, -first));
        t.set_Pts(2, CPoint3f(-first, 4.0f, -first));
        // -0 == +0, so only the sign bit tells them apart. With the negative zero first, the x
        // values are -0, 2, +0: a "less or equal" comparison would end on the last +0, a strict
        // one keeps the -0.
        EXPECT_EQ(std::signbit(t.GetMin().x), negativeFirst);
        EXPECT_EQ(std::signbit(t.GetMin().z), negativeFirst);
        EXPECT_EQ(std::signbit(t.GetMax().z), negativeFirst);
    }
}

TEST(TriangulationCache, ValuesAreKeptUntilMarkedModified)
{
    CTriangulation t(nullptr);
    MakeExample(t);
    const CPoint3f centre = t.GetCenMass();
    const CPoint3f max = t.GetMax();
    // Moves x from 2 to 6 behind the cache's back, so old and new results differ and a stale value
    // can be told from a fresh one.
    t.get_Pts(1).RawSet(CPoint3f(6.0f, 0.0f, 0.0f)); // no notice: the cache cannot know
    EXPECT_EQ(t.GetCenMass(), centre);
    EXPECT_EQ(t.GetMax(), max);

    t.Cache.SetMinMaxBoxModified(); // only the extent is computed again
    EXPECT_EQ(t.GetMax(), CPoint3f(6.0f, 4.0f, 0.0f));
    EXPECT_EQ(t.GetCenMass(), centre);
    // The centre has its own mark, apart from the extent's. Computed again, x is (0+6+0+10)/4 = 4.
    t.Cache.SetCenOfMassModified();
    EXPECT_EQ(t.GetCenMass(), CPoint3f(4.0f, 3.5f, 2.5f));
}

TEST(TriangulationCache, CentreAtTheMarkerIsComputedEveryTime)
{
    CTriangulation t(nullptr);
    t.CheckSpace(2, 0);
    // Doubling and halving are exact in floating point, so the mean of two equal points is exactly
    // their coordinate and the centre hits the marker that stands for "not computed".
    t.set_Pts(0, CPoint3f(1.0e12f, 1.0e12f, 1.0e12f));
    t.set_Pts(1, CPoint3f(1.0e12f, 1.0e12f, 1.0e12f));
    EXPECT_EQ(t.GetCenMass(), CPoint3f(1.0e12f, 1.0e12f, 1.0e12f));
    // RawSet sends no notice, and an ordinary centre would be kept here. This one reads as not
    // computed, so the next call gives (0+2)/2 = 1.
    t.get_Pts(0).RawSet(CPoint3f(0.0f, 0.0f, 0.0f));
    t.get_Pts(1).RawSet(CPoint3f(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(t.GetCenMass(), CPoint3f(1.0f, 1.0f, 1.0f));
}

TEST(TriangulationCache, MeshWithoutPoints)
{
    CTriangulation t(nullptr);
    // The extent has no value to return without points, so it throws and stays uncomputed; the
    // centre below does return, with a message instead.
    const Thrown e = Catch([&] { t.GetMin(); });
    EXPECT_EQ(e.reason, ZPK_INVALID_OPERATION);
    EXPECT_NE(e.text.find("Message - Error: No points in the triangulation."), std::string::npos);
    EXPECT_FALSE(t.Cache.IsMinMaxBoxComputed());

    OutputCapture out;
    const CPoint3f c = t.GetCenMass();
    // NaN is unequal to itself, so EXPECT_EQ against a NaN point could not pass.
    EXPECT_TRUE(std::isnan(c.x) && std::isnan(c.y) && std::isnan(c.z));
    EXPECT_EQ(out.errors, (std::vector<std::string>{"division by zero on point"}));
}

TEST(TriangulationCache, ErrorStatistics)
{
    CTriangulation t(nullptr);
    EXPECT_EQ(t.GetErrorStats(), nullptr); // no error array
    t.CheckSpace(2, 0);
    t.AllocErr();
    t.set_Error(0, 2.0e9);
    t.set_Error(1, 3.0e9);
    OutputCapture out;
    const CErrorStats* s = t.GetErrorStats();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetMinError(), 1.0e9);
    EXPECT_EQ(s->GetMaxError(), 3.0e9);
    // The mean is (2+3)/2 = 2.5 in units of 1e9. The deviation divides by the count, not by the
    // count less one: sqrt((0.25+0.25)/2) = 0.5.
    EXPECT_EQ(s->GetMeanError(), 2.5e9);
    EXPECT_EQ(s->GetStDevError(), 0.5e9);
    ASSERT_EQ(out.shown.size(), 5u);
    EXPECT_EQ(out.shown[0], "Error statistics:");
    EXPECT_EQ(t.GetErrorStats(), s); // kept, shown once
    EXPECT_EQ(out.shown.size(), 5u);
    t.set_Error(0, 1.0);
    EXPECT_FALSE(t.Cache.HasErrorStats());
}

// Which change clears which derived value.
TEST(TriangulationCache, InvalidationMatrix)
{
    struct Case {
        const char* change;
        void (*apply)(CTriangulation&);
        State after;
    };
    // Each row lists what is still computed, in State's order. Moving a point keeps the neighbour
    // tables, which depend only on who is joined to whom. Changing the point count clears them,
    // while triangle centres and normals stay. A triangle change clears all but the error
    // statistics.
    const Case cases[] = {
        {"point moved",
         [](CTriangulation& t) { t.get_Pts(0).set_x(0.5f); },
         {false, false, true, true, false, false, true}},
        // The error array grows with the points: new values, new statistics.
        {"point count changed",
         [](CTriangulation& t) { t.CheckSpace(5, 2); },
         {false, false, false, false, true, true, false}},
        {"triangle changed",
         [](CTriangulation& t) { t.get_Tris(0).set_pt3(t.get_Pts() + 2); },
         {false, false, false, false, false, false, true}},
        {"triangle count changed",
         [](CTriangulation& t) { t.CheckSpace(4, 3); },
         {false, false, false, false, false, false, true}},
        {"error changed", [](CTriangulation& t) { t.set_Error(1, 0.25); }, {true, true, true, true, true, true, false}},
        {"error array resized",
         [](CTriangulation& t) {
             t.FreeErr();
             t.AllocErr();
         },
         {true, true, true, true, true, true, false}},
        {"reset of the cache",
         [](CTriangulation& t) { t.Cache.Reset(); },
         {false, false, false, false, false, false, false}},
    };
    const State all{true, true, true, true, true, true, true};
    for (const Case& c : cases) {
        // A fresh mesh per case, so what one change clears cannot leak into the next.
        CTriangulation t(nullptr);
        MakePair(t);
        t.AllocErr();
        OutputCapture quiet;
        FillAll(t);
        // Everything must be filled beforehand, or a false in the expected row would prove
        // nothing.
        ASSERT_EQ(Observe(t), all) << c.change;
        c.apply(t);
        EXPECT_EQ(Observe(t), c.after) << c.change;
    }
}

TEST(TriangulationCache, NeighbourTables)
{
    CTriangulation one(nullptr);
    MakeExample(one);
    CPoint3f* p = one.get_Pts();
    CTriangle* s = one.get_Tris();
    // A triangle (a,b,c) gives a the neighbours b, c, gives b the neighbours c, a and gives c the
    // neighbours a, b. Hence row 1 starts with point 2, not point 0.
    EXPECT_EQ(Row(one.PtsToPts, 0), (std::vector<CPoint3f*>{p + 1, p + 2}));
    EXPECT_EQ(Row(one.PtsToPts, 1), (std::vector<CPoint3f*>{p + 2, p}));
    EXPECT_EQ(Row(one.PtsToPts, 2), (std::vector<CPoint3f*>{p, p + 1}));
    EXPECT_TRUE(Row(one.PtsToPts, 3).empty()); // unused point
    EXPECT_EQ(Row(one.PtsToTris, 1), (std::vector<CTriangle*>{s}));
    EXPECT_TRUE(Row(one.PtsToTris, 3).empty());

    CTriangulation two(nullptr);
    MakePair(two);
    p = two.get_Pts();
    s = two.get_Tris();
    // Triangle (0,1,2) adds 1, 2; triangle (1,0,3) then offers 3, 1. Point 1 is there already and
    // is not added twice, which leaves 1, 2, 3.
    EXPECT_EQ(Row(two.PtsToPts, 0), (std::vector<CPoint3f*>{p + 1, p + 2, p + 3}));
    EXPECT_EQ(Row(two.PtsToPts, 1), (std::vector<CPoint3f*>{p + 2, p, p + 3}));
    EXPECT_EQ(Row(two.PtsToPts, 2), (std::vector<CPoint3f*>{p, p + 1}));
    EXPECT_EQ(Row(two.PtsToPts, 3), (std::vector<CPoint3f*>{p + 1, p}));
    EXPECT_EQ(Row(two.PtsToTris, 0), (std::vector<CTriangle*>{s, s + 1}));
    EXPECT_EQ(Row(two.PtsToTris, 3), (std::vector<CTriangle*>{s + 1}));

    EXPECT_EQ(two.TrisNms[1], CPoint3f(0.0f, 0.0f, 1.0f));
    // These tables also take a triangle's address. It must lie in this mesh's own array: the
    // address from the other mesh below is refused.
    EXPECT_EQ(two.TrisCoM[s], CPoint3f(1.0f / 3.0f, 1.0f / 3.0f, 0.0f));
    const Thrown foreign = Catch([&] { two.TrisCoM[one.get_Tris()]; });
    EXPECT_EQ(foreign.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(foreign.Param(), "index");
}

TEST(TriangulationCache, SwapRows)
{
    CTriangulation t(nullptr);
    MakePair(t);
    // Swap does not fill the table itself, so even row 0 is out of range until a read has computed
    // it.
    EXPECT_EQ(Catch([&] { t.PtsToPts.Swap(0, 1); }).reason, ZPK_INDEX_OUT_OF_RANGE); // empty: not filled
    const std::vector<CPoint3f*> r0 = Row(t.PtsToPts, 0), r3 = Row(t.PtsToPts, 3);
    t.PtsToPts.Swap(0, 3);
    EXPECT_EQ(Row(t.PtsToPts, 0), r3);
    EXPECT_EQ(Row(t.PtsToPts, 3), r0);
    // Four points make rows 0 to 3, so 4 is the first index refused.
    EXPECT_EQ(Catch([&] { t.PtsToPts.Swap(0, 4); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(Catch([&] { t.PtsToTris.Swap(-1, 0); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    t.PtsToTris[0];
    t.PtsToTris.Swap(0, 2);
    // Point 0 lies in both triangles and point 2 in one, so a row of two here shows that the swap
    // took place.
    EXPECT_EQ(Row(t.PtsToTris, 2).size(), 2u);
}

// Under a halted thread the conversion sends no notices, so the tables survive it and convert.
TEST(TriangulationCache, TablesConvertToIndicesAndBack)
{
    CTriangulation t(nullptr);
    MakePair(t);
    const std::vector<CPoint3f*> before = Row(t.PtsToPts, 1);
    const std::vector<CTriangle*> trisBefore = Row(t.PtsToTris, 0);
    // Must be in force before the conversion starts: rewriting corners counts as a triangle
    // change, which would clear the very tables under test.
    CHaltUpdate halt;
    t.ConvertPointersToIndex();
    EXPECT_TRUE(t.PtsToPts.IsIndexForm());
    EXPECT_EQ(reinterpret_cast<intptr_t>(t.get_Tris(1).get_pt1()), 1);
    // In index form the stored pointer is itself the number: the first neighbour of point 1 is p +
    // 2, held as 2. It must not be dereferenced until converted back.
    EXPECT_EQ(reinterpret_cast<intptr_t>(t.PtsToPts[1][0]), 2);
    t.ConvertIndexToPointers();
    EXPECT_FALSE(t.PtsToPts.IsIndexForm());
    EXPECT_EQ(Row(t.PtsToPts, 1), before);
    EXPECT_EQ(Row(t.PtsToTris, 0), trisBefore);
    EXPECT_EQ(t.get_Tris(1).get_pt1(), t.get_Pts() + 1);
}

TEST(TriangulationCache, TransformMovesPointsAndClearsWhatDependsOnThem)
{
    CTriangulation t(nullptr);
    MakePair(t);
    OutputCapture quiet;
    // Filled beforehand, so that a false after Transform means cleared and not merely never
    // computed.
    t.GetCenMass();
    t.TrisCoM[0];
    t.PtsToPts[0];
    CMatrix4 m;
    m.Translate(1.0, 2.0, 3.0);
    t.Transform(m);
    EXPECT_EQ(t.get_Pts(3), CPoint3f(2.0f, 1.0f, 3.0f));
    EXPECT_FALSE(t.TrisCoM.IsComputed());
    EXPECT_TRUE(t.PtsToPts.IsComputed());
    // The old centre (0.5, 0, 0) plus the shift (1, 2, 3).
    EXPECT_EQ(t.GetCenMass(), CPoint3f(1.5f, 2.0f, 3.0f));

    // A random turn about an axis keeps the centre.
    const CPoint3f c = t.GetCenMass();
    // The angle is random, so only what holds for every angle can be checked, within rounding.
    t.RandomRotationAboutAxis(CPoint3f(1.0f, 1.0f, 0.0f));
    const CPoint3f after = t.GetCenMass();
    EXPECT_NEAR(after.x, c.x, 1e-5);
    EXPECT_NEAR(after.y, c.y, 1e-5);
    EXPECT_NEAR(after.z, c.z, 1e-5);
}
