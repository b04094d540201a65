// The front's queries against the sphere union: the first hit of a ray through the point index,
// the same test against the spheres hit last time, collision, the normal from three nearby hits and
// the search for the next point ahead of a node.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/WaveFront.h"

#include <cmath>

namespace Tavimore::Dezida::Graphics {

namespace {
#define WF_FN(op) DEZIDA_FN("CWaveFront", op)
constexpr float kNoDistance = 3.4028235e38f;
constexpr float kOneDegree = 0.017453292f;
const float kCos120 = Cos(float(2.0 * M_PI / 3.0));
const float kSin120 = Sin(float(2.0 * M_PI / 3.0));

CVector3<float> UnitOf(CVector3<float> v)
{
    v.Normalise();
    return v;
}

// A ray with no finite non-zero component steps no axis of the walk: it can hit nothing.
bool CanWalk(const CVector3<float>& d)
{
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z))
        return false;
    return d.x != 0.0f || d.y != 0.0f || d.z != 0.0f;
}
} // namespace

CVector3<float> CWaveFront::Perpendicular(const CVector3<float>& v)
{
    const float x2 = v.x * v.x, y2 = v.y * v.y, z2 = v.z * v.z;
    CVector3<float> e;
    if (x2 <= y2)
        e = z2 < x2 ? CVector3<float>(0, 0, 1) : CVector3<float>(1, 0, 0);
    else
        e = z2 < y2 ? CVector3<float>(0, 0, 1) : CVector3<float>(0, 1, 0);
    return UnitOf(v * e);
}

CVector3<float> CWaveFront::Rotate(const CVector3<float>& v, const CVector3<float>& k, float c, float s)
{
    return v * c + (k * v) * s + k * ((k % v) * (1.0f - c));
}

CVector3<float> CWaveFront::NewPointDirection(const CWaveFrontNode* pNode) const
{
    const CVector3<float>& n = pNode->normal;
    const CVector3<float> u = UnitOf(pNode->prev->point - pNode->point);
    const CVector3<float> w = UnitOf(pNode->next->point - pNode->point);
    const float half = 0.5f * pNode->angle;
    CVector3<float> d;
    if (std::fabs(n % u) < std::fabs(n % w))
        d = Rotate(u, n, Cos(half), Sin(half));
    else
        d = Rotate(w, n, Cos(6.2831855f - half), Sin(6.2831855f - half));
    const CVector3<float> t = UnitOf(d * n);
    return UnitOf(n * t);
}

void CWaveFront::ClearCellsSearched()
{
    for (uint32_t cell : m_markedCells)
        m_cellsSearched[cell] = 0;
    m_markedCells.clear();
}

HRESULT CWaveFront::FindSurfacePointUsingVolIndex(const CPoint3<float>& origin, const CVector3<float>& direction,
                                                  CPoint3<float>* pOutSurfacePoint, bool* pIntersectFound)
{
    static const char* const op = WF_FN("FindSurfacePointUsingVolIndex");
    if (!pOutSurfacePoint)
        return FailHere(E_FAIL, "pOutSurfacePoint is null.", op);
    if (!pIntersectFound)
        return FailHere(E_FAIL, "pIntersectFound is null.", op);
    m_rayOrigin = origin;
    m_rayDirection = direction;
    m_bestDistance = kNoDistance;
    m_found = false;
    m_nonImproving = 0;
    ClearCellsSearched();
    m_hitList.RemoveAll(false);
    // A ray whose line never enters the index (from a base point outside the box, turned away
    // from it) meets no filed point: nothing found, rather than a failed surface.
    if (CanWalk(direction) && m_index && m_index->HasSearchOrigin(origin, direction)) {
        const HRESULT hr = m_index->Search(origin, direction, this);
        if (Failed(hr)) {
            AppendDescription(*m_index);
            return FailHere(hr, "Error occurred while searching the volumetric index.", op);
        }
    }
    if (m_found)
        *pOutSurfacePoint = m_bestPoint;
    *pIntersectFound = m_found;
    return S_OK;
}

HRESULT CWaveFront::CellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue,
                              const char* op)
{
    ClearDescription();
    if (!pbContinue)
        return FailHere(E_FAIL, "pbContinue is null.", op);
    const HRESULT hr = FindClosestPointForIndexCell(*pX, *pY, *pZ, pbContinue);
    if (Failed(hr))
        return FailHere(hr, "Failed to find closest point.", op);
    return S_OK;
}

