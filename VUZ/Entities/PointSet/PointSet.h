// The point-set entity: sections of points with per-point data, a cache of derived values and the
// render hooks. This cut holds construction, copy, reset, transform and the cached measures; the
// operation families and the model-file blocks come with the point-set operations.
#pragma once

#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Base.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

class CPointSet;
extern template class VUZ_API CParallelLinkListHeader<CPointSet>;
extern template class VUZ_API CParallelLinkListElement<CPointSet>;

class VUZ_API CPointSet : public CPointSet_Base, public CRenderCallbacks<CPointSet>, public CParallelLinkListElement<CPointSet> {
public:
    // Every entity list, the current layer, the point-set list; "Points-%.3d"; locked by its
    // creator; render type 0.
    CPointSet();
    // Only the given point-set list (none for null), on no layer, without a name.
    explicit CPointSet(CParallelLinkListHeader<CPointSet>* header);
    // As the default form, one section of the n points.
    CPointSet(int n, const CPoint3f* pts);
    // As the default form, then a copy of the other's point data.
    CPointSet(const CPointSet& other);
    CPointSet& operator=(const CPointSet& other);
    ~CPointSet() override;

    // Empties the point data; name, lists and lock stay, render type 0. The cache stays connected.
    void Reset();
    // Replaces the point data by a copy of the other's; the cache stays connected.
    void Copy(const CPointSet& other);

    // Points by the full point transform, normals by its directional part (renormalised).
    void Transform(const CMatrix4& m) override;
    CPoint3f GetCenMass() override { return Cache.GetCenMass(); }
    CPoint3f GetMin() override { return Cache.GetMin(); }
    CPoint3f GetMax() override { return Cache.GetMax(); }
    CErrorStats* GetErrorStats() const override;
    void Render() override { CRenderCallbacks<CPointSet>::Static(this); }
    void RenderMoving() override { CRenderCallbacks<CPointSet>::Moving(this); }
    // The point-set block parser is not part of this cut: both give reason 25.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;
    // Accepts 0, 1 and 5.
    bool SetRenderType(ERenderType type) override;

    CPointSet_Cache Cache;

protected:
    // A new listed point set holding a copy of this one.
    CRealEntity* Copy() override;

private:
    void Init();
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CPointSet, "class VUZ::CPointSet")
