// The sweep: every row on every corpus mesh of CI (testing/meshes/corpus.tsv), each cell ok or
// refused in words, except the cells known_broken.txt lists with the branch that mends them; a
// listed cell that now holds fails too, so that the list only shrinks. Every command of the
// Triangles menu and of the add-in has a row or a reason to have none.
//
//   VUZ_SWEEP_CORPUS=DIR   the meshes' folder (default: the one the corpus test makes)
//   VUZ_SWEEP_ALL=1        every mesh of corpus.tsv, not only those of CI
//   VUZ_SWEEP_ROWS=A,B     only rows whose id holds A or B; VUZ_SWEEP_MESHES=A,B likewise
//   VUZ_SWEEP_JOBS=N       cells at once (2); VUZ_SWEEP_SECONDS=N a cell's time before it counts as hung (300)
//   VUZ_SWEEP_MB=N         a cell's address space in MB (2000: two cells at once stay within 4 GB)
//   VUZ_SWEEP_TABLE=FILE   writes every cell: row, mesh, verdict, figure, seconds
//   VUZ_SWEEP_KNOWN=FILE   writes the list of broken cells as known_broken.txt holds it
#include "testing/sweep/sweep_cell.h"

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Viewport/VUZ_UnseenFrames.h"
#include "testing/beside_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

extern "C" int InstallHandlers();

