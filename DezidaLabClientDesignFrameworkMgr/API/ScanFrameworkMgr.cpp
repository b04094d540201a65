/*
 * Turns the framework's scan units into one flat list, submits scan requests for them to the
 * controller and writes stage changes back to the framework and the store. A unit's number is its
 * index in that list, and m_units runs parallel to it; the object index that the controller deals
 * in is instead a position in m_unitsToScan. Shared state is touched under m_lock, which is
 * released before events are raised or the controller is called, so values are copied out first.
 * The adapter must be attached before scans can report back: construction and Load attach it,
 * DestroyStageData and the destructor detach it.
 */
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkMgr.h"

#include "DezidaLabClientDesignFrameworkMgr/API/ScanConfiguration.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "DezidaLabClientDesignFrameworkMgr/API/StylusStatus.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "platform/registry/registry.h"
#include "platform/win/win_version.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Dezida::LabClient::API {

using Common::DezidaException;
using Common::Guid;
using Common::ScanUnit;
using Data::FrameworkDALC;

namespace {

constexpr const char* kControllerKey = "SOFTWARE\\Tavimore\\VEXMAR_CONTROLLER\\VxUsb";
constexpr const char* kSuiteKey = "Software\\Tavimore\\Dezida";

// A text value of a key of the machine hive; "" when the key or the value is missing.
std::string MachineText(const char* path, const char* name)
{
    namespace reg = platform::reg;
    reg::HKEY key = nullptr;
    if (reg::RegOpenKeyExA(reg::HKEY_LOCAL_MACHINE, path, 0, reg::KEY_READ, &key) != reg::ERROR_SUCCESS)
        return {};
    std::string text;
    uint32_t type = 0, size = 0;
    // This first query fetches only the type and size, so that the buffer can be made to fit. A
    // value of another type than REG_SZ, or an empty one, leaves the text empty.
    if (reg::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == reg::ERROR_SUCCESS && type == reg::REG_SZ &&
        size > 0) {
        std::string buffer(size, '\0');
        // The size counts the stored terminating zero, so the text is copied through c_str():
        // "abc" stored in 4 bytes becomes a text of length 3. If this second query fails, the text
        // stays empty.
        if (reg::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<uint8_t*>(buffer.data()), &size) ==
            reg::ERROR_SUCCESS)
            text.assign(buffer.c_str());
    }
    reg::RegCloseKey(key);
    return text;
}

bool IsFile(const std::string& path)
{
    // With the error_code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

} // namespace

// Both ends are included: 12 and 92 are locators, 11 and 93 are not. Type 24 lies in the range but
// is the extra unit that BuildScanUnits inserts.
bool IsImplantLocator(int scanUnitType) { return scanUnitType >= 12 && scanUnitType <= 92 && scanUnitType != 24; }

ScanFrameworkMgr::ScanFrameworkMgr(std::shared_ptr<Common::Framework> framework, std::unique_ptr<ScanJobs> jobs)
    : FrameworkMgr(std::move(framework)), m_jobs(jobs ? std::move(jobs) : OwnJobs()), m_positionTimer(Control(), 100)
{
    // Kept as a bare pointer that this class uses but does not release.
    m_travex = CTravexFactory::GetInstance();
    if (!m_travex)
        throw DezidaException("");
    AttachAdapter();
    m_positionTimer.Tick.Add([this](platform::dotnet::UiTimer*) { OnPositionTick(); });
}

ScanFrameworkMgr::~ScanFrameworkMgr()
{
    // Cleared under the watch's own mutex before anything is torn down, so a watcher that takes
    // the mutex later finds null instead of a dying stage.
    if (m_cadWatch) {
        std::lock_guard lock(m_cadWatch->mutex);
        m_cadWatch->mgr = nullptr;
    }
    m_positionTimer.Stop();
    // An exception leaving a destructor would end the process, so failures are logged. The order
    // matters: callbacks are cut off first, then the jobs stop, and only then is the data that
    // both use released.
    try {
        DetachAdapter();
        m_jobs->StopAll();
        ReleaseStageData();
    } catch (const std::exception& e) {
        LogError(e);
    }
}

// Does nothing when already attached, so Load can call it each time; after DestroyStageData that
// call is what reconnects the stage. The adapter becomes a member only once the controller has
// accepted it, so a refusal leaves the stage detached.
void ScanFrameworkMgr::AttachAdapter()
{
    if (m_pObserverConv)
        return;
    auto adapter = std::make_unique<CScannerObserverConv>(*this);
    if (TravexError e = m_travex->AddStateObserver(adapter.get()))
        throw DezidaException(std::to_string(e));
    m_pObserverConv = std::move(adapter);
}