// Empty or not, every reported cell opens the same window of cells around it.
HRESULT CWaveFront::PopulatedCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue)
{
    return CellFound(pX, pY, pZ, pbContinue, WF_FN("PopulatedCellFound"));
}

HRESULT CWaveFront::EmptyCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue)
{
    return CellFound(pX, pY, pZ, pbContinue, WF_FN("EmptyCellFound"));
}

void CWaveFront::TestCellPoints(const CPointVolumetricIndex::Cell& points, const CLine3<float>& line, bool collect)
{
    for (CPoint3<float>* p : points) {
        const CSphere3<float> sphere(m_R, *p);
        CPoint3<float> nearPoint, farPoint;
        if (!sphere.IntersectLine(line, 1e-5f, nearPoint, farPoint))
            continue;
        const float t = line.direction % (nearPoint - m_rayOrigin);
        if (!(t > 0.0f))
            continue;
        if (collect)
            m_hitList.AddElement(p);
        if (t < m_bestDistance) {
            m_bestDistance = t;
            m_bestPoint = nearPoint;
            m_found = true;
        }
    }
}

HRESULT CWaveFront::FindClosestPointForIndexCell(uint32_t x, uint32_t y, uint32_t z, bool* pbContinue)
{
    const int64_t r = m_cellRadius;
    const int64_t lo[3] = {std::max<int64_t>(0, int64_t(x) - r), std::max<int64_t>(0, int64_t(y) - r),
                           std::max<int64_t>(0, int64_t(z) - r)};
    // Cells past the grid are out of bounds and skipped; stopping at the last one is the same.
    const int64_t counts[3] = {m_index->GetXCount(), m_index->GetYCount(), m_index->GetZCount()};
    const int64_t hi[3] = {std::min<int64_t>(int64_t(x) + r, counts[0] - 1),
                           std::min<int64_t>(int64_t(y) + r, counts[1] - 1),
                           std::min<int64_t>(int64_t(z) + r, counts[2] - 1)};
    const CLine3<float> line(m_rayOrigin, m_rayDirection);
    const float before = m_bestDistance;
    for (int64_t i = lo[0]; i <= hi[0]; ++i)
        for (int64_t j = lo[1]; j <= hi[1]; ++j)
            for (int64_t k = lo[2]; k <= hi[2]; ++k) {
                const uint32_t cell = uint32_t((i * counts[1] + j) * counts[2] + k);
                if (m_cellsSearched[cell])
                    continue;
                m_cellsSearched[cell] = 1;
                m_markedCells.push_back(cell);
                const uint32_t cx = uint32_t(i), cy = uint32_t(j), cz = uint32_t(k);
                CPointVolumetricIndex::Cell* points = nullptr;
                bool inBounds = false;
                const HRESULT hr = m_index->GetCell(&cx, &cy, &cz, &points, &inBounds);
                if (Failed(hr)) {
                    AppendDescription(*m_index);
                    return FailHere(hr, "Failed to get volumetric index cell.", WF_FN("FindClosestPointForIndexCell"));
                }
                if (inBounds && points)
                    TestCellPoints(*points, line, true);
            }
    if (m_bestDistance != before)
        m_nonImproving = 0;
    else if (m_found)
        ++m_nonImproving;
    *pbContinue = m_nonImproving < 3;
    return S_OK;
}

HRESULT CWaveFront::FindSurfacePointUsingPrevIntersectPoints(const CPoint3<float>& origin,
                                                             const CVector3<float>& direction,
                                                             CPoint3<float>* pOutSurfacePoint, bool* pPointFound)
{
    static const char* const op = WF_FN("FindSurfacePointUsingPrevIntersectPoints");
    if (!pOutSurfacePoint)
        return FailHere(E_FAIL, "pOutSurfacePoint is null.", op);
    if (!pPointFound)
        return FailHere(E_FAIL, "pPointFound is null.", op);
    m_rayOrigin = origin;
    m_rayDirection = direction;
    m_bestDistance = kNoDistance;
    m_found = false;
    if (CanWalk(direction))
        TestCellPoints(m_hitList, CLine3<float>(origin, direction), false);
    if (m_found)
        *pOutSurfacePoint = m_bestPoint;
    *pPointFound = m_found;
    return S_OK;
}

