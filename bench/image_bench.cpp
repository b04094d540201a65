// Image coding of a capture-sized picture (1000 x 800): the capture's PNG path and the layer's own
// GIF coder, each written to and read from a scratch file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "VUZ/Utils/VUZ_Image.h"

namespace {

// The process id keeps two runs at the same time off each other's files: process 4242 with ".png"
// gets /tmp/vuz_image_bench_4242.png.
std::string Scratch(const char* tag) { return "/tmp/vuz_image_bench_" + std::to_string(getpid()) + tag; }

void Fill(CImage& image, int bits)
{
    image.Create(1000, 800, bits);
    image.SetGrayPalette();
    // Packs three patterns into one value, a byte each. At x = 70, y = 50 they are 10, 10 and 70 ^
    // 50 = 116, which gives 0x740A0A. Only x ^ y can exceed 255, and its mask makes it wrap.
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1000; ++x)
            image.SetPixel(
                x, y, static_cast<uint32_t>(((x / 7) & 0xFF) | (((y / 5) & 0xFF) << 8) | (((x ^ y) & 0xFF) << 16)));
}

void BM_Write(benchmark::State& state, int code, int bits, const char* tag)
{
    CImage image;
    Fill(image, bits);
    const std::string path = Scratch(tag);
    // Each pass writes to the same path, so one removal after the loop is enough.
    for (auto _ : state)
        benchmark::DoNotOptimize(image.Save(path.c_str(), code));
    std::remove(path.c_str());
}

void BM_Read(benchmark::State& state, int code, int bits, const char* tag)
{
    CImage image;
    Fill(image, bits);
    const std::string path = Scratch(tag);
    // Written once before the loop, so the encoding is not part of the read time.
    image.Save(path.c_str(), code);
    for (auto _ : state) {
        // A new image per pass keeps a load from reusing what the previous one left behind.
        CImage back;
        benchmark::DoNotOptimize(back.Load(path.c_str(), code));
    }
    std::remove(path.c_str());
}

void BM_PngWrite24(benchmark::State& s) { BM_Write(s, IMAGE_PNG, 24, ".png"); }
void BM_PngRead24(benchmark::State& s) { BM_Read(s, IMAGE_PNG, 24, ".png"); }
void BM_GifWrite8(benchmark::State& s) { BM_Write(s, IMAGE_GIF, 8, ".gif"); }
void BM_GifRead8(benchmark::State& s) { BM_Read(s, IMAGE_GIF, 8, ".gif"); }
BENCHMARK(BM_PngWrite24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRead24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifWrite8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifRead8)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
