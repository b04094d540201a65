// The scanning stage's side of the scanner controller. ITravexObserver is what the stage
// implements, one operation per callback; CScannerObserverConv is the adapter that the controller
// calls (its operation and state observers) and that turns the controller's instructions and
// notifications, with their argument objects, into those operations. Calls arrive on the
// controller's thread and are passed on there.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "outside/travex/Travex.h"

#include <string>

namespace Dezida::LabClient::API {

class DEZIDA_API ITravexObserver {
public:
    virtual ~ITravexObserver() = default;
    virtual void PickPointRequired(unsigned objectIndex, int pickPointType) = 0;
    virtual void ScanStarted(unsigned objectIndex, int scanType, float sectionSeparation) = 0;
    virtual void ScanComplete() = 0;
    virtual void ScanDataReceived(double* xyz, unsigned count) = 0;
    virtual void ScansComplete() = 0;
    virtual void ScansFailed() = 0;
    virtual void ScansAborted() = 0;
    virtual void PickPointTaken(double* x, double* y, double* z, unsigned objectIndex, int pickPointType) = 0;
    virtual void AllPickPointsTaken() = 0;
    virtual void PickPointDeleted(unsigned objectIndex, int pickPointType) = 0;
    virtual void StylusChangeRequired(const std::string& stylusName) = 0;
    virtual void SectionBlockStarted() = 0;
    virtual void SectionStarted() = 0;
    virtual void NextAllowed() = 0;
    virtual void NextDisallowed() = 0;
    virtual void BackAllowed() = 0;
    virtual void BackDisallowed() = 0;
    virtual void StateChanged(int newState) = 0;
    virtual void TurnoverFlipRequired() = 0;
    virtual void BossMeasured(double radius, double x, double y, double z, double i, double j, double k) = 0;
};

class DEZIDA_API CScannerObserverConv : public ITravexOpObserver, public ITravexStateObserver {
public:
    explicit CScannerObserverConv(ITravexObserver& manager) : m_manager(manager) {}

    void OnOperationSucceeded() override { m_manager.ScansComplete(); }
    void OnOperationFailed() override { m_manager.ScansFailed(); }
    void OnOperationAborted() override { m_manager.ScansAborted(); }
    // 1 stylus change (args: the stylus name), 2 pick point (args: a CPickPoint), 3 turnover
    // flip; others ignored.
    void OnUserInstruction(int instruction, void* args) override;
    void OnScanData(double* xyz, unsigned count) override { m_manager.ScanDataReceived(xyz, count); }
    // 0 to 3 next and back allowed or not, 4 pick point taken, 5 scan started (args: the
    // CScanDefinition), 6 scan complete, 7 section block, 9 section, 11 pick point deleted, 12 all
    // pick points taken; 8, 10 and others ignored.
    void OnNotification(int message, void* args) override;
    void OnBossMeasured(double radius, double x, double y, double z, double i, double j, double k) override
    {
        m_manager.BossMeasured(radius, x, y, z, i, j, k);
    }
    void OnTravexStateChanged(int state) override { m_manager.StateChanged(state); }

private:
    ITravexObserver& m_manager;
};

} // namespace Dezida::LabClient::API
