// The delegate types of the facades' events: one multicast event type per callback. The facades
// hold one public field of each (m_Capture + a name); the front end adds its handlers there.
#pragma once

#include "RuraraZuvoda.Mixed/DezidaException.h"
#include "outside/design_model/Model.h"
#include "platform/dotnet/Event.h"

namespace RuraraZuvoda::Mixed {

using Model::eDentalElement;
using Model::eOperationInProgress;
using Model::eSurfaceType;
using Model::eUnitType;
using platform::dotnet::Event;

using OnInitializeMarginView = Event<>;
using OnIntializeDesignView = Event<>;
using OnActivateMarginView = Event<int>;
using OnActivateDesignView = Event<>;
using OnLoadTeethAssembly = Event<>;
using OnPostProcessFileLoad = Event<>;
using OnSaveFramework = Event<>;
using OnSelectUnit = Event<int, eUnitType>;
using OnDeselectUnit = Event<int, eUnitType>;
using OnSelectSurface = Event<int, eSurfaceType>;
using OnDeselectSurface = Event<int, eSurfaceType>;
using OnSelectConnector = Event<int, int>;
using OnDeselectConnector = Event<int, int>;
using OnLoadBasePreparation = Event<int>;
using OnLoadWaxPreparation = Event<int>;
using OnDeleteWaxPreparation = Event<int>;
using OnCreateMarginLine = Event<int, bool>;
using OnDeleteMarginLine = Event<int, bool>;
using OnLoadMarginLine = Event<int>;
using OnLoadWaxUpSurface = Event<>;
using OnGenerateCoping = Event<int>;
using OnLoadCoping = Event<int>;
using OnGeneratePontic = Event<int>;
using OnLoadPontic = Event<int>;
using OnDeletePontic = Event<int>;
using OnGenerateAnatPontic = Event<int>;
using OnRejectAnatCoreUnit = Event<int>;
using OnPlaceAllAnatSurf = Event<>;
using OnLoadBiteIndex = Event<>;
using OnLoadRefTooth = Event<int>;
using OnLoadRidge = Event<int>;
using OnLoadConnector = Event<int, int>;
using OnDeleteConnector = Event<int, int>;
using OnLoadOuterSurface = Event<>;
using OnGenerateFinalFramework = Event<>;
using OnRejectFinalFramework = Event<>;
using OnActivePartialSpan = Event<int, bool>;
using OnAcceptPartialNudgePoint = Event<int>;
using OnActiveCollarSpan = Event<int, bool>;
using OnDefineCollar = Event<int>;
using OnDeleteCollar = Event<int>;
using OnCloseCollar = Event<int>;
using OnOpenCollar = Event<int>;
using OnChangeUndoStack = Event<>;
using OnChangeRedoStack = Event<>;
using OnPartitionSetLocked = Event<int>;
using OnPartitionSetUnLocked = Event<int>;
using OnChange = Event<>;
using OnVisibilityChanged = Event<eDentalElement, bool>;
using OnStartOperation = Event<eOperationInProgress>;
using OnEndOperation = Event<>;
using OnException = Event<eExceptionReason>;
using OnRefreshRequired = Event<>;
using OnLoadPlatform = Event<int>;
using OnSwitchPlatform = Event<int>;
using OnVerticleOffsetChanged = Event<int>;
using OnLoadBaseCurve = Event<int>;
using OnGenerateCustomAbutment = Event<int>;
using OnRejectCustomAbutment = Event<int>;
using OnLoadCustomAbutment = Event<int>;
using OnToolCompensationStateChanged = Event<int, bool>;
using OnToolCompensationPreferenceChanged = Event<bool>;
using OnEmergenceProfRadStateStateChanged = Event<int, bool>;
using OnEmergenceProfRadPreferenceChanged = Event<bool>;
// The margin process's own.
using OnFoundTempMarginFile = Event<int, bool>;
using OnRejectCoping = Event<int>;
using OnSketchingUnitChanged = Event<int, eSurfaceType>;
// The ZUDE facade's own.
using OnIntializeZudeView = Event<>;
using OnActivateZudeView = Event<>;
using OnLoadZudeElement = Event<>;
using OnRevertToInitialState = Event<>;

} // namespace RuraraZuvoda::Mixed
