// Rigid and affine moves of a surface, the normal flip and the registrations onto points and
// triangulations and other surfaces. The moves open no frame: the matrix's exceptions reach the
// caller as thrown, before the surface is touched.
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify_Lines.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

VUZ_DEFINE_MODIFY_TRANSFORMS_UNFRAMED(CNURBS_Surface_Modify, m_surface)

namespace {

// The filled working points registered to the target; the surface then moves by the accumulated
// matrix, or by its inverse when the points were registered to the surface itself.
void RegisterPoints(CNURBS_Surface& surface, CPointSet& points, const CNURBS_Surface& target, bool invert,
                    int iterations, CMatrix4* pMatrix, double max_distance)
{
    points.Modify.MakeBasic();
    CMatrix4 m;
    points.Modify.RegisterToSurface(target, iterations, &m, max_distance);
    if (invert)
        m.Invert();
    surface.Transform(m);
    if (pMatrix)
        *pMatrix = m;
}

} // namespace

void CNURBS_Surface_Modify::FlipNormals()
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("FlipNormals"))
    m_surface.Validate();
    m_surface.SetNormalsReversed(!m_surface.IsNormalsReversed());
    m_surface.Cache.Reset();
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::RegisterToPoints(const CPointSet& points, int iterations, CMatrix4* pMatrix,
                                             double max_distance)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("RegisterToPoints"))
    Working<CPointSet> work;
    work->Copy(points);
    RegisterPoints(m_surface, *work, m_surface, true, iterations, pMatrix, max_distance);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::RegisterToSurface(const CNURBS_Surface& other, int iterations, CMatrix4* pMatrix,
                                              double max_distance)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("RegisterToSurface"))
    Working<CPointSet> work;
    m_surface.Extract.RegistrationPointMesh(work.Get());
    RegisterPoints(m_surface, *work, other, false, iterations, pMatrix, max_distance);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::RegisterToTriangulation(const CTriangulation& triangulation, int iterations,
                                                    CMatrix4* pMatrix, double max_distance)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("RegisterToTriangulation"))
    Working<CPointSet> work;
    triangulation.Extract.Vertices(work.Get());
    RegisterPoints(m_surface, *work, m_surface, true, iterations, pMatrix, max_distance);
    VUZ_FRAME_END
}

namespace {
// Where this file's one-step frames say they are.
constexpr CFrameSite kSite = VUZ_FRAME_SITE;
} // namespace

void CNURBS_Surface_Modify::MatchEdgePosition(CNURBS_Surface*)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::MatchEdgePosition">(
        kSite, [&] { Output.Warning("MatchEdgePosition is not supported; nothing changed"); });
}

} // namespace VUZ
