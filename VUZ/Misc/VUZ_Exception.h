// the library's exception type CZPK_Exception, the reason table
// (VUZ_ExceptionReason.h), GetReason, GetVUZExceptionLocation and the throw macros. The standard
// operation frame is in VUZ/Misc/VUZ_Frame.h.
//
//   VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CMyClass::Method");
//   VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::Free1D", "array", "Trying to delete a NULL pointer");
#pragma once

#include <exception>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/Containers/VUZ_String.h"

namespace VUZ {

// Category prefix + reason text ("Geometry Exception: Index out of range!").
VUZ_API CZPK_String GetReason(EZPKExceptionReason reason);

// "%s IN %s @ %-5ld [%s] -> " of function, file, line and time stamp.
VUZ_API CZPK_String GetVUZExceptionLocation(const char* function, const char* file, long line, const char* stamp);

class VUZ_API CZPK_Exception : public std::exception {
public:
    // text = location + GetReason(reason).
    CZPK_Exception(EZPKExceptionReason reason, const CZPK_String& location);
    // text = "Param name - " parameter " Location - " location " Message - " message GetReason(reason).
    CZPK_Exception(EZPKExceptionReason reason, const CZPK_String& parameter, const CZPK_String& message,
                   const CZPK_String& location);
    // ZPK_STD_EXCEPTION (an exception of the standard library): text = location + message.
    CZPK_Exception(const CZPK_String& message, const CZPK_String& location);
    // Same reason, a new copy of the text.
    CZPK_Exception(const CZPK_Exception& other);
    CZPK_Exception& operator=(const CZPK_Exception& other);
    ~CZPK_Exception() override;

    // The full, NUL-terminated text.
    const char* what() const noexcept override;
    EZPKExceptionReason GetReasonCode() const noexcept { return m_reason; }
    // The full text as a string.
    CZPK_String GetText() const;

private:
    // Takes an exact-length copy of the text (an empty text when the heap refuses).
    void ConstructReason(const char* text, int length) noexcept;

    EZPKExceptionReason m_reason;
    char* m_text = nullptr;
};

// What an exception says of its cause, without where it arose: the message of one made with a
// parameter and a message, the text of a standard exception, else its reason's text.
VUZ_API CZPK_String GetExceptionMessage(const CZPK_Exception& e);

} // namespace VUZ

// Location text of the current source line.
#define VUZ_LOCATION(func) ::VUZ::GetVUZExceptionLocation((func), VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP)
// Throws CZPK_Exception(reason, location) by value.
#define VUZ_THROW(reason, func) throw ::VUZ::CZPK_Exception((reason), VUZ_LOCATION(func))
// Throws CZPK_Exception(reason, parameter, message, location) by value.
#define VUZ_THROW_P(reason, func, param, message) \
    throw ::VUZ::CZPK_Exception((reason), ::VUZ::CZPK_String(param), ::VUZ::CZPK_String(message), VUZ_LOCATION(func))
