// the growable contiguous array
// CZPK_Array_Base<T> on the storage record CZPK_Array_Local (VUZ/Misc/VUZ_Allocation.h).
//
// Layout: the six fields of CZPK_Array_Local, then the block pointer. Live element i lies at block
// slot start offset + i; slots outside [start offset, end index) hold no element. Growth is linear:
// a new block holds memory step + n slots; elements move between blocks as raw bytes (memcpy), so
// every element type must stay valid when its bytes move.
//
// Failures throw CZPK_Exception by value (VUZ/Misc/VUZ_Exception.h; catch it by reference) with the
// location "VUZ::CZPK_Array_Base<T>::<member>" (T spelled by VUZ::TypeName<T>, see VUZ_TypeName.h)
// in "VUZ_Base/Containers/Array/VUZ_Array_Base". Every negative count or size throws ZPK_INDEX_OUT_OF_RANGE; an
// allocation the heap refuses throws ZPK_ALLOCATION_FAILURE and leaves the array unchanged.
//
// GetCRC's result type sMD5CheckSumValue comes from VUZ/Misc/VUZ_MD5CheckSum.h (included by
// VUZ_Array.h; the declaration below depends on T so that this header needs it only at a call).
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>
#include <type_traits>

#include "VUZ/Misc/VUZ_Allocation.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

namespace VUZ {

struct sMD5CheckSumValue;

// Element types that Import may fill from raw bytes: no virtual table, trivially copy-constructible
// and trivially destructible (numbers, pointers, plain records, the point value types even when their
// assignment notifies). Types with a virtual table or owned storage are refused at compile time.
template <class T>
concept ImportableElement = !std::is_polymorphic_v<T> && std::is_trivially_copy_constructible_v<T> &&
                            std::is_trivially_destructible_v<T>;

namespace detail {

template <class X, class>
struct DependentOn {
    using type = X;
};

// The digest of `bytes` bytes at `data` (CMD5CheckSum, byte-range Append); empty message for 0.
VUZ_API sMD5CheckSumValue ArrayCRC(const void* data, std::size_t bytes);
// Output.DebugOut("Number of elements in array: %d", size), then
// Output.DebugOut("Number of elements allocated in memory: %d", capacity).
VUZ_API void ArrayDebugOut(int size, int capacity);

// The bytes of one binary form read by Import, owned (vuz_del) until taken.
struct ImportBuffer {
    void* data = nullptr;
    uint32_t count = 0;
    ImportBuffer() = default;
    ImportBuffer(const ImportBuffer&) = delete;
    ImportBuffer& operator=(const ImportBuffer&) = delete;
    ~ImportBuffer() { vuz_del(data); }
};

// Reads the count and the count * elementSize data bytes of a binary form into `out`, with the
// checks: a count that cannot be read or of 1,000,000,000 or more,
// count * elementSize beyond the bytes left in a seekable stream, or a short read throw ZPK_GENERAL
// ("VUZ::CZPK_Array_Base<typeName>::Import"); a non-seekable stream is read in pieces of at most
// 1 MiB into a buffer that grows with the bytes actually delivered. Count 0 reads nothing.
VUZ_API void ImportRead(std::istream& in, std::size_t elementSize, const char* typeName, ImportBuffer& out);

} // namespace detail

template <class T>
class VUZ_API CZPK_Array_Base : public CZPK_Array_Local {
    static_assert(alignof(T) <= alignof(std::max_align_t), "array blocks are malloc-aligned");

public:
    using value_type = T;

    // ---- construction, storage and growth ----
    CZPK_Array_Base() noexcept { Init(); }
    // n live elements, constructed as new slots are (n < 0 throws ZPK_INDEX_OUT_OF_RANGE).
    explicit CZPK_Array_Base(int n)
    {
        Init();
        CZPK_Array_Base::CheckSpace(n);
    }
    // Copies n elements from p (Copy(n, p)).
    CZPK_Array_Base(int n, const T* p)
    {
        Init();
        Copy(n, p);
    }
    // Element-wise copy; takes other's memory step; capacity other's size + 100.
    CZPK_Array_Base(const CZPK_Array_Base& other)
    {
        Init();
        CZPK_Array_Base::CheckSpace(other.Count());
        m_iMemStep = other.m_iMemStep;
        CopyElements(m_pData + m_iStartOffset, other.m_pData + other.m_iStartOffset, other.Count());
    }
    // Destroys the live elements and releases the block (this class's own resize to 0).
    virtual ~CZPK_Array_Base()
    {
        if (m_pData) {
            DestructTypes(0, m_iEnd - m_iStartOffset);
            DeAllocArray(m_pData);
        }
    }

