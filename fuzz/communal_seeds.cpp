// Seeds of communal_fuzz: the name, render and meta data blocks written by ExportCommunalBlocks,
// each with its kind and offset in front.
#include "fuzz_support.h"

#include "VUZ/Entities/Transform/Transform.h"

#include <sstream>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    using VUZ::CTransform;
    CTransform t(static_cast<VUZ::CParallelLinkListHeader<CTransform>*>(nullptr));
    t.SetName(VUZ::CZPK_String("Seed entity name"));
    t.SetRenderSize(5.0f);
    t.SetRenderDetails(true);
    const char meta[6] = {'s', 'e', 'e', 'd', 1, 2};
    t.SetMetaData(meta, 6);
    std::ostringstream out;
    VUZ::CZPK_Array<VUZ::sVUV_IndexBlock> index;
    t.ExportCommunalBlocks(out, &index);
    for (int i = 0; i < index.Count(); ++i) {
        const uint32_t kind = index[i].kind;
        const char selector = kind == VUZ::VUV_BLOCK_NAME ? 0 : kind == VUZ::VUV_BLOCK_METADATA ? 1 : 2;
        std::string seed(1, selector);
        vuz_fuzz::PutU32(seed, index[i].offset);
        vuz_fuzz::WriteSeed(argv[1], "block" + std::to_string(i), seed + out.str());
    }
    return 0;
}
