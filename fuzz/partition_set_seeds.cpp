// Seed partition-set files: the records of two teeth, of one tooth only, of three teeth, and an
// empty file, written by the library's ASD writer.
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"
#include "fuzz/seed_container.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace VUZ;

int main(int argc, char** argv)
{
    const std::filesystem::path folder = vuz_seed::SeedFolder(argc, argv);
    if (folder.empty())
        return 1;
    for (int teeth : {2, 1, 3}) {
        CPointSet set;
        for (int k = 0; k < teeth; ++k) {
            const float x0 = -5.0f + 5.0f * k;
            const CPoint3f q[4] = {
                {x0 - 2.5f, 3.0f, 3.0f}, {x0 + 2.4f, 3.0f, 3.0f}, {x0 + 2.4f, -3.0f, 3.0f}, {x0 - 2.5f, -3.0f, 3.0f}};
            for (int i = 0; i < 4; ++i)
                set.Modify.AddPoint(q[i], k == 0 && i == 0);
        }
        const std::string name = (folder / ("teeth_" + std::to_string(teeth))).string();
        CPointSetParser().WriteASDFile(CZPK_String(name.c_str()), set, false);
    }
    std::ofstream(folder / "empty", std::ios::binary);
    return 0;
}
