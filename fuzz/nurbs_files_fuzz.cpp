// NRB text files (CNurbsParser::Import).
// Promise: no crash or hang; a heap peak within a small multiple of the file; what was read is
// written, read again and written again to the same bytes.
#include "fuzz_support.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Support/General/Parsers/NurbsParser.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    const char* path = vuz_fuzz::InputFile("nurbs_files", data, size);
    const std::string again = std::string(path) + ".again";
    vuz_fuzz::Budget budget(size, 64);
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Surface> surfaces(1), surfaces2(1);
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> curves(1), curves2(1);
    VUZ::CNurbsParser parser;
    if (vuz_fuzz::Refused([&] { parser.Import(path, &surfaces, &curves); }))
        return 0;
    parser.Export(again.c_str(), surfaces, curves);
    const std::string first = vuz_fuzz::TakeFile(again);
    const char* written = vuz_fuzz::InputFile("nurbs_files", reinterpret_cast<const uint8_t*>(first.data()),
                                              first.size());
    vuz_fuzz::Require(!vuz_fuzz::Refused([&] { parser.Import(written, &surfaces2, &curves2); }),
                      "the written file reads back");
    vuz_fuzz::Require(surfaces2.Count() == surfaces.Count() && curves2.Count() == curves.Count(),
                      "every entity written reads back");
    parser.Export(again.c_str(), surfaces2, curves2);
    vuz_fuzz::Require(vuz_fuzz::TakeFile(again) == first, "written, read and written again: the same bytes");
    return 0;
}
