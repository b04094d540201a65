/*
 * Gives the transform entity its construction, its place in the transform list and neutral answers
 * to the geometric calls of a real entity.
 */
#include "VUZ/Entities/Transform/VUZ_Transform.h"

#include "VUZ/Misc/VUZ_Exception.h"

namespace VUZ {

// These match the extern template declarations in the header, which keep other units from
// instantiating the list code themselves; without them the members would be unresolved at link
// time.
template class CParallelLinkListHeader<CTransform>;
template class CParallelLinkListElement<CTransform>;

namespace {
CPoint3f Marker() { return CPoint3f(1.0e12f, 1.0e12f, 1.0e12f); }
} // namespace

// Linking is deferred until the name is set, so the transform list receives an element that
// already has its name. The number is padded to three digits: 7 gives Transform-007 and 1234 gives
// Transform-1234.
CTransform::CTransform()
    : CRealEntity(), CParallelLinkListElement<CTransform>(&CParallelLinkListElement<CTransform>::m_GlobalListHeader,
                                                          CParallelLinkListElement<CTransform>::DeferLink{})
{
    CZPK_String name;
    name.Format("Transform-%.3d", CParallelLinkListElement<CTransform>::GetNextEntityNumber());
    SetDefaultName(name);
    CParallelLinkListElement<CTransform>::LinkToList();
}

CTransform::CTransform(CParallelLinkListHeader<CTransform>* header)
    : CRealEntity(nullptr), CParallelLinkListElement<CTransform>(header, CParallelLinkListElement<CTransform>::DeferLink{})
{
    CParallelLinkListElement<CTransform>::LinkToList();
}

CTransform::~CTransform() = default;

void CTransform::Transform(const CMatrix4&) {}
CPoint3f CTransform::GetCenMass() { return Marker(); }
CPoint3f CTransform::GetMin() { return Marker(); }
CPoint3f CTransform::GetMax() { return Marker(); }
void CTransform::Render() {}
void CTransform::RenderMoving() {}

void CTransform::ImportVUV(std::istream&, sVUV_IndexBlock&, int)
{
    VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CTransform::ImportVUV");
}

void CTransform::ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int)
{
    VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CTransform::ExportVUV");
}

void CTransform::Scale(double, double, double) {}
void CTransform::Translate(double, double, double) {}

} // namespace VUZ
