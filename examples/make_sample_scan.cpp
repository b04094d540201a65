// Writes the sample scan of the shipped job (sample_die.h) with the library's own STL writer.
//
//   make_sample_scan OUT.stl
#include <cstdio>
#include <cstring>

#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"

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
    VUZ::CTriangulation scan;
    const int nt = sample_die::Build(scan);
    if (!VUZ::CTriangulationParser().WriteSTLFile(argv[1], scan, "Sample preparation die")) {
        std::fprintf(stderr, "Cannot write file %s\n", argv[1]);
        return 1;
    }
    std::printf("Sample scan written: %s (%d triangles)\n", argv[1], nt);
    return 0;
}
