/*
 * Builds a surface's derived data on demand and throws it away when the control net or a knot
 * vector reports a change. A getter looks in its slot under the cache lock, builds with that lock
 * released, then stores the result under it again; the entity-access guard held around the whole
 * sequence keeps the surface unchanged meanwhile. The search vector is built from the registration
 * mesh, and both are dropped together. Change callbacks go through Reset, which is Free followed
 * by Init, in that order.
 */
#include "VUZ/Entities/NURBS_Surface/Cache/NURBS_Surface_Cache.h"

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/Merge/PointSet_Merge.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

#include <cmath>

namespace VUZ {

namespace {

// Raised by both Lock and KnotLineAccess, over all caches; a nested lock of the same recursive
// mutex counts again.
thread_local int t_cacheLocksHeld = 0;

CPointSet* NewOwnedPointSet()
{
    // In no list and on no layer: cached sets never show among the application's entities.
    return new CPointSet(kFreeEntity);
}

// A thousandth of the largest side of the surface's box.
float KnotLineTolerance(CNURBS_Surface& surface)
{
    const CPoint3f mn = surface.GetMin();
    const CPoint3f mx = surface.GetMax();
    float extent = mx.x - mn.x;
    if (mx.y - mn.y > extent)
        extent = mx.y - mn.y;
    if (mx.z - mn.z > extent)
        extent = mx.z - mn.z;
    return static_cast<float>(std::fabs(extent / 1000.0));
}

} // namespace

// The cache lock for a scope, counted per thread for the lock-order check.
class CNURBS_Surface_Cache::Lock {
public:
    explicit Lock(CNURBS_Surface_Cache& cache) : m_mutex(cache.m_Mutex)
    {
        // The count goes up only once the mutex is held, so a lock call that throws leaves it
        // right; the destructor undoes the two in reverse.
        m_mutex.lock();
        ++t_cacheLocksHeld;
    }
    ~Lock()
    {
        --t_cacheLocksHeld;
        m_mutex.unlock();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    std::recursive_mutex& m_mutex;
};

int CNURBS_Surface_Cache::LocksHeldByThisThread() { return t_cacheLocksHeld; }

CNURBS_Surface_Cache::KnotLineAccess::KnotLineAccess(CNURBS_Surface_Cache& cache) : m_cache(cache)
{
    // No frame here: its trace object would ask for the entity-access lock under the cache lock.
    cache.m_Mutex.lock();
    ++t_cacheLocksHeld;
    m_pU = cache.m_pKnotLinesU;
    m_pV = cache.m_pKnotLinesV;
}

// The pointers handed out must not be used after this: a Free waiting for the mutex may now delete
// the sets.
CNURBS_Surface_Cache::KnotLineAccess::~KnotLineAccess()
{
    --t_cacheLocksHeld;
    m_cache.m_Mutex.unlock();
}

CNURBS_Surface_Cache::CNURBS_Surface_Cache(CNURBS_Surface& surface)
    : CNURBS_Surface_Support(surface), CCache_Base(), m_pRenderMesh(nullptr), m_pRegistrationMesh(nullptr),
      m_iRegistrationMeshDensity(3), m_pKnotLinesU(nullptr), m_pKnotLinesV(nullptr), m_pSearchVector(nullptr)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::CNURBS_Surface_Cache")
    m_surface.GetCtrlPtGrid().SetOnModifiedCallback(
        new CCallBack_Void<CNURBS_Surface_Cache>(this, &CNURBS_Surface_Cache::OnModify_CtrlPts));
    m_surface.GetKnotVectorU().SetOnModifiedCallback(
        new CCallBack_Void<CNURBS_Surface_Cache>(this, &CNURBS_Surface_Cache::OnModify_Knots));
    m_surface.GetKnotVectorV().SetOnModifiedCallback(
        new CCallBack_Void<CNURBS_Surface_Cache>(this, &CNURBS_Surface_Cache::OnModify_Knots));
    Init();
    VUZ_FRAME_END
}

// The callbacks hold a pointer to this cache, so they come off first; otherwise a later change of
// the arrays would call into a destroyed object.
CNURBS_Surface_Cache::~CNURBS_Surface_Cache()
{
    m_surface.GetCtrlPtGrid().SetOnModifiedCallback(nullptr);
    m_surface.GetKnotVectorU().SetOnModifiedCallback(nullptr);
    m_surface.GetKnotVectorV().SetOnModifiedCallback(nullptr);
    try {
        Free();
    } catch (...) {
        // Releasing what exists does not fail; a destructor must not throw either way.
    }
}

// Overwrites the pointers without deleting anything, so it may run only while the cache holds no
// items: at construction or straight after Free. It also puts the density back to 3, which Free
// leaves alone.
void CNURBS_Surface_Cache::Init()
{
    Lock lock(*this);
    m_pRenderMesh = nullptr;
    m_pRegistrationMesh = nullptr;
    m_pKnotLinesU = nullptr;
    m_pKnotLinesV = nullptr;
    m_pSearchVector = nullptr;
    m_iRegistrationMeshDensity = 3;
}

void CNURBS_Surface_Cache::Free()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::Free")
    detail::EntityAccessGuard access;
    CPointSet* sets[4];
    CClosestPointVector* search;
    {
        // Taken out under the lock (a drawing of the knot lines ends first), deleted after it.
        Lock lock(*this);
        sets[0] = m_pRenderMesh;
        sets[1] = m_pRegistrationMesh;
        sets[2] = m_pKnotLinesU;
        sets[3] = m_pKnotLinesV;
        search = m_pSearchVector;
        m_pRenderMesh = m_pRegistrationMesh = m_pKnotLinesU = m_pKnotLinesV = nullptr;
        m_pSearchVector = nullptr;
    }
    for (CPointSet* set : sets)
        delete set;
    delete search;
    VUZ_FRAME_END
}

