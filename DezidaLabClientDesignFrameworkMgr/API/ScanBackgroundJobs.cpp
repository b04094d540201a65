// The scanning stage's background jobs: starting, stopping and letting go of job threads, the
// parameter slot, the reports to the interface thread, and the save, surfacing and load jobs.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFile.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace Dezida::LabClient::API {

using Common::ScanUnit;
namespace G = Tavimore::Dezida::Graphics;

namespace {

// Rethrowing is the way to get at the type inside an exception_ptr. Anything not derived from
// std::exception gets a fixed text, so the log entry is never empty for lack of a message.
std::string FailureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "An unknown failure occurred in a background job.";
    }
}

// The sampling step handed to surface generation, by unit type: type 10 gets 0.1, type 11 gets
// 0.15, and types not listed, such as 0, get the finest step, 0.07.
float StepLengthOf(int unitType)
{
    switch (unitType) {
    case 1: return 0.21f;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 10:
    case 24: return 0.1f;
    case 11: return 0.15f;
    default: return 0.07f;
    }
}

float MinimumZ(G::CScanSet& set)
{
    CPoint3<float> lo, hi;
    Check(set, set.GetBoundingBox(&lo, &hi), "The scan set has no bounding box.");
    return lo.z;
}

} // namespace

// The stage's own jobs behind the hook the stage calls.
class ScanFrameworkMgr::BackgroundJobs : public ScanJobs {
public:
    // Each start or stop goes to the ScanJobs base first and then to the manager's real threads.
    // The object keeps a plain reference, so it must not outlive the manager.
    explicit BackgroundJobs(ScanFrameworkMgr& mgr) : m_mgr(mgr) {}
    void StartSave(int unit, const std::string& scanFile) override
    {
        ScanJobs::StartSave(unit, scanFile);
        m_mgr.StartSaveJob(unit, scanFile);
    }
    void StartLoad() override
    {
        ScanJobs::StartLoad();
        m_mgr.StartLoadJob();
    }
    void StopUnit(int unit) override
    {
        ScanJobs::StopUnit(unit);
        m_mgr.StopJob(unit);
    }
    void StopAll() override
    {
        ScanJobs::StopAll();
        m_mgr.StopAllJobs();
    }
    bool HasUnitJob(int unit) const override { return m_mgr.HasJob(unit); }
    bool HasLoadJob() const override { return m_mgr.HasJob(kLoadJob); }
    bool AnyJob() const override
    {
        std::lock_guard lock(m_mgr.m_jobsMutex);
        return !m_mgr.m_jobThreads.empty();
    }

private:
    ScanFrameworkMgr& m_mgr;
};

std::unique_ptr<ScanJobs> ScanFrameworkMgr::OwnJobs() { return std::make_unique<BackgroundJobs>(*this); }

void ScanFrameworkMgr::SetJobStopTimeouts(uint32_t firstMs, uint32_t secondMs)
{
    // StopJob reads both values when it begins, so a change applies from the next stop on.
    std::lock_guard lock(m_jobsMutex);
    m_stopTimeoutMs = firstMs;
    m_secondStopTimeoutMs = secondMs;
}

void ScanFrameworkMgr::SetJobHook(std::function<void(const std::string&, bool)> hook)
{
    std::lock_guard lock(m_jobsMutex);
    // StartJob copies the hook, so a new one affects jobs started afterwards. It runs on the job's
    // thread, with false before the parameters are taken and true after.
    m_jobHook = std::move(hook);
}

// ---- Threads ----

std::shared_ptr<ClosableThreadLock> ScanFrameworkMgr::LockOf(int key)
{
    // The framework update job and the load job share one lock, so stopping either key tells both
    // to stop.
    if (key == kUpdateFrameworkJob)
        key = kLoadJob;
    std::lock_guard lock(m_jobsMutex);
    auto& slot = m_jobLocks[key];
    if (!slot) {
        // Negative job keys are given unit ID 0. OnMeshProgress therefore cannot rely on the ID
        // alone and compares lock objects as well.
        slot = std::make_shared<ClosableThreadLock>(key < 0 ? 0 : key);
        slot->MeshProgressed.Add([this](ClosableThreadLock* l, const EventArgs&) { OnMeshProgress(l); });
    }
    return slot;
}

