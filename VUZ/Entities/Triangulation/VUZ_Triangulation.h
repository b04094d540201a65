// The triangulation entity: mesh data, a cache of derived values and four derived tables.
// This cut holds construction, the derived data and the index conversion; the operation families,
// copying and the model-file blocks come with the triangulation operations.
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangulation_Base.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

class CTriangulation;
extern template class VUZ_API CParallelLinkListHeader<CTriangulation>;
extern template class VUZ_API CParallelLinkListElement<CTriangulation>;

class VUZ_API CTriangulation : public CTriangulation_Base,
                               public CRenderCallbacks<CTriangulation>,
                               public CParallelLinkListElement<CTriangulation> {
public:
    // Every entity list, the current layer, the triangulation list; "Triangulation-%.3d"; locked
    // by its creator; render type 3.
    CTriangulation();
    // Only the given triangulation list (none for null), on no layer, without a name.
    explicit CTriangulation(CParallelLinkListHeader<CTriangulation>* header);
    CTriangulation(const CTriangulation&) = delete;
    CTriangulation& operator=(const CTriangulation&) = delete;
    ~CTriangulation() override;

    // Empties the mesh and its derived data; name, lists and lock stay, render type 3.
    void Reset();

    void Transform(const CMatrix4& m) override;
    CPoint3f GetCenMass() override { return Cache.GetCenMass(); }
    CPoint3f GetMin() override { return Cache.GetMin(); }
    CPoint3f GetMax() override { return Cache.GetMax(); }
    CErrorStats* GetErrorStats() const override;
    void Render() override { CRenderCallbacks<CTriangulation>::Static(this); }
    void RenderMoving() override { CRenderCallbacks<CTriangulation>::Moving(this); }
    // The triangulation block parser is not part of this cut: both give reason 25.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;
    // Accepts 2, 3 and 4.
    bool SetRenderType(ERenderType type) override;
    void Properties(bool full) const override;
    using CTriangulation_Base::Properties;

    // Every triangle, then the two neighbourhood tables, between addresses and indices. Only the
    // triangles that existed at ConvertPointersToIndex come back: records appended in between stay
    // as they were made.
    void ConvertPointersToIndex() const override;
    void ConvertIndexToPointers() const override;

    // Index of a point (triangle) of this mesh given its address; reason 5 ("index") otherwise.
    int PointIndexOf(const CPoint3f* p) const;
    int TriangleIndexOf(const CTriangle* t) const;

    CTriangulation_Cache Cache;
    CPtsToPts PtsToPts;
    CPtsToTris PtsToTris;
    CTrisCoM TrisCoM;
    CTrisNms TrisNms;

private:
    void Init();

    mutable int m_iIndexFormTris; // triangles in index form; -1 outside the conversion window
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CTriangulation, "class VUZ::CTriangulation")
