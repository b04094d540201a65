// Seeds of matrix_fuzz: small, tall and wide matrices from Export.
#include "fuzz_support.h"

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"

#include <sstream>

// Exports one matrix per shape into the folder named by the first argument, under a name such as
// m4x7.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const int shapes[][2] = {{1, 1}, {3, 3}, {40, 1}, {1, 40}, {4, 7}};
    for (const auto& s : shapes) {
        VUZ::CZPK_Matrix m(s[0], s[1]);
        // Multiples of 0.25 are exact in binary: element [1][2] is 0.5 - 2.5 = -2.
        for (int i = 0; i < s[0]; ++i)
            for (int j = 0; j < s[1]; ++j)
                m[i][j] = 0.5 * i - 1.25 * j;
        std::ostringstream out;
        m.Export(out);
        vuz_fuzz::WriteSeed(argv[1], "m" + std::to_string(s[0]) + "x" + std::to_string(s[1]), out.str());
    }
    return 0;
}
