// The stage owner: the object through which the lab client moves frameworks between their
// development stages. It keeps one stage manager per framework (the definition manager for stage
// 0, the scanning manager for stage 1; stages 2 and 3 have none here), makes one of them current,
// switches managers when a framework changes stage (waiting for an asynchronous save of the one
// it leaves), and turns the current manager's load and save events into its own. The lab client
// shows the current manager's view when FrameworkStageEntered arrives. Interface thread only.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/API/FrameworkMgr.h"

#include <memory>
#include <vector>

namespace Dezida::LabClient::API {

class DEZIDA_API DesignFrameworkMgr {
public:
    template <class Args>
    using Event = platform::dotnet::Event<DesignFrameworkMgr*, const Args&>;
    using Manager = std::shared_ptr<FrameworkMgr>;

    DesignFrameworkMgr() = default;
    ~DesignFrameworkMgr();
    DesignFrameworkMgr(const DesignFrameworkMgr&) = delete;
    DesignFrameworkMgr& operator=(const DesignFrameworkMgr&) = delete;

    void Load(const std::shared_ptr<Common::Framework>& f);
    void Next();
    void Back();
    void EditFramework(const std::shared_ptr<Common::Framework>& f);
    void Delete(const std::shared_ptr<Common::Framework>& f);
    void SaveCurrentManager();
    void Close();
    void Dispose();

    // The manager of a stage: 0 definition, 1 scanning; the lab client's exception for any other.
    static Manager CreateMgr(const std::shared_ptr<Common::Framework>& f, int stage);

    FrameworkMgr* CurrentManager() const { return m_currentFrameworkMgr.get(); }
    FrameworkMgr* NextManager() const { return m_nextFrameworkMgr.get(); }
    std::vector<FrameworkMgr*> Managers() const;

    Event<EventArgs> SavingData, LoadingData, ClearingData, ErrorOccured;
    Event<StageEnteredEventArgs> FrameworkStageEntered;

private:
    struct Attached {
        FrameworkMgr::Event<EventArgs>::Token loadComplete = 0, saveComplete = 0, loadFailed = 0, saveFailed = 0;
    };

    // Runs body; a failure is written to the error log and passed on.
    template <class Body>
    void Logged(Body body);
    Manager Find(const Common::Guid& frameworkId) const;
    // A new manager of that stage, replacing the list entry of its framework.
    Manager AddNew(const std::shared_ptr<Common::Framework>& f, int stage);
    void Remove(const Manager& manager);
    void SetCurrentFrameworkMgr(const Manager& manager);
    void LoadCurrentFrameworkData();
    // The current manager saves before the next one takes over, now or when its save completes.
    void SwitchAfterSave();
    void SetStage(Common::Framework& f, int stage);

    void OnLoadComplete();
    void OnSaveComplete();
    void OnLoadFailed();
    void OnSaveFailed();

    std::vector<Manager> m_frameworkMgrs;
    Manager m_currentFrameworkMgr, m_nextFrameworkMgr;
    Attached m_attached;
};

} // namespace Dezida::LabClient::API