    // Makes the size n.
    virtual void CheckSpace(int n);
    // As CheckSpace, but new slots are left unconstructed: for a caller that writes every one of
    // them before anything reads it (an array filled from another one).
    void CheckSpaceForOverwrite(int n) requires std::is_trivially_destructible_v<T> { Resize(n, false); }
    // Exchanges blocks, sizes, capacities and memory steps with other; no element moves, so every
    // address into either block stays valid. Callbacks of derived arrays stay where they are.
    void SwapStorage(CZPK_Array_Base& other) noexcept;

    // Resizes to other's size through CheckSpace (memory step kept), assigns other's live elements.
    void Copy(const CZPK_Array_Base& other);
    // Replaces the contents with the n elements at p: releases the block, Init (memory step 100),
    // CheckSpace(n), assigns. n < 0 throws ZPK_INDEX_OUT_OF_RANGE with the array left empty, without a block.
    void Copy(int n, const T* p);
    // Releases the block, Init, CheckSpace(other's size), takes other's memory step, assigns.
    // Self-assignment changes nothing.
    CZPK_Array_Base& operator=(const CZPK_Array_Base& other);

    // CheckSpace(0): block, capacity, start offset and memory step stay.
    void Clear() { CheckSpace(0); }
    // CheckSpace(0), block released, Init (memory step 100).
    void Reset()
    {
        Free();
        Init();
    }
    // Positive values only; others are ignored.
    using CZPK_Array_Local::SetMemStep;

    int Count() const noexcept { return m_iEnd - m_iStartOffset; }
    // Size * element size in bytes.
    int64_t TotalSize() const noexcept { return static_cast<int64_t>(Count()) * static_cast<int64_t>(sizeof(T)); }
    int ElementSize() const noexcept { return static_cast<int>(sizeof(T)); }
    bool IsEmpty() const noexcept { return m_iEnd == m_iStartOffset; }

    // Read access to the storage fields (tests, stacks and queues, tracked arrays).
    int GetCapacity() const noexcept { return m_iCapacity; }
    int GetMemStep() const noexcept { return m_iMemStep; }
    int GetStartOffset() const noexcept { return m_iStartOffset; }
    int GetEndIndex() const noexcept { return m_iEnd; }

    // ---- element access ----
    // Unchecked: the caller keeps 0 <= i < Count().
    T& operator[](int i) noexcept { return m_pData[m_iStartOffset + i]; }
    const T& operator[](int i) const noexcept { return m_pData[m_iStartOffset + i]; }
    // The first live element; the Count() elements follow it. Empty: ZPK_NULL_PARAMETER.
    T* GetArray();
    const T* GetArray() const;
    // Assigns value to every live element.
    void Set(const T& value);

    // ---- the ends ----
    void PushBack(const T& value, int count = 1);
    void PushFront(const T& value, int count = 1);
    void PopBack(int count = 1);
    void PopFront(int count = 1);
    T& Front();
    const T& Front() const;
    T& Back();
    const T& Back() const;
    T GetFrontAndPop();
    T GetBackAndPop();

    // ---- index and extraction ----
    // Index of an element of this array given by reference (by address, never by value).
    int GetIndex(const T& element) const;
    // Copies of elements start ... start + count - 1 in a new array (memory step 100).
    CZPK_Array_Base Extract(int start, int count) const;

    // ---- insertion, removal, joining, reversal ----
    void Insert(int position, const T& value);
    void Insert(int position, const CZPK_Array_Base& other);
    void Remove(int position, int count);
    void Reverse();
    CZPK_Array_Base operator+(const CZPK_Array_Base& other) const;
    void operator+=(const CZPK_Array_Base& other);

