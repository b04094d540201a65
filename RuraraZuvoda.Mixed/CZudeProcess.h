// The process object of the ZUDE design view. It borrows the ZUDE manager's view controller (never
// frees it) and passes nearly every operation to it; selection names the ZUDE element or the final
// framework by their unique ids, and a revert the controller accepts is announced on the ZUDE
// facade. Every operation but disposal runs in the call frame; once cleared, operations that need
// the controller fail with the element model's null-pointer error.
#pragma once

#include "RuraraZuvoda.Mixed/ViewProcess.h"

namespace RuraraZuvoda::Mixed {

class RZMX_API CZudeProcess final : public CDesignViewProcess<IZudeProcess, Adaptor::CZudeDesign> {
public:
    // Fails through the frame when the ZUDE manager is missing.
    CZudeProcess();
    ~CZudeProcess() override;

    bool CreateFinalFramework() override;
    bool RevertFinalFramework() override;
    // A revert the controller accepts is announced on the ZUDE facade.
    bool RevertToInitialState() override;
    // Only the ZUDE element (13) and the final framework (19) can be selected.
    bool SelectEntity(eDentalElement entityType) override;

protected:
    void Init() override;
};

} // namespace RuraraZuvoda::Mixed
