// The array binary form (CZPK_Array<T>::Import), for each element type the library instantiates.
// Promise: no crash or hang; a heap peak within a small multiple of the input; a refused input
// leaves the array as it was; an accepted one exports back to the same bytes.
#include "fuzz_support.h"

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace {

template <class T>
void Run(const uint8_t* data, std::size_t size)
{
    VUZ::CZPK_Array<T> a;
    const T seed[3] = {T(1), T(0), T(1)};
    a.Copy(3, seed);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    bool refused;
    {
        vuz_fuzz::Budget budget(size);
        refused = vuz_fuzz::Refused([&] { a.Import(in); });
    }
    if (refused) {
        // A count of 0 empties the array before GetArray refuses the empty one, as documented.
        const bool zeroCount = size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 0;
        vuz_fuzz::Require(zeroCount ? a.Count() == 0
                                    : a.Count() == 3 && std::memcmp(a.GetArray(), seed, sizeof seed) == 0,
                          "a refused import leaves the array unchanged");
        return;
    }
    std::ostringstream out;
    (void)vuz_fuzz::Refused([&] { a.Export(out); }); // an empty array throws from GetArray
    const std::streamoff used = in.tellg();
    if (a.Count() > 0 && used >= 0)
        vuz_fuzz::Require(out.str() == input.substr(0, static_cast<std::size_t>(used)),
                          "an accepted import exports to the same bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (!vuz_fuzz::Start(size, 1))
        return 0;
    const uint8_t type = data[0];
    ++data;
    --size;
    switch (type % 9) {
    case 0: Run<char>(data, size); break;
    case 1: Run<unsigned char>(data, size); break;
    case 2: Run<short>(data, size); break;
    case 3: Run<int>(data, size); break;
    case 4: Run<long>(data, size); break;
    case 5: Run<float>(data, size); break;
    case 6: Run<double>(data, size); break;
    case 7: Run<bool>(data, size); break;
    default: Run<unsigned int>(data, size); break;
    }
    return 0;
}
