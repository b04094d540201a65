// Last-in first-out stack on the checked array: the top is the array's last live element, the
// oldest entry its first. A push beyond the maximum stack size drops the oldest entries.
#pragma once

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/Containers/VUZ_String.h"

namespace VUZ {

template <class T>
class CZPK_Stack : protected CZPK_Array<T> {
    using Array = CZPK_Array<T>;

public:
    static constexpr int kDefaultMaxStackSize = 1000000000;

    CZPK_Stack() = default;
    CZPK_Stack(const CZPK_Stack& other) : Array(other), m_iMaxStackSize(other.m_iMaxStackSize) {}
    CZPK_Stack& operator=(const CZPK_Stack& other)
    {
        Array::operator=(other);
        m_iMaxStackSize = other.m_iMaxStackSize;
        return *this;
    }
    virtual ~CZPK_Stack() = default;

    // The new entry becomes the top; then the oldest entries beyond the maximum are dropped.
    void Push(const T& value)
    {
        Array::PushBack(value); // copies an entry of this stack before the growth can move it
        // A negative maximum acts as 0: the stack ends empty.
        const int keep = m_iMaxStackSize > 0 ? m_iMaxStackSize : 0;
        if (Array::Count() > keep)
            Array::PopFront(Array::Count() - keep);
    }
    // Removes the top; an empty stack throws ZPK_NULL_PARAMETER.
    void Pop() { Array::PopBack(1); }
    T& Top() { return Array::Back(); }
    T GetAndPop()
    {
        T top(Array::Back());
        Array::PopBack(1);
        return top;
    }
    int IsEmpty() const { return Array::Count() == 0 ? 1 : 0; }
    int Count() const { return Array::Count(); }
    // Empties the stack and releases its block; the maximum stays.
    void Reset() { Array::Reset(); }
    // Stored unchecked; entries beyond it go at the next Push.
    void SetMaxStackSize(int size) { m_iMaxStackSize = size; }
    int GetMaxStackSize() const { return m_iMaxStackSize; }

private:
    int32_t m_iMaxStackSize = kDefaultMaxStackSize;
};

extern template class VUZ_API CZPK_Stack<void*>;
extern template class VUZ_API CZPK_Stack<CZPK_String>;

} // namespace VUZ
