// The crown and bridge facade the design front end drives a case through. There is at most one
// per process: RodereRADInterface() makes it on the first call (and again after ClearRodereRAD)
// and gives the same object until then. The front end sets the public event fields, opens a case,
// asks for the process objects of the three design stages, and finally clears the facade. Every
// operation runs in the call frame (CallFrame.h): the front end sees DezidaException only.
#pragma once

#include "RuraraZuvoda.Mixed/Delegates.h"
#include "RuraraZuvoda.Mixed/Processes.h"

#include <memory>
#include <string>

namespace RuraraZuvoda::Mixed {

// An abstract class: the object behind it derives from this one and carries out the operations,
// while the event fields are its own data. Handlers therefore belong to one facade object. After
// ClearRodereRAD the next RodereRADInterface call gives an object without handlers, and they have
// to be added again.
class RZMX_API RodereRAD : public IBaseMixed, public IDisposable {
public:
    using IDisposable::Dispose;

    // The facade; created when there is none. Without a frame: a failure while it is made
    // arrives as a DezidaException, without events.
    static std::shared_ptr<RodereRAD> RodereRADInterface();

    ~RodereRAD() override;

    // Events.
    OnInitializeMarginView m_CaptureInitializeMarginView;
    // Raised as long as the design process has no control, so its handler is the place to hand one
    // over through InitializeView.
    OnIntializeDesignView m_CaptureInitializeDesignView;
    // Carries the tooth number of an activation that succeeded; a refused one raises the
    // initialise event but not this one.
    OnActivateMarginView m_CaptureActivateMarginView;
    // Serves the element stage too: ActivateElementProcess raises it last, after
    // OnLoadTeethAssembly and OnPostProcessFileLoad.
    OnActivateDesignView m_CaptureActivateDesignView;
    OnLoadTeethAssembly m_CaptureLoadTeethAssembly;
    OnPostProcessFileLoad m_CapturePostProcessFileLoad;
    OnSaveFramework m_CaptureSaveFramework;
    OnSelectUnit m_CaptureSelectUnit;
    OnDeselectUnit m_CaptureDeselectUnit;
    OnSelectSurface m_CaptureSelectSurface;
    OnDeselectSurface m_CaptureDeselectSurface;
    OnSelectConnector m_CaptureSelectConnector;
    OnDeselectConnector m_CaptureDeselectConnector;
    OnLoadBasePreparation m_CaptureLoadBasePreparation;
    OnLoadWaxPreparation m_CaptureLoadWaxPreparation;
    OnDeleteWaxPreparation m_CaptureDeleteWaxPreparation;
    OnCreateMarginLine m_CaptureCreateMarginLine;
    OnDeleteMarginLine m_CaptureDeleteMarginLine;
    OnLoadMarginLine m_CaptureLoadMarginLine;
    OnLoadWaxUpSurface m_CaptureLoadWaxUpSurface;
    OnGenerateCoping m_CaptureGenerateCoping;
    OnLoadCoping m_CaptureLoadCoping;
    OnGeneratePontic m_CaptureGeneratePontic;
    OnLoadPontic m_CaptureLoadPontic;
    OnDeletePontic m_CaptureDeletePontic;
    OnGenerateAnatPontic m_CaptureGenerateAnatPontic;
    OnRejectAnatCoreUnit m_CaptureRejectAnatCoreUnit;
    OnPlaceAllAnatSurf m_CapturePlaceAllAnatSurf;
    OnLoadBiteIndex m_CaptureLoadBiteIndex;
    OnLoadRefTooth m_CaptureLoadRefTooth;
    OnLoadRidge m_CaptureLoadRidge;
    OnLoadConnector m_CaptureLoadConnector;
    OnDeleteConnector m_CaptureDeleteConnector;
    OnLoadOuterSurface m_CaptureLoadOuterSurface;
    OnGenerateFinalFramework m_CaptureGenerateFinalFramework;
    OnRejectFinalFramework m_CaptureRejectFinalFramework;
    OnActivePartialSpan m_CaptureActivePartialSpan;
    OnAcceptPartialNudgePoint m_CaptureAcceptPartialNudgePoint;
    OnActiveCollarSpan m_CaptureActiveCollarSpan;
    OnDefineCollar m_CaptureDefineCollar;
    OnDeleteCollar m_CaptureDeleteCollar;
    OnCloseCollar m_CaptureCloseCollar;
    OnOpenCollar m_CaptureOpenCollar;
    OnChangeUndoStack m_CaptureChangeUndoStack;
    OnChangeRedoStack m_CaptureChangeRedoStack;
    OnPartitionSetLocked m_CapturePartitionSetLocked;
    OnPartitionSetUnLocked m_CapturePartitionSetUnLocked;
    OnChange m_CaptureChange;
    OnVisibilityChanged m_CaptureVisibilityChanged;
    // Starts and ends need not pair up. A reload that finds no meta file raises an end without a
    // start, and a corrupt meta file met by ActivateDesignProcess gives one start and two ends, so
    // a handler must not count one against the other.
    OnStartOperation m_CaptureOperationStarted;
    OnEndOperation m_CaptureOperationEnded;
    // One failure can arrive twice with the same reason, as a corrupt meta file does during
    // ActivateDesignProcess.
    OnException m_CaptureExceptionOccurred;
    OnRefreshRequired m_CaptureRefreshRequired;
    OnLoadPlatform m_CaptureLoadPlatform;
    OnSwitchPlatform m_CaptureSwitchPlatform;
    OnVerticleOffsetChanged m_CaptureVerticleOffsetChanged;
    OnLoadBaseCurve m_CaptureLoadBaseCurve;
    OnGenerateCustomAbutment m_CaptureGenerateCustomAbutment;
    OnRejectCustomAbutment m_CaptureRejectCustomAbutment;
    OnLoadCustomAbutment m_CaptureLoadCustomAbutment;
    OnToolCompensationStateChanged m_CaptureToolCompensationState;
    OnToolCompensationPreferenceChanged m_CaptureToolCompensationPreference;
    OnEmergenceProfRadStateStateChanged m_CaptureEmergenceProfRadStateStateChanged;
    OnEmergenceProfRadPreferenceChanged m_CaptureEmergenceProfRadPreferenceChanged;

