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

#include "DezidaLabClientDesignFrameworkMgr/API/ClosableThreadLock.h"
#include "DezidaLabClientDesignFrameworkMgr/API/FrameworkMgr.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanJobs.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScannerObserverConv.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "platform/dotnet/ManagedThread.h"
#include "platform/dotnet/UiTimer.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ITravex;

namespace Tavimore::Dezida::Graphics {
class CMesh;
class CScanSet;
class CSurface;
} // namespace Tavimore::Dezida::Graphics

namespace Dezida::LabClient::API {

enum class ScanUnitOptions : int32_t { Scan = 0, Preview = 1 };

// Colours of the scan display, ARGB from the most significant byte.
namespace ScanColours {
constexpr uint32_t Surface = 0xFFF5D18Cu;
constexpr uint32_t Reentrant = 0xFFFF0000u;
constexpr uint32_t SurfaceBack = 0xFFF7F7F7u;
constexpr uint32_t Framework = 0xFFFDFDFFu;
constexpr uint32_t BridgePinCylinder = 0x00AAAADDu;
constexpr uint32_t Cylinder = 0x00DDDDDDu;
} // namespace ScanColours

class DEZIDA_API ScanFrameworkMgr : public FrameworkMgr, public ITravexObserver {
public:
    using CScanSet = Tavimore::Dezida::Graphics::CScanSet;
    using PickPoints = ::CDynamicArray<::CPoint3<float>>;
    template <class Args>
    using AnswerEvent = platform::dotnet::Event<FrameworkMgr*, Args&>;

    // Connects to the process's controller (CTravexFactory); throws the lab client's exception
    // when there is none or it refuses the state observer. Without jobs given, the stage runs its
    // own background jobs; a recording ScanJobs runs none.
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
    // The measured cylinder of the implant locator being scanned: its top, axis and radius.
    void BossMeasured(double radius, double x, double y, double z, double i, double j, double k) override;

    // Display: the three visibility groups (all shown when the stage is first loaded) and the
    // preset views along the arch.
    void SetBasisVisibility(bool visible);
    void SetNeighbourVisibility(bool visible);
    void SetFrameworkVisibility(bool visible);
    bool GetBasisVisibility() const;
    bool GetNeighbourVisibility() const;
    bool GetFrameworkVisibility() const;
    void SnapToInsideView();
    void SnapToOutsideView();
    void SnapToLeftView();
    void SnapToRightView();
    void SnapToTopView();
    void SnapToBottomView();

    // Scan data: replaces the unit's surface by the mesh of an STL file (extension exactly
    // ".stl"); writes every complete unit's surface as "exported_<type>_<tooth>.stl" beside it and
    // every implant pin's cylinder as "exported_cylinder_<tooth>.txt" (fails unless all units are
    // complete); surfaces the unit from a stored scan-set file.
    void ImportScanData(const Common::Guid& unit, const std::string& path);
    void ExportScanData();
    void SurfaceScanFile(const Common::Guid& unit, const std::string& path);

    // The CAD hand-over: writes "DezidaFrameworkOutput.xml" into the framework folder and starts
    // the CAD program with its path (fails unless GetIsReadyForCAD); the program's exit reloads
    // the framework it returns. ExportCADData writes the framework mesh as
    // "exported_framework.stl" (fails without one).
    void StartCAD();
    // A framework designed elsewhere, as STL: it becomes the framework, stored as
    // "imported_framework.vuv", with each unit's margin line and centre derived from it and the
    // return record written as the CAD program would (fails unless every unit is complete).
    void ImportCADData(const std::string& stlPath);
    void ExportCADData();

    // Background jobs. A stop waits for the job up to the first time-out, then the second; a job
    // still running is let go (logged) and ends quietly when it next looks at its lock.
    void SetJobStopTimeouts(uint32_t firstMs, uint32_t secondMs);
    // Tests: runs on a job's thread before it takes its parameters (false) and after (true).
    void SetJobHook(std::function<void(const std::string& job, bool parametersTaken)> hook);

    // What the stage holds, for its jobs, display and tests.
    ScanJobs& Jobs() { return *m_jobs; }
    platform::dotnet::UiTimer& PositionTimer() { return m_positionTimer; }
    int32_t ModelID() const;
    int32_t UnitObjectID(int unit) const;
    int32_t FrameworkObjectID() const;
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
    // The full path of the CAD program that "CADPath" names, a path without a folder taken in the
    // working folder; "" when it names no file. What is checked is what is started: never a
    // program of the search path.
    static std::string GetCADProgram();
    struct UnitData;
    class BackgroundJobs;

    // What a job is given: the slot's copy and its lock with the generation it started in.
    struct JobParameters {
        int object = -1, unitType = 0, toothIndex = 0;
        std::string path;
    };
    struct JobContext {
        int key = 0;
        std::shared_ptr<ClosableThreadLock> lock;
        uint64_t generation = 0;
        JobParameters params;
        // The job is still wanted: its lock says continue and no later job started under it.
        bool Go() const { return lock->GetContinueThread() && lock->Generation() == generation; }
    };
    struct Job {
        std::shared_ptr<ClosableThreadLock> lock;
        uint64_t generation = 0;
        std::unique_ptr<platform::dotnet::ManagedThread> thread;
    };
    // Job keys: a unit's index, or one of these.
    static constexpr int kLoadJob = -1, kImportScanJob = -2, kExportScanJob = -3, kImportCADJob = -4,
                         kExportCADJob = -5, kUpdateFrameworkJob = -6;
    using JobBody = std::function<void(const JobContext&)>;

