#include "RuraraZuvoda.Mixed/CRodereRAD.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
#include "outside/design_adaptor/Managers.h"
#include "outside/design_model/Files.h"

// Design options and preferences: the options file goes into the element model's options
// singleton when a case opens, and each preference the user changes goes back into the file.
// The file is read again before every write and only the changed field is replaced, so what the
// front end changed in the meantime stays.

namespace RuraraZuvoda::Mixed {

namespace rzf = Framework;

namespace {

// Re-reads the options file and writes it back with one field changed; no file, no write.
template <class F>
void RewriteOptionsFile(F&& change)
{
    const std::shared_ptr<Model::DezidaOptionsFile> file = Model::FileReaderWriter::ReadDezidaOptionsFile();
    if (!file)
        return;
    change(*file);
    Model::FileReaderWriter::WriteDezidaOptionsFile(*file);
}

} // namespace

void CRodereRAD::InitDezidaOptions()
{
    m_pDezidaOptions = rzf::DezidaOptions::InitDezidaOptions();
    const std::shared_ptr<Model::DezidaOptionsFile> file = Model::FileReaderWriter::ReadDezidaOptionsFile();
    if (!file)
        return;
    rzf::DezidaOptions& o = *m_pDezidaOptions;
    o.SetFullWaxColor(file->RedColor, file->GreenColor, file->BlueColor);
    o.UseMarginThickening(file->AutoLocalThickeningValue);
    o.SetBalloonExtraThickness(file->ExtraThickness);
    o.SetBalloonIncludeDist(file->BaloonIncludeDistance);
    o.SetBalloonMarginIncludeDist(file->MarginIncludeDistance);
    o.SetBalloonSmoothDist(file->SmoothDistance);
    o.SetDialViewVisibility(file->IsDialViewVisible);
    o.SetVerticalOffsetDist(file->VerticalOffsetDistance);
    o.SetMarginThickness(file->MarginThickness);
    o.SetToolCompensationPreference(file->ToolCompensationPreference);
    o.SetEmergenceProfileRadiusActive(file->CollarSmoothingParameters.IsActive);
    o.SetToolCompensationLength(file->ToolCompensationLength);
    o.SetCollarSmoothingIterations(file->CollarSmoothingParameters.Iterations);
    o.SetCollarSmoothingExpansions(file->CollarSmoothingParameters.Expansion);
    o.SetCollarSmoothingExpansionDepth(file->CollarSmoothingParameters.ExpansionDepth);
    o.SetNumOfSubDivisionsForCollar(file->NumOfSubDivisionsForCollar);
}

void CRodereRAD::SetDefaultValueForEmeProfRad()
{
    Framed(Label("CRodereRAD::SetDefaultValueForEmeProfRad"), [&] {
        if (!m_pDezidaOptions)
            return;
        const bool active = m_pDezidaOptions->IsEmergenceProfileRadiusActive();
        rzf::CXception::NullPtrCheckException(m_pDF);
        rzf::ITooth* tooth = m_pDF->GetFirstTooth();
        rzf::CXception::NullPtrCheckException(tooth);
        for (; tooth; tooth = tooth->GetNextTooth(true))
            if (tooth->IsPrepCopingTooth() && !tooth->IsCustomAbutmentTooth() && tooth->GetCoping())
                tooth->GetCoping()->SetEmergenceProfileRadiusActive(active);
    });
}

void CRodereRAD::SetToolCompensationPreference(bool bIsToolCompensationOn)
{
    Framed(Label("CRodereRAD::SetToolCompensationPreference", bIsToolCompensationOn), [&] {
        TheDentalManager().SetToolCompensationPreference(bIsToolCompensationOn);
        rzf::CXception::ThrowInvalidSituation(m_pDezidaOptions == nullptr);
        m_pDezidaOptions->SetToolCompensationPreference(bIsToolCompensationOn);
        FireOnToolCompensationPreferenceChanged(bIsToolCompensationOn);
        RewriteOptionsFile([&](Model::DezidaOptionsFile& file) {
            file.ToolCompensationPreference = m_pDezidaOptions->IsToolCompensationPreferenceOn();
        });
    });
}

bool CRodereRAD::IsToolCompensationPreferenceOn()
{
    return Framed(Label("CRodereRAD::IsToolCompensationPreferenceOn"), [&] {
        rzf::CXception::ThrowInvalidSituation(m_pDezidaOptions == nullptr);
        return m_pDezidaOptions->IsToolCompensationPreferenceOn();
    });
}

void CRodereRAD::SetMarginLineEdgeThickening(bool bIsEdgeThickeningOn)
{
    Framed(Label("CRodereRAD::SetMarginLineEdgeThickening", bIsEdgeThickeningOn), [&] {
        rzf::CXception::NullPtrCheckException(m_pDezidaOptions);
        m_pDezidaOptions->UseMarginThickening(bIsEdgeThickeningOn);
        RewriteOptionsFile([&](Model::DezidaOptionsFile& file) {
            file.AutoLocalThickeningValue = m_pDezidaOptions->CanUseMarginThickening();
        });
    });
}

bool CRodereRAD::IsMarginLineEdgeThickeningOn()
{
    return Framed(Label("CRodereRAD::IsMarginLineEdgeThickeningOn"), [&] {
        rzf::CXception::NullPtrCheckException(m_pDezidaOptions);
        return m_pDezidaOptions->CanUseMarginThickening();
    });
}

void CRodereRAD::SetEmergenceProfileRadiusPreference(bool bIsEmeProfRadOn)
{
    Framed(Label("CRodereRAD::SetEmergenceProfileRadiusPreference", bIsEmeProfRadOn), [&] {
        TheDentalManager().SetEmergenceProfileRadiusPreference(bIsEmeProfRadOn);
        rzf::CXception::NullPtrCheckException(m_pDezidaOptions);
        m_pDezidaOptions->SetEmergenceProfileRadiusActive(bIsEmeProfRadOn);
        FireOnEmergenceProfRadPreferenceChanged(bIsEmeProfRadOn);
        RewriteOptionsFile([&](Model::DezidaOptionsFile& file) {
            file.CollarSmoothingParameters.IsActive = m_pDezidaOptions->IsEmergenceProfileRadiusActive();
        });
    });
}

bool CRodereRAD::IsEmergenceProfileRadiusPreferenceOn()
{
    return Framed(Label("CRodereRAD::IsEmergenceProfileRadiusPreferenceOn"), [&] {
        rzf::CXception::ThrowInvalidSituation(m_pDezidaOptions == nullptr);
        return m_pDezidaOptions->IsEmergenceProfileRadiusActive();
    });
}

void CRodereRAD::SetToolCompensation(int nToothNum, bool bIsToolCompensationOn)
{
    Framed(Label("CRodereRAD::SetToolCompensation", nToothNum, bIsToolCompensationOn),
           [&] { TheDentalManager().SetToolCompensation(nToothNum, bIsToolCompensationOn); });
}

bool CRodereRAD::IsToolCompensationOn(int nToothNum)
{
    return Framed(Label("CRodereRAD::IsToolCompensationOn()", nToothNum),
                  [&] { return TheDentalManager().IsToolCompensationOn(nToothNum); });
}

} // namespace RuraraZuvoda::Mixed
