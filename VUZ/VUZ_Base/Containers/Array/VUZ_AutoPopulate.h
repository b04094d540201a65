// An array of derived data, computed by the derived class on first access and kept until cleared.
// It counts as computed exactly while the contained array is not empty.
#pragma once

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

template <class T>
class CZPK_Array_AutoPopulate {
public:
    CZPK_Array_AutoPopulate() = default;
    CZPK_Array_AutoPopulate(const CZPK_Array_AutoPopulate&) = default;
    CZPK_Array_AutoPopulate& operator=(const CZPK_Array_AutoPopulate&) = default;

    // Computes the contents when not computed, then the checked access (ZPK_INDEX_OUT_OF_RANGE outside).
    const T& operator[](int index)
    {
        if (m_Array.Count() == 0)
            Populate();
        return m_Array[index];
    }
    // The contained array's elements; does not compute (ZPK_NULL_PARAMETER while not computed).
    T* GetArray() { return m_Array.GetArray(); }
    bool IsComputed() const { return m_Array.Count() != 0; }
    // Empties the array and releases its block; the next access computes again.
    void Clear() { m_Array.Reset(); }

protected:
    // Never deleted through this base, so the destructor is not virtual (and not public).
    ~CZPK_Array_AutoPopulate() = default;

    // Filled by the derived class's Populate.
    CZPK_Array<T> m_Array;

private:
    // Checks that the array is still empty, sizes it with CheckSpace and fills every element.
    virtual void Populate() = 0;
};

} // namespace VUZ
