// Triangulation data and the triangulation entity's construction: arrays, growth across block
// moves, per-point arrays, MakeBasic, copies.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/tests/entities_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VUZ;
using namespace entities_test;

namespace {

// Counts the conversions to index form.
class CountingTriangulation : public CTriangulation {
public:
    CountingTriangulation() : CTriangulation(nullptr) {}
    // CheckSpace reaches this override through the virtual call, so the count shows whether a
    // resize had to turn the links into indices.
    void ConvertPointersToIndex() const override
    {
        ++conversions;
        CTriangulation::ConvertPointersToIndex();
    }
    // Mutable because the conversion it counts is const.
    mutable int conversions = 0;
};

// n triangles in a fan around point 0, each linked to its neighbours in the fan.
void MakeFan(CTriangulation& t, int n)
{
    // n triangles need n + 2 points: triangle i is (0, i+1, i+2), so n = 3 gives (0,1,2), (0,2,3),
    // (0,3,4) on five points. The first and last triangles have a null link at the open ends of
    // the fan.
    t.CheckSpace(n + 2, n);
    for (int i = 0; i < n + 2; ++i)
        t.set_Pts(i, CPoint3f(static_cast<float>(i), static_cast<float>(i % 7), 0.5f));
    CPoint3f* pts = t.get_Pts();
    CTriangle* tris = t.get_Tris();
    for (int i = 0; i < n; ++i) {
        tris[i].set_pt1(pts);
        tris[i].set_pt2(pts + i + 1);
        tris[i].set_pt3(pts + i + 2);
        tris[i].set_t3(i > 0 ? tris + i - 1 : nullptr);
        tris[i].set_t1(i + 1 < n ? tris + i + 1 : nullptr);
    }
}

// Corners and neighbours as positions in their arrays, -1 for null.
struct Indices {
    intptr_t pt[3];
    intptr_t nb[3];
};

// Addresses change when a block moves, positions do not, so views taken before and after a move
// can be compared. The links must be in address form when this is called.
std::vector<Indices> IndexView(const CTriangulation& t)
{
    std::vector<Indices> v;
    const CPoint3f* pts = t.get_Pts();
    const CTriangle* tris = t.get_Tris();
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CTriangle& tri = tris[i];
        Indices x;
        for (int k = 0; k < 3; ++k) {
            x.pt[k] = tri.get_pt(k) ? tri.get_pt(k) - pts : -1;
            x.nb[k] = tri.get_t(k) ? tri.get_t(k) - tris : -1;
        }
        v.push_back(x);
    }
    return v;
}

// Compares the first n triangles only, so a mesh that has grown or shrunk can be held against its
// old view. Both views must have at least n entries; the sizes are not checked here.
bool SameIndices(const std::vector<Indices>& a, const std::vector<Indices>& b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            if (a[i].pt[k] != b[i].pt[k] || a[i].nb[k] != b[i].nb[k])
                return false;
    return true;
}

} // namespace