HRESULT CWaveFront::PointCollidesWithSurface(const CPoint3<float>& point, bool* pCollision)
{
    static const char* const op = WF_FN("PointCollidesWithSurface");
    if (!pCollision)
        return FailHere(E_FAIL, "pCollision is null.", op);
    *pCollision = false;
    if (!m_index)
        return S_OK; // no points: nothing to collide with
    uint32_t idx[3] = {};
    bool inBounds = false;
    HRESULT hr = m_index->GetIndicesOfPoint(&point.x, &point.y, &point.z, &idx[0], &idx[1], &idx[2], &inBounds);
    if (Failed(hr)) {
        AppendDescription(*m_index);
        return FailHere(hr, "Failed to find indices of point.", op);
    }
    *pCollision = false;
    const int64_t r = m_cellRadius;
    const int64_t counts[3] = {m_index->GetXCount(), m_index->GetYCount(), m_index->GetZCount()};
    int64_t lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::max<int64_t>(0, int64_t(idx[a]) - r);
        hi[a] = std::min<int64_t>(int64_t(idx[a]) + r, counts[a] - 1);
    }
    const float r2 = m_R * m_R;
    for (int64_t i = lo[0]; i <= hi[0]; ++i)
        for (int64_t j = lo[1]; j <= hi[1]; ++j)
            for (int64_t k = lo[2]; k <= hi[2]; ++k) {
                const uint32_t cx = uint32_t(i), cy = uint32_t(j), cz = uint32_t(k);
                CPointVolumetricIndex::Cell* points = nullptr;
                hr = m_index->GetCell(&cx, &cy, &cz, &points, &inBounds);
                if (Failed(hr)) {
                    AppendDescription(*m_index);
                    return FailHere(hr, "Failed to get volumetric index cell.", op);
                }
                if (!inBounds || !points)
                    continue;
                for (const CPoint3<float>* p : *points)
                    if ((*p - point).GetLengthSquared() < r2)
                        *pCollision = true;
            }
    return S_OK;
}

HRESULT CWaveFront::FindSurfaceNormalAtPoint(const CPoint3<float>& origin, const CVector3<float>& approximateNormal,
                                             const float* pSpreadCos, const float* pSpreadSin, bool* pValid,
                                             CVector3<float>* pOutSurfaceNormal)
{
    static const char* const op = WF_FN("FindSurfaceNormalAtPoint");
    if (!pOutSurfaceNormal || !pValid)
        return FailHere(E_FAIL, "pOutSurfaceNormal is null.", op);
    *pValid = false;
    const CVector3<float> n = UnitOf(approximateNormal);
    const CVector3<float> e = Perpendicular(n);
    CVector3<float> ray = UnitOf(Rotate(n, e, *pSpreadCos, *pSpreadSin));
    CPoint3<float> hits[3];
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            ray = UnitOf(Rotate(ray, n, kCos120, kSin120));
        bool found = false;
        const HRESULT hr = FindSurfacePointUsingPrevIntersectPoints(origin, ray, &hits[i], &found);
        if (Failed(hr))
            return FailHere(hr, "Error while finding surface point.", op);
        if (!found)
            return S_OK;
    }
    *pOutSurfaceNormal = UnitOf((hits[2] - hits[1]) * (hits[0] - hits[1]));
    *pValid = true;
    return S_OK;
}

