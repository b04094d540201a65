// The VUV container reader on arbitrary bytes: every object kind, every version, as the clipboard
// paste hands them over.
// Promise: a refused container leaves nothing in the model; the read holds at most 16 times the
// input plus 64 KiB; what was read is written, read again and written again to the same bytes.
#include "fuzz_support.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

int Listed() { return VUZ::CParallelLinkListElement<VUZ::CRealEntity>::m_GlobalListHeader.m_count; }

template <class T>
void Take(T* (VUZ::CWMQParser::*pop)(), VUZ::CWMQParser& parser, std::vector<std::unique_ptr<VUZ::CRealEntity>>& out)
{
    while (T* e = (parser.*pop)())
        out.emplace_back(e);
}

// Reads the image; false when it was refused. The entities in a fixed order of kinds.
bool ReadAll(const std::string& bytes, std::vector<std::unique_ptr<VUZ::CRealEntity>>& out)
{
    VUZ::CZPK_Array<char> image;
    image.CheckSpace(static_cast<int>(bytes.size()));
    std::memcpy(image.GetArray(), bytes.data(), bytes.size());
    VUZ::CWMQParser parser;
    bool read = false;
    if (vuz_fuzz::Refused([&] { read = parser.ReadVUV(image); }))
        return false;
    Take(&VUZ::CWMQParser::PopPts, parser, out);
    Take(&VUZ::CWMQParser::PopTri, parser, out);
    Take(&VUZ::CWMQParser::PopVec, parser, out);
    Take(&VUZ::CWMQParser::PopLin, parser, out);
    Take(&VUZ::CWMQParser::PopCrv, parser, out);
    Take(&VUZ::CWMQParser::PopSrf, parser, out);
    Take(&VUZ::CWMQParser::PopTran, parser, out);
    return read;
}

std::string WriteAll(const std::vector<std::unique_ptr<VUZ::CRealEntity>>& entities)
{
    VUZ::CWMQParser parser;
    for (const auto& e : entities)
        parser.PushEnts(e.get());
    VUZ::CZPK_Array<char> image;
    vuz_fuzz::Require(!vuz_fuzz::Refused([&] { parser.WriteVUV(image, VUZ::CWMQ_Encryption_Key()); }),
                      "what was read is written");
    return std::string(image.GetArray(), static_cast<std::size_t>(image.Count()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vuz_fuzz::Quiet();
    if (size == 0 || size > (1u << 24))
        return 0;
    const int listed = Listed();
    std::vector<std::unique_ptr<VUZ::CRealEntity>> first;
    bool read;
    {
        vuz_fuzz::Budget budget(size, 16, vuz_fuzz::Budget::kContainerAllowance);
        read = ReadAll(std::string(reinterpret_cast<const char*>(data), size), first);
    }
    if (!read) {
        vuz_fuzz::Require(first.empty() && Listed() == listed, "a refused container leaves nothing in the model");
        return 0;
    }
    if (first.empty())
        return 0;
    const std::string bytes = WriteAll(first);
    std::vector<std::unique_ptr<VUZ::CRealEntity>> again;
    vuz_fuzz::Require(ReadAll(bytes, again) && again.size() == first.size(), "every object written reads back");
    vuz_fuzz::Require(WriteAll(again) == bytes, "written, read and written again: the same bytes");
    return 0;
}
