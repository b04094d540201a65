// Two matrices that differ only in the z rotation (0.31 against 0.3) compare unequal, element by
// element and exactly, through both operators.
#pragma once

#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"

void CMisc_tests::Matrix4Test_000()
{
    const char* const name = "CMisc_tests::Matrix4Test_000";
    VUZ::CMatrix4 trans_matrix1;
    VUZ::CMatrix4 trans_matrix2;
    trans_matrix1.Rotate(0.1, -0.3, 0.31);
    trans_matrix1.Translate(3.5, 5.1, -9.2);
    trans_matrix2.Rotate(0.1, -0.3, 0.3);
    trans_matrix2.Translate(3.5, 5.1, -9.2);
    VUZ::TestAssert(!(trans_matrix1 == trans_matrix2), "!(trans_matrix1 == trans_matrix2)", name);
    VUZ::TestAssert(trans_matrix1 != trans_matrix2, "trans_matrix1 != trans_matrix2", name);
}
