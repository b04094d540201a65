// The binary transformation file (CTransform::ReadFromFile).
// Promise: no crash or hang; a heap peak within a small multiple of the file; a refused file
// leaves the transform's records as they were.
#include "fuzz_support.h"

#include "VUZ/Entities/Transform/Transform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    const char* path = vuz_fuzz::InputFile("transform_file", data, size);
    VUZ::CTransform t(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTransform>*>(nullptr));
    t.AddTraMatrix(1.0, 2.0, 3.0);
    bool refused;
    {
        vuz_fuzz::Budget budget(size);
        refused = vuz_fuzz::Refused([&] { t.ReadFromFile(path); });
    }
    if (refused)
        vuz_fuzz::Require(t.GetNumMatrices() == 1 && t.GetRecord(0).m_Matrix.m[3][1] == 2.0,
                          "a refused file leaves the records unchanged");
    return 0;
}
