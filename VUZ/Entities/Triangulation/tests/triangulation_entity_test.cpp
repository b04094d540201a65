// The triangulation entity: naming and listing, render types, property lines, Reset, Copy and the
// index form of the neighbourhood tables.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/tests/entities_test_support.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace VUZ;
using namespace entities_test;
using namespace tri_test;

namespace {

using Counter = CParallelLinkListElement<CTriangulation>;

// The name counter before any test of this process made an entity.
const int32_t g_counterAtLoad = Counter::m_current_number.load();

// The protected virtual Copy of a real entity, as the entity commands reach it.
struct CopyAccess : CRealEntity {
    // Naming the member through CopyAccess satisfies the access check for a protected member, yet
    // the pointer has type member of CRealEntity, so it applies to an entity that is no
    // CopyAccess. The call still dispatches virtually to the entity's own Copy.
    static CRealEntity* Call(CRealEntity& e) { return (e.*(&CopyAccess::Copy))(); }
};

std::string NameFor(int32_t n)
{
    CZPK_String s;
    // The precision pads to three digits but does not cut longer numbers: 7 gives
    // "Triangulation-007", 1234 gives "Triangulation-1234".
    s.Format("Triangulation-%.3d", n);
    return Str(s);
}

struct Materials {
    float front[4], select[4], back[4];
    // Exact float comparison, fit only for colours that were set from the same values, not for
    // computed ones.
    bool operator==(const Materials& o) const
    {
        for (int i = 0; i < 4; ++i)
            if (front[i] != o.front[i] || select[i] != o.select[i] || back[i] != o.back[i])
                return false;
        return true;
    }
};

Materials MaterialsOf(const CRealEntity& e)
{
    Materials m;
    e.GetDisplayMatFront(m.front);
    e.GetSelectMatFront(m.select);
    e.GetMatBack(m.back);
    return m;
}

// Offsets from the start of the point array stay comparable after the array has moved, which raw
// addresses would not.
std::vector<intptr_t> RowIndices(CTriangulation& t, int point)
{
    const CPtsToPts_Element& row = t.PtsToPts[point];
    std::vector<intptr_t> v;
    for (int k = 0; k < row.Count(); ++k)
        v.push_back(row[k] - t.get_Pts());
    return v;
}

} // namespace

class TriangulationEntityTest : public RecycleLayerFixture {};

TEST_F(TriangulationEntityTest, NamesListsAndLayers)
{
    EXPECT_EQ(g_counterAtLoad, 0);
    // Read at run time, so the expected names hold whichever tests made triangulations before this
    // one.
    const int32_t first = Counter::m_current_number.load();
    CTriangulation* a = new CTriangulation();
    EXPECT_EQ(Str(a->GetName()), NameFor(first));
    EXPECT_EQ(a->GetLayer(), current);
    EXPECT_TRUE(InList<CTriangulation>(a));
    Build(*a, Grid(1, 1, {}));
    // Build calls Reset, which takes the entity off its layer. Without putting it back, the null
    // layer of the copies below would prove nothing.
    a->SetLayer(current);

    CTriangulation* copied = new CTriangulation(*a);
    CTriangulation* virtualCopy = static_cast<CTriangulation*>(CopyAccess::Call(*a));
    // Each way of copying draws one number, in the order of the two calls above. With first = 0
    // the names end in 000, 001 and 002.
    EXPECT_EQ(Str(copied->GetName()), NameFor(first + 1));
    EXPECT_EQ(Str(virtualCopy->GetName()), NameFor(first + 2));
    for (CTriangulation* c : {copied, virtualCopy}) {
        EXPECT_EQ(c->GetLayer(), nullptr);
        EXPECT_TRUE(InList<CTriangulation>(c));
        EXPECT_EQ(c->LockedBy(), reinterpret_cast<const void*>(-1));
        EXPECT_EQ(c->GetNumTris(), 2);
    }

    // An entity made with a list header of its own joins that list alone and gets neither a name
    // nor a layer.
    CParallelLinkListHeader<CTriangulation> own;
    CTriangulation* loose = new CTriangulation(&own);
    EXPECT_EQ(loose->GetName().Length(), 0);
    EXPECT_EQ(loose->GetLayer(), nullptr);
    EXPECT_FALSE(InList<CTriangulation>(loose));
    EXPECT_FALSE(InList<CEntity>(loose));
    EXPECT_EQ(own.m_count, 1);
    // Three numbers are gone, for a, copied and virtualCopy; the loose entity drew none.
    EXPECT_EQ(Counter::m_current_number.load(), first + 3);

    // Must go before own leaves scope, because the entity is still linked into that header and its
    // destruction lowers the count.
    delete loose;
    EXPECT_EQ(own.m_count, 0);
    delete virtualCopy;
    delete copied;
    delete a;
}

