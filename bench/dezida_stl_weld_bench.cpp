// Reading a binary STL with welding: the surface of a 30 x 15 x 15 mm block in about a million
// triangles (a framework-sized scan), every vertex shared by six facets; and the twelve facets of
// a 100 mm cube, whose box of 0.1 mm cells a weld that kept every cell would have to cover.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/STLFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace G = Tavimore::Dezida::Graphics;

// The bytes as an STL file of the temporary folder, named by the tag and the process.
std::string WriteTemporary(const std::string& bytes, const char* tag)
{
    // The process id keeps two runs at the same time from overwriting each other's file, and the
    // tag keeps the two meshes of one run apart.
    const std::string file =
        (std::filesystem::temp_directory_path() / (tag + std::to_string(getpid()) + ".stl")).string();
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return file;
}

// The block's six faces in quads of about 0.067 mm, two facets each.
const std::string& BlockFile()
{
    // The static runs the lambda on the first call only. Later calls return the same path without
    // writing again, which the removal in main relies on.
    static const std::string path = [] {
        // Quads along x, y and z: 30 / 450 and 15 / 225 both give 0.067 mm. The faces add up to 2
        // x (225 x 225 + 225 x 450 + 450 x 225) = 506,250 quads, so 1,012,500 facets.
        const int n[3] = {450, 225, 225};
        const float size[3] = {30.0f, 15.0f, 15.0f};
        // An 80-byte header and the 4-byte facet count, which stays zero until all facets are in.
        std::string bytes(84, '\0');
        uint32_t count = 0;
        auto put = [&](const float(&p)[3][3]) {
            // A binary STL record: 12 bytes of normal, left zero, then 36 bytes of corners and 2
            // attribute bytes.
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
                        // Corners run round the quad as (i, j), (i+1, j), (i+1, j+1), (i, j+1).
                        // Neighbouring quads and faces work out a shared corner with the same
                        // expression, so its floats match bit for bit.
                        float c[4][3];
                        for (int k = 0; k < 4; ++k) {
                            c[k][axis] = side ? size[axis] : 0.0f;
                            c[k][u] = size[u] * float(i + (k == 1 || k == 2)) / float(n[u]);
                            c[k][v] = size[v] * float(j + (k >= 2)) / float(n[v]);
                        }
                        const float t1[3][3] = {
                            {c[0][0], c[0][1], c[0][2]}, {c[1][0], c[1][1], c[1][2]}, {c[2][0], c[2][1], c[2][2]}};
                        const float t2[3][3] = {
                            {c[0][0], c[0][1], c[0][2]}, {c[2][0], c[2][1], c[2][2]}, {c[3][0], c[3][1], c[3][2]}};
                        put(t1);
                        put(t2);
                    }
        }
        std::memcpy(bytes.data() + 80, &count, 4);
        return WriteTemporary(bytes, "dezida_weld_bench_");
    }();
    return path;
}

// The file is made before the loop and stays out of the timing. Each pass reads into a new mesh,
// so no pass welds onto an earlier one's vertices.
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

// At 0.1 mm the cube's box is 1000 x 1000 x 1000 cells, a billion for only eight distinct corners.
const std::string& CubeFile()
{
    static const std::string path = [] {
        const float side = 100.0f;
        // Bits 0, 1 and 2 of i choose x, y and z: corner 5 is (100, 0, 100).
        auto P = [side](int i, float* out) {
            out[0] = i & 1 ? side : 0.0f;
            out[1] = i & 2 ? side : 0.0f;
            out[2] = i & 4 ? side : 0.0f;
        };
        // Each quad is wound so that its normal points out of the cube.
        const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        std::string bytes(84, '\0');
        const uint32_t count = 12;
        std::memcpy(bytes.data() + 80, &count, 4);
        for (const auto& q : quads)
            for (const std::array<int, 3>& t :
                 {std::array<int, 3>{q[0], q[1], q[2]}, std::array<int, 3>{q[0], q[2], q[3]}}) {
                char rec[50] = {};
                // Corner k starts at byte 12 + 12k, behind the normal.
                for (int k = 0; k < 3; ++k)
                    P(t[k], reinterpret_cast<float*>(rec + 12 + 12 * k));
                bytes.append(rec, 50);
            }
        return WriteTemporary(bytes, "dezida_weld_cube_");
    }();
    return path;
}

void BM_StlReadWeldedCube(benchmark::State& state)
{
    const std::string& path = CubeFile();
    G::CSTLFile stl;
    for (auto _ : state) {
        G::CMesh mesh(0, 100, 0, 100, 0, 10);
        if (stl.Read(path.c_str(), &mesh, true) < 0) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(mesh.GetVertices().GetElementCount());
    }
}
BENCHMARK(BM_StlReadWeldedCube)->Unit(benchmark::kMicrosecond);

} // namespace

// A main of its own, because the files may be removed only after the last benchmark has read them.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove(BlockFile());
    std::filesystem::remove(CubeFile());
    return 0;
}
