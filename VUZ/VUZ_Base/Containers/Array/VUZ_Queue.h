// First-in first-out queue on the checked array: entries join at the end, the front is the first
// live element. A pop only advances the start offset; later growth reclaims the freed slots.
#pragma once

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/Containers/VUZ_String.h"

namespace VUZ {

template <class T>
class CZPK_Queue : protected CZPK_Array<T> {
    using Array = CZPK_Array<T>;

public:
    CZPK_Queue() = default;
    CZPK_Queue(const CZPK_Queue& other) = default;
    CZPK_Queue& operator=(const CZPK_Queue& other) = default;
    virtual ~CZPK_Queue() = default;

    void Push(const T& value)
    {
        Array::PushBack(value); // copies an entry of this queue before the growth can move it
    }
    // Removes the front entry; an empty queue throws ZPK_NULL_PARAMETER.
    void Pop() { Array::PopFront(1); }
    T& Front() { return Array::Front(); }
    T& Back() { return Array::Back(); }
    T GetAndPop()
    {
        T front(Array::Front());
        Array::PopFront(1);
        return front;
    }
    int IsEmpty() const { return Array::Count() == 0 ? 1 : 0; }
    int Count() const { return Array::Count(); }
    // Empties the queue and releases its block.
    void Reset() { Array::Reset(); }
};

extern template class VUZ_API CZPK_Queue<CZPK_String>;

} // namespace VUZ
