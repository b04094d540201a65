#include "RuraraZuvoda.Mixed/CMarginProcess.h"

#include "RuraraZuvoda.Mixed/CRodereRAD.h"
#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
#include "RuraraZuvoda.Mixed/ProcessFactories.h"
#include "outside/design_adaptor/Managers.h"
#include "outside/design_element_model/Framework.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace RuraraZuvoda::Obscure {

using namespace RuraraZuvoda::Mixed;

namespace rzf = Framework;
namespace rza = Adaptor;
using rzf::CXception;

const std::string CMarginProcess::MarginPrefix = "MarginLine_";
const std::string CMarginProcess::_MarginPrefix = "_MarginLine_";
const std::string CMarginProcess::MarginTempFileName = "~$MarginLine_";
const std::string CMarginProcess::_MarginTempFileName = "~$_MarginLine_";
const std::string CMarginProcess::MarginTempFileExtension = ".asd";

namespace {

rzf::IDentalFramework& DentalFramework() { return Required(rzf::IDentalFramework::GetFramework()); }

rzf::ITooth& ToothOf(int n) { return Required(DentalFramework().GetTooth(n)); }

bool IsPrimaryUnit(int32_t unit) { return unit == 0 || unit == 2; }
bool IsSecondaryUnit(int32_t unit) { return unit == 1 || unit == 3; }

std::string TempName(int n, bool primary)
{
    return std::string(DentalFramework().GetWorkingDirectory()) + (primary ? "~$MarginLine_" : "~$_MarginLine_") +
           std::to_string(n) + ".asd";
}

std::string WorkingName(const rzf::IMarginLine& line, bool primary)
{
    return std::string(DentalFramework().GetWorkingDirectory()) +
           (primary ? CMarginProcess::MarginPrefix : CMarginProcess::_MarginPrefix) +
           std::to_string(line.GetToothNumber()) + ".asd";
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void DeleteIfExists(const std::string& path)
{
    if (Exists(path))
        std::filesystem::remove(path);
}

// Puts an element's path (and optionally its changed state) back on every way out, so that it
// never keeps a temporary name.
class PathRestorer {
public:
    PathRestorer(rzf::IElement& element, bool keepChanged)
        : m_element(element), m_path(element.GetFilePath()), m_keepChanged(keepChanged), m_changed(element.IsChanged())
    {}
    PathRestorer(const PathRestorer&) = delete;
    PathRestorer& operator=(const PathRestorer&) = delete;
    ~PathRestorer()
    {
        if (m_keepChanged)
            m_element.SetChanged(m_changed);
        m_element.SetFilePath(m_path.c_str());
    }
    const std::string& Path() const { return m_path; }
    void Replace(std::string path) { m_path = std::move(path); }

private:
    rzf::IElement& m_element;
    std::string m_path;
    bool m_keepChanged;
    bool m_changed;
};

bool IsCopingMeshLoaded(const rzf::IPreparation& prep)
{
    const rzf::ICoping* coping = prep.GetTooth() ? prep.GetTooth()->GetCoping() : nullptr;
    return coping && coping->IsSpecificMetadataLoaded(rzf::eInterMainMeshData);
}

} // namespace

void CMarginProcess::Register()
{
    SetMarginProcessFactory(
        [] { return std::static_pointer_cast<IMarginProcess>(std::make_shared<CMarginProcess>()); });
}

// Registered when the library is loaded.
[[maybe_unused]] static const bool g_marginRegistered = (CMarginProcess::Register(), true);

bool CMarginProcess::IsTempMarginFileName(std::string_view name)
{
    for (const std::string_view prefix : {std::string_view("~$MarginLine_"), std::string_view("~$_MarginLine_")}) {
        if (name.size() <= prefix.size() + 4 || name.substr(0, prefix.size()) != prefix ||
            name.substr(name.size() - 4) != ".asd")
            continue;
        const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

bool CMarginProcess::IsSecondaryMarginPath(std::string_view path)
{
    return path.find(_MarginPrefix) != std::string_view::npos;
}

CMarginProcess::CMarginProcess() : CEditingViewProcess("CMarginProcess")
{
    Framed("CMarginProcess::CMarginProcess()", [&] { Init(); });
}

CMarginProcess::~CMarginProcess() { Clear(); }

void CMarginProcess::Init()
{
    Framed(Label("CMarginProcess::Init"), [&] {
        m_pDesign = TheDentalManager().GetPrepMargin();
        m_WorkingDirectory = DentalFramework().GetWorkingDirectory();
    });
}

#define RZMX_MARGIN_FORWARD(R, Name, Op)                                               \
    R CMarginProcess::Name()                                                           \
    {                                                                                  \
        return Framed(Label("CMarginProcess::" #Name), [&] { return Design().Op(); }); \
    }
#define RZMX_MARGIN_FORWARD1(R, Name, Op, T)                                               \
    R CMarginProcess::Name(T v)                                                            \
    {                                                                                      \
        return Framed(Label("CMarginProcess::" #Name, v), [&] { return Design().Op(v); }); \
    }

RZMX_MARGIN_FORWARD(bool, EnablePoint2PointMeasure, EnablePoint2PointMeasure)
RZMX_MARGIN_FORWARD(bool, EnableCopingShellMeasure, EnableCopingShellMeasure)
RZMX_MARGIN_FORWARD(bool, CheckAndRestorePartNudgeSpan, RestoreExistingPartialSpan)
RZMX_MARGIN_FORWARD(bool, ClearCurrentNudgeSpan, ClearPartialSpan)
RZMX_MARGIN_FORWARD(bool, ClearCurrentCollarSpan, ClearCollarSpan)
RZMX_MARGIN_FORWARD(bool, IsValidMarginLine, IsValidMarginLine)
RZMX_MARGIN_FORWARD1(void, EnableSketchingOnTooth, EnableSketchingOnTooth, bool)
RZMX_MARGIN_FORWARD1(void, EnablePartialNudgeOnTooth, EnablePartialNudgeOnTooth, bool)
RZMX_MARGIN_FORWARD1(void, EnablePointSelection, EnableSpanPointSelection, bool)
RZMX_MARGIN_FORWARD1(void, EnableCollarOnTooth, EnableCollarOnTooth, bool)
RZMX_MARGIN_FORWARD1(void, SetWaxUpTransparency, SetWaxUpTransparency, bool)
RZMX_MARGIN_FORWARD1(void, ShowMainViewPortOnly, ShowMainViewPortOnly, bool)

#undef RZMX_MARGIN_FORWARD
#undef RZMX_MARGIN_FORWARD1

bool CMarginProcess::PerformUndo()
{
    return Framed(Label("CMarginProcess::PerformUndo"), [&] {
        const bool done = Design().PerformUndo();
        Design().InvalidateView();
        return done;
    });
}

bool CMarginProcess::PerformRedo()
{
    return Framed(Label("CMarginProcess::PerformRedo"), [&] {
        const bool done = Design().PerformRedo();
        Design().InvalidateView();
        return done;
    });
}

int CMarginProcess::GetActiveTooth()
{
    return Framed(Label("CMarginProcess::GetActiveTooth"),
                  [&] { return IsActiveProcess() ? static_cast<int>(Design().GetActiveTooth()) : -1; });
}

eSurfaceType CMarginProcess::GetActiveSketchingUnit()
{
    return Framed(Label("CMarginProcess::GetActiveSketchingUnit"), [&] {
        static constexpr int32_t toFrontEnd[] = {4, 5, 0, 1};
        const int32_t unit = Design().GetActiveSketchingUnit();
        return eSurfaceType(unit >= 0 && unit <= 3 ? toFrontEnd[unit] : 2);
    });
}

void CMarginProcess::SetActiveSketchingUnit(eSurfaceType etype)
{
    Framed(Label("CMarginProcess::SetActiveSketchingUnit", etype), [&] {
        int32_t unit = 4;
        switch (static_cast<int32_t>(etype)) {
        case 4: unit = 0; break;
        case 5: unit = 1; break;
        case 0: unit = 2; break;
        case 1: unit = 3; break;
        default: break;
        }
        const int32_t before = Design().GetActiveSketchingUnit();
        Design().SetActiveSketchingUnit(unit);
        if (unit != before && m_CaptureSketchingUnitChanged)
            m_CaptureSketchingUnitChanged(Design().GetActiveTooth(), etype);
    });
}

bool CMarginProcess::IsMarginLineLoaded(int nToothNum)
{
    return Framed(Label("CMarginProcess::IsMarginLineLoaded", nToothNum),
                  [&] { return TheDentalManager().IsMarginLineLoaded(nToothNum); });
}

bool CMarginProcess::IsSecondaryMarginLineLoaded(int nToothNum)
{
    return Framed(Label("CMarginProcess::IsSecondaryMarginLineLoaded", nToothNum),
                  [&] { return TheDentalManager().IsSecondaryMarginLineLoaded(nToothNum); });
}

void CMarginProcess::RequireEditAllowed(int t, bool nudgeOrSmooth)
{
    rza::IDentalManager& manager = TheDentalManager();
    rzf::ITooth& tooth = ToothOf(t);
    const int32_t unit = Design().GetActiveSketchingUnit();
    bool allowed = false;
    if (IsPrimaryUnit(unit)) {
        allowed = nudgeOrSmooth ? !tooth.IsCustomWAXAbutment() && IsMarginLineLoaded(t) && !manager.IsCopingGenerated(t)
                                : IsMarginLineLoaded(t) && !manager.IsMarginProcessComplete(t);
    } else if (IsSecondaryUnit(unit)) {
        allowed = IsSecondaryMarginLineLoaded(t) &&
                  (tooth.IsCustomWAXAbutment() || !manager.IsMarginProcessComplete(t));
    }
    if (!allowed)
        throw CXception(rzf::eInvalidElementOperation);
}

namespace {

// Cleaning is only for the tooth the controller edits.
void RequireActiveTooth(rza::CPrepMargin* design, int n)
{
    if (!design)
        throw DezidaException(eExceptionReason::eUnknownError);
    if (n != design->GetActiveTooth())
        throw DezidaException(eExceptionReason::eInvalidToothNumber);
}

} // namespace

bool CMarginProcess::CleanMarginLineInfo(int nToothNum)
{
    return Framed(Label("CMarginProcess::CleanMarginLineInfo", nToothNum), [&] {
        RequireActiveTooth(m_pDesign, nToothNum);
        ToothOf(nToothNum);
        RequireEditAllowed(nToothNum, false);
        return IsPrimaryUnit(Design().GetActiveSketchingUnit()) ? Design().CleanCurrentMarginLine()
                                                                : Design().CleanSecondaryMarginLine();
    });
}

bool CMarginProcess::CleanSecondaryMarginLineInfo(int nToothNum)
{
    return Framed(Label("CMarginProcess::CleanSecondaryMarginLineInfo", nToothNum), [&] {
        RequireActiveTooth(m_pDesign, nToothNum);
        return Design().CleanSecondaryMarginLine();
    });
}

void CMarginProcess::NudgeMargin(bool bZ_Up)
{
    Framed(Label("CMarginProcess::NudgeMargin", bZ_Up), [&] {
        RequireEditAllowed(Design().GetActiveTooth(), true);
        Design().NudgeMargin(bZ_Up);
    });
}

void CMarginProcess::SmoothMargin()
{
    Framed(Label("CMarginProcess::SmoothMargin"), [&] {
        RequireEditAllowed(GetActiveTooth(), true);
        Design().SmoothMarginLine();
    });
}

void CMarginProcess::ModifySpan(eChangeSpan spanChange)
{
    Framed(Label("CMarginProcess::ModifySpan", spanChange), [&] {
        rza::CPrepMargin& design = Design();
        switch (spanChange) {
        case eChangeSpan::eIncreaseSpan: return design.ModifySpan(true);
        case eChangeSpan::eDecreaseSpan: return design.ModifySpan(false);
        case eChangeSpan::eMoveToLeft: return design.ShiftSpan(true);
        case eChangeSpan::eMoveToRight: return design.ShiftSpan(false);
        }
    });
}

void CMarginProcess::ModifyCollarSpan(eChangeSpan spanChange)
{
    Framed(Label("CMarginProcess::ModifyCollarSpan", spanChange), [&] {
        rza::CPrepMargin& design = Design();
        switch (spanChange) {
        case eChangeSpan::eIncreaseSpan: return design.ModifyCollarSpan(true);
        case eChangeSpan::eDecreaseSpan: return design.ModifyCollarSpan(false);
        case eChangeSpan::eMoveToLeft: return design.ShiftCollarSpan(true);
        case eChangeSpan::eMoveToRight: return design.ShiftCollarSpan(false);
        }
    });
}

bool CMarginProcess::GenerateCoping(int nToothNum)
{
    return Framed(Label("CMarginProcess::GenerateCoping", nToothNum), [&] {
        if (!IsMarginLineLoaded(nToothNum))
            throw DezidaException(eExceptionReason::eMarginLineNotPresent);
        (void)SaveMarginTempFile(nToothNum);
        bool generated = false;
        try {
            generated = TheDentalManager().GenerateCoping(nToothNum);
        } catch (...) {
            // The stacks go whatever the manager did.
            if (IsActiveProcess())
                ClearUndoRedoStacks();
            throw;
        }
        if (IsActiveProcess())
            ClearUndoRedoStacks();
        return generated;
    });
}

bool CMarginProcess::RejectCoping(int nToothNum)
{
    return Framed(Label("CMarginProcess::RejectCoping", nToothNum), [&] {
        rza::IDentalManager& manager = TheDentalManager();
        if (!manager.IsCopingGenerated(nToothNum))
            throw CXception(rzf::eInvalidToothOperation);
        return manager.RejectCoping(nToothNum);
    });
}

namespace {

rzf::IMarginLine& PrimaryLineOfCopingTooth(int n)
{
    rzf::ITooth& tooth = ToothOf(n);
    if (!tooth.IsPrepCopingTooth())
        CXception::ThrowInvalidOperation();
    return Required(tooth.GetMarginLine());
}

} // namespace

float CMarginProcess::GetCollarHeight(int nToothNum)
{
    return Framed(Label("CMarginProcess::GetCollarHeight", nToothNum),
                  [&] { return PrimaryLineOfCopingTooth(nToothNum).GetCollarZone().Height; });
}

float CMarginProcess::GetCollarWidth(int nToothNum)
{
    return Framed(Label("CMarginProcess::GetCollarWidth", nToothNum),
                  [&] { return PrimaryLineOfCopingTooth(nToothNum).GetCollarZone().Width; });
}

void CMarginProcess::SetCollarValue(int nToothNum, float value, float sCollarZone::*field)
{
    rzf::IMarginLine& line = PrimaryLineOfCopingTooth(nToothNum);
    sCollarZone zone = line.GetCollarZone();
    // Zero, negative and not-a-number keep the old value; the zone is written back anyway.
    if (value > 0.0f)
        zone.*field = value;
    line.SetCollarZone(zone);
}

void CMarginProcess::SetCollarHeight(int nToothNum, float nHeight)
{
    Framed(Label("CMarginProcess::SetCollarHeight", nToothNum, nHeight),
           [&] { SetCollarValue(nToothNum, nHeight, &sCollarZone::Height); });
}

void CMarginProcess::SetCollarWidth(int nToothNum, float nWidth)
{
    Framed(Label("CMarginProcess::SetCollarWidth", nToothNum, nWidth),
           [&] { SetCollarValue(nToothNum, nWidth, &sCollarZone::Width); });
}

void CMarginProcess::DisplayCollar(int nToothNum, bool close)
{
    rzf::IMarginLine& line = Required(ToothOf(nToothNum).GetMarginLine());
    if (close)
        line.CloseCollar();
    else
        line.OpenCollar();
    Design().DisplayCollarSpan(true);
    if (auto facade = std::dynamic_pointer_cast<CRodereRAD>(RodereRAD::RodereRADInterface()))
        facade->FireOnRefreshRequired();
}

void CMarginProcess::CloseCollar(int nToothNum)
{
    Framed(Label("CMarginProcess::CloseCollar", nToothNum), [&] { DisplayCollar(nToothNum, true); });
}

void CMarginProcess::OpenCollar(int nToothNum)
{
    Framed(Label("CMarginProcess::OpenCollar", nToothNum), [&] { DisplayCollar(nToothNum, false); });
}

bool CMarginProcess::IsCollarClosed(int nToothNum)
{
    return Framed(Label("CMarginProcess::IsCollarClosed", nToothNum),
                  [&] { return Required(ToothOf(nToothNum).GetMarginLine()).IsCollarClosed(); });
}

bool CMarginProcess::LoadCollarInfo(int nToothNum, const sCollarZone* collar)
{
    return Framed(Label("CMarginProcess::LoadCollarInfo", nToothNum), [&] {
        rzf::IMarginLine& line = PrimaryLineOfCopingTooth(nToothNum);
        line.SetCollarZone(Required(collar));
        if (line.IsCollarDefined())
            line.ApplyCollar(*collar);
        return true;
    });
}

void CMarginProcess::CreateSecondaryMarginLineForAllWaxPrep()
{
    TheDentalManager().CreateSecondaryMarginLineForAllWaxPrep();
}

void CMarginProcess::SetEmergenceProfileRadiusActive(int nToothNum, bool bIsActive)
{
    TheDentalManager().SetEmergenceProfileRadiusActive(nToothNum, bIsActive);
}

bool CMarginProcess::IsEmergenceProfileRadiusActive(int nToothNum)
{
    return TheDentalManager().IsEmergenceProfileRadiusActive(nToothNum);
}

// Margin-line files.

bool CMarginProcess::SaveMarginTempFile(int nToothNum, bool primary)
{
    return Framed(Label("CMarginProcess::SaveMarginTempFile", nToothNum, primary), [&] {
        rzf::ITooth& tooth = ToothOf(nToothNum);
        if (!tooth.IsPrepCopingTooth())
            return false;
        if (!primary && !(tooth.HasWaxUpPreparation() && tooth.IsWaxUpPreparationDefined()))
            return false;
        rzf::IPreparation& prep = Required(tooth.GetPreparation(primary ? rzf::eNoWax : rzf::eWax));
        rzf::IMarginLine& line = Required(prep.GetMarginLine());
        bool saved = false;
        {
            PathRestorer restore(line, true);
            line.SetFilePath(TempName(nToothNum, primary).c_str());
            saved = TheDentalManager().SaveMarginLine(tooth.GetToothNum(), primary);
        }
        if (saved)
            prep.SetTempFileFlag(true);
        return saved;
    });
}

bool CMarginProcess::SaveMarginTempFile(int nToothNum)
{
    return Framed(Label("CMarginProcess::SaveMarginTempFile", nToothNum), [&] {
        rzf::ITooth& tooth = ToothOf(nToothNum);
        const bool primary = SaveMarginTempFile(nToothNum, true);
        if (!tooth.HasWaxUpPreparation())
            return primary;
        return primary && SaveMarginTempFile(nToothNum, false);
    });
}

bool CMarginProcess::LoadTempMarginLine(int nToothNum, bool primary)
{
    return Framed(Label("CMarginProcess::LoadTempMarginLine", nToothNum, primary), [&] {
        rzf::ITooth& tooth = ToothOf(nToothNum);
        if (!tooth.IsPrepCopingTooth())
            return false;
        if (!primary &&
            !(tooth.HasWaxUpPreparation() && tooth.IsWaxUpPreparationDefined() && !tooth.IsAnatomicalTooth()))
            return false;
        rzf::IPreparation* prep = primary ? tooth.GetBasePreparation() : tooth.GetWaxPreparation();
        rzf::IMarginLine& line = Required(primary ? tooth.GetMarginLine() : tooth.GetSecondaryMarginLine());
        const std::string own = TempName(nToothNum, primary);
        if (!Exists(own) && !Exists(TempName(nToothNum, !primary)))
            throw DezidaException(eExceptionReason::eFileNotFoundInPath);
        if (!Exists(own))
            return false;
        bool loaded = false;
        {
            PathRestorer restore(line, false);
            if (restore.Path().empty())
                restore.Replace(WorkingName(line, primary));
            line.SetFilePath(own.c_str());
            rza::IDentalManager& manager = TheDentalManager();
            if (primary ? IsMarginLineLoaded(nToothNum) : IsSecondaryMarginLineLoaded(nToothNum))
                (void)(primary ? CleanMarginLineInfo(nToothNum) : CleanSecondaryMarginLineInfo(nToothNum));
            loaded = manager.LoadMarginLine(nToothNum, primary, "");
            (void)Required(manager.GetPrepMargin()).DisplayMarginLine(nToothNum, primary);
        }
        if (loaded) {
            rzf::IPreparation& p = Required(prep);
            if (primary && IsCopingMeshLoaded(p))
                (void)RejectCoping(nToothNum);
            p.SetTempFileFlag(true);
        }
        return loaded;
    });
}

bool CMarginProcess::LoadTempMarginLine(int nToothNum)
{
    return Framed(Label("CMarginProcess::LoadTempMarginLine", nToothNum), [&] {
        rzf::ITooth& tooth = ToothOf(nToothNum);
        const bool primary = LoadTempMarginLine(nToothNum, true);
        if (!tooth.HasWaxUpPreparation())
            return primary;
        if (!LoadTempMarginLine(nToothNum, false)) {
            // Not reported again.
            DeleteIfExists(TempName(nToothNum, false));
            return false;
        }
        return primary;
    });
}

bool CMarginProcess::RemoveTempMarginLine(int nToothNum)
{
    return Framed(Label("CMarginProcess::RemoveTempMarginLine", nToothNum), [&] {
        rzf::ITooth& tooth = ToothOf(nToothNum);
        if (!tooth.IsPrepCopingTooth())
            return false;
        Required(Required(tooth.GetBasePreparation()).GetMarginLine());
        DeleteIfExists(TempName(nToothNum, true));
        if (tooth.HasWaxUpPreparation() && tooth.IsWaxUpPreparationDefined()) {
            Required(Required(tooth.GetWaxPreparation()).GetMarginLine());
            DeleteIfExists(TempName(nToothNum, false));
        }
        return true;
    });
}

void CMarginProcess::CheckMarginTempFileExists(int nToothNum)
{
    Framed(Label("CMarginProcess::CheckMarginTempFileExists", nToothNum), [&] {
        rzf::IDentalFramework& framework = DentalFramework();
        rzf::ITooth& tooth = ToothOf(nToothNum);
        bool primaryFound = false, secondaryFound = false, copingExists = false;
        if (tooth.IsPrepCopingTooth() && !tooth.IsCustomAbutmentTooth()) {
            rzf::IPreparation& base = Required(tooth.GetPreparation(rzf::eNoWax));
            if (!base.GetTempFileFlag()) {
                primaryFound = Exists(TempName(nToothNum, true));
                copingExists = IsCopingMeshLoaded(base);
            }
        }
        if (tooth.HasWaxUpPreparation() && tooth.IsWaxUpPreparationDefined()) {
            rzf::IPreparation& wax = Required(tooth.GetPreparation(rzf::eWax));
            if (!wax.GetTempFileFlag())
                secondaryFound = Exists(TempName(nToothNum, false));
        }
        if (!primaryFound && !secondaryFound)
            return;
        if (Required(tooth.GetCoping()).IsDefined()) {
            if (primaryFound)
                DeleteIfExists(TempName(nToothNum, true));
            if (secondaryFound)
                DeleteIfExists(TempName(nToothNum, false));
            return;
        }
        if (m_CaptureFoundTempMargin && !framework.IsFullWaxupPresent() && !tooth.IsAnatomicalTooth()) {
            Model::APILogger::Log(Label("Event::OnFoundTempMargin", nToothNum, copingExists));
            m_CaptureFoundTempMargin(nToothNum, copingExists);
        }
    });
}

bool CMarginProcess::RemoveAllTempFiles()
{
    return Framed(Label("CMarginProcess::RemoveAllTempFiles"), [&] {
        // Only our own copies: other programs keep "~$" files in the case folder too.
        std::vector<std::filesystem::path> doomed;
        for (const auto& entry : std::filesystem::directory_iterator(m_WorkingDirectory))
            if (entry.is_regular_file() && IsTempMarginFileName(entry.path().filename().string()))
                doomed.push_back(entry.path());
        for (const auto& path : doomed)
            std::filesystem::remove(path);
        return true;
    });
}

bool CMarginProcess::LoadMarginLine(int nToothNum, const char* filePath)
{
    return Framed(Label("CMarginProcess::LoadMarginLine", nToothNum), [&] {
        rzf::ITooth& tooth = ToothOf(nToothNum);
        if (!tooth.IsPrepCopingTooth())
            return false;
        const std::string path = filePath ? filePath : "";
        const bool secondary = IsSecondaryMarginPath(path);
        rzf::IMarginLine& base = Required(Required(tooth.GetPreparation(rzf::eNoWax)).GetMarginLine());
        const auto load = [&](rzf::IMarginLine& line, bool primary) {
            line.SetFilePath(WorkingName(line, primary).c_str());
            PathRestorer restore(line, false);
            if (!path.empty())
                line.SetFilePath(path.c_str());
            return TheDentalManager().LoadMarginLine(nToothNum, line.IsPrimary(), "");
        };
        if (!base.IsSpecificMetadataLoaded(rzf::eLineStripData) && !secondary)
            return load(base, true);
        if (tooth.HasWaxUpPreparation() && secondary && tooth.IsWaxUpPreparationDefined()) {
            rzf::IMarginLine& wax = Required(Required(tooth.GetPreparation(rzf::eWax)).GetMarginLine());
            if (wax.IsSpecificMetadataLoaded(rzf::eLineStripData))
                return true;
            return load(wax, false);
        }
        return true;
    });
}

} // namespace RuraraZuvoda::Obscure
