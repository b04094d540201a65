// the checked array CZPK_Array<T> (the array type of the whole library) and the pointer
// array CZPK_Ptr_Array<T>, on CZPK_Array_Base<T> (VUZ_Array_Base.h).
//
// Include this header for arrays. It brings the whole family in the order that the include cycle
// needs (array templates, then the string VUZ/Containers/VUZ_String.h, then the exception
// VUZ/Misc/VUZ_Exception.h), whichever of the three is included first.
#pragma once

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array_Base.h"

namespace VUZ {

template <class T>
class VUZ_API CZPK_Array : public CZPK_Array_Base<T> {
    using Base = CZPK_Array_Base<T>;

public:
    CZPK_Array() noexcept = default;
    explicit CZPK_Array(int n) : Base(n) {}
    CZPK_Array(int n, const T* p) : Base(n, p) {}
    CZPK_Array(const CZPK_Array& other) : Base(other) {}
    // From the base's results (Extract, operator+): a copy as the copy constructor makes it.
    CZPK_Array(const Base& other) : Base(other) {}
    ~CZPK_Array() override {}

    CZPK_Array& operator=(const CZPK_Array& other)
    {
        Base::operator=(other);
        return *this;
    }
    CZPK_Array& operator=(const Base& other)
    {
        Base::operator=(other);
        return *this;
    }

    // Range-checked access: i outside 0 ... Count() - 1 throws ZPK_INDEX_OUT_OF_RANGE with the location
    // "VUZ::CZPK_Array<T>::operator []" in "VUZ_Base/Containers/Array/VUZ_Array".
    T& operator[](int i)
    {
        if (i < 0 || i > this->m_iEnd - this->m_iStartOffset - 1) [[unlikely]]
            ThrowIndex(__LINE__);
        return this->m_pData[this->m_iStartOffset + i];
    }
    const T& operator[](int i) const
    {
        if (i < 0 || i > this->m_iEnd - this->m_iStartOffset - 1) [[unlikely]]
            ThrowIndex(__LINE__);
        return this->m_pData[this->m_iStartOffset + i];
    }

    // Capacity * element size in bytes, whatever the number of live elements.
    int64_t GetAllocatedSize() const noexcept
    {
        return static_cast<int64_t>(this->m_iCapacity) * static_cast<int64_t>(sizeof(T));
    }

private:
    [[noreturn]] static void ThrowIndex(long line)
    {
        detail::ThrowTyped(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<", TypeName<T>::Get(), ">::operator []",
                           VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
    }
};

// An array of pointers to objects of T whose operator[] gives the object. The array neither creates
// nor deletes the objects; copies copy the pointers.
template <class T>
class VUZ_API CZPK_Ptr_Array : public CZPK_Array<T*> {
    using Base = CZPK_Array<T*>;

public:
    CZPK_Ptr_Array() noexcept = default;
    CZPK_Ptr_Array(const CZPK_Ptr_Array& other) : Base(other) {}
    ~CZPK_Ptr_Array() override {}

    CZPK_Ptr_Array& operator=(const CZPK_Ptr_Array& other)
    {
        Base::operator=(other);
        return *this;
    }

    // The object behind the pointer at index i (range-checked by CZPK_Array<T*>, ZPK_INDEX_OUT_OF_RANGE);
    // a null entry throws ZPK_NULL_PARAMETER ("VUZ::CZPK_Ptr_Array<T>::operator []").
    T& operator[](int i)
    {
        T* p = Base::operator[](i);
        if (!p) [[unlikely]]
            ThrowNull(__LINE__);
        return *p;
    }
    const T& operator[](int i) const
    {
        T* p = Base::operator[](i);
        if (!p) [[unlikely]]
            ThrowNull(__LINE__);
        return *p;
    }

private:
    [[noreturn]] static void ThrowNull(long line)
    {
        detail::ThrowTyped(ZPK_NULL_PARAMETER, "VUZ::CZPK_Ptr_Array<", TypeName<T>::Get(), ">::operator []",
                           VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
    }
};

} // namespace VUZ

VUZ_DECLARE_TEMPLATE_TYPE_NAME(VUZ::CZPK_Array_Base, "class VUZ::CZPK_Array_Base")
VUZ_DECLARE_TEMPLATE_TYPE_NAME(VUZ::CZPK_Array, "class VUZ::CZPK_Array")
VUZ_DECLARE_TEMPLATE_TYPE_NAME(VUZ::CZPK_Ptr_Array, "class VUZ::CZPK_Ptr_Array")

// The library's instantiations (VUZ_Array.cpp); further element types add theirs beside their type.
#define VUZ_EXTERN_ARRAY(T)                        \
    extern template class VUZ::CZPK_Array_Base<T>; \
    extern template class VUZ::CZPK_Array<T>;

VUZ_EXTERN_ARRAY(char)
VUZ_EXTERN_ARRAY(unsigned char)
VUZ_EXTERN_ARRAY(short)
VUZ_EXTERN_ARRAY(unsigned short)
VUZ_EXTERN_ARRAY(int)
VUZ_EXTERN_ARRAY(unsigned int)
VUZ_EXTERN_ARRAY(long)
VUZ_EXTERN_ARRAY(unsigned long)
VUZ_EXTERN_ARRAY(float)
VUZ_EXTERN_ARRAY(double)
VUZ_EXTERN_ARRAY(bool)
VUZ_EXTERN_ARRAY(void*)

// sMD5CheckSumValue, the result of GetCRC (a light header: its own includes are the export macro).
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Containers/VUZ_String.h"
