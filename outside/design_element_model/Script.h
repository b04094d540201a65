// Stands in for the suite's design element model: the test drivers' script of its calls. A test
// can have the next call of a named operation fail with a code, and can watch the calls that the
// model's life-cycle operations (InitFramework, ReleaseFramework, InitDezidaOptions,
// ReleaseDezidaOptions) and GetTooth, AddTooth and SetWorkingDirectory make, by name, in order.
#pragma once

#include "outside/design_element_model/Values.h"

#include <functional>

namespace RuraraZuvoda::Framework {
class ITooth;
}

namespace RuraraZuvoda::Framework::testing {

// The next call of the operation throws CXception(code) before it does anything; several
// failures of one name are used up in the order given.
RZF_API void FailNextCall(const char* operation, eXception code);
// Sees every scripted operation's name as it is called (empty: nobody watches).
RZF_API void SetCallTrace(std::function<void(const char* operation)> trace);
// Gives each tooth that AddTooth makes the elements the real model makes for its kind (empty:
// the tooth starts bare).
RZF_API void SetToothMaker(std::function<void(ITooth& tooth)> maker);
RZF_API void ToothMade(ITooth& tooth);
// Forgets the failures not yet used, the trace and the tooth maker.
RZF_API void ResetScript();

// Called on entry by each scripted operation.
RZF_API void ScriptedCall(const char* operation);

} // namespace RuraraZuvoda::Framework::testing
