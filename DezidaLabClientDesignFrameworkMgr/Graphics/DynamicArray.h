// CDynamicArray<T>: the geometry library's growable contiguous array. Growth is linear: a full
// array grows by its growth step, AddElements grows to fit exactly, and RemoveAll(false) keeps the
// storage for reuse. Access by index is unchecked (callers keep indices below the count). Trivially
// copyable elements move with memcpy; other elements (nested arrays) move one by one and copy deep.
// A failed allocation throws std::bad_alloc; operations with an allocation failure of their own
// catch it.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
class CDynamicArray {
public:
    explicit CDynamicArray(uint32_t initialCapacity = 0, uint32_t growthStep = 100) : m_step(growthStep)
    {
        if (initialCapacity > 0)
            GrowArray(initialCapacity);
    }
    CDynamicArray(const CDynamicArray& other) : m_step(other.m_step) { AddElements(other); }
    CDynamicArray(const CDynamicArray& other, uint32_t growthStep) : m_step(growthStep) { AddElements(other); }
    CDynamicArray(CDynamicArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_step(other.m_step),
          m_capacity(std::exchange(other.m_capacity, 0u)), m_count(std::exchange(other.m_count, 0u))
    {}
    CDynamicArray& operator=(const CDynamicArray& other)
    {
        if (this != &other) {
            CDynamicArray copy(other);
            Swap(copy);
        }
        return *this;
    }
    CDynamicArray& operator=(CDynamicArray&& other) noexcept
    {
        if (this != &other) {
            CDynamicArray taken(std::move(other));
            Swap(taken);
        }
        return *this;
    }
    ~CDynamicArray() { RemoveAll(true); }

    uint32_t GetElementCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetGrowthStep() const { return m_step; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }

    T& operator[](uint32_t i) { return m_data[i]; }
    const T& operator[](uint32_t i) const { return m_data[i]; }
    T& GetElement(uint32_t i) { return m_data[i]; }
    const T& GetElement(uint32_t i) const { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_count; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

    void AddElement(const T& value)
    {
        if (m_count + 1 > m_capacity) {
            if (Owns(&value)) {
                T copy(value);
                GrowArray(m_step ? m_step : 1);
                new (m_data + m_count) T(std::move(copy));
                ++m_count;
                return;
            }
            GrowArray(m_step ? m_step : 1);
        }
        new (m_data + m_count) T(value);
        ++m_count;
    }

    void AddElements(const T* values, uint32_t n)
    {
        if (n == 0)
            return;
        if (uint64_t(m_count) + n > m_capacity) {
            if (uint64_t(m_count) + n > std::numeric_limits<uint32_t>::max())
                throw std::bad_alloc();
            if (Owns(values)) {
                CDynamicArray copy(0, m_step);
                copy.AddElements(values, n);
                AddElements(copy.m_data, n);
                return;
            }
            GrowArray(m_count + n - m_capacity);
        }
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::memcpy(static_cast<void*>(m_data + m_count), values, sizeof(T) * n);
            m_count += n;
        } else {
            for (uint32_t i = 0; i < n; ++i) {
                new (m_data + m_count) T(values[i]);
                ++m_count;
            }
        }
    }
    void AddElements(const CDynamicArray& other) { AddElements(other.m_data, other.m_count); }
    // n elements stored bit for bit at bytes, which need not be aligned (file readers).
    void AddElementsFromBytes(const void* bytes, uint32_t n)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (n == 0)
            return;
        if (uint64_t(m_count) + n > m_capacity) {
            if (uint64_t(m_count) + n > std::numeric_limits<uint32_t>::max())
                throw std::bad_alloc();
            GrowArray(m_count + n - m_capacity);
        }
        std::memcpy(static_cast<void*>(m_data + m_count), bytes, sizeof(T) * n);
        m_count += n;
    }

    void RemoveElement(uint32_t i)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            std::memmove(static_cast<void*>(m_data + i), m_data + i + 1, sizeof(T) * (m_count - i - 1));
        } else {
            for (uint32_t k = i; k + 1 < m_count; ++k)
                m_data[k] = std::move(m_data[k + 1]);
            m_data[m_count - 1].~T();
        }
        --m_count;
    }

    void RemoveAll(bool bFree)
    {
        if (!m_data)
            return;
        std::destroy_n(m_data, m_count);
        m_count = 0;
        if (bFree) {
            ::operator delete(static_cast<void*>(m_data));
            m_data = nullptr;
            m_capacity = 0;
        }
    }

    // Capacity + n, the elements moved into new storage.
    void GrowArray(uint32_t n)
    {
        if (n == 0)
            return;
        if (uint64_t(m_capacity) + n > std::numeric_limits<uint32_t>::max() ||
            (uint64_t(m_capacity) + n) * sizeof(T) > std::numeric_limits<std::size_t>::max() / 2)
            throw std::bad_alloc();
        const uint32_t capacity = m_capacity + n;
        T* data = static_cast<T*>(::operator new(sizeof(T) * std::size_t(capacity)));
        if (m_data) {
            if constexpr (std::is_trivially_copyable_v<T>) {
                std::memcpy(static_cast<void*>(data), m_data, sizeof(T) * m_count);
            } else {
                for (uint32_t i = 0; i < m_count; ++i) {
                    new (data + i) T(std::move(m_data[i]));
                    m_data[i].~T();
                }
            }
            ::operator delete(static_cast<void*>(m_data));
        }
        m_data = data;
        m_capacity = capacity;
    }

private:
    bool Owns(const T* p) const { return m_data && p >= m_data && p < m_data + m_capacity; }
    void Swap(CDynamicArray& o) noexcept
    {
        std::swap(m_data, o.m_data);
        std::swap(m_step, o.m_step);
        std::swap(m_capacity, o.m_capacity);
        std::swap(m_count, o.m_count);
    }

    T* m_data = nullptr;
    uint32_t m_step;
    uint32_t m_capacity = 0;
    uint32_t m_count = 0;
};

// Appends by doubling the storage (at least by the array's growth step), so that an array of
// millions of elements costs constant work per element. The value must not lie in the array.
template <class T>
void AppendGrowing(CDynamicArray<T>& array, const T& value)
{
    if (array.GetElementCount() == array.GetCapacity())
        array.GrowArray(array.GetGrowthStep() > array.GetCapacity() ? array.GetGrowthStep() : array.GetCapacity());
    array.AddElement(value);
}
