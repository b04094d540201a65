// The stage manager of the framework definition: it fills the lab client's definition view from
// the stored framework and, on save, turns the definition into the framework's units and the
// scan units that the scanning stage works through, keeping the units (and their scans) whose
// tooth and type did not change. A definition that invalidates the CAD design deletes it.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/API/FrameworkMgr.h"

#include <vector>

namespace Dezida::LabClient::API {

class DEZIDA_API CreateFrameworkMgr : public FrameworkMgr {
public:
    using View = Tavimore::Dezida::DezidaUI::DefineFrameworkView;

    explicit CreateFrameworkMgr(std::shared_ptr<Common::Framework> framework);

    bool Load() override;
    bool Save(bool ForceSynchSave) override;
    bool DestroyStageData() override { return false; }
    void RefreshStageData() override {}
    bool GetPrevStageAvailability() override { return false; }
    bool GetNextStageAvailability() override { return true; }

    View& FrameworkDefinitionControl() { return m_gcpDefinitionControl; }
    void SetSaveToBePerformed(bool save) { m_saveToBePerformed = save; }
    // Whether the stored CAD design no longer fits the view's definition.
    bool FrameworkRedesignRequired() const;

    // Adds the unit of that tooth and type to list: the stored unit when its type is kept, else
    // a new one with its scan units (the stored one leaves the data store). Types 0 and 6 add nothing.
    void AddNewUnit(std::vector<Common::FrameworkUnit>& list, int tooth, int unitType);
    // The unit's own scan units, by its unit type.
    static void CreateScanUnits(Common::FrameworkUnit& unit);
    // The framework-level scan units for the view's framework type, and the bridge pins of an
    // implant bridge's first and last units.
    void CreateScanUnits();
    static void CreateImplantBridgeScanUnits(Common::FrameworkUnit& unit);
    static void RemoveImplantBridgeScanUnits(Common::FrameworkUnit& unit);

    Event<EventArgs> ErrorOccured;

private:
    View m_gcpDefinitionControl;
    bool m_saveToBePerformed = true;
};

} // namespace Dezida::LabClient::API
