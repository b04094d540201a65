/*
 * Takes the front end's case object and builds the element model from it. The opening checks the
 * input, adds the teeth, sets the paths, creates the wax-up if there is one, attaches observers
 * and only then keeps the case object and arms the reload that the first activation performs.
 * Last, the case object's handlers are added to the facade's events through small wrappers that
 * look each handler up when the event is raised. The order is fixed, since the later steps ask the
 * framework about teeth and a wax-up that the earlier ones created.
 */
#include "RuraraZuvoda.Mixed/CRodereRAD.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/CaseElements.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
#include "RuraraZuvoda.Mixed/FileNaming.h"
#include "RuraraZuvoda.Mixed/Observers.h"
#include "outside/design_adaptor/Managers.h"

#include <filesystem>

// Opening a crown and bridge case: the front end's case object becomes the element model's
// framework with its teeth, files, observers and the case object's handlers. A failing step stops
// the opening; what was done before stays, and the case is taken only when every step succeeded.

namespace RuraraZuvoda::Mixed {

namespace rzf = Framework;
using rzf::CXception;

namespace {

// Maps the front end's unit number to the model's tooth type; 6, for example, becomes
// eAnatomCopingTooth. A number without a case raises an invalid operation, which stops
// BuildDentalFramework at that unit with the earlier teeth already added.
rzf::eToothType ToothTypeOf(Model::eUnitType type)
{
    switch (static_cast<int32_t>(type)) {
    case 0: return rzf::ePrepCopingTooth;
    case 1: return rzf::eWaxPrepCopingTooth;
    case 2: return rzf::eRidgePonticTooth;
    case 3: return rzf::eRidgeWaxPonticTooth;
    case 6: return rzf::eAnatomCopingTooth;
    case 7: return rzf::eAnatomPonticTooth;
    case 13: return rzf::eImplantLinkTooth;
    case 15: return rzf::eCustomWaxAbutmentTooth;
    default: CXception::ThrowInvalidOperation();
    }
    return rzf::eNoTooth;
}

void Observe(rzf::IElement* element) { ObserveElement(element); }

// For connectors, which a coping or pontic may lack. Elements the tooth is expected to have go to
// Observe directly.
void ObserveIfPresent(rzf::IElement* element)
{
    if (element)
        Observe(element);
}

// A handler of the case object, called only when the front end has set it. The case object stays
// alive as long as the facade's events hold the handler.
template <class... A>
auto CaseHandler(const std::shared_ptr<Model::DezidaFile>& file, std::function<void(A...)> Model::DezidaFile::*member)
{
    // The member is read at each call, so a handler the front end sets or clears after the case
    // was opened takes effect without registering again.
    return [file, member](A... args) {
        if (const auto& h = (*file).*member)
            h(args...);
    };
}

// Remembers the unit by its index, not by address, because a change to the Units vector could move
// its elements. The index is checked at every call: with index 2 and a list cut down to two units,
// the wrapper does nothing.
template <class... A>
auto UnitHandler(const std::shared_ptr<Model::DezidaFile>& file, std::size_t index,
                 std::function<void(A...)> Model::Unit::*member)
{
    return [file, index, member](A... args) {
        if (!file->Units || index >= file->Units->size())
            return;
        if (const auto& h = (*file->Units)[index].*member)
            h(args...);
    };
}

bool OneOf(int32_t v, std::initializer_list<int32_t> set)
{
    for (int32_t s : set)
        if (v == s)
            return true;
    return false;
}

} // namespace

// Without a framework or a case object it returns silently and changes nothing. Invalid content
// throws instead, and values set before the failing check, such as the tool diameter, stay set.
void CRodereRAD::SetDezidaFile(std::shared_ptr<Model::DezidaFile> data)
{
    Framed(Label("CRodereRAD::SetDezidaFile", data), [&] {
        if (!m_pDF || !data)
            return;
        if (!data->IsFileValid())
            throw CXception(rzf::eInvalidFile);
        if (!data->Units)
            throw CXception(rzf::eInvalidFramework);
        m_pDF->SetToolDiameter(data->ToolDiameter);
        // A NaN factor would make every scaled dimension meaningless: refused like one out of range.
        const double factor = data->ShrinkageFactor;
        // Both limits are allowed: 0.0, 1.02 and 2.0 pass, while -0.1 and 2.5 throw.
        if (!(factor >= 0.0 && factor <= 2.0))
            throw CXception(rzf::eInvalidShrinkageFactor);
        m_pDF->SetShrinkageFactor(data->ShrinkageFactor);
        m_pDF->AttachObserver(Obscure::CFrameworkObserver::NewObserver());
        Observe(m_pDF->GetFinalFramework());

        // Teeth come first, because the file paths are set for units. The wax-up has to precede
        // the observers, since AssignObserversToElements and NonCoreDezidaFileInit both ask
        // whether one is present.
        BuildDentalFramework(data);
        FilePathSetter(data);
        if (data->Surfaces && !data->Surfaces->empty())
            CheckInitFullWaxup(data);
        AssignObserversToElements();
        NonCoreDezidaFileInit(data);

        // Has to be set before RegisterDelegatesForModel, which returns at once without it. From
        // here on the margin line raisers also reach the case object.
        m_Framework = data;
        // Arms PostProcessRodereRAD, which reads the saved meta file at the first design or
        // element activation.
        m_bProcessMetaXML = true;
        m_bFrameworkDefined = m_pDF->IsFrameworkDefined();

        RegisterDelegatesForModel();
        InitDezidaOptions();
        if (m_pDezidaOptions) {
            SetToolCompensationPreference(m_pDezidaOptions->IsToolCompensationPreferenceOn());
            SetDefaultValueForEmeProfRad();
        }
    });
}

// Asks the framework again and refreshes the stored flag, so the answer reflects the present state
// and not the one at opening.
bool CRodereRAD::IsDezidaFileWellDefined()
{
    return Framed(Label("CRodereRAD::IsDezidaFileWellDefined"), [&] {
        CXception::NullPtrCheckException(m_pDF);
        m_bFrameworkDefined = m_pDF->IsFrameworkDefined();
        return m_bFrameworkDefined;
    });
}

// Dereferences Units without a test; SetDezidaFile has already refused a case without them.
void CRodereRAD::BuildDentalFramework(const std::shared_ptr<Model::DezidaFile>& data)
{
    Framed(Label("CRodereRAD::BuildDentalFramework", data), [&] {
        CXception::NullPtrCheckException(m_pDF);
        for (const Model::Unit& unit : *data->Units)
            (void)m_pDF->AddTooth(ToothTypeOf(unit.Type), unit.ToothNumber);
    });
}

// Writes the library paths into the case object as well as the framework. An empty save path
// throws CXception, while a save path whose folder does not exist throws DezidaException, so
// callers have to expect both types.
void CRodereRAD::FilePathSetter(const std::shared_ptr<Model::DezidaFile>& data)
{
    Framed(Label("CRodereRAD::FilePathSetter", data), [&] {
        if (data->SaveFilePath.empty())
            throw CXception(rzf::eInvalidFilePath);
        const std::string program = GetProgramDirectory();
        data->PonticLibraryPath = program + kPonticsFolder;
        if (data->PonticLibraryPath.empty())
            throw CXception(rzf::eInvalidFilePath);
        const std::string folder = GetDirectoryPath(data->SaveFilePath);
        // With the error code, a folder that cannot be queried is refused like a missing one,
        // instead of raising a file system exception.
        std::error_code ec;
        if (folder.empty() || !std::filesystem::is_directory(folder, ec))
            throw DezidaException(eExceptionReason::eInvalidFilePath);
        data->AnatomicalLibraryPath = program + kAnatomicalsFolder;

        CXception::NullPtrCheckException(m_pDF);
        m_pDF->SetWorkingDirectory(folder.c_str());
        m_pDF->SetPonticLibraryPath(data->PonticLibraryPath.c_str());
        m_pDF->SetAnatomicalLibraryPath(data->AnatomicalLibraryPath.c_str());
        m_pDF->SetAnalogPinsPath((program + kAnalogPinsFolder).c_str());
        rzf::IElement* final = m_pDF->GetFinalFramework();
        CXception::NullPtrCheckException(final);
        // Built on the directory the framework reports back, not on the local folder, so the file
        // follows whatever the framework stored.
        final->SetFilePath((std::string(m_pDF->GetWorkingDirectory()) + FinalFrameworkFileName).c_str());

        CFilePathManager(data).SetFilePathForAllUnits();
    });
}

// Uses the first surface only. The list must not be empty, because front() on an empty vector is
// undefined; SetDezidaFile tests this before calling.
void CRodereRAD::CheckInitFullWaxup(const std::shared_ptr<Model::DezidaFile>& data)
{
    Framed(Label("CRodereRAD::CheckInitFullWaxup", data), [&] {
        CXception::NullPtrCheckException(m_pDF);
        (void)m_pDF->CreateFullWaxup(data->Surfaces->front().SurfaceFilePath.c_str());
        TheDentalManager().InitFullWaxup();
    });
}

// Needs a defined framework and throws otherwise. Which elements are observed depends on the
// tooth's kind, but every tooth visited gets an observer on its outer surface and one on itself.
void CRodereRAD::AssignObserversToElements()
{
    Framed(Label("CRodereRAD::AssignObserversToElements"), [&] {
        CXception::NullPtrCheckException(m_pDF);
        CXception::ThrowInvalidSituation(!m_pDF->IsFrameworkDefined());
        for (rzf::ITooth* tooth = m_pDF->GetFirstTooth(); tooth; tooth = tooth->GetNextTooth(true)) {
            if (tooth->IsPrepCopingTooth()) {
                Observe(tooth->GetBasePreparation());
                Observe(tooth->GetMarginLine());
                if (tooth->HasWaxUpPreparation()) {
                    Observe(tooth->GetWaxPreparation());
                    Observe(tooth->GetSecondaryMarginLine());
                }
                // A custom abutment tooth is observed through its abutment parts in place of a
                // coping, so the coping and its connector are not touched in this branch.
                if (tooth->IsCustomAbutmentTooth()) {
                    Observe(tooth->GetCustomAbutmentBase());
                    Observe(tooth->GetCustomWaxAbutmentPlatform());
                    Observe(tooth->GetCustomWaxAbutmentSkirt());
                    Observe(tooth->GetCustomWaxAbutmentUpper());
                    Observe(tooth->GetCustomWaxAbutmentLower());
                    Observe(tooth->GetCustomAbutment());
                } else {
                    rzf::ICoping* coping = tooth->GetCoping();
                    Observe(coping);
                    ObserveIfPresent(coping->GetConnector());
                }
            } else if (tooth->IsRidgePonticTooth()) {
                rzf::IPontic* pontic = tooth->GetPontic();
                Observe(pontic);
                Observe(tooth->GetRidge());
                // The pontic top is observed for anatomical teeth, and for every ridge pontic once
                // the case has a full wax-up. This is one reason the wax-up is created beforehand.
                if (tooth->IsAnatomicalTooth() || m_pDF->IsFullWaxupPresent())
                    Observe(tooth->GetPonticTop());
                ObserveIfPresent(pontic->GetConnector());
            }
            Observe(tooth->GetOuterSurface());
            // ApplyMetaFile casts each observer of a tooth to IToothObserver when it restores the
            // partition locks, so whatever is attached to a tooth has to implement that interface.
            tooth->AttachObserver(Obscure::CToothObserver::NewObserver());
        }
    });
}

// The bite index and neighbours are handled for every case; the wax-up and its partition set are
// observed only when the case has one.
void CRodereRAD::NonCoreDezidaFileInit(const std::shared_ptr<Model::DezidaFile>& data)
{
    Framed(Label("CRodereRAD::NonCoreDezidaFileInit", data), [&] {
        CXception::NullPtrCheckException(m_pDF);
        LoadBiteIndexAndNeighbours(*m_pDF, *data);
        if (m_pDF->IsFullWaxupPresent()) {
            rzf::IFullWaxup* waxup = m_pDF->GetFullWaxup();
            Observe(waxup);
            Observe(waxup->GetPartitionSet());
        }
    });
}

// Connects the case object to the facade's events and does nothing until m_Framework is set. The
// conditions on anatomical teeth and the wax-up are evaluated once, here, so a framework that
// gains either later does not get those handlers.
void CRodereRAD::RegisterDelegatesForModel()
{
    if (!m_Framework)
        return;
    const std::shared_ptr<Model::DezidaFile>& file = m_Framework;
    using F = Model::DezidaFile;
    m_CaptureActivateDesignView.Add(CaseHandler(file, &F::OnActivateDesignView));
    m_CaptureGenerateCoping.Add(CaseHandler(file, &F::OnCompleteUnit));
    m_CaptureGeneratePontic.Add(CaseHandler(file, &F::OnCompleteUnit));
    m_CaptureLoadWaxPreparation.Add(CaseHandler(file, &F::OnLoadWaxPreparation));
    m_CaptureDeleteWaxPreparation.Add(CaseHandler(file, &F::OnDeleteWaxPreparation));
    m_CaptureDeletePontic.Add(CaseHandler(file, &F::OnDeletePontic));
    if (m_pDF && m_pDF->HasAnatomicalTooth()) {
        m_CaptureGenerateAnatPontic.Add(CaseHandler(file, &F::OnCompleteUnit));
        m_CaptureRejectAnatCoreUnit.Add(CaseHandler(file, &F::OnRejectUnit));
    }
    if (m_pDF && m_pDF->IsFullWaxupPresent()) {
        m_CapturePartitionSetLocked.Add(CaseHandler(file, &F::OnLockUnit));
        m_CapturePartitionSetUnLocked.Add(CaseHandler(file, &F::OnUnlockUnit));
    }
    if (file->Units) {
        using U = Model::Unit;
        // A unit of type 6 joins the margin view and the anatomical surface events; type 2 joins
        // neither. Every unit joins the four selection events.
        for (std::size_t i = 0; i < file->Units->size(); ++i) {
            const int32_t type = static_cast<int32_t>((*file->Units)[i].Type);
            if (OneOf(type, {0, 1, 6, 13, 15, 16}))
                m_CaptureActivateMarginView.Add(UnitHandler(file, i, &U::OnActivateUnit));
            if (OneOf(type, {6, 7}))
                m_CapturePlaceAllAnatSurf.Add(UnitHandler(file, i, &U::OnPlaceAnatatomicalSurf));
            if (OneOf(type, {15, 16})) {
                m_CaptureGenerateCustomAbutment.Add(CaseHandler(file, &F::OnCompleteUnit));
                m_CaptureRejectCustomAbutment.Add(CaseHandler(file, &F::OnRejectUnit));
            }
            m_CaptureSelectUnit.Add(UnitHandler(file, i, &U::OnSelectUnit));
            m_CaptureDeselectUnit.Add(UnitHandler(file, i, &U::OnDeselectUnit));
            m_CaptureSelectSurface.Add(UnitHandler(file, i, &U::OnSelectSurface));
            m_CaptureDeselectSurface.Add(UnitHandler(file, i, &U::OnDeselectSurface));
        }
    }
    // Without a margin process yet (the case's framework not defined) there is nothing to join.
    if (const std::shared_ptr<IMarginProcess> process = GetMarginProcess())
        process->m_CaptureRejectCoping.Add(CaseHandler(file, &F::OnRejectUnit));
    // Loading shares OnCompleteUnit with generating, so units restored from saved files are
    // reported as complete too. These are registered during opening, before the first activation
    // performs the reload.
    m_CaptureLoadCoping.Add(CaseHandler(file, &F::OnCompleteUnit));
    m_CaptureLoadPontic.Add(CaseHandler(file, &F::OnCompleteUnit));
    m_CaptureLoadCustomAbutment.Add(CaseHandler(file, &F::OnCompleteUnit));
}

} // namespace RuraraZuvoda::Mixed
