// The scanning stage's controller callbacks and its position timer.
#include "DezidaLabClientDesignFrameworkMgr/API/NarrowText.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanConfiguration.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/CurveScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/FreeBoundScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/GridScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/OrthoRasterScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/QuadScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RasterScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/SpiralScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/TurnoverScanSet.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace Dezida::LabClient::API {

using Common::ScanUnit;
namespace G = Tavimore::Dezida::Graphics;

namespace {

// The stage a pick point of that type asks for on a unit; nothing when the unit's type does not
// match its row; types without a row fail.
std::optional<ScanStage> StageOfPickPoint(int pickPointType, const ScanUnit& unit)
{
    const int t = unit.UnitType;
    // Looks up the unit type in pairs of unit type and stage. Pick point type 0 on a unit of type
    // 4 gives stage 11; on a unit of type 1, which has no pair, it gives nothing.
    const auto row = [t](std::initializer_list<std::pair<int, int>> byUnitType) -> std::optional<ScanStage> {
        for (auto [unitType, stage] : byUnitType)
            if (unitType == t)
                return ScanStage(stage);
        return std::nullopt;
    };
    const auto when = [](bool matches, int stage) { return matches ? std::optional(ScanStage(stage)) : std::nullopt; };
    const int p = pickPointType;
    switch (p) {
    case 0: return row({{0, 2}, {5, 6}, {6, 4}, {4, 11}, {7, 20}, {8, 23}, {9, 25}});
    case 1: return row({{0, 3}, {5, 7}, {6, 5}, {4, 12}, {7, 21}, {8, 22}, {9, 24}});
    case 2:
    case 3:
    // Consecutive pick point types map to consecutive stages, so the subtraction gives the
    // position in the run: type 3 on a unit of type 1 is 8 + 3 - 2 = 9. The stage numbers must
    // stay consecutive in ScanStage for this and the similar cases below.
    case 4: return when(t == 1, 8 + p - 2);
    case 5:
    case 6: return when(t == 2, 13 + p - 5);
    case 7:
    case 8:
    case 9:
    case 10:
    case 11: return when(t == 3, 15 + p - 7);
    case 12:
    // Gives the same stages 2 and 3 that types 0 and 1 give for a unit of type 0.
    case 13: return when(t == 0, 2 + p - 12);
    // This case and 19 to 22 do not look at the unit type, so they always yield a stage.
    case 18: return ScanStage(unit.IsImplantPin() ? 31 : 30);
    case 19:
    case 20:
    case 21:
    case 22: return ScanStage(26 + p - 19);
    case 23:
    case 24: return when(t == 10 || t == 24, 36 + p - 23);
    case 25: return ScanStage::WaitingForImplantBridgeLow;
    default: break;
    }
    throw std::invalid_argument("The controller asked for a pick point of the unknown type " + std::to_string(p) + ".");
}

// The scan set of a scan type; none for 6 (touch measurements) and unknown types.
std::unique_ptr<G::CScanSet> ScanSetOf(int scanType, float sectionSeparation)
{
    switch (scanType) {
    case 0: return std::make_unique<G::CSpiralScanSet>();
    case 1: return std::make_unique<G::CRasterScanSet>();
    case 2: return std::make_unique<G::COrthoRasterScanSet>();
    case 3: return std::make_unique<G::CFreeBoundScanSet>();
    case 4: return std::make_unique<G::CGridScanSet>(sectionSeparation);
    case 5: return std::make_unique<G::CQuadScanSet>();
    case 7: return std::make_unique<G::CTurnoverScanSet>(sectionSeparation);
    case 8: return std::make_unique<G::CCurveScanSet>(sectionSeparation);
    default: return nullptr;
    }
}

} // namespace

// ---- Position timer ----

