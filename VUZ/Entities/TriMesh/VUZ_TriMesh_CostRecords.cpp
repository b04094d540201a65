// The records of the decimation's costs, cut from blocks of their own: millions of small records
// made and freed together, without a trip through the heap for each.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace VUZ {

// Under AddressSanitizer each record is its own heap block, so that a record used after it was
// freed is caught.
#if defined(__SANITIZE_ADDRESS__)
#define VUZ_COST_RECORDS_ON_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VUZ_COST_RECORDS_ON_THE_HEAP 1
#endif
#endif

#ifndef VUZ_COST_RECORDS_ON_THE_HEAP
namespace {

// A block of records, aligned to its size so that a record finds its block. live counts the
// records not yet freed, and one more while the block is a thread's block to cut from.
struct sCostBlock {
    std::atomic<int32_t> live;
};
constexpr std::size_t kCostBlockBytes = std::size_t(64) << 10;
constexpr std::size_t kCostSlot = (sizeof(CVertexCost) + alignof(CVertexCost) - 1) / alignof(CVertexCost) *
                                  alignof(CVertexCost);
constexpr std::size_t kCostFirstSlot = (sizeof(sCostBlock) + alignof(CVertexCost) - 1) / alignof(CVertexCost) *
                                       alignof(CVertexCost);
constexpr std::size_t kCostSlotsEnd = kCostFirstSlot + (kCostBlockBytes - kCostFirstSlot) / kCostSlot * kCostSlot;

void ReleaseCostBlock(sCostBlock* block) noexcept
{
    if (block && block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~sCostBlock();
        std::free(block);
    }
}

// The calling thread's block to cut from.
struct sCostCutter {
    sCostBlock* block = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    ~sCostCutter()
    {
        ReleaseCostBlock(block);
        block = nullptr;
        next = end = nullptr;
    }
};
thread_local sCostCutter t_costCutter;

} // namespace
#endif

void* CVertexCost::operator new(std::size_t size)
{
#ifdef VUZ_COST_RECORDS_ON_THE_HEAP
    return ::operator new(size);
#else
    if (size != sizeof(CVertexCost))
        return ::operator new(size); // never: the class is final
    sCostCutter& cutter = t_costCutter;
    if (cutter.next == cutter.end) {
        void* memory = nullptr;
        if (posix_memalign(&memory, kCostBlockBytes, kCostBlockBytes) != 0 || !memory)
            throw std::bad_alloc();
        sCostBlock* block = new (memory) sCostBlock;
        block->live.store(1, std::memory_order_relaxed);
        ReleaseCostBlock(cutter.block);
        cutter.block = block;
        cutter.next = static_cast<char*>(memory) + kCostFirstSlot;
        cutter.end = static_cast<char*>(memory) + kCostSlotsEnd;
    }
    cutter.block->live.fetch_add(1, std::memory_order_relaxed);
    void* record = cutter.next;
    cutter.next += kCostSlot;
    return record;
#endif
}

void CVertexCost::operator delete(void* record) noexcept
{
#ifdef VUZ_COST_RECORDS_ON_THE_HEAP
    ::operator delete(record);
#else
    if (record)
        ReleaseCostBlock(
            reinterpret_cast<sCostBlock*>(reinterpret_cast<std::uintptr_t>(record) & ~(kCostBlockBytes - 1)));
#endif
}

} // namespace VUZ
