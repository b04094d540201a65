// The scanning stage's display: the renderer model, the objects of units and framework, the
// visibility groups and the preset views.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanConfiguration.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace Dezida::LabClient::API {

using Common::ScanUnit;
namespace G = Tavimore::Dezida::Graphics;

namespace {

using P = CPoint3<float>;
using V = CVector3<float>;

SBox BoxOf(std::initializer_list<P> points)
{
    SBox box;
    bool first = true;
    for (const P& p : points) {
        if (first) {
            box = SBox(p.x, p.y, p.z, p.x, p.y, p.z);
            first = false;
            continue;
        }
        box.minX = std::min(box.minX, p.x), box.minY = std::min(box.minY, p.y), box.minZ = std::min(box.minZ, p.z);
        box.maxX = std::max(box.maxX, p.x), box.maxY = std::max(box.maxY, p.y), box.maxZ = std::max(box.maxZ, p.z);
    }
    return box;
}

V Normalised(V v)
{
    if (v.GetLength() > 0)
        v.Normalise();
    return v;
}

P WithZ(P p, float z) { return {p.x, p.y, z}; }

// Which visibility group a scan-unit type belongs to.
enum class Group { Basis, Framework, Neighbours, Own };

Group GroupOf(int type)
{
    switch (type) {
    case 0:
    case 1:
    case 6:
    case 8: return Group::Basis;
    case 4:
    case 5:
    case 7:
    case 9:
    case 10:
    case 11: return Group::Framework;
    case 2:
    case 3: return Group::Neighbours;
    default: return Group::Own;
    }
}

} // namespace

SBox PickPointBoxOf(int type, const ScanFrameworkMgr::PickPoints& points)
{
    const uint32_t n = points.GetElementCount();
    const V up(0, 0, 1);
    if (type == 1 && n >= 3) {
        const P p0 = points[0], p1 = points[1], p2 = points[2];
        const P a(p0.x, p0.y, p1.z), c(p2.x, p2.y, p1.z);
        const V d = a - c;
        float dist = 0;
        if (d.GetLength() > 0)
            CLine3<float>(c, d).DistanceToPoint(p1, 1e-5f, dist);
        const V h = d * 0.5f;
        const V w = Normalised(up * d) * (2 * dist);
        const float top = std::max(p0.z, p2.z);
        return BoxOf({p1 + h, p1 - h, p1 + h + w, p1 - h + w, WithZ(p1 + h, top), WithZ(p1 - h, top),
                      WithZ(p1 + h + w, top), WithZ(p1 - h + w, top)});
    }
    if (type == 3 && n >= 1) {
        SBox box = BoxOf({points[0]});
        for (uint32_t i = 1; i < n; ++i) {
            const SBox more = BoxOf({P(box.minX, box.minY, box.minZ), P(box.maxX, box.maxY, box.maxZ), points[i]});
            box = more;
        }
        return box;
    }
    if (type == 2 && n >= 2) {
        const P p0 = points[0], p1 = points[1];
        V d = p0 - p1;
        d.z = 0;
        const float len = d.GetLength();
        const V u = Normalised(d * up) * len, v = Normalised(up * d) * len;
        return BoxOf({WithZ(p1 + u, p0.z), WithZ(p1 + v, p0.z), WithZ(p0 + u, p0.z), WithZ(p0 + v, p0.z),
                      WithZ(p1 + u, p1.z), WithZ(p1 + v, p1.z), WithZ(p0 + u, p1.z), WithZ(p0 + v, p1.z)});
    }
    if ((type == 0 || (type >= 4 && type <= 10) || type == 24) && n >= 2) {
        const P p0 = points[0], p1 = points[1];
        V d = p1 - p0;
        d.z = 0;
        const float r = d.GetLength();
        return SBox(p0.x - r, p0.y - r, std::min(p0.z, p1.z), p0.x + r, p0.y + r, std::max(p0.z, p1.z));
    }
    if (type == 11 && n >= 1) {
        const P p0 = points[0];
        return SBox(p0.x - 25, p0.y - 50, p0.z - 15, p0.x + 25, p0.y + 50, p0.z + 15);
    }
    return SBox();
}

float LocatorHeight(int scanUnitType)
{
    const std::string name = std::to_string(scanUnitType);
    for (const SScanUnitType& entry : CScanConfiguration::GetInstance().ScanUnitTypes()) {
        if (entry.Name != name)
            continue;
        for (const auto& setting : entry.Settings)
            if (setting && setting->Name == "ImplantHeight") {
                double value = 0.0;
                return ParseSettingValue(setting->Value, value) ? float(value) : 10.0f;
            }
        return 10.0f;
    }
    return 10.0f;
}

