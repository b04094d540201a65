// The process-wide scan configuration: for each scan-unit type of the lab client (written as its
// decimal number, "11"), an ordered list of named settings that become the parameters of a
// scanner-controller scan definition. It starts from a built-in table and merges the optional
// "ScanConfiguration.xml" of the current directory over it, once, on first use; a file that cannot
// be read as a whole leaves the defaults. Settings are shared, immutable values: an override
// replaces an entry's reference, never a value another entry also holds.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "outside/travex/Travex.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dezida::LabClient::API {

struct SSetting {
    std::string Name;
    std::string Value; // parsed when a scan definition is built
    bool operator==(const SSetting&) const = default;
};

struct SScanUnitType {
    std::string Name;
    std::vector<std::shared_ptr<const SSetting>> Settings;
};

class DEZIDA_API CScanConfiguration {
public:
    static constexpr const char* kFileName = "ScanConfiguration.xml";

    // Built on the first call from the defaults and kFileName in the current directory.
    static CScanConfiguration& GetInstance();
    // A configuration of the defaults with the file merged over them (for tools and tests).
    static std::unique_ptr<CScanConfiguration> Load(const std::filesystem::path& file);

    // The entries of a configuration file, in file order; nothing when the text is not one
    // (malformed XML, another root element).
    static std::optional<std::vector<SScanUnitType>> ReadOverrides(std::string_view xml);
    static std::string WriteOverrides(const std::vector<SScanUnitType>& entries);

    std::vector<SScanUnitType> ScanUnitTypes() const;
    void SetScanUnitTypes(std::vector<SScanUnitType> entries);

    // The built-in table: 90 entries.
    void AddDefaultOverrides();
    // Merges one entry: into the first entry of the same name (exact), else into a new one.
    void AddScanUnitOverrides(const SScanUnitType& unit);
    // Drops unit's first setting of that name and appends the setting.
    static void AddSettingToScanUnit(SScanUnitType& unit, SSetting setting);

    // Constructs the definition in storage and returns it: object index, data reduction 2, then
    // the settings of the type's entry in list order; a value that does not parse is skipped.
    CScanDefinition* CreateScanDefinition(CScanDefinition* storage, int scanUnitType, uint32_t objectIndex) const;

private:
    mutable std::mutex m_mutex;
    std::vector<SScanUnitType> m_gcpSettings;
};

// A setting's text as a number, read as the scan definitions read theirs: the whole text (blanks
// around it and a leading '+' allowed); false for anything else ("12.5mm", "12,5", "7 8", "").
bool ParseSettingValue(std::string_view text, double& out);

// CreateScanDefinition of the process-wide configuration.
DEZIDA_API CScanDefinition* CreateScanDefinition(CScanDefinition* storage, int scanUnitType, uint32_t objectIndex);

} // namespace Dezida::LabClient::API
