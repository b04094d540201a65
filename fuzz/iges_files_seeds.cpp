// Seeds of iges_files_fuzz: a file of the IGES writer with a rational curve and a surface, and the
// same with CR LF line ends; that file with zeros after it, a file of zeros, a line too long.
#include "fuzz_support.h"
#include "nurbs_seed_lists.h"

#include "VUZ/Support/General/Parsers/IgesParser.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    vuz_fuzz::Quiet();
    vuz_fuzz::NurbsSeedLists lists;
    VUZ::CNURBS_Curve* c = lists.curves.New();
    c->CheckSpace(5, 3);
    for (int i = 0; i < 5; ++i)
        c->set_CtrlPts(i, VUZ::CCtrlPoint(i, i * i, -1.5 * (1 + i % 2), 1 + i % 2));
    VUZ::CNURBS_Surface* s = lists.surfaces.New();
    s->SetNonRational(true);
    s->CheckSpace(3, 3, 2, 3);
    for (int v = 0; v < 3; ++v)
        for (int u = 0; u < 3; ++u)
            s->set_CtrlPts(u, v, VUZ::CCtrlPoint(u, v, u * v, 1.0));
    const std::string tmp = std::string(argv[1]) + "/tmp_iges";
    VUZ::CIgesParser parser;
    if (!parser.ExportIGS(tmp.c_str(), lists.surfaces, lists.curves))
        return 1;
    const std::string text = vuz_fuzz::TakeFile(tmp);
    vuz_fuzz::WriteSeed(argv[1], "curve_surface.igs", text);
    std::string crlf;
    for (char ch : text)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    vuz_fuzz::WriteSeed(argv[1], "curve_surface_crlf.igs", crlf);
    // A file that turns into zeros after its records, one of zeros and one of a line too long.
    vuz_fuzz::WriteSeed(argv[1], "then_zeros.igs", text + std::string(2000, '\0'));
    vuz_fuzz::WriteSeed(argv[1], "zeros.igs", std::string(2000, '\0'));
    vuz_fuzz::WriteSeed(argv[1], "long_line.igs", std::string(200, 'S') + "\n" + text);
    return 0;
}
