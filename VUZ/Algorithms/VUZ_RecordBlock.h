// An array of plain records from the block allocator, left unset: the search structures fill theirs
// once, and a large block backed by huge pages takes a fraction of the page faults.
#pragma once

#include "VUZ/Misc/VUZ_Allocation.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace VUZ::detail {

template <class T>
class RecordBlock {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    RecordBlock() = default;
    explicit RecordBlock(std::size_t n) : m_p(static_cast<T*>(AllocateBlock(n * sizeof(T) + 1)))
    {
        if (!m_p)
            throw std::bad_alloc();
    }
    ~RecordBlock() { vuz_del(m_p); }
    RecordBlock(RecordBlock&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    RecordBlock& operator=(RecordBlock&& o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    T& operator[](std::size_t i) const { return m_p[i]; }
    T* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

} // namespace VUZ::detail