void ScanFrameworkMgr::DetachAdapter()
{
    if (!m_pObserverConv)
        return;
    // The operation observer is cleared only while it is still this adapter. Both registrations
    // must go before the reset below, because the controller was given bare pointers to the object
    // that it destroys.
    if (m_travex->GetOpObserver() == m_pObserverConv.get())
        m_travex->SetOpObserver(nullptr);
    m_travex->RemoveStateObserver(m_pObserverConv.get());
    m_pObserverConv.reset();
}

// Steps that body finished before it threw are not undone, which is why the bodies here set and
// fire the scan stage last.
void ScanFrameworkMgr::Guard(const std::function<void()>& body)
{
    try {
        body();
    } catch (const DezidaException& e) {
        ErrorOccured(this, ScanErrorEventArgs(e.Instructions));
    } catch (const std::exception& e) {
        LogError(e);
        ErrorOccured(this, ScanErrorEventArgs(""));
    } catch (...) {
        // Nothing may reach the controller's thread.
        LogError(std::string("An unknown failure occurred in the scanning stage."));
        ErrorOccured(this, ScanErrorEventArgs(""));
    }
}

// ---- Units ----

void ScanFrameworkMgr::BuildScanUnits()
{
    std::lock_guard lock(m_lock);
    // The list is built once, so a unit's index stays valid for the life of the stage, even after
    // the lock is released.
    if (m_unitsBuilt)
        return;
    const Common::Framework& f = *m_framework;
    std::vector<ScanUnit> all;
    for (const ScanUnit& s : f.ScanUnits) {
        // The inserted unit copies the stage of the type-10 unit that follows it and carries the
        // framework's ID as its UnitID. Framework-level types 3, 10 thus become 3, 24, 10.
        if (s.UnitType == 10) {
            ScanUnit initial;
            initial.UnitType = 24;
            initial.UnitID = f.ID;
            initial.Stage = s.Stage;
            all.push_back(initial);
        }
        all.push_back(s);
    }
    // Of several units with the same ToothId only the first is kept, and the scan units of the
    // others do not enter the list. Teeth 14, 11, 14 give 11, 14.
    std::vector<const Common::FrameworkUnit*> units;
    for (const Common::FrameworkUnit& u : f.Units)
        if (std::none_of(units.begin(), units.end(), [&](auto* v) { return v->ToothId == u.ToothId; }))
            units.push_back(&u);
    std::stable_sort(units.begin(), units.end(), [](auto* a, auto* b) { return a->ToothId < b->ToothId; });
    for (const Common::FrameworkUnit* u : units)
        all.insert(all.end(), u->ScanUnits.begin(), u->ScanUnits.end());
    // Published only when complete: if something above throws, the flag stays false and the next
    // call starts afresh.
    m_allScanUnits = std::move(all);
    m_unitsBuilt = true;
}

void ScanFrameworkMgr::EnsureUnitData()
{
    BuildScanUnits();
    std::lock_guard lock(m_lock);
    // ReleaseStageData empties m_units but keeps the list, so this also restores blank entries
    // afterwards. When the sizes agree, existing data is left alone.
    if (m_units.size() != m_allScanUnits.size())
        m_units.resize(m_allScanUnits.size());
}

std::vector<ScanUnit> ScanFrameworkMgr::GetScanUnits()
{
    BuildScanUnits();
    std::lock_guard lock(m_lock);
    return m_allScanUnits;
}

int ScanFrameworkMgr::IndexOfLocked(const Guid& id) const
{
    for (std::size_t i = 0; i < m_allScanUnits.size(); ++i)
        if (m_allScanUnits[i].ID == id)
            return int(i);
    return -1;
}

int ScanFrameworkMgr::UnitOfObjectLocked(unsigned objectIndex) const
{
    if (m_allScanUnits.empty() || m_units.size() != m_allScanUnits.size())
        throw std::runtime_error("The scanning stage has no scan units for object " + std::to_string(objectIndex) +
                                 ".");
    // With the list A, B, C and the request C, A, object 0 gives unit 2 and object 1 gives unit 0;
    // object 5 lies outside the request and falls back to unit 0. After ReleaseStageData the sizes
    // differ, so the check above throws before an empty m_units can be indexed.
    const int i = objectIndex < m_unitsToScan.size() ? IndexOfLocked(m_unitsToScan[objectIndex]) : -1;
    return i < 0 ? 0 : i;
}

