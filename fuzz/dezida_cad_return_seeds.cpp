// Seeds of dezida_cad_return_fuzz, written by the record's own writer: a framework with units,
// an implant bridge without units, and names that lead out of the folder.
#include "fuzz_core.h"

#include "outside/labclient/LabClient.h"

#include <filesystem>

int main(int argc, char** argv)
{
    namespace CAD = Dezida::LabClient::CADComms;
    if (argc < 2)
        return 1;
    std::filesystem::create_directories(argv[1]);
    CAD::InputFileObject bridge;
    bridge.DataDirectory = "/cases/1234/";
    bridge.FrameworkFile = "framework.stl";
    bridge.DesignedByDezida = "True";
    bridge.Units = {{3, "com_3.txt", "curve_3.txt"}, {5, "com_5.txt", ""}};
    vuz_fuzz::WriteSeed(argv[1], "bridge.xml", bridge.Write());
    CAD::InputFileObject implant;
    implant.DataDirectory = "/cases/5678/";
    implant.FrameworkFile = "implant.vuv";
    vuz_fuzz::WriteSeed(argv[1], "implant.xml", implant.Write());
    CAD::InputFileObject hostile;
    hostile.DataDirectory = "/cases/9/../..";
    hostile.FrameworkFile = "../../etc/passwd";
    hostile.Units = {{-1, "/absolute", "a/../../b"}};
    vuz_fuzz::WriteSeed(argv[1], "hostile.xml", hostile.Write());
    return 0;
}
