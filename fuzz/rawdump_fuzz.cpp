// The comparison of a triangulation with a raw dump file (CTriangulation_Debug::CoreDump_Compare_0):
// the file is outside bytes, the mesh a small sphere with every optional section present.
// Promise: no crash or hang; a heap peak within a small multiple of the mesh and the file; the
// mesh is not changed.
#include "fuzz_support.h"

#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

namespace {

VUZ::CTriangulation& Mesh()
{
    static VUZ::CTriangulation* mesh = [] {
        auto* t = new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
        t->Create.Sphere(VUZ::CPoint3f(0.0f, 0.0f, 0.0f), 2.0f, 1);
        t->AllocPtx();
        t->AllocErr();
        (void)t->PtsToPts[0];
        (void)t->PtsToTris[0];
        return t;
    }();
    return *mesh;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    VUZ::CTriangulation& mesh = Mesh();
    static const VUZ::sMD5CheckSumValue digest = VUZ::CTriangulation_Debug(mesh).GetCRC();
    const char* path = vuz_fuzz::InputFile("rawdump", data, size);
    {
        vuz_fuzz::Budget budget(size);
        (void)vuz_fuzz::Refused([&] { VUZ::CTriangulation_Debug(mesh).CoreDump_Compare_0(path); });
    }
    const VUZ::sMD5CheckSumValue now = VUZ::CTriangulation_Debug(mesh).GetCRC();
    vuz_fuzz::Require(now.A == digest.A && now.B == digest.B && now.C == digest.C && now.D == digest.D,
                      "the comparison does not change the mesh");
    return 0;
}