void ScanFrameworkMgr::StoreUnitStage(const ScanUnit& unit)
{
    FrameworkDALC& store = FrameworkDALC::Instance();
    // These three types are stored through the framework's own call, the rest through the general
    // one. Type 24 is not stored: BuildScanUnits creates it and takes its stage from the type-10
    // unit.
    if (unit.UnitType == 3 || unit.UnitType == 10 || unit.UnitType == 11)
        store.UpdateFrameworkScanUnitStage(unit);
    else if (unit.UnitType != 24)
        store.UpdateScanUnitStage(unit);
}

void ScanFrameworkMgr::ChangeUnitStage(int unit, int stage, bool store)
{
    ScanUnit copy;
    {
        std::lock_guard lock(m_lock);
        // An index outside the list throws here, before any stage has changed.
        ScanUnit& u = m_allScanUnits.at(unit);
        u.Stage = stage;
        // The framework's own record of the unit follows, as the lab client shares it.
        for (ScanUnit& s : m_framework->ScanUnits)
            if (s.ID == u.ID)
                s.Stage = stage;
        for (Common::FrameworkUnit& f : m_framework->Units)
            for (ScanUnit& s : f.ScanUnits)
                if (s.ID == u.ID)
                    s.Stage = stage;
        // Storing and notifying use this copy, so neither runs under the lock taken here. The lock
        // is recursive: a caller that already holds it would keep it through the event. If storing
        // throws, the stage in memory has already changed and the event is not raised.
        copy = u;
    }
    if (store)
        StoreUnitStage(copy);
    ScanUnitStageChanged(this, ScanUnitEventArgs(copy));
}

// ---- Scan stage ----

ScanStage ScanFrameworkMgr::GetScanStage() const
{
    std::lock_guard lock(m_lock);
    return m_currentScanStage;
}

std::vector<std::string> ScanFrameworkMgr::GetScanStageOptions() const
{
    std::lock_guard lock(m_lock);
    return m_currentStageOptions;
}

void ScanFrameworkMgr::SetStage(ScanStage stage, std::optional<std::vector<std::string>> options)
{
    std::lock_guard lock(m_lock);
    m_currentScanStage = stage;
    // No options means keep the present ones; an empty vector clears them.
    if (options)
        m_currentStageOptions = std::move(*options);
}

void ScanFrameworkMgr::FireStage()
{
    ScanStage stage;
    std::vector<std::string> options;
    {
        // Stage and options are read under one lock so that the event carries a matching pair.
        std::lock_guard lock(m_lock);
        stage = m_currentScanStage;
        options = m_currentStageOptions;
    }
    ScanStageChanged(this, ScanStageChangedEventArgs(stage, std::move(options)));
}

void ScanFrameworkMgr::ReadyCheck()
{
    if (GetIsReadyForCAD())
        ReadyForCAD(this, EventArgs{});
    else
        NotReadyForCAD(this, EventArgs{});
}

bool ScanFrameworkMgr::GetAreAllScanUnitsComplete()
{
    BuildScanUnits();
    std::lock_guard lock(m_lock);
    // Types 3 and 24 do not count. The others need exactly stage 5, so a unit in stage 6 holds
    // completion back, although Load treats 5 and 6 alike. An empty list passes while the stage is
    // Idle.
    for (const ScanUnit& u : m_allScanUnits)
        if (u.UnitType != 3 && u.UnitType != 24 && u.Stage != 5)
            return false;
    return m_currentScanStage == ScanStage::Idle;
}

// The registry and the disk are consulted only once the units have passed.
bool ScanFrameworkMgr::GetIsReadyForCAD() { return GetAreAllScanUnitsComplete() && !GetCADProgram().empty(); }

bool ScanFrameworkMgr::GetIsReadyForExport() const
{
    std::lock_guard lock(m_lock);
    return m_pFinalSurface != nullptr;
}

// ---- Requests ----

