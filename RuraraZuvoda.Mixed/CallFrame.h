// The call frame every public operation of the bridge runs in, and the conversion of failures.
// A frame logs one line through the front end's logger (before anything can fail, so a failing
// logger is not converted), runs the body, and turns whatever the body throws into a
// DezidaException: the element model's CXception by the table of its codes (no message), a
// DezidaException as it is, a standard exception as eUnknownError with its text, anything else
// as eUnknownError without a message. Before the exception leaves, the frame raises OnException
// and then OnEndOperation on the facade of the current framework's kind. A failure passing
// several frames is raised once in each. An event handler that throws while the frame converts
// leaves the frame with its own exception instead.
#pragma once

#include "RuraraZuvoda.Mixed/DezidaException.h"
#include "RuraraZuvoda.Mixed/Label.h"
#include "outside/design_element_model/CXception.h"

#include <string>
#include <utility>

namespace RuraraZuvoda::Mixed {

// The element model's code (0 to 49) to the bridge's reason; other codes give eUnknownError.
RZMX_API eExceptionReason GetDezidaException(Framework::eXception code);
// Throws DezidaException(GetDezidaException of the code) without a message.
[[noreturn]] RZMX_API void ReThrowException(const Framework::CXception* exp);
// DenoteExceptionOccurance, then EndProgressBar.
RZMX_API void PerformPreExceptionOperations(eExceptionReason reason);
// Raise OnException(reason) and OnEndOperation() on the facade of the current framework's kind,
// when a handler is set. Without a current framework nothing is raised.
RZMX_API void DenoteExceptionOccurance(eExceptionReason reason);
RZMX_API void EndProgressBar();
// A runtime string from an 8-bit native one; texts are UTF-8 on both sides.
RZMX_API std::string AllocString(const char* text);
// The element model's start and end of a long operation, reported to the facade of the current
// framework's kind as FireOnOperatonStarted / FireOnOperatonEnded.
RZMX_API void OnStartProgressBar(const Framework::eCurrentOperation& operation);
RZMX_API void OnEndProgressBar();
// 0 to 13 stay, 14 gives 16, anything else 0.
RZMX_API Model::eOperationInProgress GetCorrespondingMessage(const Framework::eCurrentOperation& operation);

// What p points to; a null p throws the element model's eInvalidPtrExp, which a frame converts
// like any other failure.
template <class T>
T& Required(T* p)
{
    Framework::CXception::NullPtrCheckException(p);
    return *p;
}

// Called in a catch block: converts the exception being handled as above and throws the result.
[[noreturn]] RZMX_API void ConvertCurrentFailure();
// The same conversion without raising any event: for the few calls that have no frame.
[[noreturn]] RZMX_API void ConvertCurrentFailureSilently();

template <class F>
auto Framed(const std::string& label, F&& body) -> decltype(body())
{
    Model::APILogger::Log(label);
    try {
        return std::forward<F>(body)();
    } catch (...) {
        ConvertCurrentFailure();
    }
}

} // namespace RuraraZuvoda::Mixed