void ScanFrameworkMgr::StartJob(int key, const char* name, int object, const std::string& path, JobBody body)
{
    // Blocks until the previously started job has taken its parameters, because there is a single
    // slot for all jobs.
    WriteParameters(object, path);
    JobContext context;
    context.key = key;
    context.lock = LockOf(key);
    // The lock is reused by later jobs of the same key, so the generation is what tells this run
    // from an earlier or later one when a report arrives late.
    context.generation = context.lock->Begin();
    std::function<void(const std::string&, bool)> hook;
    {
        std::lock_guard lock(m_jobsMutex);
        hook = m_jobHook;
        // Threads that were forgotten and have ended since.
        std::erase_if(m_endingThreads, [](const auto& t) { return t->HasEnded() && t->Join(0); });
    }
    auto thread = std::make_unique<platform::dotnet::ManagedThread>(
        name, [this, context, body = std::move(body), hook, job = std::string(name)]() mutable {
            if (hook)
                hook(job, false);
            context.params = TakeParameters();
            if (hook)
                hook(job, true);
            body(context);
        });
    // The raw pointer is taken before ownership moves into the map. The job is registered before
    // it starts, so even a body that finishes at once finds its own entry.
    platform::dotnet::ManagedThread* started = thread.get();
    {
        std::lock_guard lock(m_jobsMutex);
        m_jobThreads[key] = Job{context.lock, context.generation, std::move(thread)};
    }
    // If the thread never starts, nobody will take the parameters. The slot is freed by hand, or
    // the next WriteParameters would wait forever, and the entry is removed so that HasJob does
    // not report a job that never ran.
    try {
        started->Start();
    } catch (...) {
        {
            std::lock_guard lock(m_paramMutex);
            m_paramWritten = false;
        }
        m_paramChanged.notify_all();
        std::lock_guard lock(m_jobsMutex);
        m_jobThreads.erase(key);
        throw;
    }
}

// Takes the job out of the map under the mutex but waits for its thread without it, since a
// finishing job may need the same mutex. The total wait is at most the sum of both timeouts: 200
// and 300 would give 500 ms.
void ScanFrameworkMgr::StopJob(int key)
{
    Job job;
    uint32_t first, second;
    {
        std::lock_guard lock(m_jobsMutex);
        first = m_stopTimeoutMs, second = m_secondStopTimeoutMs;
        auto it = m_jobThreads.find(key);
        if (it == m_jobThreads.end()) {
            // With no registered job there may still be a forgotten thread winding down or a
            // report in the queue; telling the lock to stop silences those too.
            if (auto l = m_jobLocks.find(key == kUpdateFrameworkJob ? kLoadJob : key); l != m_jobLocks.end())
                l->second->SetContinueThread(false);
            return;
        }
        job = std::move(it->second);
        m_jobThreads.erase(it);
    }
    // This comes before the joins because it also ends a wait in ReportNow. Otherwise the
    // interface thread would wait for a job that is itself waiting for the interface thread.
    job.lock->SetContinueThread(false);
    if (!job.thread || job.thread->Join(first) || job.thread->Join(second))
        return;
    // Nothing can end a thread from outside: it is let go with what it holds and ends quietly the
    // next time it asks its lock. The unit starts over with a fresh lock and fresh data slots.
    job.thread->Detach();
    LogError("Background job " + job.thread->Name() + " did not stop and was abandoned.");
    {
        std::lock_guard lock(m_jobsMutex);
        // The abandoned thread keeps its own reference to the old lock, which stays told to stop.
        // The next LockOf for this key creates a new one, so a new job cannot revive the old
        // thread.
        m_jobLocks.erase(key == kUpdateFrameworkJob ? kLoadJob : key);
    }
    if (key >= 0) {
        std::lock_guard lock(m_lock);
        if (std::size_t(key) < m_units.size()) {
            // Only the stage's references go; the abandoned thread may hold its own shared
            // pointers, so the data it works on stays alive until it ends.
            m_units[key].scanSet.reset();
            m_units[key].surface.reset();
        }
    }
}

