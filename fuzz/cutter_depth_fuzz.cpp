// The cutter-depth cache file (CCutterDepth, read when its name is given).
// Promise: no crash or hang; a file of exactly the grid's size gives the grid its values bit for
// bit; any other file is refused: the map is computed as without a file and the file rewritten at
// the grid's size.
#include "fuzz_support.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Support/Externals/Machining/CutterDepth.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CPointSet>;

VUZ::CPointSet& Scan()
{
    static std::unique_ptr<VUZ::CPointSet> scan;
    if (!scan) {
        scan = std::make_unique<VUZ::CPointSet>(static_cast<Header*>(nullptr));
        scan->Modify.AddPoint(VUZ::CPoint3f(0, 0, 0), true);
        scan->Modify.AddPoint(VUZ::CPoint3f(1, 1, 1), false);
        scan->Modify.AddPoint(VUZ::CPoint3f(0.5f, 0.2f, 0.7f), false);
    }
    return *scan;
}

uint32_t Bits(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    static const VUZ::CCutterDepth reference(&Scan(), 0.5f, 0.25f, 0.25f, nullptr);
    const int nX = reference.GetNumRows(), nY = reference.GetNumCols();
    const std::size_t exact = static_cast<std::size_t>(nX) * nY * 4;
    const char* path = vuz_fuzz::InputFile("cutter_depth", data, size);
    std::unique_ptr<VUZ::CCutterDepth> map;
    {
        vuz_fuzz::Budget budget(size);
        const bool refused = vuz_fuzz::Refused(
            [&] { map = std::make_unique<VUZ::CCutterDepth>(&Scan(), 0.5f, 0.25f, 0.25f, path); });
        vuz_fuzz::Require(!refused, "a cache file never makes the map fail");
    }
    for (int i = 0; i < nX; ++i)
        for (int j = 0; j < nY; ++j) {
            uint32_t want;
            if (size == exact) {
                const uint8_t* b = data + (static_cast<std::size_t>(i) * nY + j) * 4;
                want = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
            } else {
                want = Bits(reference.GetNodeDepth(i, j));
            }
            vuz_fuzz::Require(Bits(map->GetNodeDepth(i, j)) == want,
                              "an exact file is taken as it stands, any other is recomputed");
        }
    std::ifstream back(path, std::ios::binary | std::ios::ate);
    vuz_fuzz::Require(static_cast<std::size_t>(back.tellg()) == exact, "the file holds the grid afterwards");
    return 0;
}
