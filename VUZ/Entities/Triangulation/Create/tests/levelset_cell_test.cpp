/*
 * Tests how a level set is cut into triangles: the split of a cube into tetrahedra, the triangles
 * cut from one tetrahedron, the crossing tests and the spread to neighbouring cells. Values at or
 * below the level count as inside, and triangle normals point to the inside. The first tests check
 * the tables and DumpTriangles by geometry, without a cell; Cube then wires eight valued nodes to
 * a cell for EvaluateTets and PushNeighbours. The last test drives CLevelSetCell, which measures
 * node distances to a point and sends triangles to a sink and a callback set through static calls.
 */
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetCell.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetConstruction.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace VUZ;

namespace {

// The corner number is read as bits xyz with x highest: 5 = 101 is (1, 0, 1), and corners 4 to 7
// form the +x face.
CPoint3d Corner(int c) { return CPoint3d((c >> 2) & 1, (c >> 1) & 1, c & 1); }

double Det(const CPoint3d& a, const CPoint3d& b, const CPoint3d& c)
{
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
}

CPoint3d Sub(const CPoint3d& a, const CPoint3d& b) { return CPoint3d(a.x - b.x, a.y - b.y, a.z - b.z); }

void FreeAll(CZPK_Array<CTriangle*>& list)
{
    // Deletes each triangle together with its three points, so triangles in the list must not
    // share a point, or it would be freed twice.
    for (int i = 0; i < list.Count(); ++i) {
        delete list[i]->get_pt1();
        delete list[i]->get_pt2();
        delete list[i]->get_pt3();
        delete list[i];
    }
    list.Clear();
}

CPoint3d D(const CPoint3f* p) { return CPoint3d(p->x, p->y, p->z); }

// A cube of eight nodes at the unit corners with the given values.
struct Cube {
    // The cell holds pointers to these nodes, so a Cube must stay where it was built; a copy's
    // cell would still point at the old nodes.
    CLevelSetNodeNew nodes[8];
    CLevelSetCellNew cell;
    explicit Cube(const std::array<double, 8>& v)
    {
        for (int c = 0; c < 8; ++c) {
            nodes[c].m_Position = Corner(c);
            nodes[c].SetValue(v[static_cast<std::size_t>(c)]);
            nodes[c].SetEvaluated(true);
            cell.SetNode(static_cast<unsigned>(c), &nodes[c]);
        }
    }
};

} // namespace

TEST(LevelSetCell, SixTetrahedraFillTheCubeWithOneOrientation)
{
    double sign = 0.0;
    for (const auto& t : kLevelSetTetrahedra) {
        const CPoint3d o = Corner(t[0]);
        const double det = Det(Sub(Corner(t[1]), o), Sub(Corner(t[2]), o), Sub(Corner(t[3]), o));
        // Corner coordinates are 0 or 1, so the determinant is exact. Six volumes of 1/6 add up to
        // the whole cube, and the sampling below checks that they do not overlap.
        EXPECT_EQ(std::fabs(det), 1.0); // volume 1/6
        if (sign == 0.0)
            sign = det;
        EXPECT_EQ(det, sign);
    }
    // Every sample point of the open cube lies in exactly one tetrahedron.
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            for (int k = 0; k < 7; ++k) {
                // The three offsets differ, so no sample falls on a plane such as x = y, where it
                // could lie on a shared face and count in no tetrahedron.
                const CPoint3d p((i + 0.31) / 7.0, (j + 0.53) / 7.0, (k + 0.17) / 7.0);
                int in = 0;
                for (const auto& t : kLevelSetTetrahedra) {
                    const CPoint3d o = Corner(t[0]);
                    const CPoint3d a = Sub(Corner(t[1]), o), b = Sub(Corner(t[2]), o), c = Sub(Corner(t[3]), o);
                    const CPoint3d q = Sub(p, o);
                    const double d = Det(a, b, c);
                    // Cramer's rule gives the weights of p on corners 1 to 3, and corner 0 takes
                    // the remainder; p is strictly inside when all four are positive.
                    const double l1 = Det(q, b, c) / d, l2 = Det(a, q, c) / d, l3 = Det(a, b, q) / d;
                    in += l1 > 0 && l2 > 0 && l3 > 0 && l1 + l2 + l3 < 1;
                }
                EXPECT_EQ(in, 1);
            }
}

