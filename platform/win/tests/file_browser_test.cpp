// The browsing file dialog's model: what a folder lists under each type, in which order, how the
// folder changes, how names complete, and what Open and Save answer to a name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/win_dialogs.h"
#include "platform/win/win_file_browser.h"

namespace file_browser_test {
namespace {

namespace fs = std::filesystem;
using platform::win::FileBrowser;

// The import's filter, as the dialog gets it.
const char* const kFilter = "All known file types|*.vuv;*.stl;*.igs|STL triangles (*.stl)|*.stl|"
                            "Tavimore binary (*.vuv)|*.vuv|All files (*.*)|*.*||";

// Builds a small tree under a folder named after the process id, so that parallel runs do not
// meet. Sizes and dates give different orders: by size A.STL, b.stl, die.vuv, by date die.vuv,
// A.STL, b.stl.
struct Browser : ::testing::Test {
    fs::path root;
    void SetUp() override
    {
        root = fs::path(::testing::TempDir()) / ("browse_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "scans" / "deep");
        fs::create_directories(root / "Archive");
        File("b.stl", 3000, 30);
        File("A.STL", 10, 20);
        File("die.vuv", 2'500'000, 10);
        File("notes.txt", 5, 40);
        // Matches *.stl, yet is expected in none of the listings below.
        File(".hidden.stl", 1, 50);
        File("scans/upper.stl", 1, 60);
    }
    void TearDown() override { fs::remove_all(root); }
    // A file of the size whose date lies the given minutes after a fixed moment.
    void File(const char* name, std::size_t size, int minutes) const
    {
        const fs::path p = root / name;
        std::ofstream(p, std::ios::binary) << std::string(size, 'x');
        // Sets access and modification time alike. The stream above is a temporary, closed at the
        // end of its statement, so no later write changes the date again.
        const struct timeval times[2] = {{1'700'000'000 + minutes * 60, 0}, {1'700'000'000 + minutes * 60, 0}};
        ASSERT_EQ(::utimes(p.c_str(), times), 0);
    }
    // The name is what the dialog's field holds at the start; the last, empty argument means no
    // default extension.
    FileBrowser Make(bool open = true, const char* name = "") const
    {
        return FileBrowser(open, platform::win::ParseFileFilter(kFilter), root.string(), name, "");
    }
    static std::vector<std::string> Names(const FileBrowser& b)
    {
        std::vector<std::string> out;
        // The slash lets an expected list tell a folder from a file.
        for (const FileBrowser::Entry& e : b.Entries())
            out.push_back(e.folder ? e.name + "/" : e.name);
        return out;
    }
    // Finds the row by its exact name, or -1. Rows move with the type, the order and the folder,
    // so the tests look a row up right where they use it.
    static int Row(const FileBrowser& b, const std::string& name)
    {
        for (std::size_t i = 0; i < b.Entries().size(); ++i)
            if (b.Entries()[i].name == name)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Browser, EachTypeListsTheFoldersAndItsFilesSorted)
{
    FileBrowser b = Make();
    // The browser reports the resolved path, so the expected one goes through canonical too; the
    // temporary folder may lie behind a symbolic link.
    EXPECT_EQ(b.Folder(), fs::canonical(root).string());
    ASSERT_EQ(b.Types().size(), 4u);
    EXPECT_EQ(b.Types()[0].first, "All known file types");
    struct Case {
        int type;
        // A.STL is listed under the pattern *.stl, so upper and lower case do not matter there.
        std::vector<std::string> names;
    } const cases[] = {
        {0, {"Archive/", "scans/", "A.STL", "b.stl", "die.vuv"}},
        {1, {"Archive/", "scans/", "A.STL", "b.stl"}},
        {2, {"Archive/", "scans/", "die.vuv"}},
        {3, {"Archive/", "scans/", "A.STL", "b.stl", "die.vuv", "notes.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(b.Types()[static_cast<std::size_t>(c.type)].first);
        b.ChooseType(c.type);
        EXPECT_EQ(Names(b), c.names);
    }
    // Size and date order the files, the folders stay first; a second choice turns the order round.
    b.ChooseType(0);
    b.SortBy(FileBrowser::SortKey::Size);
    EXPECT_EQ(Names(b), (std::vector<std::string>{"Archive/", "scans/", "A.STL", "b.stl", "die.vuv"}));
    b.SortBy(FileBrowser::SortKey::Size);
    // Turning the order round also turns the folders among themselves: scans now comes before
    // Archive.
    EXPECT_EQ(Names(b), (std::vector<std::string>{"scans/", "Archive/", "die.vuv", "b.stl", "A.STL"}));
    b.SortBy(FileBrowser::SortKey::Date);
    // A new key starts upwards again, and b.stl has the latest date of the three, 30 minutes after
    // the fixed moment.
    EXPECT_EQ(Names(b).back(), "b.stl");
    const FileBrowser::Entry& die = b.Entries()[static_cast<std::size_t>(Row(b, "die.vuv"))];
    EXPECT_EQ(die.size, 2'500'000u);
    // Units are steps of 1024: 2500000 / 1048576 is about 2.38 and shows as 2.4, 3000 / 1024 is
    // about 2.93 and shows as 3.
    EXPECT_EQ(FileBrowser::SizeText(die.size), "2.4 MB");
    EXPECT_EQ(FileBrowser::SizeText(3000), "3 KB");
    EXPECT_EQ(FileBrowser::SizeText(10), "10 bytes");
    // Just the length is compared, so the check does not depend on the time zone.
    EXPECT_EQ(FileBrowser::DateText(die.modified).size(), std::string("2023-11-14 22:23").size());
}

TEST_F(Browser, FoldersAreEnteredAndLeftAndNamesComplete)
{
    FileBrowser b = Make();
    // Entering a folder is no final choice, so the dialog stays open.
    EXPECT_EQ(b.Activate(Row(b, "scans")), FileBrowser::Outcome::Stays);
    EXPECT_EQ(Names(b), (std::vector<std::string>{"deep/", "upper.stl"}));
    EXPECT_TRUE(b.Up());
    EXPECT_EQ(b.Folder(), fs::canonical(root).string());
    EXPECT_EQ(b.Selected(), Row(b, "scans")) << "the folder just left stays marked";

    // A click puts a file's name in the field; a folder's name leaves it.
    b.Click(Row(b, "b.stl"));
    EXPECT_EQ(b.Name(), "b.stl");
    b.Click(Row(b, "Archive"));
    EXPECT_EQ(b.Name(), "b.stl");

    // "d" fits one entry and is completed. "A" fits both Archive and A.STL, which share no more
    // than that letter, so the call succeeds but adds nothing. "scans/u" is not completed although
    // scans holds upper.stl: names in another folder are not searched.
    struct Case {
        const char* typed;
        bool completes;
        const char* after;
    } const cases[] = {
        {"d", true, "die.vuv"},   {"sc", true, "scans/"}, {"A", true, "A"},
        {"Ar", true, "Archive/"}, {"x", false, "x"},      {"scans/u", false, "scans/u"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        b.SetName(c.typed);
        EXPECT_EQ(b.Complete(), c.completes);
        EXPECT_EQ(b.Name(), c.after);
    }
    // A folder's typed name enters it on Return.
    b.SetName("scans/deep");
    EXPECT_EQ(b.Confirm(), FileBrowser::Outcome::Stays);
    EXPECT_EQ(b.Folder(), fs::canonical(root / "scans" / "deep").string());
    EXPECT_TRUE(b.Name().empty());
    // Climbs until Up returns false, which happens at the root.
    while (b.Up()) {
    }
    EXPECT_EQ(b.Folder(), "/");
}

TEST_F(Browser, OpenAndSaveSayWhyTheyStay)
{
    struct Case {
        bool open;
        std::string typed;
        bool chosen;
        std::string result; // the path chosen, or the reason shown
    };
    const std::string here = fs::canonical(root).string();
    // Spaces around a name are dropped and a relative path starts at the folder shown. Open needs
    // an existing file; Save needs just an existing folder, and a file in the folder's place is
    // reported like a missing one. Save accepts the existing b.stl here without a question.
    const Case cases[] = {
        {true, "b.stl", true, here + "/b.stl"},
        {true, "  scans/upper.stl ", true, here + "/scans/upper.stl"},
        {true, here + "/A.STL", true, here + "/A.STL"},
        {true, "missing.stl", false, "There is no file \"missing.stl\": check the name and the folder."},
        {true, "", false, "Type a file name or choose a file from the list."},
        {false, "new.stl", true, here + "/new.stl"},
        {false, "b.stl", true, here + "/b.stl"},
        {false, "nowhere/new.stl", false, "Cannot save in " + here + "/nowhere: there is no such folder."},
        {false, "notes.txt/new.stl", false, "Cannot save in " + here + "/notes.txt: there is no such folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.open ? "open " : "save ") + c.typed);
        // A new browser for each row keeps the name and error of one case out of the next.
        FileBrowser b = Make(c.open);
        b.SetName(c.typed);
        EXPECT_EQ(b.Confirm() == FileBrowser::Outcome::Chosen, c.chosen);
        EXPECT_EQ(c.chosen ? b.Chosen() : b.Error(), c.result);
        EXPECT_EQ(b.Folder(), here) << "the dialog stays where it was";
    }
    // A folder the user may not write to, where the process is not all-powerful.
    if (::geteuid() != 0) {
        fs::permissions(root / "Archive", fs::perms::owner_read | fs::perms::owner_exec);
        // The name given at construction is confirmed just like a typed one.
        FileBrowser b = Make(false, "Archive/new.stl");
        EXPECT_EQ(b.Confirm(), FileBrowser::Outcome::Stays);
        EXPECT_EQ(b.Error(), "Cannot save in " + here + "/Archive: Permission denied");
        fs::permissions(root / "Archive", fs::perms::owner_all);
    }
    // A double click on a file opens it; the default extension finds a file typed without one.
    FileBrowser b = Make();
    EXPECT_EQ(b.Activate(Row(b, "die.vuv")), FileBrowser::Outcome::Chosen);
    EXPECT_EQ(b.Chosen(), here + "/die.vuv");
    // An empty filter list still yields one type, "All files". No file is called "die", so the
    // extension "vuv" is added and die.vuv is found.
    FileBrowser typed(true, {}, root.string(), "die", "vuv");
    EXPECT_EQ(typed.Types().front().first, "All files");
    EXPECT_EQ(typed.Confirm(), FileBrowser::Outcome::Chosen);
    EXPECT_EQ(typed.Chosen(), here + "/die.vuv");
}

} // namespace
} // namespace file_browser_test
