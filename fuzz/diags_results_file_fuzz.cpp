// The Probe Test's read of the calibration "results" file on any bytes: the
// four values are always set, and without the header they stay 0.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "MobrelDiags/Tests/ProbeTest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    double values[4] = {1, 2, 3, 4};
    ReadCalibrationResults(in, values);
    if (text.find("\"X\",\"Y\",\"Z\",\"R\"") == std::string::npos)
        for (double v : values)
            if (v != 0.0)
                __builtin_trap();
    return 0;
}
