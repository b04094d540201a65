// The front end's case meta file and options file as the data model's stand-in writes and reads
// them: records come back equal (floats bit for bit), optional entries stay null, the collar's
// validity, and what the readers make of missing and foreign files.
#include "outside/design_model/Files.h"
#include "testing/write_faults.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace files_test {
namespace {

namespace fs = std::filesystem;
namespace rzm = RuraraZuvoda::Model;

// Each test works in a folder of its own, which is also set as the options folder of
// FileReaderWriter. That setting is static and outlives the fixture object, so SetUp and TearDown
// have to change it as a pair; otherwise a later test would look for its options inside a deleted
// folder.
class ModelFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the running test's name both go into the folder name, so parallel
        // runs of the binary and different tests of this fixture do not meet in one folder.
        folder = fs::path(::testing::TempDir()) / ("model_files_" + std::to_string(::getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run with the same id may have left files behind, and the tests on missing
        // files need to start with none. Removing a folder that does not exist is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
        rzm::FileReaderWriter::SetOptionsFolder(folder.string());
    }
    void TearDown() override
    {
        // The setting is changed before the folder is deleted, so the static never names a folder
        // that is already gone.
        rzm::FileReaderWriter::SetOptionsFolder("");
        fs::remove_all(folder);
    }
    // The stream is a temporary that closes at the end of the statement, so a reader called next
    // sees the whole text. An existing file is replaced, which lets the options test put three
    // texts under one name in turn.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }

    fs::path folder;
};

// Compares the bytes rather than the values: 0.0f and -0.0f count as different here although ==
// calls them equal, and a NaN matches an identical NaN.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every list gets one entry and both optional parts are set, so a kind that the writer or the
// reader dropped shows as a mismatch. The paths carry a space, an ampersand and angle brackets,
// the last two of which survive in XML only if they are escaped.
TEST_F(ModelFiles, MetaFileWithEveryKindReadsBackEqual)
{
    rzm::MetaFile record;
    rzm::MetaMarginLine margin;
    margin.FilePath = "/cases/a b/MarginLine_11.asd";
    margin.ToothNumber = 11;
    margin.CollarInfo = rzm::CollarMetaData(3, 50, 0.3f, 0.45f);
    record.MarginLines.push_back(margin);
    record.Copings.push_back({{"/cases/Coping_11.vuv"}, 11});
    record.Pontics.push_back({{"/cases/Pontic_12.vuv"}, 12});
    // Neither 0.1f nor 1.0f / 3.0f has a short exact decimal form. Written with six digits, a
    // third would be 0.333333 and read back as another float; nine significant digits are enough
    // for any float.
    record.CustomAbutments.push_back({{"/cases/Abutment_13.vuv"}, 13, 0.1f, 1.0f / 3.0f, true});
    record.Connectors.push_back({{"/cases/Connector_11.vuv"}, 11, 12});
    record.WaxSurfaces.push_back({{"/cases/gen_wax_surface_11.vuv"}, 11, true});
    // The two optional parts are shared pointers in which null means absent, so each has to be
    // created before its path can be set.
    record.PartitionSet = std::make_shared<rzm::MetaPartitionSet>();
    record.PartitionSet->FilePath = "/cases/Partition.vuv";
    record.ZUDE = std::make_shared<rzm::MetaZUDE>();
    record.ZUDE->FilePath = "Zude & <model>.vuv";

    const std::string path = (folder / "RodereRADMetaData.xml").string();
    rzm::FileReaderWriter::WriteMetaFile(path, record);
    const auto back = rzm::FileReaderWriter::ReadMetaFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MarginLines, record.MarginLines);
    EXPECT_EQ(back->Copings, record.Copings);
    EXPECT_EQ(back->Pontics, record.Pontics);
    EXPECT_EQ(back->CustomAbutments, record.CustomAbutments);
    EXPECT_EQ(back->Connectors, record.Connectors);
    EXPECT_EQ(back->WaxSurfaces, record.WaxSurfaces);
    // Both pointers are checked before they are dereferenced. The comparisons below go through the
    // pointers, since the addresses of two separately built records differ anyway.
    ASSERT_TRUE(back->PartitionSet && back->ZUDE);
    EXPECT_EQ(*back->PartitionSet, *record.PartitionSet);
    EXPECT_EQ(*back->ZUDE, *record.ZUDE);
    // Looks at the stored bits directly, so the result does not depend on how the records' own ==
    // treats floats.
    EXPECT_TRUE(SameBits(back->MarginLines[0].CollarInfo.Height, 0.3f));
    EXPECT_TRUE(SameBits(back->CustomAbutments[0].VertiCalOffset, 0.1f));
    EXPECT_TRUE(SameBits(back->CustomAbutments[0].ReductionLength, 1.0f / 3.0f));
}

