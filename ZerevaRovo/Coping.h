// Coping generation: the coping of one unit, built by the modelling library's coping generator
// from the preparation, its margin line, the coping's parameters, the tool and the design
// options, then attached to the coping as its main mesh, base vertices (the limiting surface) and
// inner-surface index. Plain copings may carry a collar; waxed ones (and abutment copings) take
// the wax-up as their outer surface. Nothing is attached before the generator succeeded.
#pragma once

#include "ZerevaRovo/ZR_Export.h"
#include "outside/design_element_model/Records.h"

namespace VUZ {
class CCopingGenerator;
}

namespace RuraraZuvoda::Framework {
class DezidaOptions;
}

namespace RuraraZuvoda::Dovezuze {

// What the generator set-up reads of the coping.
struct CopingSetup {
    Framework::sCopingGenParams Params;
    float ToolDiameter = 0.0f;
    bool Waxed = false;
    bool Abutment = false;
    bool ToolCompensation = false;
    bool CollarSmoothing = false;
    // The plain coping's margin has a collar (then no collar smoothing).
    bool HasCollar = false;
};

// Thicknesses, distances, tool radius, smooth joins, ballooning, margin thickening, collar
// smoothing and subdivisions, from the coping and the options.
ZR_API void SetUpCopingGenerator(VUZ::CCopingGenerator& generator, const CopingSetup& setup,
                                 const Framework::DezidaOptions& options);

// The collar height over the preparation's height above the margin; below 0.8 passes, else (not
// a number and infinity included) eInvalidCollarParams.
ZR_API void CheckCollarRatio(float collarHeight, float prepTop, float marginTop);

} // namespace RuraraZuvoda::Dovezuze
