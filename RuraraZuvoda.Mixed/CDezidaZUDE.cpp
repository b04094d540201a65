#include "RuraraZuvoda.Mixed/CDezidaZUDE.h"

#include "RuraraZuvoda.Mixed/CZudeProcess.h"
#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/CaseElements.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
#include "RuraraZuvoda.Mixed/FileNaming.h"
#include "RuraraZuvoda.Mixed/Observers.h"
#include "outside/design_adaptor/Managers.h"
#include "outside/design_model/Files.h"
#include "platform/path/path_names.h"

#include <filesystem>
#include <vector>

namespace RuraraZuvoda::Mixed {

namespace rzf = Framework;
namespace fs = std::filesystem;
using rzf::CXception;
using ZudeManager = Adaptor::IZudeManager;

namespace {

void Observe(rzf::IElement* element) { ObserveElement(element); }

bool Exists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

// The model's save path whole, however long.
std::string SavePathOf(const rzf::IZudeElement& element)
{
    std::vector<char> buffer(rzf::CXception::kMaxPath);
    while (!element.GetSaveFilePath(buffer.data(), static_cast<int32_t>(buffer.size())))
        buffer.resize(buffer.size() * 2);
    return buffer.data();
}

// The element kind of a front-end element for transparency and nudging.
int32_t EditedKind(eDentalElement element)
{
    switch (static_cast<int32_t>(element)) {
    case 1: return rzf::eBiteIndex;
    case 6: return rzf::eReferenceElement;
    case 13: return rzf::eZudeElement;
    case 19: return rzf::eFinalBridge;
    default: throw CXception(rzf::eInvalidElementOperation);
    }
}

template <class... A>
std::string ZLabel(const char* name, const A&... args)
{
    std::string method = "CDezidaZUDE::";
    method += name;
    return Label(method, args...);
}

// Registered when the library is loaded.
const bool g_registered = [] {
    CDezidaZUDE::Register();
    return true;
}();

} // namespace

void CDezidaZUDE::Register()
{
    SetInterfaceFactory([] { return std::static_pointer_cast<DezidaZUDE>(std::make_shared<CDezidaZUDE>()); });
}

CDezidaZUDE::CDezidaZUDE()
{
    if (rzf::IFramework::InitFramework(rzf::eZUDEFramework))
        m_pKF = rzf::IZudeFramework::GetFramework();
    (void)ZudeManager::FetchZudeManager();
}

CDezidaZUDE::~CDezidaZUDE() = default;

void CDezidaZUDE::SetDezidaFile(std::shared_ptr<Model::DezidaFile> data)
{
    Framed(ZLabel("SetDezidaFile", data), [&] {
        if (!m_pKF || !data)
            return;
        if (!data->IsFileValid())
            throw CXception(rzf::eInvalidFile);
        m_pKF->SetToolDiameter(data->ToolDiameter);
        const double factor = data->ShrinkageFactor;
        // A NaN factor would make every scaled dimension meaningless: refused like one out of range.
        if (!(factor >= 0.0 && factor <= 2.0))
            throw CXception(rzf::eInvalidShrinkageFactor);
        m_pKF->SetShrinkageFactor(data->ShrinkageFactor);
        if (data->SaveFilePath.empty())
            throw CXception(rzf::eInvalidFilePath);
        const std::string folder = GetDirectoryPath(data->SaveFilePath);
        std::error_code ec;
        if (folder.empty() || !fs::is_directory(folder, ec))
            throw DezidaException(eExceptionReason::eInvalidFilePath);
        m_pKF->SetWorkingDirectory(folder.c_str());
        m_pKF->SetModelPinsPath((GetProgramDirectory() + kModelPinsFolder).c_str());

        m_pKF->AttachObserver(Obscure::CFrameworkObserver::NewObserver());
        Observe(m_pKF->GetFinalFramework());

        const std::string scan = data->Surfaces && !data->Surfaces->empty() ? data->Surfaces->front().SurfaceFilePath
                                                                            : "";
        const Model::Decimation decimation = Model::Settings::FetchSettingsFromXML(*data).DecimationSettings;
        rzf::IZudeElement* zude = m_pKF->GetZudeElement();
        Observe(zude);

        bool fromMeta = false;
        const std::string working = m_pKF->GetWorkingDirectory();
        const std::string meta = working + MetaFileName;
        if (Exists(meta)) {
            const std::shared_ptr<Model::MetaFile> record = Model::FileReaderWriter::ReadMetaFile(meta);
            if (record && record->ZUDE) {
                const std::string name = BareFileName(record->ZUDE->FilePath);
                const std::string file = working + name;
                try {
                    if (!platform::path::IsSinglePart(name))
                        throw CXception(rzf::eFileNotFoundInPath);
                    CXception::InvalidPathException(file.c_str());
                } catch (const CXception& e) {
                    if (!(e.GetCode() == rzf::eFileNotFoundInPath))
                        throw;
                    m_bProcessMetaXML = false;
                    SetAsideCorruptMetaFile(meta);
                    throw DezidaException(eExceptionReason::eCorruptMetaFile);
                }
                zude->SetFilePath(file.c_str());
                fromMeta = true;
            }
        }

        std::string twin;
        if (IsDecimatedFilePresent(scan, twin, working)) {
            if (!fromMeta)
                zude->SetFilePath(twin.c_str());
            zude->SetOriginalFilePath(twin.c_str());
        } else {
            if (!fromMeta)
                zude->SetFilePath(scan.c_str());
            zude->SetOriginalFilePath(scan.c_str());
            zude->SetDecimationFactor(decimation.ZUDEDecFactor);
        }
        rzf::IElement* final = m_pKF->GetFinalFramework();
        CXception::NullPtrCheckException(final);
        final->SetFilePath((working + FinalFrameworkFileName).c_str());

        NonCoreDezidaFileInit(data);

        m_Framework = data;
        m_bProcessMetaXML = true;
        m_bFrameworkDefined = true;
    });
}

void CDezidaZUDE::NonCoreDezidaFileInit(const std::shared_ptr<Model::DezidaFile>& data)
{
    Framed(ZLabel("NonCoreDezidaFileInit", data), [&] {
        CXception::NullPtrCheckException(m_pKF);
        rzf::IZudeElement* zude = m_pKF->GetZudeElement();
        CXception::NullPtrCheckException(zude);
        if (data->Units)
            for (const Model::Unit& unit : *data->Units) {
                if (unit.PinDirectionI == 0.0f && unit.PinDirectionJ == 0.0f && unit.PinDirectionK == 0.0f)
                    continue;
                if (!platform::path::IsSinglePart(unit.FilePath))
                    throw CXception(rzf::eInvalidFilePath);
                const std::string pin = std::string(m_pKF->GetModelPinsPath()) + unit.FilePath;
                if (!Exists(pin))
                    throw DezidaException(eExceptionReason::eFileNotFoundInPath);
                zude->AddModelPin(unit.PinLocationX, unit.PinLocationY, unit.PinLocationZ, unit.PinDirectionI,
                                  unit.PinDirectionJ, unit.PinDirectionK, pin.c_str(), 1.5f);
            }
        TheZudeManager().InitialiseZudeCase();

        LoadBiteIndexAndNeighbours(*m_pKF, *data);
    });
}

bool CDezidaZUDE::IsDezidaFileWellDefined()
{
    return Framed(ZLabel("IsDezidaFileWellDefined"), [&] { return m_bFrameworkDefined = true; });
}

std::shared_ptr<IZudeProcess> CDezidaZUDE::GetZudeProcess()
{
    return Framed(ZLabel("GetZudeProcess"), [&] {
        if (!m_ZudeProcess && m_bFrameworkDefined)
            m_ZudeProcess = std::make_shared<CZudeProcess>();
        return m_ZudeProcess;
    });
}

bool CDezidaZUDE::ActivateZudeProcess()
{
    return Framed(ZLabel("ActivateZudeProcess"), [&] {
        ZudeManager& manager = TheZudeManager();
        CXception::NullPtrCheckException(m_ZudeProcess.get());
        if (!m_ZudeProcess->IsViewInitialised()) {
            Model::APILogger::Log("Event::OnInitializeZudeView()");
            if (!m_CaptureInitializeZudeView)
                throw std::runtime_error("no handler for OnIntializeZudeView");
            m_CaptureInitializeZudeView();
        }
        const bool ok = manager.ActivateZudeProcess();
        if (ok && m_CaptureLoadTeethAssembly) {
            Model::APILogger::Log("Event::OnLoadTeethAssembly()");
            m_CaptureLoadTeethAssembly();
        }
        (void)PostProcessDezidaZUDE();
        if (ok && m_CaptureActivateZudeView) {
            Model::APILogger::Log("Event::OnActivateZudeView()");
            m_CaptureActivateZudeView();
        }
        return ok;
    });
}

bool CDezidaZUDE::PostProcessDezidaZUDE()
{
    return Framed(ZLabel("PostProcessDezidaZUDE"), [&] {
        if (!m_bProcessMetaXML)
            return false;
        CXception::NullPtrCheckException(m_pKF);
        const rzf::IElement* final = m_pKF->GetFinalFramework();
        if (final && Exists(final->GetFilePath())) {
            FireOnOperatonStarted(eOperationInProgress(10));
            ZudeManager& manager = TheZudeManager();
            if (manager.ImportFinalFramework())
                manager.ShowImportedFinalFramework();
        }
        m_bProcessMetaXML = false;
        FireOnOperatonEnded();
        return false;
    });
}

bool CDezidaZUDE::HasLoadCompleted()
{
    return Framed(ZLabel("HasLoadCompleted"), [&] { return !m_bProcessMetaXML; });
}

bool CDezidaZUDE::SaveFramework()
{
    return Framed(ZLabel("SaveFramework"), [&] {
        FireOnOperatonStarted(eOperationInProgress(12));
        (void)TheZudeManager().SaveFramework();
        CXception::NullPtrCheckException(m_pKF);
        Model::MetaFile record;
        if (const rzf::IZudeElement* zude = m_pKF->GetZudeElement(); zude && zude->CanSave()) {
            record.ZUDE = std::make_shared<Model::MetaZUDE>();
            record.ZUDE->FilePath = BareFileName(SavePathOf(*zude));
        }
        const std::string working = m_pKF->GetWorkingDirectory();
        Model::FileReaderWriter::WriteMetaFile(working + MetaFileName, record);
        bool result = true;
        if (m_pKF->IsFinalFrameworkGenerated()) {
            CXception::NullPtrCheckException(m_ZudeProcess.get());
            result = m_ZudeProcess->SaveFinalFramework();
        } else {
            std::error_code ec;
            fs::remove(working + FinalFrameworkFileName, ec);
        }
        m_CaptureSaveFramework();
        FireOnOperatonEnded();
        return result;
    });
}

void CDezidaZUDE::ClearRodereRAD()
{
    Framed(ZLabel("ClearRodereRAD"), [&] {
        const std::shared_ptr<CDezidaZUDE> keep = shared_from_this();
        ZudeManager::DeleteZudeManager();
        if (m_pKF) {
            rzf::IFramework::ReleaseFramework();
            m_pKF = nullptr;
        }
        if (std::shared_ptr<DezidaZUDE>& instance = Instance()) {
            const std::shared_ptr<DezidaZUDE> facade = std::move(instance);
            instance.reset();
            facade->Dispose();
        }
        if (m_ZudeProcess) {
            if (auto* disposable = dynamic_cast<IDisposable*>(m_ZudeProcess.get()))
                disposable->Dispose();
            m_ZudeProcess.reset();
        }
    });
}

void CDezidaZUDE::SetBackGroundColor(uint32_t TopColour, uint32_t BottomColour)
{
    Framed(ZLabel("SetBackGroundColor", TopColour, BottomColour),
           [&] { TheZudeManager().SetBackGroundColor(TopColour, BottomColour); });
}

float CDezidaZUDE::CurrentFrameworkHeight()
{
    return Framed(ZLabel("CurrentFrameworkHeight"), [&] { return TheZudeManager().CurrentFrameworkHeight(); });
}

bool CDezidaZUDE::IsFinalFrameworkGenerated()
{
    return Framed(ZLabel("IsFinalFrameworkGenerated"), [&] {
        CXception::NullPtrCheckException(m_pKF);
        return m_pKF->IsFinalFrameworkGenerated();
    });
}

bool CDezidaZUDE::SetStandardView(ePreDefinedView eSetView)
{
    return Framed(ZLabel("SetStandardView", eSetView),
                  [&] { return TheZudeManager().SetStandardView(static_cast<int32_t>(eSetView)); });
}

void CDezidaZUDE::SetVisibility(eDentalElement eElement, bool bVal)
{
    Framed(ZLabel("SetVisibility", eElement, bVal), [&] {
        const int32_t element = static_cast<int32_t>(eElement);
        if (!m_bFrameworkDefined || element == 0)
            return;
        if (element == 14) {
            CXception::NullPtrCheckException(m_pKF);
            return m_pKF->SetVisibility(bVal);
        }
        int32_t kind = rzf::eInvalidElement;
        switch (element) {
        case 1: kind = rzf::eBiteIndex; break;
        case 6: kind = rzf::eReferenceElement; break;
        case 13: kind = rzf::eZudeElement; break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 7:
        case 8:
        case 11: throw CXception(rzf::eInvalidElementOperation);
        default: break;
        }
        TheZudeManager().SetVisibility(kind, bVal);
    });
}

void CDezidaZUDE::SetElementTransparency(eDentalElement eElement, bool bTransparent)
{
    Framed(ZLabel("SetElementTransparency", eElement, bTransparent), [&] {
        if (!m_bFrameworkDefined)
            throw CXception(rzf::eInvalidFramework);
        TheZudeManager().SetElementTransparency(EditedKind(eElement), bTransparent);
    });
}

void CDezidaZUDE::NudgeElement(eDentalElement eElement, eNudgeType eType, float fStep)
{
    Framed(ZLabel("NudgeElement", eElement, eType, fStep), [&] {
        if (!m_bFrameworkDefined)
            throw CXception(rzf::eInvalidFramework);
        TheZudeManager().NudgeElement(EditedKind(eElement), static_cast<int32_t>(eType), fStep);
    });
}

void CDezidaZUDE::ResetElementPosition(eDentalElement eElement)
{
    Framed(ZLabel("ResetElementPosition", eElement), [&] {
        if (!m_bFrameworkDefined)
            throw CXception(rzf::eInvalidFramework);
        switch (static_cast<int32_t>(eElement)) {
        case 1: {
            CXception::NullPtrCheckException(m_Framework.get());
            const int32_t factor =
                Model::Settings::FetchSettingsFromXML(*m_Framework).DecimationSettings.BiteIndxDecFactor;
            return TheZudeManager().ResetElementPosition(rzf::eBiteIndex, factor);
        }
        case 6:
        case 13:
        case 19: throw CXception(rzf::eToDoFeature);
        default: throw CXception(rzf::eInvalidElementOperation);
        }
    });
}

void CDezidaZUDE::FireOnOperatonStarted(eOperationInProgress operation)
{
    Framed(Label("Event::FireOnOperatonStarted", operation), [&] { m_CaptureOperationStarted(operation); });
}

void CDezidaZUDE::FireOnOperatonEnded()
{
    Framed("Event::FireOnOperatonEnded", [&] { m_CaptureOperationEnded(); });
}

} // namespace RuraraZuvoda::Mixed
