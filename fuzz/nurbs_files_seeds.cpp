// Seeds of nurbs_files_fuzz: a rational surface and a plain curve written by the NRB writer, and
// behind it, or alone, lines that are no text or too long.
#include "fuzz_support.h"
#include "nurbs_seed_lists.h"

#include "VUZ/Support/General/Parsers/NurbsParser.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    vuz_fuzz::Quiet();
    vuz_fuzz::NurbsSeedLists lists;
    VUZ::CNURBS_Surface* s = lists.surfaces.New();
    s->SetNonRational(false);
    s->CheckSpace(3, 2, 2, 2);
    for (int v = 0; v < 2; ++v)
        for (int u = 0; u < 3; ++u)
            s->set_CtrlPts(u, v, VUZ::CCtrlPoint(u * 2.0, v * 2.0, 0.5, 2.0));
    VUZ::CNURBS_Curve* c = lists.curves.New();
    c->SetNonRational(true);
    c->CheckSpace(4, 3);
    for (int i = 0; i < 4; ++i)
        c->set_CtrlPts(i, VUZ::CCtrlPoint(i, 1, -i, 1.0));
    const std::string tmp = std::string(argv[1]) + "/tmp_nurbs";
    VUZ::CNurbsParser().Export(tmp.c_str(), lists.surfaces, lists.curves);
    const std::string text = vuz_fuzz::TakeFile(tmp);
    vuz_fuzz::WriteSeed(argv[1], "surface_curve.nrb", text);
    // Lines that are no text or too long: first, and behind whole blocks.
    vuz_fuzz::WriteSeed(argv[1], "zeros_after.nrb", text + std::string(3000, '\0'));
    vuz_fuzz::WriteSeed(argv[1], "zeros.nrb", std::string(3000, '\0'));
    vuz_fuzz::WriteSeed(argv[1], "long_line.nrb", text + std::string(2000, 'a') + "\n" + text);
    return 0;
}