// The guard spans both steps, so no getter on another thread can store a new item between Free and
// Init, where Init would lose it. Free takes the same guard again, so this relies on the guard
// nesting within a thread.
void CNURBS_Surface_Cache::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::Reset")
    detail::EntityAccessGuard access;
    Free();
    Init();
    VUZ_FRAME_END
}

// The Greville abscissae survive, because Greville() reads knots and the closed and periodic flags
// but no control-point positions.
void CNURBS_Surface_Cache::OnModify_CtrlPts()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::OnModify_CtrlPts")
    detail::EntityAccessGuard access;
    Reset();
    Lock lock(*this);
    SetModified();
    VUZ_FRAME_END
}

void CNURBS_Surface_Cache::OnModify_Knots()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::OnModify_Knots")
    detail::EntityAccessGuard access;
    Reset();
    Lock lock(*this);
    // An empty array is the getters' sign to compute again.
    m_GrevPtsU.Reset();
    m_GrevPtsV.Reset();
    SetModified();
    VUZ_FRAME_END
}

// Does not drop a registration mesh that already exists, and a reset returns the density to 3. To
// take effect, the value must be set after the last reset and before the first call of
// GetRegistrationMesh or GetSearchVector.
void CNURBS_Surface_Cache::SetRegistrationMeshDensity(int n)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::SetRegistrationMeshDensity")
    detail::EntityAccessGuard access;
    Lock lock(*this);
    m_iRegistrationMeshDensity = n;
    VUZ_FRAME_END
}

int CNURBS_Surface_Cache::GetRegistrationMeshDensity()
{
    detail::EntityAccessGuard access;
    Lock lock(*this);
    return m_iRegistrationMeshDensity;
}

// `slot` names the member to serve, so one routine handles four point sets. The slot is looked at
// again after the fill because the fill may itself have led to the same item being stored; the
// first one stored wins, since its pointer may already be in use, and the later one is deleted.
template <class Fill>
CPointSet* CNURBS_Surface_Cache::GetOrBuild(CPointSet* CNURBS_Surface_Cache::*slot, Fill fill)
{
    {
        Lock lock(*this);
        if (this->*slot)
            return this->*slot;
    }
    // Built with the cache lock released: the fill evaluates the surface, makes point sets and
    // runs framed code, all of which may ask for the entity-access lock. The caller holds that
    // lock, so no change of the surface can come in between.
    CPointSet* item = NewOwnedPointSet();
    try {
        fill(item);
    } catch (...) {
        // Nothing half-filled is kept: the next call builds again.
        delete item;
        throw;
    }
    CPointSet* kept = nullptr;
    {
        Lock lock(*this);
        if (!(this->*slot))
            this->*slot = item;
        kept = this->*slot;
    }
    if (kept != item)
        delete item;
    return kept;
}

CPointSet* CNURBS_Surface_Cache::GetKnotLinesU()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::GetKnotLinesU")
    detail::EntityAccessGuard access;
    return GetOrBuild(&CNURBS_Surface_Cache::m_pKnotLinesU, [this](CPointSet* set) {
        m_surface.Extract.KnotLinePointMesh(KnotLineTolerance(m_surface), set, true);
    });
    VUZ_FRAME_END
}

