/*
 * Decides which stage manager is current and when one gives way to the next. Load, Next and Back
 * find or create the manager to go to and, when the current one has to save first, park it in
 * m_nextFrameworkMgr. If Save returns false the switch happens at once; if it returns true,
 * OnSaveComplete finishes it later. Loading follows the same pattern, so FrameworkStageEntered is
 * raised either directly or from OnLoadComplete. The load and save handlers hang on the current
 * manager alone, which is why the current manager is changed through SetCurrentFrameworkMgr.
 */
#include "DezidaLabClientDesignFrameworkMgr/API/DesignFrameworkMgr.h"

#include "DezidaLabClientDesignFrameworkMgr/API/CreateFrameworkMgr.h"
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkMgr.h"

#include <algorithm>

namespace Dezida::LabClient::API {

using Common::DezidaException;

namespace {

// The stage whose manager this is.
int StageOf(const FrameworkMgr& manager) { return dynamic_cast<const ScanFrameworkMgr*>(&manager) ? 1 : 0; }

// A manager dropped from inside one of its own events goes once that event is over: its
// dispatcher's queue holds the last reference.
void Retire(DesignFrameworkMgr::Manager manager)
{
    if (!manager)
        return;
    // The dispatcher reference is taken before the pointer moves into the callback. The callback
    // itself does nothing; destroying it is what releases the manager.
    platform::dotnet::Dispatcher& control = manager->Control();
    control.BeginInvoke([keep = std::move(manager)] {});
}

} // namespace

DesignFrameworkMgr::~DesignFrameworkMgr()
{
    // An exception leaving a destructor would terminate the program, so a failure here ends in the
    // log.
    try {
        Dispose();
    } catch (const std::exception& e) {
        FrameworkMgr::LogError(e);
    }
}

template <class Body>
void DesignFrameworkMgr::Logged(Body body)
{
    try {
        body();
    } catch (const std::exception& e) {
        FrameworkMgr::LogError(e);
        throw;
    }
}

DesignFrameworkMgr::Manager DesignFrameworkMgr::CreateMgr(const std::shared_ptr<Common::Framework>& f, int stage)
{
    switch (stage) {
    case 0: return std::make_shared<CreateFrameworkMgr>(f);
    case 1: return std::make_shared<ScanFrameworkMgr>(f);
    default:
        // Stages 2 and 3 have no manager in this system.
        throw DezidaException("");
    }
}

std::vector<FrameworkMgr*> DesignFrameworkMgr::Managers() const
{
    std::vector<FrameworkMgr*> out;
    for (const Manager& m : m_frameworkMgrs)
        out.push_back(m.get());
    return out;
}

DesignFrameworkMgr::Manager DesignFrameworkMgr::Find(const Common::Guid& frameworkId) const
{
    // Frameworks are matched by ID, not by object, so two Framework objects with the same ID share
    // one manager.
    for (const Manager& m : m_frameworkMgrs)
        if (m->AssociatedFramework()->ID == frameworkId)
            return m;
    return nullptr;
}

DesignFrameworkMgr::Manager DesignFrameworkMgr::AddNew(const std::shared_ptr<Common::Framework>& f, int stage)
{
    // Creation comes first: if CreateMgr throws, the list still holds the framework's old manager.
    Manager created = CreateMgr(f, stage);
    if (Manager old = Find(f->ID))
        Remove(old);
    m_frameworkMgrs.push_back(created);
    return created;
}

void DesignFrameworkMgr::Remove(const Manager& manager)
{
    // Removing a manager that is not listed does nothing. The argument must not refer to an
    // element of the list itself, because std::remove shifts elements while still comparing
    // against it; callers pass a local or a member pointer.
    m_frameworkMgrs.erase(std::remove(m_frameworkMgrs.begin(), m_frameworkMgrs.end(), manager), m_frameworkMgrs.end());
}

void DesignFrameworkMgr::SetStage(Common::Framework& f, int stage)
{
    f.FrameworkDevStage = stage;
    Data::FrameworkDALC::Instance().UpdateFrameworkStage(f.ID, stage);
}

void DesignFrameworkMgr::SetCurrentFrameworkMgr(const Manager& manager)
{
    // The old manager's handlers come off before the pointer changes, so a manager that is no
    // longer current cannot drive a switch or report an error through this object.
    if (m_currentFrameworkMgr) {
        m_currentFrameworkMgr->LoadComplete.Remove(m_attached.loadComplete);
        m_currentFrameworkMgr->SaveComplete.Remove(m_attached.saveComplete);
        m_currentFrameworkMgr->LoadFailed.Remove(m_attached.loadFailed);
        m_currentFrameworkMgr->SaveFailed.Remove(m_attached.saveFailed);
    }
    m_attached = {};
    // This may drop the last reference to the previous manager. A caller running inside one of
    // that manager's events must hold its own pointer, as OnSaveComplete and OnLoadFailed do.
    m_currentFrameworkMgr = manager;
    if (manager) {
        m_attached.loadComplete = manager->LoadComplete.Add(
            [this](FrameworkMgr*, const EventArgs&) { OnLoadComplete(); });
        m_attached.saveComplete = manager->SaveComplete.Add(
            [this](FrameworkMgr*, const EventArgs&) { OnSaveComplete(); });
        m_attached.loadFailed = manager->LoadFailed.Add([this](FrameworkMgr*, const EventArgs&) { OnLoadFailed(); });
        m_attached.saveFailed = manager->SaveFailed.Add([this](FrameworkMgr*, const EventArgs&) { OnSaveFailed(); });
    }
}

void DesignFrameworkMgr::LoadCurrentFrameworkData()
{
    // True from Load means the data is still on its way and OnLoadComplete or OnLoadFailed will
    // follow; false means the stage can be refreshed and entered now.
    if (m_currentFrameworkMgr->Load()) {
        LoadingData(this, EventArgs{});
        return;
    }
    m_currentFrameworkMgr->RefreshStageData();
    FrameworkStageEntered(this, StageEnteredEventArgs(m_currentFrameworkMgr.get()));
}

void DesignFrameworkMgr::SwitchAfterSave()
{
    if (m_currentFrameworkMgr->Save(false)) {
        SavingData(this, EventArgs{});
        return;
    }
    SetCurrentFrameworkMgr(m_nextFrameworkMgr);
    LoadCurrentFrameworkData();
}

void DesignFrameworkMgr::Load(const std::shared_ptr<Common::Framework>& f)
{
    Logged([&] {
        Manager next = Find(f->ID);
        if (!next)
            next = AddNew(f, f->FrameworkDevStage);
        if (!m_currentFrameworkMgr) {
            SetCurrentFrameworkMgr(next);
            LoadCurrentFrameworkData();
            return;
        }
        // The same framework at the same stage needs no save or load; the stage is only announced
        // again. For instance, a current scanning manager with the framework at stage 1 ends here.
        if (m_currentFrameworkMgr->AssociatedFramework()->ID == f->ID &&
            StageOf(*m_currentFrameworkMgr) == f->FrameworkDevStage) {
            FrameworkStageEntered(this, StageEnteredEventArgs(m_currentFrameworkMgr.get()));
            return;
        }
        m_nextFrameworkMgr = next;
        SwitchAfterSave();
    });
}

void DesignFrameworkMgr::Next()
{
    Logged([&] {
        if (!m_currentFrameworkMgr || !m_currentFrameworkMgr->GetNextStageAvailability())
            throw DezidaException("The framework cannot move on from this stage.");
        const std::shared_ptr<Common::Framework> f = m_currentFrameworkMgr->AssociatedFramework();
        const int stage = f->FrameworkDevStage;
        // Only 0 to 2 have a successor in the range 0 to 3, so stage + 1 gives 1 to 3.
        if (stage < 0 || stage > 2)
            throw DezidaException("The framework has no stage after this one.");
        SetStage(*f, stage + 1);
        // AddNew takes the framework's old manager out of the list, but m_currentFrameworkMgr
        // still holds it, so it can destroy its stage data and save below.
        m_nextFrameworkMgr = AddNew(f, stage + 1);
        m_currentFrameworkMgr->DestroyStageData();
        SwitchAfterSave();
    });
}

void DesignFrameworkMgr::Back()
{
    Logged([&] {
        if (!m_currentFrameworkMgr || !m_currentFrameworkMgr->GetPrevStageAvailability())
            throw DezidaException("The framework cannot go back from this stage.");
        const std::shared_ptr<Common::Framework> f = m_currentFrameworkMgr->AssociatedFramework();
        const int stage = f->FrameworkDevStage;
        if (stage < 1 || stage > 3)
            throw DezidaException("The framework has no stage before this one.");
        // The earlier stage's manager is created before the stage is stored, so a failed creation
        // leaves the stored stage alone. From stage 1 this creates the manager of stage 0.
        m_nextFrameworkMgr = AddNew(f, stage - 1);
        SetStage(*f, stage - 1);
        m_currentFrameworkMgr->DestroyStageData();
        if (m_currentFrameworkMgr->Save(false)) {
            // Going back announces ClearingData where a forward switch announces SavingData. The
            // rest of the switch is then done by OnSaveComplete.
            ClearingData(this, EventArgs{});
            return;
        }
        Remove(m_currentFrameworkMgr);
        SetCurrentFrameworkMgr(m_nextFrameworkMgr);
        LoadCurrentFrameworkData();
    });
}

void DesignFrameworkMgr::EditFramework(const std::shared_ptr<Common::Framework>& f)
{
    Manager manager = Find(f->ID);
    if (!manager) {
        SetStage(*f, 0);
        Load(f);
        return;
    }
    // Back works on the current manager, so the framework's manager has to be made current first.
    if (manager != m_currentFrameworkMgr)
        SetCurrentFrameworkMgr(manager);
    if (manager->AssociatedFramework()->FrameworkDevStage == 1)
        Back();
    else
        FrameworkStageEntered(this, StageEnteredEventArgs(manager.get()));
}

void DesignFrameworkMgr::Delete(const std::shared_ptr<Common::Framework>& f)
{
    Logged([&] {
        // A manager on its way out reports to nobody.
        if (m_currentFrameworkMgr && m_currentFrameworkMgr->AssociatedFramework()->ID == f->ID)
            SetCurrentFrameworkMgr(nullptr);
        if (Manager manager = Find(f->ID)) {
            manager->DestroyStageData();
            Remove(manager);
        }
    });
}

void DesignFrameworkMgr::SaveCurrentManager()
{
    Logged([&] {
        if (m_currentFrameworkMgr)
            m_currentFrameworkMgr->Save(true);
    });
}

void DesignFrameworkMgr::Close()
{
    Logged([&] {
        // The loop runs over a copy, so a handler that changes the list while stage data is being
        // destroyed cannot invalidate the iteration.
        for (const Manager& m : std::vector<Manager>(m_frameworkMgrs))
            m->DestroyStageData();
    });
}

void DesignFrameworkMgr::Dispose()
{
    // Handlers are detached before the references go. A second call, such as the destructor's
    // after an explicit Dispose, finds everything empty and does nothing.
    SetCurrentFrameworkMgr(nullptr);
    m_nextFrameworkMgr.reset();
    m_frameworkMgrs.clear();
}

void DesignFrameworkMgr::OnLoadComplete()
{
    try {
        m_currentFrameworkMgr->RefreshStageData();
        FrameworkStageEntered(this, StageEnteredEventArgs(m_currentFrameworkMgr.get()));
    } catch (const std::exception& e) {
        FrameworkMgr::LogError(e);
        ErrorOccured(this, EventArgs{});
    }
}

void DesignFrameworkMgr::OnSaveComplete()
{
    try {
        // The saved manager is still raising this event, so a local reference keeps it alive until
        // Retire hands it to its dispatcher's queue.
        Manager done = m_currentFrameworkMgr;
        Remove(done);
        SetCurrentFrameworkMgr(m_nextFrameworkMgr);
        Retire(std::move(done));
        LoadCurrentFrameworkData();
    } catch (const std::exception& e) {
        FrameworkMgr::LogError(e);
        ErrorOccured(this, EventArgs{});
    }
}

void DesignFrameworkMgr::OnLoadFailed()
{
    try {
        // The event goes out while the failed manager is still current, so handlers can still
        // reach it through CurrentManager.
        ErrorOccured(this, EventArgs{});
        Manager failed = m_currentFrameworkMgr;
        Remove(failed);
        SetCurrentFrameworkMgr(nullptr);
        Retire(std::move(failed));
    } catch (const std::exception& e) {
        FrameworkMgr::LogError(e);
    }
}

void DesignFrameworkMgr::OnSaveFailed()
{
    try {
        // The manager stays current after a failed save, and no switch takes place.
        ErrorOccured(this, EventArgs{});
    } catch (const std::exception& e) {
        FrameworkMgr::LogError(e);
    }
}

} // namespace Dezida::LabClient::API
