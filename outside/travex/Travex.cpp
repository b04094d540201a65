/*
 * Holds the process-wide controller pointer and the machine's configuration behind static
 * functions. The pointer is not owned: SetInstance swaps it without deleting the former one, and
 * GetInstance gives null until one is set. Set replaces the five configuration values under one
 * lock.
 */
#include "outside/travex/Travex.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<ITravex*> g_instance{nullptr};

struct Configuration {
    std::mutex mutex;
    std::wstring scannerName = L"Simulated scanner";
    double safeZ = 60, bottomZ = 0, frontY = 0, backY = 100;
};

Configuration& Config()
{
    static Configuration c;
    return c;
}

// The member pointer picks the field, so the four numeric getters share one locked read. Config
// takes no lock itself, which lets it be called here with the mutex held.
double Read(double Configuration::*field)
{
    std::lock_guard lock(Config().mutex);
    return Config().*field;
}

} // namespace

ITravex* CTravexFactory::GetInstance() { return g_instance.load(); }
void CTravexFactory::SetInstance(ITravex* instance) { g_instance.store(instance); }

const wchar_t* CTravexConfiguration::GetScannerName()
{
    std::lock_guard lock(Config().mutex);
    return Config().scannerName.c_str();
}
double CTravexConfiguration::GetSafeZ() { return Read(&Configuration::safeZ); }
double CTravexConfiguration::GetBottomZ() { return Read(&Configuration::bottomZ); }
double CTravexConfiguration::GetFrontY() { return Read(&Configuration::frontY); }
double CTravexConfiguration::GetBackY() { return Read(&Configuration::backY); }

void CTravexConfiguration::Set(const std::wstring& scannerName, double safeZ, double bottomZ, double frontY,
                               double backY)
{
    std::lock_guard lock(Config().mutex);
    Config().scannerName = scannerName;
    Config().safeZ = safeZ;
    Config().bottomZ = bottomZ;
    Config().frontY = frontY;
    Config().backY = backY;
}
