#include "RuraraZuvoda.Mixed/CRodereRAD.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"

// Operations whose parts are still to come: each logs its label and fails with eToDoFeature
// through the frame, so the front end sees the usual failure path.

namespace RuraraZuvoda::Mixed {

namespace {

template <class R> R Pending(const std::string& label)
{
    return Framed(label, []() -> R { throw DezidaException(eExceptionReason::eToDoFeature); });
}

} // namespace


void CRodereRAD::SetBackGroundColor(uint32_t TopColour, uint32_t BottomColour)
{
    return Pending<void>(Label("CRodereRAD::SetBackGroundColor", TopColour, BottomColour));
}


int CRodereRAD::GetPrepTeethCount() { return Pending<int>("CRodereRAD::GetPrepTeethCout()"); }

int CRodereRAD::GetRefTeethCount() { return Pending<int>(Label("CRodereRAD::GetRefTeethCount")); }

int CRodereRAD::GetPonticTeethCount() { return Pending<int>(Label("CRodereRAD::GetPonticTeethCount")); }

float CRodereRAD::CurrentFrameworkHeight() { return Pending<float>(Label("CRodereRAD::CurrentFrameworkHeight")); }

eISTProcess CRodereRAD::SuggestProcess(int& nToothNum)
{
    return Pending<eISTProcess>(Label("CRodereRAD::SuggestProcess", nToothNum));
}

bool CRodereRAD::ActivateMarginProcess(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::ActivateMarginProcess", nToothNum));
}

bool CRodereRAD::IsEachMarginProcessComplete()
{
    return Pending<bool>(Label("CRodereRAD::IsEachMarginProcessComplete"));
}

bool CRodereRAD::ActivateDesignProcess() { return Pending<bool>(Label("CRodereRAD::ActivateDesignProcess")); }

bool CRodereRAD::ActivateElementProcess(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::ActivateElementProcess", nToothNum));
}

bool CRodereRAD::SaveFramework() { return Pending<bool>(Label("CRodereRAD::SaveFramework")); }

bool CRodereRAD::SaveCurrentPonticAsCustomPontic(int nToothNum, const std::string& stringFullVuvPath)
{
    return Pending<bool>(Label("CRodereRAD::SaveCurrentPonticAsCustomPontic", nToothNum, stringFullVuvPath));
}

bool CRodereRAD::IsMarginProcessComplete(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::IsMarginProcessComplete", nToothNum));
}

bool CRodereRAD::IsFinalFrameworkGenerated() { return Pending<bool>(Label("CRodereRAD::IsFinalFrameworkGenerated")); }

bool CRodereRAD::IsPartitionWaxupDefined(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::IsPartitionWaxupDefined", nToothNum));
}

void CRodereRAD::LockPartitionSetForTooth(int nToothNum)
{
    return Pending<void>(Label("CRodereRAD::LockPartitionSetForTooth", nToothNum));
}

void CRodereRAD::UnLockPartitionSetForTooth(int nToothNum)
{
    return Pending<void>(Label("CRodereRAD::UnLockPartitionSetForTooth", nToothNum));
}

bool CRodereRAD::IsPartitionSetLockedForTooth(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::IsPartitionSetLockedForTooth", nToothNum));
}

bool CRodereRAD::IsPrepCopingTooth(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::IsPrepCopingTooth", nToothNum));
}

bool CRodereRAD::IsRidgePonticTooth(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::IsRidgePonticTooth", nToothNum));
}

bool CRodereRAD::IsCopingGenerated(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::IsCopingGenerated", nToothNum));
}

bool CRodereRAD::IsPonticGenerated(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::IsPonticGenerated", nToothNum));
}

bool CRodereRAD::IsAnyOuterSurfacePresent() { return Pending<bool>(Label("CRodereRAD::IsAnyOuterSurfacePresent")); }

void CRodereRAD::SetVisibility(eDentalElement eElement, bool bVal)
{
    return Pending<void>(Label("CRodereRAD::SetVisibility", eElement, bVal));
}

void CRodereRAD::ShowAbutmentCylinder(bool bVal)
{
    return Pending<void>(Label("CRodereRAD::ShowAbutmentCylinder", bVal));
}

void CRodereRAD::SetElementTransparency(eDentalElement eElement, bool bTransparent)
{
    return Pending<void>(Label("CRodereRAD::SetElementTransparency", eElement, bTransparent));
}

bool CRodereRAD::SetStandardView(ePreDefinedView eSetView)
{
    return Pending<bool>(Label("CRodereRAD::SetStandardView", eSetView));
}

bool CRodereRAD::ExecutePartitionSet(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::ExecutePartitionSet", nToothNum));
}

bool CRodereRAD::OffsetUnit(int nToothNum, float fFactor)
{
    return Pending<bool>(Label("CRodereRAD::OffsetUnit", nToothNum, fFactor));
}

float CRodereRAD::GetReductionOnUnit(int nToothNum)
{
    return Pending<float>(Label("CRodereRAD::GetReductionOnUnit", nToothNum));
}

bool CRodereRAD::IsCollarDefined(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::IsCollarDefined", nToothNum));
}

bool CRodereRAD::RejectAnatomicalCoreUnit(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::RejectAnatomicalCoreUnit", nToothNum));
}

bool CRodereRAD::IsAnatomicalTooth(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::IsAnatomicalTooth", nToothNum));
}

bool CRodereRAD::HasAnatomicalTooth() { return Pending<bool>(Label("CRodereRAD::HasAnatomicalTooth")); }

bool CRodereRAD::IsAnyAnatomicalSurfacePlaced()
{
    return Pending<bool>(Label("CRodereRAD::IsAnyAnatomicalSurfacePlaced"));
}

int CRodereRAD::GetNextIncompletePrepToothNum(int nToothNum)
{
    return Pending<int>(Label("CRodereRAD::GetNextIncompletePrepToothNum", nToothNum));
}

int CRodereRAD::GetFirstIncompletePrepToothNum() { return Pending<int>("CRodereRAD::GetFirstIncompletePrepToothNum"); }

bool CRodereRAD::GenerateWaxPrepForFullWaxup(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::GenerateWaxPrepForFullWaxup", nToothNum));
}

bool CRodereRAD::GeneratePonticTopForFullWaxups(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::GeneratePonticTopForFullWaxups", nToothNum));
}

bool CRodereRAD::IsPartitionSetDefined() { return Pending<bool>("CRodereRAD::IsPartitionSetDefined"); }

bool CRodereRAD::GeneratePartitionSet() { return Pending<bool>("CRodereRAD::GeneratePartitionSet"); }

bool CRodereRAD::GeneratePontic(int nToothNum) { return Pending<bool>(Label("CRodereRAD::GeneratePontic", nToothNum)); }

void CRodereRAD::NudgeElement(eDentalElement eElement, eNudgeType eType, float fStep)
{
    return Pending<void>(Label("CRodereRAD::NudgeElement", eElement, eType, fStep));
}

void CRodereRAD::ResetElementPosition(eDentalElement eElement)
{
    return Pending<void>(Label("CRodereRAD::ResetElementPosition", eElement));
}

bool CRodereRAD::GenerateCustomWaxAbutment(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::GenerateCustomWaxAbutment", nToothNum));
}

bool CRodereRAD::RejectCustomWaxAbutment(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::RejectCustomWaxAbutment", nToothNum));
}

void CRodereRAD::SwitchPlatform(int nToothNum, float fReductionLength)
{
    return Pending<void>(Label("CRodereRAD::SwitchPlatform", nToothNum, fReductionLength));
}

void CRodereRAD::SetVerticalOffset(int nToothNum, float fOffset)
{
    return Pending<void>(Label("CRodereRAD::SetVerticalOffset", nToothNum, fOffset));
}

void CRodereRAD::SetEmergenceLength(int nToothNum, float fLength)
{
    return Pending<void>(Label("CRodereRAD::SetEmergenceLength", nToothNum, fLength));
}

bool CRodereRAD::AutoGenerateCustAbutmentSecML(int nToothNum)
{
    return Pending<bool>(Label("CRodereRAD::AutoGenerateCustAbutmentSecML", nToothNum));
}









void CRodereRAD::RegenerateMarginLines(int) { return Pending<void>("CRodereRAD::RegenerateMarginLines()"); }

float CRodereRAD::PopulateAccessRadius(int nToothNum)
{
    return Pending<float>(Label("CRodereRAD::PopulateAccessRadius", nToothNum));
}

} // namespace RuraraZuvoda::Mixed