void ScanFrameworkMgr::OnPositionTick()
{
    // Nothing may escape from the timer's tick. A position that cannot be read or shown is
    // dropped, and the next tick tries again.
    try {
        double x = 0, y = 0, z = 0;
        if (m_travex->GetPosition(&x, &y, &z) != 0)
            return;
        const double safeZ = CTravexConfiguration::GetSafeZ(), bottomZ = CTravexConfiguration::GetBottomZ();
        const double frontY = CTravexConfiguration::GetFrontY(), backY = CTravexConfiguration::GetBackY();
        // Limits without extent have no scale.
        if (safeZ == bottomZ || backY == frontY)
            return;
        // x is scaled with the front-to-back range too: the lab client's display is built on it.
        const double sx = 2 * (x - frontY) / (backY - frontY) - 1;
        // Maps the range to -1 at the front and +1 at the back. With front 0 and back 200, y = 150
        // gives 2 * 150 / 200 - 1 = 0.5. Positions outside the limits are not clamped and go
        // beyond -1 or +1.
        const double sy = 2 * (y - frontY) / (backY - frontY) - 1;
        const double sz = 2 * (z - bottomZ) / (safeZ - bottomZ) - 1;
        CurrentPositionTaken(this, PositionEventArgs(sx, sy, sz));
    } catch (...) {
    }
}

// ---- Controller callbacks ----

void ScanFrameworkMgr::PickPointRequired(unsigned objectIndex, int pickPointType)
{
    AwaitRequest();
    Guard([&] {
        {
            // The lock covers only the shared state. It is released before the timer starts and
            // the stage is announced, so listeners are not called with it held.
            std::lock_guard lock(m_lock);
            const int i = UnitOfObjectLocked(objectIndex);
            m_CurObjectBeingScanned = i;
            const ScanUnit& unit = m_allScanUnits[i];
            // If the unit's type does not fit the pick point, the former stage stays, but the
            // options are still replaced and the stage is still announced.
            if (const auto stage = StageOfPickPoint(pickPointType, unit))
                m_currentScanStage = *stage;
            // The single option is the index of the unit's tooth, or "0" for a unit without one.
            m_currentStageOptions = {std::to_string(unit.Tooth ? unit.Tooth->Index : 0)};
        }
        m_positionTimer.Start();
        FireStage();
    });
}

void ScanFrameworkMgr::ScanStarted(unsigned objectIndex, int scanType, float sectionSeparation)
{
    AwaitRequest();
    Guard([&] {
        int i, unitType;
        {
            std::lock_guard lock(m_lock);
            i = UnitOfObjectLocked(objectIndex);
            m_CurObjectBeingScanned = i;
            unitType = m_allScanUnits[i].UnitType;
        }
        // The unit's jobs are stopped before its scan set is replaced below, and outside the lock.
        m_jobs->StopUnit(i);
        CScanDefinition configured;
        CreateScanDefinition(&configured, unitType, objectIndex);
        {
            std::lock_guard lock(m_lock);
            UnitData& data = m_units[i];
            // Replaces the set of an earlier scan of this unit. Scan type 6 leaves it null, which
            // makes ScanDataReceived and the section callbacks ignore the unit.
            data.scanSet = ScanSetOf(scanType, sectionSeparation);
            if (data.scanSet)
                data.scanSet->SetOffsetDistance(configured.GetStylusIndex() == 0 ? 0.5f : 1.5f);
            // The refused points are counted per scan, and ScanComplete reports the count.
            m_refusedPoints = 0;
        }
        ReadyCheck();
        // Stage 1 marks the scan as running. ResetUnitBeingScanned acts only on a unit in this
        // stage, so it must be set for an aborted scan to be undone.
        ChangeUnitStage(i, 1, false);
        if (scanType != 6)
            CreatePointsObject(i);
    });
}

// Takes count points as consecutive x, y, z values, so point n starts at xyz[3 * n]. They are
// added to the current unit's set under the lock, then the accepted ones are sent to the renderer
// after it is released.
void ScanFrameworkMgr::ScanDataReceived(double* xyz, unsigned count)
{
    AwaitRequest();
    try {
        int32_t model, object;
        std::vector<float> taken;
        {
            std::lock_guard lock(m_lock);
            const int i = m_CurObjectBeingScanned;
            // Data is dropped without an error when there is no current unit or the unit has no
            // scan set, as with touch measurements.
            if (!xyz || i < 0 || std::size_t(i) >= m_units.size() || !m_units[i].scanSet)
                return;
            G::CScanSet& set = *m_units[i].scanSet;
            // Remembers where the new points begin, so that what is drawn comes from the set
            // itself and leaves out refused points. If the set held 500 points and holds 502 after
            // three arrived, points 500 and 501 are copied and AppendPoints gets a count of 2.
            const uint32_t before = set.GetPoints().GetElementCount();
            for (unsigned n = 0; n < count; ++n)
                if (G::Failed(set.AddPoint(xyz[3 * n], xyz[3 * n + 1], xyz[3 * n + 2])))
                    ++m_refusedPoints;
            const auto& points = set.GetPoints();
            for (uint32_t n = before; n < points.GetElementCount(); ++n)
                taken.insert(taken.end(), {points[n].x, points[n].y, points[n].z});
            model = m_ModelID;
            object = m_units[i].objectId;
        }
        // A negative id means there is no object to draw into. The points have already been stored
        // in the set by then.
        if (!taken.empty() && object >= 0) {
            CRenderer& renderer = Renderer();
            Check(renderer, renderer.AppendPoints(model, object, taken.data(), uint32_t(taken.size() / 3)));
        }
    } catch (...) {
        // The scan goes on; what the scan set refused is reported when the scan completes.
    }
}

