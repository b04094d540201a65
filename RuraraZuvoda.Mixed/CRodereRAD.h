// The one implementation of the crown and bridge facade. Besides the operations of RodereRAD it
// holds the raisers of the facade's events (FireOn + the event name), which the element model's
// observers and the facade itself call: each logs "Event::" + the event's name with its arguments
// in a call frame, then raises the event when a handler is set.
#pragma once

#include "RuraraZuvoda.Mixed/FileNaming.h"
#include "RuraraZuvoda.Mixed/RodereRAD.h"
#include "outside/design_element_model/Framework.h"

#include <memory>

namespace RuraraZuvoda::Model {
struct MetaFile;
}

namespace RuraraZuvoda::Mixed {

class RZMX_API CRodereRAD final : public RodereRAD, public std::enable_shared_from_this<CRodereRAD> {
public:
    // File-name parts of the case's working directory; the element files' prefixes are the file
    // naming's.
    static constexpr const char* ConnectorPrefix = CFilePathManager::m_ConnectorPrefix;
    static constexpr const char* CopingPrefix = CFilePathManager::m_CopingPrefix;
    static constexpr const char* AbutmentPrefix = CFilePathManager::m_CustomAbtPrefix;
    static constexpr const char* PonticPrefix = CFilePathManager::m_PonticPrefix;
    static constexpr const char* COMPrefix = CFilePathManager::m_COMPrefix;
    static constexpr const char* FinalFrameworkFileName = "Bridge.vuv";
    static constexpr const char* JawCurveFileName = "JawCurve.vuv";
    static constexpr const char* WaxSurfacePrefix = CFilePathManager::m_WaxSurfacePrefix;

    using RodereRAD::Dispose;

    // Reached only through RodereRADInterface(); public for make_shared.
    CRodereRAD();
    ~CRodereRAD() override;

    // The facade's own.
    std::shared_ptr<IMarginProcess> GetMarginProcess() override;
    std::shared_ptr<IDesignProcess> GetDesignProcess() override;
    std::shared_ptr<IElementProcess> GetElementProcess() override;
    std::shared_ptr<Model::DezidaFile> GetDezidaFile() override { return m_Framework; }
    void ClearRodereRAD() override;