void Fail(const std::string& text) { throw std::runtime_error(text); }

void Check(const CErrorImpl& object, G::HRESULT hr, const char* text)
{
    if (!G::Failed(hr))
        return;
    FrameworkMgr::LogError(object);
    Fail(text);
}

CRenderer& Renderer()
{
    CRenderer* renderer = nullptr;
    if (CRendererFactory::GetInstance(&renderer, L"ScanStat") < 0 || !renderer)
        throw std::runtime_error("The renderer \"ScanStat\" is not available.");
    return *renderer;
}

void Check(CRenderer& renderer, int32_t result)
{
    if (result >= 0)
        return;
    FrameworkMgr::LogError(renderer);
    throw std::runtime_error("The renderer failed.");
}

// ---- Model and objects ----

void ScanFrameworkMgr::CreateModel()
{
    CRenderer& renderer = Renderer();
    int32_t model = -1;
    Check(renderer, renderer.CreateModel(&model));
    {
        std::lock_guard lock(m_lock);
        m_ModelID = model;
    }
    Check(renderer, renderer.SetActiveModel(model));
}

void ScanFrameworkMgr::ActivateModel()
{
    CRenderer& renderer = Renderer();
    Check(renderer, renderer.SetActiveModel(ModelID()));
}

void ScanFrameworkMgr::RemoveUnitObject(int unit)
{
    int32_t model, object;
    {
        std::lock_guard lock(m_lock);
        if (unit < 0 || std::size_t(unit) >= m_units.size())
            return;
        m_units[unit].surface.reset();
        if (m_units[unit].objectId < 0)
            return;
        model = m_ModelID;
        object = std::exchange(m_units[unit].objectId, -1);
    }
    CRenderer& renderer = Renderer();
    Check(renderer, renderer.RemoveObject(model, object));
}

void ScanFrameworkMgr::CreatePointsObject(int unit)
{
    RemoveUnitObject(unit);
    int32_t model;
    SBox box;
    bool othersEmpty = true;
    {
        std::lock_guard lock(m_lock);
        model = m_ModelID;
        box = PickPointBoxOf(m_allScanUnits.at(unit).UnitType, m_units.at(unit).pickedPoints);
        m_units.at(unit).pickPointBox = box;
        for (std::size_t i = 0; i < m_units.size(); ++i)
            othersEmpty = othersEmpty && (int(i) == unit || m_units[i].objectId < 0);
    }
    CRenderer& renderer = Renderer();
    int32_t object = -1;
    Check(renderer, renderer.CreatePointCloudObject(model, box, &object));
    {
        std::lock_guard lock(m_lock);
        m_units.at(unit).objectId = object;
    }
    Check(renderer, othersEmpty ? renderer.ViewAll() : renderer.Redraw());
}

void ScanFrameworkMgr::CreateSurfaceObject(int unit, bool growing)
{
    std::shared_ptr<G::CSurface> surface;
    int32_t model, old;
    SBox box;
    {
        std::lock_guard lock(m_lock);
        if (unit < 0 || std::size_t(unit) >= m_units.size() || !m_units[unit].surface)
            return;
        surface = m_units[unit].surface;
        model = m_ModelID;
        old = std::exchange(m_units[unit].objectId, -1);
        box = m_units[unit].pickPointBox;
    }
    CRenderer& renderer = Renderer();
    if (old >= 0)
        Check(renderer, renderer.RemoveObject(model, old));
    G::CMesh& mesh = surface->GetMesh();
    if (!growing) {
        const P lo = mesh.GetMinimum(), hi = mesh.GetMaximum();
        box = SBox(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);
    }
    int32_t object = -1;
    Check(renderer,
          renderer.CreateTwoSidedMeshObject(model, mesh.GetVertices().GetData(), mesh.GetTriangles().GetData(),
                                            mesh.GetVertices().GetElementCount(), mesh.GetTriangles().GetElementCount(),
                                            ScanColours::SurfaceBack, box, &object));
    surface->SetID(uint32_t(object));
    {
        std::lock_guard lock(m_lock);
        m_units.at(unit).objectId = object;
    }
    ApplyVisibility(2);
}

