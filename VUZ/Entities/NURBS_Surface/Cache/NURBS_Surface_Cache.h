// Derived data of a NURBS surface: centre and extent of the control net, the knot-line point sets
// the renderer draws, the render mesh, the registration mesh with its closest-point search, and the
// Greville abscissae. Each item is built on first request and kept until the surface changes.
//
// Locking. Every getter, Reset, Free and both OnModify members run inside the entity-access
// section and take this cache's lock inside it, never the reverse. Nothing that may ask for the
// entity-access lock (building, deleting, framed calls) runs while the cache lock is held: items
// are built with it released and only stored under it, and items dropped by a reset are deleted
// after it is released. The renderer draws the knot lines under a KnotLineAccess, which holds the
// cache lock, so a reset waits until the drawing ends.
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Cache_Base.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <mutex>

namespace VUZ {

class CNURBS_Surface;
class CPointSet;
class CClosestPointVector;

// The reference of a surface helper to its surface.
class VUZ_API CNURBS_Surface_Support {
public:
    explicit CNURBS_Surface_Support(CNURBS_Surface& surface) : m_surface(surface) {}

protected:
    CNURBS_Surface& m_surface;
};

class VUZ_API CNURBS_Surface_Cache : private CNURBS_Surface_Support, public CCache_Base {
public:
    // Holds the cache lock while it lives and hands out the knot lines the cache holds at that
    // moment (null when none are built). While it lives the holder only reads those point sets:
    // it creates, deletes or locks no entity, asks for no entity-access lock and calls no getter.
    class VUZ_API KnotLineAccess {
    public:
        explicit KnotLineAccess(CNURBS_Surface_Cache& cache);
        ~KnotLineAccess();
        KnotLineAccess(const KnotLineAccess&) = delete;
        KnotLineAccess& operator=(const KnotLineAccess&) = delete;

        const CPointSet* GetKnotLinesU() const { return m_pU; }
        const CPointSet* GetKnotLinesV() const { return m_pV; }

    private:
        CNURBS_Surface_Cache& m_cache;
        const CPointSet* m_pU;
        const CPointSet* m_pV;
    };

    // Every mesh, knot-line set and the search structure dropped; density back to 3. Greville
    // abscissae, centre and extent stay.
    void Reset();
    // A control point changed: Reset, then centre and extent computed again on request.
    void OnModify_CtrlPts();
    // A knot changed: as OnModify_CtrlPts, and the Greville abscissae are emptied too.
    void OnModify_Knots();

    // Points per knot span of the next registration mesh built.
    void SetRegistrationMeshDensity(int n);
    int GetRegistrationMeshDensity();

    // The pointers stay owned by the cache and valid until the next reset. A fill that throws
    // leaves nothing behind: the next call tries again.
    // Knot lines in u (v) within |largest extent / 1000|.
    CPointSet* GetKnotLinesU();
    CPointSet* GetKnotLinesV();
    // Curvature mesh within 0.0001 of the extent's diagonal, with normals.
    CPointSet* GetRenderMesh();
    // Knot-based mesh of the current density, merged into one section.
    CPointSet* GetRegistrationMesh();
    // Over the registration mesh's first section, sorted on x; null without it.
    CClosestPointVector* GetSearchVector();
    // One parameter per control point; computed while empty.
    const CZPK_Array<float>& GetGrevPtsU();
    const CZPK_Array<float>& GetGrevPtsV();

    // The number of cache locks the calling thread holds (any cache); for lock-order checks.
    static int LocksHeldByThisThread();

protected:
    // The box of the Cartesian control points (the net contains the surface).
    void ComputeMinMaxBox(CPoint3f* min, CPoint3f* max) override;
    // The mean of the Cartesian control points.
    void ComputeCentreOfMass(CPoint3f* centre) override;

private:
    friend class CNURBS_Surface;
    class Lock;

    // Installs its callbacks on the surface's control net and both knot vectors.
    explicit CNURBS_Surface_Cache(CNURBS_Surface& surface);
    // Takes its callbacks off the arrays, which outlive it, then frees its items.
    ~CNURBS_Surface_Cache();
    CNURBS_Surface_Cache(const CNURBS_Surface_Cache&) = delete;
    CNURBS_Surface_Cache& operator=(const CNURBS_Surface_Cache&) = delete;

    void Init();
    void Free();
    void PopulateGrevPtsU();
    void PopulateGrevPtsV();
    // The shared part of the point-set getters: the stored item, or a new one filled by `fill`
    // (with the cache lock released) and then stored.
    template <class Fill>
    CPointSet* GetOrBuild(CPointSet* CNURBS_Surface_Cache::*slot, Fill fill);

    CPointSet* m_pRenderMesh;
    CPointSet* m_pRegistrationMesh;
    int m_iRegistrationMeshDensity;
    CZPK_Array<float> m_GrevPtsU;
    CZPK_Array<float> m_GrevPtsV;
    CPointSet* m_pKnotLinesU;
    CPointSet* m_pKnotLinesV;
    CClosestPointVector* m_pSearchVector;
    std::recursive_mutex m_Mutex;
};

} // namespace VUZ
