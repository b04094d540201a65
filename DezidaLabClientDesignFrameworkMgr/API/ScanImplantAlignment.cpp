// Implant locators of the scanning stage and the alignment of an implant bridge's scan onto the
// model by the locator cylinders.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "DezidaLabClientDesignFrameworkMgr/API/StylusStatus.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Point3Set.h"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Dezida::LabClient::API {

using Common::DezidaException;
using Common::ScanUnit;
namespace G = Tavimore::Dezida::Graphics;

namespace {

using PD = CPoint3<double>;
using VD = CVector3<double>;

constexpr double kAlignmentTolerance = 0.25;

PD CentreOf(const ScanUnit& u) { return {u.CentreX, u.CentreY, u.CentreZ}; }

VD AxisOf(const ScanUnit& u)
{
    VD n(u.AxisI, u.AxisJ, u.AxisK);
    if (n.GetLength() > 0)
        n.Normalise();
    return n;
}

// Appends the first point plus the unit normal of the plane of the first three, then registers;
// true when every one of the first four points of a lies within the tolerance of b moved.
bool Pairing(CPoint3Set<double> a, CPoint3Set<double> b, CMatrix3x3<double>& R, VD& T)
{
    for (CPoint3Set<double>* set : {&a, &b}) {
        CPoint3Set<double>& s = *set;
        VD n = (s[1] - s[0]) * (s[2] - s[0]);
        if (n.GetLength() > 0)
            n.Normalise();
        s.AddElement(s[0] + n);
    }
    const CPoint3Set<double> original(b, 10);
    if (!CPoint3Set<double>::Register(a, b, R, T))
        return false;
    for (uint32_t i = 0; i < 4; ++i) {
        const PD moved = PD(R * (original[i] - PD())) + T;
        if ((moved - a[i]).GetLength() > kAlignmentTolerance)
            return false;
    }
    return true;
}

} // namespace

void ScanFrameworkMgr::BossMeasured(double radius, double x, double y, double z, double i, double j, double k)
{
    AwaitRequest();
    Guard([&] {
        int unit;
        ScanUnit copy;
        {
            std::lock_guard lock(m_lock);
            unit = m_CurObjectBeingScanned;
            if (unit < 0 || std::size_t(unit) >= m_allScanUnits.size())
                throw std::runtime_error("A boss was measured with no scan unit being scanned.");
            copy = m_allScanUnits[unit];
        }
        const float h = LocatorHeight(copy.UnitType);
        CVector3<float> n{float(i), float(j), float(k)};
        if (n.GetLength() > 0)
            n.Normalise();
        const CPoint3<float> centre = CPoint3<float>(float(x), float(y), float(z)) - n * h;
        {
            std::lock_guard lock(m_lock);
            const auto apply = [&](ScanUnit& s) {
                s.AxisI = n.x, s.AxisJ = n.y, s.AxisK = n.z;
                s.CentreX = centre.x, s.CentreY = centre.y, s.CentreZ = centre.z;
                s.Radius = float(radius);
            };
            apply(m_allScanUnits[unit]);
            for (ScanUnit& s : m_framework->ScanUnits)
                if (s.ID == copy.ID)
                    apply(s);
            for (Common::FrameworkUnit& f : m_framework->Units)
                for (ScanUnit& s : f.ScanUnits)
                    if (s.ID == copy.ID)
                        apply(s);
            copy = m_allScanUnits[unit];
        }
        ChangeUnitStage(unit, 5, true);
        Data::FrameworkDALC::Instance().UpdateScanUnitGeom(copy);
        CreateCylinderObject(unit);
        {
            CRenderer& renderer = Renderer();
            Check(renderer, renderer.UpdateModel(ModelID()));
        }
        AlignmentCheck();
    });
}

void ScanFrameworkMgr::AlignmentCheck()
{
    int bridge = -1;
    ScanUnit unit;
    {
        std::lock_guard lock(m_lock);
        if (m_framework->Type != 3)
            return;
        for (std::size_t i = 0; i < m_allScanUnits.size(); ++i) {
            if (m_allScanUnits[i].Stage != 5 && m_allScanUnits[i].Stage != 6)
                return;
            if (m_allScanUnits[i].UnitType == 11)
                bridge = int(i);
        }
        if (bridge < 0)
            return;
        unit = m_allScanUnits[bridge];
    }
    StartJob(bridge, "AlignImplantBridgeData", bridge, GetSurfaceFileName(unit),
             [this](const JobContext& job) { AlignmentJob(job); });
    ChangeUnitStage(bridge, 7, false);
}

