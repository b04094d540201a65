// The transform text file (CTransform::ReadFromTraFile).
// Promise: no crash or hang; a heap peak within a small multiple of the file; every transform made
// holds at least one matrix.
#include "fuzz_support.h"

#include "VUZ/Entities/Transform/Transform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    const char* path = vuz_fuzz::InputFile("transform_tra", data, size);
    VUZ::CTransform reader(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTransform>*>(nullptr));
    VUZ::CZPK_Array<VUZ::CTransform*> read;
    {
        // Text numbers are short: one line of four can make a 32-byte row.
        vuz_fuzz::Budget budget(size, 48);
        (void)vuz_fuzz::Refused([&] { reader.ReadFromTraFile(path, &read); });
        for (int i = 0; i < read.Count(); ++i) {
            vuz_fuzz::Require(read[i]->GetNumMatrices() > 0, "no transform without matrices");
            delete read[i];
        }
    }
    return 0;
}