    // ---- binary form, checksum, dump ----
    // Replaces the contents with one binary form (32-bit little-endian count, then count * E bytes).
    // Refusals and stream failures throw ZPK_GENERAL and leave the array unchanged (for bool also any
    // element byte other than 0 and 1); count 0 empties the
    // array and throws ZPK_NULL_PARAMETER from GetArray. Returns true.
    bool Import(std::istream& in) requires ImportableElement<T>;
    // Writes the binary form; an empty array writes the count 0 and throws ZPK_NULL_PARAMETER from GetArray.
    // Returns false when the stream has failed.
    bool Export(std::ostream& out) const;
    // Digest of the live elements' bytes in index order (CMD5CheckSum); an empty array gives the
    // digest of the empty message.
    typename detail::DependentOn<sMD5CheckSumValue, T>::type GetCRC();
    // Two debug lines: the size and the capacity.
    void DebugOut();

protected:
    // Storage base Init and block null; releases nothing.
    void Init() noexcept
    {
        CZPK_Array_Local::Init();
        m_pData = nullptr;
    }
    // CheckSpace(0), then the release of the block (block field, capacity, range left as they were;
    // Init follows wherever it is used).
    void Free()
    {
        CheckSpace(0);
        DeAllocArray(m_pData);
    }
    // Slides the live elements to block slot 0 (overlapping byte move); start offset set by the caller.
    void PerformOffset() noexcept
    {
        const int size = m_iEnd - m_iStartOffset;
        if (size > 0)
            std::memmove(static_cast<void*>(m_pData), static_cast<const void*>(m_pData + m_iStartOffset),
                         static_cast<std::size_t>(size) * sizeof(T));
    }
    // Constructs slots start offset + from ... start offset + to - 1 (plain values: 0 / null).
    void ConstructTypes(int from, int to)
    {
        T* p = m_pData + m_iStartOffset;
        if constexpr (std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_enum_v<T>) {
            if (to > from)
                std::memset(static_cast<void*>(p + from), 0, static_cast<std::size_t>(to - from) * sizeof(T));
        } else {
            for (int i = from; i < to; ++i)
                ::new (static_cast<void*>(p + i)) T();
        }
    }
    // Destroys slots start offset + from ... start offset + to - 1 (nothing for trivial types).
    void DestructTypes(int from, int to) noexcept
    {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            T* p = m_pData + m_iStartOffset;
            for (int i = from; i < to; ++i)
                p[i].~T();
        }
    }

    // CheckSpace, the new slots constructed or left raw (only for types destroyed trivially).
    void Resize(int n, bool construct);

    T* m_pData; // the element block; null without a block

private:
    static void CopyElements(T* dst, const T* src, int n)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = src[i];
    }
    // Moves elements pos ... oldSize - 1 up by k (from the back): p[i] = p[i - k].
    static void MoveUp(T* p, int pos, int oldSize, int k)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (oldSize > pos)
                std::memmove(static_cast<void*>(p + pos + k), static_cast<const void*>(p + pos),
                             static_cast<std::size_t>(oldSize - pos) * sizeof(T));
        } else {
            for (int i = oldSize + k - 1; i >= pos + k; --i)
                p[i] = p[i - k];
        }
    }
    void PushBackImpl(const T& value, int count);
    void PushFrontImpl(const T& value, int count);
    void InsertImpl(int position, const T& value);
    void InsertImpl(int position, const CZPK_Array_Base& other);
    T* AllocateBlock(int n, int& capacity);
    T* GrowBlock(int n, int& capacity);
    void SetRange() noexcept
    {
        if (m_pData)
            SetMinMax(reinterpret_cast<intptr_t>(m_pData),
                      reinterpret_cast<intptr_t>(m_pData) +
                          static_cast<intptr_t>(m_iCapacity) * static_cast<intptr_t>(sizeof(T)));
        else
            SetMinMax(0, 0);
    }
};

// ------------------------------------------------------------------------------------------------
// Member definitions
// ------------------------------------------------------------------------------------------------

#define VUZ_ARRAY_BASE_THROW(reason, member)                                                              \
    ::VUZ::detail::ThrowTyped((reason), "VUZ::CZPK_Array_Base<", ::VUZ::TypeName<T>::Get(), ">::" member, \
                              VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP)

