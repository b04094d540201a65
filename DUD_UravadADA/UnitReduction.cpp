#include "DUD_UravadADA/UnitReduction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "DUD_UravadADA/DezidaException.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"

namespace RuraraZuvoda {

using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangle;
using VUZ::CTriangulation;

namespace {

constexpr int kSubsetDepth = 3;
constexpr int kSmoothPasses = 5;
constexpr double kFar = 1e9;

// The neighbours of every vertex as indices, from the mesh's point-to-points table: those of
// vertex i are index[first[i]] ... index[first[i + 1] - 1].
struct sNeighbours {
    std::vector<int> first;
    std::vector<int> index;
    explicit sNeighbours(CTriangulation& mesh) : first(static_cast<std::size_t>(mesh.GetNumPts()) + 1, 0)
    {
        const CPoint3f* pts = mesh.get_Pts();
        for (int i = 0; i < mesh.GetNumPts(); ++i) {
            const VUZ::CPtsToPts_Element& row = mesh.PtsToPts[i];
            for (int k = 0; k < row.Count(); ++k)
                index.push_back(static_cast<int>(row[k] - pts));
            first[static_cast<std::size_t>(i) + 1] = static_cast<int>(index.size());
        }
    }
    int Count(int i) const { return first[static_cast<std::size_t>(i) + 1] - first[static_cast<std::size_t>(i)]; }
    const int* Of(int i) const { return index.data() + first[static_cast<std::size_t>(i)]; }
};

} // namespace

CUnitReduction::CUnitReduction(const CTriangulation& unit, const CPointSet& limiting, bool checkOrder)
    : m_iFixedCount(0), m_pCollarMargin(nullptr), m_iCollarStart(-1), m_iCollarEnd(-1), m_fCollarHeight(-1.0f)
{
    const int n = unit.GetNumPts();
    // The points are read from the first section: a set spread over several sections does not
    // correspond either.
    const VUZ::CPointSet_Section* head = limiting.GetHead();
    if (limiting.GetNumPts() != n || !head || head->GetNumPts() != n)
        throw CDezidaException(eDezidaLimitingCount);

    m_WorkingUnit.Copy(unit);
    if (checkOrder) {
        bool freeSeen = false;
        for (int i = 0; i < n; ++i) {
            if (!m_WorkingUnit.Analyse.IsPointOnEdge(i))
                freeSeen = true;
            else if (freeSeen)
                throw CDezidaException(eDezidaLimitingOrder);
            else
                ++m_iFixedCount;
        }
    }

    m_LimitingMesh.Copy(unit);
    for (int i = 0; i < n; ++i)
        m_LimitingMesh.set_Pts(i, head->get_Pts(i));
    m_LimitingMesh.Cache.SetModified();
    // The closest-triangle walks enter only flagged triangles.
    m_LimitingMesh.Modify.SetAllFlags(true);

    // Seeds: a spread-out vertex subset, each with its closest limiting triangle.
    CPointSet picked(VUZ::kFreeEntity);
    m_WorkingUnit.Extract.VertexSubset(std::min(kSubsetDepth, n - 1), &picked);
    const VUZ::CPointSet_Section& seeds = picked.GetSection(0);
    std::vector<int> vertexOf(static_cast<std::size_t>(seeds.GetNumPts()));
    for (int j = 0; j < seeds.GetNumPts(); ++j)
        vertexOf[static_cast<std::size_t>(j)] = seeds.get_Ind(j);
    picked.Analyse.ErrorFromTriangulation(m_LimitingMesh); // the indices become triangle indices

    m_WorkingUnit.AllocPtx();
    // i1 of the working unit: the nearest limiting triangle, -1 none yet.
    const VUZ::CPointExClaim nearest(m_WorkingUnit, {VUZ::PTX_I1}, "RuraraZuvoda::CUnitReduction::CUnitReduction");
    for (int i = 0; i < n; ++i)
        m_WorkingUnit.get_Ptx(i).i1 = -1;
    std::deque<int> queue;
    for (int j = 0; j < seeds.GetNumPts(); ++j) {
        const int v = vertexOf[static_cast<std::size_t>(j)];
        m_WorkingUnit.get_Ptx(v).i1 = seeds.get_Ind(j);
        queue.push_back(v);
    }
    const CPoint3f* pts = m_WorkingUnit.get_Pts();
    while (!queue.empty()) {
        const int v = queue.front();
        queue.pop_front();
        const int from = m_WorkingUnit.get_Ptx(v).i1;
        if (from < 0)
            continue;
        const VUZ::CPtsToPts_Element& row = m_WorkingUnit.PtsToPts[v];
        for (int k = 0; k < row.Count(); ++k) {
            const int w = static_cast<int>(row[k] - pts);
            VUZ::CPointEx& entry = m_WorkingUnit.get_Ptx(w);
            if (entry.i1 != -1)
                continue;
            double d = 0.0;
            entry.i1 = m_LimitingMesh.Analyse.GetTriangleIndex(&Closest(pts[w], from, &d));
            queue.push_back(w);
        }
    }
}

CUnitReduction::CUnitReduction(const CUnitReduction& other)
    : VUZ::CAbstractEntity(other), m_WorkingUnit(other.m_WorkingUnit), m_LimitingMesh(other.m_LimitingMesh),
      m_iFixedCount(other.m_iFixedCount), m_pCollarMargin(nullptr), m_iCollarStart(other.m_iCollarStart),
      m_iCollarEnd(other.m_iCollarEnd), m_fCollarHeight(other.m_fCollarHeight)
{
    CopyMargin(other.m_pCollarMargin);
}

CUnitReduction& CUnitReduction::operator=(const CUnitReduction& other)
{
    if (&other == this)
        return *this;
    VUZ::CAbstractEntity::operator=(other);
    m_WorkingUnit = other.m_WorkingUnit;
    m_LimitingMesh = other.m_LimitingMesh;
    m_iFixedCount = other.m_iFixedCount;
    CopyMargin(other.m_pCollarMargin);
    m_iCollarStart = other.m_iCollarStart;
    m_iCollarEnd = other.m_iCollarEnd;
    m_fCollarHeight = other.m_fCollarHeight;
    return *this;
}

CUnitReduction::~CUnitReduction() { delete m_pCollarMargin; }

void CUnitReduction::CopyMargin(const CPointSet* margin)
{
    CPointSet* copy = nullptr;
    if (margin) {
        copy = new CPointSet(VUZ::kFreeEntity);
        try {
            copy->Copy(*margin);
        } catch (...) {
            delete copy;
            throw;
        }
    }
    delete m_pCollarMargin;
    m_pCollarMargin = copy;
}

void CUnitReduction::SetCollarParams(const CPointSet& margin, int start, int end, float height)
{
    const VUZ::CPointSet_Section* head = margin.GetHead();
    const int count = head ? head->GetNumPts() : 0;
    if (start < 0 || start >= count || end < 0 || end >= count)
        throw CDezidaException(eDezidaCollarOutOfRange);
    CopyMargin(&margin);
    m_iCollarStart = start;
    m_iCollarEnd = end;
    m_fCollarHeight = height;
}

void CUnitReduction::ClearCollarParams()
{
    delete m_pCollarMargin;
    m_pCollarMargin = nullptr;
    m_iCollarStart = 0;
    m_iCollarEnd = 0;
    m_fCollarHeight = 0.0f;
}

bool CUnitReduction::ReduceUnit(double distance, CPoint3f* out) const
{
    if (!out)
        throw CDezidaException(eDezidaNullOutput);
    Reduce(distance, out);
    return true;
}

bool CUnitReduction::ReduceUnit(double distance, std::span<CPoint3f> out, int* held) const
{
    if (!out.data() || out.size() < static_cast<std::size_t>(m_WorkingUnit.GetNumPts()))
        throw CDezidaException(eDezidaNullOutput);
    const int kept = Reduce(distance, out.data());
    if (held)
        *held = kept;
    return true;
}

const CTriangle& CUnitReduction::Closest(CPoint3f p, int from, double* signedDist) const
{
    const CTriangle* best = &m_LimitingMesh.get_Tris(from);
    double absDist = kFar;
    *signedDist = kFar;
    best->RecurseToClosestTriangle(p, signedDist, &absDist, &best, false);
    return *m_LimitingMesh.Analyse.ComputeClosestTriangleToPointWithCorrectSign(p, *best, signedDist, &absDist);
}

int CUnitReduction::Reduce(double distance, CPoint3f* out) const
{
    int heldCount = 0;
    const int n = m_WorkingUnit.GetNumPts();
    CTriangulation r(VUZ::kFreeEntity);
    r.Copy(m_WorkingUnit);
    if (distance != 0.0) {
        const double amount = std::fabs(distance);
        std::vector<int> map(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            map[static_cast<std::size_t>(i)] = m_WorkingUnit.get_Ptx(i).i1;
        CPoint3f* pts = r.get_Pts();
        // A vertex takes its new place only when no triangle around it turns over against the unit's
        // own or keeps less than its floor; it otherwise stays where it was, outside the limit as before.
        const VUZ::CFoldGuard guard(m_WorkingUnit, VUZ::sAreaFloor::OfMeshSizeWatchingAbove(2e-10));
        const VUZ::CEdgeFolds edges(guard);
        std::vector<char> held(static_cast<std::size_t>(n), 0);
        // The pull moves every vertex alike: its folds at edges are judged on the whole pull, at
        // the end; a smoothing move is judged where the others stand.
        const auto keeps = [&](int i, const CPoint3f& to) {
            const bool ok = guard.Keeps(pts, i, to) && edges.Keeps(guard, pts, i, to);
            held[static_cast<std::size_t>(i)] = held[static_cast<std::size_t>(i)] || !ok;
            return ok;
        };

        // Pull: each free vertex towards its closest point on the limit, landing on it when nearer.
        for (int i = m_iFixedCount; i < n; ++i) {
            const int t = map[static_cast<std::size_t>(i)];
            if (t < 0)
                continue;
            CPoint3f q;
            const double f = VUZ::CDistance::PointToTriangle(pts[i], m_LimitingMesh.get_Tris(t), &q, nullptr);
            const double step = std::min(std::fabs(f), amount);
            const CPoint3f moved = pts[i] - (pts[i] - q).GetNormalised() * static_cast<float>(step);
            if (guard.Keeps(pts, i, moved))
                pts[i] = moved;
            else
                held[static_cast<std::size_t>(i)] = 1;
        }

        // Smooth, never behind the limit, nor farther from the unit's own surface than the
        // distance and a quarter: on a coarse part the averages run round its edges and across its
        // faces by several times the distance, shrinking it and ridging its flat faces. The unit's
        // surface is walked on a copy of its own, so that a reducer may serve several threads.
        const sNeighbours around(const_cast<CTriangulation&>(m_WorkingUnit));
        CTriangulation surface(VUZ::kFreeEntity);
        surface.Copy(m_WorkingUnit);
        surface.Modify.SetAllFlags(true);
        const double reach = amount * 1.25;
        const auto withinReach = [&](int i, const CPoint3f& p) {
            const VUZ::CPtsToTris_Element& row = surface.PtsToTris[i];
            if (row.Count() == 0)
                return true;
            const CTriangle* best = row[0];
            double signedDist = kFar, absDist = kFar;
            best->RecurseToClosestTriangle(p, &signedDist, &absDist, &best, false);
            CPoint3f foot;
            return std::fabs(VUZ::CDistance::PointToTriangle(p, *best, &foot, nullptr)) <= reach;
        };
        std::vector<CPoint3f> sum(static_cast<std::size_t>(n));
        for (int pass = 0; pass < kSmoothPasses; ++pass) {
            for (int i = m_iFixedCount; i < n; ++i) {
                CPoint3f s;
                const int* nb = around.Of(i);
                for (int k = 0; k < around.Count(i); ++k)
                    s += pts[nb[k]];
                sum[static_cast<std::size_t>(i)] = s;
            }
            for (int i = m_iFixedCount; i < n; ++i) {
                const int count = around.Count(i);
                int& t = map[static_cast<std::size_t>(i)];
                if (count == 0 || t < 0)
                    continue;
                const CPoint3f average = sum[static_cast<std::size_t>(i)] / static_cast<float>(count);
                double d = 0.0;
                const CTriangle& tri = Closest(average, t, &d);
                t = m_LimitingMesh.Analyse.GetTriangleIndex(&tri);
                CPoint3f onLimit;
                d = VUZ::CDistance::PointToTriangle(average, tri, &onLimit, nullptr);
                const CPoint3f moved = d > 0.0 ? average : onLimit;
                if (!withinReach(i, moved))
                    held[static_cast<std::size_t>(i)] = 1;
                else if (keeps(i, moved))
                    pts[i] = moved;
            }
        }
        const CPoint3f* unit = m_WorkingUnit.get_Pts();
        std::vector<CPoint3f> before(pts, pts + n);
        VUZ::TakeBackCrossings(guard, unit, pts, n, &edges);
        for (int i = 0; i < n; ++i)
            held[static_cast<std::size_t>(i)] = held[static_cast<std::size_t>(i)] ||
                                                pts[i] != before[static_cast<std::size_t>(i)];
        heldCount = static_cast<int>(std::count(held.begin(), held.end(), 1));
        r.Cache.SetModified();

        if (m_pCollarMargin) {
            VUZ::CDentalCollarGenerator collar;
            collar.AddCollar(*m_pCollarMargin, m_iCollarStart, m_iCollarEnd, m_fCollarHeight, m_WorkingUnit, &r);
        }
    }
    const CPoint3f* result = r.get_Pts();
    std::copy(result, result + std::min(n, r.GetNumPts()), out);
    return heldCount;
}

} // namespace RuraraZuvoda
