#include "VUZ/Misc/VUZ_MemoryTracker.h"

namespace VUZ {

namespace {
constinit CMemoryTracker g_memoryTracker;
} // namespace

CMemoryTracker& MemoryTracker = g_memoryTracker;

void CMemoryTracker::AddAllocation(const void* block) noexcept
{
    std::lock_guard<std::recursive_mutex> lock(m_section);
    m_addressSum += reinterpret_cast<uintptr_t>(block);
    ++m_totalCount;
    ++m_liveCount;
}

void CMemoryTracker::RemoveAllocation(const void* block) noexcept
{
    std::lock_guard<std::recursive_mutex> lock(m_section);
    m_addressSum -= reinterpret_cast<uintptr_t>(block);
    --m_liveCount;
}

int32_t CMemoryTracker::GetLiveCount() const noexcept
{
    std::lock_guard<std::recursive_mutex> lock(m_section);
    return m_liveCount;
}

uint32_t CMemoryTracker::GetTotalCount() const noexcept
{
    std::lock_guard<std::recursive_mutex> lock(m_section);
    return m_totalCount;
}

uintptr_t CMemoryTracker::GetAddressSum() const noexcept
{
    std::lock_guard<std::recursive_mutex> lock(m_section);
    return m_addressSum;
}

} // namespace VUZ
