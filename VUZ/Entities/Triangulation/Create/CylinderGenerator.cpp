#include "VUZ/Entities/Triangulation/Create/CylinderGenerator.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>

namespace VUZ {

void CCylinderGenerator::GetPointsOnCircle(float radius, int count, CZPK_Array<CPoint3f>& out)
{
    out.Clear();
    const float step = static_cast<float>(TwoPi / count);
    float a = 0.0f;
    for (int i = 0; i < count; ++i, a += step)
        out.PushBack(CPoint3f(radius * std::cos(a), radius * std::sin(a), 0.0f), 1);
}

// Centre, then rings 1 .. rings of 6j points; per ring and sector, triangles alternate between one
// with an edge on the ring and one with an edge on the ring inside it. All face -z.
void CCylinderGenerator::GenerateCap(int rings)
{
    CTriangulation& tri = *m_triangulation;
    tri.CheckSpace(3 * rings * (rings + 1) + 1, 6 * rings * rings);
    CPoint3f* P = tri.get_Pts();
    CTriangle* T = tri.get_Tris();
    P[0] = CPoint3f(0.0f, 0.0f, 0.0f);
    CZPK_Array<CPoint3f> ring;
    int nt = 0;
    for (int j = 1; j <= rings; ++j) {
        const int first = 3 * j * (j - 1) + 1;      // first point of ring j
        const int inner = j == 1 ? 0 : 3 * (j - 1) * (j - 2) + 1;
        GetPointsOnCircle(static_cast<float>(j) * m_spacing, 6 * j, ring);
        for (int k = 0; k < 6 * j; ++k)
            P[first + k] = ring[k];
        auto outer = [&](int k) { return P + first + k % (6 * j); };
        auto in = [&](int k) { return j == 1 ? P : P + inner + k % (6 * (j - 1)); };
        for (int s = 0; s < 6; ++s)
            for (int k = 0; k < j; ++k) {
                const int o = s * j + k;          // outer segment o .. o + 1
                const int i = s * (j - 1) + k;    // inner point below it
                CTriangle& a = T[nt++];
                a.set_pt1(outer(o + 1));
                a.set_pt2(outer(o));
                a.set_pt3(in(i));
                if (k + 1 < j) {
                    CTriangle& b = T[nt++];
                    b.set_pt1(in(i + 1));
                    b.set_pt2(outer(o + 1));
                    b.set_pt3(in(i));
                }
            }
    }
}

// Columns between consecutive rim points, two triangles per row, rising from the bottom rim to
// the top rim through rows - 1 intermediate points per column.
void CCylinderGenerator::GenerateStrips(int rimFirst, int rimCount, int topRimFirst)
{
    CTriangulation& tri = *m_triangulation;
    const float h = m_length - 2.0f * m_spacing;
    int rows = static_cast<int>(h / m_spacing + 0.5f);
    if (rows < 2)
        rows += 1;
    if (rows < 1)
        rows = 1; // a wall below the caps' rims still needs one row
    const float rowHeight = h / rows;

    const int np0 = tri.GetNumPts();
    const int nt0 = tri.GetNumTris();
    tri.CheckSpace(np0 + (rows - 1) * rimCount, nt0 + 2 * rows * rimCount);
    CPoint3f* P = tri.get_Pts();
    CTriangle* T = tri.get_Tris();
    for (int m = 0; m < rimCount; ++m)
        for (int r = 1; r < rows; ++r)
            P[np0 + m * (rows - 1) + (r - 1)] = P[rimFirst + m] + CPoint3f(0.0f, 0.0f, r * rowHeight);
    auto level = [&](int m, int r) {
        m %= rimCount;
        if (r == 0)
            return P + rimFirst + m;
        if (r == rows)
            return P + topRimFirst + m;
        return P + np0 + m * (rows - 1) + (r - 1);
    };
    int nt = nt0;
    for (int m = 0; m < rimCount; ++m)
        for (int r = 0; r < rows; ++r) {
            CTriangle& a = T[nt++];
            a.set_pt1(level(m, r));
            a.set_pt2(level(m + 1, r));
            a.set_pt3(level(m, r + 1));
            CTriangle& b = T[nt++];
            b.set_pt1(level(m + 1, r));
            b.set_pt2(level(m + 1, r + 1));
            b.set_pt3(level(m, r + 1));
        }
}

void CCylinderGenerator::GenerateCylinder(CTriangulation& target, float approx_tri_size, float radius, float length)
{
    VUZ_FRAME_BEGIN("VUZ::CCylinderGenerator::GenerateCylinder")
    m_triangulation = &target;
    m_spacing = approx_tri_size;
    m_length = length;
    if (!(radius > approx_tri_size && length > approx_tri_size))
        return;
    target.Reset();
    const int rings = static_cast<int>(radius / approx_tri_size + 0.5f);
    m_spacing = radius / rings;
    GenerateCap(rings);

    const int capPts = target.GetNumPts();
    const int rimCount = 6 * rings;
    const int rimFirst = capPts - rimCount;
    CTriangulation top(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    top.Copy(target);
    top.Transform(CMatrix4().Translate(0.0, 0.0, length));
    for (int m = 0; m < rimCount; ++m) {
        target.get_Pts(rimFirst + m).z += m_spacing;
        top.get_Pts(rimFirst + m).z -= m_spacing;
    }
    {
        const int nt = top.GetNumTris();
        CTriangle* T = top.get_Tris();
        for (int i = 0; i < nt; ++i)
            T[i].SwitchNormal();
    }
    target.Merge.Ordered(top, false);
    GenerateStrips(rimFirst, rimCount, capPts + rimFirst);
    target.Modify.ReComputeAdjacency();
    target.Modify.SwapPoints(capPts, target.GetNumPts() - 1);
    target.Modify.SetAllFlags(true);
    target.SetRenderType(RENDER_WIREFRAME);
    VUZ_FRAME_END
}

} // namespace VUZ
