// Writes the sample scan of the shipped job: the sample preparation die (examples/sample_die.h),
// written with the library's own STL writer. The same file every run.
//
//   make_sample_scan OUT.stl
#include <cstdio>

#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_scan OUT.stl\n");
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
