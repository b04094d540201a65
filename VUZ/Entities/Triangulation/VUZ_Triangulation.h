// The triangulation entity: mesh data, a cache of derived values, four derived tables and the
// operation families. Corners, neighbours and the rows of the neighbourhood tables are element
// addresses in the entity's own arrays; ConvertPointersToIndex and ConvertIndexToPointers turn
// them into indices and back while the arrays move, are written raw or are checksummed.
#pragma once

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"
#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangulation_Base.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

class CTriangulation;
VUZ_EXTERN_CLASS_LIST(CTriangulation);
extern template class VUZ_API CRenderCallbacks<CTriangulation>;

class VUZ_API CTriangulation : public CTriangulation_Base,
                               public CRenderCallbacks<CTriangulation>,
                               public CParallelLinkListElement<CTriangulation> {
public:
    // Every entity list, the current layer, the triangulation list; "Triangulation-%.3d"; locked
    // by its creator; render type 3.
    CTriangulation();
    // Only the given triangulation list (none for null), on no layer, without a name.
    explicit CTriangulation(CParallelLinkListHeader<CTriangulation>* header);
    // As the default form (next name), then Copy from the other: on no layer afterwards.
    CTriangulation(const CTriangulation& other);
    // Copy from the other unless it is this triangulation.
    CTriangulation& operator=(const CTriangulation& other);
    ~CTriangulation() override;

    // Empties the mesh and its derived data, leaves its layer, default render size and materials,
    // render type 3; name, lists and lock stay.
    void Reset();
    // Makes this a copy of the other's points, extra records, errors and triangles (references
    // turned to this mesh's own elements) with the other's render type; the real-entity part is
    // reset as by Reset, the name stays. Refused with this mesh untouched: an other without points
    // or triangles (ZPK_INVALID_PARAMETER "pOther"), an other whose corners or neighbours lie outside its own
    // arrays (ZPK_PARAMETER_OUT_OF_RANGE "index").
    void Copy(const CTriangulation& other);
    // What Copy refuses this mesh as its source for, thrown as Copy throws it; nothing changes.
    void CheckCopySource() const;
    // Exchanges points, extra records, triangles and errors with the other mesh without moving an
    // element: each mesh's corners and neighbours stay valid in its new owner. Names, lists, render
    // types and switches stay; both meshes' derived data starts over.
    void SwapMesh(CTriangulation& other);

    // Points by the full point transform; centre, extent, triangle centres and normals recomputed
    // on demand. Extra records, errors and the neighbourhood tables stay.
    void Transform(const CMatrix4& m) override;
    CPoint3f GetCenMass() override { return Cache.GetCenMass(); }
    CPoint3f GetMin() override { return Cache.GetMin(); }
    CPoint3f GetMax() override { return Cache.GetMax(); }
    CErrorStats* GetErrorStats() const override;
    void Render() override { CRenderCallbacks<CTriangulation>::Static(this); }
    void RenderMoving() override { CRenderCallbacks<CTriangulation>::Moving(this); }
    // Through the triangulation object parser.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;
    // Accepts 2, 3 and 4.
    bool SetRenderType(ERenderType type) override;
    // The same four lines whatever the flag.
    void Properties(bool full) const override;
    using CTriangulation_Base::Properties;

    // Every triangle, then the two neighbourhood tables, between addresses and indices. Only the
    // triangles that existed at ConvertPointersToIndex come back: records appended in between stay
    // as they were made. A table that cannot be converted is emptied (it refills from the
    // triangles) and the failure raised; the triangles are in address form again by then.
    void ConvertPointersToIndex() const override;
    void ConvertIndexToPointers() const override;

    CTriangulation_Cache Cache;
    CPtsToPts PtsToPts;
    CPtsToTris PtsToTris;
    CTrisCoM TrisCoM;
    CTrisNms TrisNms;
    CTriangulation_Analyse Analyse;
    CTriangulation_Create Create;
    CTriangulation_Extract Extract;
    CTriangulation_Modify Modify;
    CTriangulation_Merge Merge;
    CTriangulation_Segment Segment;
    CTriangulation_Debug Debug;

protected:
    // A new listed triangulation (next name, locked by its creator) copied from this one.
    CRealEntity* Copy() override;

private:
    void Init();

    mutable int m_iIndexFormTris; // triangles in index form; -1 outside the conversion window
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CTriangulation, "class VUZ::CTriangulation")
