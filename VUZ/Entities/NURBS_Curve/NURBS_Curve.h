// The NURBS curve entity: curve data, a cache of derived data and the operation families. This cut
// holds construction, copy, reset, transform, the cached measures and the analysis and extraction
// families; the other families and the model-file blocks come with the NURBS operations.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"
#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"
#include "VUZ/Entities/NURBS_Curve/Extract/NURBS_Curve_Extract.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_Curve_Base.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

class CNURBS_Curve;
extern template class VUZ_API CParallelLinkListHeader<CNURBS_Curve>;
extern template class VUZ_API CParallelLinkListElement<CNURBS_Curve>;

class VUZ_API CNURBS_Curve : public CNURBS_Curve_Base,
                             public CRenderCallbacks<CNURBS_Curve>,
                             public CParallelLinkListElement<CNURBS_Curve> {
public:
    // Every entity list, the current layer, the curve list; "Curve-%.3d"; locked by its creator.
    CNURBS_Curve();
    // Only the given curve list (none for null), on no layer, without a name.
    explicit CNURBS_Curve(CParallelLinkListHeader<CNURBS_Curve>* header);
    // As the default form, then a copy of the other's curve data.
    CNURBS_Curve(const CNURBS_Curve& other);
    CNURBS_Curve& operator=(const CNURBS_Curve& other);
    ~CNURBS_Curve() override;

    // Empties the curve and its cache; name, lists and lock stay, render type 3.
    void Reset();
    // Flags, knots and control points of the other.
    void Copy(const CNURBS_Curve& other);

    // Every control point by the matrix, weights and knots kept.
    void Transform(const CMatrix4& m) override;
    CPoint3f GetCenMass() override { return Cache.GetCenMass(); }
    CPoint3f GetMin() override { return Cache.GetMin(); }
    CPoint3f GetMax() override { return Cache.GetMax(); }
    CErrorStats* GetErrorStats() const override { return nullptr; }
    void Render() override { CRenderCallbacks<CNURBS_Curve>::Static(this); }
    void RenderMoving() override { CRenderCallbacks<CNURBS_Curve>::Moving(this); }
    // The curve block parser is not part of this cut: both give reason 25.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;
    // Accepts only 3.
    bool SetRenderType(ERenderType type) override;

    CNURBS_Curve_Cache Cache;
    CNURBS_Curve_Analyse Analyse;
    CNURBS_Curve_Extract Extract;

protected:
    // A new listed curve holding a copy of this one.
    CRealEntity* Copy() override;

private:
    void Init();
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CNURBS_Curve, "class VUZ::CNURBS_Curve")
