// Seed containers for the VUV reader, written by the library's own container writer: one entity
// of each kind alone, and all of them together, renamed and with meta data.
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "fuzz/seed_container.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace VUZ;

namespace {

// The key hangs on the name alone: "keyed" gets "seed key", while "points" gets a null key and
// lands in points.vuv inside the folder. The name becomes a std::string first because == on two
// char pointers would compare addresses, not text.
void Write(const std::filesystem::path& folder, const char* name, const std::vector<CRealEntity*>& entities)
{
    vuz_seed::Container c(entities, std::string(name) == "keyed" ? "seed key" : nullptr);
    c.parser.ExportVUV((folder / (std::string(name) + ".vuv")).string().c_str(), c.key);
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = vuz_seed::SeedFolder(argc, argv);
    // An empty path ends the run with 1 before any entity is built or file written.
    if (folder.empty())
        return 1;

    CPointSet ps(4, 2, PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_ERR | PTS_DATA_CUV | PTS_DATA_IND | PTS_DATA_VEL);
    ps.SetName("seed points");
    CTriangulation tri;
    tri.CheckSpace(4, 2);
    // Both triangles use points 0 and 2, once as 2 to 0 and once as 0 to 2, so the mesh has a
    // shared edge.
    const int corners[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int i = 0; i < 4; ++i)
        tri.set_Pts(i, CPoint3f(static_cast<float>(i & 1), static_cast<float>(i >> 1), 0.0f));
    // Corners are set as addresses of the mesh's own points, so CheckSpace has to come first, and
    // adjacency is computed once all six are in place.
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 3; ++k)
            tri.get_Tris(t).set_pt(k, &tri.get_Pts(corners[t][k]));
    tri.Modify.ReComputeAdjacency();
    tri.AllocErr();
    tri.get_Tris(1).set_type(2);
    tri.get_Tris(0).set_flag(false);
    const char meta[] = "seed meta";
    // sizeof counts the closing NUL: 9 letters give 10 bytes.
    tri.SetMetaData(meta, sizeof meta);
    CNURBS_Curve crv;
    crv.CheckSpace(5, 4);
    for (int i = 0; i < 5; ++i)
        crv.set_CtrlPts(i, CCtrlPoint(i, i % 2, 0, 1));
    CNURBS_Surface srf;
    srf.CheckSpace(4, 3, 3, 2);
    for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 4; ++u)
            srf.set_CtrlPts(u, v, CCtrlPoint(u, v, 0, 1));
    CLineSet lin;
    lin.CheckSpace(2);
    CVector vec(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 2.0);
    CTransform tran;
    tran.AddTraMatrix(1, 2, 3);

    Write(folder, "empty", {});
    Write(folder, "points", {&ps});
    Write(folder, "triangulation", {&tri});
    Write(folder, "curve", {&crv});
    Write(folder, "surface", {&srf});
    Write(folder, "lines", {&lin});
    Write(folder, "vector", {&vec});
    Write(folder, "transform", {&tran});
    Write(folder, "all", {&ps, &tri, &crv, &srf, &lin, &vec, &tran});
    // This name must stay equal to the literal tested in Write, or the file is written without a
    // key.
    Write(folder, "keyed", {&ps, &vec});
    return 0;
}
