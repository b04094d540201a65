// Stands in for the suite's design managers and view controllers (RuraraZuvoda.Adaptor): the
// crown and bridge manager and the ZUDE manager (each created on its first fetch and kept until
// deleted), and the view controllers they hand out. Every operation goes through the spy
// (Spy.h): it is recorded and answers what the test scripted.
#pragma once

#include "outside/design_adaptor/Spy.h"

namespace RuraraZuvoda::Adaptor {

// The client rectangle a view is created in.
struct ViewRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class RZA_API CViewController {
public:
    explicit CViewController(const char* name) : m_name(name) {}
    CViewController(const CViewController&) = delete;
    CViewController& operator=(const CViewController&) = delete;
    virtual ~CViewController();
    // Recorded as "<controller>::CreateView(handle,left,top,right,bottom)"; answers true unless scripted.
    bool CreateView(int32_t handle, const ViewRect& rect);

protected:
    // Records "<controller>::<operation>" through the spy.
    template <class R>
    R Run(const char* operation, std::vector<std::string> args, R fallback)
    {
        return Spy::Run<R>(m_name + "::" + operation, std::move(args), fallback);
    }

private:
    std::string m_name;
};

class RZA_API CPrepMargin : public CViewController {
public:
    CPrepMargin() : CViewController("CPrepMargin") {}
    // The margin view. Questions answer false, the active tooth -1 and the sketching unit 0
    // unless scripted; DisplayMarginLine succeeds.
    bool IsActiveView();
    void ResizeView(int32_t width, int32_t height);
    void InvalidateView();
    bool EnableClippingPlane();
    bool SetMeasurementGrid(int32_t mode);
    bool CanPerformUndo();
    bool CanPerformRedo();
    bool PerformUndo();
    bool PerformRedo();
    bool ClearUndoRedoStack();
    void EnableSketchingOnTooth(bool on);
    void EnablePartialNudgeOnTooth(bool on);
    void EnableSpanPointSelection(bool on);
    bool EnablePoint2PointMeasure();
    bool EnableCopingShellMeasure();
    bool RestoreExistingPartialSpan();
    bool ClearPartialSpan();
    void EnableCollarOnTooth(bool on);
    bool ClearCollarSpan();
    bool IsValidMarginLine();
    void SetWaxUpTransparency(bool on);
    void ShowMainViewPortOnly(bool on);
    int32_t GetActiveTooth();
    int32_t GetActiveSketchingUnit();
    void SetActiveSketchingUnit(int32_t unit);
    bool CleanCurrentMarginLine();
    bool CleanSecondaryMarginLine();
    void NudgeMargin(bool up);
    void SmoothMarginLine();
    void ModifySpan(bool increase);
    void ShiftSpan(bool left);
    void ModifyCollarSpan(bool increase);
    void ShiftCollarSpan(bool left);
    void DisplayCollarSpan(bool on);
    bool DisplayMarginLine(int32_t toothNumber, bool primary);
};
// What the unit, bridge and ZUDE design views share: questions and actions answer false unless
// scripted.
class RZA_API CDesignView : public CViewController {
public:
    using CViewController::CViewController;
    bool IsActiveView();
    void ResizeView(int32_t width, int32_t height);
    void InvalidateView();
    bool EnableClippingPlane();
    bool EnableMaterialModification();
    bool EnableViewManipulation();
    bool EnablePoint2PointMeasure();
    bool EnableCopingShellMeasure();
    bool EnableTransformationMode();
    bool SetMeasurementGrid(int32_t mode);
    void SetInfluenceArea(float value);
    void SetInfluenceMagnitude(float magnitude);
    bool CanPerformUndo();
    bool CanPerformRedo();
    bool PerformUndo();
    bool PerformRedo();
    bool ClearUndoRedoStacks();
    bool CreateFinalFramework();
    bool RevertFinalFramework();
    bool SaveFinalFramework();
    // The element of that unique id (-1: none).
    bool SetSelectedEntity(int32_t uniqueId);
};
// The single-unit design view.
class RZA_API CUnitDesign : public CDesignView {
public:
    CUnitDesign() : CDesignView("CUnitDesign") {}
    void PlaceAllAnatomicalSurfaces();
};
// The bridge design view.
class RZA_API CFrameDesign : public CDesignView {
public:
    CFrameDesign() : CDesignView("CFrameDesign") {}
    bool EnableConnectorStrength(bool on);
    bool IsLastStrengthRatioAdequate();
    bool ReplacePontic(int32_t toothNumber, const char* path);
    bool EnableEditOnPartitionSet();
    bool CanGenerateAnatomicalPontic(int32_t toothNumber);
    bool GenerateAnatomicalPontic(int32_t toothNumber);
};
class RZA_API CElementDesign : public CViewController {
public:
    CElementDesign() : CViewController("CElementDesign") {}
    // False unless scripted.
    bool IsActiveView();
    void ResizeView(int32_t width, int32_t height);
};
// The ZUDE design view.
class RZA_API CZudeDesign : public CDesignView {
public:
    CZudeDesign() : CDesignView("CZudeDesign") {}
    bool RevertToInitialState();
};

class RZA_API IBaseManager {
public:
    IBaseManager() = default;
    IBaseManager(const IBaseManager&) = delete;
    IBaseManager& operator=(const IBaseManager&) = delete;
    virtual ~IBaseManager();
    // Answers false unless scripted.
    bool ImportFinalFramework();
};

class RZA_API IDentalManager : public IBaseManager {
public:
    // Recorded as "FetchDentalManager"; null while the spy says the manager is missing.
    static IDentalManager* FetchDentalManager();
    // Recorded as "DeleteDentalManager"; the next fetch makes a new manager.
    static void DeleteDentalManager();

