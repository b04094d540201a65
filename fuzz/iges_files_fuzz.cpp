// IGES files (CIgesParser::ImportIGS).
// Promise: no crash or hang; a heap peak within a small multiple of the file; the curves,
// surfaces and point sets it delivers are real entities, removed here again; the curves and
// surfaces read are written and read again, every one of them. (Not to the same bytes: a rational
// point is written as its rounded weighted coordinates over the rounded weight, which can move
// the last digit each time round.)
#include "fuzz_support.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Support/General/Parsers/IgesParser.h"

#include <string>

namespace {

struct Read {
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> curves{1};
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Surface> surfaces{1};
    bool refused = false;

    explicit Read(const char* path)
    {
        VUZ::CIgesParser parser;
        refused = vuz_fuzz::Refused([&] { parser.ImportIGS(path); });
        while (VUZ::CNURBS_Curve* c = parser.PopCrv())
            curves.Add(c, VUZ::OBJLIST_DELETE);
        while (VUZ::CNURBS_Surface* s = parser.PopSrf())
            surfaces.Add(s, VUZ::OBJLIST_DELETE);
    }
    std::string Written(const std::string& path) const
    {
        VUZ::CIgesParser parser;
        vuz_fuzz::Require(!vuz_fuzz::Refused([&] { parser.ExportIGS(path.c_str(), surfaces, curves); }),
                          "what was read is written");
        return vuz_fuzz::TakeFile(path);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::Quiet();
    const char* path = vuz_fuzz::InputFile("iges_files", data, size);
    const std::string out = std::string(path) + ".igs";
    auto& points = VUZ::CParallelLinkListElement<VUZ::CPointSet>::m_GlobalListHeader;
    const int before = points.m_count;
    {
        vuz_fuzz::Budget budget(size, 64);
        const Read first(path);
        if (!first.refused && (first.curves.Count() > 0 || first.surfaces.Count() > 0)) {
            const std::string bytes = first.Written(out);
            const Read again(
                vuz_fuzz::InputFile("iges_files", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            vuz_fuzz::Require(!again.refused && again.curves.Count() == first.curves.Count() &&
                                  again.surfaces.Count() == first.surfaces.Count(),
                              "every curve and surface written reads back");
        }
    }
    while (points.m_count > before && points.m_pLast)
        delete points.m_pLast->GetPtr();
    return 0;
}
