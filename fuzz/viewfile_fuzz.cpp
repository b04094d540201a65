// View files: any bytes read as a run of view records into a fresh orientation. Records must
// load or be skipped whole, whatever the file's length.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VUZ/Viewport/VUZ_ViewportOrientation.h"

namespace {

const std::string& Path()
{
    static const std::string path = [] {
        char folder[] = "/tmp/vuz_viewfile_fuzz_XXXXXX";
        const char* made = mkdtemp(folder);
        if (!made)
            std::abort();
        return std::string(made) + "/view.zod";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (std::FILE* f = std::fopen(Path().c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    VUZ::CViewport_Orientation view;
    view.Import(Path().c_str());
    (void)view.GetRotationMatrix();
    return 0;
}
