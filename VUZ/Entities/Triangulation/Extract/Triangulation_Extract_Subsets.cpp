// The mesh's points, points sampled over its triangles, and spread-out or ring-grown point subsets.
#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace VUZ {

namespace {

// Fills caller-supplied point sets and index arrays from a mesh: a copy of its points, samples
// over its triangles, points within a number of links of given seeds, or a thinned subset. The
// functions that fill a point set first pass it through one guard, which refuses null before
// typeid reads the object and then demands the exact class, so derived sets are refused too. Bad
// arguments throw before the output is touched, and earlier contents of a point set are dropped.
// The two subset searches walk the PtsToPts table ring by ring.
void CheckPointSet(CPointSet* p, const char* func, const char* param)
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, param, "Null Pointer");
    if (typeid(*p) != typeid(CPointSet))
        VUZ_THROW_P(ZPK_INVALID_POINTER, func, param, "Invalid Pointer");
}

} // namespace

CPoint3f CTriangulation_Extract::CentreOfMass() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::CentreOfMass")
    return m_triangulation.GetCenMass();
    VUZ_FRAME_END
}

void CTriangulation_Extract::Vertices(CPointSet* pVertexPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::Vertices")
    CheckPointSet(pVertexPts, "VUZ::CTriangulation_Extract::Vertices", "pVertexPts");
    const CTriangulation& t = m_triangulation;
    const int n = t.GetNumPts();
    pVertexPts->Reset();
    pVertexPts->CheckSpace(1, n, PTS_DATA_PTS);
    CPointSet_Section& s = pVertexPts->GetSection(0);
    const CPoint3f* pts = t.get_Pts();
    for (int i = 0; i < n; ++i)
        s.set_Pts(i, pts[i]);
    // The error channel is added only when the mesh carries error values; otherwise the section
    // holds positions alone.
    if (const double* err = t.get_Error()) {
        pVertexPts->CheckSpace(PTS_DATA_ERR);
        for (int i = 0; i < n; ++i)
            s.set_Err(i, err[i]);
    }
    VUZ_FRAME_END
}

void CTriangulation_Extract::SampledPoints(float sampleSpacing, CPointSet* pSampledPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::SampledPoints")
    const char* func = "VUZ::CTriangulation_Extract::SampledPoints";
    CheckPointSet(pSampledPts, func, "pSampledPts");
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(sampleSpacing >= 1e-6f && sampleSpacing <= 1e9f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "sampleSpacing", "Parameter out of range");
    CTriangulation& t = m_triangulation;
    pSampledPts->Reset();
    const int nt = t.GetNumTris();
    const CTriangle* tris = t.get_Tris();
    for (int k = 0; k < nt; ++k) {
        const CPoint3f& a = *tris[k].get_pt1();
        const CPoint3f& b = *tris[k].get_pt2();
        const CPoint3f& c = *tris[k].get_pt3();
        const float l1 = (b - a).Mag();
        const float l2 = (c - b).Mag();
        const float l3 = (a - c).Mag();
        const float longest = std::max(l1, std::max(l2, l3));
        // A triangle whose longest side does not exceed the spacing gives a single point, its
        // TrisCoM entry. Past this test n is above 1, so the divisions below are well defined.
        if (!(longest > sampleSpacing)) {
            pSampledPts->Modify.AddPoint(t.TrisCoM[k], false);
            continue;
        }
        // Rows from the side a-c to the side a-b; the side b-c is reached only for a whole n.
        const float n = longest / sampleSpacing;
        // Row i holds i + 1 points. With a longest side of 2.5 and a spacing of 1, n is 2.5, so i
        // runs 0, 1, 2 at fractions 0, 0.4 and 0.8, giving 1 + 2 + 3 = 6 points.
        for (int i = 0; static_cast<float>(i) <= n; ++i)
            for (int j = 0; j <= i; ++j)
                pSampledPts->Modify.AddPoint(
                    CMisc::CalcPointOnTriangle(static_cast<float>(i) / n, static_cast<float>(j) / n, a, b, c), false);
    }
    VUZ_FRAME_END
}

