// Neighbour links from corners, and healing.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "testing/meshes/tri_test_meshes.h"
#include "testing/mesh_soundness.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace VUZ;
using namespace tri_test;

TEST(TriangulationAdjacency, LinksSameDirectionNeighboursAndTheLowestOfThree)
{
    Work same;
    // Both triangles run the side 0-1 from 0 to 1.
    Build(same, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, -1, 0)}, {{0, 1, 2}, {0, 1, 3}}}, false);
    CTriangulation_Modify(same).ReComputeAdjacency();
    EXPECT_EQ(Links(same, 0), (Tri{1, -1, -1}));
    EXPECT_EQ(Links(same, 1), (Tri{0, -1, -1}));

    Work three;
    Build(three, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, -1, 0), P(0, 0, 1)}, {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}}},
          false);
    CTriangulation_Modify(three).ReComputeAdjacency();
    EXPECT_EQ(Links(three, 0)[0], 1);
    EXPECT_EQ(Links(three, 1)[0], 0);
    EXPECT_EQ(Links(three, 2)[0], 0); // the highest is nobody's neighbour
}

TEST(TriangulationHeal, RefusesAMeshWithoutAProperTriangle)
{
    Work empty;
    Work flat;
    Build(flat, Mesh{{P(0, 0, 0), P(0, 0, 0), P(1, 0, 0)}, {{0, 1, 2}, {0, 2, 2}}});
    flat.get_Tris(0).set_type(4);
    for (Work* t : {&empty, &flat}) {
        const vuz_test::Thrown e = vuz_test::Catch([&] { CTriangulation_Modify(*t).Heal(); });
        EXPECT_EQ(e.reason, ZPK_INVALID_PARAMETER);
        EXPECT_EQ(e.Param(), "");
        EXPECT_TRUE(e.Says("Input triangulation is not valid."));
    }
    EXPECT_EQ(flat.GetNumTris(), 2);
    EXPECT_EQ(flat.get_Tris(0).get_type(), 4);
}

TEST(TriangulationHeal, KeepsOneOfAReversedDuplicateAndWeldsCoincidentCorners)
{
    Work t;
    // Triangles 0 and 1 are one triangle, the second reversed and on its own points; triangle 2
    // shares positions with 0 but not points.
    Build(t,
          Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 1, 0), P(1, 0, 0), P(0, 0, 0), P(1, 1, 0)},
               {{0, 1, 2}, {3, 4, 5}, {4, 6, 3}}},
          false);
    for (int i = 0; i < 3; ++i) {
        t.get_Tris(i).set_type(3);
        t.get_Tris(i).set_status(5);
        t.get_Tris(i).SetColour(CZPK_Colour(1.0f, 0.0f, 0.0f));
    }
    CTriangulation_Modify(t).Heal();
    ASSERT_EQ(t.GetNumTris(), 2);
    EXPECT_EQ(t.GetNumPts(), 4);
    EXPECT_TRUE(LinksMutual(t));
    EXPECT_EQ(OpenSides(t), 4);
    for (int i = 0; i < 2; ++i) {
        const CTriangle& x = t.get_Tris(i);
        EXPECT_EQ(x.get_type(), 0);
        EXPECT_EQ(x.get_status(), 0);
        EXPECT_TRUE(x.get_flag());
        EXPECT_EQ(x.GetTriShow().m_colour.r, 0.8f);
    }
}

TEST(TriangulationHeal, NeedleAndItsShortSideNeighbourGoAndTheEndsBecomeOne)
{
    // Needle 0 and triangle 1 share the 2e-6 side 1-2; triangles 2 and 3 hang on its two ends.
    Work t;
    Build(t, Mesh{{P(0, 0, 0), P(10, 0, 0), P(10, 2e-6f, 0), P(10, 1e-6f, 5), P(12, -1, 0), P(12, -2, 0), P(12, 3, 0),
                   P(12, 4, 0)},
                  {{0, 1, 2}, {2, 1, 3}, {1, 5, 4}, {2, 6, 7}}});
    CTriangulation_Modify(t).Heal();
    ASSERT_EQ(t.GetNumTris(), 2);
    EXPECT_EQ(t.GetNumPts(), 5);
    std::set<const CPoint3f*> a, b;
    for (int k = 0; k < 3; ++k) {
        a.insert(t.get_Tris(0).get_pt(k));
        b.insert(t.get_Tris(1).get_pt(k));
    }
    int shared = 0;
    for (const CPoint3f* p : a)
        shared += b.count(p) ? 1 : 0;
    EXPECT_EQ(shared, 1);
}

