// the allocation helpers for plain arrays of one, two and three levels, counted by the
// memory tracker (each array one allocation: the outermost block's address).
//
// Failures (location source "VUZ_Base/Memory/MemoryAllocation"):
// - a null array given to Free1D/Free2D/Free3D: ZPK_NULL_PARAMETER, parameter "array",
//   message "Trying to delete a NULL pointer", function "VUZ::Free1D" (Free2D, Free3D);
// - a refused allocation (std::bad_alloc, or the test hook of VUZ/Misc/VUZ_Allocation.h): ZPK_ALLOCATION_FAILURE
//   "Allocation failure!" with the helper's location; the caller's pointer (and for Realloc1D the old
//   array) is unchanged and nothing is reported; rows already made by Alloc2D/Alloc3D are released;
// - a negative count: ZPK_INDEX_OUT_OF_RANGE.
#pragma once

#include <cstring>
#include <new>
#include <type_traits>

#include "VUZ/Misc/VUZ_Allocation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"

namespace VUZ {

namespace detail {

// new T[n] with the test hook; a refusal throws ZPK_ALLOCATION_FAILURE naming `function`.
template <class T>
T* NewArray(int n, const char* function, long line)
{
    try {
        if (ConsumeAllocationFailure())
            throw std::bad_alloc();
        T* p = new T[static_cast<std::size_t>(n)];
        AdviseLargeBlock(p, static_cast<std::size_t>(n) * sizeof(T));
        return p;
    } catch (const std::bad_alloc&) {
        ThrowPlain(ZPK_ALLOCATION_FAILURE, function, VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
    }
}

// The 1D allocation's checks and report around `make`, which gives n elements or throws.
template <class T, class Make>
void Alloc1DWith(T*& array, int n, Make make)
{
    if (n < 0)
        ThrowPlain(ZPK_INDEX_OUT_OF_RANGE, "VUZ::Alloc1D", VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    if (n == 0) {
        array = nullptr;
        return;
    }
    T* p = make(n);
    MemoryTracker.AddAllocation(p);
    array = p;
}

} // namespace detail

// n = 0: array becomes null, nothing reported; otherwise a new array of n elements, reported.
template <class T>
void Alloc1D(T*& array, int n)
{
    detail::Alloc1DWith(array, n, [](int count) { return detail::NewArray<T>(count, "VUZ::Alloc1D", __LINE__); });
}

// Alloc1D for raw storage of trivial records (a pool's chunks): the block comes from AllocateBlock,
// so a large one is backed by huge pages from its first byte. Released by FreeBlock1D only.
template <class T>
void AllocBlock1D(T*& array, int n)
{
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
    detail::Alloc1DWith(array, n, [](int count) {
        void* p = ConsumeAllocationFailure() ? nullptr : AllocateBlock(static_cast<std::size_t>(count) * sizeof(T));
        if (!p)
            detail::ThrowPlain(ZPK_ALLOCATION_FAILURE, "VUZ::Alloc1D", VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
        return static_cast<T*>(p);
    });
}

// rows or columns 0: null; otherwise a table of row pointers and the rows; one allocation reported.
template <class T>
void Alloc2D(T**& array, int rows, int columns)
{
    if (rows < 0 || columns < 0)
        detail::ThrowPlain(ZPK_INDEX_OUT_OF_RANGE, "VUZ::Alloc2D", VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    if (rows == 0 || columns == 0) {
        array = nullptr;
        return;
    }
    T** table = detail::NewArray<T*>(rows, "VUZ::Alloc2D", __LINE__);
    for (int i = 0; i < rows; ++i)
        table[i] = nullptr;
    try {
        for (int i = 0; i < rows; ++i)
            table[i] = detail::NewArray<T>(columns, "VUZ::Alloc2D", __LINE__);
    } catch (...) {
        for (int i = 0; i < rows && table[i]; ++i)
            delete[] table[i];
        delete[] table;
        throw;
    }
    MemoryTracker.AddAllocation(table);
    array = table;
}

// any count 0: null; otherwise planes of row tables of rows; one allocation reported.
template <class T>
void Alloc3D(T***& array, int planes, int rows, int columns)
{
    if (planes < 0 || rows < 0 || columns < 0)
        detail::ThrowPlain(ZPK_INDEX_OUT_OF_RANGE, "VUZ::Alloc3D", VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    if (planes == 0 || rows == 0 || columns == 0) {
        array = nullptr;
        return;
    }
    T*** outer = detail::NewArray<T**>(planes, "VUZ::Alloc3D", __LINE__);
    for (int i = 0; i < planes; ++i)
        outer[i] = nullptr;
    try {
        for (int i = 0; i < planes; ++i) {
            T** table = detail::NewArray<T*>(rows, "VUZ::Alloc3D", __LINE__);
            for (int j = 0; j < rows; ++j)
                table[j] = nullptr;
            outer[i] = table;
            for (int j = 0; j < rows; ++j)
                table[j] = detail::NewArray<T>(columns, "VUZ::Alloc3D", __LINE__);
        }
    } catch (...) {
        for (int i = 0; i < planes && outer[i]; ++i) {
            for (int j = 0; j < rows && outer[i][j]; ++j)
                delete[] outer[i][j];
            delete[] outer[i];
        }
        delete[] outer;
        throw;
    }
    MemoryTracker.AddAllocation(outer);
    array = outer;
}

namespace detail {

// The 1D release's checks and report: the block to hand back, the caller's pointer null.
template <class T>
T* TakeForRelease(T*& array)
{
    if (!array)
        ThrowParam(ZPK_NULL_PARAMETER, "VUZ::Free1D", "array", "Trying to delete a NULL pointer", VUZ_SOURCE_FILE,
                   __LINE__, VUZ_SOURCE_STAMP);
    T* p = array;
    MemoryTracker.RemoveAllocation(p);
    array = nullptr;
    return p;
}

} // namespace detail

// null: ZPK_NULL_PARAMETER ("array", "Trying to delete a NULL pointer"); otherwise released, reported, null.
template <class T>
void Free1D(T*& array)
{
    delete[] detail::TakeForRelease(array);
}

// Free1D for a block from AllocBlock1D.
template <class T>
void FreeBlock1D(T*& array)
{
    vuz_del(detail::TakeForRelease(array));
}

// Releases rows 0 ... rows - 1 (stopping at the first null row), then the table.
template <class T>
void Free2D(T**& array, int rows)
{
    if (!array)
        detail::ThrowParam(ZPK_NULL_PARAMETER, "VUZ::Free2D", "array", "Trying to delete a NULL pointer",
                           VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    T** table = array;
    for (int i = 0; i < rows && table[i]; ++i)
        delete[] table[i];
    MemoryTracker.RemoveAllocation(table);
    array = nullptr;
    delete[] table;
}

// For each plane (stopping at the first null table) its rows (stopping at the first null row) and
// the table, then the outermost table.
template <class T>
void Free3D(T***& array, int planes, int rows)
{
    if (!array)
        detail::ThrowParam(ZPK_NULL_PARAMETER, "VUZ::Free3D", "array", "Trying to delete a NULL pointer",
                           VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    T*** outer = array;
    for (int i = 0; i < planes && outer[i]; ++i) {
        for (int j = 0; j < rows && outer[i][j]; ++j)
            delete[] outer[i][j];
        delete[] outer[i];
    }
    MemoryTracker.RemoveAllocation(outer);
    array = nullptr;
    delete[] outer;
}

// A new array of newCount elements (none for 0); the first min(oldCount, newCount) elements of the
// old one copied as raw bytes; the old one released with Free1D; array becomes the new one.
template <class T>
requires std::is_trivially_destructible_v<T>
void Realloc1D(T*& array, int oldCount, int newCount)
{
    if (oldCount < 0 || newCount < 0)
        detail::ThrowPlain(ZPK_INDEX_OUT_OF_RANGE, "VUZ::Realloc1D", VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    T* p = nullptr;
    if (newCount > 0) {
        p = detail::NewArray<T>(newCount, "VUZ::Realloc1D", __LINE__);
        MemoryTracker.AddAllocation(p);
    }
    if (array) {
        const int n = oldCount < newCount ? oldCount : newCount;
        if (n > 0)
            std::memcpy(static_cast<void*>(p), static_cast<const void*>(array),
                        static_cast<std::size_t>(n) * sizeof(T));
        Free1D(array);
    }
    array = p;
}

} // namespace VUZ
