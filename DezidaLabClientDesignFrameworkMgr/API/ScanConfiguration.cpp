#include "DezidaLabClientDesignFrameworkMgr/API/ScanConfiguration.h"
#include "platform/file/file_read.h"

#include <pugixml.hpp>

#include <charconv>
#include <fstream>
#include <new>
#include <sstream>
#include <system_error>

namespace Dezida::LabClient::API {

namespace {

using Setting = std::shared_ptr<const SSetting>;

Setting Make(const char* name, const char* value) { return std::make_shared<const SSetting>(SSetting{name, value}); }

std::string_view Trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Whole text, surrounding blanks allowed, a leading '+' allowed; false for anything else.
template <class T>
bool Parse(std::string_view text, T& out)
{
    text = Trim(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(text.data(), end, out, std::chars_format::general);
    else
        r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

using IntSetter = TravexError (CScanDefinition::*)(int);
using DoubleSetter = TravexError (CScanDefinition::*)(double);

struct Key {
    const char* name;
    IntSetter asInt;
    DoubleSetter asDouble;
};

// "Speed3D" is known and ignored: the controller has no 3-D speed setter, and the 2-D one would
// lose its own value.
const Key kKeys[] = {
    {"ScanType", &CScanDefinition::SetScanType, nullptr},
    {"StylusIndex", &CScanDefinition::SetStylusIndex, nullptr},
    {"LearnSpeed2D", nullptr, &CScanDefinition::SetLearnSpeed2D},
    {"Speed2D", nullptr, &CScanDefinition::SetSpeed2D},
    {"LearnSpeed3D", nullptr, &CScanDefinition::SetLearnSpeed3D},
    {"Speed3D", nullptr, nullptr},
    {"Clearance3D", nullptr, &CScanDefinition::SetClearance3D},
    {"LearnSpeedSpiral", nullptr, &CScanDefinition::SetLearnSpeedSpiral},
    {"SpeedSpiral", nullptr, &CScanDefinition::SetSpeedSpiral},
    {"RecoverSpeedSpiral", nullptr, &CScanDefinition::SetRecoverSpeedSpiral},
    {"Backup2D", nullptr, &CScanDefinition::SetBackup2D},
    {"ChordalTolerance", nullptr, &CScanDefinition::SetChordalTolerance},
    {"Pitch", nullptr, &CScanDefinition::SetPitch},
    {"HelicalPitch", nullptr, &CScanDefinition::SetHelicalPitch},
    {"MaxDeflection", nullptr, &CScanDefinition::SetMaxDeflection},
    {"MaxSectionSeparation", nullptr, &CScanDefinition::SetMaxSectionSeparation},
    {"StartZone", nullptr, &CScanDefinition::SetStartZone},
    {"MidZone", nullptr, &CScanDefinition::SetMidZone},
    {"StartAngle", nullptr, &CScanDefinition::SetStartAngle},
    {"EndAngle", nullptr, &CScanDefinition::SetEndAngle},
    {"DataReductionType", &CScanDefinition::SetDataReductionType, nullptr},
    {"NominalCylinderRadius", nullptr, &CScanDefinition::SetNominalCylinderRadius},
    {"PlaneTouchFirstDisp", nullptr, &CScanDefinition::SetPlaneTouchFirstDisp},
    {"PlaneTouchSecondDisp", nullptr, &CScanDefinition::SetPlaneTouchSecondDisp},
    {"CircleScanDepth", nullptr, &CScanDefinition::SetCircleScanDepth},
};

void Apply(CScanDefinition& definition, const SSetting& setting)
{
    for (const Key& key : kKeys) {
        if (setting.Name != key.name)
            continue;
        if (key.asInt) {
            int v;
            if (Parse(setting.Value, v))
                (definition.*key.asInt)(v);
        } else if (key.asDouble) {
            double v;
            if (Parse(setting.Value, v))
                (definition.*key.asDouble)(v);
        }
        return;
    }
}

// A regular file of a configuration's size only; anything else reads as no file.
std::string ReadFile(const std::filesystem::path& file)
{
    constexpr std::uint64_t kLargest = 16u << 20;
    std::string text;
    if (!platform::file::ReadWholeFile(file.string(), &text, kLargest))
        return {};
    return text;
}

} // namespace

bool ParseSettingValue(std::string_view text, double& out) { return Parse(text, out); }

CScanConfiguration& CScanConfiguration::GetInstance()
{
    static const std::unique_ptr<CScanConfiguration> instance = Load(kFileName);
    return *instance;
}

std::unique_ptr<CScanConfiguration> CScanConfiguration::Load(const std::filesystem::path& file)
{
    auto config = std::make_unique<CScanConfiguration>();
    config->AddDefaultOverrides();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return config;
    if (const auto entries = ReadOverrides(ReadFile(file)))
        for (const SScanUnitType& entry : *entries)
            config->AddScanUnitOverrides(entry);
    return config;
}

std::optional<std::vector<SScanUnitType>> CScanConfiguration::ReadOverrides(std::string_view xml)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto))
        return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Configuration")
        return std::nullopt;
    std::vector<SScanUnitType> entries;
    for (pugi::xml_node unit : root.children("ScanUnitType")) {
        SScanUnitType entry;
        entry.Name = unit.attribute("Name").value();
        for (pugi::xml_node setting : unit.children("Setting"))
            entry.Settings.push_back(std::make_shared<const SSetting>(
                SSetting{setting.attribute("Name").value(), setting.child("Value").text().get()}));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string CScanConfiguration::WriteOverrides(const std::vector<SScanUnitType>& entries)
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("Configuration");
    for (const SScanUnitType& entry : entries) {
        pugi::xml_node unit = root.append_child("ScanUnitType");
        unit.append_attribute("Name") = entry.Name.c_str();
        for (const Setting& s : entry.Settings) {
            pugi::xml_node setting = unit.append_child("Setting");
            setting.append_attribute("Name") = s->Name.c_str();
            setting.append_child("Value").text() = s->Value.c_str();
        }
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

std::vector<SScanUnitType> CScanConfiguration::ScanUnitTypes() const
{
    std::lock_guard lock(m_mutex);
    return m_gcpSettings;
}

void CScanConfiguration::SetScanUnitTypes(std::vector<SScanUnitType> entries)
{
    std::lock_guard lock(m_mutex);
    m_gcpSettings = std::move(entries);
}

void CScanConfiguration::AddDefaultOverrides()
{
    const Setting stylus1 = Make("StylusIndex", "1");
    const Setting type1 = Make("ScanType", "1"), type2 = Make("ScanType", "2"), type3 = Make("ScanType", "3"),
                  type8 = Make("ScanType", "8"), type7 = Make("ScanType", "7"), type6 = Make("ScanType", "6");
    const Setting sep05 = Make("MaxSectionSeparation", "0.5"), sep075 = Make("MaxSectionSeparation", "0.75");
    const Setting chordal = Make("ChordalTolerance", "0.08");
    const Setting clearance = Make("Clearance3D", "3");

    std::vector<SScanUnitType> table;
    auto add = [&](int type, std::vector<Setting> settings) {
        table.push_back(SScanUnitType{std::to_string(type), std::move(settings)});
    };
    for (int type : {4, 5, 7, 9})
        add(type, {stylus1});
    add(1, {type1, stylus1, sep05, chordal});
    add(2, {type2, stylus1, sep05, chordal});
    add(3, {type3, sep05, chordal});
    add(24, {type8, sep05, chordal});
    add(10, {type8, stylus1, sep05, chordal});
    add(11, {type7, stylus1, sep075, chordal});
    for (int type = 12; type <= 92; ++type)
        if (type != 24)
            add(type, {type6, stylus1, clearance});

    std::lock_guard lock(m_mutex);
    for (SScanUnitType& entry : table)
        m_gcpSettings.push_back(std::move(entry));
}

void CScanConfiguration::AddScanUnitOverrides(const SScanUnitType& unit)
{
    std::lock_guard lock(m_mutex);
    SScanUnitType* target = nullptr;
    for (SScanUnitType& entry : m_gcpSettings)
        if (entry.Name == unit.Name) {
            target = &entry;
            break;
        }
    if (!target)
        target = &m_gcpSettings.emplace_back(SScanUnitType{unit.Name, {}});
    for (const Setting& s : unit.Settings)
        if (s)
            AddSettingToScanUnit(*target, *s);
}

void CScanConfiguration::AddSettingToScanUnit(SScanUnitType& unit, SSetting setting)
{
    for (auto it = unit.Settings.begin(); it != unit.Settings.end(); ++it)
        if ((*it)->Name == setting.Name) {
            unit.Settings.erase(it);
            break;
        }
    unit.Settings.push_back(std::make_shared<const SSetting>(std::move(setting)));
}

CScanDefinition* CScanConfiguration::CreateScanDefinition(CScanDefinition* storage, int scanUnitType,
                                                          uint32_t objectIndex) const
{
    CScanDefinition* definition = new (storage) CScanDefinition();
    definition->SetObjectIndex(int(objectIndex));
    definition->SetDataReductionType(2);
    const std::string name = std::to_string(scanUnitType);
    std::lock_guard lock(m_mutex);
    for (const SScanUnitType& entry : m_gcpSettings)
        if (entry.Name == name) {
            for (const Setting& s : entry.Settings)
                Apply(*definition, *s);
            break;
        }
    return definition;
}

CScanDefinition* CreateScanDefinition(CScanDefinition* storage, int scanUnitType, uint32_t objectIndex)
{
    return CScanConfiguration::GetInstance().CreateScanDefinition(storage, scanUnitType, objectIndex);
}

} // namespace Dezida::LabClient::API
