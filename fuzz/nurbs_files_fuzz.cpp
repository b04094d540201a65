// NRB text files (CNurbsParser::Import).
// Promise: no crash or hang; a heap peak within a small multiple of the file.
#include "fuzz_support.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Support/General/Parsers/NurbsParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    const char* path = vuz_fuzz::InputFile("nurbs_files", data, size);
    vuz_fuzz::Budget budget(size, 64);
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Surface> surfaces(1);
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> curves(1);
    VUZ::CNurbsParser parser;
    vuz_fuzz::Refused([&] { parser.Import(path, &surfaces, &curves); });
    return 0;
}