    std::unique_ptr<ScanJobs> OwnJobs();
    std::shared_ptr<ClosableThreadLock> LockOf(int key);
    void StartJob(int key, const char* name, int object, const std::string& path, JobBody body);
    void StopJob(int key);
    void StopAllJobs();
    bool HasJob(int key) const;
    // The job's thread is forgotten (it is ending).
    void ForgetJob(const JobContext& job);
    void WriteParameters(int object, const std::string& path);
    JobParameters TakeParameters();
    // Runs fn on the interface thread and waits; gives up, fn not run, when the job is told to stop.
    bool ReportNow(const JobContext& job, const std::function<void()>& fn);
    // Queues fn for the interface thread; it runs only while the job is still wanted.
    void ReportLater(const JobContext& job, std::function<void()> fn);
    void OnMeshProgress(ClosableThreadLock* lock);

    // The jobs and their interface-thread steps.
    void StartSaveJob(int unit, const std::string& scanFile);
    void SaveJob(const JobContext& job);
    void ScanDataSaved(const JobContext& job);
    void ScanDataSaveFailed(const JobContext& job, const std::string& failure);
    void StartSurfacingJob(int unit, const std::string& surfaceFile);
    void SurfacingJob(const JobContext& job);
    void SurfaceCreated(const JobContext& job);
    void RescanRequired(const JobContext& job);
    void SurfaceCreationFailed(const JobContext& job, const std::string& failure);
    // The unit's index; a framework designed on the old scans is dropped first.
    int UnitForNewSurface(const Common::Guid& unit);
    void ColourSurface(Tavimore::Dezida::Graphics::CSurface& surface, int unitType);
    void ImportScanJob(const JobContext& job);
    void ExportScanJob(const JobContext& job);
    // Queued: logged, ErrorOccured with an empty text, the job forgotten.
    void ReportJobFailure(const JobContext& job, const std::string& failure);
    void StartLoadJob();
    void LoadJob(const JobContext& job);
    void LoadCompleted(const JobContext& job);
    void LoadJobFailed(const JobContext& job);
    // Reads the CAD program's return record and the framework mesh it names; false without one.
    bool ReloadFramework();
    void RaiseReadyForExport();
    void OnCADExited();
    void UpdateFrameworkJob(const JobContext& job);
    void ExportCADJob(const JobContext& job);
    void ImportCADJob(const JobContext& job);
    // Margin lines and centres of the framework units from the imported framework mesh.
    void DeriveUnitFiles(Tavimore::Dezida::Graphics::CMesh& framework, CADComms::InputFileObject& record);
    // For an implant bridge whose units are all complete, the bridge scan is aligned to the
    // model by the locator cylinders.
    void AlignmentCheck();
    void AlignmentJob(const JobContext& job);
    void AlignmentSucceeded(const JobContext& job);
    void AlignmentFailed(const JobContext& job, const std::string& instructions, const std::string& failure);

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
    // Removes the unit's object and destroys its surface.
    void RemoveUnitObject(int unit);
    void DropFrameworkMesh();
    // The unit's surface as a two-sided object: bounded by its pick-point box while it grows, by
    // the mesh's own box when done.
    void CreateSurfaceObject(int unit, bool growing);
    void CreateFrameworkObject();
    void CreateCylinderObject(int unit);
    // Visibility from step 1 (cylinders) or 2 (surfaces) on through the framework.
    void ApplyVisibility(int firstStep);
    enum class View { Inside, Outside, Left, Right, Top, Bottom };
    void Snap(View view);
    CVector3<float> ArchAxis();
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
    bool m_BasisVisible = true, m_NeighboursVisible = true, m_FrameworkVisible = true;

    platform::dotnet::UiTimer m_positionTimer;

    // The CAD program's exit watcher reaches the stage only while it lives.
    struct CADWatch {
        std::mutex mutex;
        ScanFrameworkMgr* mgr = nullptr;
    };
    std::shared_ptr<CADWatch> m_cadWatch;

    mutable std::recursive_mutex m_jobsMutex;
    std::map<int, Job> m_jobThreads;
    std::map<int, std::shared_ptr<ClosableThreadLock>> m_jobLocks;
    std::vector<std::unique_ptr<platform::dotnet::ManagedThread>> m_endingThreads;
    uint32_t m_stopTimeoutMs = 10000, m_secondStopTimeoutMs = 10000;
    std::function<void(const std::string&, bool)> m_jobHook;
    // The parameter slot.
    std::mutex m_paramMutex;
    std::condition_variable m_paramChanged;
    bool m_paramWritten = false;
    JobParameters m_params;
};

} // namespace Dezida::LabClient::API
