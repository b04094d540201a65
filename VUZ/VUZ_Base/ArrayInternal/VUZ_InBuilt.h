// Scalar wrappers that report in-place changes like the geometric value objects, and arrays of
// plain scalars with an on-modified and an on-check-space callback of their own.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_RangeRecord.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

#include <climits>
#include <cstdint>
#include <type_traits>

namespace VUZ {

namespace detail {
// Tells the tracked array that holds the wrapper at `address`, if any, that it changed.
template <class W>
inline void NotifyHolder(const W* address)
{
    if (CZPK_Array<W>* a = CZPK_Array_Internal<W>::m_searchSet.GetInRangeArray(reinterpret_cast<intptr_t>(address)))
        static_cast<CZPK_Array_Internal<W>*>(a)->SetModified();
}
} // namespace detail

// A checked scalar: values outside [-1e12, 1e12] are reported on the test channel and kept.
template <class T>
class VUZ_API CZPK_InBuilt {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double>);

public:
    CZPK_InBuilt() noexcept : m_value(T(0)) {}
    CZPK_InBuilt(const T& value) noexcept : m_value(value) {}
    CZPK_InBuilt(const CZPK_InBuilt&) noexcept = default;
    // Copies the value without check or notice.
    CZPK_InBuilt& operator=(const CZPK_InBuilt& other) noexcept
    {
        m_value = other.m_value;
        return *this;
    }

    const T& operator=(const T& value)
    {
        m_value = value;
        return Changed();
    }
    const T& operator*=(const T& value)
    {
        m_value = m_value * value;
        return Changed();
    }
    const T& operator/=(const T& value)
    {
        if constexpr (std::is_same_v<T, int>) {
            // Both would trap; the value stays and no notice goes out.
            if (value == 0)
                detail::ThrowPlain(ZPK_DIVISION_BY_ZERO, "VUZ::CZPK_InBuilt<int>::operator /=", VUZ_SOURCE_FILE,
                                   __LINE__, VUZ_SOURCE_STAMP);
            if (value == -1 && m_value == INT_MIN)
                detail::ThrowPlain(ZPK_INT_OVERFLOW, "VUZ::CZPK_InBuilt<int>::operator /=", VUZ_SOURCE_FILE, __LINE__,
                                   VUZ_SOURCE_STAMP);
        }
        m_value = m_value / value;
        return Changed();
    }
    const T& operator+=(const T& value)
    {
        m_value = m_value + value;
        return Changed();
    }
    const T& operator-=(const T& value)
    {
        m_value = m_value - value;
        return Changed();
    }

    // Reading runs no check and no lookup.
    operator T() const noexcept { return m_value; }
    const T& Get() const noexcept { return m_value; }

    void VerifyValueLimits() const
    {
        const double v = static_cast<double>(m_value);
        if (v < -1e12 || v > 1e12)
            Output.TestOut("floating point value (%f) is out-of-bounds", v);
    }

private:
    const T& Changed()
    {
        VerifyValueLimits();
        detail::NotifyHolder(this);
        return m_value;
    }

    T m_value;
};

// A plain scalar: assignment of a T notifies the holding tracked array, nothing is checked.
template <class T>
class VUZ_API CZPK_Native {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double>);

public:
    CZPK_Native() noexcept : m_value(T(0)) {}
    CZPK_Native(const T& value) noexcept : m_value(value) {}
    CZPK_Native(const CZPK_Native&) noexcept = default;
    CZPK_Native& operator=(const CZPK_Native& other) noexcept
    {
        m_value = other.m_value;
        return *this;
    }
    const T& operator=(const T& value)
    {
        m_value = value;
        detail::NotifyHolder(this);
        return m_value;
    }
    operator T() const noexcept { return m_value; }
    const T& Get() const noexcept { return m_value; }
    void VerifyValueLimits() const noexcept {}

private:
    T m_value;
};

