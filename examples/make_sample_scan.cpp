// Writes the sample scan of the shipped job (sample_die.h) with the library's own STL writer.
//
//   make_sample_scan OUT.stl
#include <cstdio>
#include <cstring>
#include <vector>

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die.h"

constexpr char kUsage[] = "usage: make_sample_scan OUT.stl\n"
                         "\n"
                         "Writes the sample scan of the shipped job, a preparation die of about 200,000\n"
                         "triangles with a few scanner drop-outs, as a binary STL file; the same file every run.\n";

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::vector<sample_die::sPoint> pts = sample_die::Points();
    const std::vector<int> corners = sample_die::Corners();
    VUZ::CTriangulation scan;
    const int nt = static_cast<int>(corners.size() / 3);
    scan.CheckSpace(static_cast<int>(pts.size()), nt);
    for (std::size_t i = 0; i < pts.size(); ++i)
        scan.set_Pts(static_cast<int>(i), VUZ::CPoint3f(pts[i].x, pts[i].y, pts[i].z));
    for (int t = 0; t < nt; ++t)
        for (int k = 0; k < 3; ++k)
            scan.get_Tris(t).set_pt(k, &scan.get_Pts(corners[3 * t + k]));
    if (!VUZ::CTriangulationParser().WriteSTLFile(argv[1], scan, "Sample preparation die")) {
        std::fprintf(stderr, "Cannot write file %s\n", argv[1]);
        return 1;
    }
    std::printf("Sample scan written: %s (%d triangles)\n", argv[1], nt);
    return 0;
}
