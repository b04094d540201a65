// The line-set entity: segments with per-line normals, a cache of centre and extent, and the
// render hooks. This cut holds construction, copy, reset, transform and the cached measures; the
// operation families and the model-file blocks come with the line-set operations.
#pragma once

#include "VUZ/Entities/LineSet/Cache/LineSet_Cache.h"
#include "VUZ/Structures/LineSet/VUZ_LineSet_Base.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

class CLineSet;
extern template class VUZ_API CParallelLinkListHeader<CLineSet>;
extern template class VUZ_API CParallelLinkListElement<CLineSet>;

class VUZ_API CLineSet : public CLineSet_Base, public CRenderCallbacks<CLineSet>, public CParallelLinkListElement<CLineSet> {
public:
    // Every entity list, the current layer, the line-set list; "Lines-%.3d"; locked by its creator.
    CLineSet();
    // As the default form, but in the given line-set list (none for null).
    explicit CLineSet(CParallelLinkListHeader<CLineSet>* header);
    // As the default form, then a copy of the other's lines.
    CLineSet(const CLineSet& other);
    CLineSet& operator=(const CLineSet& other);
    ~CLineSet() override;

    // Both arrays emptied; the cache reset; render type 3.
    void Reset();
    // The other's segments (points, colours, end values); normals stay (0, 0, 0).
    void Copy(const CLineSet& other);

    void Transform(const CMatrix4& m) override;
    CPoint3f GetCenMass() override { return Cache.GetCenMass(); }
    CPoint3f GetMin() override { return Cache.GetMin(); }
    CPoint3f GetMax() override { return Cache.GetMax(); }
    CErrorStats* GetErrorStats() const override { return nullptr; }
    void Render() override { CRenderCallbacks<CLineSet>::Static(this); }
    void RenderMoving() override { CRenderCallbacks<CLineSet>::Moving(this); }
    // The line-set block parser is not part of this cut: both give reason 25.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;
    // Accepts only 3.
    bool SetRenderType(ERenderType type) override;

    CLineSet_Cache Cache;

private:
    void Init();
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CLineSet, "class VUZ::CLineSet")