void ScanFrameworkMgr::StopAllJobs()
{
    // The keys are gathered first because StopJob erases from the map that is being walked here.
    std::vector<int> units;
    {
        std::lock_guard lock(m_jobsMutex);
        for (const auto& [key, job] : m_jobThreads)
            if (key >= 0)
                units.push_back(key);
    }
    for (int key : units)
        StopJob(key);
    // Called whether or not such a job is registered; for an idle key StopJob merely tells an
    // existing lock to stop.
    for (int key : {kLoadJob, kUpdateFrameworkJob, kImportScanJob, kExportScanJob, kImportCADJob, kExportCADJob})
        StopJob(key);
    std::vector<std::unique_ptr<platform::dotnet::ManagedThread>> ending;
    uint32_t wait;
    {
        std::lock_guard lock(m_jobsMutex);
        // Swapped out so that the joins run without the mutex. A thread that outlasts the wait is
        // detached.
        ending.swap(m_endingThreads);
        wait = m_stopTimeoutMs;
    }
    for (auto& t : ending)
        if (!t->Join(wait))
            t->Detach();
}

bool ScanFrameworkMgr::HasJob(int key) const
{
    std::lock_guard lock(m_jobsMutex);
    return m_jobThreads.count(key) != 0;
}

void ScanFrameworkMgr::ForgetJob(const JobContext& job)
{
    std::lock_guard lock(m_jobsMutex);
    auto it = m_jobThreads.find(job.key);
    // Lock and generation must both match. A late report from run 3 of a unit must not remove run
    // 4, and a report from an abandoned job carries a lock that is no longer registered.
    if (it == m_jobThreads.end() || it->second.lock != job.lock || it->second.generation != job.generation)
        return;
    if (it->second.thread)
        m_endingThreads.push_back(std::move(it->second.thread));
    m_jobThreads.erase(it);
}

// ---- Parameters and reports ----

void ScanFrameworkMgr::WriteParameters(int object, const std::string& path)
{
    JobParameters p;
    p.object = object;
    p.path = path;
    {
        std::lock_guard lock(m_lock);
        // Jobs without a unit pass -1 and keep the default unit type and tooth index. The values
        // are copied here so that the job need not read the unit list for them.
        if (object >= 0 && std::size_t(object) < m_allScanUnits.size()) {
            p.unitType = m_allScanUnits[object].UnitType;
            p.toothIndex = m_allScanUnits[object].Tooth ? m_allScanUnits[object].Tooth->Index : 0;
        }
    }
    // The previous job must have taken its own first.
    std::unique_lock lock(m_paramMutex);
    // The flag makes a one-place handover: set here, cleared by TakeParameters. Without the wait,
    // two quick starts could leave the first job with the second one's path.
    m_paramChanged.wait(lock, [&] { return !m_paramWritten; });
    m_params = std::move(p);
    m_paramWritten = true;
}

ScanFrameworkMgr::JobParameters ScanFrameworkMgr::TakeParameters()
{
    JobParameters p;
    {
        std::lock_guard lock(m_paramMutex);
        p = std::move(m_params);
        m_paramWritten = false;
    }
    m_paramChanged.notify_all();
    return p;
}