TEST(EntityRenderTypes, AcceptedValues)
{
    CTriangulation t(nullptr);
    CPointSet p(nullptr);
    struct Case {
        CRealEntity* entity;
        ERenderType type;
        bool accepted;
    } const cases[] = {
        {&p, RENDER_POINTS, true},           {&p, RENDER_POLYLINES, true},
        {&p, RENDER_POLYLINES_AND_FIRST_POINTS, true}, {&p, RENDER_WIREFRAME, false},
        {&t, RENDER_WIREFRAME, true},        {&t, RENDER_SOLID, true},
        {&t, RENDER_SOLID_WIREFRAME, true},  {&t, RENDER_POINTS, false},
        {&t, RENDER_POLYLINES, false},       {&t, RENDER_POLYLINES_AND_FIRST_POINTS, false},
    };
    for (const Case& c : cases) {
        // Start from a value both classes accept only for themselves.
        c.entity->SetRenderType(c.entity == &t ? RENDER_SOLID_WIREFRAME : RENDER_POLYLINES);
        // A refused type has to leave this value in place. For t with RENDER_POINTS the start is
        // RENDER_SOLID_WIREFRAME, the call returns false and the type is still
        // RENDER_SOLID_WIREFRAME.
        const ERenderType before = c.entity->GetRenderType();
        EXPECT_EQ(c.entity->SetRenderType(c.type), c.accepted) << c.type;
        EXPECT_EQ(c.entity->GetRenderType(), c.accepted ? c.type : before) << c.type;
    }
}

TEST_F(TriangulationEntityTest, PropertiesAndReset)
{
    CTriangulation* t = new CTriangulation();
    Build(*t, Grid(1, 1, {}));
    // The full and the short form are expected to print the same nine lines for a triangulation.
    for (bool full : {false, true}) {
        OutputCapture out;
        t->Properties(full);
        // An ASSERT, so that a shorter output ends the test before entries up to index 8 are read.
        ASSERT_EQ(out.shown.size(), 9u);
        EXPECT_EQ(out.shown[0], "Triangulation properties:-");
        EXPECT_EQ(out.shown[1], "  Extents:");
        EXPECT_EQ(out.shown[7], "  Number of points = 4");
        EXPECT_EQ(out.shown[8], "  Number of triangles = 2");
    }

    // The name is the one property here that Reset must keep; layer, render type, size and colour
    // are moved away from their defaults first so that a Reset which skipped one would show.
    const std::string name = Str(t->GetName());
    t->SetLayer(current);
    t->SetRenderType(RENDER_WIREFRAME);
    t->SetRenderSize(6.0f);
    t->SetColour(0.1f, 0.1f, 0.1f);
    // Supplies the default materials, so the test need not repeat their numbers.
    CTriangulation fresh(nullptr);
    t->Reset();
    EXPECT_EQ(t->GetLayer(), nullptr);
    EXPECT_EQ(t->GetRenderType(), RENDER_SOLID);
    EXPECT_EQ(t->GetRenderSize(), 1);
    EXPECT_TRUE(MaterialsOf(*t) == MaterialsOf(fresh));
    EXPECT_EQ(Str(t->GetName()), name);
    EXPECT_EQ(t->GetNumPts(), 0);
    delete t;
}

