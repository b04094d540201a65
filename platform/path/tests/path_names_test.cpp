/*
 * Checks the text-only name tests against a table, and the resolving tests against a real folder
 * tree with symbolic links. The PathInside fixture builds that tree anew for each of its tests and
 * removes it afterwards, so the link cases run on the real file system.
 */
#include "platform/path/path_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace path_names_test {
namespace {

namespace fs = std::filesystem;
// A text with a NUL between its two halves.
std::string Nul(const std::string& before, const std::string& after) { return before + '\0' + after; }

// The expected answers of IsSinglePart and IsRelativeBelow for one name. A single part other than
// "." or ".." is also a relative name, so single without below does not occur.
struct NameCase {
    std::string name;
    bool single;
    bool below;
};

TEST(PathNames, SinglePartsAndRelativeNames)
{
    const NameCase cases[] = {
        {"S1", true, true},
        {"123456", true, true},
        {"pin.vuv", true, true},
        {"a..b", true, true},
        {"...", true, true},
        {"sub/b.cfg", false, true},
        {"sub\\b.cfg", false, true},
        {"", false, false},
        {".", false, true},
        {"..", false, false},
        {"../x", false, false},
        {"../../x/pin.vuv", false, false},
        {"sub/../../x", false, false},
        {"a\\..\\b", false, false},
        {"sub/..", false, false},
        {"/etc/passwd", false, false},
        {"\\server\\share", false, false},
        {"C:x", false, false},
        {"c:\\x", false, false},
        {Nul("S1", "/../../x"), false, false},
        {Nul("S1", ""), false, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(platform::path::IsSinglePart(c.name), c.single) << "'" << c.name << "'";
        EXPECT_EQ(platform::path::IsRelativeBelow(c.name), c.below) << "'" << c.name << "'";
    }
}

// The tree has "folder" with a file and a sub-folder, "outside" with a secret, and three links in
// "folder": one stays inside, two lead out.
class PathInside : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("path_names_" + std::to_string(getpid()));
        // Clears what an aborted run with the same process id may have left, since creating a link
        // that exists would throw.
        fs::remove_all(root);
        fs::create_directories(root / "folder" / "sub");
        fs::create_directories(root / "outside");
        std::ofstream(root / "outside" / "secret") << "x";
        std::ofstream(root / "folder" / "file") << "x";
        fs::create_symlink(root / "outside" / "secret", root / "folder" / "out_link");
        fs::create_symlink(root / "folder" / "file", root / "folder" / "in_link");
        fs::create_directory_symlink(root / "outside", root / "folder" / "out_dir");
    }
    // remove_all deletes the links themselves and does not follow them.
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(PathInside, LinksAndClimbsAreFollowedBeforeTheTest)
{
    // The paths cover files that exist and files that do not: "/missing/deeper" counts as inside,
    // while "/out_dir/new" is outside because its existing part is a link that is followed first.
    // "x/file" makes a sibling folder whose name merely begins with the folder's name.
    const std::string folder = (root / "folder").string();
    const struct {
        std::string path;
        bool inside;
    } cases[] = {
        {folder + "/file", true},
        {folder + "/sub/new", true},
        {folder + "/missing/deeper", true},
        {folder + "/in_link", true},
        {folder + "/./file", true},
        {folder + "/sub/../file", true},
        {folder, false},
        {folder + "/", false},
        {folder + "/sub/..", false},
        {folder + "/../outside/secret", false},
        {folder + "/out_link", false},
        {folder + "/out_dir/secret", false},
        {folder + "/out_dir/new", false},
        {folder + "x/file", false},
        {Nul(folder + "/file", "/../../outside/secret"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::path::LiesInside(folder, c.path), c.inside) << c.path;
    // A NUL in the folder is refused as well, even when the path itself would be fine.
    EXPECT_FALSE(platform::path::LiesInside(Nul(folder, ""), folder + "/file"));
    // A folder given through a link holds what lies in the link's target.
    EXPECT_TRUE(
        platform::path::LiesInside((root / "folder" / "out_dir").string(), (root / "outside" / "secret").string()));
}

TEST_F(PathInside, ARecordsNameIsFollowedOnlyInsideTheFolder)
{
    const std::string folder = (root / "folder").string();
    EXPECT_TRUE(platform::path::NamedInside(folder, folder, "file"));
    // The record's folder may lie deeper than the folder that sets the limit, and the file need
    // not exist yet.
    EXPECT_TRUE(platform::path::NamedInside(folder, folder + "/sub", "new.vuv"));
    EXPECT_FALSE(platform::path::NamedInside(folder, folder, "../outside/secret"));
    // An absolute name would replace the record's folder when joined, so it is refused by its
    // text.
    EXPECT_FALSE(platform::path::NamedInside(folder, folder, (root / "outside" / "secret").string()));
    EXPECT_FALSE(platform::path::NamedInside(folder, folder, "out_link"));
    // The name is harmless here, but the record's own folder is already outside.
    EXPECT_FALSE(platform::path::NamedInside(folder, (root / "outside").string(), "secret"));
    EXPECT_FALSE(platform::path::NamedInside(folder, Nul(folder, "/../outside"), "secret"));
    EXPECT_FALSE(platform::path::NamedInside(folder, folder, ""));
}

} // namespace
} // namespace path_names_test