// Runs fn on the interface thread and waits for it. The result is true if fn was run, even if it
// threw on the queued path, and false if the job was stopped or the queue refused the call.
bool ScanFrameworkMgr::ReportNow(const JobContext& job, const std::function<void()>& fn)
{
    if (!job.Go())
        return false;
    // Already on the interface thread, so fn runs directly; queuing it and waiting would block the
    // thread that has to run it.
    if (Control().CheckAccess()) {
        fn();
        return true;
    }
    struct Call {
        bool done = false, ran = false;
    };
    // Shared between the waiting job and the queued callback, because a stopped job may leave its
    // wait before the callback runs.
    auto call = std::make_shared<Call>();
    auto lock = job.lock;
    const bool queued = Control().BeginInvoke([call, lock, fn, job] {
        // Checked again because the job may have been stopped while the call sat in the queue.
        if (job.Go()) {
            try {
                fn();
            } catch (const std::exception& e) {
                LogError(e);
            }
            call->ran = true;
        }
        // Signalled whether fn ran, threw or was skipped, so the waiting thread wakes up in each
        // case.
        lock->Signal([&] { call->done = true; });
    });
    if (!queued)
        return false;
    // The interface thread may be stopping this very job: being told to stop ends the wait.
    lock->WaitUntil([&] { return call->done; });
    return call->ran;
}

// Queues the report without waiting, so the job's thread may be finished by the time fn runs. The
// copied JobContext keeps the lock and parameters available, and the second Go check drops the
// report if the job was stopped meanwhile.
void ScanFrameworkMgr::ReportLater(const JobContext& job, std::function<void()> fn)
{
    if (!job.Go())
        return;
    Control().BeginInvoke([job, fn = std::move(fn)] {
        if (!job.Go())
            return;
        try {
            fn();
        } catch (const std::exception& e) {
            LogError(e);
        }
    });
}

void ScanFrameworkMgr::OnMeshProgress(ClosableThreadLock* lock)
{
    JobContext job;
    job.key = lock->ScanUnitID();
    job.lock = LockOf(job.key);
    // A different lock means the progress comes from an abandoned job or from a job without a
    // unit, so nothing is drawn.
    if (job.lock.get() != lock)
        return;
    job.generation = lock->Generation();
    // Waiting here holds the raising thread until the display has been updated or the job is
    // stopped.
    ReportNow(job, [this, unit = job.key] { CreateSurfaceObject(unit, true); });
}

// ---- Save job ----

void ScanFrameworkMgr::StartSaveJob(int unit, const std::string& scanFile)
{
    StartJob(unit, "SaveScanData", unit, scanFile, [this](const JobContext& job) { SaveJob(job); });
}

void ScanFrameworkMgr::SaveJob(const JobContext& job)
{
    if (!job.Go())
        return;
    try {
        std::shared_ptr<CScanSet> set;
        PickPoints picked(0, 1000);
        {
            std::lock_guard lock(m_lock);
            const int unit = job.params.object;
            if (unit < 0 || std::size_t(unit) >= m_units.size() || !m_units[unit].scanSet)
                Fail("The scan unit has no scan set to save.");
            // The shared pointer and the pick points are copied under the lock; completing and
            // writing the scan set then run without it, so the interface thread is not held up by
            // the file.
            set = m_units[unit].scanSet;
            picked = PickPoints(m_units[unit].pickedPoints, 1000);
        }
        Check(*set, set->ScanSetComplete(), "The scan set could not be completed.");
        Check(*set, set->SetPickPoints(picked), "The pick points could not be set on the scan set.");
        SaveScanSetToVUV(*set, job.params.path);
        ReportLater(job, [this, job] { ScanDataSaved(job); });
    } catch (...) {
        // Turned into text while the exception is still being handled, because the report runs
        // later on another thread.
        const std::string failure = FailureText(std::current_exception());
        ReportLater(job, [this, job, failure] { ScanDataSaveFailed(job, failure); });
    }
}

void ScanFrameworkMgr::ScanDataSaved(const JobContext& job)
{
    const int unit = job.params.object;
    ChangeUnitStage(unit, 4, false);
    // Must come before StartSurfacingJob, which uses the same key and lock: a new run would change
    // the generation, and this call would then no longer match.
    ForgetJob(job);
    ScanUnit u;
    {
        // The unit is copied so that the lock is free again before StartSurfacingJob, whose
        // WriteParameters takes m_lock itself.
        std::lock_guard lock(m_lock);
        u = m_allScanUnits.at(unit);
    }
    StartSurfacingJob(unit, GetSurfaceFileName(u));
}

