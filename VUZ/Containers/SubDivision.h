// A dense 3-D grid of cell pointers, nx by ny by nz cells, padded by one empty cell on every side so
// that every index runs from -1 to n inclusive: lookups next to a cell never need a bounds test.
// One block of (nx + 2)(ny + 2)(nz + 2) pointers, all null at first, and two row tables address a
// cell directly by its three indices. The grid owns its three blocks (counted allocations); the
// cells it points to belong to whoever created them.
#pragma once

#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <climits>

namespace VUZ {

template <class T>
class CSubDivision {
public:
    // Counts below 0 count as 0. A refused block: ZPK_ALLOCATION_FAILURE from the allocation helper, nothing kept.
    CSubDivision(int nx, int ny, int nz)
    {
        m_n[0] = nx > 0 ? nx : 0;
        m_n[1] = ny > 0 ? ny : 0;
        m_n[2] = nz > 0 ? nz : 0;
        for (int a = 0; a < 3; ++a)
            m_padded[a] = m_n[a] <= INT_MAX - 2 ? m_n[a] + 2 : INT_MAX;
        // A block beyond the int range is refused like one the allocator refuses (the products
        // would wrap otherwise).
        long long wide = 0;
        const bool wraps = __builtin_mul_overflow(static_cast<long long>(m_padded[0]) * m_padded[1],
                                                  static_cast<long long>(m_padded[2]), &wide);
        if (m_n[0] > INT_MAX - 2 || m_n[1] > INT_MAX - 2 || m_n[2] > INT_MAX - 2 || wraps || wide > INT_MAX)
            detail::ThrowPlain(ZPK_ALLOCATION_FAILURE, "VUZ::CSubDivision::CSubDivision", VUZ_SOURCE_FILE, __LINE__,
                               VUZ_SOURCE_STAMP);
        const int planes = m_padded[0];
        const int rows = m_padded[0] * m_padded[1];
        const int cells = rows * m_padded[2];
        try {
            Alloc1D(m_cells, cells);
            Alloc1D(m_rows, rows);
            Alloc1D(m_planes, planes);
        } catch (...) {
            Release();
            throw;
        }
        for (int c = 0; c < cells; ++c)
            m_cells[c] = nullptr;
        for (int r = 0; r < rows; ++r)
            m_rows[r] = m_cells + static_cast<long>(r) * m_padded[2] + 1;
        for (int p = 0; p < planes; ++p)
            m_planes[p] = m_rows + static_cast<long>(p) * m_padded[1] + 1;
    }
    ~CSubDivision() { Release(); }
    CSubDivision(const CSubDivision&) = delete;
    CSubDivision& operator=(const CSubDivision&) = delete;

    // Cell (i, j, k), each index in -1 ... n (unchecked).
    T*& operator()(int i, int j, int k) { return m_planes[i + 1][j][k]; }
    T* operator()(int i, int j, int k) const { return m_planes[i + 1][j][k]; }
    // Bounds-checked read: null outside -1 ... n.
    T* Get(int i, int j, int k) const
    {
        if (i < -1 || i > m_n[0] || j < -1 || j > m_n[1] || k < -1 || k > m_n[2])
            return nullptr;
        return (*this)(i, j, k);
    }

    int GetNumX() const { return m_n[0]; }
    int GetNumY() const { return m_n[1]; }
    int GetNumZ() const { return m_n[2]; }
    int GetPaddedX() const { return m_padded[0]; }
    int GetPaddedY() const { return m_padded[1]; }
    int GetPaddedZ() const { return m_padded[2]; }

private:
    void Release()
    {
        if (m_planes)
            Free1D(m_planes);
        if (m_rows)
            Free1D(m_rows);
        if (m_cells)
            Free1D(m_cells);
    }

    int m_n[3];
    int m_padded[3];
    T** m_cells = nullptr;    // every cell pointer, k fastest
    T*** m_rows = nullptr;    // per (i, j): its k row, shifted so that k = -1 is valid
    T**** m_planes = nullptr; // per i: its j table, shifted so that j = -1 is valid
};

} // namespace VUZ