void ScanFrameworkMgr::AlignmentJob(const JobContext& job)
{
    if (!job.Go())
        return;
    try {
        const int unit = job.params.object;
        const std::string unaligned = InsertFileSuffix(job.params.path, "_unaligned");
        std::error_code ec;
        if (!fs::is_regular_file(unaligned, ec))
            throw std::runtime_error("The unaligned implant bridge scan " + unaligned + " does not exist.");
        auto surface = std::make_shared<G::CSurface>();
        G::CMesh& mesh = surface->GetMesh();
        if (fs::path(unaligned).extension() == ".stl")
            LoadMeshFromSTL(mesh, unaligned);
        else
            LoadMeshFromVUV(mesh, unaligned);

        // The lowest and highest framework units (first of equal teeth) and their two pins.
        struct Pins {
            ScanUnit implant, bridge;
        };
        std::vector<Pins> ends;
        {
            std::lock_guard lock(m_lock);
            const Common::FrameworkUnit *low = nullptr, *high = nullptr;
            for (const Common::FrameworkUnit& f : m_framework->Units) {
                if (f.UnitType == 15)
                    continue;
                if (!low || f.ToothId < low->ToothId)
                    low = &f;
                if (!high || f.ToothId > high->ToothId)
                    high = &f;
            }
            if (!low || !high)
                throw std::runtime_error("The implant bridge has no units to align by.");
            for (const Common::FrameworkUnit* f : {low, high}) {
                if (f->ScanUnits.size() < 2)
                    throw std::runtime_error("An implant bridge unit lacks one of its pins.");
                ScanUnit pins[2];
                for (int n = 0; n < 2; ++n) {
                    pins[n] = f->ScanUnits[n];
                    for (const ScanUnit& s : m_allScanUnits)
                        if (s.ID == pins[n].ID)
                            pins[n] = s;
                }
                ends.push_back(pins[0].IsImplantPin() ? Pins{pins[0], pins[1]} : Pins{pins[1], pins[0]});
            }
        }
        CPoint3Set<double> implants(4, 10), bridges(4, 10), swapped(4, 10);
        for (const Pins& p : ends) {
            const double h = LocatorHeight(p.bridge.UnitType);
            implants.AddElement(CentreOf(p.implant));
            implants.AddElement(CentreOf(p.implant) - AxisOf(p.implant) * h);
        }
        const auto bridgePoints = [](CPoint3Set<double>& set, const ScanUnit& b) {
            const double h = LocatorHeight(b.UnitType);
            set.AddElement(CentreOf(b));
            set.AddElement(CentreOf(b) + AxisOf(b) * h);
        };
        bridgePoints(bridges, ends[0].bridge);
        bridgePoints(bridges, ends[1].bridge);
        bridgePoints(swapped, ends[1].bridge);
        bridgePoints(swapped, ends[0].bridge);

        CMatrix3x3<double> R;
        VD T;
        if (!Pairing(implants, bridges, R, T)) {
            if (!job.Go())
                return;
            if (!Pairing(implants, swapped, R, T))
                throw DezidaException(CUserFacingText::GetText(CUserFacingText::TextID::ImplantBridgeAlignError));
        }
        if (!job.Go())
            return;
        CMatrix3x3<float> Rf;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                Rf[r][c] = float(R[r][c]);
        const CVector3<float> Tf(float(T.x), float(T.y), float(T.z));
        for (G::CVertex& v : mesh.GetVertices())
            v.position = CPoint3<float>(Rf * (v.position - CPoint3<float>())) + Tf;
        mesh.CalculateVertexNormalsUsingTriangles();
        if (G::Failed(mesh.DetermineBoundingBox())) {
            LogError(mesh);
            throw std::runtime_error("The aligned implant bridge has no bounding box.");
        }
        if (!job.Go())
            return;
        SaveMeshByExtension(mesh, job.params.path);
        {
            std::lock_guard lock(m_lock);
            m_units.at(unit).surface = surface;
        }
        ReportNow(job, [this, job] { AlignmentSucceeded(job); });
    } catch (const DezidaException& e) {
        const std::string instructions = e.Instructions, failure = e.what();
        ReportNow(job, [this, job, instructions, failure] { AlignmentFailed(job, instructions, failure); });
    } catch (const std::exception& e) {
        const std::string failure = e.what();
        ReportNow(job, [this, job, failure] { AlignmentFailed(job, "", failure); });
    }
}

void ScanFrameworkMgr::AlignmentSucceeded(const JobContext& job)
{
    const int unit = job.params.object;
    ForgetJob(job);
    CreateSurfaceObject(unit, false);
    ChangeUnitStage(unit, 5, true);
    ReadyCheck();
}

void ScanFrameworkMgr::AlignmentFailed(const JobContext& job, const std::string& instructions,
                                       const std::string& failure)
{
    LogError(failure);
    ErrorOccured(this, ScanErrorEventArgs(instructions));
    ForgetJob(job);
    ChangeUnitStage(job.params.object, 6, false);
}

} // namespace Dezida::LabClient::API
