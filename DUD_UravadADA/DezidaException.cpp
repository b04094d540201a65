/*
 * Stores the failure reason as a plain enum value that travels with every copy of the exception,
 * and maps it to a sentence only when DezidaReasonText is called with it.
 */
#include "DUD_UravadADA/DezidaException.h"

namespace RuraraZuvoda {

CDezidaException::CDezidaException(EDezidaException reason) : std::exception(), m_Reason(reason) {}

CDezidaException::CDezidaException(const CDezidaException& other) : std::exception(other), m_Reason(other.m_Reason) {}

CDezidaException& CDezidaException::operator=(const CDezidaException& other)
{
    std::exception::operator=(other);
    m_Reason = other.m_Reason;
    return *this;
}

// The class's one virtual function defined out of line, so under the Itanium C++ ABI its vtable is
// emitted with this file.
CDezidaException::~CDezidaException() = default;

// Returns string literals, never null, so the caller must not free them.
const char* DezidaReasonText(EDezidaException reason)
{
    switch (reason) {
    case eDezidaSegmentNotSound: return "A side of the cut is not one piece or has a hole through it";
    case eDezidaCapFailed: return "The outline of the cut could not be closed by a cap";
    case eDezidaLimitingOrder: return "The limiting points are not in order: the inner points first, then the outer";
    case eDezidaLimitingCount: return "The limiting point set does not have as many points as the unit has vertices";
    case eDezidaCollarOutOfRange: return "The collar's start or end lies outside the margin points";
    case eDezidaNullOutput: return "The tool was given no place for its output points";
    case eDezidaRidgeNotFound:
        return "The ridge's open edge has no run of points near its lowest height (within 0.02) to extend the ridge "
               "from";
    case eDezidaSkirtNotSound:
        return "A skirt surface does not have exactly two open edges or does not divide into its two regions";
    // Named because the switch has no default, which lets compilers warn about an enumerator
    // without a case; 7, like a value outside the enum, reaches the general text below.
    case eDezidaUnused: break;
    }
    return "The dental tool failed";
}

} // namespace RuraraZuvoda
