// The transform's VUV object (CTransform::ImportVUV) with its communal blocks.
// Input: a 32-bit offset of the index records, then the stream the records point into.
// Promise: no crash or hang; a heap peak within 16 times the input plus 64 KiB; a refused object
// leaves the transform whole (records, name, render settings, meta data); an accepted one
// exports again.
#include "fuzz_support.h"

#include "VUZ/Entities/Transform/Transform.h"

#include <sstream>

namespace {

using VUZ::CTransform;

struct State {
    int matrices;
    double element;
    std::string name;
    int renderSize;
    int renderType;
    bool details;
    std::string meta;

    static State Of(const CTransform& t)
    {
        State s;
        s.matrices = t.GetNumMatrices();
        s.element = s.matrices > 0 ? t.GetRecord(0).m_Matrix.m[3][0] : 0.0;
        s.name = t.GetName().Length() > 0 ? std::string(t.GetName().GetBuffer(), t.GetName().Length()) : "";
        s.renderSize = t.GetRenderSize();
        s.renderType = static_cast<int>(t.GetRenderType());
        s.details = t.GetRenderDetails();
        s.meta = t.GetMetaData() ? std::string(static_cast<const char*>(t.GetMetaData()), t.GetMetaDataSize()) : "";
        return s;
    }
    bool operator==(const State& o) const
    {
        return matrices == o.matrices && element == o.element && name == o.name && renderSize == o.renderSize &&
               renderType == o.renderType && details == o.details && meta == o.meta;
    }
};

constexpr uint32_t kStart = 0x20000010;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (!vuz_fuzz::Start(size, 4))
        return 0;
    const uint32_t at = vuz_fuzz::U32At(data);
    const std::string input(reinterpret_cast<const char*>(data) + 4, size - 4);
    std::istringstream in(input);
    in.seekg(static_cast<std::streamoff>(at % (input.size() + 1)));

    CTransform t(static_cast<VUZ::CParallelLinkListHeader<CTransform>*>(nullptr));
    t.AddTraMatrix(4.0, 5.0, 6.0);
    t.SetName(VUZ::CZPK_String("before"));
    t.SetRenderSize(3.0f);
    const char meta[3] = {1, 2, 3};
    t.SetMetaData(meta, 3);
    const State before = State::Of(t);

    VUZ::sVUV_IndexBlock record{kStart, 0, 0};
    bool refused;
    {
        vuz_fuzz::Budget budget(size, 16, vuz_fuzz::Budget::kContainerAllowance);
        refused = vuz_fuzz::Refused([&] { t.ImportVUV(in, record, 1); });
    }
    if (refused) {
        vuz_fuzz::Require(State::Of(t) == before, "a refused object leaves the transform unchanged");
        return 0;
    }
    std::ostringstream out;
    VUZ::CZPK_Array<VUZ::sVUV_IndexBlock> index;
    t.ExportVUV(out, &index, 1);
    return 0;
}
