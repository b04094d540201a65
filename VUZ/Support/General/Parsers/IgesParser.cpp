#include "VUZ/Support/General/Parsers/IgesParser.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Support/General/Parsers/IgesParser_IMP.h"
#include "VUZ/Utils/VUZ_ClassicNumbers.h"

namespace VUZ {

CIgesParser::CIgesParser() : m_pIMP(nullptr)
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::CIgesParser")
    Init();
    VUZ_FRAME_END
}

CIgesParser::~CIgesParser()
{
    Free();
}

void CIgesParser::Init()
{
    m_pIMP = new CIgesParser_IMP();
}

void CIgesParser::Free()
{
    delete m_pIMP;
    m_pIMP = nullptr;
}

void CIgesParser::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::Reset")
    Free();
    Init();
    VUZ_FRAME_END
}

bool CIgesParser::ImportIGS(const char* path)
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::ImportIGS")
    const CClassicNumbers classic;
    return m_pIMP->ImportIGS(path);
    VUZ_FRAME_END
}

int CIgesParser::GetCountImportCrv() const
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::GetCountImportCrv")
    return m_pIMP->m_ImportCurves.Count();
    VUZ_FRAME_END
}

int CIgesParser::GetCountImportSrf() const
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::GetCountImportSrf")
    return m_pIMP->m_ImportSurfaces.Count();
    VUZ_FRAME_END
}

CNURBS_Curve* CIgesParser::PopCrv()
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::PopCrv")
    return m_pIMP->m_ImportCurves.PopFront();
    VUZ_FRAME_END
}

CNURBS_Surface* CIgesParser::PopSrf()
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::PopSrf")
    return m_pIMP->m_ImportSurfaces.PopFront();
    VUZ_FRAME_END
}

bool CIgesParser::ExportIGS(const char* path, const CZPK_ObjectList<CNURBS_Surface>& surfaces,
                            const CZPK_ObjectList<CNURBS_Curve>& curves)
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::ExportIGS")
    const CClassicNumbers classic;
    return m_pIMP->ExportIGS(path, surfaces, curves);
    VUZ_FRAME_END
}

bool CIgesParser::ExportIGS(const char* path)
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::ExportIGS")
    const CClassicNumbers classic;
    const bool ok = m_pIMP->ExportIGS(path, m_pIMP->m_ExportSurfaces, m_pIMP->m_ExportCurves);
    m_pIMP->Reset();
    return ok;
    VUZ_FRAME_END
}

namespace {
// Borrowed by the export queue once it is exactly of the queue's class.
template <class T, class IsExactly>
void Push(CZPK_ObjectList<T>& queue, T* entity, IsExactly isExactly, const char* func, const char* param)
{
    if (!entity)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, param, "Null Pointer");
    if (!isExactly(entity))
        VUZ_THROW_P(ZPK_INVALID_POINTER, func, param, "Invalid Pointer");
    queue.Add(entity, OBJLIST_KEEP);
}
} // namespace

void CIgesParser::PushCrv(CNURBS_Curve* pCrv)
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::PushCrv")
    Push(m_pIMP->m_ExportCurves, pCrv, &IsCNURBS_Curve, vuz_frame_name_, "pCrv");
    VUZ_FRAME_END
}

void CIgesParser::PushSrf(CNURBS_Surface* pSrf)
{
    VUZ_FRAME_BEGIN("VUZ::CIgesParser::PushSrf")
    Push(m_pIMP->m_ExportSurfaces, pSrf, &IsCNURBS_Surface, vuz_frame_name_, "pSrf");
    VUZ_FRAME_END
}

} // namespace VUZ
