// Seeds of dezida_stl_fuzz, written by the library's own writer: a block and a fan, each with and
// without welding (the first byte), and an empty mesh.
#include "fuzz_core.h"

#include "DezidaLabClientDesignFrameworkMgr/Graphics/STLFile.h"

#include <cmath>
#include <string>

namespace {

namespace G = Tavimore::Dezida::Graphics;

// Builds small meshes in memory, has CSTLFile write each to a scratch file, then stores the bytes
// taken back twice, each time behind a different first byte. The folder comes from the command
// line, and neither main nor WriteSeed creates it.
G::CMesh Block(float x, float y, float z)
{
    G::CMesh m(0, 100, 0, 100, 0, 100);
    // Bits 0, 1 and 2 of the index choose x, y and z, so corner 5 is (x, 0, z). The quads below
    // rely on this numbering and, for positive sizes, wind outward.
    for (int i = 0; i < 8; ++i)
        m.AddVertex(CPoint3<float>(i & 1 ? x : 0, i & 2 ? y : 0, i & 4 ? z : 0), CVector3<float>(0, 0, 1));
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        m.AddTriangle(q[0], q[1], q[2], -1, -1, -1);
        m.AddTriangle(q[0], q[2], q[3], -1, -1, -1);
    }
    return m;
}

G::CMesh Fan(int n)
{
    G::CMesh m(0, 100, 0, 100, 0, 100);
    m.AddVertex(CPoint3<float>(0, 0, 1), CVector3<float>(0, 0, 1));
    for (int i = 0; i < n; ++i)
        m.AddVertex(CPoint3<float>(std::cos(0.5f * i), std::sin(0.5f * i), 0), CVector3<float>(0, 0, 1));
    // The modulo closes the ring: with n = 12 the last triangle is (0, 12, 1).
    for (int i = 0; i < n; ++i)
        m.AddTriangle(0, 1 + i, 1 + (i + 1) % n, -1, -1, -1);
    return m;
}

void Write(const char* folder, const char* name, const G::CMesh& mesh)
{
    G::CSTLFile stl;
    const std::string scratch = std::string(folder) + "/.scratch.stl";
    if (stl.Write(scratch.c_str(), mesh) < 0)
        std::exit(1);
    const std::string bytes = vuz_fuzz::TakeFile(scratch);
    // Built by count, because a "\0" literal would convert to an empty string and lose the byte.
    vuz_fuzz::WriteSeed(folder, std::string(name) + "_plain", std::string(1, '\0') + bytes);
    vuz_fuzz::WriteSeed(folder, std::string(name) + "_welded", std::string(1, '\1') + bytes);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    Write(argv[1], "block", Block(2.0f, 1.0f, 0.5f));
    Write(argv[1], "fan", Fan(12));
    Write(argv[1], "empty", G::CMesh(0, 1, 0, 1, 0, 1));
    return 0;
}
