// The PWM volume sub-test's move-file reader on any bytes: every line parses or
// is skipped, and a parsed line has no value beyond those of its kind.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "MobrelDiags/SubTests/MoveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    MoveFileReader reader(in);
    MoveLine line;
    while (reader.Next(line)) {
        if (!line.circle)
            for (int i = 3; i < 9; ++i)
                if (line.values[i] != 0.0)
                    __builtin_trap();
    }
    return 0;
}
