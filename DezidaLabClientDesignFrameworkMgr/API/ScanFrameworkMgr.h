// The stage manager of framework stage 1, scanning. It drives the scanner controller through the
// scans of the framework's scan units, takes the controller's callbacks, keeps the scan stage
// that the lab client shows (a ScanStage with option texts) and the stage of every scan unit,
// makes each scan's scan set and shows its points in the renderer, and hands finished scans to
// its background jobs.
//
// Callbacks run on the controller's thread, without marshalling; commands and the position
// timer run on the interface thread. What both sides share (scan stage and options, the units
// to scan, the unit being scanned, the units' stages, scan sets and picked points) is guarded by
// one lock, which is never held while an event is raised or the controller is called. A scan
// request holds back the callbacks of the scan it starts until it has fired ScannerMoving, so
// that the stage the scanner asks for next is never overwritten by it. A failing callback, and a
// command that reports through events, raises ErrorOccured (the instructions of the lab client's
// exception, else an empty text after logging) and changes no scan stage.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/API/FrameworkMgr.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanJobs.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScannerObserverConv.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "platform/dotnet/UiTimer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ITravex;

namespace Tavimore::Dezida::Graphics {
class CMesh;
class CScanSet;
} // namespace Tavimore::Dezida::Graphics

namespace Dezida::LabClient::API {

enum class ScanUnitOptions : int32_t { Scan = 0, Preview = 1 };

class DEZIDA_API ScanFrameworkMgr : public FrameworkMgr, public ITravexObserver {
public:
    using CScanSet = Tavimore::Dezida::Graphics::CScanSet;
    using PickPoints = ::CDynamicArray<::CPoint3<float>>;
    template <class Args>
    using AnswerEvent = platform::dotnet::Event<FrameworkMgr*, Args&>;

    // Connects to the process's controller (CTravexFactory); throws the lab client's exception
    // when there is none or it refuses the state observer. Without jobs, the recording ScanJobs.
    explicit ScanFrameworkMgr(std::shared_ptr<Common::Framework> framework, std::unique_ptr<ScanJobs> jobs = nullptr);
    ~ScanFrameworkMgr() override;

    bool Load() override;
    bool Save(bool ForceSynchSave) override;
    bool DestroyStageData() override;
    void RefreshStageData() override {}
    bool GetPrevStageAvailability() override { return true; }
    // Scanning never moves forward through the owner; the CAD hand-over does.
    bool GetNextStageAvailability() override { return false; }

    ScanStage GetScanStage() const;
    std::vector<std::string> GetScanStageOptions() const;
    // Every scan unit of the framework: the framework-level ones first (a new type-24 unit before
    // each type-10 unit), then the framework units' by ascending tooth. Built on the first call.
    std::vector<Common::ScanUnit> GetScanUnits();
    // [Scan] when ScanAvailable holds for the units with these identifiers, else empty.
    std::vector<ScanUnitOptions> GetScanUnitOptions(const std::vector<Common::Guid>& ids);
    void ScanUnits(const std::vector<Common::Guid>& ids);
    bool ScanRequiresFrameworkRedesign(const std::vector<Common::Guid>& ids);
    // These three throw the lab client's exception with the controller's error number.
    void StylusChanged();
    void CancelLastPickPoint();
    void CancelScan();
    void PickpointTaken();
    void PickPointsComplete();
    void TurnoverFlipped();
    bool GetAreAllScanUnitsComplete();
    bool GetIsReadyForCAD();
    bool GetIsReadyForExport() const;
    // The controller is ready and every unit's configured stylus is calibrated.
    bool ScanAvailable(const std::vector<Common::Guid>& ids);

    // "HomeDir" of the controller's installation key: the product version of its "bin/VXUSB.exe",
    // "" without the value, the file or a version block.
    static std::string GetControllerVersion();
    // "CADPath" of the suite's key; "" when missing.
    static std::string GetCADPath();

    // Controller callbacks.
    void PickPointRequired(unsigned objectIndex, int pickPointType) override;
    void ScanStarted(unsigned objectIndex, int scanType, float sectionSeparation) override;
    void ScanComplete() override;
    void ScanDataReceived(double* xyz, unsigned count) override;
    void ScansComplete() override;
    void ScansFailed() override;
    void ScansAborted() override;
    void PickPointTaken(double* x, double* y, double* z, unsigned objectIndex, int pickPointType) override;
    void AllPickPointsTaken() override;
    void PickPointDeleted(unsigned objectIndex, int pickPointType) override;
    void StylusChangeRequired(const std::string& stylusName) override;
    void SectionBlockStarted() override;
    void SectionStarted() override;
    void NextAllowed() override;
    void NextDisallowed() override;
    void BackAllowed() override;
    void BackDisallowed() override;
    void StateChanged(int newState) override;
    void TurnoverFlipRequired() override;
    // Implant locators are measured by the alignment of implant bridges; nothing is recorded here.
    void BossMeasured(double radius, double x, double y, double z, double i, double j, double k) override;

