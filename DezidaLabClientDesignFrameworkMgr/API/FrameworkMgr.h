// The base of the stage managers that walk a framework of the lab client through its stages. It
// holds the framework (never replacing it), declares the stage operations, raises the load and
// save events, names the scan and surface files of scan units, deletes what the CAD program left
// in the framework's folder, and writes errors to the lab client's error store. What the CAD
// program's return record names is deleted or read only inside the framework's data folder. Like the window-owning
// control it is in the lab client, it makes its window handle on the thread that constructs it
// (the interface thread), through which work of other threads is handed back there.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/API/EventRecords.h"
#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "outside/labclient/LabClient.h"
#include "platform/dotnet/Dispatcher.h"
#include "platform/dotnet/Event.h"

#include <exception>
#include <memory>
#include <string>

class CErrorImpl;

namespace Dezida::LabClient::API {

class DEZIDA_API FrameworkMgr {
public:
    template <class Args>
    using Event = platform::dotnet::Event<FrameworkMgr*, const Args&>;

    explicit FrameworkMgr(std::shared_ptr<Common::Framework> framework);
    virtual ~FrameworkMgr();
    FrameworkMgr(const FrameworkMgr&) = delete;
    FrameworkMgr& operator=(const FrameworkMgr&) = delete;

    virtual bool Load() = 0;
    virtual bool Save(bool ForceSynchSave) = 0;
    virtual bool DestroyStageData() = 0;
    virtual void RefreshStageData() = 0;
    virtual bool GetPrevStageAvailability() = 0;
    virtual bool GetNextStageAvailability() = 0;

    const std::shared_ptr<Common::Framework>& AssociatedFramework() const { return m_framework; }
    // The window handle's side of the control: Invoke and BeginInvoke reach the interface thread.
    platform::dotnet::Dispatcher& Control() { return m_control; }

    std::string GetFrameworkDataPath() const;
    std::string GetScanFileName(const Common::ScanUnit& unit) const;
    std::string GetSurfaceFileName(const Common::ScanUnit& unit) const;
    static std::string GetScanUnitPrefix(const Common::ScanUnit& unit);
    static std::string GetScanUnitPrefix(int scanUnitType);

    void DeleteInputFile();
    void DeleteFrameworkCADFiles();
    void DeleteFrameworkFiles();

    static void LogError(const std::string& text);
    static void LogError(const std::exception& failure);
    static void LogError(const CErrorImpl& description);
    // This deliverable's name and version as the error store records them.
    static const char* SourceName();
    static const char* VersionText();

    Event<EventArgs> LoadComplete, SaveComplete, LoadFailed, SaveFailed, DestructionComplete;
    Event<StageAvailabilityEventArgs> StageAvailabilityChanged;

protected:
    void RaiseLoadComplete() { LoadComplete(this, EventArgs{}); }
    void RaiseSaveComplete() { SaveComplete(this, EventArgs{}); }
    void RaiseLoadFailed() { LoadFailed(this, EventArgs{}); }
    void RaiseSaveFailed() { SaveFailed(this, EventArgs{}); }
    void RaiseDestructionComplete() { DestructionComplete(this, EventArgs{}); }
    void RaiseStageAvailabilityChanged(bool backIsAvailable, bool nextIsAvailable)
    {
        StageAvailabilityChanged(this, StageAvailabilityEventArgs(nextIsAvailable, backIsAvailable));
    }

    // The CAD program's return file: the output record's folder and return-file name.
    std::string ReturnFilePath() const;

    std::shared_ptr<Common::Framework> m_framework;
    platform::dotnet::Dispatcher m_control;
};

} // namespace Dezida::LabClient::API
