// Reading a binary STL with welding: the surface of a 30 x 15 x 15 mm block in about a million
// triangles (a framework-sized scan), every vertex shared by six facets.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/STLFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace G = Tavimore::Dezida::Graphics;

// The block's six faces in quads of about 0.067 mm, two facets each.
const std::string& BlockFile()
{
    static const std::string path = [] {
        const int n[3] = {450, 225, 225};
        const float size[3] = {30.0f, 15.0f, 15.0f};
        std::string bytes(84, '\0');
        uint32_t count = 0;
        auto put = [&](const float (&p)[3][3]) {
            char rec[50] = {};
            std::memcpy(rec + 12, p, 36);
            bytes.append(rec, 50);
            ++count;
        };
        for (int axis = 0; axis < 3; ++axis) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (int side = 0; side < 2; ++side)
                for (int i = 0; i < n[u]; ++i)
                    for (int j = 0; j < n[v]; ++j) {
                        float c[4][3];
                        for (int k = 0; k < 4; ++k) {
                            c[k][axis] = side ? size[axis] : 0.0f;
                            c[k][u] = size[u] * float(i + (k == 1 || k == 2)) / float(n[u]);
                            c[k][v] = size[v] * float(j + (k >= 2)) / float(n[v]);
                        }
                        const float t1[3][3] = {{c[0][0], c[0][1], c[0][2]}, {c[1][0], c[1][1], c[1][2]}, {c[2][0], c[2][1], c[2][2]}};
                        const float t2[3][3] = {{c[0][0], c[0][1], c[0][2]}, {c[2][0], c[2][1], c[2][2]}, {c[3][0], c[3][1], c[3][2]}};
                        put(t1);
                        put(t2);
                    }
        }
        std::memcpy(bytes.data() + 80, &count, 4);
        const std::string file =
            (std::filesystem::temp_directory_path() / ("dezida_weld_bench_" + std::to_string(getpid()) + ".stl")).string();
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return file;
    }();
    return path;
}

void BM_StlReadWelded(benchmark::State& state)
{
    const std::string& path = BlockFile();
    G::CSTLFile stl;
    for (auto _ : state) {
        G::CMesh mesh(0, 100000, 0, 100000, 0, 1000);
        if (stl.Read(path.c_str(), &mesh, true) < 0) {
            state.SkipWithError("read failed");
            break;
        }
        state.counters["vertices"] = mesh.GetVertices().GetElementCount();
        state.counters["triangles"] = mesh.GetTriangles().GetElementCount();
    }
}
BENCHMARK(BM_StlReadWelded)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove(BlockFile());
    return 0;
}
