// The coping generator's parameter override file: any text as the file that the "CopingParams"
// settings name. Each overridden value is finite and not negative, the parameters the file does
// not cover keep their defaults, and smooth joins are on whenever the file opened.
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Support/Externals/Dental/CopingGenerator.h"
#include "fuzz/fuzz_support.h"

#include <sys/stat.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// A home folder of this process holding the settings that name the input file.
void NameInput(const char* path)
{
    static const bool done = [path] {
        const char* dir = std::getenv("TMPDIR");
        const std::string home = std::string(dir && *dir ? dir : "/tmp") + "/vuz_fuzz_coping_home_" +
                                 std::to_string(getpid());
        mkdir(home.c_str(), 0700);
        VUZ::Info.SetHomeDir(home.c_str());
        vuz_fuzz::WriteSeed(home.c_str(), "CopingParams.ini",
                            std::string("[Debug]\nParamsOverrideFile=") + path + "\n");
        return true;
    }();
    (void)done;
}

bool Sound(float v, float fallback) { return v == fallback || (std::isfinite(v) && v >= 0.0f); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vuz_fuzz::Quiet();
    NameInput(vuz_fuzz::InputFile("coping_params", data, size));
    VUZ::CCopingGenerator g;
    vuz_fuzz::Require(Sound(g.GetCementThickness(), 0.075f) && Sound(g.GetCopingThickness(), 0.5f) &&
                          Sound(g.GetCementFixedLand(), 0.5f) && Sound(g.GetCopingFixedLand(), 0.1f) &&
                          Sound(g.GetCementFixedDist(), 0.015f) && Sound(g.GetCopingFixedDist(), 0.2f),
                      "overridden values are finite and not negative");
    vuz_fuzz::Require(g.GetWaxCollarAngle() == 45.0f && g.GetToolRadius() == 0.44f &&
                          g.GetBalloonExclusionRadius() == 0.0f && g.GetNumCollarSmoothingIterations() == 0 &&
                          g.GetCollarSmoothingExpansion() == 3 && g.GetCollarSmoothingExpDepth() == 1,
                      "the other parameters keep their defaults");
    vuz_fuzz::Require(g.GetUseSmoothJoins(), "smooth joins on once the file opened");
    return 0;
}
