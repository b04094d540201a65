// the process-wide memory tracker. It counts the blocks that the allocation helpers
// (Alloc1D ... Alloc3D, Realloc1D, Free1D ... Free3D), the checksum buffers and the entities report:
// total count, live count and the address checksum (sum of the live blocks' addresses, 0 when every
// recorded block was released), under its own recursive lock.
#pragma once

#include <cstdint>
#include <mutex>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CMemoryTracker {
public:
    // Constant-initialised: usable from any static constructor, never destroyed before them.
    constexpr CMemoryTracker() noexcept = default;
    CMemoryTracker(const CMemoryTracker&) = delete;
    CMemoryTracker& operator=(const CMemoryTracker&) = delete;

    // Adds the block's address to the checksum, raises the total and the live count by one.
    void AddAllocation(const void* block) noexcept;
    // Subtracts the block's address from the checksum, lowers the live count by one.
    void RemoveAllocation(const void* block) noexcept;

    int32_t GetLiveCount() const noexcept;
    uint32_t GetTotalCount() const noexcept;
    // Sum of the live blocks' addresses modulo 2^64 (address width); 0 when balanced.
    uintptr_t GetAddressSum() const noexcept;

private:
    mutable std::recursive_mutex m_section;
    uintptr_t m_addressSum = 0;
    uint32_t m_totalCount = 0;
    int32_t m_liveCount = 0;
};

// The library's one tracker.
extern VUZ_API CMemoryTracker& MemoryTracker;

} // namespace VUZ
