// Writes the sample scan of the shipped job (sample_die.h) with the library's own STL writer.
//
//   make_sample_scan [--split N] OUT.stl
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"

// Checks the command line, has sample_die::Build fill a triangulation in memory, then passes it to
// the STL writer. The output path isn't touched until the arguments are accepted. Exit codes are 0
// for success or help, 1 for a failed write and 2 for a bad command line.
constexpr char kUsage[] = "usage: make_sample_scan [--split N] OUT.stl\n"
                          "\n"
                          "Writes the sample scan of the shipped job, a preparation die of about 200,000\n"
                          "triangles with a few scanner drop-outs, as a binary STL file; the same file every run.\n"
                          "--split N splits every triangle into four N times (0 to 3): the same die as a denser\n"
                          "scan, about 800,000 triangles at 1 and 3.2 million at 2.\n";

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    int levels = 0;
    int arg = 1;
    if (argc == 4 && std::strcmp(argv[1], "--split") == 0) {
        char* end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        // end catches text without digits and a tail as in "2x"; a number too large for long
        // saturates and so fails the range check.
        if (end == argv[2] || *end != '\0' || n < 0 || n > 3) {
            std::fprintf(stderr, "--split takes a count from 0 to 3, not \"%s\"\n", argv[2]);
            return 2;
        }
        levels = static_cast<int>(n);
        arg = 3;
    }
    // arg is 1 with argc 2, or 3 with argc 4 after --split. "--split 2" without a file has argc 3
    // and ends here.
    if (argc != arg + 1 || argv[arg][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    VUZ::CTriangulation scan;
    // Each level multiplies the count by four: 199,184 triangles at 0, 796,736 at 1.
    const int nt = sample_die::Build(scan, levels);
    if (!VUZ::CTriangulationParser().WriteSTLFile(argv[arg], scan, "Sample preparation die")) {
        std::fprintf(stderr, "Cannot write file %s\n", argv[arg]);
        return 1;
    }
    std::printf("Sample scan written: %s (%d triangles)\n", argv[arg], nt);
    return 0;
}