void ScanFrameworkMgr::ScanDataSaveFailed(const JobContext& job, const std::string& failure)
{
    LogError(failure);
    ErrorOccured(this, ScanErrorEventArgs(""));
    // A failed save puts the unit back to stage 0 and takes its object out of the display, so the
    // scan does not appear finished.
    ChangeUnitStage(job.params.object, 0, false);
    ForgetJob(job);
    RemoveUnitObject(job.params.object);
}

// ---- Surfacing job ----

void ScanFrameworkMgr::StartSurfacingJob(int unit, const std::string& surfaceFile)
{
    StartJob(unit, "CreateSurface", unit, surfaceFile, [this](const JobContext& job) { SurfacingJob(job); });
}

void ScanFrameworkMgr::SurfacingJob(const JobContext& job)
{
    const int unit = job.params.object;
    const int type = job.params.unitType;
    if (!job.Go())
        return;
    try {
        // A type 24 scan gets no surface of its own; it is reported as done at once and later
        // merged into the surface of the type 10 unit.
        if (type == 24) {
            ReportNow(job, [this, job] { SurfaceCreated(job); });
            return;
        }
        std::shared_ptr<CScanSet> own, initial;
        int initialUnit = -1;
        int frameworkType;
        {
            std::lock_guard lock(m_lock);
            own = m_units.at(unit).scanSet;
            frameworkType = m_framework->Type;
            if (type == 10)
                for (std::size_t i = 0; i < m_allScanUnits.size(); ++i)
                    if (m_allScanUnits[i].UnitType == 24) {
                        if (i < m_units.size() && m_units[i].scanSet) {
                            initialUnit = int(i);
                            initial = m_units[i].scanSet;
                        }
                        // Only the first type 24 unit counts. If it has no scan set, the type 10
                        // unit is surfaced from its own scan alone.
                        break;
                    }
        }
        if (!own)
            Fail("The scan unit has no scan set to surface.");
        if (initial) {
            // Both scans become one surface: their own displays and slots go.
            RemoveUnitObject(unit);
            RemoveUnitObject(initialUnit);
            std::lock_guard lock(m_lock);
            // The slots are emptied, but own and initial still hold the scan sets for the
            // generation below.
            m_units[unit].scanSet.reset();
            m_units[initialUnit].scanSet.reset();
        }
        auto surface = std::make_shared<G::CSurface>();
        CSurfacingObserverConv conv(*job.lock);
        Check(surface->Errors(), surface->SetObserver(&conv), "The surface refused its observer.");
        {
            std::lock_guard lock(m_lock);
            // Tested under m_lock because StopJob clears the slots of an abandoned unit under the
            // same lock. A stopped job therefore cannot put its surface into a slot that has
            // already been cleared.
            if (!job.Go())
                return;
            m_units.at(unit).surface = surface;
        }
        const float step = StepLengthOf(type), accuracy = 0.001f;
        const bool reverse = type == 3;
        bool stopped = false;
        G::ESurfacingError error{};
        G::HRESULT hr;
        if (initial) {
            // The higher of the two minimums is used, so neither scan is asked for a surface below
            // its own lowest point: minimums of -4 and -3 give -3.
            const float height = std::max(MinimumZ(*initial), MinimumZ(*own));
            hr = surface->GenerateFromTwoScanSets(initial.get(), initial->GetOffsetDistance(), own.get(),
                                                  own->GetOffsetDistance(), step, step, height, accuracy, reverse,
                                                  &stopped, &error);
        } else {
            hr = surface->Generate(own.get(), MinimumZ(*own), own->GetOffsetDistance(), step, accuracy, reverse,
                                   &stopped, &error);
        }
        // The observer is a local object while the surface lives on in the unit's slot, so the
        // pointer has to be withdrawn first.
        surface->SetObserver(nullptr);
        if (stopped)
            return;
        // Looked at before the general result, so that this outcome leads to a rescan of the unit
        // and not to the failure path.
        if (int(error) == 1) {
            {
                std::lock_guard lock(m_lock);
                // The slot is cleared only if it still holds this job's surface, not one placed
                // there since.
                if (m_units.at(unit).surface == surface)
                    m_units[unit].surface.reset();
            }
            ReportNow(job, [this, job] { RescanRequired(job); });
            return;
        }
        Check(surface->Errors(), hr, "The surface could not be generated.");
        G::CMesh& mesh = surface->GetMesh();
        ColourSurface(*surface, type);
        mesh.CalculateVertexNormalsUsingTriangles();
        Check(mesh, mesh.DetermineBoundingBox(), "The surface has no bounding box.");
        SaveMeshByExtension(mesh, job.params.path);
        if (frameworkType == 3)
            SaveMeshByExtension(mesh, InsertFileSuffix(job.params.path, "_unaligned"));
        // Types 2 and 3 get no centre file. For the others it lies beside the surface file and is
        // named by tooth: index 14 gives unit_14.dat.
        if (type != 2 && type != 3) {
            CPoint3<float> centre;
            Check(mesh, mesh.GetCentreOfMass(&centre), "The surface has no centre of mass.");
            const fs::path folder = fs::path(job.params.path).parent_path();
            WriteTextLines((folder / ("unit_" + std::to_string(job.params.toothIndex) + ".dat")).string(),
                           {PointText(centre)});
        }
        ReportNow(job, [this, job] { SurfaceCreated(job); });
    } catch (...) {
        const std::string failure = FailureText(std::current_exception());
        ReportNow(job, [this, job, failure] { SurfaceCreationFailed(job, failure); });
    }
}

