// Cost of the address-to-array lookup that every in-place change of a point or scalar pays.
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_RangeRecord.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Tracked = VUZ::CZPK_Array_Internal<double>;
constexpr int kElements = 2000000;

// Every element of one registered 2M-element array: the last hit answers.
void BM_HitsInOneArray(benchmark::State& state)
{
    Tracked a;
    a.CheckSpace(kElements);
    auto& rec = Tracked::m_searchSet;
    const intptr_t base = a.GetMinPtr();
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kElements; ++i)
            found += rec.GetInRangeArray(base + static_cast<intptr_t>(i) * 8) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_HitsInOneArray)->Unit(benchmark::kMillisecond);

// Addresses outside every registered block: the bounds test answers.
void BM_Misses(benchmark::State& state)
{
    Tracked a;
    a.CheckSpace(1000);
    std::vector<double> outside(kElements);
    auto& rec = Tracked::m_searchSet;
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kElements; ++i)
            found += rec.GetInRangeArray(reinterpret_cast<intptr_t>(&outside[i])) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_Misses)->Unit(benchmark::kMillisecond);

// Lookups that move between 1000 registered arrays: most need a tree descent.
void BM_ThousandArrays(benchmark::State& state)
{
    std::vector<std::unique_ptr<Tracked>> arrays;
    for (int i = 0; i < 1000; ++i) {
        arrays.push_back(std::make_unique<Tracked>());
        arrays.back()->CheckSpace(64);
    }
    auto& rec = Tracked::m_searchSet;
    std::vector<intptr_t> addresses;
    uint32_t seed = 12345;
    for (int i = 0; i < kElements; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const Tracked& a = *arrays[seed % 1000];
        addresses.push_back(a.GetMinPtr() + static_cast<intptr_t>((seed >> 12) % 64) * 8);
    }
    for (auto _ : state) {
        int found = 0;
        for (intptr_t p : addresses)
            found += rec.GetInRangeArray(p) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_ThousandArrays)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
