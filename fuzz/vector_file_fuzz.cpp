// The vector text file (CVector::ReadFile, the import of ".vec" files).
// Promise: no crash or hang; a heap peak within a small multiple of the file; at most one vector a
// line, each left in the model unlocked.
#include "fuzz_support.h"

#include "VUZ/Entities/Vectors/Vector.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    const char* path = vuz_fuzz::InputFile("vector_file", data, size);
    using List = VUZ::CParallelLinkListElement<VUZ::CVector>;
    auto& list = List::m_GlobalListHeader;
    const int before = list.m_count;
    const auto lines = std::count(data, data + size, uint8_t('\n')) + 1;
    {
        // Every line of two characters and its line feed makes a whole entity.
        vuz_fuzz::Budget budget(size, sizeof(VUZ::CVector));
        VUZ::CVector reader(static_cast<VUZ::CParallelLinkListHeader<VUZ::CVector>*>(nullptr));
        (void)vuz_fuzz::Refused([&] { reader.ReadFile(path); });
        vuz_fuzz::Require(list.m_count >= before && list.m_count - before <= lines, "at most one vector a line");
        while (list.m_count > before) {
            VUZ::CVector* made = List::GetPtr(list.m_pLast);
            vuz_fuzz::Require(made != nullptr && made->LockedBy() == nullptr, "every vector read is left unlocked");
            delete made;
        }
    }
    return 0;
}