bool ScanFrameworkMgr::ScanAvailable(const std::vector<Guid>& ids)
{
    BuildScanUnits();
    std::vector<int> types;
    {
        std::lock_guard lock(m_lock);
        // Unknown identifiers are skipped, so one known and one unknown are judged by the known
        // one alone. Only when none is known does the answer become false on that ground.
        for (const Guid& id : ids)
            if (const int i = IndexOfLocked(id); i >= 0)
                types.push_back(m_allScanUnits[i].UnitType);
    }
    if (types.empty() || m_travex->GetState() != kTravexStateReady)
        return false;
    std::vector<StylusStatus> styli;
    StylusStatus::GetStyliStatus(styli);
    // A throwaway definition is filled just to learn which stylus the type needs. One stylus that
    // is out of range or uncalibrated refuses the whole request.
    for (std::size_t i = 0; i < types.size(); ++i) {
        CScanDefinition definition;
        CreateScanDefinition(&definition, types[i], uint32_t(i));
        const int stylus = definition.GetStylusIndex();
        if (stylus < 0 || std::size_t(stylus) >= styli.size() || !styli[stylus].Calibrated)
            return false;
    }
    return true;
}

std::vector<ScanUnitOptions> ScanFrameworkMgr::GetScanUnitOptions(const std::vector<Guid>& ids)
{
    if (ScanAvailable(ids))
        return {ScanUnitOptions::Scan};
    return {};
}

bool ScanFrameworkMgr::ScanRequiresFrameworkRedesign(const std::vector<Guid>& ids)
{
    std::error_code ec;
    // Without a return file there is no design to lose, so the units are not examined.
    if (!fs::exists(ReturnFilePath(), ec))
        return false;
    BuildScanUnits();
    std::lock_guard lock(m_lock);
    for (const Guid& id : ids) {
        const int i = IndexOfLocked(id);
        if (i < 0)
            continue;
        for (const Common::FrameworkUnit& f : m_framework->Units)
            if (f.ID == m_allScanUnits[i].UnitID && f.IsManufacturable)
                return true;
    }
    return false;
}

// Takes the gate and lets it go at once, which blocks while ScanUnits holds it on another thread.
// Because the gate is recursive, a callback made on the requesting thread itself passes instead of
// deadlocking.
void ScanFrameworkMgr::AwaitRequest() { std::lock_guard gate(m_requestGate); }

void ScanFrameworkMgr::ScanUnits(const std::vector<Guid>& ids)
{
    Guard([&] {
        if (m_travex->GetState() != kTravexStateReady)
            throw std::runtime_error("The scanner is not ready to scan.");
        EnsureUnitData();
        // The request is built aside: a refused one leaves the units of the last request.
        std::vector<Guid> request;
        bool anyComplete = false;
        for (const Guid& id : ids) {
            ScanUnit unit;
            std::optional<Guid> initial;
            {
                std::lock_guard lock(m_lock);
                const int i = IndexOfLocked(id);
                if (i < 0)
                    throw std::runtime_error("The framework has no scan unit " + id.ToString() + ".");
                unit = m_allScanUnits[i];
                for (const ScanUnit& u : m_allScanUnits)
                    if (u.UnitType == 24) {
                        initial = u.ID;
                        break;
                    }
            }
            if (unit.UnitType == 10) {
                // The handler answers through args, outside the lock. On a yes the type-24 unit
                // goes in first and shifts the object indices: a request for X, Y with X of type
                // 10 becomes initial, X, Y, so X is object 1.
                UseDoubleStylusScanEventArgs args(unit);
                UseDoubleStylusScan(this, args);
                if (args.UseDoubleStylusScan() && initial)
                    request.push_back(*initial);
            }
            request.push_back(id);
            anyComplete = anyComplete || unit.Stage == 5 || unit.Stage == 6;
        }
        if (request.empty())
            throw std::runtime_error("No scan units were given to scan.");
        {
            std::lock_guard lock(m_lock);
            m_unitsToScan = request;
        }
        std::size_t count;
        {
            std::lock_guard lock(m_lock);
            count = m_allScanUnits.size();
        }
        if (anyComplete) {
            // Asked only when a requested unit already stands at stage 5 or 6. A yes resets the
            // whole list, not just the requested units, and the jobs stop first so that none works
            // on files being deleted.
            GimbalMovedEventArgs moved;
            HasGimbalMoved(this, moved);
            if (moved.Moved()) {
                // Everything scanned so far is void.
                m_jobs->StopAll();
                DeleteFrameworkCADFiles();
                DropFrameworkMesh();
                DeleteFrameworkFiles();
                for (std::size_t i = 0; i < count; ++i) {
                    RemoveUnitObject(int(i));
                    ChangeUnitStage(int(i), 0, true);
                }
            }
        }
        // No index can be -1 here: the loop above found each identifier in the list, and the list
        // is not rebuilt.
        std::vector<int> toScan;
        {
            std::lock_guard lock(m_lock);
            for (const Guid& id : request)
                toScan.push_back(IndexOfLocked(id));
        }
        for (int i : toScan) {
            bool locator;
            {
                std::lock_guard lock(m_lock);
                locator = IsImplantLocator(m_allScanUnits[i].UnitType);
            }
            // A locator starts over at stage 0 without its old object, even when the gimbal has
            // not moved.
            if (locator) {
                ChangeUnitStage(i, 0, true);
                RemoveUnitObject(i);
            }
        }
        if (ScanRequiresFrameworkRedesign(ids)) {
            DeleteFrameworkCADFiles();
            DropFrameworkMesh();
        }
        // Checked on the full request, so the stylus of an added type-24 unit counts too. The
        // resets above stay in force when this refuses.
        if (!ScanAvailable(request))
            throw std::runtime_error("The scanner cannot scan these units: a stylus they need is not calibrated.");
        std::vector<CScanDefinition> definitions(request.size());
        {
            std::lock_guard lock(m_lock);
            for (std::size_t n = 0; n < toScan.size(); ++n) {
                UnitData& data = m_units[toScan[n]];
                data.pickedPoints.RemoveAll(false);
                const ScanUnit& u = m_allScanUnits[toScan[n]];
                // The position n doubles as the object number, which UnitOfObjectLocked later
                // turns back into a unit; definitions, toScan and request must therefore keep the
                // same order.
                CreateScanDefinition(&definitions[n], u.UnitType, uint32_t(n));
                // Locators were set back to stage 0 above, so this scan type can only reach units
                // of other types.
                if (u.Stage == 2)
                    definitions[n].SetScanType(4);
            }
        }
        // Taken only now, so the question events above run without it, and held until the stage
        // has been fired. If Scan refuses, unwinding frees the gate and the scan stage stays as it
        // was.
        std::lock_guard gate(m_requestGate);
        if (TravexError e = m_travex->Scan(definitions.data(), unsigned(definitions.size()), m_pObserverConv.get()))
            throw DezidaException(std::to_string(e));
        SetStage(ScanStage::ScannerMoving, std::nullopt);
        FireStage();
    });
}