TEST_F(TriangulationEntityTest, CopyOwnsItsMesh)
{
    CTriangulation source(nullptr);
    Build(source, Grid(2, 1, {})); // open all round
    // The error and Ptx arrays are optional and are allocated before values go in. Points 2 and 4
    // lie within the 6 points of a 2 x 1 grid, and triangle 3 is the last of its 4.
    source.AllocErr();
    source.AllocPtx();
    source.set_Error(4, 0.5);
    source.get_Ptx(2).i3 = 11;
    source.get_Tris(3).set_type(7);
    source.get_Tris(1).set_flag(false);
    source.SetRenderType(RENDER_WIREFRAME);

    CTriangulation* target = new CTriangulation();
    const std::string name = Str(target->GetName());
    // The target gets a layer, size and colour the source does not have, so the checks below can
    // tell what Copy replaces. Only its name should survive.
    target->SetLayer(current);
    target->SetRenderSize(4.0f);
    target->SetColour(0.9f, 0.1f, 0.1f);
    target->Copy(source);

    // These two stop the test on a mismatch, since the loop indexes the source with the target's
    // count.
    ASSERT_EQ(target->GetNumPts(), source.GetNumPts());
    ASSERT_EQ(target->GetNumTris(), source.GetNumTris());
    const CPoint3f* p = target->get_Pts();
    const CTriangle* s = target->get_Tris();
    for (int i = 0; i < target->GetNumTris(); ++i) {
        const CTriangle& c = target->get_Tris(i);
        const CTriangle& o = source.get_Tris(i);
        // Corners and neighbours are compared as offsets, each from its own mesh's array, so a
        // pointer left aimed at the source's arrays does not pass for a match. An open side counts
        // as -1, which no real index can equal.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(c.get_pt(k) - p, o.get_pt(k) - source.get_Pts());
            EXPECT_EQ(c.get_t(k) ? c.get_t(k) - s : -1, o.get_t(k) ? o.get_t(k) - source.get_Tris() : -1);
        }
        EXPECT_EQ(c.get_type(), o.get_type());
        EXPECT_EQ(c.get_flag(), o.get_flag());
    }
    EXPECT_EQ(target->get_Error(4), 0.5);
    EXPECT_EQ(target->get_Ptx(2).i3, 11);
    EXPECT_EQ(target->GetRenderType(), RENDER_WIREFRAME);
    EXPECT_EQ(target->GetRenderSize(), 1);
    CTriangulation fresh(nullptr);
    EXPECT_TRUE(MaterialsOf(*target) == MaterialsOf(fresh));
    EXPECT_EQ(target->GetLayer(), nullptr);
    EXPECT_EQ(Str(target->GetName()), name);

    // Independent of the source.
    const CPoint3f before = target->get_Pts(0);
    // Point 0 moves far outside the grid. Shared points would change the target's point 0 and
    // raise its largest x from 2 to 50.
    source.set_Pts(0, CPoint3f(50.0f, 50.0f, 50.0f));
    EXPECT_EQ(target->get_Pts(0), before);
    OutputCapture quiet;
    EXPECT_EQ(target->GetMax().x, 2.0f);

    // Assigning itself changes nothing.
    const CTriangle* tris = target->get_Tris();
    *target = *target;
    // The same address shows that self-assignment did not even reallocate the triangles.
    EXPECT_EQ(target->get_Tris(), tris);
    EXPECT_EQ(target->GetNumTris(), 4);
    delete target;
}

// A refused copy leaves the target as it was.
TEST_F(TriangulationEntityTest, RefusedCopies)
{
    // Has three points but no triangles, while noPoints below has neither; both count as empty.
    CTriangulation noTriangles(nullptr);
    noTriangles.CheckSpace(3, 0);
    CTriangulation noPoints(nullptr);
    CTriangulation foreignCorner(nullptr);
    Build(foreignCorner, Grid(2, 2, {}));
    CTriangulation elsewhere(nullptr);
    Build(elsewhere, Grid(1, 1, {}));
    // Triangle 5 of 8 gets a corner in another mesh's points, so five good triangles come before
    // the bad one and a copy that wrote as it went would already have touched the target.
    foreignCorner.get_Tris(5).set_pt2(elsewhere.get_Pts() + 1);
    CTriangulation foreignNeighbour(nullptr);
    Build(foreignNeighbour, Grid(2, 2, {}));
    foreignNeighbour.get_Tris(7).set_t2(elsewhere.get_Tris());

    struct Case {
        const char* name;
        const CTriangulation* source;
        EZPKExceptionReason reason;
        const char* param;
    } const cases[] = {
        {"no triangles", &noTriangles, ZPK_INVALID_PARAMETER, "pOther"},
        {"no points", &noPoints, ZPK_INVALID_PARAMETER, "pOther"},
        {"foreign corner", &foreignCorner, ZPK_PARAMETER_OUT_OF_RANGE, "index"},
        {"foreign neighbour", &foreignNeighbour, ZPK_PARAMETER_OUT_OF_RANGE, "index"},
    };
    for (const Case& c : cases) {
        CTriangulation* target = new CTriangulation();
        Build(*target, Grid(1, 1, {}));
        target->SetLayer(current);
        target->SetRenderType(RENDER_WIREFRAME);
        // Kept to show that the refused copy left the very same array in place, not just equal
        // counts.
        const CPoint3f* pts = target->get_Pts();
        const Thrown e = Catch([&] { target->Copy(*c.source); });
        EXPECT_EQ(e.reason, c.reason) << c.name;
        EXPECT_EQ(e.Param(), c.param) << c.name;
        if (c.reason == ZPK_INVALID_PARAMETER) {
            EXPECT_NE(e.text.find("Attempting to copy an empty triangulation."), std::string::npos);
        }
        EXPECT_EQ(target->GetNumPts(), 4) << c.name;
        EXPECT_EQ(target->GetNumTris(), 2) << c.name;
        EXPECT_EQ(target->get_Pts(), pts) << c.name;
        // Triangle 0 of a 1 x 1 grid is (0, 1, 3), so its third corner is point 3.
        EXPECT_EQ(target->get_Tris(0).get_pt3(), pts + 3) << c.name;
        EXPECT_EQ(target->GetLayer(), current) << c.name;
        EXPECT_EQ(target->GetRenderType(), RENDER_WIREFRAME) << c.name;
        delete target;
    }
}

