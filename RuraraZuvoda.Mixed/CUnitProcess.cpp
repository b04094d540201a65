#include "RuraraZuvoda.Mixed/CUnitProcess.h"

#include "RuraraZuvoda.Mixed/CRodereRAD.h"
#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/ProcessFactories.h"
#include "outside/design_adaptor/Managers.h"
#include "outside/design_element_model/Framework.h"

#include <filesystem>

namespace RuraraZuvoda::Obscure {

using namespace RuraraZuvoda::Mixed;
namespace rzf = Framework;
namespace rza = Adaptor;
using rzf::CXception;

namespace {

template <class T> T& Required(T* p)
{
    CXception::NullPtrCheckException(p);
    return *p;
}

rza::IDentalManager& Manager() { return Required(rza::IDentalManager::FetchDentalManager()); }

rzf::IDentalFramework& DentalFramework() { return Required(rzf::IDentalFramework::GetFramework()); }

[[noreturn]] void RefuseOnSingleUnit() { throw DezidaException(eExceptionReason::eInvalidSingleUnitOperation); }

// Registered when the library is loaded.
[[maybe_unused]] const bool g_registered = (RegisterUnitProcesses(), true);

} // namespace

void RegisterUnitProcesses()
{
    SetDesignProcessFactory([](bool singleUnit) -> std::shared_ptr<IDesignProcess> {
        if (singleUnit)
            return std::make_shared<CSingleUnit>();
        return std::make_shared<CMultipleUnit>();
    });
}

// What both share.

rza::CDesignView& CUnitProcessBase::View() const { return Required(m_pView); }

void CUnitProcessBase::Dispose(bool disposing)
{
    if (disposing)
        Clear();
    IDesignProcess::Dispose(disposing);
}

void CUnitProcessBase::InitializeView(std::shared_ptr<ViewHost> controlParent)
{
    Framed(Named("InitializeView", controlParent ? "ViewHost" : ""), [&] {
        CXception::NullPtrCheckException(controlParent.get());
        rza::CDesignView& view = View();
        m_container = controlParent;
        rza::ViewRect rect;
        rect.right = controlParent->Width;
        rect.bottom = controlParent->Bottom();
        (void)view.CreateView(controlParent->Handle, rect);
    });
}

bool CUnitProcessBase::IsActiveProcess()
{
    return Framed(Named("IsActiveProcess"), [&] { return m_pView && m_pView->IsActiveView(); });
}

void CUnitProcessBase::Resize(int width, int height)
{
    Framed(Named("Resize", width, height), [&] { View().ResizeView(width, height); });
}

bool CUnitProcessBase::SetMeasurementGrid(eGridState eState)
{
    return Framed(Named("SetMeasurementGrid", eState),
                  [&] { return View().SetMeasurementGrid(static_cast<int32_t>(eState)); });
}

void CUnitProcessBase::SetInfluenceArea(float fVal)
{
    Framed(Named("SetInfluenceArea", fVal), [&] { View().SetInfluenceArea(fVal); });
}

void CUnitProcessBase::SetInfluenceMagnitude(float fMagnitude)
{
    Framed(Named("SetInfluenceMagnitude", fMagnitude), [&] { View().SetInfluenceMagnitude(fMagnitude); });
}

void CUnitProcessBase::Invalidate()
{
    Framed(Named("Invalidate"), [&] { View().InvalidateView(); });
}

void CUnitProcessBase::DeselectEntity()
{
    Framed(Named("DeselectEntity"), [&] { (void)View().SetSelectedEntity(-1); });
}

#define RZMX_UNIT_FORWARD(R, Name)                                                                             \
    R CUnitProcessBase::Name() { return Framed(Named(#Name), [&] { return View().Name(); }); }

RZMX_UNIT_FORWARD(bool, EnableClippingPlane)
RZMX_UNIT_FORWARD(bool, CanPerformUndo)
RZMX_UNIT_FORWARD(bool, CanPerformRedo)
RZMX_UNIT_FORWARD(bool, PerformUndo)
RZMX_UNIT_FORWARD(bool, PerformRedo)
RZMX_UNIT_FORWARD(bool, ClearUndoRedoStacks)
RZMX_UNIT_FORWARD(bool, EnableMaterialModification)
RZMX_UNIT_FORWARD(bool, EnablePoint2PointMeasure)
RZMX_UNIT_FORWARD(bool, EnableCopingShellMeasure)
RZMX_UNIT_FORWARD(bool, EnableViewManipulation)
RZMX_UNIT_FORWARD(bool, SaveFinalFramework)

#undef RZMX_UNIT_FORWARD

bool CUnitProcessBase::CreateFinalFramework()
{
    return Framed(Named("CreateFinalFramework"), [&] {
        rza::CDesignView& view = View();
        if (!CanCreateFinalFramework())
            throw DezidaException(eExceptionReason::eMissingElements);
        const bool created = view.CreateFinalFramework();
        if (created)
            ClearUndoRedoStacks();
        return created;
    });
}

bool CUnitProcessBase::RevertFinalFramework()
{
    return Framed(Named("RevertFinalFramework"), [&] {
        const bool reverted = View().RevertFinalFramework();
        OnFinalFrameworkReverted();
        return reverted;
    });
}

bool CUnitProcessBase::Select(const rzf::IElement* element)
{
    return View().SetSelectedEntity(Required(element).GetUniqueID());
}

const rzf::IElement* CUnitProcessBase::AnatomicalWaxPreparation(const rzf::ITooth& tooth)
{
    if (!tooth.IsAnatomicalTooth())
        CXception::ThrowNotAnatomicalTooth();
    if (!tooth.IsPrepCopingTooth())
        throw DezidaException(eExceptionReason::eToothNotCoping);
    const rzf::IElement& prep = Required(tooth.GetWaxPreparation());
    if (!prep.IsSpecificMetadataLoaded(rzf::eMeshNetData))
        throw DezidaException(eExceptionReason::eMissingElements);
    return &prep;
}

// The single unit.

CSingleUnit::CSingleUnit() : CUnitProcessBase("CSingleUnit")
{
    Framed("CSingleUnit::CSingleUnit()", [&] { Init(); });
}

CSingleUnit::~CSingleUnit()
{
    Model::APILogger::Log("CSingleUnit::~CSingleUnit()");
    Clear();
}

void CSingleUnit::Init()
{
    Framed(Named("Init"), [&] {
        m_pDesign = Manager().GetUnitDesign();
        m_pView = m_pDesign;
    });
}

void CSingleUnit::Clear() { m_pDesign = nullptr, m_pView = nullptr; }

bool CSingleUnit::CanCreateFinalFramework()
{
    rza::IDentalManager& manager = Manager();
    return manager.IsMarginProcessComplete(Required(DentalFramework().GetFirstTooth()).GetToothNum());
}

bool CSingleUnit::EnableTransformationMode()
{
    return Framed(Named("EnableTransformationMode"), [&] {
        if (!DentalFramework().HasAnatomicalTooth())
            RefuseOnSingleUnit();
        return View().EnableTransformationMode();
    });
}

bool CSingleUnit::SelectEntity(eDentalElement entityType, int nToothNum)
{
    return Framed(Named("SelectEntity", entityType, nToothNum), [&] {
        View();
        rzf::IDentalFramework& framework = DentalFramework();
        // A single unit: whatever tooth the front end names.
        const rzf::ITooth& tooth = Required(framework.GetFirstTooth());
        const int32_t kind = static_cast<int32_t>(entityType);
        if (kind == 19)
            return Select(framework.GetFinalFramework());
        if (!rzf::ITooth::IsValidToothNum(nToothNum))
            throw CXception(rzf::eInvalidToothNumber);
        switch (kind) {
        case 3: return Select(tooth.GetCoping());
        case 5: return Select(tooth.GetBasePreparation());
        case 8: return Select(tooth.GetWaxPreparation());
        case 15: return Select(AnatomicalWaxPreparation(tooth));
        case 18: return Select(tooth.GetCustomAbutment());
        default: throw DezidaException(eExceptionReason::eInvalidSingleUnitEntity);
        }
    });
}

bool CSingleUnit::IsLastStrengthRatioAdequate() { return false; }

void CSingleUnit::PlaceAllAnatomicalSurfaces()
{
    Framed(Named("PlaceAllAnatomicalSurfaces"), [&] { Required(m_pDesign).PlaceAllAnatomicalSurfaces(); });
}

bool CSingleUnit::EnableConnectorStrength()
{
    return Framed(Named("EnableConnectorStrength"), []() -> bool { RefuseOnSingleUnit(); });
}

bool CSingleUnit::SelectConnector(int nToothId1, int nToothId2)
{
    return Framed(Named("SelectConnector", nToothId1, nToothId2), []() -> bool { RefuseOnSingleUnit(); });
}

bool CSingleUnit::ReplacePontic(int nToothNum, const std::string& path)
{
    return Framed(Named("ReplacePontic", nToothNum, path), []() -> bool { RefuseOnSingleUnit(); });
}

bool CSingleUnit::AreNeighbourCopingsDefinedForPontic(int nToothNum)
{
    return Framed(Named("AreNeighbourCopingsDefinedForPontic", nToothNum), []() -> bool { RefuseOnSingleUnit(); });
}

bool CSingleUnit::RidgeLapPontic(int nToothNum, float fSignedDistance)
{
    return Framed(Named("RidgeLapPontic", nToothNum, fSignedDistance), []() -> bool { RefuseOnSingleUnit(); });
}

void CSingleUnit::SetPartitionSetVisibility(bool bShow)
{
    Framed(Named("SetPartitionSetVisibility", bShow), [] { RefuseOnSingleUnit(); });
}

bool CSingleUnit::EnableEditOnPartitionSet()
{
    return Framed(m_class + "::EnableEditOnPartitionSet", []() -> bool { RefuseOnSingleUnit(); });
}

bool CSingleUnit::CanGenerateAnatomicalPontic(int)
{
    return Framed(m_class + "::CanGenerateAnatomicalPontic", []() -> bool { RefuseOnSingleUnit(); });
}

bool CSingleUnit::GenerateAnatomicalPontic(int nToothNum)
{
    return Framed(Named("GenerateAnatomicalPontic", nToothNum), []() -> bool { RefuseOnSingleUnit(); });
}

// The bridge.

CMultipleUnit::CMultipleUnit() : CUnitProcessBase("CMultipleUnit")
{
    Framed("CMultipleUnit::CMultipleUnit()", [&] { Init(); });
}

CMultipleUnit::~CMultipleUnit()
{
    Model::APILogger::Log("CMultipleUnit::~CMultipleUnit()");
    Clear();
}

void CMultipleUnit::Init()
{
    Framed(Named("Init"), [&] {
        m_pDesign = Manager().GetFrameDesign();
        m_pView = m_pDesign;
    });
}

void CMultipleUnit::Clear() { m_pDesign = nullptr, m_pView = nullptr; }

rza::CFrameDesign& CMultipleUnit::Design() const { return Required(m_pDesign); }

bool CMultipleUnit::CanCreateFinalFramework() { return DentalFramework().CanCreateFinalFramework(); }

void CMultipleUnit::OnFinalFrameworkReverted()
{
    if (auto facade = std::dynamic_pointer_cast<CRodereRAD>(RodereRAD::RodereRADInterface()))
        facade->FireOnRefreshRequired();
}

bool CMultipleUnit::EnableTransformationMode()
{
    return Framed(Named("EnableTransformationMode"), [&] { return Design().EnableTransformationMode(); });
}

bool CMultipleUnit::EnableConnectorStrength()
{
    return Framed(Named("EnableConnectorStrength"), [&] { return Design().EnableConnectorStrength(true); });
}

bool CMultipleUnit::SelectEntity(eDentalElement entityType, int nToothNum)
{
    return Framed(Named("SelectEntity", entityType, nToothNum), [&] {
        Design();
        rzf::IDentalFramework& framework = DentalFramework();
        const int32_t kind = static_cast<int32_t>(entityType);
        if (kind == 19)
            return Select(framework.GetFinalFramework());
        if (rzf::ITooth::IsValidToothNum(nToothNum)) {
            const rzf::ITooth& tooth = Required(framework.GetTooth(nToothNum));
            switch (kind) {
            case 3: return Select(tooth.GetCoping());
            case 4: return Select(tooth.GetPontic());
            case 5: return Select(tooth.GetPreparation(rzf::eNoWax));
            case 15: return Select(AnatomicalWaxPreparation(tooth));
            case 16: {
                if (!tooth.IsAnatomicalTooth())
                    CXception::ThrowNotAnatomicalTooth();
                if (!tooth.IsRidgePonticTooth())
                    throw DezidaException(eExceptionReason::eToothNotPontic);
                const rzf::IElement& top = Required(tooth.GetPonticTop());
                if (!top.IsSpecificMetadataLoaded(rzf::eMeshNetData))
                    throw DezidaException(eExceptionReason::eMissingElements);
                return Select(&top);
            }
            default: throw DezidaException(eExceptionReason::eInvalidElementType);
            }
        }
        // The full wax-up belongs to no tooth.
        if (kind == 11 && framework.IsFullWaxupPresent())
            return Select(framework.GetFullWaxup());
        throw DezidaException(eExceptionReason::eInvalidToothNumber);
    });
}

bool CMultipleUnit::SelectConnector(int nToothId1, int nToothId2)
{
    return Framed(Named("SelectConnector", nToothId1, nToothId2),
                  [&] { return Manager().SelectConnector(nToothId1, nToothId2); });
}

bool CMultipleUnit::ReplacePontic(int nToothNum, const std::string& path)
{
    return Framed(Named("ReplacePontic", nToothNum, path), [&] {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            throw std::filesystem::filesystem_error("no pontic library file", path,
                                                    std::make_error_code(std::errc::no_such_file_or_directory));
        return Design().ReplacePontic(nToothNum, path.c_str());
    });
}

bool CMultipleUnit::AreNeighbourCopingsDefinedForPontic(int nToothNum)
{
    return Framed(Named("AreNeighbourCopingsDefinedForPontic", nToothNum),
                  [&] { return Manager().AreNeighbourCopingsDefinedForPontic(nToothNum); });
}

bool CMultipleUnit::IsLastStrengthRatioAdequate()
{
    return Framed(Named("IsLastStrengthRatioAdequate"), [&] { return Design().IsLastStrengthRatioAdequate(); });
}

bool CMultipleUnit::RidgeLapPontic(int nToothNum, float fSignedDistance)
{
    return Framed(Named("RidgeLapPontic", nToothNum, fSignedDistance),
                  [&] { return Manager().RidgeLapPontic(nToothNum, fSignedDistance); });
}

void CMultipleUnit::SetPartitionSetVisibility(bool bShow)
{
    Framed(Named("SetPartitionSetVisibility", bShow), [&] { Manager().SetPartitionSetVisibility(bShow); });
}

bool CMultipleUnit::EnableEditOnPartitionSet()
{
    return Framed(m_class + "::EnableEditOnPartitionSet", [&] { return Design().EnableEditOnPartitionSet(); });
}

bool CMultipleUnit::CanGenerateAnatomicalPontic(int nToothNum)
{
    return Framed(Named("CanGenerateAnatomicalPontic", nToothNum),
                  [&] { return Design().CanGenerateAnatomicalPontic(nToothNum); });
}

bool CMultipleUnit::GenerateAnatomicalPontic(int nToothNum)
{
    return Framed(Named("GenerateAnatomicalPontic", nToothNum),
                  [&] { return Design().GenerateAnatomicalPontic(nToothNum); });
}

void CMultipleUnit::PlaceAllAnatomicalSurfaces()
{
    Framed(Named("PlaceAllAnatomicalSurfaces"), [&] { Manager().PlaceAllAnatomicalSurfaces(); });
}

} // namespace RuraraZuvoda::Obscure
