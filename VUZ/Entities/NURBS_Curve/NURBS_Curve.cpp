#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

template class CParallelLinkListHeader<CNURBS_Curve>;
template class CParallelLinkListElement<CNURBS_Curve>;
template class CRenderCallbacks<CNURBS_Curve>;

namespace {
using ListPart = CParallelLinkListElement<CNURBS_Curve>;
} // namespace

CNURBS_Curve::CNURBS_Curve()
    : CNURBS_Curve_Base(), ListPart(&ListPart::m_GlobalListHeader, ListPart::DeferLink{}), Cache(*this), Analyse(*this),
      Extract(*this)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::CNURBS_Curve")
    Init();
    CZPK_String name;
    name.Format("Curve-%.3d", ListPart::GetNextEntityNumber());
    SetDefaultName(name);
    ListPart::LinkToList();
    VUZ_FRAME_END
}

CNURBS_Curve::CNURBS_Curve(CParallelLinkListHeader<CNURBS_Curve>* header)
    : CNURBS_Curve_Base(static_cast<void*>(nullptr)), ListPart(header, ListPart::DeferLink{}), Cache(*this), Analyse(*this),
      Extract(*this)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::CNURBS_Curve")
    Init();
    ListPart::LinkToList();
    VUZ_FRAME_END
}

CNURBS_Curve::CNURBS_Curve(const CNURBS_Curve& other) : CNURBS_Curve()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::CNURBS_Curve")
    Copy(other);
    VUZ_FRAME_END
}

CNURBS_Curve& CNURBS_Curve::operator=(const CNURBS_Curve& other)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::operator =")
    if (&other != this)
        Copy(other);
    return *this;
    VUZ_FRAME_END
}

CNURBS_Curve::~CNURBS_Curve() = default;

void CNURBS_Curve::Init() { SetRenderType(RENDER_SOLID); }

void CNURBS_Curve::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::Reset")
    CNURBS_Curve_Base::Reset();
    Cache.Reset();
    // The emptied arrays sent no notices.
    Cache.SetModified();
    Init();
    VUZ_FRAME_END
}

void CNURBS_Curve::Copy(const CNURBS_Curve& other)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::Copy")
    if (&other == this)
        return;
    Reset();
    SetClosed(other.IsClosed());
    SetNonRational(other.IsNonRational());
    SetPeriodic(other.IsPeriodic());
    if (other.GetOrder() >= 1 && other.GetNumCtrl() >= 1) {
        CheckSpace(static_cast<unsigned>(other.GetNumCtrl()), static_cast<unsigned>(other.GetOrder()));
        CNURBS_KnotVector& knots = GetKnotVector();
        for (int i = 0; i < other.GetNumKnots(); ++i)
            knots[i] = other.get_Knots(i);
        for (int i = 0; i < other.GetNumCtrl(); ++i)
            set_CtrlPts(i, other.get_CtrlPts(i));
        Cache.OnModify();
    }
    VUZ_FRAME_END
}

CRealEntity* CNURBS_Curve::Copy()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::Copy")
    CNURBS_Curve* copy = new CNURBS_Curve();
    try {
        copy->Copy(*this);
    } catch (...) {
        delete copy;
        throw;
    }
    return copy;
    VUZ_FRAME_END
}

void CNURBS_Curve::Transform(const CMatrix4& m)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::Transform")
    {
        CHaltUpdate halt;
        for (int i = 0; i < GetCtrlPtArray().Count(); ++i) {
            CCtrlPoint& p = get_CtrlPts(i);
            p = p * m;
        }
    }
    Cache.OnModify();
    VUZ_FRAME_END
}

void CNURBS_Curve::ImportVUV(std::istream&, sVUV_IndexBlock&, int)
{
    VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CNURBS_Curve::ImportVUV");
}

void CNURBS_Curve::ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int)
{
    VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CNURBS_Curve::ExportVUV");
}

bool CNURBS_Curve::SetRenderType(ERenderType type)
{
    if (type != RENDER_SOLID)
        return false;
    return CRealEntity::SetRenderType(type);
}

} // namespace VUZ