// Grows the array in place: the seeds stay in front and each new ring is appended behind them. An
// empty array or a depth of zero or less returns at once, before the seeds are checked.
void CTriangulation_Extract::NeighborPointIndices(int depth, CZPK_Array<int>& indices) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::NeighborPointIndices")
    if (indices.Count() == 0 || depth <= 0)
        return;
    CTriangulation& t = m_triangulation;
    const int np = t.GetNumPts();
    const CPoint3f* pts = t.get_Pts();
    // A seed outside the points would index past the tables: refused before anything is added.
    for (int i = 0; i < indices.Count(); ++i)
        if (indices[i] < 0 || indices[i] >= np)
            VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, vuz_frame_name_, "indices", "Index out of range");
    std::vector<char> visited(static_cast<std::size_t>(np), 0);
    std::vector<int> ring;
    ring.reserve(static_cast<std::size_t>(indices.Count()));
    // A seed listed twice stays twice in the array, but its second turn in the ring finds its
    // neighbours already visited and adds nothing.
    for (int i = 0; i < indices.Count(); ++i) {
        visited[static_cast<std::size_t>(indices[i])] = 1;
        ring.push_back(indices[i]);
    }
    std::vector<int> next;
    for (int r = 0; r < depth && !ring.empty(); ++r) {
        next.clear();
        // The ring is a stack: its last entry is taken first.
        for (auto it = ring.rbegin(); it != ring.rend(); ++it) {
            const CPtsToPts_Element& row = t.PtsToPts[*it];
            for (int k = 0; k < row.Count(); ++k) {
                // Rows hold pointers into the point array, so subtracting its start gives the
                // index.
                const int q = static_cast<int>(row[k] - pts);
                if (visited[static_cast<std::size_t>(q)])
                    continue;
                // Marked when found, not when expanded, so a point linked to two members of the
                // ring is appended once.
                visited[static_cast<std::size_t>(q)] = 1;
                indices.PushBack(q);
                next.push_back(q);
            }
        }
        ring.swap(next);
    }
    VUZ_FRAME_END
}

void CTriangulation_Extract::VertexSubset(int ignore_depth, CPointSet* pVertexPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::VertexSubset")
    const char* func = "VUZ::CTriangulation_Extract::VertexSubset";
    CheckPointSet(pVertexPts, func, "pVertexPts");
    CTriangulation& t = m_triangulation;
    const int np = t.GetNumPts();
    // With no points the upper limit is -1, so an empty mesh is refused for every depth.
    if (ignore_depth < 0 || ignore_depth > np - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "ignore_depth", "Parameter out of range");
    const CPoint3f* pts = t.get_Pts();
    // 0 free, -1 chosen, c > 0 reached by the search of the c-th chosen point.
    std::vector<int> state(static_cast<std::size_t>(np), 0);
    std::vector<int> chosen;
    std::vector<int> ring, next;
    for (int i = 0; i < np; ++i) {
        if (state[static_cast<std::size_t>(i)] != 0)
            continue;
        state[static_cast<std::size_t>(i)] = -1;
        chosen.push_back(i);
        // Counted after the push, so the first search gets mark 1 and no mark collides with 0, the
        // free state. A fresh mark for each search also saves clearing the table in between.
        const int c = static_cast<int>(chosen.size());
        ring.assign(1, i);
        for (int r = 0; r < ignore_depth && !ring.empty(); ++r) {
            next.clear();
            for (int p : ring) {
                const CPtsToPts_Element& row = t.PtsToPts[p];
                for (int k = 0; k < row.Count(); ++k) {
                    const int q = static_cast<int>(row[k] - pts);
                    int& st = state[static_cast<std::size_t>(q)];
                    // Points marked by earlier searches are walked through and re-marked; stopping
                    // at them would miss free points that lie beyond but still within depth.
                    if (st == -1 || st == c)
                        continue;
                    st = c;
                    next.push_back(q);
                }
            }
            ring.swap(next);
        }
    }
    const int c = static_cast<int>(chosen.size());
    pVertexPts->Reset();
    pVertexPts->CheckSpace(1, c, PTS_DATA_PTS | PTS_DATA_IND);
    CPointSet_Section& s = pVertexPts->GetSection(0);
    for (int j = 0; j < c; ++j) {
        s.set_Pts(j, pts[chosen[static_cast<std::size_t>(j)]]);
        // Stores the mesh index beside the position, so each subset point can be traced back to
        // its source.
        s.set_Ind(j, chosen[static_cast<std::size_t>(j)]);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
