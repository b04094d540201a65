// The transform entity. This first cut fills the geometric slots of a real entity: a transform has
// no extent and no centre (the 1e12 marker), draws nothing and is not moved by a matrix.
#pragma once

#include "VUZ/Entities/VUZ_RealEntity.h"

namespace VUZ {

class CTransform;
extern template class VUZ_API CParallelLinkListHeader<CTransform>;
extern template class VUZ_API CParallelLinkListElement<CTransform>;

class VUZ_API CTransform : public CRealEntity, public CParallelLinkListElement<CTransform> {
public:
    // Every entity list, the current layer and the transform list; named "Transform-%.3d".
    CTransform();
    // The given transform list only (none for null), on no layer, without a name.
    explicit CTransform(CParallelLinkListHeader<CTransform>* header);
    CTransform(const CTransform&) = delete;
    CTransform& operator=(const CTransform&) = delete;
    ~CTransform() override;

    void Transform(const CMatrix4& m) override;
    CPoint3f GetCenMass() override;
    CPoint3f GetMin() override;
    CPoint3f GetMax() override;
    void Render() override;
    void RenderMoving() override;
    // The transform block format comes with the transform files; until then both give reason 25.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;

    void Scale(double sx, double sy, double sz);
    void Translate(double tx, double ty, double tz);
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CTransform, "class VUZ::CTransform")
