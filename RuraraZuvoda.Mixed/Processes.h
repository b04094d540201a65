// The process objects the front end drives a design view through, as abstract classes: what every
// view has (IBaseProcess: view creation, resizing, clipping plane, measurement grid, undo and
// redo), and the margin, design, element and ZUDE views' own operations. The implementations
// come with the processes; a process is created by its facade once a case's framework is defined
// and disposed with the case. Members marked as the bridge's own are not for the front end.
#pragma once

#include "RuraraZuvoda.Mixed/Delegates.h"
#include "RuraraZuvoda.Mixed/Disposable.h"
#include "RuraraZuvoda.Mixed/Enumerations.h"
#include "outside/design_element_model/Records.h"

#include <memory>
#include <string>

namespace RuraraZuvoda::Mixed {

using Framework::sCollarZone;
using platform::dotnet::ViewHost;

class RZMX_API IBaseProcess {
public:
    IBaseProcess();
    IBaseProcess(const IBaseProcess&) = delete;
    IBaseProcess& operator=(const IBaseProcess&) = delete;
    virtual ~IBaseProcess();

    // Creates the view in the control (and keeps the control).
    virtual void InitializeView(std::shared_ptr<ViewHost> controlParent) = 0;
    virtual bool IsActiveProcess() = 0;
    // Whether a control was given: the facades raise their initialise-view event until then.
    virtual bool IsViewInitialised() { return m_container != nullptr; }
    virtual void Resize(int width, int height) = 0;
    virtual void Invalidate() = 0;
    virtual bool EnableClippingPlane() = 0;
    virtual bool SetMeasurementGrid(eGridState eState) = 0;
    virtual bool CanPerformUndo() = 0;
    virtual bool CanPerformRedo() = 0;
    virtual bool PerformUndo() = 0;
    virtual bool PerformRedo() = 0;
    virtual bool ClearUndoRedoStacks() = 0;

protected:
    // Fetch the view controller, let it go.
    virtual void Init() = 0;
    virtual void Clear() = 0;

    std::shared_ptr<ViewHost> m_container;
};

class RZMX_API IMarginProcess : public IBaseProcess, public IDisposable {
public:
    OnFoundTempMarginFile m_CaptureFoundTempMargin;
    OnRejectCoping m_CaptureRejectCoping;
    OnSketchingUnitChanged m_CaptureSketchingUnitChanged;

    virtual bool CleanMarginLineInfo(int nToothNum) = 0;
    virtual bool CleanSecondaryMarginLineInfo(int nToothNum) = 0;
    virtual bool LoadTempMarginLine(int nToothNum) = 0;
    virtual bool RemoveTempMarginLine(int nToothNum) = 0;
    virtual bool IsMarginLineLoaded(int nToothNum) = 0;
    virtual bool IsSecondaryMarginLineLoaded(int nToothNum) = 0;
    virtual bool GenerateCoping(int nToothNum) = 0;
    virtual bool RejectCoping(int nToothNum) = 0;
    virtual int GetActiveTooth() = 0;
    virtual void EnableSketchingOnTooth(bool bVal) = 0;
    virtual void ModifySpan(eChangeSpan spanChange) = 0;
    virtual void EnablePartialNudgeOnTooth(bool bVal) = 0;
    virtual void EnablePointSelection(bool bEnable) = 0;
    virtual bool EnablePoint2PointMeasure() = 0;
    virtual bool EnableCopingShellMeasure() = 0;
    virtual bool CheckAndRestorePartNudgeSpan() = 0;
    virtual bool ClearCurrentNudgeSpan() = 0;
    virtual void NudgeMargin(bool bZ_Up) = 0;
    virtual void SmoothMargin() = 0;
    virtual bool IsValidMarginLine() = 0;
    virtual eSurfaceType GetActiveSketchingUnit() = 0;
    virtual void SetActiveSketchingUnit(eSurfaceType etype) = 0;
    virtual void CreateSecondaryMarginLineForAllWaxPrep() = 0;
    virtual void SetWaxUpTransparency(bool bVal) = 0;
    virtual void ShowMainViewPortOnly(bool bVal) = 0;
    virtual void EnableCollarOnTooth(bool bVal) = 0;
    virtual bool ClearCurrentCollarSpan() = 0;
    virtual void ModifyCollarSpan(eChangeSpan spanChange) = 0;
    virtual float GetCollarHeight(int nToothNum) = 0;
    virtual float GetCollarWidth(int nToothNum) = 0;
    virtual void SetCollarHeight(int nToothNum, float nHeight) = 0;
    virtual void SetCollarWidth(int nToothNum, float nWidth) = 0;
    virtual void CloseCollar(int nToothNum) = 0;
    virtual void OpenCollar(int nToothNum) = 0;
    virtual bool IsCollarClosed(int nToothNum) = 0;
    virtual void SetEmergenceProfileRadiusActive(int nToothNum, bool bIsActive) = 0;
    virtual bool IsEmergenceProfileRadiusActive(int nToothNum) = 0;

