#include "VUZ/Viewport/VUZ_ScrollBarViews.h"

#include <cmath>
#include <cstdarg>
#include <initializer_list>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_PointOperations.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_ScrollBars.h"
#include "VUZ/Window/VUZ_Window.h"

namespace VUZ {

namespace {

constexpr short kShown = 0;
constexpr short kHidden = 1;
constexpr short kBefore = 2;
constexpr unsigned long kPointsAndStatus = 0x201;

CZPK_ScrollBars& Bars()
{
    return Window.GetScrollBars();
}

// A bar that is not there reads as its start.
int BarPos(CZPK_ScrollBars::Bar bar)
{
    const int p = Bars().GetScrollPos(bar);
    return p < 0 ? 0 : p;
}

void CreateBars(std::initializer_list<CZPK_ScrollBars::Bar> bars)
{
    for (CZPK_ScrollBars::Bar bar : bars)
        Bars().CreateScroll(bar);
}

// Posted: the destructors run inside the entity-access section.
void DeleteBars(std::initializer_list<CZPK_ScrollBars::Bar> bars)
{
    for (CZPK_ScrollBars::Bar bar : bars)
        Bars().DeleteScroll(bar);
}

// The one selected entity of the kind, or null after the tool's refusal.
template <class T>
T* OneSelected(const char* kind)
{
    CEntityListSelected<T> selected;
    if (selected.Size() != 1) {
        Output.ShowText("This routine requires one selected %s - routine exiting", kind);
        return nullptr;
    }
    return selected[0];
}

// The start of a tool on one entity: the entity, with the tool's bars shown; null after the
// refusal, with no bar made.
template <class T>
T* Claim(const char* kind, std::initializer_list<CZPK_ScrollBars::Bar> bars, bool* barsCreated)
{
    T* entity = OneSelected<T>(kind);
    if (entity) {
        CreateBars(bars);
        *barsCreated = true;
    }
    return entity;
}

// A bar callback acts only while a tool of its class is current, pinned so that no end runs
// meanwhile; a change that arrives after the end finds none.
template <class Tool>
class CCurrentTool {
public:
    explicit operator bool() const { return dynamic_cast<Tool*>(m_pin.Get()) != nullptr; }

private:
    COperationPin m_pin;
};

// The line of text at the top of the view.
__attribute__((format(printf, 1, 2))) void Annotate(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CZPK_String text;
    text.FormatV(format, args);
    va_end(args);
    Output.SetAnnotationText(text);
}

// A vector of length zero: the renderer draws its point.
CVector* NewMarker(const CPoint3f& at)
{
    auto* marker = new CVector;
    marker->SetName("");
    marker->m_Direction = CPoint3d(0.0);
    marker->m_dMagnitude = 0.0;
    marker->m_Origin = CPoint3d(at);
    marker->UnlockIfCreator();
    return marker;
}

void MoveMarker(CVector* marker, const CPoint3f& to)
{
    detail::EntityAccessGuard lock; // the render thread draws the marker
    if (marker)
        marker->m_Origin = CPoint3d(to);
}

void DestroyMarker(CVector** marker)
{
    detail::EntityAccessGuard lock;
    delete *marker;
    *marker = nullptr;
}

// Made at the first click.
void AddExtracted(CPointSet** extracted, const CPoint3f& point)
{
    if (!*extracted) {
        *extracted = new CPointSet;
        (*extracted)->SetRenderSize(4.0f);
        (*extracted)->UnlockIfCreator();
    }
    {
        // The set is drawn by the render thread under this lock while it grows.
        detail::EntityAccessGuard lock;
        (*extracted)->Modify.AddPoint(point, false);
    }
    Viewport.RequestRedraw();
}

// Single precision, as the bar's parameter is shown.
float AlongRange(double start, double range, int position)
{
    return static_cast<float>(start) + static_cast<float>(range) * static_cast<float>(position) / 1000.0f;
}

} // namespace

// ---- part of a point set ----

CPointSet* CPointsViewPartOf::s_pPointSet = nullptr;

CPointsViewPartOf::CPointsViewPartOf()
{
    s_pPointSet = nullptr;
}

void CPointsViewPartOf::Start()
{
    CPointSet* pointSet = Claim<CPointSet>("point set", {CZPK_ScrollBars::H0, CZPK_ScrollBars::V0}, &m_bBarsCreated);
    if (!pointSet) {
        DeleteSelf(false);
        return;
    }
    s_pPointSet = pointSet;
    for (int s = 0; s < pointSet->GetNumSec(); ++s) {
        CPointSet_Section& section = pointSet->GetSection(s);
        section.CheckSpace(section.GetNumPts(), kPointsAndStatus);
    }
    Bars().InstallH0CallBack(&OnH0Scroll);
    Bars().InstallV0CallBack(&OnV0Scroll);
    Bars().SetH0ScrollPos(500);
    Bars().SetV0ScrollPos(500);
    OnV0Scroll(500);
    Output.ShowText("Drag the scroll bars to alter the number of points rendered - press escape when done.");
}

void CPointsViewPartOf::OnH0Scroll(int position)
{
    CCurrentTool<CPointsViewPartOf> current;
    if (!current)
        return;
    Bars().SetH0ScrollPos(position);
    OnV0Scroll(BarPos(CZPK_ScrollBars::V0));
}

void CPointsViewPartOf::OnV0Scroll(int position)
{
    CCurrentTool<CPointsViewPartOf> current;
    CPointSet* pointSet = s_pPointSet;
    if (!current || !pointSet)
        return;
    Bars().SetV0ScrollPos(position);
    const float shown = static_cast<float>(BarPos(CZPK_ScrollBars::H0)) / 1000.0f;
    const float start = (1.0f - shown) * static_cast<float>(position) / 1000.0f;
    const double n = pointSet->GetNumPts();
    const int first = static_cast<int>(n * start);
    const int last = static_cast<int>(n * shown + first);
    {
        // The render thread reads the statuses inside this section.
        detail::EntityAccessGuard guard;
        int k = 0;
        for (int s = 0; s < pointSet->GetNumSec(); ++s) {
            CPointSet_Section& section = pointSet->GetSection(s);
            if (!section.get_Sta()) {
                k += section.GetNumPts();
                continue;
            }
            for (int i = 0; i < section.GetNumPts(); ++i, ++k)
                section.set_Sta(i, k < first ? kBefore : (k > last ? kHidden : kShown));
        }
    }
    Annotate("Viewing point number %d to point number %d", first + 1, last + 1);
    Viewport.RequestRedraw();
}

CPointsViewPartOf::~CPointsViewPartOf()
{
    if (m_bBarsCreated)
        DeleteBars({CZPK_ScrollBars::H0, CZPK_ScrollBars::V0});
    if (s_pPointSet) {
        detail::EntityAccessGuard guard;
        SetAllStatuses(s_pPointSet, kShown);
        s_pPointSet = nullptr;
    }
    Output.SetAnnotationText("");
}

// ---- part of a triangulation ----

CTriangulation* CTrianglesViewPartOf::s_pTriangulation = nullptr;
int32_t CTrianglesViewPartOf::s_iFirst = 0;
int32_t CTrianglesViewPartOf::s_iLast = 0;

namespace {

// trunc(count * position / 1000), without an integer division.
int32_t IndexAt(int count, int position)
{
    return static_cast<int32_t>(static_cast<double>(count) * position / 1000.0);
}

} // namespace

CTrianglesViewPartOf::CTrianglesViewPartOf()
{
    s_pTriangulation = nullptr;
}

void CTrianglesViewPartOf::Start()
{
    CTriangulation* triangulation = Claim<CTriangulation>(
        "triangulation", {CZPK_ScrollBars::H0, CZPK_ScrollBars::H1, CZPK_ScrollBars::V0}, &m_bBarsCreated);
    if (!triangulation) {
        DeleteSelf(false);
        return;
    }
    s_pTriangulation = triangulation;
    Bars().InstallH0CallBack(&OnH0Scroll);
    Bars().InstallH1CallBack(&OnH1Scroll);
    Bars().InstallV0CallBack(&OnV0Scroll);
    Bars().SetH0ScrollPos(500);
    Bars().SetH1ScrollPos(500);
    Bars().SetV0ScrollPos(500);
    s_iFirst = s_iLast = IndexAt(triangulation->GetNumTris(), 500);
    OnV0Scroll(500);
    Output.ShowText("Drag the scroll bars to alter the number of triangles rendered - press escape when done.");
}

void CTrianglesViewPartOf::OnH0Scroll(int position)
{
    MoveBound(&s_iFirst, position);
}

void CTrianglesViewPartOf::OnH1Scroll(int position)
{
    MoveBound(&s_iLast, position);
}

void CTrianglesViewPartOf::MoveBound(int32_t* bound, int position)
{
    CCurrentTool<CTrianglesViewPartOf> current;
    if (!current || !s_pTriangulation)
        return;
    *bound = IndexAt(s_pTriangulation->GetNumTris(), position);
    OnV0Scroll(BarPos(CZPK_ScrollBars::V0));
}

void CTrianglesViewPartOf::OnV0Scroll(int position)
{
    CCurrentTool<CTrianglesViewPartOf> current;
    CTriangulation* triangulation = s_pTriangulation;
    if (!current || !triangulation)
        return;
    const int first = s_iFirst, last = s_iLast;
    const int shownTo = static_cast<int>(static_cast<double>(last - first) * position / 1000.0 + first);
    const int n = triangulation->GetNumTris();
    {
        // The render thread reads the flags inside this section.
        detail::EntityAccessGuard guard;
        CTriangle* tris = triangulation->get_Tris();
        for (int i = 0; i < n; ++i)
            tris[i].set_flag(first <= i && i <= shownTo);
    }
    Annotate("Viewing triangle number %d to triangle number %d", first + 1, last + 1);
    Viewport.RequestRedraw();
}

CTrianglesViewPartOf::~CTrianglesViewPartOf()
{
    if (m_bBarsCreated)
        DeleteBars({CZPK_ScrollBars::H0, CZPK_ScrollBars::H1, CZPK_ScrollBars::V0});
    if (s_pTriangulation) {
        detail::EntityAccessGuard guard;
        s_pTriangulation->Modify.SetAllFlags(true);
        s_pTriangulation = nullptr;
    }
    Output.SetAnnotationText("");
}

// ---- cross section of a triangulation ----

sViewSlab::sViewSlab(const CPoint3f& lo, const CPoint3f& hi, const CPoint3f& n, int divisor, int position)
    : normal(n)
{
    const CPoint3f extent = hi - lo;
    const float d = extent.Mag();
    // A divisor of 0 gives an unbounded half thickness (or an unordered one for a single point).
    halfThickness = d / static_cast<float>(divisor);
    const CPoint3f centre = lo + extent * 0.5f;
    const float along = d * 0.5f * static_cast<float>(500 - position) / 500.0f;
    point = centre + normal * along;
}

bool sViewSlab::Shows(const CPoint3f& p) const
{
    const float t = std::fabs(static_cast<float>(CIntersect::LineParameterOfPoint(p, point, normal)));
    return !(halfThickness < t);
}

CTriangulation* CTrianglesViewCrossSection::s_pTriangulation = nullptr;
CPoint3f CTrianglesViewCrossSection::s_normal(0.0f, 0.0f, -1.0f);
int32_t CTrianglesViewCrossSection::s_iDivisor = 200;

CTrianglesViewCrossSection::CTrianglesViewCrossSection()
{
    s_pTriangulation = nullptr;
    s_iDivisor = 200;
}

void CTrianglesViewCrossSection::Start()
{
    CTriangulation* triangulation =
        Claim<CTriangulation>("triangulation", {CZPK_ScrollBars::H0, CZPK_ScrollBars::V0}, &m_bBarsCreated);
    if (!triangulation) {
        DeleteSelf(false);
        return;
    }
    s_pTriangulation = triangulation;
    Bars().InstallH0CallBack(&OnH0Scroll);
    Bars().InstallV0CallBack(&OnV0Scroll);
    // Taken once: later turns of the view leave the slab where it is.
    s_normal = Viewport.GetOrientation().GetNormalToScreen();
    Bars().SetH0ScrollPos(500);
    OnV0Scroll(500);
    Output.ShowText("Drag the scroll bar to alter the cross-section - press escape when done.");
}

void CTrianglesViewCrossSection::OnH0Scroll(int position)
{
    CCurrentTool<CTrianglesViewCrossSection> current;
    if (!current)
        return;
    s_iDivisor = position;
    OnV0Scroll(BarPos(CZPK_ScrollBars::V0));
}

void CTrianglesViewCrossSection::OnV0Scroll(int position)
{
    CCurrentTool<CTrianglesViewCrossSection> current;
    CTriangulation* triangulation = s_pTriangulation;
    if (!current || !triangulation)
        return;
    const sViewSlab slab(triangulation->GetMin(), triangulation->GetMax(), s_normal, s_iDivisor, position);
    const int count = triangulation->GetNumTris();
    {
        detail::EntityAccessGuard guard; // as the part view above
        CTriangle* tris = triangulation->get_Tris();
        for (int i = 0; i < count; ++i)
            tris[i].set_flag(slab.Shows(triangulation->TrisCoM[i]));
    }
    Viewport.RequestRedraw();
}

CTrianglesViewCrossSection::~CTrianglesViewCrossSection()
{
    if (m_bBarsCreated)
        DeleteBars({CZPK_ScrollBars::H0, CZPK_ScrollBars::V0});
    if (s_pTriangulation) {
        detail::EntityAccessGuard guard;
        s_pTriangulation->Modify.SetAllFlags(true);
        s_pTriangulation = nullptr;
    }
}

// ---- a point on a curve ----

CNURBS_Curve* CCurveViewPoint::s_pCurve = nullptr;
CVector* CCurveViewPoint::s_pMarker = nullptr;

CCurveViewPoint::CCurveViewPoint()
{
    s_pCurve = nullptr;
    s_pMarker = nullptr;
    // After the replacement of the previous operation, with the operation lock released.
    CreateBars({CZPK_ScrollBars::H0});
}

void CCurveViewPoint::Start()
{
    CNURBS_Curve* curve = OneSelected<CNURBS_Curve>("curve");
    if (!curve) {
        DeleteSelf(false);
        return;
    }
    const CPoint3f at = curve->Analyse.ComputePoint(curve->GetStartU());
    s_pCurve = curve;
    s_pMarker = NewMarker(at);
    Bars().InstallH0CallBack(&OnH0Scroll);
    Bars().SetH0ScrollPos(0);
    OnH0Scroll(0);
    Output.ShowText("Drag the scroll bar to move along the curve. Left click to extract a point at the current "
                    "position. Press escape when done.");
}

void CCurveViewPoint::OnH0Scroll(int position)
{
    CCurrentTool<CCurveViewPoint> current;
    CNURBS_Curve* curve = s_pCurve;
    if (!current || !curve)
        return;
    const float u = AlongRange(curve->GetStartU(), curve->GetRangeU(), position);
    MoveMarker(s_pMarker, curve->Analyse.ComputePoint(u));
    Annotate("Viewing point at u=%f ", u);
    Viewport.RequestRedraw();
}

bool CCurveViewPoint::LButtonDown(int, int, CPoint3f, CPoint3f)
{
    if (CNURBS_Curve* curve = s_pCurve) {
        const float u = AlongRange(curve->GetStartU(), curve->GetRangeU(), BarPos(CZPK_ScrollBars::H0));
        AddExtracted(&m_pExtracted, curve->Analyse.ComputePoint(u));
    }
    return false;
}

CCurveViewPoint::~CCurveViewPoint()
{
    DeleteBars({CZPK_ScrollBars::H0});
    s_pCurve = nullptr;
    DestroyMarker(&s_pMarker);
    Output.SetAnnotationText("");
}

// ---- a point on a surface ----

CNURBS_Surface* CSurfaceViewPoint::s_pSurface = nullptr;
CVector* CSurfaceViewPoint::s_pMarker = nullptr;

namespace {

CPoint3f SurfacePointAt(const CNURBS_Surface& surface, int h, int v, float* u, float* w)
{
    *u = AlongRange(surface.GetStartU(), surface.GetEndU() - surface.GetStartU(), h);
    *w = AlongRange(surface.GetStartV(), surface.GetEndV() - surface.GetStartV(), v);
    return surface.Analyse.ComputePointAtUV(*u, *w, nullptr);
}

void ShowSurfacePoint(CNURBS_Surface* surface, CVector* marker, int h, int v)
{
    float u = 0.0f, w = 0.0f;
    MoveMarker(marker, SurfacePointAt(*surface, h, v, &u, &w));
    Annotate("Viewing point at u=%f, v=%f", u, w);
    Viewport.RequestRedraw();
}

} // namespace

CSurfaceViewPoint::CSurfaceViewPoint()
{
    s_pSurface = nullptr;
    s_pMarker = nullptr;
}

void CSurfaceViewPoint::Start()
{
    CNURBS_Surface* surface =
        Claim<CNURBS_Surface>("surface", {CZPK_ScrollBars::H0, CZPK_ScrollBars::V0}, &m_bBarsCreated);
    if (!surface) {
        DeleteSelf(false);
        return;
    }
    const CPoint3f at = surface->Analyse.ComputePointAtUV(surface->GetStartU(), surface->GetStartV(), nullptr);
    s_pSurface = surface;
    s_pMarker = NewMarker(at);
    Bars().InstallH0CallBack(&OnH0Scroll);
    Bars().InstallV0CallBack(&OnV0Scroll);
    Bars().SetH0ScrollPos(0);
    Bars().SetV0ScrollPos(0);
    ShowSurfacePoint(surface, s_pMarker, 0, BarPos(CZPK_ScrollBars::V0));
    Output.ShowText("Drag the scroll bars to move along the surface. Left click to extract a point at the current "
                    "position. Press escape when done.");
}

void CSurfaceViewPoint::OnH0Scroll(int position)
{
    CCurrentTool<CSurfaceViewPoint> current;
    if (current && s_pSurface)
        ShowSurfacePoint(s_pSurface, s_pMarker, position, BarPos(CZPK_ScrollBars::V0));
}

void CSurfaceViewPoint::OnV0Scroll(int position)
{
    CCurrentTool<CSurfaceViewPoint> current;
    if (current && s_pSurface)
        ShowSurfacePoint(s_pSurface, s_pMarker, BarPos(CZPK_ScrollBars::H0), position);
}

bool CSurfaceViewPoint::LButtonDown(int, int, CPoint3f, CPoint3f)
{
    if (CNURBS_Surface* surface = s_pSurface) {
        float u = 0.0f, w = 0.0f;
        const CPoint3f point =
            SurfacePointAt(*surface, BarPos(CZPK_ScrollBars::H0), BarPos(CZPK_ScrollBars::V0), &u, &w);
        AddExtracted(&m_pExtracted, point);
    }
    return false;
}

CSurfaceViewPoint::~CSurfaceViewPoint()
{
    if (m_bBarsCreated)
        DeleteBars({CZPK_ScrollBars::H0, CZPK_ScrollBars::V0});
    s_pSurface = nullptr;
    DestroyMarker(&s_pMarker);
    Output.SetAnnotationText("");
}

} // namespace VUZ
