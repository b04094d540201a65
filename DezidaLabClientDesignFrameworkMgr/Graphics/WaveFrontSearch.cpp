// The front's queries against the sphere union: the first hit of a ray through the point index,
// the same test against the spheres hit last time, collision, the normal from three nearby hits and
// the search for the next point ahead of a node.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/WaveFront.h"

#include <emmintrin.h>

#include <array>
#include <cmath>
#include <limits>
#include <new>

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

// Four points of a run from `at` on, the lanes past `end` NaN (they pass no screen).
struct SFour {
    __m128 x, y, z;
    SFour(const float* xs, const float* ys, const float* zs, uint32_t at, uint32_t end)
    {
        if (at + 4 <= end) {
            x = _mm_loadu_ps(xs + at);
            y = _mm_loadu_ps(ys + at);
            z = _mm_loadu_ps(zs + at);
            return;
        }
        alignas(16) float l[3][4];
        for (int k = 0; k < 4; ++k) {
            const bool in = at + k < end;
            l[0][k] = in ? xs[at + k] : std::numeric_limits<float>::quiet_NaN();
            l[1][k] = in ? ys[at + k] : std::numeric_limits<float>::quiet_NaN();
            l[2][k] = in ? zs[at + k] : std::numeric_limits<float>::quiet_NaN();
        }
        x = _mm_load_ps(l[0]);
        y = _mm_load_ps(l[1]);
        z = _mm_load_ps(l[2]);
    }
};

// Sphere centres screened against a ray in single precision, with slack for rounding: the exact
// test (IntersectLine and the distance along the ray) rounds each step to float, so its squared
// lengths are within a few dozen float steps of the true ones and its distances within a few
// float steps of the lengths involved; the slack is a hundred times that. With w = origin -
// centre, the squared distance of the centre from the line is |w|^2 - (d.w)^2, and a meeting lies
// at -(d.w) - sqrt(R^2 - that).
struct SScreened {
    int maybe = 0;   // lanes the exact test may find met ahead of the origin
    int certain = 0; // lanes it surely finds met ahead of the origin
    __m128 nearest;  // no exact meeting of a `maybe` lane lies nearer (infinite for the others)
    __m128 farthest; // no exact meeting of a `certain` lane lies farther (infinite for the others)
};

class CRayScreen {
public:
    CRayScreen(const CLine3<float>& line, float radius)
        : m_ox(_mm_set1_ps(line.point.x)), m_oy(_mm_set1_ps(line.point.y)), m_oz(_mm_set1_ps(line.point.z)),
          m_dx(_mm_set1_ps(line.direction.x)), m_dy(_mm_set1_ps(line.direction.y)), m_dz(_mm_set1_ps(line.direction.z)),
          m_r2(_mm_set1_ps(radius * radius)),
          m_size(_mm_set1_ps(1.0f + std::fabs(line.point.x) + std::fabs(line.point.y) + std::fabs(line.point.z) +
                             std::fabs(radius)))
    {}
    SScreened Screen(const SFour& c) const
    {
        const __m128 tiny = _mm_set1_ps(1e-5f);
        const __m128 wx = _mm_sub_ps(m_ox, c.x), wy = _mm_sub_ps(m_oy, c.y), wz = _mm_sub_ps(m_oz, c.z);
        const __m128 dw = _mm_add_ps(_mm_add_ps(_mm_mul_ps(m_dx, wx), _mm_mul_ps(m_dy, wy)), _mm_mul_ps(m_dz, wz));
        const __m128 ww = _mm_add_ps(_mm_add_ps(_mm_mul_ps(wx, wx), _mm_mul_ps(wy, wy)), _mm_mul_ps(wz, wz));
        const __m128 inner = _mm_sub_ps(m_r2, _mm_sub_ps(ww, _mm_mul_ps(dw, dw)));
        const __m128 squareSlack = _mm_mul_ps(tiny, _mm_add_ps(ww, m_r2));
        const __m128 lengthSlack = _mm_mul_ps(tiny, _mm_add_ps(m_size, ww));
        const __m128 along = _mm_sub_ps(_mm_setzero_ps(), dw);
        const __m128 zero = _mm_setzero_ps(), inf = _mm_set1_ps(std::numeric_limits<float>::infinity());
        const __m128 wide = _mm_add_ps(inner, squareSlack), narrow = _mm_sub_ps(inner, squareSlack);
        const __m128 nearest = _mm_sub_ps(_mm_sub_ps(along, _mm_sqrt_ps(_mm_max_ps(zero, wide))), lengthSlack);
        const __m128 farthest = _mm_add_ps(_mm_sub_ps(along, _mm_sqrt_ps(_mm_max_ps(zero, narrow))), lengthSlack);
        // The exact test needs a discriminant of 1e-5 (4 (R^2 - distance^2)) and a meeting ahead.
        const __m128 maybe = _mm_and_ps(_mm_cmpge_ps(wide, zero), _mm_cmpge_ps(_mm_add_ps(along, lengthSlack), zero));
        const __m128 certain = _mm_and_ps(_mm_cmpge_ps(narrow, _mm_set1_ps(3e-6f)), _mm_cmpgt_ps(nearest, zero));
        SScreened out;
        out.maybe = _mm_movemask_ps(maybe);
        out.certain = _mm_movemask_ps(certain) & out.maybe;
        out.nearest = _mm_or_ps(_mm_and_ps(maybe, nearest), _mm_andnot_ps(maybe, inf));
        out.farthest = _mm_or_ps(_mm_and_ps(certain, farthest), _mm_andnot_ps(certain, inf));
        return out;
    }

private:
    __m128 m_ox, m_oy, m_oz, m_dx, m_dy, m_dz, m_r2, m_size;
};

