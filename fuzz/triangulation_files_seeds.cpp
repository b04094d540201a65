// Seeds of triangulation_files_fuzz: a two-triangle mesh written as STL, RAW and .tri, each behind
// the byte that picks its reader; binary STL fans whose centre has more sides than its point's own
// link slots hold, with turned and repeated-corner facets among them; text facets with numbers out
// of range or with a decimal comma, a binary file cut short and a file of zeros; .tri files of
// zeros, with zeros behind whole blocks and with counts beyond the file.
#include "fuzz_support.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A binary STL of a fan round the origin: spokes triangles, every seventh also turned, and one
// facet with a repeated corner.
std::string Fan(int spokes)
{
    std::vector<float> corners;
    auto facet = [&](float ax, float ay, float bx, float by, float cx, float cy) {
        for (float v : {0.0f, 0.0f, 1.0f, ax, ay, 0.0f, bx, by, 0.0f, cx, cy, 0.0f})
            corners.push_back(v);
    };
    for (int k = 0; k < spokes; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(spokes);
        const float b = 6.2831853f * static_cast<float>(k + 1) / static_cast<float>(spokes);
        facet(0, 0, std::cos(a), std::sin(a), std::cos(b), std::sin(b));
        if (k % 7 == 0)
            facet(std::cos(b), std::sin(b), std::cos(a), std::sin(a), 0, 0);
    }
    facet(0, 0, 0, 0, 1, 0);
    const uint32_t n = static_cast<uint32_t>(corners.size() / 12);
    std::string bytes(80, ' ');
    bytes.append(reinterpret_cast<const char*>(&n), 4);
    for (uint32_t f = 0; f < n; ++f) {
        bytes.append(reinterpret_cast<const char*>(&corners[12 * f]), 48);
        bytes.append(2, '\0');
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    vuz_fuzz::Quiet();
    VUZ::CTriangulation t(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
    t.CheckSpace(4, 2);
    const float xy[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        t.set_Pts(i, VUZ::CPoint3f(xy[i][0], xy[i][1], 0.5f));
    const int c[6] = {0, 1, 2, 1, 3, 2};
    for (int i = 0; i < 6; ++i)
        t.get_Tris(i / 3).set_pt(i % 3, &t.get_Pts(c[i]));
    t.Modify.ReComputeAdjacency();
    const std::string tmp = std::string(argv[1]) + "/tmp_mesh";
    VUZ::CTriangulationParser p;
    const char* names[3] = {"stl", "raw", "tri"};
    for (int kind = 0; kind < 3; ++kind) {
        if (kind == 0)
            p.WriteSTLFile(tmp.c_str(), t, nullptr);
        else if (kind == 1)
            p.WriteRAWFile(tmp.c_str(), t);
        else
            p.WriteBINFile(tmp.c_str(), t);
        std::ifstream in(tmp, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        vuz_fuzz::WriteSeed(argv[1], std::string("mesh.") + names[kind], std::string(1, char(kind)) + s.str());
        // Two blocks and zeros behind them (no block), zeros alone, and counts beyond the file.
        if (kind == 2) {
            const std::string zeros(4096, '\0');
            vuz_fuzz::WriteSeed(argv[1], "blocks_zeros.tri", std::string(1, char(kind)) + s.str() + s.str() + zeros);
            vuz_fuzz::WriteSeed(argv[1], "zeros.tri", std::string(1, char(kind)) + zeros);
            vuz_fuzz::WriteSeed(argv[1], "claim.tri",
                                std::string(1, char(kind)) + std::string("\xe8\x03\0\0\xe8\x03\0\0\0\0\0\0", 12));
        }
    }
    vuz_fuzz::WriteSeed(argv[1], "text.stl",
                        std::string(1, '\0') + "solid a\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                                               "vertex 0 1 0\nendloop\nendfacet\nendsolid a\n");
    // A facet of four corners: refused as a whole.
    vuz_fuzz::WriteSeed(argv[1], "quad.stl",
                        std::string(1, '\0') + "solid q\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
                                               "vertex 1 1 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid q\n");
    for (int spokes : {12, 300})
        vuz_fuzz::WriteSeed(argv[1], "fan" + std::to_string(spokes) + ".stl", std::string(1, '\0') + Fan(spokes));
    // Text facets the binary reader could not hold or written with a decimal comma, a binary file
    // cut short and one of zeros: each refused from what it claims.
    const struct {
        const char* name;
        const char* x;
    } coordinates[] = {{"comma.stl", "0,5"}, {"nan.stl", "nan"}, {"minus_inf.stl", "-inf"}, {"far.stl", "1e20"}};
    for (const auto& c : coordinates) {
        std::string text(1, '\0');
        text += "solid c\nfacet normal 0 0 1\nouter loop\nvertex ";
        text += c.x;
        text += " 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid c\n";
        vuz_fuzz::WriteSeed(argv[1], c.name, text);
    }
    const std::string fan = Fan(12);
    vuz_fuzz::WriteSeed(argv[1], "cut_short.stl", std::string(1, '\0') + fan.substr(0, fan.size() - 70));
    vuz_fuzz::WriteSeed(argv[1], "zeros.stl", std::string(1, '\0') + std::string(4096, '\0'));
    std::remove(tmp.c_str());
    return 0;
}