    // What the stage holds, for its jobs, display and tests.
    ScanJobs& Jobs() { return *m_jobs; }
    platform::dotnet::UiTimer& PositionTimer() { return m_positionTimer; }
    int32_t ModelID() const;
    int32_t UnitObjectID(int unit) const;
    int CurrentObjectBeingScanned() const;
    std::vector<Common::Guid> UnitsToScan() const;
    PickPoints GetPickedPoints(int unit) const;
    // Calls inspect with the unit's scan set (null when none) under the stage's lock.
    void InspectScanSet(int unit, const std::function<void(const CScanSet*)>& inspect) const;

    Event<ScanStageChangedEventArgs> ScanStageChanged;
    Event<ScanUnitEventArgs> ScanUnitStageChanged;
    Event<EventArgs> ScannerIsAvailable, ScannerIsUnavilable;
    Event<ScanErrorEventArgs> ErrorOccured;
    Event<PositionEventArgs> CurrentPositionTaken;
    Event<EventArgs> ReadyForCAD, NotReadyForCAD, ReadyForCADExport, NotReadyForCADExport;
    AnswerEvent<GimbalMovedEventArgs> HasGimbalMoved;
    AnswerEvent<UseDoubleStylusScanEventArgs> UseDoubleStylusScan;
    Event<EventArgs> FrameworkModelChanged;
    Event<EventArgs> PickPointNextAllowed, PickPointNextDisallowed, PickPointBackAllowed, PickPointBackDisallowed;
    Event<EventArgs> ImportScanDataComplete, ExportScanDataComplete, ImportCADDataComplete, ExportCADDataComplete;

private:
    struct UnitData;

    // Runs body; a failure raises ErrorOccured (the lab client's instructions, else logged and
    // an empty text).
    void Guard(const std::function<void()>& body);
    // Waits for a scan request in progress to fire its stage.
    void AwaitRequest();
    void FireStage();
    void SetStage(ScanStage stage, std::optional<std::vector<std::string>> options);
    void ReadyCheck();
    void BuildScanUnits();
    void EnsureUnitData();
    void AttachAdapter();
    void DetachAdapter();
    void ReleaseStageData();
    // Under the lock: the unit with the identifier, -1 when none; the unit an object index of the
    // current request names (0 when not found); fails without units.
    int IndexOfLocked(const Common::Guid& id) const;
    int UnitOfObjectLocked(unsigned objectIndex) const;
    // Sets the unit's stage in the list and in the framework; stores it when asked; raises
    // ScanUnitStageChanged.
    void ChangeUnitStage(int unit, int stage, bool store);
    void StoreUnitStage(const Common::ScanUnit& unit);
    // A unit in stage 1 goes back to 0 with its display object.
    void ResetUnitBeingScanned();
    void EndScans(bool failed);

    // Display: the model, a unit's points object, removing objects, the framework mesh.
    void CreateModel();
    void ActivateModel();
    void CreatePointsObject(int unit);
    void RemoveUnitObject(int unit);
    void DropFrameworkMesh();
    void OnPositionTick();

    ITravex* m_travex = nullptr;
    std::unique_ptr<CScannerObserverConv> m_pObserverConv;
    std::unique_ptr<ScanJobs> m_jobs;

    mutable std::recursive_mutex m_lock;
    std::recursive_mutex m_requestGate;
    bool m_unitsBuilt = false, m_loaded = false;
    std::vector<Common::ScanUnit> m_allScanUnits;
    std::vector<Common::Guid> m_unitsToScan;
    ScanStage m_currentScanStage = ScanStage::Idle;
    std::vector<std::string> m_currentStageOptions;
    int m_CurObjectBeingScanned = -1;
    std::vector<UnitData> m_units;
    // Points of the current scan that its scan set refused.
    unsigned m_refusedPoints = 0;
    std::unique_ptr<Tavimore::Dezida::Graphics::CMesh> m_pFinalSurface;
    int32_t m_ModelID = -1, m_FinalSurfaceObjectID = -1;

    platform::dotnet::UiTimer m_positionTimer;
};

} // namespace Dezida::LabClient::API