    // Operations.
    void SetDezidaFile(std::shared_ptr<Model::DezidaFile> data) override = 0;
    // Repeating an IBaseMixed operation with "override = 0" adds no new virtual function. It keeps
    // the class abstract and turns a signature changed in just one of the two classes into a
    // compile error.
    void SetBackGroundColor(uint32_t TopColour, uint32_t BottomColour) override = 0;
    bool IsDezidaFileWellDefined() override = 0;
    virtual int GetPrepTeethCount() = 0;
    virtual int GetRefTeethCount() = 0;
    virtual int GetPonticTeethCount() = 0;
    float CurrentFrameworkHeight() override = 0;
    // nToothNum is output only and is overwritten whatever it held. With copings due on 11 and 13
    // the answer is the margin process and 11, then 13 once the coping on 11 is defined, then the
    // design process and -1. Without a case it is no process and -1.
    virtual eISTProcess SuggestProcess(int& nToothNum) = 0;
    // Answers what the manager says. The check for temporary margin files runs even when the
    // manager refuses, and the call fails if the initialise event is due but has no handler.
    virtual bool ActivateMarginProcess(int nToothNum) = 0;
    // True for a case without prep teeth, where the manager is not asked at all.
    virtual bool IsEachMarginProcessComplete() = 0;
    // The first activation after a case is opened also applies its saved meta file; later ones do
    // not repeat that. A corrupt meta file is renamed and the call fails with reason 13.
    virtual bool ActivateDesignProcess() = 0;
    virtual bool ActivateElementProcess(int nToothNum) = 0;
    // Null while no process factory is set. The process is disposed with the case, so a pointer
    // kept longer refers to a process that has let its controller go.
    virtual std::shared_ptr<IMarginProcess> GetMarginProcess() = 0;
    virtual std::shared_ptr<IDesignProcess> GetDesignProcess() = 0;
    virtual std::shared_ptr<IElementProcess> GetElementProcess() = 0;
    // Writes the case's meta file, which the next opening reads back; element files are recorded
    // by bare name, so the records do not depend on where the folder lies.
    bool SaveFramework() override = 0;
    virtual bool SaveCurrentPonticAsCustomPontic(int nToothNum, const std::string& stringFullVuvPath) = 0;
    virtual bool IsMarginProcessComplete(int nToothNum) = 0;
    bool IsFinalFrameworkGenerated() override = 0;
    virtual bool IsPartitionWaxupDefined(int nToothNum) = 0;
    virtual void LockPartitionSetForTooth(int nToothNum) = 0;
    virtual void UnLockPartitionSetForTooth(int nToothNum) = 0;
    virtual bool IsPartitionSetLockedForTooth(int nToothNum) = 0;
    virtual bool IsPrepCopingTooth(int nToothNum) = 0;
    virtual bool IsRidgePonticTooth(int nToothNum) = 0;
    virtual bool IsCopingGenerated(int nToothNum) = 0;
    virtual bool IsPonticGenerated(int nToothNum) = 0;
    virtual bool IsAnyOuterSurfacePresent() = 0;
    void SetVisibility(eDentalElement eElement, bool bVal) override = 0;
    virtual void ShowAbutmentCylinder(bool bVal) = 0;
    virtual void SetElementTransparency(eDentalElement eElement, bool bTransparent) = 0;
    bool SetStandardView(ePreDefinedView eSetView) override = 0;
    // A shared_ptr the caller still holds keeps the old object alive but no longer leads to the
    // current facade; fetch it again through RodereRADInterface.
    void ClearRodereRAD() override = 0;
    virtual bool ExecutePartitionSet(int nToothNum) = 0;
    virtual bool OffsetUnit(int nToothNum, float fFactor) = 0;
    virtual float GetReductionOnUnit(int nToothNum) = 0;
    virtual bool IsCollarDefined(int nToothNum) = 0;
    virtual bool RejectAnatomicalCoreUnit(int nToothNum) = 0;
    virtual bool IsAnatomicalTooth(int nToothNum) = 0;
    virtual bool HasAnatomicalTooth() = 0;
    virtual bool IsAnyAnatomicalSurfacePlaced() = 0;
    virtual std::shared_ptr<Model::DezidaFile> GetDezidaFile() = 0;
    virtual int GetNextIncompletePrepToothNum(int nToothNum) = 0;
    virtual int GetFirstIncompletePrepToothNum() = 0;
    // False from opening a case until its reload is done. It also turns true when there was no
    // meta file or a corrupt one was set aside; after any other failure it stays false and the
    // reload is tried again.
    virtual bool HasLoadCompleted() = 0;
    virtual bool GenerateWaxPrepForFullWaxup(int nToothNum) = 0;
    virtual bool GeneratePonticTopForFullWaxups(int nToothNum) = 0;
    virtual bool IsPartitionSetDefined() = 0;
    virtual bool GeneratePartitionSet() = 0;
    virtual bool GeneratePontic(int nToothNum) = 0;
    void NudgeElement(eDentalElement eElement, eNudgeType eType, float fStep) override = 0;
    void ResetElementPosition(eDentalElement eElement) override = 0;
    virtual bool GenerateCustomWaxAbutment(int nToothNum) = 0;
    virtual bool RejectCustomWaxAbutment(int nToothNum) = 0;
    virtual void SwitchPlatform(int nToothNum, float fReductionLength) = 0;
    virtual void SetVerticalOffset(int nToothNum, float fOffset) = 0;
    virtual void SetEmergenceLength(int nToothNum, float fLength) = 0;
    virtual bool AutoGenerateCustAbutmentSecML(int nToothNum) = 0;
    virtual void SetToolCompensation(int nToothNum, bool bIsToolCompensationOn) = 0;
    virtual bool IsToolCompensationOn(int nToothNum) = 0;
    virtual void SetToolCompensationPreference(bool bIsToolCompensationOn) = 0;
    virtual bool IsToolCompensationPreferenceOn() = 0;
    virtual void SetMarginLineEdgeThickening(bool bIsEdgeThickeningOn) = 0;
    virtual bool IsMarginLineEdgeThickeningOn() = 0;
    virtual void SetEmergenceProfileRadiusPreference(bool bIsEmeProfRadOn) = 0;
    virtual bool IsEmergenceProfileRadiusPreferenceOn() = 0;

protected:
    // Protected, so that the front end cannot make a second facade beside the one
    // RodereRADInterface hands out.
    RodereRAD() = default;
};

} // namespace RuraraZuvoda::Mixed