CPointSet* CNURBS_Surface_Cache::GetKnotLinesV()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::GetKnotLinesV")
    detail::EntityAccessGuard access;
    return GetOrBuild(&CNURBS_Surface_Cache::m_pKnotLinesV, [this](CPointSet* set) {
        m_surface.Extract.KnotLinePointMesh(KnotLineTolerance(m_surface), set, false);
    });
    VUZ_FRAME_END
}

CPointSet* CNURBS_Surface_Cache::GetRenderMesh()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::GetRenderMesh")
    detail::EntityAccessGuard access;
    return GetOrBuild(&CNURBS_Surface_Cache::m_pRenderMesh, [this](CPointSet* set) {
        const CPoint3f mn = m_surface.GetMin();
        const CPoint3f mx = m_surface.GetMax();
        const double dx = static_cast<double>(mx.x) - mn.x;
        const double dy = static_cast<double>(mx.y) - mn.y;
        const double dz = static_cast<double>(mx.z) - mn.z;
        // One ten-thousandth of the box diagonal: a box of 3 x 4 x 12 has diagonal 13 and gives
        // 0.0013.
        const float tolerance = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz) * 0.0001);
        m_surface.Extract.PointMesh_Curvature(tolerance, 1e9f, 1e9f, set, 0, 100, 0, 100, true);
    });
    VUZ_FRAME_END
}

CPointSet* CNURBS_Surface_Cache::GetRegistrationMesh()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::GetRegistrationMesh")
    detail::EntityAccessGuard access;
    return GetOrBuild(&CNURBS_Surface_Cache::m_pRegistrationMesh, [this](CPointSet* set) {
        // Read through the getter, which takes the guard and the cache lock itself; that respects
        // the lock order only because GetOrBuild runs the fill with the cache lock released.
        const int density = GetRegistrationMeshDensity();
        m_surface.Extract.PointMesh_KnotBased(density, density, set, true);
        CPointSet_Merge(*set).Sections();
    });
    VUZ_FRAME_END
}

// Uses just the first section of the registration mesh, which is enough because that mesh was
// merged into one section when built. A null result is not stored, so the next call tries again.
CClosestPointVector* CNURBS_Surface_Cache::GetSearchVector()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::GetSearchVector")
    detail::EntityAccessGuard access;
    {
        Lock lock(*this);
        if (m_pSearchVector)
            return m_pSearchVector;
    }
    CPointSet* mesh = GetRegistrationMesh();
    const CPointSet_Section* first = mesh ? mesh->GetHead() : nullptr;
    if (!first)
        return nullptr;
    CClosestPointVector* search = new CClosestPointVector(first->get_Pts(), first->GetNumPts(), 0);
    CClosestPointVector* kept = nullptr;
    {
        Lock lock(*this);
        if (!m_pSearchVector)
            m_pSearchVector = search;
        kept = m_pSearchVector;
    }
    if (kept != search)
        delete search;
    return kept;
    VUZ_FRAME_END
}

// Returns a reference to the member itself, not a copy, and no cache lock is held afterwards: a
// later knot change empties the array the caller is looking at. The lock covers only the test for
// emptiness, so that the computation runs without it.
const CZPK_Array<float>& CNURBS_Surface_Cache::GetGrevPtsU()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::GetGrevPtsU")
    detail::EntityAccessGuard access;
    bool empty;
    {
        Lock lock(*this);
        empty = m_GrevPtsU.Count() == 0;
    }
    if (empty)
        PopulateGrevPtsU();
    return m_GrevPtsU;
    VUZ_FRAME_END
}

const CZPK_Array<float>& CNURBS_Surface_Cache::GetGrevPtsV()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::GetGrevPtsV")
    detail::EntityAccessGuard access;
    bool empty;
    {
        Lock lock(*this);
        empty = m_GrevPtsV.Count() == 0;
    }
    if (empty)
        PopulateGrevPtsV();
    return m_GrevPtsV;
    VUZ_FRAME_END
}

