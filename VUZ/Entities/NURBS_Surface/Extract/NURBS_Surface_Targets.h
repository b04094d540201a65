// The check of an output object of the surface operations. Internal to the surface families.
#pragma once

#include "VUZ/Misc/VUZ_Exception.h"

#include <typeinfo>

namespace VUZ::surface_detail {

// Null: ZPK_NULL_PARAMETER; not exactly of class T (a derived class neither): ZPK_INVALID_POINTER; both with the
// output's parameter name.
template <class T>
void CheckExactTarget(const T* target, const char* where, const char* name)
{
    if (!target)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, where, name, "Null Pointer");
    if (typeid(*target) != typeid(T))
        VUZ_THROW_P(ZPK_INVALID_POINTER, where, name, "Invalid Pointer");
}

} // namespace VUZ::surface_detail