template <class T>
T* CZPK_Array_Base<T>::AllocateBlock(int n, int& capacity)
{
    const int64_t cap = static_cast<int64_t>(m_iMemStep) + n;
    if (cap > INT_MAX)
        VUZ_ARRAY_BASE_THROW(ZPK_ALLOCATION_FAILURE, "CheckSpace");
    void* block = AllocArray(static_cast<std::size_t>(cap) * sizeof(T));
    if (!block)
        VUZ_ARRAY_BASE_THROW(ZPK_ALLOCATION_FAILURE, "CheckSpace");
    capacity = static_cast<int>(cap);
    return static_cast<T*>(block);
}

template <class T>
T* CZPK_Array_Base<T>::GrowBlock(int n, int& capacity)
{
    const int64_t cap = static_cast<int64_t>(m_iMemStep) + n;
    if (cap > INT_MAX)
        VUZ_ARRAY_BASE_THROW(ZPK_ALLOCATION_FAILURE, "CheckSpace");
    void* block = ReAllocArray(m_pData, static_cast<std::size_t>(cap) * sizeof(T));
    if (!block)
        VUZ_ARRAY_BASE_THROW(ZPK_ALLOCATION_FAILURE, "CheckSpace");
    capacity = static_cast<int>(cap);
    return static_cast<T*>(block);
}

template <class T>
void CZPK_Array_Base<T>::CheckSpace(int n)
{
    Resize(n, true);
}

template <class T>
void CZPK_Array_Base<T>::SwapStorage(CZPK_Array_Base& other) noexcept
{
    const auto swap = [](auto& a, auto& b) {
        const auto aside = a;
        a = b;
        b = aside;
    };
    swap(m_iEnd, other.m_iEnd);
    swap(m_iCapacity, other.m_iCapacity);
    swap(m_iMemStep, other.m_iMemStep);
    swap(m_iStartOffset, other.m_iStartOffset);
    swap(m_pData, other.m_pData);
    SetRange();
    other.SetRange();
}

template <class T>
void CZPK_Array_Base<T>::Resize(int n, bool construct)
{
    if (n < 0)
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "CheckSpace");
    const int size = m_iEnd - m_iStartOffset;
    if (!m_pData) {
        if (n == 0)
            return;
        int capacity = 0;
        T* block = AllocateBlock(n, capacity);
        m_pData = block;
        m_iCapacity = capacity;
        m_iStartOffset = 0;
        m_iEnd = 0;
        SetRange();
        if (construct)
            ConstructTypes(0, n);
    } else if (n <= size) {
        DestructTypes(n, size);
    } else if (n <= m_iCapacity - m_iStartOffset) {
        if (construct)
            ConstructTypes(size, n);
    } else if (CanPerformOffset(size, n)) {
        PerformOffset();
        m_iStartOffset = 0;
        m_iEnd = size;
        if (construct)
            ConstructTypes(size, n);
    } else if (m_iStartOffset == 0) {
        // Reallocation of a block whose live elements start at slot 0: resized in place or moved
        // (large blocks are remapped, not copied); the old block is released.
        int capacity = 0;
        T* block = GrowBlock(n, capacity);
        m_pData = block;
        m_iCapacity = capacity;
        m_iEnd = size;
        SetRange();
        if (construct)
            ConstructTypes(size, n);
    } else {
        int capacity = 0;
        T* block = AllocateBlock(n, capacity);
        if (size > 0)
            std::memcpy(static_cast<void*>(block), static_cast<const void*>(m_pData + m_iStartOffset),
                        static_cast<std::size_t>(size) * sizeof(T));
        DeAllocArray(m_pData);
        m_pData = block;
        m_iCapacity = capacity;
        m_iStartOffset = 0;
        m_iEnd = size;
        SetRange();
        if (construct)
            ConstructTypes(size, n);
    }
    m_iEnd = m_iStartOffset + n;
    SetRange();
}

template <class T>
void CZPK_Array_Base<T>::Copy(const CZPK_Array_Base& other)
{
    if (&other == this)
        return;
    const int n = other.Count();
    CheckSpace(n);
    CopyElements(m_pData + m_iStartOffset, other.m_pData + other.m_iStartOffset, n);
}

