// Seeds of transform_vuv_fuzz: transforms written by ExportVUV, their index records after the
// blocks and the records' offset in front.
#include "fuzz_support.h"

#include "VUZ/Entities/Transform/Transform.h"

#include <sstream>

// Exports each transform into memory first, because the offset at the front of the seed is known
// only once the blocks are complete. A name comes with one matrix or more, meta data and a render
// size only with three.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    using VUZ::CTransform;
    for (int n : {0, 1, 3}) {
        CTransform t(static_cast<VUZ::CParallelLinkListHeader<CTransform>*>(nullptr));
        for (int i = 0; i < n; ++i)
            t.AddTraMatrix(i, 1.0, -i);
        if (n > 0)
            t.SetName(VUZ::CZPK_String("Seed transform"));
        if (n > 1) {
            const char meta[5] = {'m', 'e', 't', 'a', 0};
            t.SetMetaData(meta, 5);
            t.SetRenderSize(4.0f);
        }
        std::ostringstream blocks;
        VUZ::CZPK_Array<VUZ::sVUV_IndexBlock> index;
        t.ExportVUV(blocks, &index, 1);
        std::string bytes = blocks.str();
        // Taken before the records are appended and counted without the 4-byte offset itself:
        // after 100 bytes of blocks it is 100, and the records start at byte 104 of the seed.
        const uint32_t at = static_cast<uint32_t>(bytes.size());
        for (int i = 0; i < index.Count(); ++i) {
            vuz_fuzz::PutU32(bytes, index[i].code);
            vuz_fuzz::PutU32(bytes, index[i].kind);
            vuz_fuzz::PutU32(bytes, index[i].offset);
        }
        std::string seed;
        vuz_fuzz::PutU32(seed, at);
        vuz_fuzz::WriteSeed(argv[1], "transform" + std::to_string(n), seed + bytes);
    }
    return 0;
}