// ---- Commands ----

namespace {

void Require(TravexError e)
{
    // Zero means success; any other number becomes the text of the exception.
    if (e)
        throw DezidaException(std::to_string(e));
}

} // namespace

void ScanFrameworkMgr::StylusChanged() { Require(m_travex->Continue()); }

void ScanFrameworkMgr::CancelLastPickPoint() { Require(m_travex->DeleteLastPickPoint()); }

void ScanFrameworkMgr::CancelScan()
{
    // Stopped before the call, so the timer stays off even when the controller refuses to abort.
    m_positionTimer.Stop();
    Require(m_travex->Abort());
}

void ScanFrameworkMgr::PickpointTaken()
{
    // Makes the same controller call as StylusChanged, but a refusal reaches the user through
    // ErrorOccured instead of being thrown to the caller.
    Guard([&] {
        m_positionTimer.Stop();
        Require(m_travex->Continue());
    });
}

void ScanFrameworkMgr::PickPointsComplete()
{
    Guard([&] {
        m_positionTimer.Stop();
        Require(m_travex->CompletePickPoints());
    });
}

void ScanFrameworkMgr::TurnoverFlipped()
{
    Guard([&] {
        // The stage moves on only after the controller has accepted; a refusal skips the two steps
        // below.
        Require(m_travex->Continue());
        SetStage(ScanStage::PerformingScan, std::nullopt);
        FireStage();
    });
}

// ---- Stage operations ----

bool ScanFrameworkMgr::Load()
{
    AttachAdapter();
    // A later call only shows the existing model again. ReleaseStageData clears the flag, so the
    // call after it builds the model and loads the stored scans anew.
    if (m_loaded) {
        ActivateModel();
        return false;
    }
    CreateModel();
    EnsureUnitData();
    m_loaded = true;
    bool stored = false;
    {
        std::lock_guard lock(m_lock);
        // Only units in stage 5 or 6 are taken to have stored scans. True is returned only when a
        // load job was started.
        for (const ScanUnit& u : m_allScanUnits)
            stored = stored || u.Stage == 5 || u.Stage == 6;
    }
    if (!stored)
        return false;
    m_jobs->StartLoad();
    return true;
}

bool ScanFrameworkMgr::Save(bool)
{
    // The data is released only when no job runs and no scan is under way, since both still work
    // on the units and the model.
    if (!m_jobs->AnyJob() && GetScanStage() == ScanStage::Idle)
        ReleaseStageData();
    return false;
}