    // Whether every anatomical library tooth sits on its place; false unless scripted.
    bool AreAllAnatomicalSurfacesPlaced();
    // Prepares the design of a case with a full wax-up.
    void InitFullWaxup();
    // Preferences and the per-tooth tool compensation; the state answers false unless scripted.
    void SetToolCompensationPreference(bool on);
    void SetEmergenceProfileRadiusPreference(bool on);
    void SetToolCompensation(int32_t toothNumber, bool on);
    bool IsToolCompensationOn(int32_t toothNumber);
    // The design operations the facade passes on; element types and view and nudge modes by
    // number. Questions answer false and actions succeed unless scripted.
    void SetBackGroundColor(uint32_t top, uint32_t bottom);
    bool SetStandardView(int32_t view);
    float CurrentFrameworkHeight();
    void ShowAbutmentCylinder(bool on);
    bool IsPrepCopingTooth(int32_t toothNumber);
    bool IsRidgePonticTooth(int32_t toothNumber);
    bool IsCopingGenerated(int32_t toothNumber);
    bool IsPonticGenerated(int32_t toothNumber);
    bool IsAnatomicalTooth(int32_t toothNumber);
    bool RejectAnatomicalCoreUnit(int32_t toothNumber);
    bool IsPartitionWaxupDefined(int32_t toothNumber);
    bool ExecutePartitionSet(int32_t toothNumber);
    bool IsPartitionSetLockedForTooth(int32_t toothNumber);
    bool GenerateWaxPrepForFullWaxup(int32_t toothNumber);
    bool GeneratePonticTopForFullWaxups(int32_t toothNumber);
    bool GeneratePontic(int32_t toothNumber);
    bool GenerateCustomWaxAbutment(int32_t toothNumber);
    bool RejectCustomWaxAbutment(int32_t toothNumber);
    bool AutoGenerateCustAbutmentSecML(int32_t toothNumber);
    bool IsAnyAnatomicalSurfacePlaced();
    void LockPartitionSetForTooth(int32_t toothNumber, bool notify);
    void UnLockPartitionSetForTooth(int32_t toothNumber, bool notify);
    void SwitchPlatform(int32_t toothNumber, float reductionLength);
    void SetEmergenceLength(int32_t toothNumber, float length);
    void SetBiteIndexVisibility(bool on);
    void SetConnectorVisibility(bool on);
    void SetCopingVisibility(bool on);
    void SetPonticVisibility(bool on);
    void SetPreparationVisibility(bool on);
    void SetReferenceToothVisibility(bool on);
    void SetRidgeVisibility(bool on);
    void SetWaxPreparationVisibility(bool on);
    void SetFullWaxupVisibility(bool on);
    void SetPartitionSetVisibility(bool on);
    void SetAnatomicalPreparationVisibility(bool on);
    void SetPonticTopVisibility(bool on);
    void SetOuterSurfaceVisibility(bool on);
    void SetAdditionalElementVisibility(bool on);
    void SetFinalBridgeVisibility(bool on);
    void SetElementTransparency(int32_t elementType, bool transparent);
    void NudgeElement(int32_t elementType, int32_t mode, float step);
    void ResetElementPosition(int32_t elementType, int32_t decimationFactor);
    void SetVerticalOffset(int32_t toothNumber, float offset);
    void RegenerateMarginLines(int32_t toothNumber);
    void SetAccessRadius(int32_t toothNumber, float radius);
    bool OffsetUnit(int32_t toothNumber, float factor);
    bool GeneratePartitionSet();
    // Margin lines and copings: questions answer false, actions (coping generation and rejection,
    // margin-line files) succeed unless scripted. A load with an empty path reads the element's.
    bool IsMarginLineLoaded(int32_t toothNumber);
    bool IsSecondaryMarginLineLoaded(int32_t toothNumber);
    bool IsMarginProcessComplete(int32_t toothNumber);
    bool GenerateCoping(int32_t toothNumber);
    bool RejectCoping(int32_t toothNumber);
    bool SaveMarginLine(int32_t toothNumber, bool primary);
    bool LoadMarginLine(int32_t toothNumber, bool primary, const char* path);
    void CreateSecondaryMarginLineForAllWaxPrep();
    void SetEmergenceProfileRadiusActive(int32_t toothNumber, bool on);
    bool IsEmergenceProfileRadiusActive(int32_t toothNumber);