HRESULT CWaveFront::FindSurfacePointWithNormal(CWaveFrontNode* pNode, const CVector3<float>& direction,
                                               CPoint3<float>* pOutSurfacePoint, CVector3<float>* pOutSurfaceNormal,
                                               bool* pOutValidPointFound)
{
    static const char* const op = WF_FN("FindSurfacePointWithNormal");
    if (!pOutSurfacePoint)
        return FailHere(E_FAIL, "pOutSurfacePoint is null.", op);
    if (!pOutSurfaceNormal)
        return FailHere(E_FAIL, "pOutSurfaceNormal is null.", op);
    if (!pOutValidPointFound)
        return FailHere(E_FAIL, "pOutValidPointFound is null.", op);
    *pOutValidPointFound = false;
    const CVector3<float>& n = pNode->normal;
    const CVector3<float>& d = direction;
    const CPoint3<float> base = pNode->point - n * m_h;
    const CVector3<float> axis = UnitOf(d * n);
    struct Attempt {
        CPoint3<float> start;
        bool rotate;
        const float* spreadCos;
        const float* spreadSin;
        const float* sweep;
    };
    const Attempt attempts[6] = {
        {base + d * m_L, false, &m_deepCos, &m_deepSin, nullptr},
        {base + d * m_halfStep, false, &m_deepCos, &m_deepSin, nullptr},
        {base, true, &m_deepCos, &m_deepSin, &m_wideSweep},
        {base - d * m_L, true, &m_deepCos, &m_deepSin, &m_deepSweep},
        {pNode->point - n * m_L, true, &m_stepCos, &m_stepSin, &m_wideSweep},
        {pNode->point - n * m_L - d * m_L, true, &m_stepCos, &m_stepSin, &m_narrowSweep},
    };
    for (const Attempt& a : attempts) {
        bool collides = false;
        HRESULT hr = PointCollidesWithSurface(a.start, &collides);
        if (Failed(hr))
            return FailHere(hr, "Failed to find whether point collides with surface.", op);
        if (collides)
            continue;
        if (a.rotate) {
            hr = FindSurfacePointWithNormalUsingRotation(pNode, d, a.start, axis, a.spreadCos, a.spreadSin, a.sweep,
                                                         pOutSurfacePoint, pOutSurfaceNormal, pOutValidPointFound);
            if (Failed(hr))
                return FailHere(hr, "Error finding surface point and normal using rotation", op);
        } else {
            CPoint3<float> hit;
            bool found = false;
            hr = FindSurfacePointUsingVolIndex(a.start, n, &hit, &found);
            if (Failed(hr))
                return FailHere(hr, "Error occurred while searching for point.", op);
            if (!found || !((hit - pNode->point).GetLengthSquared() < m_reach2))
                continue;
            hr = FindSurfaceNormalAtPoint(a.start, n, a.spreadCos, a.spreadSin, pOutValidPointFound, pOutSurfaceNormal);
            if (Failed(hr))
                return FailHere(hr, "Failed to find surface normal at valid point", op);
            if (*pOutValidPointFound)
                *pOutSurfacePoint = hit;
        }
        if (*pOutValidPointFound)
            return S_OK;
    }
    return S_OK;
}

HRESULT CWaveFront::FindSurfacePointWithNormalUsingRotation(CWaveFrontNode* pNode,
                                                            const CVector3<float>& initialDirection,
                                                            const CPoint3<float>& origin, const CVector3<float>& axis,
                                                            const float* pSpreadCos, const float* pSpreadSin,
                                                            const float* pSweep, CPoint3<float>* pOutSurfacePoint,
                                                            CVector3<float>* pOutSurfaceNormal,
                                                            bool* pOutValidPointFound)
{
    static const char* const op = WF_FN("FindSurfacePointWithNormalUsingRotation");
    if (!pOutSurfacePoint)
        return FailHere(E_FAIL, "pOutSurfacePoint is null.", op);
    if (!pOutSurfaceNormal)
        return FailHere(E_FAIL, "pOutSurfaceNormal is null.", op);
    if (!pOutValidPointFound)
        return FailHere(E_FAIL, "pOutValidPointFound is null.", op);
    *pOutValidPointFound = false;
    float remaining = *pSweep;
    CVector3<float> direction = initialDirection;
    while (remaining > kOneDegree) {
        if (m_sweepRecorder)
            m_sweepRecorder->push_back(float(double(*pSweep - remaining) * 180.0 / M_PI));
        CPoint3<float> hit;
        bool found = false;
        HRESULT hr = FindSurfacePointUsingVolIndex(origin, direction, &hit, &found);
        if (Failed(hr))
            return FailHere(hr, "Error occurred while searching for point.", op);
        if (found && (hit - pNode->point).GetLengthSquared() < m_reach2) {
            hr = FindSurfaceNormalAtPoint(origin, pNode->normal, pSpreadCos, pSpreadSin, pOutValidPointFound,
                                          pOutSurfaceNormal);
            if (Failed(hr))
                return FailHere(hr, "Failed to find surface normal at valid point", op);
            if (*pOutValidPointFound) {
                *pOutSurfacePoint = hit;
                return S_OK;
            }
        }
        const float step = m_rotationStepRatio * remaining;
        direction = UnitOf(Rotate(direction, axis, Cos(step), Sin(step)));
        remaining -= step;
    }
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
