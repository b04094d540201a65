// IGES files (CIgesParser::ImportIGS).
// Promise: no crash or hang; a heap peak within a small multiple of the file; the curves,
// surfaces and point sets it delivers are real entities, removed here again.
#include "fuzz_support.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Support/General/Parsers/IgesParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    const char* path = vuz_fuzz::InputFile("iges_files", data, size);
    auto& points = VUZ::CParallelLinkListElement<VUZ::CPointSet>::m_GlobalListHeader;
    const int before = points.m_count;
    {
        vuz_fuzz::Budget budget(size, 64);
        VUZ::CIgesParser parser;
        vuz_fuzz::Refused([&] { parser.ImportIGS(path); });
        while (VUZ::CNURBS_Curve* c = parser.PopCrv())
            delete c;
        while (VUZ::CNURBS_Surface* s = parser.PopSrf())
            delete s;
    }
    while (points.m_count > before && points.m_pLast)
        delete points.m_pLast->GetPtr();
    return 0;
}