float SmallestLane(__m128 v)
{
    v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtss_f32(v);
}

// The first pass over points [begin, end) of the coordinate arrays: each block's screening kept for
// the second, and how far the nearest sure meeting may lie.
template <class Four>
float ScreenRun(const CRayScreen& screen, const float* xs, const float* ys, const float* zs, uint32_t begin,
                uint32_t end, std::vector<Four>& into)
{
    const uint32_t blocks = (end - begin + 3) / 4;
    if (into.size() < blocks)
        into.resize(blocks);
    __m128 farthest = _mm_set1_ps(std::numeric_limits<float>::infinity());
    for (uint32_t block = 0; block < blocks; ++block) {
        const SScreened s = screen.Screen(SFour(xs, ys, zs, begin + 4 * block, end));
        into[block].maybe = s.maybe;
        into[block].certain = s.certain;
        _mm_store_ps(into[block].nearest, s.nearest);
        farthest = _mm_min_ps(farthest, s.farthest);
    }
    return SmallestLane(farthest);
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

HRESULT CWaveFront::StartRaySearch(const CPoint3<float>& origin, const CVector3<float>& direction,
                                   const CPoint3<float>* pOutSurfacePoint, const bool* pFound, const char* foundIsNull,
                                   const char* op)
{
    if (!pOutSurfacePoint)
        return FailHere(E_FAIL, "pOutSurfacePoint is null.", op);
    if (!pFound)
        return FailHere(E_FAIL, foundIsNull, op);
    m_rayOrigin = origin;
    m_rayDirection = direction;
    m_bestDistance = kNoDistance;
    m_found = false;
    return S_OK;
}

HRESULT CWaveFront::FindSurfacePointUsingVolIndex(const CPoint3<float>& origin, const CVector3<float>& direction,
                                                  CPoint3<float>* pOutSurfacePoint, bool* pIntersectFound)
{
    static const char* const op = WF_FN("FindSurfacePointUsingVolIndex");
    if (const HRESULT hr = StartRaySearch(origin, direction, pOutSurfacePoint, pIntersectFound,
                                          "pIntersectFound is null.", op);
        Failed(hr))
        return hr;
    m_nonImproving = 0;
    ClearCellsSearched();
    m_hitList.RemoveAll(false);
    m_hitX.clear();
    m_hitY.clear();
    m_hitZ.clear();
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

bool CWaveFront::RayMeetsSphere(const CPoint3<float>& centre, const CLine3<float>& line, float* pT,
                                CPoint3<float>* pNear) const
{
    const CSphere3<float> sphere(m_R, centre);
    CPoint3<float> farPoint;
    if (!sphere.IntersectLine(line, 1e-5f, *pNear, farPoint))
        return false;
    *pT = line.direction % (*pNear - m_rayOrigin);
    return *pT > 0.0f;
}

// A run is screened whole first: the meetings that may be the nearest are those no farther than
// the nearest sure meeting, and only they (and the doubtful ones) need the exact test.
void CWaveFront::CollectHits(uint32_t begin, uint32_t end, const CLine3<float>& line)
{
    const uint32_t blocks = (end - begin + 3) / 4;
    float reach = std::min(m_bestDistance, ScreenRun(CRayScreen(line, m_R), m_runs.x.data(), m_runs.y.data(),
                                                     m_runs.z.data(), begin, end, m_screened));
    for (uint32_t block = 0; block < blocks; ++block) {
        const SScreenedFour& s = m_screened[block];
        const float* nearest = s.nearest;
        for (int lanes = s.maybe; lanes; lanes &= lanes - 1) {
            const int lane = __builtin_ctz(unsigned(lanes));
            CPoint3<float>* p = m_runs.points[begin + 4 * block + uint32_t(lane)];
            const bool sure = s.certain >> lane & 1;
            if (sure && nearest[lane] > reach) {
                AddHit(p);
                continue;
            }
            float t = 0.0f;
            CPoint3<float> nearPoint;
            if (!RayMeetsSphere(*p, line, &t, &nearPoint))
                continue;
            AddHit(p);
            if (t < m_bestDistance) {
                m_bestDistance = t;
                m_bestPoint = nearPoint;
                m_found = true;
                reach = std::min(reach, t);
            }
        }
    }
}

// The same two passes over the hit list, for a ray that collects nothing.
void CWaveFront::NearestAmongHits(const CLine3<float>& line)
{
    const uint32_t end = m_hitList.GetElementCount();
    const uint32_t blocks = (end + 3) / 4;
    float reach = std::min(m_bestDistance, ScreenRun(CRayScreen(line, m_R), m_hitX.data(), m_hitY.data(), m_hitZ.data(),
                                                     0, end, m_screened));
    for (uint32_t block = 0; block < blocks; ++block) {
        const SScreenedFour& s = m_screened[block];
        const int lanes0 = s.maybe & _mm_movemask_ps(_mm_cmple_ps(_mm_load_ps(s.nearest), _mm_set1_ps(reach)));
        for (int lanes = lanes0; lanes; lanes &= lanes - 1) {
            const CPoint3<float>* p = m_hitList[4 * block + uint32_t(__builtin_ctz(unsigned(lanes)))];
            float t = 0.0f;
            CPoint3<float> nearPoint;
            if (RayMeetsSphere(*p, line, &t, &nearPoint) && t < m_bestDistance) {
                m_bestDistance = t;
                m_bestPoint = nearPoint;
                m_found = true;
                reach = std::min(reach, t);
            }
        }
    }
}

HRESULT CWaveFront::BuildPointRuns(const char* op)
{
    try {
        const uint64_t cells = uint64_t(m_index->GetXCount()) * m_index->GetYCount() * m_index->GetZCount();
        m_runs.start.assign(cells + 1, 0);
        m_runs.x.clear();
        m_runs.y.clear();
        m_runs.z.clear();
        m_runs.points.clear();
        std::vector<std::array<uint32_t, 3>> occupied;
        m_index->GetOccupiedCells(occupied);
        for (const std::array<uint32_t, 3>& c : occupied) {
            CPointVolumetricIndex::Cell* points = nullptr;
            bool inBounds = false;
            if (Failed(m_index->GetCell(&c[0], &c[1], &c[2], &points, &inBounds)) || !inBounds || !points)
                continue;
            for (CPoint3<float>* p : *points) {
                m_runs.x.push_back(p->x);
                m_runs.y.push_back(p->y);
                m_runs.z.push_back(p->z);
                m_runs.points.push_back(p);
            }
            m_runs.start[(uint64_t(c[0]) * m_index->GetYCount() + c[1]) * m_index->GetZCount() + c[2] + 1] = uint32_t(
                m_runs.points.size());
        }
        for (uint64_t k = 0; k < cells; ++k)
            m_runs.start[k + 1] = std::max(m_runs.start[k + 1], m_runs.start[k]);
    } catch (const std::bad_alloc&) {
        return FailHere(E_FAIL, "Failed to allocate memory.", op);
    }
    m_runs.stale = false;
    return S_OK;
}

HRESULT CWaveFront::FindClosestPointForIndexCell(uint32_t x, uint32_t y, uint32_t z, bool* pbContinue)
{
    if (m_runs.stale) {
        const HRESULT hr = BuildPointRuns(WF_FN("FindClosestPointForIndexCell"));
        if (Failed(hr))
            return hr;
    }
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
                if (m_runs.start[cell] != m_runs.start[cell + 1])
                    CollectHits(m_runs.start[cell], m_runs.start[cell + 1], line);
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
    const HRESULT hr = StartRaySearch(origin, direction, pOutSurfacePoint, pPointFound, "pPointFound is null.", op);
    if (Failed(hr))
        return hr;
    if (CanWalk(direction))
        NearestAmongHits(CLine3<float>(origin, direction));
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
    if (m_runs.stale && Failed(hr = BuildPointRuns(op)))
        return hr;
    const int64_t r = m_cellRadius;
    const int64_t counts[3] = {m_index->GetXCount(), m_index->GetYCount(), m_index->GetZCount()};
    int64_t lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::max<int64_t>(0, int64_t(idx[a]) - r);
        hi[a] = std::min<int64_t>(int64_t(idx[a]) + r, counts[a] - 1);
    }
    const float r2 = m_R * m_R;
    // Single-precision squared distances within a few float steps of the exact ones; those that
    // may lie inside R go to the exact test, and the first point inside answers.
    const __m128 qx = _mm_set1_ps(point.x), qy = _mm_set1_ps(point.y), qz = _mm_set1_ps(point.z);
    const __m128 limit = _mm_set1_ps(r2 * (1.0f + 1e-5f));
    for (int64_t i = lo[0]; i <= hi[0]; ++i)
        for (int64_t j = lo[1]; j <= hi[1]; ++j)
            for (int64_t k = lo[2]; k <= hi[2]; ++k) {
                const uint64_t cell = uint64_t((i * counts[1] + j) * counts[2] + k);
                const uint32_t end = m_runs.start[cell + 1];
                for (uint32_t at = m_runs.start[cell]; at < end; at += 4) {
                    const SFour c(m_runs.x.data(), m_runs.y.data(), m_runs.z.data(), at, end);
                    const __m128 dx = _mm_sub_ps(c.x, qx), dy = _mm_sub_ps(c.y, qy), dz = _mm_sub_ps(c.z, qz);
                    const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)),
                                                 _mm_mul_ps(dz, dz));
                    for (int lanes = _mm_movemask_ps(_mm_cmple_ps(d2, limit)); lanes; lanes &= lanes - 1)
                        if ((*m_runs.points[at + uint32_t(__builtin_ctz(unsigned(lanes)))] - point).GetLengthSquared() <
                            r2) {
                            *pCollision = true;
                            return S_OK;
                        }
                }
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

