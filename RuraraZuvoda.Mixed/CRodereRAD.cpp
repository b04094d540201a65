#include "RuraraZuvoda.Mixed/CRodereRAD.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/ProcessFactories.h"
#include "outside/design_adaptor/Managers.h"

namespace RuraraZuvoda::Mixed {

namespace rzf = Framework;

namespace {

// Made on first use: the processes register theirs while the library's statics are initialised,
// in whatever order.
MarginProcessFactory& MarginFactory()
{
    static MarginProcessFactory factory;
    return factory;
}
DesignProcessFactory& DesignFactory()
{
    static DesignProcessFactory factory;
    return factory;
}
ElementProcessFactory& ElementFactory()
{
    static ElementProcessFactory factory;
    return factory;
}

} // namespace

void SetMarginProcessFactory(MarginProcessFactory factory) { MarginFactory() = std::move(factory); }
void SetDesignProcessFactory(DesignProcessFactory factory) { DesignFactory() = std::move(factory); }
void SetElementProcessFactory(ElementProcessFactory factory) { ElementFactory() = std::move(factory); }

std::shared_ptr<CRodereRAD> CRodereRAD::m_refRodereRAD;

RodereRAD::~RodereRAD() = default;

std::shared_ptr<RodereRAD> RodereRAD::RodereRADInterface()
{
    if (!CRodereRAD::m_refRodereRAD) {
        try {
            CRodereRAD::m_refRodereRAD = std::make_shared<CRodereRAD>();
        } catch (...) {
            // No frame here, and raising events would ask for this very facade again.
            ConvertCurrentFailureSilently();
        }
    }
    return CRodereRAD::m_refRodereRAD;
}

CRodereRAD::CRodereRAD()
{
    if (rzf::IFramework::InitFramework(rzf::eStandardFramework))
        m_pDF = rzf::IDentalFramework::GetFramework();
    // Made now so that it exists; every operation fetches it again.
    Adaptor::IDentalManager::FetchDentalManager();
}

CRodereRAD::~CRodereRAD() = default;

void CRodereRAD::Dispose(bool disposing)
{
    if (disposing && m_MarginProcess)
        m_MarginProcess->RemoveAllTempFiles();
    RodereRAD::Dispose(disposing);
}

std::shared_ptr<IMarginProcess> CRodereRAD::GetMarginProcess()
{
    return Framed(Label("CRodereRAD::GetMarginProcess"), [&] {
        if (!m_MarginProcess && m_bFrameworkDefined && MarginFactory())
            m_MarginProcess = MarginFactory()();
        return m_MarginProcess;
    });
}

std::shared_ptr<IDesignProcess> CRodereRAD::GetDesignProcess()
{
    return Framed(Label("CRodereRAD::GetDesignProcess"), [&] {
        if (!m_DesignProcess && m_bFrameworkDefined && DesignFactory()) {
            rzf::CXception::NullPtrCheckException(m_pDF);
            m_DesignProcess = DesignFactory()(m_pDF->GetNumOfUnits() == 1);
        }
        return m_DesignProcess;
    });
}

std::shared_ptr<IElementProcess> CRodereRAD::GetElementProcess()
{
    return Framed(Label("CRodereRAD::GetElementProcess"), [&] {
        if (!m_ElementProcess && m_bFrameworkDefined && ElementFactory())
            m_ElementProcess = ElementFactory()();
        return m_ElementProcess;
    });
}

bool CRodereRAD::HasLoadCompleted()
{
    return Framed(Label("CRodereRAD::HasLoadCompleted"), [&] { return !m_bProcessMetaXML; });
}

void CRodereRAD::ClearRodereRAD()
{
    Framed(Label("CRodereRAD::ClearRodereRAD"), [&] {
        // Emptying the singleton may drop the last owner of this very object.
        const std::shared_ptr<CRodereRAD> keep = shared_from_this();
        Adaptor::IDentalManager::DeleteDentalManager();
        if (m_pDF) {
            rzf::IFramework::ReleaseFramework();
            m_pDF = nullptr;
        }
        if (m_pDezidaOptions) {
            rzf::DezidaOptions::ReleaseDezidaOptions();
            m_pDezidaOptions = nullptr;
        }
        if (m_refRodereRAD) {
            const std::shared_ptr<CRodereRAD> facade = std::move(m_refRodereRAD);
            m_refRodereRAD.reset();
            facade->Dispose();
        }
        if (m_MarginProcess) {
            m_MarginProcess->Dispose();
            m_MarginProcess.reset();
        }
        if (m_DesignProcess) {
            m_DesignProcess->Dispose();
            m_DesignProcess.reset();
        }
    });
}

} // namespace RuraraZuvoda::Mixed
