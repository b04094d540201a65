// Checksum throughput: values appended one at a time, then the digest. Appending must stay linear.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "VUZ/Misc/VUZ_MD5CheckSum.h"

namespace {

// Fifteen 4-byte floats make 60 bytes without padding, the size used for the throughput below. MD5
// works on 64-byte blocks, so successive records straddle block borders.
struct Record60 {
    float values[15];
};

void BM_AppendDoubles200MB(benchmark::State& state)
{
    // 26,214,400 doubles of 8 bytes each.
    const int64_t count = int64_t(200) * 1024 * 1024 / 8;
    for (auto _ : state) {
        VUZ::CMD5CheckSum sum;
        for (int64_t i = 0; i < count; ++i)
            sum.Append(static_cast<double>(i));
        benchmark::DoNotOptimize(sum.CalculateCheckSum());
    }
    state.SetBytesProcessed(state.iterations() * count * 8);
}
BENCHMARK(BM_AppendDoubles200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AppendRecords4M(benchmark::State& state)
{
    const int64_t count = int64_t(4) * 1000 * 1000;
    Record60 r{};
    for (auto _ : state) {
        VUZ::CMD5CheckSum sum;
        for (int64_t i = 0; i < count; ++i) {
            // Changing one field makes every record differ from the last. All values stay below
            // 2^24, where a float holds each integer exactly.
            r.values[0] = static_cast<float>(i);
            sum.Append(r);
        }
        benchmark::DoNotOptimize(sum.CalculateCheckSum());
    }
    state.SetBytesProcessed(state.iterations() * count * 60);
}
BENCHMARK(BM_AppendRecords4M)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