HRESULT CWaveFront::StartPointWithNormal(const CPoint3<float>* pOutSurfacePoint,
                                         const CVector3<float>* pOutSurfaceNormal, bool* pOutValidPointFound,
                                         const char* op)
{
    if (!pOutSurfacePoint)
        return FailHere(E_FAIL, "pOutSurfacePoint is null.", op);
    if (!pOutSurfaceNormal)
        return FailHere(E_FAIL, "pOutSurfaceNormal is null.", op);
    if (!pOutValidPointFound)
        return FailHere(E_FAIL, "pOutValidPointFound is null.", op);
    *pOutValidPointFound = false;
    return S_OK;
}

HRESULT CWaveFront::FindSurfacePointWithNormal(CWaveFrontNode* pNode, const CVector3<float>& direction,
                                               CPoint3<float>* pOutSurfacePoint, CVector3<float>* pOutSurfaceNormal,
                                               bool* pOutValidPointFound)
{
    static const char* const op = WF_FN("FindSurfacePointWithNormal");
    if (const HRESULT hr = StartPointWithNormal(pOutSurfacePoint, pOutSurfaceNormal, pOutValidPointFound, op);
        Failed(hr))
        return hr;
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

HRESULT CWaveFront::FindSurfacePointWithNormalUsingRotation(
    CWaveFrontNode* pNode, const CVector3<float>& initialDirection, const CPoint3<float>& origin,
    const CVector3<float>& axis, const float* pSpreadCos, const float* pSpreadSin, const float* pSweep,
    CPoint3<float>* pOutSurfacePoint, CVector3<float>* pOutSurfaceNormal, bool* pOutValidPointFound)
{
    static const char* const op = WF_FN("FindSurfacePointWithNormalUsingRotation");
    if (const HRESULT hr = StartPointWithNormal(pOutSurfacePoint, pOutSurfaceNormal, pOutValidPointFound, op);
        Failed(hr))
        return hr;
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
