// Seeds of mesh_fuzz: small grids (one with the folded triangle of the decimation fault, one with
// a hole) followed by a few operations.
#include "fuzz_support.h"

#include <string>
#include <vector>

namespace {

// Builds a grid mesh as the byte string the fuzz target's Reader consumes: header, coordinates,
// triangle indices, operation pairs. The order must match that reader, or later bytes change
// meaning.
std::string Grid(int nx, int ny, int fold, int hole, const std::vector<uint8_t>& ops)
{
    std::string s;
    std::vector<int> tris;
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            // Cells count row by row: hole 12 in a 6 by 6 grid is i = 2, j = 2, and -1 matches
            // none.
            if (j * (nx - 1) + i == hole)
                continue;
            const int a = j * nx + i, b = a + 1, c = a + nx, d = c + 1;
            // With nx = 4 the fold turns triangle 6, 7, 11 into 6, 7, 9.
            tris.insert(tris.end(), {a, b, fold && a == 6 ? 9 : d, a, d, c});
        }
    // The target adds one after its modulo, so 16 points are stored as 15.
    s.push_back(static_cast<char>(nx * ny - 1));
    s.push_back(static_cast<char>(tris.size() / 3 - 1));
    s.push_back(0); // grid coordinates
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // The target divides by 8, so columns lie 1 apart.
            s.push_back(static_cast<char>(8 * i));
            s.push_back(static_cast<char>(8 * j));
            s.push_back(static_cast<char>((i * j) % 3));
        }
    for (int t : tris)
        s.push_back(static_cast<char>(t));
    for (uint8_t o : ops)
        s.push_back(static_cast<char>(o));
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    vuz_fuzz::WriteSeed(argv[1], "folded", Grid(4, 4, 1, -1, {0, 76, 1, 1, 0, 250, 7, 0}));
    vuz_fuzz::WriteSeed(argv[1], "holed", Grid(6, 6, 0, 12, {2, 40, 3, 1, 4, 0, 0, 128, 5, 30}));
    vuz_fuzz::WriteSeed(argv[1], "plain", Grid(5, 5, 0, -1, {8, 0, 10, 3, 6, 20, 12, 5, 11, 0}));
    return 0;
}
