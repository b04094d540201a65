// The reason codes of the library's exception and the light-weight throw entry used by the
// container templates. Included by VUZ/Misc/VUZ_Exception.h (the public header of the exception);
// this part needs neither the string nor the exception class, so that the array templates (on which
// the string rests) can throw without the full exception type in sight.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

// The reason table (32-bit enumeration).
enum EZPKExceptionReason : int32_t {
    ZPK_NULL_PARAMETER = 0,
    ZPK_INVALID_POINTER = 1,
    ZPK_ALLOCATION_FAILURE = 2,
    ZPK_DEALLOCATION_FAILURE = 3,
    ZPK_INDEX_OUT_OF_RANGE = 4,
    ZPK_PARAMETER_OUT_OF_RANGE = 5,
    ZPK_CURVE_NOT_ON_SURFACE = 6,
    ZPK_POINT_NOT_ON_SURFACE = 7,
    ZPK_CONTOUR_DISCONTINUOUS = 8,
    ZPK_INVALID_SURFACE = 9,
    ZPK_GEOMETRY_UNHANDLED = 10,
    ZPK_INVALID_CURVE_PARAMETER = 11,
    ZPK_INVALID_OFFSET_PARAMETERS = 12,
    ZPK_INVALID_OBJECT_CONSTRUCTION = 13,
    ZPK_INVALID_PARAMETER = 14,
    ZPK_GEOMETRY_UNHANDLED_15 = 15,
    ZPK_DIVISION_BY_ZERO = 16,
    ZPK_MATH_UNHANDLED = 17,
    ZPK_FLOATING_POINT = 18,
    ZPK_INVALID_PATH = 19,
    ZPK_PATH_TOO_LONG = 20,
    ZPK_FILE_NOT_FOUND = 21,
    ZPK_GENERAL = 22,
    ZPK_INVALID_VUV_KEY = 23,
    ZPK_STD_EXCEPTION = 24,
    ZPK_INVALID_OPERATION = 25,
    ZPK_UNHANDLED = 26,
    ZPK_ACCESS_VIOLATION = 27,
    ZPK_ARRAY_BOUNDS_EXCEEDED = 28,
    ZPK_FLOAT_OVERFLOW = 29,
    ZPK_FLOAT_STACK_CHECK = 30,
    ZPK_FLOAT_UNDERFLOW = 31,
    ZPK_INT_OVERFLOW = 32,
    ZPK_NONCONTINUABLE = 33,
    ZPK_STACK_OVERFLOW = 34,
    ZPK_INVALID_HANDLE = 35,
};

// Category prefix ("Memory Exception: ") and reason text ("Null parameter assignment!") of a code;
// codes outside 0-35 give "General Exception: " and "Unhandled Exception!". Static texts: no
// allocation, safe to call from a signal handler.
VUZ_API const char* GetReasonPrefix(EZPKExceptionReason reason) noexcept;
VUZ_API const char* GetReasonText(EZPKExceptionReason reason) noexcept;

class CZPK_String;
class CZPK_Exception;

namespace detail {

// Throws CZPK_Exception(reason, location) by value; the location's function name is
// prefix + typeName + suffix ("VUZ::CZPK_Array<" "long" ">::operator []"), with a blank added
// before the closing '>' when typeName itself ends with '>'. Out of line so that the failure path
// costs the callers nothing.
[[noreturn]] VUZ_API void ThrowTyped(EZPKExceptionReason reason, const char* prefix, const char* typeName,
                                     const char* suffix, const char* file, long line, const char* stamp);

// Throws CZPK_Exception(reason, GetVUZExceptionLocation(function, file, line, stamp)).
[[noreturn]] VUZ_API void ThrowPlain(EZPKExceptionReason reason, const char* function, const char* file, long line,
                                     const char* stamp);

// Throws the four-string form (reason, parameter, message, location).
[[noreturn]] VUZ_API void ThrowParam(EZPKExceptionReason reason, const char* function, const char* parameter,
                                     const char* message, const char* file, long line, const char* stamp);

} // namespace detail
} // namespace VUZ
