// One-, two- and three-level int blocks filled with their own index and compared; failures only,
// on the text channel. Each block is released by its holder, also when the test is left by an
// exception: three-level first, one-level last.
#pragma once

#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"

namespace vuz_memtest {

struct Block1D {
    int* p = nullptr;
    void Release()
    {
        if (p)
            VUZ::Free1D(p);
    }
    ~Block1D() { Release(); }
};
struct Block2D {
    int** p = nullptr;
    int rows = 0;
    void Release()
    {
        if (p)
            VUZ::Free2D(p, rows);
    }
    ~Block2D() { Release(); }
};
struct Block3D {
    int*** p = nullptr;
    int planes = 0, rows = 0;
    void Release()
    {
        if (p)
            VUZ::Free3D(p, planes, rows);
    }
    ~Block3D() { Release(); }
};

} // namespace vuz_memtest

void CMisc_tests::VUZ_MemTest_000()
{
    constexpr int n = 8;
    vuz_memtest::Block1D one;
    vuz_memtest::Block2D two{nullptr, n};
    vuz_memtest::Block3D three{nullptr, n, n};
    VUZ::Alloc1D(one.p, n);
    for (int k = 0; k < n; ++k)
        one.p[k] = k;
    VUZ::Alloc2D(two.p, n, n);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
            two.p[i][k] = n * i + k;
    VUZ::Alloc3D(three.p, n, n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                three.p[i][j][k] = n * n * i + n * j + k;

    bool ok = true;
    for (int k = 0; k < n; ++k)
        ok &= one.p[k] == k;
    if (!ok)
        VUZ::ShowTestFailure("1D memory allocation test failed!");
    ok = true;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
            ok &= two.p[i][k] == n * i + k;
    if (!ok)
        VUZ::ShowTestFailure("2D memory allocation test failed!");
    ok = true;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                ok &= three.p[i][j][k] == n * n * i + n * j + k;
    if (!ok)
        VUZ::ShowTestFailure("3D memory allocation test failed!");

    three.Release();
    two.Release();
    one.Release();
}
