// The scan framework manager's configuration reader (CScanConfiguration::ReadOverrides) over
// outside bytes, merged over the defaults as the process does on first use.
// Promise: no crash, hang or sanitizer finding; a read file writes and reads back to the same
// entries; merging never drops a default entry; every type's scan definition can be built.
#include "fuzz_core.h"

#include "DezidaLabClientDesignFrameworkMgr/API/ScanConfiguration.h"

#include <string_view>

namespace {

namespace API = Dezida::LabClient::API;

bool Same(const std::vector<API::SScanUnitType>& a, const std::vector<API::SScanUnitType>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Name != b[i].Name || a[i].Settings.size() != b[i].Settings.size())
            return false;
        for (std::size_t k = 0; k < a[i].Settings.size(); ++k)
            if (!(*a[i].Settings[k] == *b[i].Settings[k]))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::HeapMeter::Install();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<API::SScanUnitType>> entries;
    {
        vuz_fuzz::Budget budget(size, 64);
        entries = API::CScanConfiguration::ReadOverrides(text);
    }
    if (!entries)
        return 0;
    const auto back = API::CScanConfiguration::ReadOverrides(API::CScanConfiguration::WriteOverrides(*entries));
    // XML cannot carry every byte a name may hold (control characters); compare only what it can.
    bool plain = true;
    for (const auto& e : *entries) {
        for (unsigned char c : e.Name)
            plain = plain && c >= 0x20;
        for (const auto& s : e.Settings)
            for (unsigned char c : s->Name + s->Value)
                plain = plain && c >= 0x20;
    }
    vuz_fuzz::Require(back.has_value(), "written entries read back");
    if (plain)
        vuz_fuzz::Require(Same(*entries, *back), "written entries read back unchanged");

    API::CScanConfiguration config;
    config.AddDefaultOverrides();
    for (const auto& e : *entries)
        config.AddScanUnitOverrides(e);
    vuz_fuzz::Require(config.ScanUnitTypes().size() >= 90, "merging keeps every default entry");
    for (int type = -1; type <= 93; ++type) {
        CScanDefinition storage;
        config.CreateScanDefinition(&storage, type, 3);
        vuz_fuzz::Require(storage.GetObjectIndex() == 3, "the object index is set");
    }
    return 0;
}
