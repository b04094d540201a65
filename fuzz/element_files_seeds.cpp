// Seed unit files for the element-file loader: a mesh alone, a mesh with its full vertex set, a
// coping with its unit mesh and base vertices, a point set alone and three meshes.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "fuzz/seed_container.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace VUZ;

namespace {

void Write(const std::filesystem::path& folder, const char* name, const std::vector<CRealEntity*>& entities)
{
    vuz_seed::Container c(entities, nullptr);
    c.parser.ExportVUV((folder / (std::string(name) + ".vuv")).string().c_str(), c.key);
}

// A pyramid over a square: five points, four sides.
void Pyramid(CTriangulation& tri, float height)
{
    const CPoint3f pts[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, height}};
    const int corners[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
    tri.CheckSpace(5, 4);
    for (int i = 0; i < 5; ++i)
        tri.set_Pts(i, pts[i]);
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 3; ++k)
            tri.get_Tris(t).set_pt(k, &tri.get_Pts(corners[t][k]));
    tri.Modify.ReComputeAdjacency();
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = vuz_seed::SeedFolder(argc, argv);
    if (folder.empty())
        return 1;
    CTriangulation main, unit;
    Pyramid(main, 1.0f);
    Pyramid(unit, 0.8f);
    CPointSet full, base;
    for (int i = 0; i < 5; ++i) {
        full.Modify.AddPoint(main.get_Pts(i), i == 0);
        base.Modify.AddPoint(unit.get_Pts(i) * 0.9f, i == 0);
    }
    Write(folder, "mesh", {&main});
    Write(folder, "mesh_full_set", {&main, &full});
    Write(folder, "coping", {&main, &unit, &base});
    Write(folder, "points", {&base});
    Write(folder, "three_meshes", {&main, &unit, &main});
    return 0;
}