namespace {

// Greville abscissae of one direction: the mean of the degree knots after each control point's
// first, the sum kept in single precision; a periodic direction brings values back into range.
CZPK_Array<float> Greville(const CNURBS_KnotVector& t, int numCtrl, bool periodic, bool closed)
{
    CZPK_Array<float> g(numCtrl);
    const int p = t.GetOrder() - 1;
    // For a cubic with five control points and knots 0,0,0,0,0.5,1,1,1,1, value 1 is (0 + 0 + 0.5)
    // / 3 = 0.167, value 2 is (0 + 0.5 + 1) / 3 = 0.5, and the first and last are 0 and 1.
    for (int i = 0; i < numCtrl; ++i) {
        g[i] = 0.0f;
        for (int j = 1; j <= p; ++j)
            g[i] = static_cast<float>(static_cast<double>(g[i]) + t[i + j]);
        g[i] = static_cast<float>(static_cast<double>(g[i]) / p);
    }
    if (periodic && numCtrl > 0) {
        const double start = t.GetStart();
        const double end = t.GetEnd();
        // A closed direction wraps by one period, an open one clamps. On the range 0 to 1, -0.2
        // becomes 0.8 when closed and 0 when open; 1.25 becomes 0.25 or 1.
        for (int i = 0; i < numCtrl; ++i) {
            const double x = g[i];
            if (x < start)
                g[i] = static_cast<float>(closed ? end - (start - x) : start);
            else if (x > end)
                g[i] = static_cast<float>(closed ? start + (x - end) : end);
        }
    }
    return g;
}

} // namespace

void CNURBS_Surface_Cache::PopulateGrevPtsU()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::PopulateGrevPtsU")
    const CZPK_Array<float> g = Greville(m_surface.GetKnotVectorU(), m_surface.GetNumCtrlU(), m_surface.IsPeriodicInU(),
                                         m_surface.IsClosedU());
    // Locked only for the assignment; the surface was read before, outside the cache lock.
    Lock lock(*this);
    m_GrevPtsU = g;
    VUZ_FRAME_END
}

void CNURBS_Surface_Cache::PopulateGrevPtsV()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::PopulateGrevPtsV")
    const CZPK_Array<float> g = Greville(m_surface.GetKnotVectorV(), m_surface.GetNumCtrlV(), m_surface.IsPeriodicInV(),
                                         m_surface.IsClosedV());
    Lock lock(*this);
    m_GrevPtsV = g;
    VUZ_FRAME_END
}

// Needs at least one control point, since the box starts from grid(0, 0). That start keeps lo <=
// hi on each axis, so a coordinate below lo cannot also be above hi and the else-if loses nothing.
void CNURBS_Surface_Cache::ComputeMinMaxBox(CPoint3f* min, CPoint3f* max)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::ComputeMinMaxBox")
    const CCtrlPtsCollection2D& grid = m_surface.GetCtrlPtGrid();
    const CPoint3f first(grid(0, 0).GetCartesianPt());
    float lo[3] = {first.x, first.y, first.z};
    float hi[3] = {first.x, first.y, first.z};
    for (int v = 0; v <= m_surface.GetUpperIndexV(); ++v)
        for (int u = 0; u <= m_surface.GetUpperIndexU(); ++u) {
            const CPoint3f c(grid(u, v).GetCartesianPt());
            for (int k = 0; k < 3; ++k) {
                if (c.v(k) < lo[k])
                    lo[k] = c.v(k);
                else if (c.v(k) > hi[k])
                    hi[k] = c.v(k);
            }
        }
    min->RawSet(CPoint3f(lo[0], lo[1], lo[2]));
    max->RawSet(CPoint3f(hi[0], hi[1], hi[2]));
    VUZ_FRAME_END
}

// A plain mean in which rational weights play no part as factors. The sums are kept in double so
// that large nets do not lose small coordinates to float rounding.
void CNURBS_Surface_Cache::ComputeCentreOfMass(CPoint3f* centre)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Cache::ComputeCentreOfMass")
    const CCtrlPtsCollection2D& grid = m_surface.GetCtrlPtGrid();
    double sx = 0.0, sy = 0.0, sz = 0.0;
    for (int v = 0; v <= m_surface.GetUpperIndexV(); ++v)
        for (int u = 0; u <= m_surface.GetUpperIndexU(); ++u) {
            const CPoint3d c = grid(u, v).GetCartesianPt();
            sx += c.x;
            sy += c.y;
            sz += c.z;
        }
    const double n = m_surface.GetNumCtrl();
    centre->RawSet(CPoint3f(static_cast<float>(sx / n), static_cast<float>(sy / n), static_cast<float>(sz / n)));
    VUZ_FRAME_END
}

} // namespace VUZ
