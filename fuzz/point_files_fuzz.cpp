// DAT, ASD, BIN, ASC and CUT point files (CPointSetParser). The first byte picks the reader.
// Promise: no crash or hang; a heap peak within a small multiple of the file.
#include "fuzz_support.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    if (size < 1)
        return 0;
    const VUZ::CZPK_String path(vuz_fuzz::InputFile("point_files", data + 1, size - 1));
    VUZ::CPointSet ps(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    vuz_fuzz::Budget budget(size, 64);
    VUZ::CPointSetParser parser;
    vuz_fuzz::Refused([&] {
        switch (data[0] % 5) {
        case 0: parser.ReadDATFile(path, &ps); break;
        case 1: parser.ReadASDFile(path, &ps); break;
        case 2: parser.ReadBINFile(path, &ps); break;
        case 3: parser.ReadASCFile(path, &ps); break;
        default: parser.ReadCUTFile(path, &ps); break;
        }
    });
    return 0;
}
