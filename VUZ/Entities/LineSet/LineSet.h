// The line-set entity: segments with per-line normals, a cache of centre and extent, the render
// hooks and the operation families.
#pragma once

#include "VUZ/Entities/LineSet/Cache/LineSet_Cache.h"
#include "VUZ/Entities/LineSet/Create/LineSet_Create.h"
#include "VUZ/Entities/LineSet/Debug/LineSet_Debug.h"
#include "VUZ/Entities/LineSet/Extract/LineSet_Extract.h"
#include "VUZ/Entities/LineSet/Merge/LineSet_Merge.h"
#include "VUZ/Entities/LineSet/Modify/LineSet_Modify.h"
#include "VUZ/Structures/LineSet/VUZ_LineSet_Base.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

class CLineSet;
VUZ_EXTERN_CLASS_LIST(CLineSet);
extern template class VUZ_API CRenderCallbacks<CLineSet>;

class VUZ_API CLineSet : public CLineSet_Base,
                         public CRenderCallbacks<CLineSet>,
                         public CParallelLinkListElement<CLineSet> {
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

    // Colour of one line; an index outside the lines gives ZPK_INDEX_OUT_OF_RANGE and changes nothing.
    void SetColour(int index, float r, float g, float b);
    void SetColour(int index, CPoint3f rgb) { SetColour(index, rgb.x, rgb.y, rgb.z); }

    // The class-wide name counter back to 0.
    static void ResetEntityNumber() { CParallelLinkListElement<CLineSet>::ResetEntityNumber(); }

    void Transform(const CMatrix4& m) override;
    CPoint3f GetCenMass() override { return Cache.GetCenMass(); }
    CPoint3f GetMin() override { return Cache.GetMin(); }
    CPoint3f GetMax() override { return Cache.GetMax(); }
    CErrorStats* GetErrorStats() const override { return nullptr; }
    void Render() override { CRenderCallbacks<CLineSet>::Static(this); }
    void RenderMoving() override { CRenderCallbacks<CLineSet>::Moving(this); }
    // Through the line-set object parser.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;
    // Accepts only 3.
    bool SetRenderType(ERenderType type) override;
    // "Lineset properties:-", then the common entity block.
    void Properties(bool full) const override;
    using CLineSet_Base::Properties;

    CLineSet_Cache Cache;
    CLineSet_Create Create;
    CLineSet_Debug Debug;
    CLineSet_Extract Extract;
    CLineSet_Merge Merge;
    CLineSet_Modify Modify;

protected:
    // A line set makes no copy of itself this way.
    CRealEntity* Copy() override { return nullptr; }

private:
    void Init();
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CLineSet, "class VUZ::CLineSet")
