// The sorting of a case folder's file names into the bridge's file classes before the clean-up
// after a save: any name. Promise: no crash or sanitizer finding; a name of no class has no
// number; a name's number reads back from the decimal text between its prefix and its last ".",
// so the class's own name for that number sorts the same.
#include "fuzz_core.h"

#include "RuraraZuvoda.Mixed/FileNaming.h"

#include <string>

namespace {

using RuraraZuvoda::Obscure::ClassifyCaseFileName;
using RuraraZuvoda::Obscure::eCaseFileClass;

const char* PrefixOf(eCaseFileClass kind)
{
    switch (kind) {
    case eCaseFileClass::ePrimaryMarginLine: return "MarginLine_";
    case eCaseFileClass::eSecondaryMarginLine: return "_MarginLine_";
    case eCaseFileClass::eCoping: return "Coping_";
    case eCaseFileClass::ePontic: return "Pontic_";
    case eCaseFileClass::eConnector: return "Connector_";
    case eCaseFileClass::eWaxSurface: return "gen_wax_surface_";
    case eCaseFileClass::eCustomWaxAbutment: return "Abutment_";
    case eCaseFileClass::eCentreOfMass: return "Centre_";
    case eCaseFileClass::eNone: break;
    }
    return "";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string name(reinterpret_cast<const char*>(data), size);
    const auto sorted = ClassifyCaseFileName(name);
    if (sorted.kind == eCaseFileClass::eNone) {
        vuz_fuzz::Require(!sorted.number, "a name of no class has no number");
        return 0;
    }
    if (!sorted.number)
        return 0;
    const std::string own = std::string(PrefixOf(sorted.kind)) + std::to_string(*sorted.number) + ".vuv";
    const auto again = ClassifyCaseFileName(own);
    vuz_fuzz::Require(again.kind == sorted.kind, "the class's own name sorts the same");
    vuz_fuzz::Require(again.number == sorted.number, "the number reads back");
    return 0;
}