    void SetDezidaFile(std::shared_ptr<Model::DezidaFile> data) override;
    void SetBackGroundColor(uint32_t TopColour, uint32_t BottomColour) override;
    bool IsDezidaFileWellDefined() override;
    int GetPrepTeethCount() override;
    int GetRefTeethCount() override;
    int GetPonticTeethCount() override;
    float CurrentFrameworkHeight() override;
    eISTProcess SuggestProcess(int& nToothNum) override;
    bool ActivateMarginProcess(int nToothNum) override;
    bool IsEachMarginProcessComplete() override;
    bool ActivateDesignProcess() override;
    bool ActivateElementProcess(int nToothNum) override;
    bool SaveFramework() override;
    bool SaveCurrentPonticAsCustomPontic(int nToothNum, const std::string& stringFullVuvPath) override;
    bool IsMarginProcessComplete(int nToothNum) override;
    bool IsFinalFrameworkGenerated() override;
    bool IsPartitionWaxupDefined(int nToothNum) override;
    void LockPartitionSetForTooth(int nToothNum) override;
    void UnLockPartitionSetForTooth(int nToothNum) override;
    bool IsPartitionSetLockedForTooth(int nToothNum) override;
    bool IsPrepCopingTooth(int nToothNum) override;
    bool IsRidgePonticTooth(int nToothNum) override;
    bool IsCopingGenerated(int nToothNum) override;
    bool IsPonticGenerated(int nToothNum) override;
    bool IsAnyOuterSurfacePresent() override;
    void SetVisibility(eDentalElement eElement, bool bVal) override;
    void ShowAbutmentCylinder(bool bVal) override;
    void SetElementTransparency(eDentalElement eElement, bool bTransparent) override;
    bool SetStandardView(ePreDefinedView eSetView) override;
    bool ExecutePartitionSet(int nToothNum) override;
    bool OffsetUnit(int nToothNum, float fFactor) override;
    float GetReductionOnUnit(int nToothNum) override;
    bool IsCollarDefined(int nToothNum) override;
    bool RejectAnatomicalCoreUnit(int nToothNum) override;
    bool IsAnatomicalTooth(int nToothNum) override;
    bool HasAnatomicalTooth() override;
    bool IsAnyAnatomicalSurfacePlaced() override;
    int GetNextIncompletePrepToothNum(int nToothNum) override;
    int GetFirstIncompletePrepToothNum() override;
    // True unless a saved case's meta file is still to be applied.
    bool HasLoadCompleted() override;
    bool GenerateWaxPrepForFullWaxup(int nToothNum) override;
    bool GeneratePonticTopForFullWaxups(int nToothNum) override;
    bool IsPartitionSetDefined() override;
    bool GeneratePartitionSet() override;
    bool GeneratePontic(int nToothNum) override;
    void NudgeElement(eDentalElement eElement, eNudgeType eType, float fStep) override;
    void ResetElementPosition(eDentalElement eElement) override;
    bool GenerateCustomWaxAbutment(int nToothNum) override;
    bool RejectCustomWaxAbutment(int nToothNum) override;
    void SwitchPlatform(int nToothNum, float fReductionLength) override;
    void SetVerticalOffset(int nToothNum, float fOffset) override;
    void SetEmergenceLength(int nToothNum, float fLength) override;
    bool AutoGenerateCustAbutmentSecML(int nToothNum) override;
    void SetToolCompensation(int nToothNum, bool bIsToolCompensationOn) override;
    bool IsToolCompensationOn(int nToothNum) override;
    void SetToolCompensationPreference(bool bIsToolCompensationOn) override;
    bool IsToolCompensationPreferenceOn() override;
    void SetMarginLineEdgeThickening(bool bIsEdgeThickeningOn) override;
    bool IsMarginLineEdgeThickeningOn() override;
    void SetEmergenceProfileRadiusPreference(bool bIsEmeProfRadOn) override;
    bool IsEmergenceProfileRadiusPreferenceOn() override;
    // Called by the element observer.
    void RegenerateMarginLines(int nToothNum);
    float PopulateAccessRadius(int nToothNum);

