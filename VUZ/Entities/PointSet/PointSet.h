// The point-set entity: sections of points with per-point data, a cache of derived values, the
// render hooks and the operation families, named "Points-%.3d" from its class counter.
#pragma once

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"
#include "VUZ/Entities/PointSet/Debug/PointSet_Debug.h"
#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract.h"
#include "VUZ/Entities/PointSet/Create/PointSet_Create.h"
#include "VUZ/Entities/PointSet/Merge/PointSet_Merge.h"
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"
#include "VUZ/Entities/PointSet/Segment/PointSet_Segment.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Base.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

#include <cstdint>

namespace VUZ {

class CNURBS_Surface;
class CPointSet;
VUZ_EXTERN_CLASS_LIST(CPointSet);
extern template class VUZ_API CRenderCallbacks<CPointSet>;

// One worker's share of a registration of the first section's points to a surface.
struct sRegistrationThreadData {
    int32_t m_iFirst; // first point index (inclusive)
    int32_t m_iEnd;   // end point index (exclusive)
    CPointSet* m_pPointSet;
    CNURBS_Surface* m_pSurface;
    bool m_bStartFromPrevious; // the stored closest parameters start each search
};

class VUZ_API CPointSet : public CPointSet_Base,
                          public CRenderCallbacks<CPointSet>,
                          public CParallelLinkListElement<CPointSet> {
public:
    // Every entity list, the current layer, the point-set list; "Points-%.3d"; locked by its
    // creator; render type 0. The other listed forms start the same way.
    CPointSet();
    // The next name, then a copy of the other's point data.
    CPointSet(const CPointSet& other);
    // Only the given point-set list (none for null), on no layer, without a name; the name
    // counter is left alone.
    explicit CPointSet(CParallelLinkListHeader<CPointSet>* header);
    // numSec sections (none for numSec <= 0) of numPts points with the kinds of the mask.
    CPointSet(int numPts, int numSec, unsigned long dataKinds);
    // Empty: neither argument is used.
    CPointSet(CPointSet* other, unsigned long dataKinds);
    // One section of the one point; render size 3.
    explicit CPointSet(CPoint3f p);
    CPointSet(float x, float y, float z);
    // One section of the n points (no points for n = 0). A null array for n > 0: ZPK_NULL_PARAMETER "pts".
    CPointSet(int n, const CPoint3f* pts);
    // Copy from the other unless it is this point set.
    CPointSet& operator=(const CPointSet& other);
    ~CPointSet() override;

    // Empties the point data; name, layer, lists, lock, render size and materials stay, render
    // type 0. The cache stays connected.
    void Reset();
    // Replaces the point data by a copy of the other's, each section with exactly its own kinds.
    // Nothing of the entity part is copied; the cache stays connected.
    void Copy(const CPointSet& other);

    // Points by the full point transform. Normals by the inverse transpose of the matrix's
    // directional part, renormalised (a zero normal stays zero); translation leaves them alone.
    // Every other per-point array stays; centre and extent are computed again.
    void Transform(const CMatrix4& m) override;
    CPoint3f GetCenMass() override { return Cache.GetCenMass(); }
    CPoint3f GetMin() override { return Cache.GetMin(); }
    CPoint3f GetMax() override { return Cache.GetMax(); }
    void Render() override { CRenderCallbacks<CPointSet>::Static(this); }
    void RenderMoving() override { CRenderCallbacks<CPointSet>::Moving(this); }
    // Through the point-set object parser; the version is not used.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;
    // Accepts 0, 1 and 5.
    bool SetRenderType(ERenderType type) override;
    CErrorStats* GetErrorStats() const override;
    // "Point set properties:-", the real-entity block, the counts, the data kinds of the first
    // section (ZPK_INDEX_OUT_OF_RANGE without sections, after the counts), and with full the per-section counts.
    void Properties(bool full) const override;
    using CPointSet_Base::Properties;

    // Registers the points m_iFirst ... m_iEnd - 1 of the first section to the surface: closest
    // parameter, closest point and normal, and the signed distance along the normal as the error.
    // The section must hold points, closest parameters, closest points, closest normals and
    // errors. Callable from std::thread with the record's address; returns 0. It writes only its
    // own range and sends no modification notices, so workers on disjoint ranges of one point set
    // may run at once; after joining them the caller calls OnErrorModify() once. The surface's
    // derived data are to be built before the workers start (one closest-parameter query).
    static uint32_t RegistrationThread(void* data);

    CPointSet_Cache Cache;
    CPointSet_Analyse Analyse;
    CPointSet_Create Create;
    CPointSet_Debug Debug;
    CPointSet_Extract Extract;
    CPointSet_Merge Merge;
    CPointSet_Modify Modify;
    CPointSet_Segment Segment;

protected:
    // A new listed point set (next name, locked by its creator) holding a copy of this one.
    CRealEntity* Copy() override;

private:
    void Init();
    void Free() {}
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CPointSet, "class VUZ::CPointSet")
