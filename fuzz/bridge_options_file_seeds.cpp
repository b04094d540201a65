// Seed files for the options file fuzz target, written by the options file writer itself.
#include <fstream>
#include <string>

#include "outside/design_model/Files.h"

// Writes two options files into the given folder: one from a default record, one with many fields
// changed. The folder must already exist for the first, as ofstream creates none.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    namespace rzm = RuraraZuvoda::Model;
    std::ofstream(std::string(argv[1]) + "/defaults.xml") << rzm::FileReaderWriter::OptionsFileText({});
    // Fields not assigned below keep their defaults.
    rzm::DezidaOptionsFile o;
    o.RedColor = 200, o.GreenColor = 150, o.BlueColor = 100;
    o.AutoLocalThickeningValue = true, o.ExtraThickness = 0.25f, o.BaloonIncludeDistance = 1.5f;
    o.MarginIncludeDistance = 0.75f, o.SmoothDistance = 2.0f, o.IsDialViewVisible = true;
    o.VerticalOffsetDistance = 0.1f, o.MarginThickness = 0.3f, o.ToolCompensationPreference = true;
    o.ToolCompensationLength = 0.6f, o.NumOfSubDivisionsForCollar = 7;
    o.CollarSmoothingParameters = {true, 3, 4, 5};
    // The writer is given no path, so the folder must be set before the call.
    rzm::FileReaderWriter::SetOptionsFolder(argv[1]);
    rzm::FileReaderWriter::WriteDezidaOptionsFile(o);
    return 0;
}
