#include "RuraraZuvoda.Mixed/CElementProcess.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/ProcessFactories.h"
#include "outside/design_adaptor/Managers.h"

namespace RuraraZuvoda::Obscure {

using namespace RuraraZuvoda::Mixed;

using Framework::CXception;

void CElementProcess::Register()
{
    SetElementProcessFactory([] { return std::static_pointer_cast<IElementProcess>(std::make_shared<CElementProcess>()); });
}

// Registered when the library is loaded.
[[maybe_unused]] static const bool g_elementRegistered = (CElementProcess::Register(), true);

CElementProcess::CElementProcess()
{
    Framed("CElementProcess::CElementProcess()", [&] { Init(); });
}

CElementProcess::~CElementProcess()
{
    Model::APILogger::Log("CElementProcess::~CElementProcess()");
    Clear();
}

void CElementProcess::Dispose(bool disposing)
{
    if (disposing)
        Clear();
    IElementProcess::Dispose(disposing);
}

void CElementProcess::Init()
{
    Framed(Label("CElementProcess::Init"), [&] {
        Adaptor::IDentalManager* manager = Adaptor::IDentalManager::FetchDentalManager();
        CXception::NullPtrCheckException(manager);
        m_pDesign = manager->GetElementDesign();
    });
}

void CElementProcess::Clear() { m_pDesign = nullptr; }

void CElementProcess::InitializeView(std::shared_ptr<ViewHost> controlParent)
{
    Framed(Label("CElementProcess::InitializeView", controlParent ? "ViewHost" : ""), [&] {
        CXception::NullPtrCheckException(controlParent.get());
        CXception::NullPtrCheckException(m_pDesign);
        m_container = controlParent;
        Adaptor::ViewRect rect;
        rect.right = controlParent->Width;
        rect.bottom = controlParent->Bottom();
        (void)m_pDesign->CreateView(controlParent->Handle, rect);
    });
}

bool CElementProcess::IsActiveProcess()
{
    return Framed(Label("CElementProcess::IsActiveProcess"), [&] { return m_pDesign && m_pDesign->IsActiveView(); });
}

void CElementProcess::Resize(int width, int height)
{
    Framed(Label("CElementProcess::Resize", width, height), [&] {
        CXception::NullPtrCheckException(m_pDesign);
        m_pDesign->ResizeView(width, height);
    });
}

void CElementProcess::Invalidate()
{
    Framed(Label("CElementProcess::Invalidate"), [] {});
}

bool CElementProcess::SetMeasurementGrid(eGridState eState)
{
    return Framed(Label("CElementProcess::SetMeasurementGrid", eState), [] { return false; });
}

#define RZMX_ELEMENT_FALSE(Name)                                                                                  \
    bool CElementProcess::Name() { return Framed(Label("CElementProcess::" #Name), [] { return false; }); }

RZMX_ELEMENT_FALSE(EnableClippingPlane)
RZMX_ELEMENT_FALSE(CanPerformUndo)
RZMX_ELEMENT_FALSE(CanPerformRedo)
RZMX_ELEMENT_FALSE(PerformUndo)
RZMX_ELEMENT_FALSE(PerformRedo)
RZMX_ELEMENT_FALSE(ClearUndoRedoStacks)

#undef RZMX_ELEMENT_FALSE

} // namespace RuraraZuvoda::Obscure
