// the raw block allocator, the storage record of every array and
// the allocation-failure test hook.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

// A raw, uninitialised block of `bytes` bytes from the C runtime's heap; null when the heap refuses
// (or when the test hook below injects a failure). Not reported to the memory tracker.
VUZ_API void* vuz_new(std::size_t bytes) noexcept;
// Returns a block from vuz_new to the heap; nothing for null.
VUZ_API void vuz_del(void* block) noexcept;
// Resizes a block from vuz_new (its first min(old, new) bytes kept, the old block released), as
// realloc does; null and the old block untouched when the heap refuses (or the test hook injects).
// Large blocks are remapped rather than copied.
VUZ_API void* vuz_renew(void* block, std::size_t bytes) noexcept;
// A raw block for storage that is made once and written in full (a pool's chunks), without the
// test hook. A large one (4 MiB or more) starts on a huge-page boundary and carries the hint below,
// so all of it can be backed by huge pages, not only its aligned middle. Released by vuz_del.
VUZ_API void* AllocateBlock(std::size_t bytes) noexcept;
// Asks the kernel to back a large block (4 MiB or more) with huge pages where it can: a mesh's
// arrays and pools are written once in full, and a fault per 4 KiB page dominated their filling.
// vuz_new and vuz_renew do it themselves; blocks made otherwise may be passed here. Only a hint.
VUZ_API void AdviseLargeBlock(void* block, std::size_t bytes) noexcept;

// Allocation-failure test hook, per thread. SetAllocationFailureCountdown(k) with k >= 0: the next k
// hooked allocations of the calling thread succeed and the one after them fails, after which the hook
// is off again; k < 0 switches it off. Hooked: vuz_new (array growth, Import's read buffer, array
// objects made with new), Alloc1D, Alloc2D, Alloc3D and Realloc1D. A failure shows as ZPK_ALLOCATION_FAILURE
// "Allocation failure!" from the helper or array member that asked.
VUZ_API void SetAllocationFailureCountdown(int k) noexcept;
// True when the calling allocation is to fail (consumes the armed failure). Used by the helpers.
VUZ_API bool ConsumeAllocationFailure() noexcept;
// Test statistic, per thread: the largest request that vuz_new was asked for since the last reset
// (shows that a refused Import allocated nothing large).
VUZ_API std::size_t GetLargestAllocationRequest() noexcept;
VUZ_API void ResetLargestAllocationRequest() noexcept;

// The untyped storage record of every array (the block's
// address range as intptr_t). Fields in order: end index, capacity, memory step, start offset,
// range low, range high. Virtual operation: slot 0, the destructor.
class VUZ_API CZPK_Array_Local {
public:
    // Sets only the virtual-table pointer; the fields are set by Init.
    CZPK_Array_Local() noexcept {}
    // Shallow: the six fields are copied unchanged.
    CZPK_Array_Local(const CZPK_Array_Local&) noexcept = default;
    CZPK_Array_Local& operator=(const CZPK_Array_Local&) noexcept = default;
    virtual ~CZPK_Array_Local();

    // n > capacity - start offset (signed).
    bool RequiresAllocation(int n) const noexcept { return n > m_iCapacity - m_iStartOffset; }
    // range low <= address < range high; an array without a block contains no address.
    bool IsInRange(intptr_t address) const noexcept { return m_iMinPtr <= address && address < m_iMaxPtr; }
    bool IsInRange(const void* address) const noexcept { return IsInRange(reinterpret_cast<intptr_t>(address)); }
    intptr_t GetMinPtr() const noexcept { return m_iMinPtr; }
    intptr_t GetMaxPtr() const noexcept { return m_iMaxPtr; }

    // vuz_new / vuz_del under the names of the storage record (DeAllocArray ignores null).
    static void* AllocArray(std::size_t bytes) noexcept;
    static void DeAllocArray(void* block) noexcept;
    // vuz_renew under the storage record's name.
    static void* ReAllocArray(void* block, std::size_t bytes) noexcept;

    // Array objects made with new live on this library's heap. A refused block throws std::bad_alloc
    // (which a standard operation frame reports as ZPK_ALLOCATION_FAILURE).
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

protected:
    // end index 0, capacity 0, memory step 100, start offset 0, range 0 and 0; releases nothing.
    void Init() noexcept
    {
        m_iEnd = 0;
        m_iCapacity = 0;
        m_iMemStep = 100;
        m_iStartOffset = 0;
        m_iMinPtr = 0;
        m_iMaxPtr = 0;
    }
    // false when the start offset is below the memory step; else start offset + size > n.
    bool CanPerformOffset(int size, int n) const noexcept
    {
        if (m_iStartOffset < m_iMemStep)
            return false;
        return static_cast<int64_t>(m_iStartOffset) + size > n;
    }
    // Sets the memory step when step > 0; ignores 0 and negative values.
    void SetMemStep(int step) noexcept
    {
        if (step > 0)
            m_iMemStep = step;
    }
    void SetMinMax(intptr_t low, intptr_t high) noexcept
    {
        m_iMinPtr = low;
        m_iMaxPtr = high;
    }

    int32_t m_iEnd;         // block index one past the last live element
    int32_t m_iCapacity;    // element slots in the block
    int32_t m_iMemStep;     // growth increment in elements (never 0 or negative)
    int32_t m_iStartOffset; // block index of the first live element
    intptr_t m_iMinPtr;     // block address; 0 without a block
    intptr_t m_iMaxPtr;     // block address + capacity * element size; 0 without a block
};

} // namespace VUZ
