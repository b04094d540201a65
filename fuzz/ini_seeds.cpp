// Seed files for the ini fuzz target, written by the ini writer itself.
#include <string>

#include "platform/ini/ini_file.h"

// Writes two ini files into the folder named by the first argument, one key per call, so each
// later call for a path edits the file the earlier ones left.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string path = std::string(argv[1]) + "/halvo.ini";
    using platform::ini::WritePrivateProfileStringA;
    WritePrivateProfileStringA("RuntimeTests", "DumpVUV", "1", path.c_str());
    WritePrivateProfileStringA("Application", "MultiThread", "1", path.c_str());
    // The values mix plain, 0x-prefixed, fractional and negative numbers, giving the number
    // parsers different spellings to start from.
    WritePrivateProfileStringA("Application", "ErrorScalePrecision", "0x10", path.c_str());
    WritePrivateProfileStringA("BackgroundColour", "ColourTopR", "0.4", path.c_str());
    const std::string coping = std::string(argv[1]) + "/CopingParams.ini";
    WritePrivateProfileStringA("Ballooning", "ExtraThickness", "0.000", coping.c_str());
    WritePrivateProfileStringA("CollarSmoothing", "ExpansionIters", "-1.5", coping.c_str());
    return 0;
}
