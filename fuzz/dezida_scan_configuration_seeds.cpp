// Seeds of dezida_scan_configuration_fuzz, written by the configuration's own writer: the
// defaults, and overrides with new keys, unparsable values and a new type name.
#include "fuzz_core.h"

#include "DezidaLabClientDesignFrameworkMgr/API/ScanConfiguration.h"

#include <filesystem>

namespace {

namespace API = Dezida::LabClient::API;

API::SScanUnitType Entry(const char* name, std::initializer_list<API::SSetting> settings)
{
    API::SScanUnitType e{name, {}};
    for (const auto& s : settings)
        e.Settings.push_back(std::make_shared<const API::SSetting>(s));
    return e;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    std::filesystem::create_directories(argv[1]);
    API::CScanConfiguration defaults;
    defaults.AddDefaultOverrides();
    vuz_fuzz::WriteSeed(argv[1], "defaults.xml", API::CScanConfiguration::WriteOverrides(defaults.ScanUnitTypes()));
    vuz_fuzz::WriteSeed(argv[1], "overrides.xml",
                        API::CScanConfiguration::WriteOverrides(
                            {Entry("1", {{"ChordalTolerance", "0.05"}, {"Pitch", "abc"}, {"Speed3D", "4"}}),
                             Entry("200", {{"DataReductionType", "0"}, {"StartAngle", "-1.5e1"}}), Entry("", {})}));
    return 0;
}
