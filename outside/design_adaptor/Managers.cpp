#include "outside/design_adaptor/Managers.h"

#include <memory>

namespace RuraraZuvoda::Adaptor {

namespace {

std::unique_ptr<IDentalManager> g_dental;
std::unique_ptr<IZudeManager> g_zude;

} // namespace

CViewController::~CViewController() = default;

bool CViewController::CreateView(int32_t handle, const ViewRect& rect)
{
    return Run<bool>("CreateView", Args(handle, rect.left, rect.top, rect.right, rect.bottom), true);
}

IBaseManager::~IBaseManager() = default;

bool IBaseManager::ImportFinalFramework() { return Spy::Run<bool>("ImportFinalFramework", {}, false); }

bool IDentalManager::AreAllAnatomicalSurfacesPlaced()
{
    return Spy::Run<bool>("AreAllAnatomicalSurfacesPlaced", {}, false);
}

void IDentalManager::InitFullWaxup() { Spy::Run<bool>("InitFullWaxup", {}, true); }

void IDentalManager::SetToolCompensationPreference(bool on)
{
    Spy::Run<bool>("SetToolCompensationPreference", Args(on), true);
}

void IDentalManager::SetEmergenceProfileRadiusPreference(bool on)
{
    Spy::Run<bool>("SetEmergenceProfileRadiusPreference", Args(on), true);
}

void IDentalManager::SetToolCompensation(int32_t toothNumber, bool on)
{
    Spy::Run<bool>("SetToolCompensation", Args(toothNumber, on), true);
}

bool IDentalManager::IsToolCompensationOn(int32_t toothNumber)
{
    return Spy::Run<bool>("IsToolCompensationOn", Args(toothNumber), false);
}

IDentalManager* IDentalManager::FetchDentalManager()
{
    Spy::Run<bool>("FetchDentalManager", {}, true);
    if (!Spy::DentalManagerAvailable())
        return nullptr;
    if (!g_dental)
        g_dental = std::make_unique<IDentalManager>();
    return g_dental.get();
}

void IDentalManager::DeleteDentalManager()
{
    Spy::Run<bool>("DeleteDentalManager", {}, true);
    g_dental.reset();
}

IZudeManager* IZudeManager::FetchZudeManager()
{
    Spy::Run<bool>("FetchZudeManager", {}, true);
    if (!Spy::ZudeManagerAvailable())
        return nullptr;
    if (!g_zude)
        g_zude = std::make_unique<IZudeManager>();
    return g_zude.get();
}

void IZudeManager::DeleteZudeManager()
{
    Spy::Run<bool>("DeleteZudeManager", {}, true);
    g_zude.reset();
}

} // namespace RuraraZuvoda::Adaptor
