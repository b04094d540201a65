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

int CRodereRAD::GetNextIncompletePrepToothNum(int nToothNum)
{
    return Pending<int>(Label("CRodereRAD::GetNextIncompletePrepToothNum", nToothNum));
}

int CRodereRAD::GetFirstIncompletePrepToothNum() { return Pending<int>("CRodereRAD::GetFirstIncompletePrepToothNum"); }

} // namespace RuraraZuvoda::Mixed
