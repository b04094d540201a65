// STL, RAW and binary triangle files (CTriangulationParser). The first byte picks the reader.
// Promise: no crash or hang; a heap peak within a small multiple of the file; extra .tri blocks
// that were made are real entities, removed here again.
#include "fuzz_support.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    if (size < 1)
        return 0;
    const char* path = vuz_fuzz::InputFile("triangulation_files", data + 1, size - 1);
    auto& list = VUZ::CParallelLinkListElement<VUZ::CTriangulation>::m_GlobalListHeader;
    const int before = list.m_count;
    {
        VUZ::CTriangulation t(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
        vuz_fuzz::Budget budget(size, 64);
        VUZ::CTriangulationParser parser;
        vuz_fuzz::Refused([&] {
            switch (data[0] % 3) {
            case 0: parser.ReadSTLFile(path, &t); break;
            case 1: parser.ReadRAWFile(path, &t); break;
            default: parser.ReadBINFile(path, &t); break;
            }
        });
    }
    while (list.m_count > before && list.m_pLast)
        delete list.m_pLast->GetPtr();
    return 0;
}
