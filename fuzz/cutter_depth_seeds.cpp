// Seeds of cutter_depth_fuzz: the cache the map writes for the target's scan, and a short copy.
#include "fuzz_support.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Support/Externals/Machining/CutterDepth.h"

#include <fstream>
#include <iterator>
#include <string>

// Builds the target's three-point scan and constructs a map with a path, which writes the grid
// file. Points and map arguments must match the target's, or the grid seed loses the exact size it
// takes bit for bit.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    VUZ::CPointSet scan(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    scan.Modify.AddPoint(VUZ::CPoint3f(0, 0, 0), true);
    scan.Modify.AddPoint(VUZ::CPoint3f(1, 1, 1), false);
    scan.Modify.AddPoint(VUZ::CPoint3f(0.5f, 0.2f, 0.7f), false);
    const std::string path = std::string(argv[1]) + "/grid";
    VUZ::CCutterDepth map(&scan, 0.5f, 0.25f, 0.25f, path.c_str());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half the grid's bytes miss the exact size, so this seed leads to the recompute branch.
    vuz_fuzz::WriteSeed(argv[1], "short", bytes.substr(0, bytes.size() / 2));
    return 0;
}
