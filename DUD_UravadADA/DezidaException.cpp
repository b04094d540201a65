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

CDezidaException::~CDezidaException() = default;

} // namespace RuraraZuvoda