    // Raises OnRejectCoping in a call frame; without a handler nothing happens.
    void FireOnRejectCoping(int nToothNum);

    // The bridge's own.
    virtual void CheckMarginTempFileExists(int nToothNum) = 0;
    virtual bool RemoveAllTempFiles() = 0;
    virtual bool LoadMarginLine(int nToothNum, const char* filePath) = 0;
};

class RZMX_API IDesignProcess : public IBaseProcess, public IDisposable {
public:
    virtual bool CreateFinalFramework() = 0;
    virtual bool RevertFinalFramework() = 0;
    virtual bool EnableMaterialModification() = 0;
    virtual bool EnableTransformationMode() = 0;
    virtual bool EnableConnectorStrength() = 0;
    virtual bool EnablePoint2PointMeasure() = 0;
    virtual bool EnableCopingShellMeasure() = 0;
    virtual bool EnableViewManipulation() = 0;
    virtual bool SelectEntity(eDentalElement entityType, int nToothNum) = 0;
    virtual bool SelectConnector(int nToothId1, int nToothId2) = 0;
    virtual void DeselectEntity() = 0;
    virtual bool ReplacePontic(int nToothNum, const std::string& path) = 0;
    virtual bool AreNeighbourCopingsDefinedForPontic(int nToothNum) = 0;
    virtual bool IsLastStrengthRatioAdequate() = 0;
    virtual void SetInfluenceArea(float fVal) = 0;
    virtual void SetInfluenceMagnitude(float fMagnitude) = 0;
    virtual bool RidgeLapPontic(int nToothNum, float fSignedDistance) = 0;
    virtual void SetPartitionSetVisibility(bool bShow) = 0;
    virtual bool EnableEditOnPartitionSet() = 0;
    virtual bool CanGenerateAnatomicalPontic(int nToothNum) = 0;
    virtual bool GenerateAnatomicalPontic(int nToothNum) = 0;
    virtual void PlaceAllAnatomicalSurfaces() = 0;

    // The bridge's own: the facade's save calls it.
    virtual bool SaveFinalFramework() = 0;
};

class RZMX_API IElementProcess : public IBaseProcess, public IDisposable {};

class RZMX_API IZudeProcess : public IBaseProcess, public IDisposable {
public:
    virtual bool CreateFinalFramework() = 0;
    virtual bool RevertFinalFramework() = 0;
    virtual bool RevertToInitialState() = 0;
    virtual bool EnableMaterialModification() = 0;
    virtual bool EnablePoint2PointMeasure() = 0;
    virtual bool EnableViewManipulation() = 0;
    virtual void SetInfluenceArea(float fVal) = 0;
    virtual void SetInfluenceMagnitude(float fMagnitude) = 0;
    virtual bool SelectEntity(eDentalElement entityType) = 0;
    virtual void DeselectEntity() = 0;

    // The bridge's own.
    virtual bool SaveFinalFramework() = 0;
};

// What both facades offer.
class RZMX_API IBaseMixed {
public:
    virtual ~IBaseMixed();
    virtual void SetDezidaFile(std::shared_ptr<Model::DezidaFile> data) = 0;
    virtual void SetBackGroundColor(uint32_t TopColour, uint32_t BottomColour) = 0;
    virtual bool IsDezidaFileWellDefined() = 0;
    virtual float CurrentFrameworkHeight() = 0;
    virtual bool IsFinalFrameworkGenerated() = 0;
    virtual bool SaveFramework() = 0;
    virtual void SetVisibility(eDentalElement eElement, bool bVal) = 0;
    virtual bool SetStandardView(ePreDefinedView eSetView) = 0;
    virtual void ClearRodereRAD() = 0;
    virtual void NudgeElement(eDentalElement eElement, eNudgeType eType, float fStep) = 0;
    virtual void ResetElementPosition(eDentalElement eElement) = 0;
};

} // namespace RuraraZuvoda::Mixed