template <class T>
void CZPK_Array_Base<T>::Copy(int n, const T* p)
{
    if (n > 0 && IsInRange(static_cast<const void*>(p))) {
        // The source lies in this array's own block, which is released below: copy it first.
        CZPK_Array_Base copy(n, p);
        Copy(n, copy.m_pData);
        return;
    }
    Free();
    Init();
    CheckSpace(n);
    if (n > 0)
        CopyElements(m_pData + m_iStartOffset, p, n);
}

template <class T>
CZPK_Array_Base<T>& CZPK_Array_Base<T>::operator=(const CZPK_Array_Base& other)
{
    if (&other == this)
        return *this;
    Free();
    Init();
    const int n = other.Count();
    CheckSpace(n);
    m_iMemStep = other.m_iMemStep;
    CopyElements(m_pData + m_iStartOffset, other.m_pData + other.m_iStartOffset, n);
    return *this;
}

template <class T>
T* CZPK_Array_Base<T>::GetArray()
{
    if (m_iEnd == m_iStartOffset)
        VUZ_ARRAY_BASE_THROW(ZPK_NULL_PARAMETER, "GetArray");
    return m_pData + m_iStartOffset;
}

template <class T>
const T* CZPK_Array_Base<T>::GetArray() const
{
    if (m_iEnd == m_iStartOffset)
        VUZ_ARRAY_BASE_THROW(ZPK_NULL_PARAMETER, "GetArray");
    return m_pData + m_iStartOffset;
}

template <class T>
void CZPK_Array_Base<T>::Set(const T& value)
{
    for (int i = 0; i < m_iEnd - m_iStartOffset; ++i)
        m_pData[m_iStartOffset + i] = value;
}

template <class T>
void CZPK_Array_Base<T>::PushBack(const T& value, int count)
{
    if (count < 0)
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "PushBack");
    if (static_cast<int64_t>(Count()) + count > INT_MAX)
        VUZ_ARRAY_BASE_THROW(ZPK_ALLOCATION_FAILURE, "PushBack");
    if (IsInRange(static_cast<const void*>(&value))) [[unlikely]] {
        const T copy(value); // the growth may release the block that holds it
        PushBackImpl(copy, count);
    } else {
        PushBackImpl(value, count);
    }
}

template <class T>
void CZPK_Array_Base<T>::PushBackImpl(const T& value, int count)
{
    const int s = Count();
    CheckSpace(s + count);
    T* p = m_pData + m_iStartOffset;
    for (int i = s + count - 1; i >= s; --i)
        p[i] = value;
}

template <class T>
void CZPK_Array_Base<T>::PushFront(const T& value, int count)
{
    if (count < 0)
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "PushFront");
    if (count == 0)
        return;
    if (static_cast<int64_t>(Count()) + count > INT_MAX)
        VUZ_ARRAY_BASE_THROW(ZPK_ALLOCATION_FAILURE, "PushFront");
    if (IsInRange(static_cast<const void*>(&value))) [[unlikely]] {
        const T copy(value); // the growth and the move may change or release its slot
        PushFrontImpl(copy, count);
    } else {
        PushFrontImpl(value, count);
    }
}

template <class T>
void CZPK_Array_Base<T>::PushFrontImpl(const T& value, int count)
{
    const int s = Count();
    CheckSpace(s + count);
    T* p = m_pData + m_iStartOffset;
    MoveUp(p, 0, s, count);
    for (int i = 0; i < count; ++i)
        p[i] = value;
}

template <class T>
void CZPK_Array_Base<T>::PopBack(int count)
{
    if (count < 0)
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "PopBack");
    const int size = Count();
    if (size < count)
        VUZ_ARRAY_BASE_THROW(ZPK_NULL_PARAMETER, "PopBack");
    CheckSpace(size - count);
}

template <class T>
void CZPK_Array_Base<T>::PopFront(int count)
{
    if (count < 0)
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "PopFront");
    if (Count() < count)
        VUZ_ARRAY_BASE_THROW(ZPK_NULL_PARAMETER, "PopFront");
    for (int i = 0; i < count; ++i) {
        T* first = m_pData + m_iStartOffset;
        ++m_iStartOffset;
        if constexpr (!std::is_trivially_destructible_v<T>)
            first->~T();
    }
}