TEST(LevelSetCell, TrianglesFaceTheInsideCornersInEveryCase)
{
    vuz_test::OutputCapture out;
    for (const auto& t : kLevelSetTetrahedra)
        for (int k = 1; k <= 14; ++k) {
            CLevelSetNodeNew n[4];
            CLevelSetNodeNew* tet[4];
            for (int i = 0; i < 4; ++i) {
                n[i].m_Position = Corner(t[i]);
                // k runs over the 14 mixed cases, since 0 and 15 put all corners on one side. Bit
                // 3 - i puts corner i inside: k = 5 = 0101 gives the value 0 to corners 1 and 3.
                n[i].SetValue((k >> (3 - i)) & 1 ? 0.0 : 1.0);
                tet[i] = &n[i];
            }
            CZPK_Array<CTriangle*> list;
            CLevelSetCellNew::DumpTriangles(0.5, tet, &list);
            ASSERT_EQ(list.Count(), kLevelSetTetCases[k].count) << k;
            for (int m = 0; m < list.Count(); ++m) {
                const CPoint3d a = D(list[m]->get_pt1()), b = D(list[m]->get_pt2()), c = D(list[m]->get_pt3());
                const CPoint3d u = Sub(b, a), v = Sub(c, a);
                const CPoint3d nrm(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
                for (int i = 0; i < 4; ++i) {
                    const CPoint3d w = Sub(n[i].m_Position, a);
                    // The sign tells on which side of the triangle's plane the corner lies. Zero
                    // fails both branches, so a triangle without area is caught too.
                    const double side = nrm.x * w.x + nrm.y * w.y + nrm.z * w.z;
                    if (n[i].GetValue() <= 0.5)
                        EXPECT_GT(side, 0.0) << "case " << k << " corner " << i;
                    else
                        EXPECT_LT(side, 0.0) << "case " << k << " corner " << i;
                }
            }
            FreeAll(list);
        }
    EXPECT_TRUE(out.errors.empty());
}

TEST(LevelSetCell, CaseFiveAndTheEdgeTests)
{
    CLevelSetNodeNew n[4];
    CLevelSetNodeNew* tet[4];
    const double v[4] = {1.0, 0.0, 1.0, 0.0}; // T1 and T3 inside
    for (int i = 0; i < 4; ++i) {
        n[i].m_Position = CPoint3d(i == 1, i == 2, i == 3);
        n[i].SetValue(v[i]);
        tet[i] = &n[i];
    }
    CZPK_Array<CTriangle*> list;
    CLevelSetCellNew::DumpTriangles(0.5, tet, &list);
    ASSERT_EQ(list.Count(), 2);
    auto mid = [&](int i, int j) {
        const CPoint3d& a = n[i].m_Position;
        const CPoint3d& b = n[j].m_Position;
        // Values 0 and 1 around level 0.5 put each crossing halfway, and these halves are exact in
        // float, so the points can be compared for equality.
        return CPoint3f(static_cast<float>((a.x + b.x) / 2), static_cast<float>((a.y + b.y) / 2),
                        static_cast<float>((a.z + b.z) / 2));
    };
    // The crossed edges 0-1, 1-2, 2-3 and 0-3 give a quad, split along the diagonal from mid(0, 3)
    // to mid(1, 2). Both triangles hold these two points, which must be separate allocations for
    // FreeAll.
    EXPECT_EQ(*list[0]->get_pt1(), mid(0, 3));
    EXPECT_EQ(*list[0]->get_pt2(), mid(0, 1));
    EXPECT_EQ(*list[0]->get_pt3(), mid(1, 2));
    EXPECT_EQ(*list[1]->get_pt1(), mid(0, 3));
    EXPECT_EQ(*list[1]->get_pt2(), mid(1, 2));
    EXPECT_EQ(*list[1]->get_pt3(), mid(2, 3));
    FreeAll(list);

    EXPECT_FALSE(CLevelSetCellNew::IsBorder(0.5, 0.2, 0.2));
    // A value at the level is inside, so 0.5 with 0.5 is no border while 0.5 with 1.0 is. The
    // 1.0e9 below is the value of a fresh node and makes no border even against 0.0.
    EXPECT_FALSE(CLevelSetCellNew::IsBorder(0.5, 0.5, 0.5));
    EXPECT_TRUE(CLevelSetCellNew::IsBorder(0.5, 0.5, 1.0));
    EXPECT_FALSE(CLevelSetCellNew::IsBorder(0.5, 0.0, 1.0e9));
    EXPECT_TRUE(CLevelSetCellNew::IsBorder(0.5, 1.0, 1.0, 0.5, 1.0));
    EXPECT_FALSE(CLevelSetCellNew::IsBorder(0.5, 0.6, 1.0, 0.7, 1.0));
    // A node at the level is the crossing point itself.
    n[0].SetValue(0.5);
    n[1].SetValue(1.0);
    const CPoint3d p = CLevelSetCellNew::CalcEdgePosition(&n[0], &n[1], 0.5);
    EXPECT_EQ(p.x, n[0].m_Position.x);
    EXPECT_EQ(p.y, n[0].m_Position.y);
}

TEST(LevelSetCell, OneSidedCellsAndTheErrorText)
{
    vuz_test::OutputCapture out;
    Cube inside({0, 0, 0, 0, 0, 0, 0, 0});
    // Neighbours are set on all six sides, so the empty list below comes from uncrossed faces and
    // not from missing cells.
    CLevelSetCellNew neighbours[6];
    for (int a = 0; a < 3; ++a) {
        inside.cell.SetNeighbourMinus(a, &neighbours[a]);
        inside.cell.SetNeighbourPlus(a, &neighbours[a + 3]);
    }
    CZPK_Array<CTriangle*> list;
    inside.cell.EvaluateTets(&list, 0.5);
    EXPECT_EQ(list.Count(), 0);
    CZPK_Array<CLevelSetCellNew*> grow;
    inside.cell.PushNeighbours(0.5, &grow);
    EXPECT_EQ(grow.Count(), 0);
    EXPECT_TRUE(out.errors.empty());

    CLevelSetNodeNew* tet[4] = {&inside.nodes[0], &inside.nodes[1], &inside.nodes[2], &inside.nodes[3]};
    // EvaluateTets gave no error for the one-sided cell; DumpTriangles, called directly with four
    // inside corners, reports one.
    CLevelSetCellNew::DumpTriangles(0.5, tet, &list);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0], "Tetrahedra cell triangle evaluation error");

    EXPECT_EQ(inside.cell.GetNode(8), nullptr);
    EXPECT_EQ(inside.cell.GetNode(7), &inside.nodes[7]);
    CLevelSetNodeNew fresh;
    EXPECT_EQ(fresh.GetClosestTriangle(), nullptr);
    EXPECT_EQ(fresh.GetValue(), 1.0e9);
    EXPECT_FALSE(fresh.IsEvaluated());
    EXPECT_TRUE(fresh.SetEvaluated(true));
    EXPECT_FALSE(inside.cell.IsBorder());
    EXPECT_TRUE(inside.cell.SetBorder(true));
    EXPECT_TRUE(inside.cell.IsBorder());
}

