// Log labels of the bridge's calls: "Class::Method(a,b)" with the arguments' text forms (whole
// numbers in decimal, True/False, the bridge's enumerations by member name, the front end's
// enumerations by number, a case record by its runtime text form), or "Class::Method()".
#pragma once

#include "RuraraZuvoda.Mixed/DezidaException.h"
#include "RuraraZuvoda.Mixed/Enumerations.h"
#include "outside/design_element_model/Values.h"
#include "outside/design_model/Model.h"

#include <memory>
#include <string>

namespace RuraraZuvoda::Mixed {

RZMX_API std::string TextOf(int32_t v);
RZMX_API std::string TextOf(uint32_t v);
RZMX_API std::string TextOf(bool v);
// Shortest form that reads back as the same float.
RZMX_API std::string TextOf(float v);
inline std::string TextOf(const std::string& v) { return v; }
inline std::string TextOf(const char* v) { return v ? v : ""; }
inline std::string TextOf(eExceptionReason v) { return NameOf(v); }
inline std::string TextOf(eISTProcess v) { return NameOf(v); }
inline std::string TextOf(ePreDefinedView v) { return NameOf(v); }
inline std::string TextOf(eChangeSpan v) { return NameOf(v); }
inline std::string TextOf(eGridState v) { return NameOf(v); }
inline std::string TextOf(eNudgeType v) { return NameOf(v); }
inline std::string TextOf(Model::eUnitType v) { return TextOf(static_cast<int32_t>(v)); }
inline std::string TextOf(Model::eSurfaceType v) { return TextOf(static_cast<int32_t>(v)); }
inline std::string TextOf(Model::eDentalElement v) { return TextOf(static_cast<int32_t>(v)); }
inline std::string TextOf(Model::eOperationInProgress v) { return TextOf(static_cast<int32_t>(v)); }
inline std::string TextOf(Framework::eElementType v) { return TextOf(v.ToInt()); }
// A missing record reads as nothing, as the runtime formats a null reference.
inline std::string TextOf(const std::shared_ptr<Model::DezidaFile>& v) { return v ? v->ToString() : ""; }

template <class... A>
std::string Label(const std::string& name, const A&... args)
{
    std::string text = name + "(";
    bool first = true;
    ((text += (first ? "" : ",") + TextOf(args), first = false), ...);
    return text + ")";
}

} // namespace RuraraZuvoda::Mixed