void ScanFrameworkMgr::ReleaseStageData()
{
    // The number is copied and reset under the lock, and the model is deleted outside it. With -1
    // meaning none, a second call leaves the renderer alone. m_pFinalSurface is kept, so
    // GetIsReadyForExport does not change.
    int32_t model;
    {
        std::lock_guard lock(m_lock);
        m_units.clear();
        model = m_ModelID;
        m_ModelID = -1;
        m_FinalSurfaceObjectID = -1;
        m_loaded = false;
    }
    if (model >= 0) {
        CRenderer& renderer = Renderer();
        Check(renderer, renderer.DeleteModel(model));
    }
}

bool ScanFrameworkMgr::DestroyStageData()
{
    // Detached first, so that callbacks caused by the abort below no longer reach the stage
    // through the adapter.
    DetachAdapter();
    if (GetScanStage() != ScanStage::Idle) {
        m_positionTimer.Stop();
        Require(m_travex->Abort());
    }
    m_jobs->StopAll();
    std::lock_guard lock(m_lock);
    // With the scan aborted and the jobs stopped, unfinished stages cannot go on and fall back to
    // the last settled one: 0, 3, 5, 7 become 0, 0, 5, 6. Only this list changes; the framework's
    // records and the store do not, and no event is raised.
    for (std::size_t i = 0; i < m_allScanUnits.size(); ++i) {
        const int stage = m_allScanUnits[i].Stage;
        if (stage >= 1 && stage <= 4)
            m_allScanUnits[i].Stage = 0;
        else if (stage == 7)
            m_allScanUnits[i].Stage = 6;
        else if (stage != 0 && stage != 5 && stage != 6)
            throw std::runtime_error("Scan unit " + std::to_string(i) + " has the unknown stage " +
                                     std::to_string(stage) + ".");
    }
    return false;
}

// ---- What the stage holds ----

int32_t ScanFrameworkMgr::ModelID() const
{
    std::lock_guard lock(m_lock);
    return m_ModelID;
}

int32_t ScanFrameworkMgr::UnitObjectID(int unit) const
{
    std::lock_guard lock(m_lock);
    // A unit outside the list, or any unit after ReleaseStageData, gives -1 instead of failing.
    return unit >= 0 && std::size_t(unit) < m_units.size() ? m_units[unit].objectId : -1;
}

int ScanFrameworkMgr::CurrentObjectBeingScanned() const
{
    std::lock_guard lock(m_lock);
    return m_CurObjectBeingScanned;
}

std::vector<Guid> ScanFrameworkMgr::UnitsToScan() const
{
    std::lock_guard lock(m_lock);
    return m_unitsToScan;
}

ScanFrameworkMgr::PickPoints ScanFrameworkMgr::GetPickedPoints(int unit) const
{
    std::lock_guard lock(m_lock);
    // A unit without data yields an empty array, so callers need no separate check.
    if (unit < 0 || std::size_t(unit) >= m_units.size())
        return PickPoints(0, 1);
    return m_units[unit].pickedPoints;
}

void ScanFrameworkMgr::InspectScanSet(int unit, const std::function<void(const CScanSet*)>& inspect) const
{
    std::lock_guard lock(m_lock);
    // The pointer is valid only during the call, because the scan set may be replaced once the
    // lock is free. inspect must not wait for a thread that needs this lock.
    inspect(unit >= 0 && std::size_t(unit) < m_units.size() ? m_units[unit].scanSet.get() : nullptr);
}

std::string ScanFrameworkMgr::GetControllerVersion()
{
    const std::string home = MachineText(kControllerKey, "HomeDir");
    if (home.empty())
        return {};
    std::string folder = home;
    // Forward slashes let the path split into folders even where a backslash is not a separator.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const std::string program = (fs::path(folder) / "bin" / "VXUSB.exe").string();
    return IsFile(program) ? platform::win::GetProductVersion(program.c_str()) : std::string();
}

std::string ScanFrameworkMgr::GetCADPath() { return MachineText(kSuiteKey, "CADPath"); }

std::string ScanFrameworkMgr::GetCADProgram()
{
    const std::string path = GetCADPath();
    if (!IsFile(path))
        return {};
    std::error_code ec;
    // A relative path was just checked against the working folder, and this fixes that same folder
    // into the result. The normalising step works on the text alone: "tools/../cad.exe" ends as
    // cad.exe in the working folder.
    const fs::path full = fs::absolute(path, ec);
    return ec ? std::string() : full.lexically_normal().string();
}

} // namespace Dezida::LabClient::API