namespace sweep_test {

namespace {

using command_test::CommandHarness;

// The cells are forked children: the software renderer's threads would not be in them, so it
// starts none, and no frame is drawn where no one sees it.
const bool kRendererWithoutThreads = ::setenv("LP_NUM_THREADS", "0", 1) == 0;

const char* Env(const char* name, const char* otherwise = "")
{
    const char* v = std::getenv(name);
    return v && *v ? v : otherwise;
}

// Whether the text holds one of the comma-separated parts of the filter (an empty filter: all).
bool Matches(const std::string& text, const std::string& filter)
{
    std::stringstream parts(filter);
    bool any = false;
    for (std::string part; std::getline(parts, part, ',');) {
        any = true;
        if (text.find(part) != std::string::npos)
            return true;
    }
    return !any;
}

bool SweptCommand(const std::string& name)
{
    return name.rfind("Triangles", 0) == 0 || name.rfind("RodereRAD", 0) == 0;
}

// The Triangles and add-in commands of the table with neither a row nor a reason.
std::vector<std::string> UncoveredCommands()
{
    std::set<std::string> covered;
    for (const sweep::sSweepRow& r : sweep::SweepRows())
        covered.insert(r.command);
    for (const sweep::sNoRow& n : sweep::CommandsWithoutRow())
        covered.insert(n.command);
    std::vector<std::string> uncovered;
    VUZ::CCommandTranslator& table = CommandHarness::Table();
    for (int i = 0; i < table.GetNumCommands(); ++i) {
        const std::string name = table.GetCommandStr(i);
        if (SweptCommand(name) && !covered.count(name))
            uncovered.push_back(name);
    }
    return uncovered;
}

class Sweep : public ::testing::Test {
protected:
    Sweep()
    {
        EXPECT_TRUE(kRendererWithoutThreads);
        VUZ::SetDrawUnseenFrames(false);
        EXPECT_EQ(InstallHandlers(), 0);
    }
    CommandHarness h;
};

TEST_F(Sweep, EveryMeshCommandHasARowOrAReason)
{
    for (const std::string& name : UncoveredCommands())
        ADD_FAILURE() << name << " changes or measures a mesh and has no sweep row: add a row to "
                      << "testing/sweep/sweep_rows.cpp, or a reason to CommandsWithoutRow";
    // And every row and reason names a command the table has.
    for (const sweep::sSweepRow& r : sweep::SweepRows())
        EXPECT_GE(CommandHarness::Find(r.command.c_str()), 0) << r.id;
    for (const sweep::sNoRow& n : sweep::CommandsWithoutRow())
        EXPECT_GE(CommandHarness::Find(n.command), 0) << n.command;
}

TEST_F(Sweep, ANewCommandWithoutARowIsNamed)
{
    // A row of a level no menu shows, as a later Triangles command would stand in the table.
    const VUZ::CCommandLauncher::Plain nothing = [] {};
    CommandHarness::Table().Item("TrianglesModifyUnsweptExample", 9, true, 0, nullptr, nothing);
    const std::vector<std::string> uncovered = UncoveredCommands();
    EXPECT_EQ(uncovered, std::vector<std::string>{"TrianglesModifyUnsweptExample"});
}

struct sKnown {
    std::string figure, owner;
};
using Known = std::map<std::pair<std::string, std::string>, sKnown>;

Known ReadKnown(const std::string& path)
{
    Known known;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cols;
        std::stringstream s(line);
        for (std::string c; std::getline(s, c, '\t');)
            cols.push_back(c);
        EXPECT_EQ(cols.size(), 4u) << "known_broken.txt: " << line;
        if (cols.size() == 4)
            known[{cols[0], cols[1]}] = {cols[2], cols[3]};
    }
    return known;
}

TEST_F(Sweep, EveryCellIsSoundOrRefusedInWords)
{
    const std::string corpus = Env("VUZ_SWEEP_CORPUS", suite_testing::BesideTest(SWEEP_CORPUS_DIR).c_str());
    std::vector<sweep::sCorpusMesh> meshes;
    std::string why;
    ASSERT_TRUE(sweep::ReadCorpus(suite_testing::BesideTest(SWEEP_CORPUS_TSV), corpus, &meshes, &why)) << why;
    const bool all = std::string(Env("VUZ_SWEEP_ALL")) == "1";
    const std::string rowFilter = Env("VUZ_SWEEP_ROWS"), meshFilter = Env("VUZ_SWEEP_MESHES");
    sweep::sLimits limits;
    limits.jobs = std::max(1, std::atoi(Env("VUZ_SWEEP_JOBS", "2")));
    limits.seconds = std::max(1, std::atoi(Env("VUZ_SWEEP_SECONDS", "300")));
    limits.megabytes = std::atoll(Env("VUZ_SWEEP_MB", "2000"));
    std::vector<const sweep::sSweepRow*> rows;
    for (const sweep::sSweepRow& r : sweep::SweepRows())
        if (Matches(r.id, rowFilter))
            rows.push_back(&r);

    const Known known = ReadKnown(suite_testing::BesideTest(SWEEP_KNOWN_BROKEN));
    // Written mesh by mesh, so that a long run over the whole corpus can be read while it runs.
    std::ofstream table(Env("VUZ_SWEEP_TABLE", "/dev/null"));
    std::vector<sweep::sCell> cells;
    for (const sweep::sCorpusMesh& m : meshes) {
        if ((!all && !m.ci) || !Matches(m.name, meshFilter))
            continue;
        if (!std::filesystem::exists(m.path)) {
            ADD_FAILURE() << m.path << " is missing: make the corpus with testing/meshes/tools/make_corpus.sh";
            continue;
        }
        const std::vector<sweep::sCell> made = sweep::RunMesh(m, rows, limits);
        const auto wrong = std::count_if(made.begin(), made.end(),
                                         [](const sweep::sCell& c) { return c.verdict == "WRONG"; });
        std::fprintf(stderr, "sweep: %s, %zu cells, %ld WRONG\n", m.name.c_str(), made.size(), long(wrong));
        for (const sweep::sCell& c : made)
            table << c.row << '\t' << c.mesh << '\t' << c.verdict << '\t' << c.figure << '\t' << c.seconds << '\n';
        table.flush();
        cells.insert(cells.end(), made.begin(), made.end());
    }

    std::map<std::string, std::map<std::string, int>> counts; // row -> verdict -> cells
    std::ofstream regenerated(Env("VUZ_SWEEP_KNOWN", "/dev/null"));
    regenerated << "# row\tmesh\tfigure\towner: the cells of the CI sweep that are WRONG, each with the branch that "
                   "mends it\n";
    for (const sweep::sCell& c : cells) {
        ++counts[c.row][c.verdict];
        const auto listed = known.find({c.row, c.mesh});
        const bool wrong = c.verdict == "WRONG";
        if (wrong) {
            const std::string owner = listed != known.end() ? listed->second.owner : sweep::OwnerOf(c.row);
            regenerated << c.row << '\t' << c.mesh << '\t' << c.figure << '\t' << owner << '\n';
        }
        if (wrong && listed == known.end())
            ADD_FAILURE() << c.row << " on " << c.mesh << ": " << c.figure;
        if (!wrong && listed != known.end())
            ADD_FAILURE() << c.row << " on " << c.mesh << " is " << c.verdict << " now (" << c.figure
                          << "): take its line out of known_broken.txt (" << listed->second.owner << ")";
    }
    int ok = 0, refused = 0, broken = 0;
    for (const auto& [row, by] : counts) {
        const auto n = [&](const char* v) { return by.count(v) ? by.at(v) : 0; };
        ok += n("ok");
        refused += n("refused");
        broken += n("WRONG");
    }
    std::printf("Sweep: %zu cells, %d ok, %d refused, %d WRONG\n", cells.size(), ok, refused, broken);
}

} // namespace

} // namespace sweep_test
