// Seed clipboard blocks written by the library's own container writer: a point set, a transform,
// both together, a curve without knots (an object without a data block), and an empty block.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Window/VUZ_Clipboard.h"
#include "fuzz/seed_container.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace VUZ;

namespace {

void Write(const std::filesystem::path& folder, const char* name, const std::vector<CRealEntity*>& entities)
{
    vuz_seed::Container c(entities, CClipboard::GetClipboardKey().GetString());
    CZPK_Array<char> image;
    c.parser.WriteVUV(image, c.key);
    const uint32_t n = static_cast<uint32_t>(image.Count());
    std::ofstream out(folder / (std::string(name) + ".clip"), std::ios::binary);
    for (int b = 0; b < 4; ++b)
        out.put(static_cast<char>((n >> (8 * b)) & 0xFFu));
    out.write(image.GetArray(), image.Count());
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = vuz_seed::SeedFolder(argc, argv);
    if (folder.empty())
        return 1;
    CPointSet points(3, 1, PTS_DATA_PTS);
    CTransform transform;
    Write(folder, "points", {&points});
    Write(folder, "transform", {&transform});
    Write(folder, "both", {&points, &transform});
    CNURBS_Curve bare;
    Write(folder, "bare_curve", {&bare});
    std::ofstream(folder / "empty.clip", std::ios::binary).write("\0\0\0\0", 4);
    return 0;
}