void ScanFrameworkMgr::ColourSurface(G::CSurface& surface, int type)
{
    // For types 0, 6 and 9, regions that are re-entrant along (0, 0, -1) get their own colour;
    // other types are coloured evenly.
    if (type == 0 || type == 6 || type == 9) {
        CDynamicArray<CVector3<float>> directions(1, 1);
        directions.AddElement(CVector3<float>(0, 0, -1));
        Check(surface.Errors(), surface.DetReentrancy(directions, ScanColours::Reentrant, ScanColours::Surface),
              "The re-entrant regions of the surface could not be found.");
    } else {
        for (G::CVertex& v : surface.GetMesh().GetVertices())
            v.colour = ScanColours::Surface;
    }
}

void ScanFrameworkMgr::SurfaceCreated(const JobContext& job)
{
    const int unit = job.params.object;
    // Type 11 goes to stage 6 and the rest to stage 5, the two stages whose surface files LoadJob
    // reads back. The stage is set before ReadyCheck so that the check sees it.
    ChangeUnitStage(unit, job.params.unitType == 11 ? 6 : 5, true);
    ReadyCheck();
    CreateSurfaceObject(unit, false);
    {
        CRenderer& renderer = Renderer();
        Check(renderer, renderer.RefreshModel(ModelID()));
    }
    // The job is forgotten before AlignmentCheck, so HasJob no longer counts this unit as busy
    // there.
    ForgetJob(job);
    AlignmentCheck();
}

void ScanFrameworkMgr::RescanRequired(const JobContext& job)
{
    const int unit = job.params.object;
    ForgetJob(job);
    RemoveUnitObject(unit);
    // Stage 2, not 0, and no error event: the outcome asks for another scan of the unit and is not
    // a failure of the job.
    ChangeUnitStage(unit, 2, false);
    ReadyCheck();
}

void ScanFrameworkMgr::SurfaceCreationFailed(const JobContext& job, const std::string& failure)
{
    LogError(failure);
    ErrorOccured(this, ScanErrorEventArgs(""));
    ChangeUnitStage(job.params.object, 0, false);
    ForgetJob(job);
    RemoveUnitObject(job.params.object);
}

// ---- Load job ----

void ScanFrameworkMgr::StartLoadJob()
{
    StartJob(kLoadJob, "LoadScanData", -1, "", [this](const JobContext& job) { LoadJob(job); });
}

