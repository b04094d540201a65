// Processes that do nothing, for the facade's tests: each answers false, 0 or nothing, keeps the
// control it is given, and records its clean-up steps in the spy's log ("<name>::RemoveAllTempFiles",
// "<name>::Dispose").
#pragma once

#include "RuraraZuvoda.Mixed/Processes.h"
#include "outside/design_adaptor/Spy.h"

#include <string>

namespace bridge_test {

// The view part every process shares.
template <class Base>
class NullView : public Base {
public:
    using Base::Dispose;
    // The name is the prefix of this process's entries in the spy's log, so it has to match the
    // text a test searches for.
    explicit NullView(std::string name) : m_name(std::move(name)) {}
    void InitializeView(std::shared_ptr<RuraraZuvoda::Mixed::ViewHost> controlParent) override
    {
        // The shared pointer is kept, not just looked at, so the host stays alive while this
        // process holds it. The this-> is needed because m_container belongs to a base that
        // depends on the template argument.
        this->m_container = std::move(controlParent);
    }
    // False even after InitializeView, so a caller that asks first sees a process with nothing to
    // act on.
    bool IsActiveProcess() override { return false; }
    void Resize(int, int) override {}
    void Invalidate() override {}
    bool EnableClippingPlane() override { return false; }
    bool SetMeasurementGrid(RuraraZuvoda::Mixed::eGridState) override { return false; }
    bool CanPerformUndo() override { return false; }
    bool CanPerformRedo() override { return false; }
    bool PerformUndo() override { return false; }
    bool PerformRedo() override { return false; }
    bool ClearUndoRedoStacks() override { return false; }

protected:
    void Init() override {}
    void Clear() override {}
    // Overriding this overload alone would hide the base's other Dispose from callers of the
    // derived type; the using-declaration at the top of the class keeps it reachable.
    void Dispose(bool disposing) override
    {
        // Recorded before the base runs and for either value of disposing, so the log's order
        // shows when the clean-up began, not when it ended.
        RuraraZuvoda::Adaptor::Spy::Record(m_name + "::Dispose");
        Base::Dispose(disposing);
    }
    // Set once by the constructor and read when the process is disposed.
    std::string m_name;
};

// The view part already answers the whole element interface, so only the name is supplied; its
// disposal is logged as "ElementProcess::Dispose".
class NullElementProcess final : public NullView<RuraraZuvoda::Mixed::IElementProcess> {
public:
    NullElementProcess() : NullView("ElementProcess") {}
};

// Adds the margin calls to the view part. Tooth numbers, spans and sizes are ignored, so nothing
// set here can be read back: GetCollarHeight still gives 0 after SetCollarHeight.
class NullMarginProcess final : public NullView<RuraraZuvoda::Mixed::IMarginProcess> {
public:
    using eChangeSpan = RuraraZuvoda::Mixed::eChangeSpan;
    using eSurfaceType = RuraraZuvoda::Model::eSurfaceType;

    NullMarginProcess() : NullView("MarginProcess") {}
    bool CleanMarginLineInfo(int) override { return false; }
    bool CleanSecondaryMarginLineInfo(int) override { return false; }
    bool LoadTempMarginLine(int) override { return false; }
    bool RemoveTempMarginLine(int) override { return false; }
    bool IsMarginLineLoaded(int) override { return false; }
    bool IsSecondaryMarginLineLoaded(int) override { return false; }
    bool GenerateCoping(int) override { return false; }
    bool RejectCoping(int) override { return false; }
    // 0 is a fixed answer here, whatever was loaded or sketched before.
    int GetActiveTooth() override { return 0; }
    void EnableSketchingOnTooth(bool) override {}
    void ModifySpan(eChangeSpan) override {}
    void EnablePartialNudgeOnTooth(bool) override {}
    void EnablePointSelection(bool) override {}
    bool EnablePoint2PointMeasure() override { return false; }
    bool EnableCopingShellMeasure() override { return false; }
    bool CheckAndRestorePartNudgeSpan() override { return false; }
    bool ClearCurrentNudgeSpan() override { return false; }
    void NudgeMargin(bool) override {}
    void SmoothMargin() override {}
    bool IsValidMarginLine() override { return false; }
    // The cast gives the enumeration's zero value; SetActiveSketchingUnit does not change it.
    eSurfaceType GetActiveSketchingUnit() override { return eSurfaceType(0); }
    void SetActiveSketchingUnit(eSurfaceType) override {}
    void CreateSecondaryMarginLineForAllWaxPrep() override {}
    void SetWaxUpTransparency(bool) override {}
    void ShowMainViewPortOnly(bool) override {}
    void EnableCollarOnTooth(bool) override {}
    bool ClearCurrentCollarSpan() override { return false; }
    void ModifyCollarSpan(eChangeSpan) override {}
    float GetCollarHeight(int) override { return 0.0f; }
    float GetCollarWidth(int) override { return 0.0f; }
    void SetCollarHeight(int, float) override {}
    void SetCollarWidth(int, float) override {}
    void CloseCollar(int) override {}
    void OpenCollar(int) override {}
    bool IsCollarClosed(int) override { return false; }
    void SetEmergenceProfileRadiusActive(int, bool) override {}
    bool IsEmergenceProfileRadiusActive(int) override { return false; }
    void CheckMarginTempFileExists(int) override {}
    // The one call in these classes that answers true, so a caller that checks the result of the
    // clean-up goes on as after a success.
    bool RemoveAllTempFiles() override
    {
        // The prefix is spelled out here and not taken from m_name, so it must be changed together
        // with the name given to the constructor.
        RuraraZuvoda::Adaptor::Spy::Record("MarginProcess::RemoveAllTempFiles");
        return true;
    }
    bool LoadMarginLine(int, const char*) override { return false; }
};

} // namespace bridge_test