TEST(TriangulationHeal, CapCornerMovesWhenSharedAndTheCapGoesWhenNot)
{
    // Cap 0 has its flat corner 2 on the side 0-1.
    const Mesh lone{{P(0, 0, 0), P(2, 0, 0), P(1, 1e-7f, 0), P(0, -1, 0)}, {{0, 1, 2}, {1, 0, 3}}};
    Work t;
    Build(t, lone);
    CTriangulation_Modify(t).Heal();
    EXPECT_EQ(t.GetNumTris(), 1);

    // With a second triangle at the flat corner, the corner moves to that triangle's centre.
    Mesh shared = lone;
    shared.pts.push_back(P(1, 3, 0));
    shared.pts.push_back(P(2, 3, 0));
    shared.tris.push_back({2, 5, 4});
    Work u;
    Build(u, shared);
    CTriangulation_Modify(u).Heal();
    EXPECT_EQ(u.GetNumTris(), 3);
    bool moved = false;
    for (int i = 0; i < u.GetNumPts(); ++i)
        moved = moved || Near(u.get_Pts(i), P((1 + 2 + 1) / 3.0f, (1e-7f + 3 + 3) / 3.0f, 0), 1e-5f);
    EXPECT_TRUE(moved);
}

TEST(TriangulationHeal, ACapCornerStaysWhereMovingItWouldPassThroughAnotherPart)
{
    // Cap (A, P, B) has P on A-B; P's other triangles lean up and down, so P moves to (0, 1/3, 0)
    // and the cap opens in the plane z = 0. A small upright triangle across y = 0.1 stands apart
    // from every triangle at first and through the opened cap afterwards.
    const auto capBeside = [](float scale, bool withPart) {
        const auto at = [scale](float x, float y, float z) { return P(scale * x, scale * y, scale * z); };
        Mesh m{{at(-1, 0, 0), at(0, 0, 0), at(1, 0, 0), at(0, 1, 1), at(0, 1, -1)}, {{0, 1, 2}, {1, 0, 3}, {2, 1, 4}}};
        if (withPart) {
            m.pts.insert(m.pts.end(), {at(-0.05f, 0.1f, -0.08f), at(0.05f, 0.1f, -0.08f), at(0, 0.1f, 0.08f)});
            m.tris.push_back({5, 6, 7});
        }
        return m;
    };
    const struct {
        float scale;
        bool withPart;
        bool moves;
    } cases[] = {{1, true, false}, {40, true, false}, {1, false, true}, {40, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.withPart ? ", with the part" : ""));
        Work t;
        Build(t, capBeside(c.scale, c.withPart));
        vuz_test::OutputCapture out;
        CTriangulation_Modify(t).Heal();
        EXPECT_EQ(vuz_test::CheckSoundness(t).selfIntersectingPairs, 0);
        EXPECT_EQ(t.GetNumTris(), c.withPart ? 4 : 3);
        bool atStart = false;
        for (int i = 0; i < t.GetNumPts(); ++i)
            atStart = atStart || t.get_Pts(i) == P(0, 0, 0);
        EXPECT_EQ(atStart, !c.moves);
        if (c.moves)
            EXPECT_TRUE(out.shown.empty());
        else
            EXPECT_EQ(out.shown, std::vector<std::string>{"Slivers left as they were: 1 (collapsing them would pass "
                                                          "the surface through itself)"});
    }
}

TEST(TriangulationHeal, FinOnAnInnerSideGoesUnlessAnotherSideIsLinked)
{
    // The side (1, 0)-(1, 1) of a 2 x 2 grid is shared by triangles 1 and 2; the fin stands on it.
    Mesh base = Grid(2, 2);
    base.pts.push_back(P(1, 0.5f, 1));
    const int apex = static_cast<int>(base.pts.size()) - 1;
    base.tris.push_back({1, 4, apex});

    Work fin;
    Build(fin, base);
    CTriangulation_Modify(fin).Heal();
    EXPECT_EQ(fin.GetNumTris(), 8);
    EXPECT_EQ(OpenSides(fin), 8);

    Mesh kept = base;
    kept.pts.push_back(P(1, 1.5f, 1.5f));
    kept.tris.push_back({apex, 4, apex + 1});
    Work keep;
    Build(keep, kept);
    CTriangulation_Modify(keep).Heal();
    EXPECT_EQ(keep.GetNumTris(), 10);

    // Three lone triangles on one side: all go.
    Work lone;
    Build(lone, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, -1, 0), P(0, 0, 1)}, {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}}});
    lone.SetRenderType(RENDER_WIREFRAME);
    CTriangulation_Modify(lone).Heal();
    EXPECT_EQ(lone.GetNumTris(), 0);
    EXPECT_EQ(lone.GetRenderType(), RENDER_WIREFRAME);
}