void ScanFrameworkMgr::LoadJob(const JobContext& job)
{
    if (!job.Go())
        return;
    try {
        std::vector<std::pair<int, ScanUnit>> stored;
        {
            std::lock_guard lock(m_lock);
            for (std::size_t i = 0; i < m_allScanUnits.size(); ++i) {
                const ScanUnit& u = m_allScanUnits[i];
                // Implant locators are left out because LoadCompleted draws them as cylinders, and
                // type 24 because it has no surface of its own.
                if ((u.Stage == 5 || u.Stage == 6) && !IsImplantLocator(u.UnitType) && u.UnitType != 24)
                    stored.push_back({int(i), u});
            }
        }
        for (const auto& [i, u] : stored) {
            CDynamicArray<G::CWMQObject*> objects(0, 4);
            // Frees the objects read from the file at the end of each turn, also when a failure or
            // a stop leaves the loop early.
            struct Owned {
                CDynamicArray<G::CWMQObject*>& list;
                ~Owned() { G::DeleteWMQObjects(list); }
            } owned{objects};
            const std::string path = GetSurfaceFileName(u);
            G::CWMQFile file;
            if (G::Failed(file.Read(path.c_str(), &objects))) {
                LogError(file);
                Fail("The surface file " + path + " could not be read.");
            }
            if (objects.GetElementCount() != 1 || objects[0]->m_eType != G::CWMQObject::TRIANGULATION)
                Fail("The surface file " + path + " does not hold exactly one triangulation.");
            auto surface = std::make_shared<G::CSurface>();
            G::CMesh& mesh = surface->GetMesh();
            AppendTriangulation(*objects[0], mesh);
            Check(mesh, mesh.DetermineBoundingBox(), "The stored surface has no bounding box.");
            // Types 5 and 7 are offset in memory only; the stored file is left as it is, so each
            // load applies the offset once.
            if (u.UnitType == 5 || u.UnitType == 7)
                mesh.OffsetVertices(-0.01f);
            {
                std::lock_guard lock(m_lock);
                // The lock was released while the file was read, so the index is checked again
                // against the current slots.
                if (std::size_t(i) < m_units.size())
                    m_units[i].surface = surface;
            }
            if (!job.Go())
                return;
        }
        ReloadFramework();
        ReportLater(job, [this, job] { LoadCompleted(job); });
    } catch (...) {
        LogError(FailureText(std::current_exception()));
        ReportLater(job, [this, job] { LoadJobFailed(job); });
    }
}

void ScanFrameworkMgr::RaiseReadyForExport()
{
    if (GetIsReadyForExport())
        ReadyForCADExport(this, EventArgs{});
    else
        NotReadyForCADExport(this, EventArgs{});
}

void ScanFrameworkMgr::LoadCompleted(const JobContext& job)
{
    // Forgotten first, so that handlers of the load events no longer find a load job running.
    ForgetJob(job);
    try {
        std::size_t n;
        {
            std::lock_guard lock(m_lock);
            n = std::min(m_units.size(), m_allScanUnits.size());
        }
        for (std::size_t i = 0; i < n; ++i) {
            bool locator;
            {
                // The lock is held just long enough to read the unit and is released before
                // anything is drawn.
                std::lock_guard lock(m_lock);
                locator = IsImplantLocator(m_allScanUnits[i].UnitType) && m_allScanUnits[i].Stage == 5;
            }
            if (locator)
                CreateCylinderObject(int(i));
            else
                CreateSurfaceObject(int(i), false);
        }
        CreateFrameworkObject();
        ApplyVisibility(4);
        RaiseReadyForExport();
        ActivateModel();
        CRenderer& renderer = Renderer();
        Check(renderer, renderer.ViewAll());
    } catch (const std::exception& e) {
        LogError(e);
        RaiseLoadFailed();
        return;
    }
    // Raised outside the try block, so an exception from a handler is not mistaken for a failed
    // load and LoadFailed does not follow LoadComplete.
    RaiseLoadComplete();
}

void ScanFrameworkMgr::LoadJobFailed(const JobContext& job)
{
    // The failure was already logged on the job's thread, so just the event is left to raise.
    ForgetJob(job);
    RaiseLoadFailed();
}

} // namespace Dezida::LabClient::API