void ScanFrameworkMgr::ScanComplete()
{
    AwaitRequest();
    Guard([&] {
        int i;
        unsigned refused;
        // A copy, because the unit is used after the lock is released.
        ScanUnit unit;
        {
            std::lock_guard lock(m_lock);
            i = m_CurObjectBeingScanned;
            // Reads and clears the count in one step under the lock, so the next scan does not
            // inherit it.
            refused = std::exchange(m_refusedPoints, 0);
            if (i >= 0 && std::size_t(i) < m_allScanUnits.size())
                unit = m_allScanUnits[i];
        }
        if (refused > 0)
            LogError(std::to_string(refused) + " scan points could not be added to the scan set.");
        // Checked after the refused points have been reported, so the report is made for implant
        // locators too. They get neither the stage change nor the save.
        if (i < 0 || IsImplantLocator(unit.UnitType))
            return;
        // Moves the unit out of stage 1 before the save starts. An abort or failure later in the
        // run then leaves this finished scan alone.
        ChangeUnitStage(i, 3, false);
        m_jobs->StartSave(i, GetScanFileName(unit));
    });
}

void ScanFrameworkMgr::ScansComplete()
{
    AwaitRequest();
    Guard([&] {
        SetStage(ScanStage::Idle, std::vector<std::string>{});
        // Name and version are fetched before the lock is taken, so it is held only for the two
        // assignments.
        const std::string serial = NarrowText(CTravexConfiguration::GetScannerName());
        const std::string version = GetControllerVersion();
        {
            std::lock_guard lock(m_lock);
            m_framework->ScannerSerial = serial;
            m_framework->ControllerSoftwareVersion = version;
        }
        // Stores the scanner data before the idle stage is announced; if this throws, the two
        // calls after it are skipped.
        Data::FrameworkDALC::Instance().UpdateScannerInfo(*m_framework);
        FireStage();
        ReadyCheck();
    });
}

void ScanFrameworkMgr::ResetUnitBeingScanned()
{
    int i;
    {
        std::lock_guard lock(m_lock);
        i = m_CurObjectBeingScanned;
        // Only a unit whose scan is still running is set back. A finished one, or a call before
        // any scan, falls out here, so callers need not check first.
        if (i < 0 || std::size_t(i) >= m_allScanUnits.size() || m_allScanUnits[i].Stage != 1)
            return;
    }
    ChangeUnitStage(i, 0, false);
    RemoveUnitObject(i);
}

void ScanFrameworkMgr::EndScans(bool failed)
{
    // Order matters to listeners: the unit is reset first, then the error is raised while the
    // former stage still applies, and only then is the idle stage set and announced.
    ResetUnitBeingScanned();
    if (failed)
        ErrorOccured(this, ScanErrorEventArgs(std::to_string(m_travex->GetLastError())));
    SetStage(ScanStage::Idle, std::vector<std::string>{});
    FireStage();
}

void ScanFrameworkMgr::ScansFailed()
{
    AwaitRequest();
    Guard([&] { EndScans(true); });
}

void ScanFrameworkMgr::ScansAborted()
{
    AwaitRequest();
    Guard([&] { EndScans(false); });
}