template <class T>
T& CZPK_Array_Base<T>::Front()
{
    if (m_iEnd == m_iStartOffset)
        VUZ_ARRAY_BASE_THROW(ZPK_NULL_PARAMETER, "Front");
    return m_pData[m_iStartOffset];
}

template <class T>
const T& CZPK_Array_Base<T>::Front() const
{
    if (m_iEnd == m_iStartOffset)
        VUZ_ARRAY_BASE_THROW(ZPK_NULL_PARAMETER, "Front");
    return m_pData[m_iStartOffset];
}

template <class T>
T& CZPK_Array_Base<T>::Back()
{
    if (m_iEnd == m_iStartOffset)
        VUZ_ARRAY_BASE_THROW(ZPK_NULL_PARAMETER, "Back");
    return m_pData[m_iEnd - 1];
}

template <class T>
const T& CZPK_Array_Base<T>::Back() const
{
    if (m_iEnd == m_iStartOffset)
        VUZ_ARRAY_BASE_THROW(ZPK_NULL_PARAMETER, "Back");
    return m_pData[m_iEnd - 1];
}

template <class T>
T CZPK_Array_Base<T>::GetFrontAndPop()
{
    T result(Front());
    PopFront(1);
    return result;
}

template <class T>
T CZPK_Array_Base<T>::GetBackAndPop()
{
    T result(Back());
    PopBack(1);
    return result;
}

template <class T>
int CZPK_Array_Base<T>::GetIndex(const T& element) const
{
    const T* first = GetArray();
    const intptr_t bytes = reinterpret_cast<intptr_t>(&element) - reinterpret_cast<intptr_t>(first);
    if (bytes < 0)
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "GetIndex");
    const intptr_t index = bytes / static_cast<intptr_t>(sizeof(T));
    if (index > static_cast<intptr_t>(Count()) - 1)
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "GetIndex");
    return static_cast<int>(index);
}

template <class T>
CZPK_Array_Base<T> CZPK_Array_Base<T>::Extract(int start, int count) const
{
    if (start < 0 || static_cast<int64_t>(start) + count > Count())
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "Extract");
    CZPK_Array_Base result(count); // a negative count fails here, at CheckSpace
    CopyElements(result.m_pData + result.m_iStartOffset, m_pData + m_iStartOffset + start, count);
    return result;
}

template <class T>
void CZPK_Array_Base<T>::Insert(int position, const T& value)
{
    if (position < 0 || position > Count())
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "Insert");
    if (Count() == INT_MAX)
        VUZ_ARRAY_BASE_THROW(ZPK_ALLOCATION_FAILURE, "Insert");
    if (IsInRange(static_cast<const void*>(&value))) [[unlikely]] {
        const T copy(value); // the growth and the move may change or release its slot
        InsertImpl(position, copy);
    } else {
        InsertImpl(position, value);
    }
}

template <class T>
void CZPK_Array_Base<T>::InsertImpl(int position, const T& value)
{
    const int size = Count();
    CheckSpace(size + 1);
    T* p = m_pData + m_iStartOffset;
    MoveUp(p, position, size, 1);
    p[position] = value;
}

template <class T>
void CZPK_Array_Base<T>::Insert(int position, const CZPK_Array_Base& other)
{
    if (position < 0 || position > Count())
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "Insert");
    if (other.Count() == 0)
        return;
    if (static_cast<int64_t>(Count()) + other.Count() > INT_MAX)
        VUZ_ARRAY_BASE_THROW(ZPK_ALLOCATION_FAILURE, "Insert");
    if (&other == this) {
        const CZPK_Array_Base copy(other); // the growth and the move change the source
        InsertImpl(position, copy);
    } else {
        InsertImpl(position, other);
    }
}

template <class T>
void CZPK_Array_Base<T>::InsertImpl(int position, const CZPK_Array_Base& other)
{
    const int n = other.Count();
    const int size = Count();
    CheckSpace(size + n);
    T* p = m_pData + m_iStartOffset;
    MoveUp(p, position, size, n);
    CopyElements(p + position, other.m_pData + other.m_iStartOffset, n);
}

