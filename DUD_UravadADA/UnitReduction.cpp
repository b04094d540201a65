#include "DUD_UravadADA/UnitReduction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "DUD_UravadADA/DezidaException.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"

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

// A move of one vertex that no triangle around it may pay for: a triangle turned over against
// the unit's own, or left without area (a triangle already without area in the unit is not
// watched). The pull and the smoothing take a vertex's new place only when none of its triangles
// does so; the vertex otherwise stays where it was, outside the limit as before.
class CFoldGuard {
public:
    explicit CFoldGuard(const CTriangulation& unit) : m_Of(static_cast<std::size_t>(unit.GetNumPts()) + 1, 0)
    {
        const CPoint3f* pts = unit.get_Pts();
        const int nt = unit.GetNumTris();
        double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
        for (int i = 0; i < unit.GetNumPts(); ++i) {
            const double c[3] = {pts[i].x, pts[i].y, pts[i].z};
            for (int k = 0; k < 3; ++k) {
                lo[k] = i == 0 ? c[k] : std::min(lo[k], c[k]);
                hi[k] = i == 0 ? c[k] : std::max(hi[k], c[k]);
            }
        }
        const double diag2 = (hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                             (hi[2] - lo[2]) * (hi[2] - lo[2]);
        m_MinTwiceArea = 2e-10 * diag2;
        m_Corners.reserve(static_cast<std::size_t>(nt));
        m_Normal.reserve(static_cast<std::size_t>(nt));
        for (int t = 0; t < nt; ++t) {
            const CTriangle& tri = unit.get_Tris(t);
            std::array<int, 3> c{};
            bool whole = true;
            for (int k = 0; k < 3; ++k) {
                whole = whole && tri.get_pt(k) != nullptr;
                c[k] = whole ? static_cast<int>(tri.get_pt(k) - pts) : -1;
            }
            if (!whole)
                c = {-1, -1, -1};
            m_Corners.push_back(c);
            const sNormal n = whole ? NormalOf(pts[c[0]], pts[c[1]], pts[c[2]]) : sNormal{};
            m_Normal.push_back(n);
            if (!whole || n.twiceArea <= m_MinTwiceArea)
                continue;
            for (int k = 0; k < 3; ++k)
                ++m_Of[static_cast<std::size_t>(c[k]) + 1];
        }
        for (std::size_t i = 1; i < m_Of.size(); ++i)
            m_Of[i] += m_Of[i - 1];
        m_Tris.resize(static_cast<std::size_t>(m_Of.back()));
        std::vector<int> fill(m_Of.begin(), m_Of.end() - 1);
        for (int t = 0; t < nt; ++t) {
            const std::array<int, 3>& c = m_Corners[static_cast<std::size_t>(t)];
            if (c[0] < 0 || m_Normal[static_cast<std::size_t>(t)].twiceArea <= m_MinTwiceArea)
                continue;
            for (int k = 0; k < 3; ++k)
                m_Tris[static_cast<std::size_t>(fill[static_cast<std::size_t>(c[k])]++)] = t;
        }
    }

    // Whether vertex i may move to p, the other vertices standing at pts.
    bool Allows(const CPoint3f* pts, int i, const CPoint3f& p) const
    {
        for (int j = m_Of[static_cast<std::size_t>(i)]; j < m_Of[static_cast<std::size_t>(i) + 1]; ++j) {
            const int t = m_Tris[static_cast<std::size_t>(j)];
            const std::array<int, 3>& c = m_Corners[static_cast<std::size_t>(t)];
            const auto at = [&](int k) -> const CPoint3f& { return c[k] == i ? p : pts[c[k]]; };
            const sNormal now = NormalOf(at(0), at(1), at(2));
            const sNormal& was = m_Normal[static_cast<std::size_t>(t)];
            if (now.twiceArea <= m_MinTwiceArea ||
                now.n[0] * was.n[0] + now.n[1] * was.n[1] + now.n[2] * was.n[2] <= 0.0)
                return false;
        }
        return true;
    }

private:
    struct sNormal {
        double n[3] = {0, 0, 0}; // not normalised
        double twiceArea = 0;
    };
    static sNormal NormalOf(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
    {
        const double u[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
        const double v[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
        sNormal r;
        r.n[0] = u[1] * v[2] - u[2] * v[1];
        r.n[1] = u[2] * v[0] - u[0] * v[2];
        r.n[2] = u[0] * v[1] - u[1] * v[0];
        r.twiceArea = std::sqrt(r.n[0] * r.n[0] + r.n[1] * r.n[1] + r.n[2] * r.n[2]);
        return r;
    }

    std::vector<int> m_Of;   // the watched triangles of vertex i: m_Tris[m_Of[i]] ... m_Tris[m_Of[i + 1] - 1]
    std::vector<int> m_Tris;
    std::vector<std::array<int, 3>> m_Corners;
    std::vector<sNormal> m_Normal;
    double m_MinTwiceArea = 0;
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

bool CUnitReduction::ReduceUnit(double distance, std::span<CPoint3f> out) const
{
    if (!out.data() || out.size() < static_cast<std::size_t>(m_WorkingUnit.GetNumPts()))
        throw CDezidaException(eDezidaNullOutput);
    Reduce(distance, out.data());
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

void CUnitReduction::Reduce(double distance, CPoint3f* out) const
{
    const int n = m_WorkingUnit.GetNumPts();
    CTriangulation r(VUZ::kFreeEntity);
    r.Copy(m_WorkingUnit);
    if (distance != 0.0) {
        const double amount = std::fabs(distance);
        std::vector<int> map(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            map[static_cast<std::size_t>(i)] = m_WorkingUnit.get_Ptx(i).i1;
        CPoint3f* pts = r.get_Pts();
        const CFoldGuard guard(m_WorkingUnit);

        // Pull: each free vertex towards its closest point on the limit, landing on it when nearer.
        for (int i = m_iFixedCount; i < n; ++i) {
            const int t = map[static_cast<std::size_t>(i)];
            if (t < 0)
                continue;
            CPoint3f q;
            const double f = VUZ::CDistance::PointToTriangle(pts[i], m_LimitingMesh.get_Tris(t), &q, nullptr);
            const double step = std::min(std::fabs(f), amount);
            const CPoint3f moved = pts[i] - (pts[i] - q).GetNormalised() * static_cast<float>(step);
            if (guard.Allows(pts, i, moved))
                pts[i] = moved;
        }

        // Smooth, never behind the limit.
        const sNeighbours around(const_cast<CTriangulation&>(m_WorkingUnit));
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
                if (guard.Allows(pts, i, moved))
                    pts[i] = moved;
            }
        }
        r.Cache.SetModified();

        if (m_pCollarMargin) {
            VUZ::CDentalCollarGenerator collar;
            collar.AddCollar(*m_pCollarMargin, m_iCollarStart, m_iCollarEnd, m_fCollarHeight, m_WorkingUnit, &r);
        }
    }
    const CPoint3f* result = r.get_Pts();
    std::copy(result, result + std::min(n, r.GetNumPts()), out);
}

} // namespace RuraraZuvoda
