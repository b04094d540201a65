#include "VUZ/Viewport/VUZ_ModifyByControlMesh.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

namespace VUZ {

namespace {

// The one selected entity of the class handed to build while the snapshot holds it; false after
// the refusal message.
template <class T, class Build>
bool StartOnOne(const char* refusal, Build build)
{
    CEntityListSelected<T> selected;
    if (selected.Size() != 1 || !selected[0]) {
        Output.ShowText("%s", refusal);
        return false;
    }
    T* entity = selected[0];
    // Clicks in the view are to pick the control-point sets, never the entity.
    entity->SetSelected(false);
    entity->SetSelectable(false);
    build(entity);
    return true;
}

// One unnamed, unlocked set of one point, drawn large enough to pick.
CPointSet* MakeControlSet(float x, float y, float z)
{
    auto* set = new CPointSet;
    set->SetName("");
    set->Modify.AddPoint(x, y, z, false);
    set->SetRenderSize(5.0f);
    set->UnlockIfCreator();
    return set;
}

// The position of a control-point set; false for a set that lost its point.
bool SetPosition(const CPointSet* set, CPoint3f* p)
{
    const CPointSet_Section* head = set ? set->GetHead() : nullptr;
    if (!head || head->GetNumPts() == 0)
        return false;
    *p = head->get_Pts(0);
    return true;
}

// Every end: the sets go (not to the recycle layer) and the entity is given back as it was taken.
void ReleaseControlSets(CPointSet* const* sets, int count, CRealEntity* entity)
{
    for (int i = 0; i < count; ++i) {
        detail::EntityAccessGuard access;
        delete sets[i];
    }
    if (entity) {
        entity->SetSelectable(true);
        entity->SetSelected(true);
    }
}

int StoredCount(const CNURBS_Curve* curve)
{
    const int n = curve->GetNumCtrl(), stored = curve->GetCtrlPtArray().Count();
    return n < 0 ? 0 : (n < stored ? n : stored);
}

// Every mouse move: the write-back inside the entity-access section (no other thread sees a
// half-copied net), then a redraw; the move goes on to the viewport.
template <class Write>
bool WriteBack(bool active, Write write)
{
    if (!active)
        return true;
    {
        detail::EntityAccessGuard access;
        write();
    }
    Viewport.RequestRedraw();
    return true;
}

} // namespace

// ---- curve ----

void CCurveModifyByControlMesh::Start()
{
    const bool started = StartOnOne<CNURBS_Curve>("This routine requires one selected curve - routine exiting",
                                                  [this](CNURBS_Curve* curve) {
        m_pCurve = curve;
        // The stored points: an unsized curve's count from its knots (order -1) reads 1.
        const int count = StoredCount(curve);
        Alloc1D(m_ppCtrlSets, count > 0 ? count : 0);
        for (int i = 0; i < count; ++i) {
            const CPoint3d p = curve->get_CtrlPts(i).GetCartesianPt();
            m_ppCtrlSets[i] = MakeControlSet(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
            m_iNumCtrl = i + 1;
        }
        m_bActive = true;
        Output.ShowText("Please modify the curve - right click when done");
    });
    if (!started)
        DeleteSelf(false);
}

bool CCurveModifyByControlMesh::MouseMove(int, int, CPoint3f, CPoint3f)
{
    return WriteBack(m_bActive, [this] {
        const int stored = StoredCount(m_pCurve);
        const int count = m_iNumCtrl < stored ? m_iNumCtrl : stored;
        for (int i = 0; i < count; ++i) {
            CPoint3f p;
            if (!SetPosition(m_ppCtrlSets[i], &p))
                continue;
            CCtrlPoint& c = m_pCurve->get_CtrlPts(i);
            const double w = c.get_w();
            c = CCtrlPoint(p.x * w, p.y * w, p.z * w, w);
        }
        m_pCurve->Cache.Reset();
    });
}

CCurveModifyByControlMesh::~CCurveModifyByControlMesh()
{
    ReleaseControlSets(m_ppCtrlSets, m_iNumCtrl, m_pCurve);
    if (m_ppCtrlSets)
        Free1D(m_ppCtrlSets);
    Viewport.RequestRedraw();
}

// ---- surface ----

void CSurfaceModifyByControlMesh::Start()
{
    const bool started = StartOnOne<CNURBS_Surface>("Can only act on one surface at a time",
                                                    [this](CNURBS_Surface* surface) {
        m_pSurface = surface;
        const int nu = surface->GetNumCtrlU(), nv = surface->GetNumCtrlV();
        const int count = nu > 0 && nv > 0 ? nu * nv : 0;
        m_CtrlSets.CheckSpace(count);
        for (int i = 0; i < count; ++i)
            m_CtrlSets[i] = nullptr;
        // As stored: the surface editor does not divide by the weight.
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                const CCtrlPoint& c = surface->get_CtrlPts(i, j);
                m_CtrlSets[i * nv + j] = MakeControlSet(static_cast<float>(c.get_x()), static_cast<float>(c.get_y()),
                                                        static_cast<float>(c.get_z()));
            }
        m_iNumCtrl = count;
        m_bActive = true;
        Output.ShowText("Please modify the surface - right click when done");
    });
    if (!started)
        DeleteSelf(false);
}

bool CSurfaceModifyByControlMesh::MouseMove(int, int, CPoint3f, CPoint3f)
{
    return WriteBack(m_bActive, [this] {
        const int nu = m_pSurface->GetNumCtrlU(), nv = m_pSurface->GetNumCtrlV();
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                const int k = i * nv + j;
                CPoint3f p;
                if (k >= m_CtrlSets.Count() || !SetPosition(m_CtrlSets[k], &p))
                    continue;
                CCtrlPoint& c = m_pSurface->get_CtrlPts(i, j);
                c = CCtrlPoint(p.x, p.y, p.z, c.get_w());
            }
        m_pSurface->Cache.Reset();
    });
}

CSurfaceModifyByControlMesh::~CSurfaceModifyByControlMesh()
{
    ReleaseControlSets(m_CtrlSets.Count() ? &m_CtrlSets[0] : nullptr, m_CtrlSets.Count(), m_pSurface);
    m_CtrlSets.Clear();
    Viewport.RequestRedraw();
}

} // namespace VUZ
