// The communal blocks of every geometric entity (CRealEntity::ImportCommunalBlocks): name, render
// settings and meta data. Input: the block kind (one byte), a 32-bit block offset, the stream.
// Promise: no crash or hang; a heap peak within 16 times the input plus 64 KiB; a refused block
// leaves the entity unchanged; whatever was accepted is written again and reads back the same.
#include "fuzz_support.h"

#include "VUZ/Entities/Transform/Transform.h"

#include <sstream>

namespace {

using VUZ::CTransform;

std::string Name(const CTransform& t)
{
    return t.GetName().Length() > 0 ? std::string(t.GetName().GetBuffer(), t.GetName().Length()) : "";
}
std::string Meta(const CTransform& t)
{
    return t.GetMetaData() ? std::string(static_cast<const char*>(t.GetMetaData()), t.GetMetaDataSize()) : "";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (!vuz_fuzz::Start(size, 5))
        return 0;
    const uint32_t kinds[] = {VUZ::VUV_BLOCK_NAME, VUZ::VUV_BLOCK_METADATA, VUZ::VUV_BLOCK_RENDER, 7, 9, 0, 0x55};
    const uint32_t kind = kinds[data[0] % (sizeof kinds / sizeof kinds[0])];
    const uint32_t offset = vuz_fuzz::U32At(data + 1);
    const std::string input(reinterpret_cast<const char*>(data) + 5, size - 5);
    std::istringstream in(input);

    CTransform t(static_cast<VUZ::CParallelLinkListHeader<CTransform>*>(nullptr));
    t.SetName(VUZ::CZPK_String("entity"));
    t.SetRenderSize(2.0f);
    const char meta[2] = {9, 8};
    t.SetMetaData(meta, 2);
    const std::string name0 = Name(t), meta0 = Meta(t);
    const int size0 = t.GetRenderSize(), type0 = t.GetRenderType();

    VUZ::sVUV_IndexBlock block{0, kind, offset % static_cast<uint32_t>(input.size() + 8)};
    bool refused;
    {
        vuz_fuzz::Budget budget(size, 16, vuz_fuzz::Budget::kContainerAllowance);
        refused = vuz_fuzz::Refused([&] { t.ImportCommunalBlocks(in, block); });
    }
    if (refused) {
        vuz_fuzz::Require(Name(t) == name0 && Meta(t) == meta0 && t.GetRenderSize() == size0 &&
                              t.GetRenderType() == type0,
                          "a refused block leaves the entity unchanged");
        return 0;
    }
    // Every value held can be written, and reads back as written.
    std::ostringstream out;
    VUZ::CZPK_Array<VUZ::sVUV_IndexBlock> index;
    t.ExportCommunalBlocks(out, &index);
    const std::string written = out.str();
    CTransform back(static_cast<VUZ::CParallelLinkListHeader<CTransform>*>(nullptr));
    for (int i = 0; i < index.Count(); ++i) {
        std::istringstream again(written);
        back.ImportCommunalBlocks(again, index[i]);
    }
    // The size is written as held, so a fraction below 1 comes back as it was: writing the copy
    // again gives the same bytes.
    std::ostringstream rewritten;
    VUZ::CZPK_Array<VUZ::sVUV_IndexBlock> index2;
    back.ExportCommunalBlocks(rewritten, &index2);
    vuz_fuzz::Require(Meta(back) == Meta(t) && back.GetRenderSize() == t.GetRenderSize() &&
                          back.GetRenderType() == t.GetRenderType() &&
                          back.GetRenderDetails() == t.GetRenderDetails() && rewritten.str() == written,
                      "written blocks read back the same");
    return 0;
}