template <class T>
void CZPK_Array_Base<T>::Remove(int position, int count)
{
    const int size = Count();
    if (count < 0 || position < 0 || static_cast<int64_t>(position) + count > size)
        VUZ_ARRAY_BASE_THROW(ZPK_INDEX_OUT_OF_RANGE, "Remove");
    if (count == 0)
        return;
    T* p = m_pData + m_iStartOffset;
    if constexpr (std::is_trivially_copyable_v<T>) {
        if (size - count > position)
            std::memmove(static_cast<void*>(p + position), static_cast<const void*>(p + position + count),
                         static_cast<std::size_t>(size - count - position) * sizeof(T));
    } else {
        for (int i = position; i < size - count; ++i)
            p[i] = p[i + count];
    }
    CheckSpace(size - count);
}

template <class T>
void CZPK_Array_Base<T>::Reverse()
{
    const int n = Count();
    const int h = n / 2;
    for (int i = 0; i < h; ++i) {
        T* a = GetArray();
        T tmp(a[i]);
        a[i] = a[n - 1 - i];
        a[n - 1 - i] = tmp;
    }
}

template <class T>
CZPK_Array_Base<T> CZPK_Array_Base<T>::operator+(const CZPK_Array_Base& other) const
{
    const int n = Count();
    const int m = other.Count();
    if (static_cast<int64_t>(n) + m > INT_MAX)
        VUZ_ARRAY_BASE_THROW(ZPK_ALLOCATION_FAILURE, "operator +");
    CZPK_Array_Base result(n + m);
    CopyElements(result.m_pData + result.m_iStartOffset, m_pData + m_iStartOffset, n);
    CopyElements(result.m_pData + result.m_iStartOffset + n, other.m_pData + other.m_iStartOffset, m);
    return result;
}

template <class T>
void CZPK_Array_Base<T>::operator+=(const CZPK_Array_Base& other)
{
    const CZPK_Array_Base sum = *this + other;
    CZPK_Array_Base::operator=(sum);
}

template <class T>
bool CZPK_Array_Base<T>::Import(std::istream& in) requires ImportableElement<T>
{
    detail::ImportBuffer buffer;
    detail::ImportRead(in, sizeof(T), TypeName<T>::Get(), buffer);
    const int n = static_cast<int>(buffer.count);
    if constexpr (std::is_same_v<T, bool>) {
        // Any byte but 0 and 1 would be a bool that reads back undefined.
        const unsigned char* b = static_cast<const unsigned char*>(buffer.data);
        for (int i = 0; i < n; ++i)
            if (b[i] > 1)
                VUZ_ARRAY_BASE_THROW(ZPK_GENERAL, "Import");
    }
    CheckSpace(n);     // array unchanged when the growth is refused
    T* p = GetArray(); // count 0: the array is empty now, ZPK_NULL_PARAMETER
    std::memcpy(static_cast<void*>(p), buffer.data, static_cast<std::size_t>(n) * sizeof(T));
    return true;
}

template <class T>
bool CZPK_Array_Base<T>::Export(std::ostream& out) const
{
    const uint32_t n = static_cast<uint32_t>(Count());
    const char count[4] = {static_cast<char>(n & 0xFFu), static_cast<char>((n >> 8) & 0xFFu),
                           static_cast<char>((n >> 16) & 0xFFu), static_cast<char>((n >> 24) & 0xFFu)};
    out.write(count, 4);
    const T* p = GetArray();
    out.write(reinterpret_cast<const char*>(p), static_cast<std::streamsize>(static_cast<std::size_t>(n) * sizeof(T)));
    return !out.fail();
}

template <class T>
typename detail::DependentOn<sMD5CheckSumValue, T>::type CZPK_Array_Base<T>::GetCRC()
{
    const T* first = m_pData ? m_pData + m_iStartOffset : static_cast<const T*>(nullptr);
    return detail::ArrayCRC(first, static_cast<std::size_t>(Count()) * sizeof(T));
}

template <class T>
void CZPK_Array_Base<T>::DebugOut()
{
    detail::ArrayDebugOut(Count(), m_iCapacity);
}

#undef VUZ_ARRAY_BASE_THROW

} // namespace VUZ

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