void ScanFrameworkMgr::PickPointTaken(double* x, double* y, double* z, unsigned objectIndex, int)
{
    AwaitRequest();
    Guard([&] {
        std::lock_guard lock(m_lock);
        const int i = UnitOfObjectLocked(objectIndex);
        // The unit is found by the object index rather than taken from the current scan, and the
        // coordinates are narrowed to float, as the point type requires.
        m_units[i].pickedPoints.AddElement(CPoint3<float>(float(*x), float(*y), float(*z)));
    });
}

void ScanFrameworkMgr::AllPickPointsTaken()
{
    AwaitRequest();
    Guard([&] {
        SetStage(ScanStage::PerformingScan, std::nullopt);
        FireStage();
    });
}

void ScanFrameworkMgr::PickPointDeleted(unsigned objectIndex, int)
{
    AwaitRequest();
    Guard([&] {
        std::lock_guard lock(m_lock);
        // Removes the point taken last, whatever the pick point's type: with three points, index 2
        // goes. The test keeps the unsigned count from wrapping when there are none.
        PickPoints& points = m_units[UnitOfObjectLocked(objectIndex)].pickedPoints;
        if (points.GetElementCount() > 0)
            points.RemoveElement(points.GetElementCount() - 1);
    });
}

void ScanFrameworkMgr::StylusChangeRequired(const std::string& stylusName)
{
    AwaitRequest();
    Guard([&] {
        // The stage's single option is here the name of the stylus, where a pick point stage
        // carries the tooth index.
        SetStage(ScanStage::WaitingForStylus, std::vector<std::string>{stylusName});
        FireStage();
    });
}

// Applies to the current unit, as the controller passes no object index. A missing set, or one of
// a kind without blocks, makes the cast null and the call has no effect. Points received
// afterwards go into the set as it then stands, so this must arrive before the block's data.
void ScanFrameworkMgr::SectionBlockStarted()
{
    AwaitRequest();
    Guard([&] {
        std::lock_guard lock(m_lock);
        const int i = m_CurObjectBeingScanned;
        if (i >= 0 && std::size_t(i) < m_units.size())
            if (auto* set = dynamic_cast<G::CSectionBlockScanSet*>(m_units[i].scanSet.get()))
                set->StartNewSectionBlock();
    });
}

void ScanFrameworkMgr::SectionStarted()
{
    AwaitRequest();
    Guard([&] {
        std::lock_guard lock(m_lock);
        const int i = m_CurObjectBeingScanned;
        if (i >= 0 && std::size_t(i) < m_units.size())
            if (auto* set = dynamic_cast<G::CSectionScanSet*>(m_units[i].scanSet.get()))
                set->StartNewSection();
    });
}

// This and the next three callbacks keep no state; they pass the controller's permission to move
// between pick points on as events.
void ScanFrameworkMgr::NextAllowed()
{
    AwaitRequest();
    Guard([&] { PickPointNextAllowed(this, EventArgs{}); });
}

void ScanFrameworkMgr::NextDisallowed()
{
    AwaitRequest();
    Guard([&] { PickPointNextDisallowed(this, EventArgs{}); });
}

void ScanFrameworkMgr::BackAllowed()
{
    AwaitRequest();
    Guard([&] { PickPointBackAllowed(this, EventArgs{}); });
}

void ScanFrameworkMgr::BackDisallowed()
{
    AwaitRequest();
    Guard([&] { PickPointBackDisallowed(this, EventArgs{}); });
}

void ScanFrameworkMgr::StateChanged(int newState)
{
    AwaitRequest();
    Guard([&] {
        // State 0 and the ready state both lead to idle, but only 0 resets a running unit and only
        // ready announces the scanner as available. Any other state announces it as unavailable
        // and leaves the stage as it was.
        if (newState == 0 || newState == kTravexStateReady) {
            if (newState == 0)
                ResetUnitBeingScanned();
            SetStage(ScanStage::Idle, std::vector<std::string>{});
            FireStage();
            if (newState == kTravexStateReady)
                ScannerIsAvailable(this, EventArgs{});
        } else {
            ScannerIsUnavilable(this, EventArgs{});
        }
    });
}

// Only the stage changes. The scan set stays in place, so points that arrive after the flip are
// added to the same set.
void ScanFrameworkMgr::TurnoverFlipRequired()
{
    AwaitRequest();
    Guard([&] {
        SetStage(ScanStage::WaitingForTurnoverFlip, std::nullopt);
        FireStage();
    });
}

} // namespace Dezida::LabClient::API