// The XML is written by hand, which pins element and attribute names apart from the writer. A
// round trip alone would still pass if both sides changed a name together.
TEST_F(ModelFiles, MetaFileLayoutAndOptionalEntries)
{
    Write("m.xml", "<MetaFile><Copings><MetaCoping FilePath=\"c.vuv\" ToothNumber=\"14\"/></Copings>"
                   "<MarginLines><MetaMarginLine FilePath=\"m.asd\" ToothNumber=\"14\"/></MarginLines></MetaFile>");
    const auto back = rzm::FileReaderWriter::ReadMetaFile((folder / "m.xml").string());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->PartitionSet);
    EXPECT_FALSE(back->ZUDE);
    ASSERT_EQ(back->Copings.size(), 1u);
    EXPECT_EQ(back->Copings[0].ToothNumber, 14);
    ASSERT_EQ(back->MarginLines.size(), 1u);
    EXPECT_EQ(back->MarginLines[0].CollarInfo, rzm::CollarMetaData(-1, -1, 0.0f, 0.0f)); // no collar given
    EXPECT_TRUE(back->WaxSurfaces.empty());

    // A number that does not read keeps the default; the written form uses the C locale.
    Write("n.xml", "<MetaFile><Pontics><MetaPontic ToothNumber=\"1,5\"/></Pontics></MetaFile>");
    // The entry itself must survive: at(0) would throw if the pontic had been dropped. The text
    // "1,5" is not read as 1 either, the number stays 0.
    EXPECT_EQ(rzm::FileReaderWriter::ReadMetaFile((folder / "n.xml").string())->Pontics.at(0).ToothNumber, 0);
    rzm::MetaFile one;
    one.CustomAbutments.push_back({{"a"}, 13, 0.5f, 0.0f, false});
    // 0.5 is exact in binary, so its text is short and predictable, and a decimal comma would not
    // match. MetaFileText gives the XML as a string, with no file to read back.
    EXPECT_NE(rzm::FileReaderWriter::MetaFileText(one).find("VertiCalOffset=\"0.5\""), std::string::npos);
}

// Callers can tell the outcomes apart: a missing file gives null without an exception, while
// broken XML and a sound document with another root element both throw.
TEST_F(ModelFiles, MetaFileReaderRefusesForeignFilesAndGivesNullForMissingOnes)
{
    EXPECT_FALSE(rzm::FileReaderWriter::ReadMetaFile((folder / "none.xml").string()));
    Write("bad.xml", "<MetaFile><Copings>");
    Write("other.xml", "<Options/>");
    EXPECT_THROW(rzm::FileReaderWriter::ReadMetaFile((folder / "bad.xml").string()), std::runtime_error);
    EXPECT_THROW(rzm::FileReaderWriter::ReadMetaFile((folder / "other.xml").string()), std::runtime_error);
    // The folder "no" does not exist, and the meta file writer throws instead of creating it. The
    // options writer differs, it creates its folders.
    EXPECT_THROW(rzm::FileReaderWriter::WriteMetaFile((folder / "no" / "m.xml").string(), {}), std::runtime_error);
}