TEST(LevelSetCell, PushesOnlyAcrossCrossedFacesOnce)
{
    // Only the +x face (corners 4-7) is crossed.
    Cube c({0, 0, 0, 0, 0, 1, 0, 0});
    // Corner 5, the lone outside corner, is (1, 0, 1) and touches the faces +x, -y and +z. minusX
    // and plusY lie behind uncrossed faces, so they must stay out of the list.
    CLevelSetCellNew minusX, plusX, plusY;
    c.cell.SetNeighbourMinus(0, &minusX);
    c.cell.SetNeighbourPlus(0, &plusX);
    c.cell.SetNeighbourPlus(1, &plusY);
    CZPK_Array<CLevelSetCellNew*> grow;
    c.cell.PushNeighbours(0.5, &grow);
    // +x, and -y and +z (their faces hold corner 5) in the order -x, +x, -y, +y, -z, +z; the
    // missing ones are skipped.
    ASSERT_EQ(grow.Count(), 1);
    EXPECT_EQ(grow[0], &plusX);
    EXPECT_TRUE(plusX.IsQueued());
    // The queued mark left by the first push keeps the cell from entering the list twice.
    c.cell.PushNeighbours(0.5, &grow);
    EXPECT_EQ(grow.Count(), 1);

    CZPK_Array<CTriangle*> list;
    c.cell.EvaluateTets(&list, 0.5);
    EXPECT_GT(list.Count(), 0);
    FreeAll(list);
}

