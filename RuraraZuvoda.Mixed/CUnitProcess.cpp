#include "RuraraZuvoda.Mixed/CUnitProcess.h"

#include "RuraraZuvoda.Mixed/CRodereRAD.h"
#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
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

bool CUnitProcessBase::EnableCopingShellMeasure()
{
    return Forward("EnableCopingShellMeasure", &rza::CDesignView::EnableCopingShellMeasure);
}

bool CUnitProcessBase::CreateFinalFramework()
{
    return Framed(Named("CreateFinalFramework"), [&] {
        rza::CDesignView& view = Design();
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
        const bool reverted = Design().RevertFinalFramework();
        OnFinalFrameworkReverted();
        return reverted;
    });
}

bool CUnitProcessBase::Select(const rzf::IElement* element)
{
    return Design().SetSelectedEntity(Required(element).GetUniqueID());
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

bool CUnitProcessBase::EnableConnectorStrength()
{
    return Framed(Named("EnableConnectorStrength"),
                  [&] { return Required(BridgeDesign()).EnableConnectorStrength(true); });
}

bool CUnitProcessBase::SelectConnector(int nToothId1, int nToothId2)
{
    return Framed(Named("SelectConnector", nToothId1, nToothId2), [&] {
        (void)BridgeDesign();
        return TheDentalManager().SelectConnector(nToothId1, nToothId2);
    });
}

bool CUnitProcessBase::ReplacePontic(int nToothNum, const std::string& path)
{
    return Framed(Named("ReplacePontic", nToothNum, path), [&] {
        rza::CFrameDesign* bridge = BridgeDesign();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            throw std::filesystem::filesystem_error("no pontic library file", path,
                                                    std::make_error_code(std::errc::no_such_file_or_directory));
        return Required(bridge).ReplacePontic(nToothNum, path.c_str());
    });
}

bool CUnitProcessBase::AreNeighbourCopingsDefinedForPontic(int nToothNum)
{
    return Framed(Named("AreNeighbourCopingsDefinedForPontic", nToothNum), [&] {
        (void)BridgeDesign();
        return TheDentalManager().AreNeighbourCopingsDefinedForPontic(nToothNum);
    });
}

bool CUnitProcessBase::RidgeLapPontic(int nToothNum, float fSignedDistance)
{
    return Framed(Named("RidgeLapPontic", nToothNum, fSignedDistance), [&] {
        (void)BridgeDesign();
        return TheDentalManager().RidgeLapPontic(nToothNum, fSignedDistance);
    });
}

void CUnitProcessBase::SetPartitionSetVisibility(bool bShow)
{
    Framed(Named("SetPartitionSetVisibility", bShow), [&] {
        (void)BridgeDesign();
        TheDentalManager().SetPartitionSetVisibility(bShow);
    });
}

// Labelled without "()".
bool CUnitProcessBase::EnableEditOnPartitionSet()
{
    return Framed(std::string(m_class) + "::EnableEditOnPartitionSet",
                  [&] { return Required(BridgeDesign()).EnableEditOnPartitionSet(); });
}

bool CUnitProcessBase::GenerateAnatomicalPontic(int nToothNum)
{
    return Framed(Named("GenerateAnatomicalPontic", nToothNum),
                  [&] { return Required(BridgeDesign()).GenerateAnatomicalPontic(nToothNum); });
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
    Framed(Named("Init"), [&] { m_pDesign = TheDentalManager().GetUnitDesign(); });
}

rza::CUnitDesign& CSingleUnit::UnitDesign() const { return static_cast<rza::CUnitDesign&>(Design()); }

rza::CFrameDesign* CSingleUnit::BridgeDesign() { RefuseOnSingleUnit(); }

bool CSingleUnit::CanCreateFinalFramework()
{
    rza::IDentalManager& manager = TheDentalManager();
    return manager.IsMarginProcessComplete(Required(DentalFramework().GetFirstTooth()).GetToothNum());
}

bool CSingleUnit::EnableTransformationMode()
{
    return Framed(Named("EnableTransformationMode"), [&] {
        if (!DentalFramework().HasAnatomicalTooth())
            RefuseOnSingleUnit();
        return Design().EnableTransformationMode();
    });
}

bool CSingleUnit::SelectEntity(eDentalElement entityType, int nToothNum)
{
    return Framed(Named("SelectEntity", entityType, nToothNum), [&] {
        Design();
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
    Framed(Named("PlaceAllAnatomicalSurfaces"), [&] { UnitDesign().PlaceAllAnatomicalSurfaces(); });
}

bool CSingleUnit::CanGenerateAnatomicalPontic(int)
{
    return Framed(std::string(m_class) + "::CanGenerateAnatomicalPontic", []() -> bool { RefuseOnSingleUnit(); });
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
    Framed(Named("Init"), [&] { m_pDesign = TheDentalManager().GetFrameDesign(); });
}

rza::CFrameDesign& CMultipleUnit::FrameDesign() const { return static_cast<rza::CFrameDesign&>(Design()); }

rza::CFrameDesign* CMultipleUnit::BridgeDesign() { return static_cast<rza::CFrameDesign*>(m_pDesign); }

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

bool CMultipleUnit::IsLastStrengthRatioAdequate()
{
    return Framed(Named("IsLastStrengthRatioAdequate"), [&] { return FrameDesign().IsLastStrengthRatioAdequate(); });
}

bool CMultipleUnit::CanGenerateAnatomicalPontic(int nToothNum)
{
    return Framed(Named("CanGenerateAnatomicalPontic", nToothNum),
                  [&] { return FrameDesign().CanGenerateAnatomicalPontic(nToothNum); });
}

void CMultipleUnit::PlaceAllAnatomicalSurfaces()
{
    Framed(Named("PlaceAllAnatomicalSurfaces"), [&] { TheDentalManager().PlaceAllAnatomicalSurfaces(); });
}

} // namespace RuraraZuvoda::Obscure
