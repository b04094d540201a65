#include "RuraraZuvoda.Mixed/CElementProcess.h"

#include "RuraraZuvoda.Mixed/CallFrame.h"
#include "RuraraZuvoda.Mixed/DesignManagers.h"
#include "RuraraZuvoda.Mixed/ProcessFactories.h"
#include "outside/design_adaptor/Managers.h"

namespace RuraraZuvoda::Obscure {

using namespace RuraraZuvoda::Mixed;

void CElementProcess::Register()
{
    SetElementProcessFactory(
        [] { return std::static_pointer_cast<IElementProcess>(std::make_shared<CElementProcess>()); });
}

// Registered when the library is loaded.
[[maybe_unused]] static const bool g_elementRegistered = (CElementProcess::Register(), true);

CElementProcess::CElementProcess() : CViewProcess("CElementProcess")
{
    Framed("CElementProcess::CElementProcess()", [&] { Init(); });
}

CElementProcess::~CElementProcess()
{
    Model::APILogger::Log("CElementProcess::~CElementProcess()");
    Clear();
}

void CElementProcess::Init()
{
    Framed(Named("Init"), [&] { m_pDesign = TheDentalManager().GetElementDesign(); });
}

void CElementProcess::Invalidate()
{
    Framed(Named("Invalidate"), [] {});
}

bool CElementProcess::SetMeasurementGrid(eGridState eState)
{
    return Framed(Named("SetMeasurementGrid", eState), [] { return false; });
}

#define RZMX_ELEMENT_FALSE(Name)                           \
    bool CElementProcess::Name()                           \
    {                                                      \
        return Framed(Named(#Name), [] { return false; }); \
    }

RZMX_ELEMENT_FALSE(EnableClippingPlane)
RZMX_ELEMENT_FALSE(CanPerformUndo)
RZMX_ELEMENT_FALSE(CanPerformRedo)
RZMX_ELEMENT_FALSE(PerformUndo)
RZMX_ELEMENT_FALSE(PerformRedo)
RZMX_ELEMENT_FALSE(ClearUndoRedoStacks)

#undef RZMX_ELEMENT_FALSE

} // namespace RuraraZuvoda::Obscure