    // Stages: activation succeeds unless scripted.
    bool ActivateMarginProcess(int32_t toothNumber);
    bool ActivateDesignProcess();
    bool ActivateElementProcess(int32_t toothNumber);
    // A saved case's element files; loads and saves succeed unless scripted.
    bool LoadCoping(int32_t toothNumber, const char* path);
    bool LoadCustomAbutment(int32_t toothNumber, const char* path);
    bool LoadPontic(int32_t toothNumber, const char* path);
    bool LoadConnector(int32_t toothA, int32_t toothB, const char* path);
    bool LoadPartitionSet(const char* path);
    bool LoadWaxSurface(int32_t toothNumber, const char* path, bool locked);
    bool LoadJawCurve(const char* path);
    bool SaveJawCurve(const char* path);
    void FinaliseLoad();
    // Writes every element file of the case.
    bool SaveFramework();
    bool SavePonticToLibrary(int32_t toothNumber);
    // Bridge design.
    bool SelectConnector(int32_t toothA, int32_t toothB);
    bool AreNeighbourCopingsDefinedForPontic(int32_t toothNumber);
    bool RidgeLapPontic(int32_t toothNumber, float signedDistance);
    void PlaceAllAnatomicalSurfaces();

    CPrepMargin* GetPrepMargin() { return &m_prepMargin; }
    CUnitDesign* GetUnitDesign() { return &m_unitDesign; }
    CFrameDesign* GetFrameDesign() { return &m_frameDesign; }
    CElementDesign* GetElementDesign() { return &m_elementDesign; }

private:
    CPrepMargin m_prepMargin;
    CUnitDesign m_unitDesign;
    CFrameDesign m_frameDesign;
    CElementDesign m_elementDesign;
};

class RZA_API IZudeManager : public IBaseManager {
public:
    static IZudeManager* FetchZudeManager();
    static void DeleteZudeManager();

    CZudeDesign* GetZudeDesign() { return &m_zudeDesign; }

    // The ZUDE case's operations; element kinds and view and nudge modes by number. Questions and
    // actions answer true unless scripted, the height 0.
    void InitialiseZudeCase();
    bool ActivateZudeProcess();
    void ShowImportedFinalFramework();
    bool SaveFramework();
    void SetBackGroundColor(uint32_t top, uint32_t bottom);
    float CurrentFrameworkHeight();
    bool SetStandardView(int32_t view);
    void SetVisibility(int32_t elementType, bool on);
    void SetElementTransparency(int32_t elementType, bool transparent);
    void NudgeElement(int32_t elementType, int32_t mode, float step);
    void ResetElementPosition(int32_t elementType, int32_t decimationFactor);

private:
    CZudeDesign m_zudeDesign;
};

} // namespace RuraraZuvoda::Adaptor
