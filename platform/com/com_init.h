// Stand-in for COM start-up (CoInitialize, CoInitializeEx, CoUninitialize, CoInitializeSecurity).
// Nothing needs setting up here: the calls succeed and count per thread; tests inject failures.
#pragma once
#include <cstdint>

#define PLATFORM_COM_API __attribute__((visibility("default")))

namespace platform::com {

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1; // already initialised on this thread
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT RPC_E_TOO_LATE = static_cast<HRESULT>(0x80010119u);

constexpr uint32_t COINIT_MULTITHREADED = 0x0u;
constexpr uint32_t COINIT_APARTMENTTHREADED = 0x2u;
constexpr uint32_t RPC_C_AUTHN_LEVEL_DEFAULT = 0u;
constexpr uint32_t RPC_C_IMP_LEVEL_IMPERSONATE = 3u;
constexpr uint32_t EOAC_NONE = 0u;

constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }

PLATFORM_COM_API HRESULT CoInitialize(void* reserved);
PLATFORM_COM_API HRESULT CoInitializeEx(void* reserved, uint32_t model);
// Balances one successful initialisation of the calling thread; nothing when there is none.
PLATFORM_COM_API void CoUninitialize();
// Once per process; a second call gives RPC_E_TOO_LATE. authServices -1 lets COM choose.
PLATFORM_COM_API HRESULT CoInitializeSecurity(const void* descriptor, int32_t authServices, uint32_t authnLevel,
                                              uint32_t impLevel, uint32_t capabilities);

// Initialisations of the calling thread not yet balanced.
PLATFORM_COM_API int InitCount();

} // namespace platform::com

namespace platform::test {

// The next CoInitialize/CoInitializeEx (any thread) returns the code instead of succeeding.
PLATFORM_COM_API void FailNextCoInitialize(platform::com::HRESULT code);
// The next CoInitializeSecurity returns the code; ResetCoSecurity lets it be called again.
PLATFORM_COM_API void FailNextCoInitializeSecurity(platform::com::HRESULT code);
PLATFORM_COM_API void ResetCoSecurity();

} // namespace platform::test
