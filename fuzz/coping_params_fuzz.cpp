// The coping generator's parameter override file: any text as the file that the "CopingParams"
// settings name. Each overridden value is finite and not negative, and the parameters the file
// does not cover keep their defaults.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Support/Externals/Dental/CopingGenerator.h"

namespace {

const std::string& Home()
{
    static const std::string home = [] {
        char folder[] = "/tmp/vuz_coping_params_fuzz_XXXXXX";
        const char* made = mkdtemp(folder);
        if (!made)
            std::abort();
        VUZ::Info.SetHomeDir(made);
        return std::string(made) + "/";
    }();
    return home;
}

void Write(const std::string& path, const void* data, size_t size)
{
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

bool Sound(float v, float fallback)
{
    return v == fallback || (std::isfinite(v) && v >= 0.0f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = Home() + "params.txt";
    const std::string ini = "[Debug]\nParamsOverrideFile=" + file + "\n";
    Write(Home() + "CopingParams.ini", ini.data(), ini.size());
    Write(file, data, size);

    VUZ::CCopingGenerator g;
    if (!Sound(g.GetCementThickness(), 0.075f) || !Sound(g.GetCopingThickness(), 0.5f) ||
        !Sound(g.GetCementFixedLand(), 0.5f) || !Sound(g.GetCopingFixedLand(), 0.1f) ||
        !Sound(g.GetCementFixedDist(), 0.015f) || !Sound(g.GetCopingFixedDist(), 0.2f))
        __builtin_trap();
    if (g.GetWaxCollarAngle() != 45.0f || g.GetToolRadius() != 0.44f || g.GetBalloonExclusionRadius() != 0.0f ||
        g.GetNumCollarSmoothingIterations() != 0 || g.GetCollarSmoothingExpansion() != 3 ||
        g.GetCollarSmoothingExpDepth() != 1 || !g.GetUseSmoothJoins())
        __builtin_trap();
    std::remove(file.c_str());
    return 0;
}
