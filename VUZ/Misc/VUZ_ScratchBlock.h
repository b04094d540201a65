// Work memory of one pass that writes every element before it reads it: an uninitialised block from
// AllocateBlock (a large one backed by huge pages from its first byte, so filling it does not fault
// page by page), released with the object. A refused block throws std::bad_alloc.
#pragma once

#include "VUZ/Misc/VUZ_Allocation.h"

#include <cstddef>
#include <new>
#include <type_traits>

namespace VUZ {

template <class T>
class CScratchBlock {
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);

public:
    explicit CScratchBlock(std::size_t n) : m_p(static_cast<T*>(AllocateBlock((n > 0 ? n : 1) * sizeof(T))))
    {
        if (!m_p)
            throw std::bad_alloc();
    }
    ~CScratchBlock() { vuz_del(m_p); }
    CScratchBlock(const CScratchBlock&) = delete;
    CScratchBlock& operator=(const CScratchBlock&) = delete;

    void swap(CScratchBlock& other) noexcept
    {
        T* p = m_p;
        m_p = other.m_p;
        other.m_p = p;
    }

    T* get() const { return m_p; }
    T& operator[](std::size_t i) const { return m_p[i]; }

private:
    T* m_p;
};

} // namespace VUZ
