/*
 * Checks how scan parameters per unit type are loaded, merged and turned into a CScanDefinition.
 * Small XML texts are built by string helpers, written to a scratch file and loaded; the result is
 * then read either as raw settings or through a built definition. The defaults come first and
 * entries from a file are laid over them setting by setting, so a test that changes one value also
 * looks at its neighbours. Setting values are shared between entries, which is why overriding must
 * replace a reference and not write to the value.
 */
#include "DezidaLabClientDesignFrameworkMgr/API/ScanConfiguration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace scan_config_test {
namespace {

namespace API = Dezida::LabClient::API;

// A scratch file holding the text; removed with the object.
struct ConfigFile {
    // The name joins the process ID with a running counter, so neither test processes running side
    // by side nor several files within one process meet on the same path.
    std::filesystem::path path;
    explicit ConfigFile(const std::string& text)
        : path(std::filesystem::temp_directory_path() /
               ("dezida_scan_config_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".xml"))
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the constructor returns and Load can read it. Binary mode keeps bytes such
        // as those of the garbage case as given.
        std::ofstream(path, std::ios::binary) << text;
    }
    ~ConfigFile() { std::filesystem::remove(path); }
    static inline int counter = 0;
};

// None of these three helpers escapes its arguments. Names and values must therefore already be
// valid XML, and blanks inside a value reach the file unchanged.
std::string Xml(const std::string& units)
{
    return "<?xml version=\"1.0\"?><Configuration>" + units + "</Configuration>";
}

std::string Unit(const std::string& name, const std::string& settings)
{
    return "<ScanUnitType Name=\"" + name + "\">" + settings + "</ScanUnitType>";
}

std::string Setting(const std::string& name, const std::string& value)
{
    return "<Setting Name=\"" + name + "\"><Value>" + value + "</Value></Setting>";
}

// The definition is filled in place by the configuration; the object number is handed through and
// comes back from GetObjectIndex.
CScanDefinition Build(const API::CScanConfiguration& config, int type, uint32_t object = 0)
{
    CScanDefinition storage;
    config.CreateScanDefinition(&storage, type, object);
    return storage;
}

// Copies the names and values out of the shared settings, so that a comparison is made on text and
// order and not on pointers. An unknown entry gives an empty list.
std::vector<std::pair<std::string, std::string>> Settings(const API::CScanConfiguration& config,
                                                          const std::string& name)
{
    for (const auto& e : config.ScanUnitTypes())
        if (e.Name == name) {
            std::vector<std::pair<std::string, std::string>> out;
            for (const auto& s : e.Settings)
                out.emplace_back(s->Name, s->Value);
            return out;
        }
    return {};
}

TEST(ScanConfiguration, DefaultsGiveEachUnitTypeItsScanParameters)
{
    // A missing file is no error: Load answers with the defaults alone, which are 90 entries.
    const auto config = API::CScanConfiguration::Load("no such file.xml");
    EXPECT_EQ(config->ScanUnitTypes().size(), 90u);
    struct Row {
        int type, scanType, stylus;
        double separation, chordal, clearance;
    };
    // Type 11, for example, is scanned with scan type 7 and stylus 1, at a separation of 0.75.
    // Type 93 lies beyond the last type with parameters of its own and gets zeros, apart from the
    // data reduction 2 that is expected for each row.
    const Row rows[] = {
        {0, 0, 0, 0, 0, 0},       {1, 1, 1, 0.5, 0.08, 0},   {2, 2, 1, 0.5, 0.08, 0}, {3, 3, 0, 0.5, 0.08, 0},
        {4, 0, 1, 0, 0, 0},       {6, 0, 0, 0, 0, 0},        {8, 0, 0, 0, 0, 0},      {9, 0, 1, 0, 0, 0},
        {10, 8, 1, 0.5, 0.08, 0}, {11, 7, 1, 0.75, 0.08, 0}, {12, 6, 1, 0, 0, 3},     {23, 6, 1, 0, 0, 3},
        {24, 8, 0, 0.5, 0.08, 0}, {25, 6, 1, 0, 0, 3},       {92, 6, 1, 0, 0, 3},     {93, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        const CScanDefinition d = Build(*config, r.type, 5);
        SCOPED_TRACE("type " + std::to_string(r.type));
        EXPECT_EQ(d.GetObjectIndex(), 5);
        EXPECT_EQ(d.GetDataReductionType(), 2);
        EXPECT_EQ(d.GetType(), r.scanType);
        EXPECT_EQ(d.GetStylusIndex(), r.stylus);
        EXPECT_DOUBLE_EQ(d.GetMaxSectionSeparation(), r.separation);
        EXPECT_DOUBLE_EQ(d.chordalTolerance, r.chordal);
        EXPECT_DOUBLE_EQ(d.clearance3D, r.clearance);
    }
}

TEST(ScanConfiguration, DefaultEntriesShareTheirSettingValues)
{
    API::CScanConfiguration config;
    config.AddDefaultOverrides();
    // A copy taken before the override further down. Its entries keep pointing at the original
    // values, which is what lets the last check see whether a shared value was written to.
    const auto entries = config.ScanUnitTypes();
    const auto find = [&](const char* name) {
        for (const auto& e : entries)
            if (e.Name == name)
                return e;
        return API::SScanUnitType{};
    };
    // The settings are shared pointers, so this compares addresses and not texts. The index
    // differs because entry 1 holds its ScanType first, while entry 4 begins with the stylus.
    EXPECT_EQ(find("4").Settings[0], find("1").Settings[1]) << "one StylusIndex 1 for every entry";
    // An override replaces the entry's reference and leaves the shared value alone.
    config.AddScanUnitOverrides({"4", {std::make_shared<const API::SSetting>(API::SSetting{"StylusIndex", "0"})}});
    // Entry 4 now has its own "0", while entry 5 still reads the common "1". Writing through the
    // shared value would have changed both.
    EXPECT_EQ(Build(config, 4).GetStylusIndex(), 0);
    EXPECT_EQ(Build(config, 5).GetStylusIndex(), 1);
    EXPECT_EQ(find("5").Settings[0]->Value, "1");
}

TEST(ScanConfiguration, FileEntriesMergeOverTheDefaults)
{
    // Each entry tests another case: entry 1 replaces one existing setting, entry 2 mixes bad,
    // padded and unsupported ones, and NewType matches no default and is added.
    const ConfigFile file(Xml(Unit("1", Setting("ChordalTolerance", "0.05")) +
                              Unit("2", Setting("Pitch", "abc") + Setting("HelicalPitch", " 0.25 ") +
                                            Setting("DataReductionType", "0") + Setting("Speed3D", "9")) +
                              Unit("NewType", Setting("ScanType", "4"))));
    const auto config = API::CScanConfiguration::Load(file.path);

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The replaced tolerance keeps its place at the end, and the three settings the file does not
    // name keep their default values.
    EXPECT_EQ(
        Settings(*config, "1"),
        (Pairs{
            {"ScanType", "1"}, {"StylusIndex", "1"}, {"MaxSectionSeparation", "0.5"}, {"ChordalTolerance", "0.05"}}));
    EXPECT_DOUBLE_EQ(Build(*config, 1).chordalTolerance, 0.05);

    // The unparsable pitch is skipped alone; a later data reduction overrides the fixed 2; the
    // 3-D speed is ignored rather than overwriting the 2-D one.
    const CScanDefinition two = Build(*config, 2);
    // Zero is the value of a pitch that was never set. The helical pitch after it is still read,
    // with the blanks around 0.25 ignored.
    EXPECT_EQ(two.pitch, 0);
    EXPECT_DOUBLE_EQ(two.helicalPitch, 0.25);
    EXPECT_EQ(two.GetDataReductionType(), 0);
    EXPECT_EQ(two.speed2D, 0);
    EXPECT_EQ(two.GetType(), 2);

    // 90 defaults and one new entry, which is placed last. The size is asserted first so that
    // back() is not called on an unexpected list.
    ASSERT_EQ(config->ScanUnitTypes().size(), 91u);
    EXPECT_EQ(config->ScanUnitTypes().back().Name, "NewType");
}

TEST(ScanConfiguration, UnreadableFilesLeaveTheDefaults)
{
    // The first text is cut after 60 characters, which is just behind the opening bracket of its
    // first setting. The second is well formed but has another root element; had it been read,
    // entry 1 would show scan type 9. The third is not XML at all.
    for (const std::string& text :
         {Xml(Unit("1", Setting("ChordalTolerance", "0.05"))).substr(0, 60),
          std::string("<Other>") + Unit("1", Setting("ScanType", "9")) + "</Other>", std::string("\xff\xfe garbage")}) {
        const ConfigFile file(text);
        const auto config = API::CScanConfiguration::Load(file.path);
        EXPECT_EQ(config->ScanUnitTypes().size(), 90u);
        EXPECT_EQ(Build(*config, 1).GetType(), 1);
        EXPECT_DOUBLE_EQ(Build(*config, 1).chordalTolerance, 0.08);
    }
}

TEST(ScanConfiguration, WrittenEntriesReadBack)
{
    API::CScanConfiguration config;
    config.AddDefaultOverrides();
    // Both the name and the value hold characters that XML reserves, so the entry comes back
    // intact only if writing escapes them and reading undoes it. The value need not be a number,
    // as no definition is built from it.
    config.AddScanUnitOverrides({"x<&\"", {std::make_shared<const API::SSetting>(API::SSetting{"Pitch", "1 & 2"})}});
    const auto back = API::CScanConfiguration::ReadOverrides(
        API::CScanConfiguration::WriteOverrides(config.ScanUnitTypes()));
    // Tested before use, as the result can be empty; the sizes are asserted for the same reason
    // before the entries are indexed.
    ASSERT_TRUE(back);
    const auto entries = config.ScanUnitTypes();
    ASSERT_EQ(back->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ((*back)[i].Name, entries[i].Name);
        ASSERT_EQ((*back)[i].Settings.size(), entries[i].Settings.size());
        for (std::size_t k = 0; k < entries[i].Settings.size(); ++k)
            EXPECT_EQ(*(*back)[i].Settings[k], *entries[i].Settings[k]);
    }
}

TEST(ScanConfiguration, TheProcessInstanceIsOneObject)
{
    // Compares addresses: two calls must hand out the same object, not two equal ones.
    EXPECT_EQ(&API::CScanConfiguration::GetInstance(), &API::CScanConfiguration::GetInstance());
    CScanDefinition storage;
    // The function returns the very storage it was given, so a caller may use either pointer.
    EXPECT_EQ(API::CreateScanDefinition(&storage, 0, 9), &storage);
    EXPECT_EQ(storage.GetObjectIndex(), 9);
}

} // namespace
} // namespace scan_config_test
