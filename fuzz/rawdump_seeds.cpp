// Seeds of rawdump_fuzz: the raw dump of the very mesh the target compares with, from WriteRawDump.
#include "fuzz_support.h"

#include "VUZ/Entities/Triangulation/Debug/Triangulation_RawDump.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <sstream>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    VUZ::CTriangulation t(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
    t.Create.Sphere(VUZ::CPoint3f(0.0f, 0.0f, 0.0f), 2.0f, 1);
    t.AllocPtx();
    t.AllocErr();
    (void)t.PtsToPts[0];
    (void)t.PtsToTris[0];
    std::ostringstream out;
    if (!VUZ::WriteRawDump(t, out))
        return 1;
    vuz_fuzz::WriteSeed(argv[1], "sphere", out.str());
    // The same mesh with a changed flag, so that the differing paths are seeded as well.
    t.get_Tris(3).set_flag(false);
    std::ostringstream changed;
    VUZ::WriteRawDump(t, changed);
    vuz_fuzz::WriteSeed(argv[1], "sphere_flag", changed.str());
    return 0;
}