    // Raisers.
    void FireOnSelectUnit(int nToothNum, eUnitType unitType);
    void FireOnDeselectUnit(int nToothNum, eUnitType unitType);
    void FireOnSelectSurface(int nToothNum, eSurfaceType surfType);
    void FireOnDeselectSurface(int nToothNum, eSurfaceType surfType);
    void FireOnSelectConnector(int nToothLower, int nToothUpper);
    void FireOnDeselectConnector(int nToothLower, int nToothUpper);
    void FireOnLoadBasePreparation(int nToothNum);
    void FireOnLoadWaxPreparation(int nToothNum);
    void FireOnDeleteWaxPreparation(int nToothNum);
    // Tell the open case object first.
    void FireOnCreateMarginLine(int nToothNum, bool bIsPrimary);
    void FireOnDeleteMarginLine(int nToothNum, bool bIsPrimary);
    void FireOnLoadWaxUpSurface();
    void FireOnGenerateCoping(int nToothNum);
    void FireOnLoadCoping(int nToothNum);
    void FireOnGeneratePontic(int nToothNum);
    void FireOnLoadPontic(int nToothNum);
    void FireOnDeletePontic(int nToothNum);
    void FireOnGenerateAnatPontic(int nToothNum);
    void FireOnRejectAnatCoreUnit(int nToothNum);
    void FireOnPlaceAllAnatSurf();
    void FireOnLoadBiteIndex();
    void FireOnLoadRefTooth(int nToothNum);
    void FireOnLoadRidge(int nToothNum);
    void FireOnLoadConnector(int nToothA, int nToothB);
    void FireOnDeleteConnector(int nToothA, int nToothB);
    void FireOnLoadOuterSurface();
    void FireOnGenerateFinalFramework();
    void FireOnRejectFinalFramework();
    void FireOnActivePartialSpan(int nToothNum, bool bActive);
    void FireOnAcceptPartialNudgePoint(int nToothNum);
    void FireOnActiveCollarSpan(int nToothNum, bool bActive);
    void FireOnDefineCollar(int nToothNum);
    void FireOnDeleteCollar(int nToothNum);
    void FireOnCloseCollar(int nToothNum);
    void FireOnOpenCollar(int nToothNum);
    void FireOnChangeUndoStack();
    void FireOnChangeRedoStack();
    void FireOnPartitionSetLocked(int nToothNum);
    void FireOnPartitionSetUnLocked(int nToothNum);
    void FireOnChange();
    void FireOnVisibilityChanged(eDentalElement element, bool bIsVisible);
    void FireOnOperatonStarted(eOperationInProgress operation);
    void FireOnOperatonEnded();
    void FireOnRefreshRequired();
    void FireOnLoadPlatform(int nToothNum);
    void FireOnVerticleOffsetChange(int nToothNum);
    void FireOnLoadBaseCurve(int nToothNum);
    void FireOnGenerateCustomAbutment(int nToothNum);
    void FireOnRejectCustomAbutment(int nToothNum);
    void FireOnLoadCustomWaxAbutment(int nToothNum);
    void FireOnToolCompensationStateChanged(int nToothNum, bool bIsToolCompensationOn);
    void FireOnToolCompensationPreferenceChanged(bool bIsToolCompensationOn);
    void FireOnEmergenceProfRadStateStateChanged(int nToothNum, bool bIsActive);
    void FireOnEmergenceProfRadPreferenceChanged(bool bIsEmergenceProfRadOn);
    // Looks up the tooth and the design manager; raises no event.
    void FireOnLoadBaseSurface(int nToothNum, Framework::eElementType elementType);

protected:
    // The destructor's work: the margin process's temporary files go.
    void Dispose(bool disposing) override;

private:
    friend class RodereRAD;
    // Lets tests play the state a case opening leaves.
    friend struct CRodereRADProbe;

    static std::shared_ptr<CRodereRAD> m_refRodereRAD;

    // The steps of opening a case, each in its own frame.
    void BuildDentalFramework(const std::shared_ptr<Model::DezidaFile>& data);
    void FilePathSetter(const std::shared_ptr<Model::DezidaFile>& data);
    void CheckInitFullWaxup(const std::shared_ptr<Model::DezidaFile>& data);
    void AssignObserversToElements();
    void NonCoreDezidaFileInit(const std::shared_ptr<Model::DezidaFile>& data);
    // The case object's handlers join the facade's events; nothing is ever taken out.
    void RegisterDelegatesForModel();

    // Applies the case's meta file on the first activation after a case opened; true when there
    // was one. A meta file that names elements the case cannot take is set aside as corrupt.
    bool PostProcessRodereRAD();
    // What the design and element stages do after the manager's activation: the teeth assembly,
    // the meta file, the design view.
    bool FinishDesignActivation(bool ok);
    // The records of the meta file, in their order (the part that can find the file corrupt).
    void ApplyMetaFile(const Model::MetaFile& record, bool& abutmentApplied);
    // Deletes the files of the working directory the saved record no longer lists; always false.
    bool ClearRedundantFiles(const Model::MetaFile& metaFile);

    // Takes the options singleton and copies the options file into it (no frame).
    void InitDezidaOptions();
    // The emergence-profile radius preference onto every coping of a prep-coping tooth.
    void SetDefaultValueForEmeProfRad();

    std::shared_ptr<IMarginProcess> m_MarginProcess;
    std::shared_ptr<IDesignProcess> m_DesignProcess;
    std::shared_ptr<IElementProcess> m_ElementProcess;
    Framework::IDentalFramework* m_pDF = nullptr;
    Framework::DezidaOptions* m_pDezidaOptions = nullptr;
    std::shared_ptr<Model::DezidaFile> m_Framework;
    bool m_bFrameworkDefined = false;
    bool m_bProcessMetaXML = false;
};

} // namespace RuraraZuvoda::Mixed
