// Seeds of diags_results_file_fuzz: "results" files written by the controller
// simulator's probe calibration, and the same cut short.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "outside/vxcontroller/VxServer.h"

// Runs the simulator's probe calibration to obtain a "results" file, then saves two shortened
// copies beside it. The scenario is set before the object is created, and the results path before
// Start.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    vx::VxServer::SetScenario(vx::SimScenario::Default());
    auto* calibration = vx::VxServer::CreateAs<vx::IVXProbeCalibration>(vx::Role::ProbeCalibration);
    if (calibration == nullptr)
        return 1;
    const std::filesystem::path written = out / "results";
    calibration->SetResultsFile(written.string());
    calibration->Start((out / "calib").string(), 4, 6.0, 2.0, 0.3, 0.6);
    calibration->Release();
    std::ifstream in(written, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    // For a text "H\n1,2" this keeps "H\n", and the next line, cutting at the first comma after
    // the line break, keeps "H\n1".
    std::ofstream(out / "header_last", std::ios::binary) << text.substr(0, text.find('\n') + 1);
    std::ofstream(out / "short_values", std::ios::binary) << text.substr(0, text.find(',', text.find('\n')));
    return 0;
}
