// Seeds of point_files_fuzz: a two-section point set with normals, parameters, errors and
// velocities written as DAT, ASD, BIN, ASC and CUT, each behind the byte that picks its reader;
// DAT files with decimal commas and with zero bytes after a point; ASD and BIN records that are
// no point.
#include "fuzz_support.h"

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    vuz_fuzz::Quiet();
    VUZ::CPointSet ps(
        3, 2, VUZ::PTS_DATA_PTS | VUZ::PTS_DATA_NMS | VUZ::PTS_DATA_CUV | VUZ::PTS_DATA_ERR | VUZ::PTS_DATA_VEL);
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 3; ++i) {
            VUZ::CPointSet_Section& sec = ps.GetSection(s);
            sec.set_Pts(i, VUZ::CPoint3f(float(i), float(s), -1.5f));
            sec.set_Nms(i, VUZ::CPoint3f(0, 0, 1));
            sec.set_CUV(i, VUZ::CPoint2f(0.25f * i, 0.5f));
            sec.set_Err(i, 0.01 * i);
            sec.set_Vel(i, 20.0 + i);
        }
    const std::string tmp = std::string(argv[1]) + "/tmp_points";
    const VUZ::CZPK_String path(tmp.c_str());
    VUZ::CPointSetParser p;
    const char* names[5] = {"dat", "asd", "bin", "asc", "cut"};
    for (int kind = 0; kind < 5; ++kind) {
        switch (kind) {
        case 0: p.WriteDATFile(path, ps, false); break;
        case 1: p.WriteASDFile(path, ps, false); break;
        case 2: p.WriteBINFile(path, ps, false); break;
        case 3: p.WriteASCFile(path, ps, false); break;
        default: p.WriteCUTFile(path, ps, false); break;
        }
        std::ifstream in(tmp, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        vuz_fuzz::WriteSeed(argv[1], std::string("points.") + names[kind], std::string(1, char(kind)) + s.str());
    }
    // A DAT file written with decimal commas, and one that turns into zeros after its first point.
    vuz_fuzz::WriteSeed(argv[1], "comma.dat", std::string(1, '\0') + "1,5 2,25 3,75\n");
    vuz_fuzz::WriteSeed(argv[1], "zeros.dat", std::string(1, '\0') + "1 2 3\n" + std::string(3000, '\0') + "\n4 5 6\n");
    // ASD words that are no coordinate, zeros and a word too long; a BIN record that holds nan.
    vuz_fuzz::WriteSeed(argv[1], "words.asd", std::string(1, '\1') + "X1 Y2 Z3\nX4 Yfive Z6\nX7 Y8 Z9\n");
    vuz_fuzz::WriteSeed(argv[1], "zeros.asd", std::string(1, '\1') + "X1 Y2 Z3\n" + std::string(3000, '\0'));
    vuz_fuzz::WriteSeed(argv[1], "long.asd", std::string(1, '\1') + "X1 Y2 Z3 X" + std::string(300, '1') + " Y2 Z3\n");
    vuz_fuzz::WriteSeed(argv[1], "nan.bin",
                        std::string(1, '\2') + std::string(12, '\0') + std::string("\0\0\xc0\x7f", 4) +
                            std::string(20, '\0'));
    std::remove(tmp.c_str());
    return 0;
}
