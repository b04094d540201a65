// The scanning stage's scan-set and mesh file readers (LoadScanSetFromVUV, LoadMeshFromVUV) over
// outside bytes; the first byte chooses the reader, the rest is the file.
// Promise: no crash, hang or sanitizer finding; a refused scan-set file leaves no scan set; a
// refused mesh file leaves the mesh as it was; a read mesh's triangles use only its vertices.
#include "fuzz_core.h"

#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSet.h"

#include <memory>
#include <stdexcept>

namespace API = Dezida::LabClient::API;
namespace G = Tavimore::Dezida::Graphics;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::HeapMeter::Install();
    if (size == 0)
        return 0;
    const char* path = vuz_fuzz::InputFile("dezida_scan_files", data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        std::unique_ptr<G::CScanSet> set;
        try {
            API::LoadScanSetFromVUV(&set, path);
        } catch (const std::runtime_error&) {
            vuz_fuzz::Require(set == nullptr, "a refused scan-set file leaves no scan set");
        }
        return 0;
    }
    G::CMesh mesh(0, 1000, 0, 1000, 0, 10);
    try {
        API::LoadMeshFromVUV(mesh, path);
    } catch (const std::runtime_error&) {
        vuz_fuzz::Require(mesh.GetVertices().GetElementCount() == 0 && mesh.GetTriangles().GetElementCount() == 0,
                          "a refused mesh file leaves the mesh as it was");
        return 0;
    }
    const uint32_t n = mesh.GetVertices().GetElementCount();
    for (const G::CTriangle& t : mesh.GetTriangles())
        vuz_fuzz::Require(t.a < n && t.b < n && t.c < n, "triangles use only the mesh's vertices");
    return 0;
}