// An array of plain scalars whose owner learns of writes (SetModified, called by the owner's
// setters) and of every resize. Copies take no callbacks; an assigned array keeps its own.
template <class T>
class VUZ_API CZPK_Array_Internal_InBuilt : public CZPK_Array<T> {
    using Base = CZPK_Array_Base<T>;

public:
    CZPK_Array_Internal_InBuilt() noexcept = default;
    CZPK_Array_Internal_InBuilt(const CZPK_Array_Internal_InBuilt& other) : CZPK_Array<T>()
    {
        CZPK_Array<T>::operator=(other);
    }
    CZPK_Array_Internal_InBuilt& operator=(const CZPK_Array_Internal_InBuilt& other)
    {
        CZPK_Array<T>::operator=(other);
        return *this;
    }
    // Tells the on-check-space callback once that the size is 0, then deletes both callbacks.
    ~CZPK_Array_Internal_InBuilt() override
    {
        Base::CheckSpace(0);
        if (m_pOnCheckSpace)
            m_pOnCheckSpace->Invoke();
        delete m_pOnModified;
        m_pOnModified = nullptr;
        delete m_pOnCheckSpace;
        m_pOnCheckSpace = nullptr;
    }

    // Resizes, then runs the on-check-space callback (also for n = size and n = 0); a refused n
    // runs none.
    void CheckSpace(int n) override
    {
        Base::CheckSpace(n);
        if (m_pOnCheckSpace)
            m_pOnCheckSpace->Invoke();
    }

    // Delete the installed callback of that kind and keep the new one (null removes it);
    // installing the installed one changes nothing.
    void SetOnModifiedCallback(ICallBack_Void* callback) { Replace(m_pOnModified, callback); }
    void SetOnCheckSpaceCallback(ICallBack_Void* callback) { Replace(m_pOnCheckSpace, callback); }
    ICallBack_Void* GetOnModifiedCallback() const noexcept { return m_pOnModified; }
    ICallBack_Void* GetOnCheckSpaceCallback() const noexcept { return m_pOnCheckSpace; }

    void SetModified()
    {
        if (m_pOnModified)
            m_pOnModified->Invoke();
    }

private:
    static void Replace(ICallBack_Void*& slot, ICallBack_Void* callback)
    {
        if (slot == callback)
            return;
        delete slot;
        slot = callback;
    }

    ICallBack_Void* m_pOnModified = nullptr;
    ICallBack_Void* m_pOnCheckSpace = nullptr;
};

} // namespace VUZ

VUZ_DECLARE_TEMPLATE_TYPE_NAME(VUZ::CZPK_InBuilt, "class VUZ::CZPK_InBuilt")
VUZ_DECLARE_TEMPLATE_TYPE_NAME(VUZ::CZPK_Native, "class VUZ::CZPK_Native")
VUZ_DECLARE_TEMPLATE_TYPE_NAME(VUZ::CZPK_Array_Internal_InBuilt, "class VUZ::CZPK_Array_Internal_InBuilt")

// The wrappers' records (empty: no tracked array of a wrapper exists) and the callback arrays,
// instantiated in VUZ_InBuilt.cpp.
#define VUZ_EXTERN_WRAPPER_RECORD(W) \
    VUZ_EXTERN_RANGE_RECORD(W)       \
    extern template VUZ::CZPK_RangeRecord<W> VUZ::CZPK_Array_Internal<W>::m_searchSet;

VUZ_EXTERN_WRAPPER_RECORD(VUZ::CZPK_InBuilt<int>)
VUZ_EXTERN_WRAPPER_RECORD(VUZ::CZPK_InBuilt<float>)
VUZ_EXTERN_WRAPPER_RECORD(VUZ::CZPK_InBuilt<double>)
VUZ_EXTERN_WRAPPER_RECORD(VUZ::CZPK_Native<bool>)
VUZ_EXTERN_WRAPPER_RECORD(VUZ::CZPK_Native<int>)
VUZ_EXTERN_WRAPPER_RECORD(VUZ::CZPK_Native<float>)
VUZ_EXTERN_WRAPPER_RECORD(VUZ::CZPK_Native<double>)

extern template class VUZ::CZPK_Array_Internal_InBuilt<double>;
extern template class VUZ::CZPK_Array_Internal_InBuilt<short>;
extern template class VUZ::CZPK_Array_Internal_InBuilt<int>;
extern template class VUZ::CZPK_Array_Internal_InBuilt<void*>;
