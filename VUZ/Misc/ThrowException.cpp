#include "VUZ/Misc/ThrowException.h"

#include <unistd.h>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace {

constexpr const char* kMissingInput = "./Inputs/86AF5F5B-E1EF-426f-A5DF-E6CE8F46CE91.asc";

} // namespace

void CThrowException::FileNotFoundException()
{
    VUZ_FRAME_BEGIN("CThrowException::FileNotFoundException")
    if (access(kMissingInput, F_OK) != 0)
        VUZ_THROW(VUZ::ZPK_FILE_NOT_FOUND, vuz_frame_name_);
    VUZ_FRAME_END
}

void CThrowException::NullPtrException()
{
    VUZ_FRAME_BEGIN("CThrowException::NullPtrException")
    VUZ_THROW(VUZ::ZPK_NULL_PARAMETER, vuz_frame_name_);
    VUZ_FRAME_END
}

void CThrowException::IndexOutOfBoundsException()
{
    VUZ_FRAME_BEGIN("CThrowException::IndexOutOfBoundsException")
    VUZ_THROW(VUZ::ZPK_ARRAY_BOUNDS_EXCEEDED, vuz_frame_name_);
    VUZ_FRAME_END
}

void CThrowException::ArrayOverRunException()
{
    VUZ_FRAME_BEGIN("CThrowException::ArrayOverRunException")
    // The bare reason, as the fault translation would raise it; the frame adds the location.
    throw VUZ::ZPK_ACCESS_VIOLATION;
    VUZ_FRAME_END
}

namespace {

// The real fault on purpose: the undefined-behaviour checker would stop the process before the
// signal turns into the library exception.
__attribute__((noinline, no_sanitize("integer-divide-by-zero"))) void DivideOneByZero()
{
    volatile int zero = 0;
    volatile int quotient = 1 / zero;
    (void)quotient;
}

} // namespace

void CThrowException::DivideByZeroException()
{
    VUZ_FRAME_BEGIN("CThrowException::DivideByZeroException")
    if (!VUZ::IsFaultTranslationEnabled())
        throw VUZ::ZPK_DIVISION_BY_ZERO; // without translation the fault would end the process
    DivideOneByZero();
    VUZ_FRAME_END
}
