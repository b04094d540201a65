// Stands in for the suite's design element model: the test drivers' script of its calls. A test
// can have the next call of a named operation fail with a code, and can watch the calls that the
// model's life-cycle operations (InitFramework, ReleaseFramework, InitDezidaOptions,
// ReleaseDezidaOptions) and GetTooth, AddTooth and SetWorkingDirectory make, by name, in order.
#pragma once

#include "outside/design_element_model/Values.h"

#include <functional>

namespace RuraraZuvoda::Framework::testing {

// The next call of the operation throws CXception(code) before it does anything; several
// failures of one name are used up in the order given.
RZF_API void FailNextCall(const char* operation, eXception code);
// Sees every scripted operation's name as it is called (empty: nobody watches).
RZF_API void SetCallTrace(std::function<void(const char* operation)> trace);
// Forgets the failures not yet used and the trace.
RZF_API void ResetScript();

// Called on entry by each scripted operation.
RZF_API void ScriptedCall(const char* operation);

} // namespace RuraraZuvoda::Framework::testing