TEST(TriangulationData, NewTriangulationIsEmpty)
{
    CTriangulation t(nullptr);
    EXPECT_EQ(t.GetNumPts(), 0);
    EXPECT_EQ(t.GetNumTris(), 0);
    EXPECT_EQ(t.get_Pts(), nullptr);
    EXPECT_EQ(t.get_Tris(), nullptr);
    EXPECT_EQ(t.get_Ptx(), nullptr);
    EXPECT_EQ(t.get_Error(), nullptr);
    EXPECT_EQ(Catch([&] { t.get_Pts(0); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_TRUE(Catch([&] { t.get_Tris(0); }).thrown);
    // Index 0 is refused too: there are no points and no error array.
    const Thrown e = Catch([&] { t.set_Error(0, 1.0); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ(e.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_FALSE(t.IsTransparent());
    EXPECT_FALSE(t.IsSignedErrors());
    EXPECT_FALSE(t.IsTriangleColours());
    EXPECT_EQ(t.GetRenderType(), RENDER_SOLID);
}

TEST(TriangulationData, NegativeCountsChangeNothing)
{
    CountingTriangulation t;
    MakeFan(t, 10);
    t.AllocErr();
    const CPoint3f* pts = t.get_Pts();
    const std::vector<Indices> before = IndexView(t);
    // The last pair asks for a valid 5000 points, far more than the 12 present, with a bad
    // triangle count. Both counts must be checked before either array is touched, or the points
    // would have grown by the time the call fails.
    for (auto [p, n] : {std::pair{5, -1}, std::pair{-1, 5}, std::pair{5000, -1}}) {
        t.conversions = 0;
        const Thrown e = Catch([&] { t.CheckSpace(p, n); });
        EXPECT_EQ(e.reason, ZPK_INDEX_OUT_OF_RANGE) << p << " " << n;
        EXPECT_EQ(t.GetNumPts(), 12);
        EXPECT_EQ(t.GetNumTris(), 10);
        EXPECT_EQ(t.get_Pts(), pts);
        // No conversion either: the refusal comes before the links are turned into indices.
        EXPECT_EQ(t.conversions, 0);
        EXPECT_TRUE(SameIndices(IndexView(t), before, before.size()));
    }
}

// Growth past the capacity moves the blocks; every corner and neighbour follows its element.
TEST(TriangulationData, GrowthAcrossBlockMovesKeepsTheMesh)
{
    CountingTriangulation t;
    MakeFan(t, 3000);
    t.AllocPtx();
    t.AllocErr();
    const std::vector<Indices> before = IndexView(t);
    const CTriangle* oldTris = t.get_Tris();
    // Building the fan may itself convert, so the count starts again here.
    t.conversions = 0;
    t.CheckSpace(t.GetNumPts() + 7000, t.GetNumTris() + 9000);
    // Points and triangles both outgrow their blocks, yet one conversion serves the two moves.
    EXPECT_EQ(t.conversions, 1);
    EXPECT_EQ(t.GetNumTris(), 12000);
    EXPECT_EQ(t.GetNumPts(), 10002);
    (void)oldTris;
    const std::vector<Indices> after = IndexView(t);
    EXPECT_TRUE(SameIndices(after, before, before.size()));
    // The 9000 added triangles start without corners or neighbours. Leftover memory here would
    // later be taken for addresses.
    for (int i = 3000; i < t.GetNumTris(); ++i) {
        const CTriangle& tri = t.get_Tris(i);
        ASSERT_TRUE(!tri.get_pt1() && !tri.get_pt2() && !tri.get_pt3() && !tri.get_t1() && !tri.get_t2() &&
                    !tri.get_t3())
            << i;
    }
    // The per-point arrays follow the points.
    ASSERT_NE(t.get_Ptx(), nullptr);
    // 3002 + 7000 = 10002 points, so index 10001 is the last valid one and 10002 is refused. Added
    // records and errors start at zero.
    EXPECT_EQ(t.get_Ptx(t.GetNumPts() - 1).i4, 0);
    EXPECT_TRUE(Catch([&] { t.get_Ptx(t.GetNumPts()); }).thrown);
    EXPECT_EQ(t.get_Error(t.GetNumPts() - 1), 0.0);
}

TEST(TriangulationData, GrowthWithinTheCapacityConvertsNothing)
{
    CountingTriangulation t;
    MakeFan(t, 100);
    const std::vector<Indices> before = IndexView(t);
    t.conversions = 0;
    // The block keeps 2000 spare elements beyond the count asked for, so 1500 triangles still fit
    // the block made for 100.
    t.CheckSpace(150, 1500); // memory step 2000: room for these
    t.CheckSpace(50, 60);    // shrinking never moves a block
    EXPECT_EQ(t.conversions, 0);
    // Only the 60 triangles left are compared. Shrinking does not rewrite links: triangle 59 still
    // refers to point 61, though the count is now 50.
    EXPECT_TRUE(SameIndices(IndexView(t), before, 60));
}

TEST(TriangulationData, PerPointArrays)
{
    CTriangulation t(nullptr);
    t.CheckSpace(10, 0);
    t.AllocPtx();
    ASSERT_NE(t.get_Ptx(), nullptr);
    for (int i = 0; i < 10; ++i) {
        const CPointEx& x = t.get_Ptx(i);
        EXPECT_TRUE(x.f1 == 0.0f && x.i1 == 0 && x.i4 == 0 && x.p2 == CPoint3f(0.0f, 0.0f, 0.0f));
    }
    // A value other than the initial zero, to show that neither a second AllocPtx nor growth
    // overwrites existing records.
    t.get_Ptx(3).i2 = 42;
    t.AllocPtx(); // present: left as it is
    EXPECT_EQ(t.get_Ptx(3).i2, 42);
    // Growing the points grows the records with them: entry 19 appears zeroed, entry 3 keeps its
    // 42, and index 20 is the first refused.
    t.CheckSpace(20, 0);
    EXPECT_EQ(t.get_Ptx(19).i2, 0);
    EXPECT_EQ(t.get_Ptx(3).i2, 42);
    EXPECT_TRUE(Catch([&] { t.get_Ptx(20); }).thrown);
    t.FreePtx();
    EXPECT_EQ(t.get_Ptx(), nullptr);

    t.AllocErr();
    t.set_Error(4, 2.5);
    EXPECT_EQ(t.get_Error()[4], 2.5);
    t.FreeErr();
    EXPECT_EQ(t.get_Error(), nullptr);
}

TEST(TriangulationData, MakeBasic)
{
    CTriangulation t(nullptr);
    MakeFan(t, 4);
    t.AllocPtx();
    t.AllocErr();
    t.SetTriangleColours(true);
    // Every attribute gets a value unlike its default, i + 1 so that no type is 0; otherwise the
    // checks after MakeBasic would pass without it doing anything.
    for (int i = 0; i < 4; ++i) {
        CTriangle& tri = t.get_Tris(i);
        tri.set_type(i + 1);
        tri.set_status(7);
        tri.set_flag(false);
        tri.SetColour(CZPK_Colour(0.1f, 0.2f, 0.3f));
    }
    const std::vector<Indices> before = IndexView(t);
    t.MakeBasic();
    for (int i = 0; i < 4; ++i) {
        const CTriangle& tri = t.get_Tris(i);
        EXPECT_EQ(tri.get_type(), 0);
        EXPECT_EQ(tri.get_status(), 0);
        EXPECT_TRUE(tri.get_flag());
        EXPECT_EQ(tri.GetTriShow().m_colour, CZPK_Colour(0.8f, 0.8f, 0.8f));
    }
    EXPECT_EQ(t.get_Ptx(), nullptr);
    EXPECT_EQ(t.get_Error(), nullptr);
    EXPECT_FALSE(t.IsTriangleColours());
    EXPECT_EQ(t.GetNumPts(), 6);
    // MakeBasic strips attributes and per-point arrays but leaves counts, corners and neighbours
    // alone.
    EXPECT_TRUE(SameIndices(IndexView(t), before, before.size()));
}

TEST(TriangulationData, ApproximateSizeCountsTheCapacity)
{
    CTriangulation t(nullptr);
    t.SetMetaData("abc", 3);
    t.CheckSpace(10, 5);
    // The metadata's 3 bytes, then 2010 point slots and 2005 triangle slots: the spare 2000 of
    // each array count as well as the elements in use.
    const int expected = 3 + (2000 + 10) * static_cast<int>(sizeof(CPoint3f)) +
                         (2000 + 5) * static_cast<int>(sizeof(CTriangle));
    EXPECT_EQ(t.GetApproxSize(), expected);
}

TEST(TriangulationEntity, ConstructionForms)
{
    // The number is shared by the class, so without this the names would depend on how many
    // triangulations earlier tests had made.
    CParallelLinkListElement<CTriangulation>::ResetEntityNumber();
    CTriangulation* listed = new CTriangulation();
    EXPECT_EQ(Str(listed->GetName()), "Triangulation-000");
    EXPECT_FALSE(listed->IsRenamed());
    EXPECT_EQ(listed->LockedBy(), reinterpret_cast<const void*>(-1));
    EXPECT_TRUE(InList<CTriangulation>(listed));
    EXPECT_TRUE(InList<CRealEntity>(listed));
    EXPECT_TRUE(InList<CEntity>(listed));

    CTriangulation* loose = new CTriangulation(nullptr);
    EXPECT_EQ(loose->GetName().Length(), 0);
    EXPECT_FALSE(InList<CTriangulation>(loose));
    EXPECT_FALSE(InList<CEntity>(loose));
    CTriangulation* next = new CTriangulation();
    // The unlisted triangulation made in between took no number, so this one follows directly on
    // 000.
    EXPECT_EQ(Str(next->GetName()), "Triangulation-001");

    EXPECT_TRUE(next->SetRenderType(RENDER_WIREFRAME));
    for (ERenderType refused : {RENDER_POINTS, RENDER_POLYLINES, RENDER_POLYLINES_AND_FIRST_POINTS})
        EXPECT_FALSE(next->SetRenderType(refused));
    // The refused types left the earlier wireframe setting in place, which also lets the Reset
    // below show a real change back to solid.
    EXPECT_EQ(next->GetRenderType(), RENDER_WIREFRAME);
    next->Reset();
    EXPECT_EQ(next->GetRenderType(), RENDER_SOLID);
    EXPECT_EQ(Str(next->GetName()), "Triangulation-001");
    delete listed;
    delete loose;
    delete next;
}

TEST(TriangulationEntity, RenderHooksAndProperties)
{
    // Static, so that the lambda can reach it without a capture.
    static CTriangulation* drawn = nullptr;
    CTriangulation t(nullptr);
    t.Render(); // no hook: nothing
    CRenderCallbacks<CTriangulation>::InstallCallback_Static([](CTriangulation* x) { drawn = x; });
    t.Render();
    EXPECT_EQ(drawn, &t);
    // The hook belongs to the class, not to t, so it would stay installed for later tests.
    CRenderCallbacks<CTriangulation>::InstallCallback_Static(nullptr);

    MakeFan(t, 2);
    OutputCapture out;
    t.Properties(true);
    // Nine lines in all, four of them compared; a fan of 2 triangles has 2 + 2 = 4 points.
    entities_test::ExpectShown(out.shown, 9u,
                               {{0, "Triangulation properties:-"},
                                {1, "  Extents:"},
                                {7, "  Number of points = 4"},
                                {8, "  Number of triangles = 2"}});
}

// A copy of the data points at its own arrays, not at the source's.
TEST(TriangulationData, CopyOfTheDataOwnsItsLinks)
{
    CTriangulation source(nullptr);
    MakeFan(source, 5);
    // The least that makes the abstract base usable. Both conversions are empty, so the links can
    // only have been redirected by the base's own copy constructor.
    struct Data : CTriangulation_Base {
        explicit Data(const CTriangulation_Base& o) : CTriangulation_Base(o) {}
        void Transform(const CMatrix4&) override {}
        CPoint3f GetCenMass() override { return CPoint3f(); }
        CPoint3f GetMin() override { return CPoint3f(); }
        CPoint3f GetMax() override { return CPoint3f(); }
        void Render() override {}
        void RenderMoving() override {}
        void ImportVUV(std::istream&, sVUV_IndexBlock&, int) override {}
        void ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int) override {}
        void ConvertPointersToIndex() const override {}
        void ConvertIndexToPointers() const override {}
    };
    Data copy(source);
    ASSERT_EQ(copy.GetNumTris(), 5);
    for (int i = 0; i < 5; ++i) {
        const CTriangle& c = copy.get_Tris(i);
        // The fan's pattern again, measured from the copy's arrays: for i = 0 the second corner is
        // its point 1 and the first neighbour its triangle 1. The last triangle keeps its null
        // link.
        EXPECT_EQ(c.get_pt2(), copy.get_Pts() + i + 1);
        EXPECT_EQ(c.get_t1(), i + 1 < 5 ? copy.get_Tris() + i + 1 : nullptr);
    }
    EXPECT_EQ(copy.get_Pts(3), source.get_Pts(3));
    // The copied data starts on no layer.
    EXPECT_EQ(copy.GetLayer(), nullptr);
}
