// The binary export and import of a seeded random 3 x 5 matrix through the scratch file
// "DumpMatrix.txt" of the dump root; one assertion on the round trip.
#pragma once

#include <fstream>

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "platform/sys/dump_root.h"

void CMisc_tests::VUZ_MatrixTest_001()
{
    VUZ::CZPK_Matrix_Base matrixOrig(3, 5);
    VUZ::CRandom::SeedRandom(1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            matrixOrig[r][c] = VUZ::CRandom::GetRandomFloat(0.0f, 1.0f);
    // A refused dump root leaves the path empty: the write goes nowhere and the import throws.
    const std::string path = platform::sys::DumpPath("C:\\Temp\\DumpMatrix.txt");
    {
        std::ofstream out(path, std::ios::out | std::ios::binary);
        matrixOrig.Export(out);
    }
    VUZ::CZPK_Matrix_Base matrixImported;
    {
        std::ifstream in(path, std::ios::in | std::ios::binary);
        matrixImported.Import(in);
    }
    VUZ::TestAssert(matrixImported == matrixOrig, "matrixImported == matrixOrig", "CMisc_tests::VUZ_MatrixTest_001");
}
