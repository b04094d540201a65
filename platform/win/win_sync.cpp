#include "platform/win/win_sync.h"

namespace platform::win {

void InitializeCriticalSection(CRITICAL_SECTION*) {}

void DeleteCriticalSection(CRITICAL_SECTION*) {}

void EnterCriticalSection(CRITICAL_SECTION* section) { section->mutex.lock(); }

bool TryEnterCriticalSection(CRITICAL_SECTION* section) { return section->mutex.try_lock(); }

void LeaveCriticalSection(CRITICAL_SECTION* section) { section->mutex.unlock(); }

} // namespace platform::win
