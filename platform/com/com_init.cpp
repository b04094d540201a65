#include "platform/com/com_init.h"

#include <atomic>

namespace platform::com {

namespace {

thread_local int t_initCount = 0;
std::atomic<HRESULT> g_failInit{S_OK};
std::atomic<HRESULT> g_failSecurity{S_OK};
std::atomic<bool> g_securitySet{false};

} // namespace

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(void*, uint32_t)
{
    const HRESULT injected = g_failInit.exchange(S_OK);
    if (!Succeeded(injected))
        return injected;
    return t_initCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (t_initCount > 0)
        --t_initCount;
}

HRESULT CoInitializeSecurity(const void*, int32_t, uint32_t, uint32_t, uint32_t)
{
    const HRESULT injected = g_failSecurity.exchange(S_OK);
    if (!Succeeded(injected))
        return injected;
    return g_securitySet.exchange(true) ? RPC_E_TOO_LATE : S_OK;
}

int InitCount() { return t_initCount; }

} // namespace platform::com

namespace platform::test {

void FailNextCoInitialize(platform::com::HRESULT code) { platform::com::g_failInit.store(code); }

void FailNextCoInitializeSecurity(platform::com::HRESULT code) { platform::com::g_failSecurity.store(code); }

void ResetCoSecurity() { platform::com::g_securitySet.store(false); }

} // namespace platform::test
