/*
 * Holds the source tree to the floors and links written in docs/ARCHITECTURE.md, and tests the
 * checker that does so. The map is read and parsed once, then shared by the tests. One group of
 * tests runs over the real tree: its includes, the map's rows, the length of sources and the table
 * of moved sources. The other group builds small trees in the temporary folder, or damages a copy
 * of the map's text, to show that the checks do report what they should. The probe trees are
 * judged by the real map, so a change of its floors or links can change what those cases must
 * expect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "VUZ/Misc/VUZ_MovedSources.h"
#include "docs/tests/include_floors.h"
#include "testing/beside_test.h"

namespace house_test {
namespace {

namespace fs = std::filesystem;

// Found on the first call and kept, so all paths in the tests start from the same root.
const fs::path& Root()
{
    static const fs::path root(suite_testing::BesideTest(HOUSE_SOURCE_ROOT));
    return root;
}

// Binary mode leaves line ends as they are in the file. A file that cannot be opened gives an
// empty string, not an error; for the map this still ends in a failure, because ReadMap throws on
// a text without tables.
std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The raw text is kept beside the parsed map because the test of broken maps edits copies of it.
const std::string& MapText()
{
    static const std::string text = ReadText(Root() / "docs/ARCHITECTURE.md");
    return text;
}

// Parsed on first use. If ReadMap throws, the static stays uninitialised and the next caller tries
// again, so each test that needs the map fails with the reason.
const house::Map& TheMap()
{
    static const house::Map map = house::ReadMap(MapText());
    return map;
}

// One line for each finding, as "file:line: text", for the failure messages.
std::string Listed(const std::vector<house::Finding>& findings)
{
    std::string text;
    for (const auto& f : findings)
        text += f.where + ": " + f.text + "\n";
    return text;
}

// Runs the whole check on the real tree: read the includes, make sure that the scan reached each
// deliverable, then list all the breaches in one failure.
TEST(HouseTest, ProductIncludesKeepTheMapsFloorsAndLinks)
{
    const auto includes = house::ProductIncludes(Root().string(), TheMap());
    // Every deliverable was read: a scan that found nothing would pass for a sound tree.
    for (const auto& d : TheMap().deliverables) {
        // One include from a file below the deliverable's folder is enough to show that the folder
        // was scanned.
        bool seen = false;
        for (const auto& inc : includes)
            seen = seen || inc.file.starts_with(d.folder);
        EXPECT_TRUE(seen) << "no include read in " << d.folder;
    }
    const auto findings = house::Check(TheMap(), includes);
    EXPECT_TRUE(findings.empty()) << findings.size() << " includes break the map (docs/ARCHITECTURE.md):\n"
                                  << Listed(findings);
}

// Compares map and tree in both directions: what the map names must exist, and each folder of the
// library outside tests must have a floor. An allowed include that no longer serves fails too.
TEST(HouseTest, MapRowsAreTrueToTheTree)
{
    const house::Map& map = TheMap();
    for (const auto& row : map.floors) {
        bool found = fs::exists(Root() / row.path);
        // A row without a closing slash may name a file without its ending. A row `VUZ/Misc/abc`
        // is found if VUZ/Misc holds abc.h or abc.cpp, since the stem of either is abc. A row with
        // a slash has to exist as written.
        if (!found && row.path.back() != '/') {
            const fs::path p = Root() / row.path;
            if (fs::is_directory(p.parent_path()))
                for (const auto& e : fs::directory_iterator(p.parent_path()))
                    found = found || e.path().stem() == p.filename();
        }
        EXPECT_TRUE(found) << "floor " << row.floor << " names " << row.path << ", which is not in the tree";
    }
    for (const auto& d : map.deliverables)
        EXPECT_TRUE(fs::is_directory(Root() / d.folder)) << d.name << "'s folder " << d.folder << " is not in the tree";

    // A new folder of the library gets its floor in the map before it gets code.
    for (auto it = fs::recursive_directory_iterator(Root() / "VUZ"); it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_directory())
            continue;
        // A tests folder needs no floor, and neither does anything below it, as the walk does not
        // go in.
        if (it->path().filename() == "tests") {
            it.disable_recursion_pending();
            continue;
        }
        // The closing slash is needed for the prefix match in FloorOf: the row "VUZ/Misc/" does
        // not match the path "VUZ/Misc", but it does match "VUZ/Misc/".
        const std::string rel = it->path().lexically_relative(Root()).generic_string() + "/";
        EXPECT_GT(house::FloorOf(map, rel), 0) << rel << " has no floor in the map";
    }

    // An exception is kept only while some include needs it; otherwise it would silently permit
    // the same climb later.
    const auto unused = house::UnusedAllowed(map, house::ProductIncludes(Root().string(), map));
    for (const auto& a : unused)
        ADD_FAILURE() << "the allowed include " << a.from << " -> " << a.to << " is used no more: strike its row";
}

// A source file past this many lines is split by concern (the habit is about 1,000).
constexpr int kMaxSourceLines = 1100;

// Files over the limit on main, each until the branch that splits it lands: strike the row then.
const std::set<std::string> kOversizedForNow = {};

// The ending is compared with its dot and in the case given here, so "a.CPP" is not counted as a
// source.
bool IsSource(const fs::path& p)
{
    static const std::set<std::string> endings = {".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".inl", ".inc"};
    return endings.count(p.extension().string()) != 0;
}

// Every source file below root with more than the limit's lines, as "path: lines"; build folders
// (those holding a CMakeCache.txt) and hidden folders are not read.
std::vector<std::string> OversizedSources(const fs::path& root, int limit)
{
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            // Stops the descent only; the walk goes on with the folder's neighbours. The root
            // itself is not tested, because the iterator starts with its children.
            if (it->path().filename().string().starts_with(".") || fs::exists(it->path() / "CMakeCache.txt"))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSource(it->path()))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        int lines = 0;
        // A last line without a newline counts as a line, while a newline at the very end adds
        // none: "a\nb" and "a\nb\n" both give 2.
        for (std::string line; std::getline(in, line);)
            ++lines;
        if (lines > limit)
            found.push_back(it->path().lexically_relative(root).generic_string() + ": " + std::to_string(lines));
    }
    return found;
}

// Works both ways: a file over the limit fails unless it is listed in kOversizedForNow, and a
// listed file that is back within the limit fails until its row is removed.
TEST(HouseTest, NoSourceFilePassesTheLineLimit)
{
    std::set<std::string> stillOver;
    for (const std::string& f : OversizedSources(Root(), kMaxSourceLines)) {
        // Cuts the count off the entry: "VUZ/over.h: 1101" becomes "VUZ/over.h". Searching from
        // the end finds the separator that OversizedSources added, even if the path holds one too.
        const std::string path = f.substr(0, f.rfind(": "));
        if (kOversizedForNow.count(path)) {
            stillOver.insert(path);
            continue;
        }
        ADD_FAILURE() << f << " lines, over " << kMaxSourceLines << ": split it by concern";
    }
    // A row whose file was deleted or renamed is caught here as well, since it never enters
    // stillOver.
    for (const std::string& path : kOversizedForNow)
        EXPECT_TRUE(stillOver.count(path)) << path << " is within the limit now: strike its row";
}

// Tests OversizedSources on a small tree with a file on each side of the limit and long files that
// must be passed over.
TEST(HouseTest, TheLineLimitCountsEveryLineOfEverySource)
{
    const fs::path root = fs::temp_directory_path() / ("house_lines_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Makes a file of exactly the given number of lines, with its folders.
    const auto write = [&](const std::string& rel, int lines) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream out(root / rel, std::ios::binary);
        for (int i = 0; i < lines; ++i)
            out << "int a" << i << ";\n";
    };
    // The limit itself is still allowed: 1100 lines pass and 1101 are reported.
    write("VUZ/at_limit.cpp", 1100);
    write("VUZ/over.h", 1101);
    write("VUZ/notes.txt", 5000);     // not a source
    write("build/CMakeCache.txt", 1); // a build folder is not read
    write("build/generated.cpp", 5000);
    write(".hidden/copy.cpp", 5000);
    // Comparing the whole list proves both that the one long source is found and that the text
    // file, the build folder and the hidden folder add nothing.
    EXPECT_EQ(OversizedSources(root, 1100), std::vector<std::string>{"VUZ/over.h: 1101"});
    fs::remove_all(root);
}

// A row of the moved sources' table names a file that is in the tree, once, under another name than
// it reports; and no source redefines the location name instead.
TEST(HouseTest, EveryMovedSourceRowNamesAFileOfTheTree)
{
    // Collects the names met so far, so that a second row for the same file is noticed.
    std::set<std::string> seen;
    for (const auto& row : VUZ::detail::kMovedSources) {
        const std::string now = row.now;
        SCOPED_TRACE(now);
        EXPECT_TRUE(fs::exists(Root() / "VUZ" / (now + ".cpp")) || fs::exists(Root() / "VUZ" / (now + ".h")))
            << "no VUZ/" << now << ".cpp or .h: strike the row, or give the file's new place";
        // insert gives false in second when the name was already there.
        EXPECT_TRUE(seen.insert(now).second) << "listed twice";
        EXPECT_NE(now, std::string(row.reported));
    }
    for (auto it = fs::recursive_directory_iterator(Root()); it != fs::recursive_directory_iterator(); ++it) {
        // The same folders are passed over as in OversizedSources, so generated code in a build
        // folder cannot fail the test.
        if (it->is_directory()) {
            if (it->path().filename().string().starts_with(".") || fs::exists(it->path() / "CMakeCache.txt"))
                it.disable_recursion_pending();
            continue;
        }
        if (!IsSource(it->path()))
            continue;
        const std::string text = ReadText(it->path());
        const std::string rel = it->path().lexically_relative(Root()).generic_string();
        // This test has to be exempt because its own search string contains the text it looks for.
        if (rel == "VUZ/Misc/VUZ_Export.h" || rel == "docs/tests/house_test.cpp")
            continue;
        EXPECT_EQ(text.find("#define VUZ_SOURCE_FILE"), std::string::npos) << rel << ": a row of kMovedSources instead";
    }
}

// A tree of its own beside the real map: each case adds one include and names the finding it gives.
class HouseCheckerTest : public ::testing::Test {
protected:
    // The process id and the test's name together give each test a folder of its own, even when
    // several run at once. A folder left there by an earlier run is emptied first.
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("house_probe_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Writes a file below the probe root, creating its folders and replacing any file of that
    // name.
    void Write(const std::string& rel, const std::string& text)
    {
        fs::create_directories((root_ / rel).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before CheckTree reads it.
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }

    // Checks the probe tree against the real map, through the same two calls as the test of the
    // real tree.
    std::vector<house::Finding> CheckTree() const
    {
        return house::Check(TheMap(), house::ProductIncludes(root_.string(), TheMap()));
    }

    fs::path root_;
};

// One include and its expected result. The test writes both the including file and its target.
struct IncludeCase {
    const char* name;
    const char* file;
    const char* line; // the file's second line
    const char* target;
    const char* finding; // a part of the finding's text; null: none
};

// Each case runs in a tree that holds just two files, so a finding can come only from the include
// under test. The cases cover climbs, allowed climbs, rows for single files, links between
// deliverables, and directives that must be ignored.
TEST_F(HouseCheckerTest, FindsEveryForbiddenIncludeAndNothingElse)
{
    const IncludeCase cases[] = {
        {"foundation climbs to the window", "VUZ/Misc/probe.h", "#include \"VUZ/Window/probe_w.h\"",
         "VUZ/Window/probe_w.h", "floor 2 includes VUZ/Window/probe_w.h of floor 9"},
        {"base container on the foundation", "VUZ/VUZ_Base/probe.h",
         "#include \"VUZ/Misc/probe_m.h\"", "VUZ/Misc/probe_m.h", nullptr},
        {"operation climbs to a handler", "VUZ/Entities/Triangulation/Modify/probe.cpp",
         "#include \"VUZ/Commands/GUI_Handlers/probe_h.h\"", "VUZ/Commands/GUI_Handlers/probe_h.h",
         "floor 7 includes VUZ/Commands/GUI_Handlers/probe_h.h of floor 10"},
        {"handler climbs to the menu table", "VUZ/Commands/GUI_Handlers/probe.cpp",
         "#include \"VUZ/Commands/MenuTable.h\"", "VUZ/Commands/MenuTable.h", "of floor 11"},
        {"menu row names a handler", "VUZ/Commands/Menu_Probe.cpp", "#include \"VUZ/Commands/GUI_Handlers/probe_h.h\"",
         "VUZ/Commands/GUI_Handlers/probe_h.h", nullptr},
        {"a file placed on its own floor", "VUZ/Types/probe.h",
         "#include \"VUZ/Structures/Triangulation/VUZ_Triangle.h\"", "VUZ/Structures/Triangulation/VUZ_Triangle.h",
         nullptr},
        {"its folder still climbs", "VUZ/Types/probe.h", "#include \"VUZ/Structures/Triangulation/probe_s.h\"",
         "VUZ/Structures/Triangulation/probe_s.h", "floor 4 includes"},
        {"an allowed climb", "VUZ/Misc/probe.h", "#include \"VUZ/Containers/VUZ_String.h\"",
         "VUZ/Containers/VUZ_String.h", nullptr},
        {"relative to the file", "VUZ/Misc/probe.cpp", "#include \"../Window/probe_w.h\"", "VUZ/Window/probe_w.h",
         "VUZ/Window/probe_w.h of floor 9"},
        {"spaced directive", "VUZ/Utils/probe.cpp", "  #  include  \"VUZ/Viewport/probe_v.h\"",
         "VUZ/Viewport/probe_v.h", "of floor 9"},
        {"commented out", "VUZ/Misc/probe.h", "// #include \"VUZ/Window/probe_w.h\"", "VUZ/Window/probe_w.h", nullptr},
        {"in a unit test", "VUZ/Misc/tests/probe.cpp", "#include \"VUZ/Window/probe_w.h\"", "VUZ/Window/probe_w.h",
         nullptr},
        {"platform climbs to the library", "platform/win/probe.h", "#include \"VUZ/Misc/probe_m.h\"",
         "VUZ/Misc/probe_m.h", "floor 1 includes"},
        {"library reaches the add-in", "VUZ/Utils/probe.cpp", "#include \"DUD_UravadADA/probe_a.h\"",
         "DUD_UravadADA/probe_a.h", "which VUZ does not link"},
        {"diagnostics reach the library", "MobrelDiags/probe.cpp", "#include \"VUZ/Misc/probe_m.h\"",
         "VUZ/Misc/probe_m.h", "which MobrelDiags does not link"},
        {"scan manager reaches the bridge", "DezidaLabClientDesignFrameworkMgr/API/probe.cpp",
         "#include \"RuraraZuvoda.Mixed/probe_b.h\"", "RuraraZuvoda.Mixed/probe_b.h",
         "which DezidaLabClientDesignFrameworkMgr does not link"},
        {"design core reaches the add-in", "ZerevaRovo/probe.cpp", "#include \"DUD_UravadADA/probe_a.h\"",
         "DUD_UravadADA/probe_a.h", nullptr},
        {"add-in reaches the window", "DUD_UravadADA/probe.cpp", "#include \"VUZ/Window/probe_w.h\"",
         "VUZ/Window/probe_w.h", nullptr},
    };
    for (const IncludeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the files of the case before would still be there and add their findings.
        fs::remove_all(root_);
        // The target must exist, though empty, because ProductIncludes resolves a path relative to
        // the including file only when it finds the file there.
        Write(c.target, "");
        Write(c.file, std::string("// probe\n") + c.line + "\nint probe;\n");
        const auto findings = CheckTree();
        if (!c.finding) {
            EXPECT_TRUE(findings.empty()) << Listed(findings);
            continue;
        }
        // ASSERT leaves the test here when the count is wrong, so findings[0] is not read from an
        // empty list.
        ASSERT_EQ(findings.size(), 1u) << Listed(findings);
        EXPECT_EQ(findings[0].where, std::string(c.file) + ":2");
        EXPECT_NE(findings[0].text.find(c.finding), std::string::npos) << findings[0].text;
    }
}

// With a single allowed climb in the tree, exactly one row must count as used, and all the others
// must be returned.
TEST_F(HouseCheckerTest, AnAllowedRowThatNothingUsesIsReported)
{
    Write("VUZ/Containers/VUZ_String.h", "");
    Write("VUZ/Misc/VUZ_Exception.h", "#include \"VUZ/Containers/VUZ_String.h\"\n");
    const auto unused = house::UnusedAllowed(TheMap(), house::ProductIncludes(root_.string(), TheMap()));
    std::set<std::string> to;
    for (const auto& a : unused)
        to.insert(a.to);
    // No unused row may name this target, so the row that covers the include was recognised.
    EXPECT_EQ(to.count("VUZ/Containers/VUZ_String.h"), 0u);
    EXPECT_EQ(unused.size(), TheMap().allowed.size() - 1);
}

// Breaks the map's text in one place per case and expects ReadMap to throw with a message naming
// the trouble. A map read as empty would let every include through.
TEST(HouseMapTest, AMapThatCannotBeReadFailsInsteadOfPassing)
{
    const std::string& map = MapText();
    // Replaces the first match in a copy. If the map no longer contains the wording, the test
    // fails here, rather than leave a case that damages nothing.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = map;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    // The last case puts an empty reason in the row and moves the old reason to a second row, "| x
    // | y | ...", so that the table stays well formed. ReadMap stops at the first of the two.
    struct Broken {
        const char* name;
        std::string text;
        const char* message;
    } broken[] = {
        {"no floor table", replaced("| Floor | Folders |", "| Level | Folders |"), "no floor table"},
        {"no deliverables' table", replaced("| Deliverable |", "| Product |"), "no deliverables"},
        {"floor without a number", replaced("| 3 | `VUZ/VUZ_Base/`", "| three | `VUZ/VUZ_Base/`"), "floor number"},
        {"floor without folders", replaced("| 3 | `VUZ/VUZ_Base/`, `VUZ/Containers/` |", "| 3 | base |"), "names no folder"},
        {"allowed include without reason",
         replaced("| `VUZ/Misc/VUZ_Locks.cpp` | `VUZ/VUZ_Base/Lists/XLinkRBTree.h` | The lock",
                  "| `VUZ/Misc/VUZ_Locks.cpp` | `VUZ/VUZ_Base/Lists/XLinkRBTree.h` | |\n| x | y | The lock"),
         "its reason"},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.name);
        try {
            // Reaching the next line means that nothing was thrown, which is the failure. An
            // exception of another type than runtime_error is not caught here and fails the test
            // too.
            house::ReadMap(b.text);
            ADD_FAILURE() << "read as a map";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
    // The map as it stands: every floor of the library, and the link rules as the deliverables' table says them.
    const house::Map& m = TheMap();
    // Spot checks of the real map: most compare two floors instead of fixing their numbers, so
    // floors may be renumbered as long as their order stays.
    EXPECT_EQ(house::FloorOf(m, "platform/win/win_thread.h"), 1);
    EXPECT_LT(house::FloorOf(m, "VUZ/Misc/VUZ_Export.h"), house::FloorOf(m, "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"));
    EXPECT_LT(house::FloorOf(m, "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"),
              house::FloorOf(m, "VUZ/Commands/Menu_Triangles.cpp"));
    // The file need not exist, as DeliverableOf looks only at the path's beginning.
    const house::Deliverable* core = house::DeliverableOf(m, "ZerevaRovo/Coping.cpp");
    ASSERT_NE(core, nullptr);
    // Compared as sets, so the order of the links in the table does not matter.
    EXPECT_EQ(std::set<std::string>(core->links.begin(), core->links.end()),
              (std::set<std::string>{"VUZ", "DUD_UravadADA"}));
    const house::Deliverable* diags = house::DeliverableOf(m, "MobrelDiags/main.cpp");
    ASSERT_NE(diags, nullptr);
    EXPECT_TRUE(diags->links.empty());
}

} // namespace
} // namespace house_test
