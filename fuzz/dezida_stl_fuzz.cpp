// The scan framework manager's STL reader (CSTLFile::Read) over outside bytes; the first byte
// chooses welding, the rest is the file.
// Promise: no crash, hang or sanitizer finding; the heap within a small multiple of the file, welded
// or not; a file that fails before its records leaves the mesh untouched; a read mesh has one triangle per record over existing vertices, at most three
// vertices per record; written and read back without welding it gives the same positions.
#include "fuzz_core.h"

#include "DezidaLabClientDesignFrameworkMgr/Graphics/STLFile.h"

#include <cstring>
#include <string>

namespace {

namespace G = Tavimore::Dezida::Graphics;

std::string Scratch()
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/dezida_stl_fuzz_out_" + std::to_string(getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::HeapMeter::Install();
    if (size == 0)
        return 0;
    const uint8_t* file = data + 1;
    const std::size_t fileSize = size - 1;
    // The weld keeps only the cells its vertices fall in: its memory follows the records, whatever box
    // they span, so every input may weld.
    const bool weld = (data[0] & 1) != 0;
    const char* path = vuz_fuzz::InputFile("dezida_stl", file, fileSize);
    G::CSTLFile stl;
    G::CMesh mesh(0, 1000, 0, 1000, 0, 10);
    G::HRESULT hr;
    {
        vuz_fuzz::Budget budget(fileSize);
        hr = stl.Read(path, &mesh, weld);
    }
    uint32_t records = 0;
    const bool countFits = fileSize >= 84 && (std::memcpy(&records, file + 80, 4), 84 + 50ull * records <= fileSize);
    if (hr < 0) {
        if (!countFits)
            vuz_fuzz::Require(mesh.GetVertices().GetElementCount() == 0 && mesh.GetTriangles().GetElementCount() == 0,
                              "a file that fails before its records leaves the mesh untouched");
        return 0;
    }
    vuz_fuzz::Require(countFits, "a file whose count exceeds its records is refused");
    const uint32_t nv = mesh.GetVertices().GetElementCount();
    vuz_fuzz::Require(mesh.GetTriangles().GetElementCount() == records, "one triangle per record");
    vuz_fuzz::Require(nv <= 3ull * records, "at most three vertices per record");
    for (const G::CTriangle& t : mesh.GetTriangles())
        vuz_fuzz::Require(t.a < nv && t.b < nv && t.c < nv, "triangles use existing vertices");

    const std::string out = Scratch();
    vuz_fuzz::Require(stl.Write(out.c_str(), mesh) >= 0, "a read mesh writes");
    G::CMesh back(0, 1000, 0, 1000, 0, 10);
    vuz_fuzz::Require(stl.Read(out.c_str(), &back, false) >= 0, "a written file reads back");
    std::remove(out.c_str());
    vuz_fuzz::Require(back.GetTriangles().GetElementCount() == records, "every triangle reads back");
    for (uint32_t i = 0; i < records; ++i) {
        const G::CTriangle &t = mesh.GetTriangles()[i], &u = back.GetTriangles()[i];
        const uint32_t a[3] = {t.a, t.b, t.c}, b[3] = {u.a, u.b, u.c};
        for (int k = 0; k < 3; ++k)
            vuz_fuzz::Require(std::memcmp(&mesh.GetVertices()[a[k]].position, &back.GetVertices()[b[k]].position, 12) ==
                                  0,
                              "positions read back bit for bit, in their order");
    }
    return 0;
}