TEST(LevelSetCell, NodeValuesMoveOffTheLevel)
{
    vuz_test::OutputCapture out;
    CPointSet_Section section(1, 0x001, nullptr, nullptr);
    section.set_Pts(0, CPoint3f(0, 0, 0));
    const CClosestPointVector search(section.get_Pts(), 1, 0);
    CLevelSetNode nodes[8];
    CLevelSetCell cell;
    cell.m_dLevel = 3.0;
    cell.m_dCellSize = 10.0; // h = 1
    for (int c = 0; c < 8; ++c) {
        nodes[c].m_Position = CPoint3f(20, 20, 20);
        cell.m_pNodes[c] = &nodes[c];
    }
    nodes[0].m_Position = CPoint3f(4, 0, 0);    // exactly h from the level: stays
    nodes[1].m_Position = CPoint3f(3.5f, 0, 0); // outside, nearer than h: away by h
    nodes[2].m_Position = CPoint3f(0, 2.5f, 0); // inside, nearer than h: toward by h
    nodes[3].m_dValue = 7.0;                    // already evaluated
    CLevelSetCell::ResetSearchHint();
    cell.CalcNodeValues(search, section);
    EXPECT_EQ(nodes[0].m_Position, CPoint3f(4, 0, 0));
    EXPECT_EQ(nodes[0].m_dValue, 4.0);
    EXPECT_EQ(nodes[1].m_Position, CPoint3f(4.5f, 0, 0));
    EXPECT_EQ(nodes[1].m_dValue, 4.5);
    EXPECT_EQ(nodes[2].m_Position, CPoint3f(0, 1.5f, 0));
    EXPECT_EQ(nodes[2].m_dValue, 1.5);
    // The real distance is about 34.6, so the kept 7.0 shows that an evaluated node is not
    // measured again.
    EXPECT_EQ(nodes[3].m_dValue, 7.0);
    EXPECT_EQ(nodes[3].m_Position, CPoint3f(20, 20, 20));
    EXPECT_EQ(nodes[0].m_pNearest, section.get_Pts());
    EXPECT_TRUE(cell.IsBorder());

    // Triangles reach the sink of this thread and the callback.
    static int calls;
    // A static can be counted up by a lambda without captures, but it keeps its value if the test
    // runs again in the same process.
    calls = 0;
    CTriangulationConstruction sink;
    sink.SetFieldDistances(0, 0, 0, 40, 40, 40);
    CLevelSetCell::SetSink(&sink);
    CLevelSetCell::SetTriangleCallback([](Point3f, Point3f, Point3f) { return ++calls; });
    cell.EvaluateTets();
    // The sink is a local that the static setting would outlive, so sink and callback are cleared
    // before the test ends.
    CLevelSetCell::SetSink(nullptr);
    CLevelSetCell::SetTriangleCallback(nullptr);
    EXPECT_GT(sink.GetNumTriangles(), 0);
    EXPECT_EQ(calls, sink.GetNumTriangles());
}