// A collar is valid when neither index is negative and both sizes are above zero. The second to
// fifth rows break one condition each; the row with span 0 to 0 shows that zero is a usable index
// and that start and end may coincide.
TEST(CollarMetaData, IsValidWithBothIndicesAndPositiveSizes)
{
    const struct {
        rzm::CollarMetaData collar;
        bool valid;
    } rows[] = {
        {rzm::CollarMetaData(), false},
        {rzm::CollarMetaData(-1, 10, 0.3f, 0.4f), false},
        {rzm::CollarMetaData(2, -1, 0.3f, 0.4f), false},
        {rzm::CollarMetaData(2, 10, 0.0f, 0.4f), false},
        {rzm::CollarMetaData(2, 10, 0.3f, 0.0f), false},
        {rzm::CollarMetaData(0, 0, 0.3f, 0.4f), true},
        {rzm::CollarMetaData(3, 50, 0.3f, 0.45f), true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.collar.IsCollarInfoValid(), row.valid)
            << row.collar.Start << "," << row.collar.End << "," << row.collar.Height << "," << row.collar.Width;
}

TEST_F(ModelFiles, OptionsFileRoundTripsAndForeignFilesReadAsNone)
{
    // The fixture folder is still empty, so this is the missing file case: null and no exception.
    EXPECT_FALSE(rzm::FileReaderWriter::ReadDezidaOptionsFile());
    rzm::DezidaOptionsFile o;
    o.RedColor = 1, o.GreenColor = 2, o.BlueColor = 3, o.ExtraThickness = 0.1f, o.IsDialViewVisible = true;
    o.NumOfSubDivisionsForCollar = 9, o.CollarSmoothingParameters = {true, 4, 5, 6};
    // Neither of the two folder levels exists yet, so the write below succeeds only if it creates
    // both.
    rzm::FileReaderWriter::SetOptionsFolder((folder / "new" / "deeper").string());
    rzm::FileReaderWriter::WriteDezidaOptionsFile(o);
    EXPECT_EQ(rzm::FileReaderWriter::OptionsFilePath(), (folder / "new" / "deeper" / "DezidaOptions.xml").string());
    const auto back = rzm::FileReaderWriter::ReadDezidaOptionsFile();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, o);

    // Goes back to the fixture folder, where no options file has been written so far; the good
    // file in the deeper folder is out of reach of the reads below.
    rzm::FileReaderWriter::SetOptionsFolder(folder.string());
    // An empty file, broken XML and a foreign root element all read as null. The meta file reader
    // throws for the last two kinds, so callers of the two readers must handle bad files
    // differently.
    for (const char* text : {"", "<DezidaOptions", "<MetaFile/>"}) {
        Write("DezidaOptions.xml", text);
        EXPECT_FALSE(rzm::FileReaderWriter::ReadDezidaOptionsFile()) << text;
    }
}

// Runs without the fixture, so it sets the options folder itself instead of relying on what an
// earlier test left.
TEST(OptionsFolder, DefaultsToTheUsersConfigFolder)
{
    rzm::FileReaderWriter::SetOptionsFolder("");
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The value is copied before setenv runs, because the pointer from getenv may no longer be
    // good afterwards. From then on the pointer serves only to tell whether the variable was set.
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(rzm::FileReaderWriter::OptionsFilePath(), "/tmp/xdg/RuraraZuvoda/DezidaOptions.xml");
    // A variable that was not set is removed again rather than left empty, since the two are
    // different states for later tests in the same process.
    if (saved)
        ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

// A case of many teeth: a meta file of some size, its paths varied by the variant.
rzm::MetaFile ManyTeeth(int variant)
{
    // Copings are numbered 0 to 63 and the variant goes into every path, so records of two
    // variants differ in each entry. Variant 2 gives "/cases/run2/Coping_5.vuv" for n = 5.
    rzm::MetaFile record;
    for (int n = 0; n < 64; ++n)
        record.Copings.push_back(
            {{"/cases/run" + std::to_string(variant) + "/Coping_" + std::to_string(n) + ".vuv"}, n});
    return record;
}

TEST_F(ModelFiles, TheMetaFileIsWrittenWholeOrNotAtAll)
{
    // The callback answers true after a completed write and false for a failure whose message
    // names the path. A message that leaves the path out answers true, just like a write that
    // succeeded.
    const write_faults::Writer meta = {"meta file", "RodereRADMetaData.xml", [](const std::string& path, int v) {
                                           try {
                                               rzm::FileReaderWriter::WriteMetaFile(path, ManyTeeth(v));
                                               return true;
                                           } catch (const std::runtime_error& e) {
                                               // The cause in words, never a bare reason code.
                                               return std::string(e.what()).find(path) == std::string::npos;
                                           }
                                       }};
    write_faults::CheckAll(meta);

    // The fixed temporary of old, a link out of the case folder, is neither followed nor truncated.
    const fs::path outside = folder / "outside.txt";
    Write("outside.txt", "the user's file\n");
    fs::create_directories(folder / "case");
    // The link has the target's name with ".tmp" added. A writer that opened this name would go
    // through the link and empty outside.txt.
    fs::create_symlink(outside, folder / "case" / "RodereRADMetaData.xml.tmp");
    rzm::FileReaderWriter::WriteMetaFile((folder / "case" / "RodereRADMetaData.xml").string(), ManyTeeth(0));
    std::ifstream in(outside);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "the user's file\n");
    // The planted link must not stop the save either: the target has to hold the complete new
    // record.
    EXPECT_EQ(rzm::FileReaderWriter::ReadMetaFile((folder / "case" / "RodereRADMetaData.xml").string())->Copings,
              ManyTeeth(0).Copings);
}

} // namespace
} // namespace files_test
