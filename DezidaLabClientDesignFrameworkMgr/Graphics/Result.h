// Result codes of the geometry library: 0 for success, negative for failure. Callers test for a
// negative value, never for a particular code. Every failing operation appends one entry (message,
// source unit, qualified operation) to its object's description before it returns; a failed file
// write appends a second, its cause.
#pragma once

#include <string>

#include "outside/dezida_errors/ErrorImpl.h"
#include "platform/com/com_init.h"

namespace Tavimore::Dezida::Graphics {

using HRESULT = platform::com::HRESULT;
using platform::com::E_FAIL;
using platform::com::E_INVALIDARG;
using platform::com::E_OUTOFMEMORY;
using platform::com::E_POINTER;
using platform::com::S_OK;

constexpr bool Failed(HRESULT hr) { return hr < 0; }

// Appends the entry and hands the code back, so a failure reads `return Fail(*this, ...)`.
inline HRESULT Fail(CErrorImpl& object, HRESULT hr, const char* message, const char* unit, const char* function)
{
    object.AppendDescription(message, unit, function);
    return hr;
}

// A failed file write: the message, then the cause in the file layer's words ("No space left on device").
inline HRESULT FailBecause(CErrorImpl& object, const char* message, const std::string& cause, const char* unit,
                           const char* function)
{
    object.AppendDescription(message, unit, function);
    object.AppendDescription(cause.c_str(), unit, function);
    return platform::com::E_FAIL;
}

} // namespace Tavimore::Dezida::Graphics

// The qualified name of an operation of the library, as descriptions name it.
#define DEZIDA_FN(cls, op) "Tavimore::Dezida::Graphics::" cls "::" op
