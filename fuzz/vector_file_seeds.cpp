// Seeds of vector_file_fuzz: vector files of whole and short lines, blank lines and text, line
// feeds of both kinds, and lines longer than the reader's buffer, one of them holding a NUL. The
// library writes no such file, so the seeds are the text itself.
#include "fuzz_support.h"

#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    vuz_fuzz::WriteSeed(argv[1], "two.vec", "0 0 0 1 0 0 10\n\nx\n1 1 1\n");
    vuz_fuzz::WriteSeed(argv[1], "crlf.vec", "-1.5 2 0.25 0 0 1 3.75\r\n1e-300 1e300 0 0 -1 0 0\r\n");
    vuz_fuzz::WriteSeed(argv[1], "long.vec", "0 0 0 0 1 0 2" + std::string(5000, ' ') + "\n0 0 0 1 0 0 1\n");
    vuz_fuzz::WriteSeed(argv[1], "long_nul.vec",
                        "0 0 0 0 1 0 2" + std::string(1, '\0') + std::string(5000, '7') + "\n0 0 0 1 0 0 1\n");
    return 0;
}