void ScanFrameworkMgr::CreateFrameworkObject()
{
    int32_t model, old;
    G::CMesh* mesh;
    {
        std::lock_guard lock(m_lock);
        mesh = m_pFinalSurface.get();
        model = m_ModelID;
        old = m_FinalSurfaceObjectID;
    }
    if (mesh) {
        CRenderer& renderer = Renderer();
        if (old >= 0) {
            Check(renderer, renderer.RemoveObject(model, old));
            std::lock_guard lock(m_lock);
            m_FinalSurfaceObjectID = -1;
        }
        if (G::Failed(mesh->DetermineBoundingBox())) {
            LogError(*mesh);
            throw std::runtime_error("The framework mesh has no bounding box.");
        }
        const P lo = mesh->GetMinimum(), hi = mesh->GetMaximum();
        int32_t object = -1;
        Check(renderer,
              renderer.CreateMeshObject(model, mesh->GetVertices().GetData(), mesh->GetTriangles().GetData(),
                                        mesh->GetVertices().GetElementCount(), mesh->GetTriangles().GetElementCount(),
                                        SBox(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z), &object));
        {
            std::lock_guard lock(m_lock);
            m_FinalSurfaceObjectID = object;
        }
        ApplyVisibility(4);
        Check(renderer, renderer.UpdateModel(model));
    }
    FrameworkModelChanged(this, EventArgs{});
}

void ScanFrameworkMgr::DropFrameworkMesh()
{
    int32_t model, object;
    {
        std::lock_guard lock(m_lock);
        model = m_ModelID;
        object = m_FinalSurfaceObjectID;
    }
    if (object >= 0) {
        DeleteInputFile();
        CRenderer& renderer = Renderer();
        Check(renderer, renderer.RemoveObject(model, object));
        std::lock_guard lock(m_lock);
        m_FinalSurfaceObjectID = -1;
        m_pFinalSurface.reset();
    }
    FrameworkModelChanged(this, EventArgs{});
}

void ScanFrameworkMgr::CreateCylinderObject(int unit)
{
    RemoveUnitObject(unit);
    ScanUnit u;
    int32_t model;
    {
        std::lock_guard lock(m_lock);
        u = m_allScanUnits.at(unit);
        model = m_ModelID;
    }
    const float h = LocatorHeight(u.UnitType);
    const V n = Normalised(V(u.AxisI, u.AxisJ, u.AxisK));
    const P centre = P(u.CentreX, u.CentreY, u.CentreZ) + n * (h * 0.5f);
    CRenderer& renderer = Renderer();
    int32_t object = -1;
    Check(renderer, renderer.CreateCylinderObject(
                        model, centre.x, centre.y, centre.z, n.x, n.y, n.z, h, u.Radius, 360, true,
                        u.IsBridgePin() ? ScanColours::BridgePinCylinder : ScanColours::Cylinder, &object));
    {
        std::lock_guard lock(m_lock);
        m_units.at(unit).objectId = object;
    }
    ApplyVisibility(1);
}

// ---- Visibility ----

void ScanFrameworkMgr::ApplyVisibility(int firstStep)
{
    struct Show {
        int32_t object;
        bool shown;
    };
    std::vector<Show> shows;
    int32_t model;
    {
        std::lock_guard lock(m_lock);
        model = m_ModelID;
        const std::size_t n = std::min(m_units.size(), m_allScanUnits.size());
        if (firstStep <= 1)
            for (std::size_t i = 0; i < n; ++i)
                if (IsImplantLocator(m_allScanUnits[i].UnitType) && m_allScanUnits[i].Stage == 5 &&
                    m_units[i].objectId >= 0)
                    shows.push_back({m_units[i].objectId, m_BasisVisible});
        if (firstStep <= 2)
            for (std::size_t i = 0; i < n; ++i)
                if (auto& s = m_units[i].surface)
                    switch (GroupOf(m_allScanUnits[i].UnitType)) {
                    case Group::Basis: s->SetShow(m_BasisVisible); break;
                    case Group::Framework: s->SetShow(m_FrameworkVisible); break;
                    case Group::Neighbours: s->SetShow(m_NeighboursVisible); break;
                    case Group::Own: break;
                    }
        if (firstStep <= 3)
            for (std::size_t i = 0; i < n; ++i)
                if (m_units[i].surface && m_units[i].objectId >= 0)
                    shows.push_back({m_units[i].objectId, m_units[i].surface->GetShow()});
        if (m_pFinalSurface && m_FinalSurfaceObjectID >= 0) {
            shows.push_back({m_FinalSurfaceObjectID, m_FrameworkVisible});
            for (std::size_t i = 0; i < n; ++i)
                if (m_units[i].surface && GroupOf(m_allScanUnits[i].UnitType) == Group::Framework) {
                    m_units[i].surface->SetShow(false);
                    if (m_units[i].objectId >= 0)
                        shows.push_back({m_units[i].objectId, false});
                }
        }
    }
    if (shows.empty())
        return;
    CRenderer& renderer = Renderer();
    for (const Show& s : shows)
        Check(renderer, renderer.ShowObject(model, s.object, s.shown));
}

