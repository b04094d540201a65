#include "VUZ/Misc/VUZ_Allocation.h"

#include <cstdlib>
#include <new>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace VUZ {

namespace {
// Per thread: -1 off; k >= 0: k more allocations succeed, then one fails.
thread_local int t_failureCountdown = -1;
thread_local std::size_t t_largestRequest = 0;
} // namespace

void SetAllocationFailureCountdown(int k) noexcept { t_failureCountdown = k < 0 ? -1 : k; }

bool ConsumeAllocationFailure() noexcept
{
    int& c = t_failureCountdown;
    if (c < 0) [[likely]]
        return false;
    if (c == 0) {
        c = -1;
        return true;
    }
    --c;
    return false;
}

std::size_t GetLargestAllocationRequest() noexcept { return t_largestRequest; }

void ResetLargestAllocationRequest() noexcept { t_largestRequest = 0; }

namespace {
constexpr std::size_t kLarge = std::size_t(4) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
} // namespace

void AdviseLargeBlock(void* block, std::size_t bytes) noexcept
{
    if (!block || bytes < kLarge)
        return;
    // The whole pages the block touches: advice that stops short of the mapping's ends splits it,
    // and the kernel cannot remap a split mapping, so every later growth copied the block. The
    // pages shared with a neighbour only take the hint; their contents do not change.
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(block) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(block) + bytes + page - 1) & ~(page - 1);
    if (to > from)
        (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void* AllocateBlock(std::size_t bytes) noexcept
{
    if (bytes < kLarge)
        return std::malloc(bytes ? bytes : 1);
    // A block that starts mid-page of a huge page leaves that page and the last one to small
    // pages: for blocks of a few MiB that was most of them.
    void* block = nullptr;
    if (posix_memalign(&block, kHugePage, bytes) != 0)
        return nullptr;
    AdviseLargeBlock(block, bytes);
    return block;
}

namespace {
// A design step frees and makes again mesh arrays of some MiB to some hundred MiB (a stitch copies,
// cuts and merges whole meshes). Mapped afresh each time, every page of them was faulted in and
// zeroed again: a third of the stitching's time. Held in the heap, and the heap's top handed back
// only beyond this much free, they are reused. A scan of 3M triangles has a triangle array and a
// half-edge pool of 300 to 500 MiB: below this bound, or they are faulted in afresh at every step.
constexpr int kHeldInHeap = 1 << 30;
void KeepLargeBlocksInHeap() noexcept
{
    static const bool once = [] {
        (void)mallopt(M_MMAP_THRESHOLD, kHeldInHeap);
        (void)mallopt(M_TRIM_THRESHOLD, kHeldInHeap);
        return true;
    }();
    (void)once;
}

// Every thread allocates from the one main heap. A thread's heap of its own (an arena) maps each
// block of more than 64 MiB when it is asked for and unmaps it when freed, whatever the bounds
// above say; commands run on a worker thread, so their large arrays and pools were faulted in and
// zeroed afresh at every step. Small blocks come from each thread's own cache first, so the
// threads of one step seldom meet at the heap's lock. Set as the library is loaded, before it
// starts any thread: a thread that has allocated already keeps the heap it has.
[[maybe_unused]] const bool g_oneHeap = [] {
    (void)mallopt(M_ARENA_MAX, 1);
    KeepLargeBlocksInHeap();
    return true;
}();
} // namespace

void* vuz_new(std::size_t bytes) noexcept
{
    KeepLargeBlocksInHeap();
    if (bytes > t_largestRequest)
        t_largestRequest = bytes;
    if (ConsumeAllocationFailure())
        return nullptr;
    // Array blocks stay where the heap puts them: they are freed and made again in steady use,
    // and an aligned block would be carved from fresh heap each time.
    void* block = std::malloc(bytes ? bytes : 1);
    AdviseLargeBlock(block, bytes);
    return block;
}

void vuz_del(void* block) noexcept { std::free(block); }

void* vuz_renew(void* block, std::size_t bytes) noexcept
{
    KeepLargeBlocksInHeap();
    if (bytes > t_largestRequest)
        t_largestRequest = bytes;
    if (ConsumeAllocationFailure())
        return nullptr;
    // A large block grows by remapping, which keeps its hint; a block that was small takes it now.
    void* grown = std::realloc(block, bytes ? bytes : 1);
    AdviseLargeBlock(grown, bytes);
    return grown;
}

CZPK_Array_Local::~CZPK_Array_Local() = default;

void* CZPK_Array_Local::AllocArray(std::size_t bytes) noexcept { return vuz_new(bytes); }

void CZPK_Array_Local::DeAllocArray(void* block) noexcept
{
    if (block)
        vuz_del(block);
}

void* CZPK_Array_Local::ReAllocArray(void* block, std::size_t bytes) noexcept { return vuz_renew(block, bytes); }

void* CZPK_Array_Local::operator new(std::size_t size)
{
    void* p = vuz_new(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void CZPK_Array_Local::operator delete(void* p) noexcept { DeAllocArray(p); }

} // namespace VUZ
