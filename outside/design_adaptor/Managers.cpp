/*
 * Forwards the adaptor's calls by name: a method packs its arguments with Args, passes its name,
 * that list and a value of the result type to Run, and returns or drops what comes back. The
 * manager classes call Spy::Run, the view classes an unqualified Run. No design data is kept here,
 * so a setter and the query that seems to match it are linked by nothing in these bodies. The
 * state held is one instance of each manager, made by the first fetch that finds it available and
 * dropped by the matching delete call.
 */
#include "outside/design_adaptor/Managers.h"

#include <memory>

namespace RuraraZuvoda::Adaptor {

namespace {

// These two pointers own the managers. Null means not fetched yet or already deleted, and an
// instance still held when the program ends is destroyed with the other statics.
std::unique_ptr<IDentalManager> g_dental;
std::unique_ptr<IZudeManager> g_zude;

} // namespace

// Defaulted out of line, so the destructor's body is generated here and code that includes the
// header just links to it.
CViewController::~CViewController() = default;

bool CViewController::CreateView(int32_t handle, const ViewRect& rect)
{
    // The rectangle is flattened behind the handle: handle 7 with left 0, top 0, right 800, bottom
    // 600 goes out as 7, 0, 0, 800, 600. Right and bottom travel as edges, whereas ResizeView
    // takes a width and a height.
    return Run<bool>("CreateView", Args(handle, rect.left, rect.top, rect.right, rect.bottom), true);
}

bool CZudeDesign::RevertToInitialState() { return Run<bool>("RevertToInitialState", {}, false); }

IBaseManager::~IBaseManager() = default;

// The name carries no class prefix, so a manager that inherits this body sends the same text as
// any other that does.
bool IBaseManager::ImportFinalFramework() { return Spy::Run<bool>("ImportFinalFramework", {}, false); }

// The string repeats the method name by hand and the compiler does not compare the two. Renaming a
// method leaves the name given to Run unchanged, and anything that looks calls up by text depends
// on that spelling.
bool IDentalManager::AreAllAnatomicalSurfacesPlaced()
{
    return Spy::Run<bool>("AreAllAnatomicalSurfacesPlaced", {}, false);
}

// The void methods here still use Run<bool>, pass true and drop the answer, so a false coming back
// from Run cannot reach their caller.
void IDentalManager::InitFullWaxup() { Spy::Run<bool>("InitFullWaxup", {}, true); }

void IDentalManager::SetToolCompensationPreference(bool on)
{
    Spy::Run<bool>("SetToolCompensationPreference", Args(on), true);
}

void IDentalManager::SetEmergenceProfileRadiusPreference(bool on)
{
    Spy::Run<bool>("SetEmergenceProfileRadiusPreference", Args(on), true);
}

// Applies to one tooth and has its own name; SetToolCompensationPreference carries just the flag.
// Neither call triggers the other.
void IDentalManager::SetToolCompensation(int32_t toothNumber, bool on)
{
    Spy::Run<bool>("SetToolCompensation", Args(toothNumber, on), true);
}

// Does not look at what SetToolCompensation was given. The answer is whatever Run returns for this
// name and tooth, with false as the last argument.
bool IDentalManager::IsToolCompensationOn(int32_t toothNumber)
{
    return Spy::Run<bool>("IsToolCompensationOn", Args(toothNumber), false);
}

void IDentalManager::SetBackGroundColor(uint32_t top, uint32_t bottom)
{
    Spy::Run<bool>("SetBackGroundColor", Args(top, bottom), true);
}

bool IDentalManager::SetStandardView(int32_t view) { return Spy::Run<bool>("SetStandardView", Args(view), true); }

// The result type is spelled out as float and 0.0f matches it. IZudeManager has a method of the
// same name whose text differs by its prefix.
float IDentalManager::CurrentFrameworkHeight() { return Spy::Run<float>("CurrentFrameworkHeight", {}, 0.0f); }

void IDentalManager::ShowAbutmentCylinder(bool on) { Spy::Run<bool>("ShowAbutmentCylinder", Args(on), true); }

// The tooth number is forwarded as it comes, without a range check, here and in the other calls
// that take one. Zero or a negative number reaches Run like any other.
bool IDentalManager::IsPrepCopingTooth(int32_t toothNumber)
{
    return Spy::Run<bool>("IsPrepCopingTooth", Args(toothNumber), false);
}

bool IDentalManager::IsRidgePonticTooth(int32_t toothNumber)
{
    return Spy::Run<bool>("IsRidgePonticTooth", Args(toothNumber), false);
}

bool IDentalManager::IsCopingGenerated(int32_t toothNumber)
{
    return Spy::Run<bool>("IsCopingGenerated", Args(toothNumber), false);
}

bool IDentalManager::IsPonticGenerated(int32_t toothNumber)
{
    return Spy::Run<bool>("IsPonticGenerated", Args(toothNumber), false);
}

bool IDentalManager::IsAnatomicalTooth(int32_t toothNumber)
{
    return Spy::Run<bool>("IsAnatomicalTooth", Args(toothNumber), false);
}

// Although this is an action, it passes false like the queries around it, and so do the Generate
// and Reject calls down to AutoGenerateCustAbutmentSecML. GenerateCoping and RejectCoping further
// down pass true, so the last argument cannot be told from the verb.
bool IDentalManager::RejectAnatomicalCoreUnit(int32_t toothNumber)
{
    return Spy::Run<bool>("RejectAnatomicalCoreUnit", Args(toothNumber), false);
}

bool IDentalManager::IsPartitionWaxupDefined(int32_t toothNumber)
{
    return Spy::Run<bool>("IsPartitionWaxupDefined", Args(toothNumber), false);
}

// Takes a tooth and passes false, while GeneratePartitionSet takes none and passes true. The two
// are separate calls and neither runs the other.
bool IDentalManager::ExecutePartitionSet(int32_t toothNumber)
{
    return Spy::Run<bool>("ExecutePartitionSet", Args(toothNumber), false);
}

bool IDentalManager::IsPartitionSetLockedForTooth(int32_t toothNumber)
{
    return Spy::Run<bool>("IsPartitionSetLockedForTooth", Args(toothNumber), false);
}

bool IDentalManager::GenerateWaxPrepForFullWaxup(int32_t toothNumber)
{
    return Spy::Run<bool>("GenerateWaxPrepForFullWaxup", Args(toothNumber), false);
}

bool IDentalManager::GeneratePonticTopForFullWaxups(int32_t toothNumber)
{
    return Spy::Run<bool>("GeneratePonticTopForFullWaxups", Args(toothNumber), false);
}

bool IDentalManager::GeneratePontic(int32_t toothNumber)
{
    return Spy::Run<bool>("GeneratePontic", Args(toothNumber), false);
}

bool IDentalManager::GenerateCustomWaxAbutment(int32_t toothNumber)
{
    return Spy::Run<bool>("GenerateCustomWaxAbutment", Args(toothNumber), false);
}

bool IDentalManager::RejectCustomWaxAbutment(int32_t toothNumber)
{
    return Spy::Run<bool>("RejectCustomWaxAbutment", Args(toothNumber), false);
}

bool IDentalManager::AutoGenerateCustAbutmentSecML(int32_t toothNumber)
{
    return Spy::Run<bool>("AutoGenerateCustAbutmentSecML", Args(toothNumber), false);
}

// Independent of AreAllAnatomicalSurfacesPlaced: nothing here makes a true answer there imply a
// true answer here.
bool IDentalManager::IsAnyAnatomicalSurfacePlaced()
{
    return Spy::Run<bool>("IsAnyAnatomicalSurfacePlaced", {}, false);
}

// No lock is taken in this body. The tooth and the notify flag are passed on, and
// IsPartitionSetLockedForTooth puts its own question to Run.
void IDentalManager::LockPartitionSetForTooth(int32_t toothNumber, bool notify)
{
    Spy::Run<bool>("LockPartitionSetForTooth", Args(toothNumber, notify), true);
}

// The text has a capital L in the middle, "UnLock", as the method does; a lookup for "Unlock"
// would not match it.
void IDentalManager::UnLockPartitionSetForTooth(int32_t toothNumber, bool notify)
{
    Spy::Run<bool>("UnLockPartitionSetForTooth", Args(toothNumber, notify), true);
}

// The tooth goes first and the length second, so SwitchPlatform(14, 0.5f) yields the list 14, 0.5.
// SetEmergenceLength keeps the same order.
void IDentalManager::SwitchPlatform(int32_t toothNumber, float reductionLength)
{
    Spy::Run<bool>("SwitchPlatform", Args(toothNumber, reductionLength), true);
}

void IDentalManager::SetEmergenceLength(int32_t toothNumber, float length)
{
    Spy::Run<bool>("SetEmergenceLength", Args(toothNumber, length), true);
}

// This manager has a separate name for each kind of element it shows or hides, with the flag as
// sole argument. IZudeManager does it with one name, "Zude::SetVisibility", and the element type
// in front of the flag.
void IDentalManager::SetBiteIndexVisibility(bool on) { Spy::Run<bool>("SetBiteIndexVisibility", Args(on), true); }

void IDentalManager::SetConnectorVisibility(bool on) { Spy::Run<bool>("SetConnectorVisibility", Args(on), true); }

void IDentalManager::SetCopingVisibility(bool on) { Spy::Run<bool>("SetCopingVisibility", Args(on), true); }

void IDentalManager::SetPonticVisibility(bool on) { Spy::Run<bool>("SetPonticVisibility", Args(on), true); }

void IDentalManager::SetPreparationVisibility(bool on) { Spy::Run<bool>("SetPreparationVisibility", Args(on), true); }

void IDentalManager::SetReferenceToothVisibility(bool on)
{
    Spy::Run<bool>("SetReferenceToothVisibility", Args(on), true);
}

void IDentalManager::SetRidgeVisibility(bool on) { Spy::Run<bool>("SetRidgeVisibility", Args(on), true); }

void IDentalManager::SetWaxPreparationVisibility(bool on)
{
    Spy::Run<bool>("SetWaxPreparationVisibility", Args(on), true);
}

void IDentalManager::SetFullWaxupVisibility(bool on) { Spy::Run<bool>("SetFullWaxupVisibility", Args(on), true); }

void IDentalManager::SetPartitionSetVisibility(bool on) { Spy::Run<bool>("SetPartitionSetVisibility", Args(on), true); }

void IDentalManager::SetAnatomicalPreparationVisibility(bool on)
{
    Spy::Run<bool>("SetAnatomicalPreparationVisibility", Args(on), true);
}

void IDentalManager::SetPonticTopVisibility(bool on) { Spy::Run<bool>("SetPonticTopVisibility", Args(on), true); }

void IDentalManager::SetOuterSurfaceVisibility(bool on) { Spy::Run<bool>("SetOuterSurfaceVisibility", Args(on), true); }

void IDentalManager::SetAdditionalElementVisibility(bool on)
{
    Spy::Run<bool>("SetAdditionalElementVisibility", Args(on), true);
}

void IDentalManager::SetFinalBridgeVisibility(bool on) { Spy::Run<bool>("SetFinalBridgeVisibility", Args(on), true); }

// Unlike the visibility calls above, transparency shares one name, and the element type as first
// argument tells the cases apart.
void IDentalManager::SetElementTransparency(int32_t elementType, bool transparent)
{
    Spy::Run<bool>("SetElementTransparency", Args(elementType, transparent), true);
}

// The order is element type, mode, step. IZudeManager::NudgeElement uses the same order, so two
// equal nudges differ in the prefix alone.
void IDentalManager::NudgeElement(int32_t elementType, int32_t mode, float step)
{
    Spy::Run<bool>("NudgeElement", Args(elementType, mode, step), true);
}

void IDentalManager::ResetElementPosition(int32_t elementType, int32_t decimationFactor)
{
    Spy::Run<bool>("ResetElementPosition", Args(elementType, decimationFactor), true);
}

// The sign of the offset is kept: -0.25 is passed on as -0.25.
void IDentalManager::SetVerticalOffset(int32_t toothNumber, float offset)
{
    Spy::Run<bool>("SetVerticalOffset", Args(toothNumber, offset), true);
}

void IDentalManager::RegenerateMarginLines(int32_t toothNumber)
{
    Spy::Run<bool>("RegenerateMarginLines", Args(toothNumber), true);
}

void IDentalManager::SetAccessRadius(int32_t toothNumber, float radius)
{
    Spy::Run<bool>("SetAccessRadius", Args(toothNumber, radius), true);
}

bool IDentalManager::OffsetUnit(int32_t toothNumber, float factor)
{
    return Spy::Run<bool>("OffsetUnit", Args(toothNumber, factor), true);
}

bool IDentalManager::GeneratePartitionSet() { return Spy::Run<bool>("GeneratePartitionSet", {}, true); }

// Lends out the one shared instance; the caller must not delete the pointer. Repeated calls return
// the same address until DeleteDentalManager runs, and callers have to expect null.
IDentalManager* IDentalManager::FetchDentalManager()
{
    // Goes out before the availability test, so a fetch that ends in null has made its call too.
    // The answer is dropped and does not decide the result.
    Spy::Run<bool>("FetchDentalManager", {}, true);
    // Leaves g_dental untouched: an instance made earlier stays alive while null is returned, and
    // comes back at the same address once the manager is available again.
    if (!Spy::DentalManagerAvailable())
        return nullptr;
    if (!g_dental)
        g_dental = std::make_unique<IDentalManager>();
    return g_dental.get();
}

// Ends the life of the instance, so pointers from earlier fetches must not be used afterwards. The
// next successful fetch builds a fresh object.
void IDentalManager::DeleteDentalManager()
{
    Spy::Run<bool>("DeleteDentalManager", {}, true);
    // Does nothing when no instance is held, so deleting twice or before any fetch is harmless,
    // though the call above still goes out each time.
    g_dental.reset();
}

// The "Zude::" prefix keeps this manager's calls apart from dental ones of the same name, such as
// SaveFramework, SetBackGroundColor and SetStandardView. Without it the two would send identical
// text.
void IZudeManager::InitialiseZudeCase() { Spy::Run<bool>("Zude::InitialiseZudeCase", {}, true); }

bool IZudeManager::ActivateZudeProcess() { return Spy::Run<bool>("Zude::ActivateZudeProcess", {}, true); }

void IZudeManager::ShowImportedFinalFramework() { Spy::Run<bool>("Zude::ShowImportedFinalFramework", {}, true); }

bool IZudeManager::SaveFramework() { return Spy::Run<bool>("Zude::SaveFramework", {}, true); }

void IZudeManager::SetBackGroundColor(uint32_t top, uint32_t bottom)
{
    Spy::Run<bool>("Zude::SetBackGroundColor", Args(top, bottom), true);
}

float IZudeManager::CurrentFrameworkHeight() { return Spy::Run<float>("Zude::CurrentFrameworkHeight", {}, 0.0f); }

bool IZudeManager::SetStandardView(int32_t view) { return Spy::Run<bool>("Zude::SetStandardView", Args(view), true); }

// The element type comes first, so hiding type 3 goes out as 3, false.
void IZudeManager::SetVisibility(int32_t elementType, bool on)
{
    Spy::Run<bool>("Zude::SetVisibility", Args(elementType, on), true);
}

void IZudeManager::SetElementTransparency(int32_t elementType, bool transparent)
{
    Spy::Run<bool>("Zude::SetElementTransparency", Args(elementType, transparent), true);
}

void IZudeManager::NudgeElement(int32_t elementType, int32_t mode, float step)
{
    Spy::Run<bool>("Zude::NudgeElement", Args(elementType, mode, step), true);
}

void IZudeManager::ResetElementPosition(int32_t elementType, int32_t decimationFactor)
{
    Spy::Run<bool>("Zude::ResetElementPosition", Args(elementType, decimationFactor), true);
}

// Works as FetchDentalManager does, but with its own availability test and its own instance, so
// one manager can be missing while the other is handed out. The name has no "Zude::" prefix, since
// it already differs from the dental one.
IZudeManager* IZudeManager::FetchZudeManager()
{
    Spy::Run<bool>("FetchZudeManager", {}, true);
    if (!Spy::ZudeManagerAvailable())
        return nullptr;
    if (!g_zude)
        g_zude = std::make_unique<IZudeManager>();
    return g_zude.get();
}

// Touches g_zude alone; a dental manager fetched earlier stays valid. Pointers from
// FetchZudeManager are dead after this.
void IZudeManager::DeleteZudeManager()
{
    Spy::Run<bool>("DeleteZudeManager", {}, true);
    g_zude.reset();
}

// CElementDesign and CDesignView send this same text, so the name by itself does not tell which
// view was asked. The same holds for ResizeView.
bool CPrepMargin::IsActiveView() { return Run<bool>("IsActiveView", {}, false); }

void CPrepMargin::ResizeView(int32_t width, int32_t height) { Run<bool>("ResizeView", Args(width, height), true); }

void CPrepMargin::InvalidateView() { Run<bool>("InvalidateView", {}, true); }

// Has no on or off argument, unlike EnableSketchingOnTooth below. The caller learns the outcome
// from the returned bool, not from a flag it passed in.
bool CPrepMargin::EnableClippingPlane() { return Run<bool>("EnableClippingPlane", {}, false); }

bool CPrepMargin::SetMeasurementGrid(int32_t mode) { return Run<bool>("SetMeasurementGrid", Args(mode), false); }

bool CPrepMargin::CanPerformUndo() { return Run<bool>("CanPerformUndo", {}, false); }

bool CPrepMargin::CanPerformRedo() { return Run<bool>("CanPerformRedo", {}, false); }

// Does not ask CanPerformUndo first, and no undo stack is kept here; a caller that needs the check
// has to make it.
bool CPrepMargin::PerformUndo() { return Run<bool>("PerformUndo", {}, false); }

bool CPrepMargin::PerformRedo() { return Run<bool>("PerformRedo", {}, false); }

// Singular here, but "ClearUndoRedoStacks" in CDesignView. They are two different names to Run.
bool CPrepMargin::ClearUndoRedoStack() { return Run<bool>("ClearUndoRedoStack", {}, false); }

void CPrepMargin::EnableSketchingOnTooth(bool on) { Run<bool>("EnableSketchingOnTooth", Args(on), true); }

void CPrepMargin::EnablePartialNudgeOnTooth(bool on) { Run<bool>("EnablePartialNudgeOnTooth", Args(on), true); }

void CPrepMargin::EnableSpanPointSelection(bool on) { Run<bool>("EnableSpanPointSelection", Args(on), true); }

bool CPrepMargin::EnablePoint2PointMeasure() { return Run<bool>("EnablePoint2PointMeasure", {}, false); }

bool CPrepMargin::EnableCopingShellMeasure() { return Run<bool>("EnableCopingShellMeasure", {}, false); }

bool CPrepMargin::RestoreExistingPartialSpan() { return Run<bool>("RestoreExistingPartialSpan", {}, false); }

bool CPrepMargin::ClearPartialSpan() { return Run<bool>("ClearPartialSpan", {}, false); }

void CPrepMargin::EnableCollarOnTooth(bool on) { Run<bool>("EnableCollarOnTooth", Args(on), true); }

bool CPrepMargin::ClearCollarSpan() { return Run<bool>("ClearCollarSpan", {}, false); }

bool CPrepMargin::IsValidMarginLine() { return Run<bool>("IsValidMarginLine", {}, false); }

void CPrepMargin::SetWaxUpTransparency(bool on) { Run<bool>("SetWaxUpTransparency", Args(on), true); }

void CPrepMargin::ShowMainViewPortOnly(bool on) { Run<bool>("ShowMainViewPortOnly", Args(on), true); }

// Passes -1 as the last argument, which cannot be confused with a tooth number of zero or above.
int32_t CPrepMargin::GetActiveTooth() { return Run<int32_t>("GetActiveTooth", {}, -1); }

// Passes 0, not the -1 of GetActiveTooth, so the two getters should not be tested for the same
// special value. What SetActiveSketchingUnit was given is not remembered here.
int32_t CPrepMargin::GetActiveSketchingUnit() { return Run<int32_t>("GetActiveSketchingUnit", {}, 0); }

void CPrepMargin::SetActiveSketchingUnit(int32_t unit) { Run<bool>("SetActiveSketchingUnit", Args(unit), true); }

bool CPrepMargin::CleanCurrentMarginLine() { return Run<bool>("CleanCurrentMarginLine", {}, false); }

bool CPrepMargin::CleanSecondaryMarginLine() { return Run<bool>("CleanSecondaryMarginLine", {}, false); }

// One name serves both directions and the flag tells them apart: true for up, false for down.
void CPrepMargin::NudgeMargin(bool up) { Run<bool>("NudgeMargin", Args(up), true); }

void CPrepMargin::SmoothMarginLine() { Run<bool>("SmoothMarginLine", {}, true); }

// Here true widens the span, while in ShiftSpan true means left. The collar versions below read
// their flags the same way but send names of their own.
void CPrepMargin::ModifySpan(bool increase) { Run<bool>("ModifySpan", Args(increase), true); }

void CPrepMargin::ShiftSpan(bool left) { Run<bool>("ShiftSpan", Args(left), true); }

void CPrepMargin::ModifyCollarSpan(bool increase) { Run<bool>("ModifyCollarSpan", Args(increase), true); }

void CPrepMargin::ShiftCollarSpan(bool left) { Run<bool>("ShiftCollarSpan", Args(left), true); }

void CPrepMargin::DisplayCollarSpan(bool on) { Run<bool>("DisplayCollarSpan", Args(on), true); }

// Passes true, although the IsMarginLineLoaded query passes false; showing a line does not first
// ask whether it is loaded.
bool CPrepMargin::DisplayMarginLine(int32_t toothNumber, bool primary)
{
    return Run<bool>("DisplayMarginLine", Args(toothNumber, primary), true);
}

bool IDentalManager::IsMarginLineLoaded(int32_t toothNumber)
{
    return Spy::Run<bool>("IsMarginLineLoaded", Args(toothNumber), false);
}

// The secondary line has a query of its own, whereas SaveMarginLine, LoadMarginLine and
// DisplayMarginLine choose the line with their primary flag.
bool IDentalManager::IsSecondaryMarginLineLoaded(int32_t toothNumber)
{
    return Spy::Run<bool>("IsSecondaryMarginLineLoaded", Args(toothNumber), false);
}

bool IDentalManager::IsMarginProcessComplete(int32_t toothNumber)
{
    return Spy::Run<bool>("IsMarginProcessComplete", Args(toothNumber), false);
}

bool IDentalManager::GenerateCoping(int32_t toothNumber)
{
    return Spy::Run<bool>("GenerateCoping", Args(toothNumber), true);
}

bool IDentalManager::RejectCoping(int32_t toothNumber)
{
    return Spy::Run<bool>("RejectCoping", Args(toothNumber), true);
}

bool IDentalManager::SaveMarginLine(int32_t toothNumber, bool primary)
{
    return Spy::Run<bool>("SaveMarginLine", Args(toothNumber, primary), true);
}

// The path is the third argument and goes to Args as received, with no test for null or for the
// file. The other calls that take a path do the same.
bool IDentalManager::LoadMarginLine(int32_t toothNumber, bool primary, const char* path)
{
    return Spy::Run<bool>("LoadMarginLine", Args(toothNumber, primary, path), true);
}

// Makes a single call without a tooth number; there is no loop over teeth here, so expect one call
// however many teeth there are.
void IDentalManager::CreateSecondaryMarginLineForAllWaxPrep()
{
    Spy::Run<bool>("CreateSecondaryMarginLineForAllWaxPrep", {}, true);
}

// Set for one tooth, separately from SetEmergenceProfileRadiusPreference, which names no tooth.
void IDentalManager::SetEmergenceProfileRadiusActive(int32_t toothNumber, bool on)
{
    Spy::Run<bool>("SetEmergenceProfileRadiusActive", Args(toothNumber, on), true);
}

bool IDentalManager::IsEmergenceProfileRadiusActive(int32_t toothNumber)
{
    return Spy::Run<bool>("IsEmergenceProfileRadiusActive", Args(toothNumber), false);
}

bool CElementDesign::IsActiveView() { return Run<bool>("IsActiveView", {}, false); }

void CElementDesign::ResizeView(int32_t width, int32_t height) { Run<bool>("ResizeView", Args(width, height), true); }

bool CDesignView::IsActiveView() { return Run<bool>("IsActiveView", {}, false); }

bool CDesignView::EnableClippingPlane() { return Run<bool>("EnableClippingPlane", {}, false); }

bool CDesignView::EnableMaterialModification() { return Run<bool>("EnableMaterialModification", {}, false); }

bool CDesignView::EnableViewManipulation() { return Run<bool>("EnableViewManipulation", {}, false); }

bool CDesignView::EnablePoint2PointMeasure() { return Run<bool>("EnablePoint2PointMeasure", {}, false); }

bool CDesignView::EnableCopingShellMeasure() { return Run<bool>("EnableCopingShellMeasure", {}, false); }

bool CDesignView::EnableTransformationMode() { return Run<bool>("EnableTransformationMode", {}, false); }

bool CDesignView::CanPerformUndo() { return Run<bool>("CanPerformUndo", {}, false); }

bool CDesignView::CanPerformRedo() { return Run<bool>("CanPerformRedo", {}, false); }

bool CDesignView::PerformUndo() { return Run<bool>("PerformUndo", {}, false); }

bool CDesignView::PerformRedo() { return Run<bool>("PerformRedo", {}, false); }

bool CDesignView::ClearUndoRedoStacks() { return Run<bool>("ClearUndoRedoStacks", {}, false); }

// Create, revert and save are three independent calls, each passing false. No order between them
// is enforced here.
bool CDesignView::CreateFinalFramework() { return Run<bool>("CreateFinalFramework", {}, false); }

bool CDesignView::RevertFinalFramework() { return Run<bool>("RevertFinalFramework", {}, false); }

bool CDesignView::SaveFinalFramework() { return Run<bool>("SaveFinalFramework", {}, false); }

void CDesignView::ResizeView(int32_t width, int32_t height) { Run<bool>("ResizeView", Args(width, height), true); }

void CDesignView::InvalidateView() { Run<bool>("InvalidateView", {}, true); }

bool CDesignView::SetMeasurementGrid(int32_t mode) { return Run<bool>("SetMeasurementGrid", Args(mode), false); }

// Area and magnitude go out as two calls, so changing both takes two steps and either may come
// first.
void CDesignView::SetInfluenceArea(float value) { Run<bool>("SetInfluenceArea", Args(value), true); }

void CDesignView::SetInfluenceMagnitude(float magnitude) { Run<bool>("SetInfluenceMagnitude", Args(magnitude), true); }

bool CDesignView::SetSelectedEntity(int32_t uniqueId) { return Run<bool>("SetSelectedEntity", Args(uniqueId), false); }

// Sends the same text as IDentalManager::PlaceAllAnatomicalSurfaces, but through the unqualified
// Run.
void CUnitDesign::PlaceAllAnatomicalSurfaces() { Run<bool>("PlaceAllAnatomicalSurfaces", {}, true); }

// Takes a flag and also returns a bool; the other Enable calls here do one or the other.
bool CFrameDesign::EnableConnectorStrength(bool on) { return Run<bool>("EnableConnectorStrength", Args(on), false); }

bool CFrameDesign::IsLastStrengthRatioAdequate() { return Run<bool>("IsLastStrengthRatioAdequate", {}, false); }

// Passes false, while LoadPontic, with the same two arguments, passes true.
bool CFrameDesign::ReplacePontic(int32_t toothNumber, const char* path)
{
    return Run<bool>("ReplacePontic", Args(toothNumber, path), false);
}

bool CFrameDesign::EnableEditOnPartitionSet() { return Run<bool>("EnableEditOnPartitionSet", {}, false); }

bool CFrameDesign::CanGenerateAnatomicalPontic(int32_t toothNumber)
{
    return Run<bool>("CanGenerateAnatomicalPontic", Args(toothNumber), false);
}

// Does not consult CanGenerateAnatomicalPontic; that question is left to the caller.
bool CFrameDesign::GenerateAnatomicalPontic(int32_t toothNumber)
{
    return Run<bool>("GenerateAnatomicalPontic", Args(toothNumber), false);
}

// The margin and element processes are activated for one tooth, the design process without any.
bool IDentalManager::ActivateMarginProcess(int32_t toothNumber)
{
    return Spy::Run<bool>("ActivateMarginProcess", Args(toothNumber), true);
}

bool IDentalManager::ActivateDesignProcess() { return Spy::Run<bool>("ActivateDesignProcess", {}, true); }

bool IDentalManager::ActivateElementProcess(int32_t toothNumber)
{
    return Spy::Run<bool>("ActivateElementProcess", Args(toothNumber), true);
}

bool IDentalManager::LoadCoping(int32_t toothNumber, const char* path)
{
    return Spy::Run<bool>("LoadCoping", Args(toothNumber, path), true);
}

bool IDentalManager::LoadCustomAbutment(int32_t toothNumber, const char* path)
{
    return Spy::Run<bool>("LoadCustomAbutment", Args(toothNumber, path), true);
}

bool IDentalManager::LoadPontic(int32_t toothNumber, const char* path)
{
    return Spy::Run<bool>("LoadPontic", Args(toothNumber, path), true);
}

// The teeth are kept in the order given, not sorted: 12, 13 and 13, 12 make different lists.
// SelectConnector behaves the same way.
bool IDentalManager::LoadConnector(int32_t toothA, int32_t toothB, const char* path)
{
    return Spy::Run<bool>("LoadConnector", Args(toothA, toothB, path), true);
}

bool IDentalManager::LoadPartitionSet(const char* path) { return Spy::Run<bool>("LoadPartitionSet", Args(path), true); }

// The locked flag follows the path, so the list reads tooth, path, flag; in LoadMarginLine the
// flag stands before the path.
bool IDentalManager::LoadWaxSurface(int32_t toothNumber, const char* path, bool locked)
{
    return Spy::Run<bool>("LoadWaxSurface", Args(toothNumber, path, locked), true);
}

bool IDentalManager::LoadJawCurve(const char* path) { return Spy::Run<bool>("LoadJawCurve", Args(path), true); }

bool IDentalManager::SaveJawCurve(const char* path) { return Spy::Run<bool>("SaveJawCurve", Args(path), true); }

// Takes nothing and keeps no count of the loads before it, so calling it with none done still
// makes the call.
void IDentalManager::FinaliseLoad() { Spy::Run<bool>("FinaliseLoad", {}, true); }

bool IDentalManager::SaveFramework() { return Spy::Run<bool>("SaveFramework", {}, true); }

bool IDentalManager::SavePonticToLibrary(int32_t toothNumber)
{
    return Spy::Run<bool>("SavePonticToLibrary", Args(toothNumber), true);
}

bool IDentalManager::SelectConnector(int32_t toothA, int32_t toothB)
{
    return Spy::Run<bool>("SelectConnector", Args(toothA, toothB), true);
}

bool IDentalManager::AreNeighbourCopingsDefinedForPontic(int32_t toothNumber)
{
    return Spy::Run<bool>("AreNeighbourCopingsDefinedForPontic", Args(toothNumber), false);
}

// The distance keeps its sign on the way to Run, so 0.2 and -0.2 remain distinct requests.
bool IDentalManager::RidgeLapPontic(int32_t toothNumber, float signedDistance)
{
    return Spy::Run<bool>("RidgeLapPontic", Args(toothNumber, signedDistance), true);
}

void IDentalManager::PlaceAllAnatomicalSurfaces() { Spy::Run<bool>("PlaceAllAnatomicalSurfaces", {}, true); }

} // namespace RuraraZuvoda::Adaptor