void ScanFrameworkMgr::SetBasisVisibility(bool visible)
{
    {
        std::lock_guard lock(m_lock);
        m_BasisVisible = visible;
    }
    ApplyVisibility(1);
}

void ScanFrameworkMgr::SetNeighbourVisibility(bool visible)
{
    {
        std::lock_guard lock(m_lock);
        m_NeighboursVisible = visible;
    }
    ApplyVisibility(2);
}

void ScanFrameworkMgr::SetFrameworkVisibility(bool visible)
{
    {
        std::lock_guard lock(m_lock);
        m_FrameworkVisible = visible;
    }
    ApplyVisibility(2);
}

bool ScanFrameworkMgr::GetBasisVisibility() const
{
    std::lock_guard lock(m_lock);
    return m_BasisVisible;
}

bool ScanFrameworkMgr::GetNeighbourVisibility() const
{
    std::lock_guard lock(m_lock);
    return m_NeighboursVisible;
}

bool ScanFrameworkMgr::GetFrameworkVisibility() const
{
    std::lock_guard lock(m_lock);
    return m_FrameworkVisible;
}

// ---- Views ----

CVector3<float> ScanFrameworkMgr::ArchAxis()
{
    std::lock_guard lock(m_lock);
    int low = -1, high = -1;
    const std::size_t n = std::min(m_units.size(), m_allScanUnits.size());
    for (std::size_t i = 0; i < n; ++i) {
        const ScanUnit& u = m_allScanUnits[i];
        if (u.Stage != 5 || !u.Tooth || u.UnitType == 3 || u.UnitType == 10 || u.UnitType == 24 ||
            IsImplantLocator(u.UnitType))
            continue;
        if (low < 0 || u.Tooth->Index < m_allScanUnits[low].Tooth->Index)
            low = int(i);
        if (high < 0 || u.Tooth->Index > m_allScanUnits[high].Tooth->Index)
            high = int(i);
    }
    V a(1, 0, 0);
    if (low >= 0 && high >= 0 && low != high && m_units[low].surface && m_units[high].surface) {
        P cLow, cHigh;
        if (!G::Failed(m_units[low].surface->GetMesh().GetCentreOfMass(&cLow)) &&
            !G::Failed(m_units[high].surface->GetMesh().GetCentreOfMass(&cHigh))) {
            V d = cLow - cHigh;
            d.z = 0;
            if (d.GetLength() > 0)
                a = d;
        }
    }
    a.Normalise();
    return a;
}

void ScanFrameworkMgr::Snap(View view)
{
    const V a = ArchAxis(), z(0, 0, 1);
    V first = a, second = z;
    switch (view) {
    case View::Inside: first = a * -1.0f; break;
    case View::Outside: break;
    case View::Left: first = a * z; break;
    case View::Right: first = (a * z) * -1.0f; break;
    case View::Top: second = z * a; break;
    case View::Bottom: second = (z * a) * -1.0f; break;
    }
    CRenderer& renderer = Renderer();
    Check(renderer, renderer.SetView(first.x, first.y, first.z, second.x, second.y, second.z));
}

void ScanFrameworkMgr::SnapToInsideView() { Snap(View::Inside); }
void ScanFrameworkMgr::SnapToOutsideView() { Snap(View::Outside); }
void ScanFrameworkMgr::SnapToLeftView() { Snap(View::Left); }
void ScanFrameworkMgr::SnapToRightView() { Snap(View::Right); }
void ScanFrameworkMgr::SnapToTopView() { Snap(View::Top); }
void ScanFrameworkMgr::SnapToBottomView() { Snap(View::Bottom); }

int32_t ScanFrameworkMgr::FrameworkObjectID() const
{
    std::lock_guard lock(m_lock);
    return m_FinalSurfaceObjectID;
}

} // namespace Dezida::LabClient::API