// Growth past the blocks of 2000 elements moves the arrays; the mesh and its neighbour rows stay
// on the same elements.
TEST(TriangulationGrowth, ReferencesFollowTheMovedArrays)
{
    CTriangulation t(nullptr);
    Build(t, Grid(40, 30, {})); // 1271 points, 2400 triangles
    const int points = t.GetNumPts();
    const int tris = t.GetNumTris();
    // Captures the triangle count by value: after growth it still walks the first 2400 triangles
    // and ignores the empty records behind them.
    const auto references = [&t, tris] {
        std::vector<intptr_t> v;
        for (int i = 0; i < tris; ++i)
            for (int k = 0; k < 3; ++k) {
                const CTriangle& tri = t.get_Tris(i);
                v.push_back(tri.get_pt(k) - t.get_Pts());
                v.push_back(tri.get_t(k) ? tri.get_t(k) - t.get_Tris() : -1);
            }
        return v;
    };
    const auto rows = [&t, points] {
        std::vector<std::vector<intptr_t>> v;
        // A sample of 35 rows, from point 0 to point 1258, spread over the whole grid.
        for (int i = 0; i < points; i += 37)
            v.push_back(RowIndices(t, i));
        return v;
    };
    const std::vector<intptr_t> refs = references();
    const std::vector<std::vector<intptr_t>> before = rows();

    t.CheckSpace(points + 3000, tris); // past the point block
    EXPECT_EQ(references(), refs);
    EXPECT_EQ(rows(), before);

    t.CheckSpace(points + 3000, tris + 3000); // past the triangle block: new records are empty
    EXPECT_EQ(references(), refs);
    EXPECT_EQ(t.get_Tris(tris + 2999).get_pt1(), nullptr);
    // Back to the original count before the rows are read, so they are compared for the same 2400
    // triangles.
    t.CheckSpace(points + 3000, tris);
    EXPECT_EQ(rows(), before);
}

// Bad entries planted in the index form: the table is emptied, its text goes to the error output,
// no row stays in index form, and the other table and the triangles are back in address form.
TEST(TriangulationIndexForm, BadIndexEmptiesTheTable)
{
    struct Case {
        bool points;
        const char* text;
    } const cases[] = {
        {true, "Internal point pointer is out of range."},
        {false, "Internal triangle pointer is out of range."},
    };
    for (const Case& c : cases) {
        CTriangulation t(nullptr);
        Build(t, Grid(2, 2, {}));
        // Reading a row of each table here makes sure both are filled before the conversion. Point
        // 4 is the centre of the 3 x 3 points.
        const std::vector<intptr_t> row4 = RowIndices(t, 4);
        const CTriangle* first = t.PtsToTris[4][0];
        OutputCapture out;
        {
            CHaltUpdate halt; // the tables survive the conversion only without notices
            // From here the rows hold indices stored in pointer type, so a bad one is planted by
            // casting an integer. With 9 points the valid indices are 0 to 8: 9 is just past the
            // end, and -2 lies below the range of triangles.
            t.ConvertPointersToIndex();
            if (c.points)
                t.PtsToPts.GetArray()[3][0] = reinterpret_cast<CPoint3f*>(intptr_t{9});
            else
                t.PtsToTris.GetArray()[3][0] = reinterpret_cast<CTriangle*>(intptr_t{-2});
            const Thrown e = Catch([&] { t.ConvertIndexToPointers(); });
            EXPECT_TRUE(e.thrown);
            EXPECT_NE(e.text.find(c.text), std::string::npos) << e.text;
        }
        // Exactly one message: the undamaged table must not report anything.
        EXPECT_EQ(out.errors, std::vector<std::string>{c.text});
        EXPECT_FALSE(t.PtsToPts.IsIndexForm());
        EXPECT_FALSE(t.PtsToTris.IsIndexForm());
        EXPECT_EQ(c.points ? t.PtsToPts.IsComputed() : t.PtsToTris.IsComputed(), false);
        // Triangle 2 is the first of square (1, 0), whose lower left corner is point 1.
        EXPECT_EQ(t.get_Tris(2).get_pt1(), t.get_Pts() + 1);
        // The emptied table refills from the triangles; the other one came back intact.
        EXPECT_EQ(RowIndices(t, 4), row4);
        // Compares an address, not an offset, so it also shows that the triangle array stayed
        // where it was.
        EXPECT_EQ(t.PtsToTris[4][0], first);
    }
}
