// The matrix binary form (CZPK_Matrix_Base::Import).
// Promise: no crash or hang; a heap peak within a small multiple of the input; a refused input
// leaves the matrix as it was; an accepted one exports back to the bytes it was read from.
#include "fuzz_support.h"

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    VUZ::CZPK_Matrix m(2, 3);
    m[1][2] = 7.5;
    const VUZ::CZPK_Matrix before(m);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    bool refused;
    {
        vuz_fuzz::Budget budget(size);
        refused = vuz_fuzz::Refused([&] { m.Import(in); });
    }
    if (refused) {
        vuz_fuzz::Require(m == before, "a refused import leaves the matrix unchanged");
        return 0;
    }
    std::ostringstream out;
    m.Export(out);
    const std::streamoff used = in.tellg();
    if (used >= 0)
        vuz_fuzz::Require(out.str() == input.substr(0, static_cast<std::size_t>(used)),
                          "an accepted import exports to the same bytes");
    return 0;
}
