#include "RuraraZuvoda.Mixed/CRodereRAD.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
#include "outside/design_adaptor/Managers.h"

// The facade's unit, element and view operations: most pass the request to the design manager
// (fetched anew and checked on every call) or to the framework; a few add the element tables,
// counting, the element reset and the offsets.

namespace RuraraZuvoda::Mixed {

namespace rzf = Framework;
using rzf::CXception;
using Manager = Adaptor::IDentalManager;

namespace {

// Runs a manager operation in the frame of the label.
template <class F>
auto ToManager(const std::string& label, F&& call)
{
    return Framed(label, [&] { return call(TheDentalManager()); });
}

using Visibility = void (Manager::*)(bool);

// The manager's visibility operation for a front-end element; null for the elements it has none for.
Visibility VisibilityOperation(int32_t element)
{
    switch (element) {
    case 1: return &Manager::SetBiteIndexVisibility;
    case 2: return &Manager::SetConnectorVisibility;
    case 3: return &Manager::SetCopingVisibility;
    case 4: return &Manager::SetPonticVisibility;
    case 5: return &Manager::SetPreparationVisibility;
    case 6: return &Manager::SetReferenceToothVisibility;
    case 7: return &Manager::SetRidgeVisibility;
    case 8: return &Manager::SetWaxPreparationVisibility;
    case 11: return &Manager::SetFullWaxupVisibility;
    case 12: return &Manager::SetPartitionSetVisibility;
    case 15: return &Manager::SetAnatomicalPreparationVisibility;
    case 16: return &Manager::SetPonticTopVisibility;
    case 17: return &Manager::SetOuterSurfaceVisibility;
    case 18: return &Manager::SetAdditionalElementVisibility;
    case 19: return &Manager::SetFinalBridgeVisibility;
    default: return nullptr;
    }
}

// The element model's type of a front-end element, for transparency and nudging.
rzf::eElementType ElementTypeOf(eDentalElement element)
{
    switch (static_cast<int32_t>(element)) {
    case 1: return rzf::eBiteIndex;
    case 2: return rzf::eConnector;
    case 3: return rzf::eCopingOnPrep;
    case 4: return rzf::ePonticOnRidge;
    case 5: return rzf::ePrepStdTooth;
    case 6: return rzf::eReferenceElement;
    case 7: return rzf::eRidgeOrSaddle;
    case 8: return rzf::eWaxPrepOfTooth;
    case 11: return rzf::eFullWaxup;
    case 15: return rzf::eAnatomicalPrepOfTooth;
    case 16: return rzf::ePonticTopSurface;
    case 17: return rzf::eOuterSurface;
    case 19: return rzf::eFinalBridge;
    default: return rzf::eInvalidElement;
    }
}

} // namespace

// Forwarded to the manager.

void CRodereRAD::SetBackGroundColor(uint32_t TopColour, uint32_t BottomColour)
{
    ToManager(Label("CRodereRAD::SetBackGroundColor", TopColour, BottomColour),
              [&](Manager& m) { m.SetBackGroundColor(TopColour, BottomColour); });
}

bool CRodereRAD::SetStandardView(ePreDefinedView eSetView)
{
    return ToManager(Label("CRodereRAD::SetStandardView", eSetView),
                     [&](Manager& m) { return m.SetStandardView(static_cast<int32_t>(eSetView)); });
}

float CRodereRAD::CurrentFrameworkHeight()
{
    return ToManager(Label("CRodereRAD::CurrentFrameworkHeight"),
                     [](Manager& m) { return m.CurrentFrameworkHeight(); });
}

void CRodereRAD::ShowAbutmentCylinder(bool bVal)
{
    ToManager(Label("CRodereRAD::ShowAbutmentCylinder", bVal), [&](Manager& m) { m.ShowAbutmentCylinder(bVal); });
}

#define RZMX_TOOTH_QUESTION(Name)                                                                                \
    bool CRodereRAD::Name(int nToothNum)                                                                         \
    {                                                                                                            \
        return ToManager(Label("CRodereRAD::" #Name, nToothNum), [&](Manager& m) { return m.Name(nToothNum); }); \
    }

RZMX_TOOTH_QUESTION(IsPrepCopingTooth)
RZMX_TOOTH_QUESTION(IsRidgePonticTooth)
RZMX_TOOTH_QUESTION(IsCopingGenerated)
RZMX_TOOTH_QUESTION(IsPonticGenerated)
RZMX_TOOTH_QUESTION(IsAnatomicalTooth)
RZMX_TOOTH_QUESTION(RejectAnatomicalCoreUnit)
RZMX_TOOTH_QUESTION(IsPartitionWaxupDefined)
RZMX_TOOTH_QUESTION(ExecutePartitionSet)
RZMX_TOOTH_QUESTION(IsPartitionSetLockedForTooth)
RZMX_TOOTH_QUESTION(GenerateWaxPrepForFullWaxup)
RZMX_TOOTH_QUESTION(GeneratePonticTopForFullWaxups)
RZMX_TOOTH_QUESTION(GeneratePontic)
RZMX_TOOTH_QUESTION(GenerateCustomWaxAbutment)
RZMX_TOOTH_QUESTION(RejectCustomWaxAbutment)
RZMX_TOOTH_QUESTION(AutoGenerateCustAbutmentSecML)

#undef RZMX_TOOTH_QUESTION

bool CRodereRAD::IsAnyAnatomicalSurfacePlaced()
{
    return ToManager(Label("CRodereRAD::IsAnyAnatomicalSurfacePlaced"),
                     [](Manager& m) { return m.IsAnyAnatomicalSurfacePlaced(); });
}

// The front end locks and unlocks with notification; applying a meta file does so without.
void CRodereRAD::LockPartitionSetForTooth(int nToothNum)
{
    ToManager(Label("CRodereRAD::LockPartitionSetForTooth", nToothNum),
              [&](Manager& m) { m.LockPartitionSetForTooth(nToothNum, true); });
}

void CRodereRAD::UnLockPartitionSetForTooth(int nToothNum)
{
    ToManager(Label("CRodereRAD::UnLockPartitionSetForTooth", nToothNum),
              [&](Manager& m) { m.UnLockPartitionSetForTooth(nToothNum, true); });
}

void CRodereRAD::SwitchPlatform(int nToothNum, float fReductionLength)
{
    ToManager(Label("CRodereRAD::SwitchPlatform", nToothNum, fReductionLength),
              [&](Manager& m) { m.SwitchPlatform(nToothNum, fReductionLength); });
}

void CRodereRAD::SetEmergenceLength(int nToothNum, float fLength)
{
    ToManager(Label("CRodereRAD::SetEmergenceLength", nToothNum, fLength),
              [&](Manager& m) { m.SetEmergenceLength(nToothNum, fLength); });
}

// Asked of the framework.

bool CRodereRAD::IsFinalFrameworkGenerated()
{
    return Framed(Label("CRodereRAD::IsFinalFrameworkGenerated"), [&] {
        CXception::NullPtrCheckException(m_pDF);
        return m_pDF->IsFinalFrameworkGenerated();
    });
}

bool CRodereRAD::HasAnatomicalTooth()
{
    return Framed(Label("CRodereRAD::HasAnatomicalTooth"), [&] {
        CXception::NullPtrCheckException(m_pDF);
        return m_pDF->HasAnatomicalTooth();
    });
}

int CRodereRAD::GetRefTeethCount()
{
    return Framed(Label("CRodereRAD::GetRefTeethCount"), [&] {
        CXception::NullPtrCheckException(m_pDF);
        return static_cast<int>(m_pDF->GetNumOfRefTeeth());
    });
}

// With logic of their own.

void CRodereRAD::SetVisibility(eDentalElement eElement, bool bVal)
{
    Framed(Label("CRodereRAD::SetVisibility", eElement, bVal), [&] {
        if (!m_bFrameworkDefined || static_cast<int32_t>(eElement) == 0)
            return;
        if (const Visibility operation = VisibilityOperation(static_cast<int32_t>(eElement)))
            (TheDentalManager().*operation)(bVal);
        if (m_Framework && m_Framework->OnVisibilityChanged)
            m_Framework->OnVisibilityChanged(eElement, bVal);
    });
}

void CRodereRAD::SetElementTransparency(eDentalElement eElement, bool bTransparent)
{
    Framed(Label("CRodereRAD::SetElementTransparency", eElement, bTransparent), [&] {
        if (!m_bFrameworkDefined)
            throw CXception(rzf::eInvalidFramework);
        TheDentalManager().SetElementTransparency(ElementTypeOf(eElement).ToInt(), bTransparent);
    });
}

void CRodereRAD::NudgeElement(eDentalElement eElement, eNudgeType eType, float fStep)
{
    Framed(Label("CRodereRAD::NudgeElement", eElement, eType, fStep), [&] {
        if (!m_bFrameworkDefined)
            throw CXception(rzf::eInvalidFramework);
        TheDentalManager().NudgeElement(ElementTypeOf(eElement).ToInt(), static_cast<int32_t>(eType), fStep);
    });
}

void CRodereRAD::ResetElementPosition(eDentalElement eElement)
{
    Framed(Label("CRodereRAD::ResetElementPosition", eElement), [&] {
        FireOnOperatonStarted(Model::eOperationInProgress(14));
        if (!m_bFrameworkDefined)
            throw CXception(rzf::eInvalidFramework);
        Manager& manager = TheDentalManager();
        // Only the bite index can go back to where it was read.
        if (static_cast<int32_t>(eElement) != 1)
            throw CXception(rzf::eToDoFeature);
        CXception::NullPtrCheckException(m_Framework.get());
        const int32_t factor = Model::Settings::FetchSettingsFromXML(*m_Framework).DecimationSettings.BiteIndxDecFactor;
        manager.ResetElementPosition(rzf::eElementType(rzf::eBiteIndex).ToInt(), factor);
        FireOnRefreshRequired();
        FireOnOperatonEnded();
    });
}

void CRodereRAD::SetVerticalOffset(int nToothNum, float fOffset)
{
    Framed(Label("CRodereRAD::SetVerticalOffset", nToothNum, fOffset), [&] {
        FireOnOperatonStarted(Model::eOperationInProgress(15));
        TheDentalManager().SetVerticalOffset(nToothNum, fOffset);
        FireOnOperatonEnded();
        FireOnRefreshRequired();
    });
}

void CRodereRAD::RegenerateMarginLines(int nToothNum)
{
    Framed("CRodereRAD::RegenerateMarginLines()", [&] {
        TheDentalManager().RegenerateMarginLines(nToothNum);
        FireOnRefreshRequired();
    });
}

float CRodereRAD::PopulateAccessRadius(int nToothNum)
{
    return Framed(Label("CRodereRAD::PopulateAccessRadius", nToothNum), [&] {
        Manager& manager = TheDentalManager();
        if (!m_Framework || !m_Framework->Units)
            return 0.0f;
        for (const Model::Unit& unit : *m_Framework->Units)
            if (unit.ToothNumber == nToothNum) {
                const auto radius = static_cast<float>(static_cast<double>(unit.AccessHoleDiameter) * 0.5);
                manager.SetAccessRadius(nToothNum, radius);
                return radius;
            }
        return 0.0f;
    });
}

bool CRodereRAD::OffsetUnit(int nToothNum, float fFactor)
{
    return Framed(Label("CRodereRAD::OffsetUnit", nToothNum, fFactor), [&] {
        if (!rzf::ITooth::IsValidToothNum(nToothNum))
            return false;
        CXception::NullPtrCheckException(m_pDF);
        CXception::NullPtrCheckException(m_pDF->GetTooth(nToothNum));
        return TheDentalManager().OffsetUnit(nToothNum, fFactor);
    });
}

float CRodereRAD::GetReductionOnUnit(int nToothNum)
{
    return Framed(Label("CRodereRAD::GetReductionOnUnit", nToothNum), [] { return 0.0f; });
}

namespace {

template <class P>
int CountTeeth(rzf::IDentalFramework* framework, P&& counts)
{
    CXception::NullPtrCheckException(framework);
    int n = 0;
    for (rzf::ITooth* tooth = framework->GetFirstTooth(); tooth; tooth = tooth->GetNextTooth(true))
        n += counts(*tooth) ? 1 : 0;
    return n;
}

} // namespace

int CRodereRAD::GetPrepTeethCount()
{
    return Framed("CRodereRAD::GetPrepTeethCout()",
                  [&] { return CountTeeth(m_pDF, [](const rzf::ITooth& t) { return t.IsPrepCopingTooth(); }); });
}

int CRodereRAD::GetPonticTeethCount()
{
    return Framed(Label("CRodereRAD::GetPonticTeethCount"),
                  [&] { return CountTeeth(m_pDF, [](const rzf::ITooth& t) { return t.IsRidgePonticTooth(); }); });
}

bool CRodereRAD::IsAnyOuterSurfacePresent()
{
    return Framed(Label("CRodereRAD::IsAnyOuterSurfacePresent"), [&] {
        CXception::NullPtrCheckException(m_pDF);
        rzf::ITooth* tooth = m_pDF->GetFirstTooth();
        CXception::NullPtrCheckException(tooth);
        for (; tooth; tooth = tooth->GetNextTooth(true))
            if (const rzf::IElement* outer = tooth->GetOuterSurface(); outer && outer->IsDefined())
                return true;
        return false;
    });
}

bool CRodereRAD::IsCollarDefined(int nToothNum)
{
    return Framed(Label("CRodereRAD::IsCollarDefined", nToothNum), [&] {
        CXception::NullPtrCheckException(m_pDF);
        rzf::ITooth* tooth = m_pDF->GetTooth(nToothNum);
        CXception::NullPtrCheckException(tooth);
        rzf::IMarginLine* margin = tooth->GetMarginLine();
        CXception::NullPtrCheckException(margin);
        return margin->IsCollarDefined();
    });
}

bool CRodereRAD::IsPartitionSetDefined()
{
    return Framed("CRodereRAD::IsPartitionSetDefined", [&] {
        CXception::NullPtrCheckException(m_pDF);
        if (!m_pDF->IsFullWaxupPresent())
            return false;
        rzf::IFullWaxup* waxup = m_pDF->GetFullWaxup();
        CXception::NullPtrCheckException(waxup);
        const rzf::IElement* set = waxup->GetPartitionSet();
        return set && set->IsDefined();
    });
}

bool CRodereRAD::GeneratePartitionSet()
{
    return Framed("CRodereRAD::GeneratePartitionSet", [&] {
        CXception::NullPtrCheckException(m_pDF);
        CXception::ThrowInvalidSituation(!m_pDF->IsFullWaxupPresent());
        return TheDentalManager().GeneratePartitionSet();
    });
}

} // namespace RuraraZuvoda::Mixed
