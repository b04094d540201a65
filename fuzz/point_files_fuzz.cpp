// DAT, ASD, BIN, ASC and CUT point files (CPointSetParser). The first byte picks the reader.
// Promise: no crash or hang; a heap peak within a small multiple of the file; a DAT file that was
// read is written, read again and written again to the same bytes.
#include "fuzz_support.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"

#include <string>

namespace {

using Points = VUZ::CPointSet;

std::string WrittenDAT(VUZ::CPointSetParser& parser, const Points& ps, const std::string& path)
{
    vuz_fuzz::Require(parser.WriteDATFile(VUZ::CZPK_String(path.c_str()), ps, false), "the DAT file is written");
    return vuz_fuzz::TakeFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (!vuz_fuzz::Start(size, 1))
        return 0;
    const VUZ::CZPK_String path(vuz_fuzz::InputFile("point_files", data + 1, size - 1));
    Points ps(static_cast<VUZ::CParallelLinkListHeader<Points>*>(nullptr));
    vuz_fuzz::Budget budget(size, 64);
    VUZ::CPointSetParser parser;
    const bool refused = vuz_fuzz::Refused([&] {
        switch (data[0] % 5) {
        case 0: parser.ReadDATFile(path, &ps); break;
        case 1: parser.ReadASDFile(path, &ps); break;
        case 2: parser.ReadBINFile(path, &ps); break;
        case 3: parser.ReadASCFile(path, &ps); break;
        default: parser.ReadCUTFile(path, &ps); break;
        }
    });
    if (refused || data[0] % 5 != 0)
        return 0;
    const std::string out = std::string(static_cast<const char*>(path)) + ".dat";
    const std::string first = WrittenDAT(parser, ps, out);
    const char* again = vuz_fuzz::InputFile("point_files", reinterpret_cast<const uint8_t*>(first.data()),
                                            first.size());
    Points back(static_cast<VUZ::CParallelLinkListHeader<Points>*>(nullptr));
    vuz_fuzz::Require(parser.ReadDATFile(VUZ::CZPK_String(again), &back), "the written DAT file reads back");
    vuz_fuzz::Require(back.GetNumPts() == ps.GetNumPts(), "every point written reads back");
    vuz_fuzz::Require(WrittenDAT(parser, back, out) == first, "written, read and written again: the same bytes");
    return 0;
}
