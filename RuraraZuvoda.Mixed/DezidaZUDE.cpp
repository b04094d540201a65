#include "RuraraZuvoda.Mixed/DezidaZUDE.h"

namespace RuraraZuvoda::Mixed {

namespace {

DezidaZUDE::Factory g_factory;

} // namespace

DezidaZUDE::~DezidaZUDE() = default;

std::shared_ptr<DezidaZUDE>& DezidaZUDE::Instance()
{
    static std::shared_ptr<DezidaZUDE> instance;
    return instance;
}

std::shared_ptr<DezidaZUDE> DezidaZUDE::DezidaZUDEInterface()
{
    std::shared_ptr<DezidaZUDE>& instance = Instance();
    if (!instance && g_factory)
        instance = g_factory();
    return instance;
}

void DezidaZUDE::SetInterfaceFactory(Factory factory) { g_factory = std::move(factory); }

} // namespace RuraraZuvoda::Mixed
