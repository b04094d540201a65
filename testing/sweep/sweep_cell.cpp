// The cells of one mesh: the mesh read once and measured, then each row in a forked child that
// runs the command and judges what it left; the parent only reads the children's verdicts.
#include "testing/sweep/sweep_cell.h"

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "testing/mesh_soundness.h"
#include "testing/sweep/sweep_judge.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <new>
#include <sstream>

namespace sweep {

namespace {

using command_test::CommandHarness;
using VUZ::CPoint3f;
using VUZ::CTriangulation;
using TriHeader = VUZ::CParallelLinkListHeader<CTriangulation>;

// A mesh's points and corners, bit for bit.
struct sPrint {
    std::vector<float> points;
    // Indices into the mesh's own points, three a triangle, with -1 for a missing corner. Order
    // counts: the same surface with its points renumbered has another print.
    std::vector<long> corners;
    bool operator==(const sPrint& o) const { return points == o.points && corners == o.corners; }
};

sPrint PrintOf(const CTriangulation& t)
{
    sPrint p;
    for (int i = 0; i < t.GetNumPts(); ++i) {
        const CPoint3f& q = t.get_Pts(i);
        p.points.insert(p.points.end(), {q.x, q.y, q.z});
    }
    for (int i = 0; i < t.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k) {
            const CPoint3f* c = t.get_Tris(i).get_pt(k);
            // The distance from the first point turns a corner's address into an index, so that
            // prints of two meshes compare although their points lie in different memory.
            p.corners.push_back(c ? static_cast<long>(c - t.get_Pts()) : -1);
        }
    return p;
}

// Meshes welded into one by exact corners, as the checker welds one.
vuz_test::IndexedMesh Union(const std::vector<const CTriangulation*>& meshes)
{
    vuz_test::IndexedMesh out;
    std::map<std::array<float, 3>, int> index;
    for (const CTriangulation* t : meshes)
        for (int i = 0; i < t->GetNumTris(); ++i) {
            std::array<int, 3> f{};
            for (int k = 0; k < 3; ++k) {
                const CPoint3f* p = t->get_Tris(i).get_pt(k);
                if (!p) {
                    // A missing corner stays in the face as -1, so the union has as many faces as
                    // the meshes have triangles.
                    f[k] = -1;
                    continue;
                }
                // The index offered is the one the next new point would get. With 7 points so far,
                // an unseen corner is entered as 7 and its point appended there; a corner seen
                // before keeps its first index and nothing is appended.
                const auto it = index.emplace(std::array<float, 3>{p->x, p->y, p->z}, int(out.points.size()));
                if (it.second)
                    out.points.push_back({p->x, p->y, p->z});
                f[k] = it.first->second;
            }
            out.faces.push_back(f);
        }
    return out;
}

CPoint3f P(const std::array<double, 3>& a) { return CPoint3f(float(a[0]), float(a[1]), float(a[2])); }

void DeselectAll()
{
    VUZ::detail::EntityAccessGuard lock;
    VUZ::CEntityListAll<VUZ::CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        all[i]->SetSelected(false);
}

std::vector<CTriangulation*> AllMeshes()
{
    // The guard covers the walk over the list and ends with this function; callers get plain
    // pointers and use them without it.
    VUZ::detail::EntityAccessGuard lock;
    VUZ::CEntityListAll<CTriangulation> all;
    std::vector<CTriangulation*> out;
    for (int i = 0; i < all.Size(); ++i)
        out.push_back(all[i]);
    return out;
}

template <class T>
T* Selected(T* e)
{
    // Selected first and unlocked last, so that the entity is complete when others may take hold
    // of it.
    e->SetSelected(true);
    e->Unlock();
    return e;
}

// A copy of the mesh with every point moved by the function, selected.
template <class Move>
void CopyMoved(const CTriangulation& mesh, Move move)
{
    // Not deleted here: the copy stays in the model as an input of the row and goes when the child
    // process ends.
    CTriangulation* copy = new CTriangulation();
    copy->Copy(mesh);
    for (int i = 0; i < copy->GetNumPts(); ++i)
        copy->set_Pts(i, move(copy->get_Pts(i)));
    // The points moved after Copy, so the cache has to be told.
    copy->Cache.SetModified();
    Selected(copy);
}

void RingAt(const sMeshFacts& f, double height)
{
    auto* ring = new VUZ::CPointSet();
    // The smaller side of the box in x and y sets the radius: a box of 20 by 10 gives 3.5. Height
    // is a fraction of the z range, so 1/3 on a box from 0 to 9 puts the ring at 3.
    const double r = 0.35 * std::min(f.hi[0] - f.lo[0], f.hi[1] - f.lo[1]);
    const double z = f.lo[2] + height * (f.hi[2] - f.lo[2]);
    for (int i = 0; i < 48; ++i) {
        // The last point stands at 352.5 degrees; the first is not repeated to close the ring.
        const double a = 2 * M_PI * i / 48;
        ring->Modify.AddPoint(P({f.centre[0] + r * std::cos(a), f.centre[1] + r * std::sin(a), z}), i == 0);
    }
    Selected(ring);
}

// The inputs are bits, and a row may set several. What is made here lives in the child's copy of
// the model, so the next row starts again from the mesh alone.
void MakeInputs(const sSweepRow& row, const sMeshFacts& f, const CTriangulation& mesh)
{
    const CPoint3f centre = P(f.centre);
    if (row.inputs & kVectorUp)
        Selected(new VUZ::CVector(centre, CPoint3f(0, 0, 1), 1.0f));
    if (row.inputs & kVectorSide)
        Selected(new VUZ::CVector(centre, CPoint3f(1, 0, 0), 1.0f));
    // The factor 0.98 here and the shift of 0.1 diagonals below are repeated in RunMesh, which
    // measures the mesh beside the same copies. Change them in both places, or rows are judged
    // against copies they did not get.
    if (row.inputs & kCopy)
        CopyMoved(mesh, [&](const CPoint3f& p) { return centre + (p - centre) * 0.98f; });
    if (row.inputs & kShiftedCopy)
        CopyMoved(mesh, [&](const CPoint3f& p) { return p + CPoint3f(float(0.1 * f.diagonal), 0, 0); });
    // Before the rings: a command given a limit and a line takes the limit first.
    if (row.inputs & kShrunkPoints) {
        auto* points = new VUZ::CPointSet();
        for (int i = 0; i < mesh.GetNumPts(); ++i)
            points->Modify.AddPoint(centre + (mesh.get_Pts(i) - centre) * 0.97f, i == 0);
        Selected(points);
    }
    if (row.inputs & kRing)
        RingAt(f, 1.0 / 3);
    if (row.inputs & kSecondRing)
        RingAt(f, 2.0 / 3);
    if (row.inputs & kPinProfile) {
        // The standard pin's outline (bore and mounting radii, cap height), scaled to the mesh but
        // no wider than a pin is: the command revolves it at a triangle size of 0.1 mm.
        const float r = float(std::min(0.05 * f.diagonal, 5.0));
        // In multiples of r: a diagonal of 40 gives r = 2 and points 1.354 and 2 from the centre
        // along x, and from a diagonal of 100 on r stays at 5.
        const CPoint3f outline[] = {{0, 0, 0.161f}, {-0.677f, 0, 0.161f}, {-1, 0, 0.161f}, {-1, 0, 0}};
        auto* profile = new VUZ::CPointSet();
        // Taken by reference, so that the address comparison below is true for the first point
        // alone.
        for (const CPoint3f& p : outline)
            profile->Modify.AddPoint(centre + p * r, &p == outline);
        Selected(profile);
    }
    if (row.inputs & kLoopPoint) {
        auto* point = new VUZ::CPointSet();
        point->Modify.AddPoint(P(f.loopCentre), true);
        Selected(point);
    }
}

// What the mesh was before any row ran, shared by the children.
struct sBaseline {
    // Filled by the parent before the first fork. Each child works on its own copy of the memory,
    // so nothing a row does reaches the baseline of another.
    sMeshFacts facts;
    vuz_test::IndexedMesh reference;
    vuz_test::IndexedMesh withShifted, withShrunk; // the mesh beside the copies the rows make
    vuz_test::Soundness alone;                     // the mesh
    vuz_test::Soundness withCopy;                  // the mesh and a copy of the row's kind, for two-mesh rows
    // False when the mesh fails its Full check before any command ran; the check then says nothing
    // about a row and is left out of its verdict.
    bool fullCheckClean = true;
};

// Remembers a failed allocation even when the code that asked for the memory catches the exception
// and carries on; Judge and the child's last step both look at it.
bool g_outOfMemory = false;
void OutOfMemory()
{
    g_outOfMemory = true;
    // With the handler gone, a later allocation that fails throws straight from operator new.
    std::set_new_handler(nullptr);
    throw std::bad_alloc();
}

// A cell's address space. AddressSanitizer maps its shadow and allocator regions when the process
// starts (terabytes, reserved, not used) and its redzones and quarantine add to every allocation:
// there the allowance comes on top of what is mapped at the fork, three times over.
rlim_t CellAddressLimit(long long megabytes)
{
    // Megabytes to bytes: 2000 becomes 2097152000.
    const rlim_t allowance = rlim_t(megabytes) << 20;
#if defined(__SANITIZE_ADDRESS__)
    std::ifstream status("/proc/self/status");
    rlim_t mapped = 0;
    // The text after the seven characters of the label is a number of kB, and the shift by 10
    // makes it bytes. If the line cannot be read, mapped stays 0 and the limit is the tripled
    // allowance alone.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            mapped = rlim_t(std::stoull(line.substr(7))) << 10; // kB
    return mapped + 3 * allowance;
#else
    // The limit is on the whole address space, so what the process had mapped before the fork
    // counts against the allowance too.
    return allowance;
#endif
}

// The Full check's lines on the selected meshes that name a fault.
std::vector<std::string> FullCheckFaults()
{
    // Cleared first, so that the lines read below come from this check. The caller chooses the
    // meshes by selecting them.
    CommandHarness::ClearOutput();
    VUZ::vuz_app.AutoExecute(CommandHarness::Find("TrianglesAnalyseCheckConsistencyFull"));
    std::vector<std::string> faults;
    // Three kinds of line are known to be harmless; any other text counts as a fault, so a new
    // harmless line in the check needs its phrase added here. Error lines count without a filter.
    for (const std::string& line : CommandHarness::Texts())
        if (line.find("integrity result") == std::string::npos && line.find("no errors") == std::string::npos &&
            line.find(" took ") == std::string::npos)
            faults.push_back(line);
    for (const std::string& line : CommandHarness::Errors())
        faults.push_back(line);
    return faults;
}

std::string FirstWords(std::string s, std::size_t n = 140)
{
    // The frame's trace stamps the build's time: left out, so that a figure stays the same.
    const std::size_t stamp = s.find("   [");
    // The cut runs from the three spaces through the closing bracket: "Frame   [12:00] failed"
    // becomes "Frame failed". Without a closing bracket the text stays whole. It comes before the
    // shortening, so that the stamp takes up none of the n characters.
    const std::size_t end = stamp == std::string::npos ? stamp : s.find(']', stamp);
    if (end != std::string::npos)
        s.erase(stamp, end + 1 - stamp);
    // Tabs and newlines turn to spaces because the child sends its verdict and figure as one line
    // with a tab between them.
    std::string t = s.substr(0, n);
    for (char& c : t)
        if (c == '\t' || c == '\n')
            c = ' ';
    return t;
}

// The verdict of the row on the mesh the model holds selected; runs in the child.
sCell Judge(const sSweepRow& row, CTriangulation& mesh, const sBaseline& base)
{
    // The mesh name stays empty in the child; RunMesh fills it in.
    sCell cell{row.id, "", "ok", ""};
    MakeInputs(row, base.facts, mesh);
    // Printed after the inputs are made, so that they count as present before the command. A mesh
    // without an entry here later is one that a command made.
    std::map<const CTriangulation*, sPrint> before;
    for (CTriangulation* t : AllMeshes())
        before[t] = PrintOf(*t);
    const sPrint input = before[&mesh];
    // Runs one command by name, and gives false when the table has none of that name. The output
    // is cleared first, so what is read afterwards was said by this command.
    const auto run = [](const std::string& command, const std::vector<std::string>& answers) {
        const int index = CommandHarness::Find(command.c_str());
        if (index < 0)
            return false;
        CommandHarness::ClearOutput();
        // The answers are queued before the command starts, for it to take as it asks.
        for (const std::string& a : answers)
            VUZ::vuz_app.PushArgument(VUZ::CZPK_String(a.c_str()));
        VUZ::vuz_app.AutoExecute(index);
        // Answers the command did not take are dropped, or the next command would get them as its
        // own.
        while (VUZ::vuz_app.ArgumentCount() > 0)
            VUZ::vuz_app.PopArgument();
        return true;
    };
    // Preparatory steps may leave other things in the model, but no mesh may be changed or added:
    // the prints taken above must still describe the model when the row's own command starts.
    for (const sStep& step : row.before) {
        if (!run(step.command, step.answers))
            return {row.id, "", "WRONG", "no such command: " + step.command};
        // What the row reads must be there; a step that refuses leaves the row nothing to do.
        const command_test::Lines said = CommandHarness::Errors();
        if (!said.empty())
            return {row.id, "", "refused", step.command + ": " + FirstWords(said.front())};
        for (CTriangulation* t : AllMeshes()) {
            const auto was = before.find(t);
            if (was == before.end() || !(was->second == PrintOf(*t)))
                return {row.id, "", "WRONG", step.command + " changed the model before the row ran"};
        }
    }
    if (!run(row.command, row.answers(base.facts)))
        return {row.id, "", "WRONG", "no such command"};
    // Asked before the output is read, since a command may have caught the failed allocation and
    // said nothing of it.
    if (g_outOfMemory)
        return {row.id, "", "WRONG", "ran out of memory"};
    const command_test::Lines warnings = CommandHarness::Warnings(), errors = CommandHarness::Errors();
    // The first error speaks for the command; a warning is quoted when there is no error.
    const std::string said = !errors.empty() ? errors.front() : !warnings.empty() ? warnings.front() : "";

    std::vector<CTriangulation*> results;
    // Starts true, so that a command which deletes the mesh counts as having changed it: the loop
    // then does not meet it.
    bool inputChanged = true;
    for (CTriangulation* t : AllMeshes()) {
        const auto was = before.find(t);
        const bool same = was != before.end() && was->second == PrintOf(*t);
        if (t == &mesh && same)
            inputChanged = false;
        // The results are the meshes that are new and those whose print differs, inputs included.
        if (!same)
            results.push_back(t);
    }
    // A command that runs out of memory on a mesh of this size has a fault, whatever it says.
    for (const std::string& line : errors)
        if (line.find("Memory Exception: Allocation") != std::string::npos ||
            line.find("Unable to allocate") != std::string::npos)
            return {row.id, "", "WRONG", "ran out of memory"};
    // No mesh changed or made: silence gives ok, and an error or a warning makes it a refusal in
    // the command's own words.
    if (results.empty())
        return said.empty() ? sCell{row.id, "", "ok", "unchanged"} : sCell{row.id, "", "refused", FirstWords(said)};
    if (row.promise == ePromise::Measures && inputChanged)
        return {row.id, "", "WRONG", "a measure changed the mesh"};
    // A warning beside a changed model is allowed; an error is not, because a command that reports
    // failure has to leave the meshes alone.
    if (!errors.empty())
        return {row.id, "", "WRONG", "changed the model and said: " + FirstWords(errors.front())};
    // With a copy in the model, a sound command may hand back both meshes joined, faults between
    // them included, so these rows are measured against the pair. If a row asks for both copies,
    // the shifted one decides.
    const bool twoMeshes = (row.inputs & (kCopy | kShiftedCopy)) != 0;
    const vuz_test::Soundness& allowed = twoMeshes ? base.withCopy : base.alone;
    const vuz_test::IndexedMesh& had = (row.inputs & kShiftedCopy) ? base.withShifted
                                       : (row.inputs & kCopy)      ? base.withShrunk
                                                                   : base.reference;
    const sBefore judgedAgainst{base.reference, had, allowed};
    for (CTriangulation* t : results) {
        // Each result is judged by itself. Equal corners mean that the triangles still join the
        // same point numbers, whatever became of the coordinates.
        const std::string broken = BrokenPromise(row, vuz_test::ToIndexed(*t), PrintOf(*t).corners == input.corners,
                                                 judgedAgainst);
        if (!broken.empty())
            return {row.id, "", "WRONG", broken};
    }
    if (base.fullCheckClean) {
        // The check works on the selection, so everything else is deselected first; otherwise a
        // fault in an untouched input would be laid on the row.
        DeselectAll();
        for (CTriangulation* t : results)
            t->SetSelected(true);
        const std::vector<std::string> faults = FullCheckFaults();
        if (!faults.empty())
            return {row.id, "", "WRONG", "own Full check: " + FirstWords(faults.front())};
    }
    return cell;
}

// The parent's record of a running cell; fd is the reading end of its pipe, which Reap closes.
struct sChild {
    pid_t pid;
    int fd;
    std::string row;
    std::chrono::steady_clock::time_point start;
};

// The child's line, or what ended it.
sCell Reap(const sChild& c, int status, const sLimits& limits)
{
    // Called once the child has ended, so reading runs to the end of the pipe and does not wait.
    // Nobody reads before that, so a child's line has to fit in the pipe's buffer, or its write
    // would block until the alarm.
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(c.fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    ::close(c.fd);
    // The first tab parts the two: "ok", a tab and "unchanged" give the verdict ok and the figure
    // unchanged. The line counts only from a child that exited by itself.
    const std::size_t tab = text.find('\t');
    if (tab != std::string::npos && WIFEXITED(status))
        return {c.row, "", text.substr(0, tab), text.substr(tab + 1)};
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGALRM || WTERMSIG(status) == SIGKILL))
        return {c.row, "", "WRONG", "over " + std::to_string(limits.seconds) + " s"};
    if (WIFSIGNALED(status))
        return {c.row, "", "WRONG", std::string("crashed: ") + strsignal(WTERMSIG(status))};
    // An exit without a line, as when the command itself ends the process.
    return {c.row, "", "WRONG", "ended with exit code " + std::to_string(WEXITSTATUS(status))};
}

} // namespace

// Meshes are appended to what the caller passes, and those read before a bad line stay there when
// this returns false.
bool ReadCorpus(const std::string& tsv, const std::string& folder, std::vector<sCorpusMesh>* meshes, std::string* why)
{
    std::ifstream in(tsv);
    if (!in) {
        *why = "cannot read " + tsv;
        return false;
    }
    std::string line;
    std::getline(in, line); // the heading
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        std::stringstream s(line);
        for (std::string c; std::getline(s, c, '\t');)
            cols.push_back(c);
        // An empty last column is not seen by getline, so a line that ends in a tab after five
        // columns is refused, as is a blank line.
        if (cols.size() != 6) {
            *why = "a line of " + tsv + " without six columns: " + line;
            return false;
        }
        // The file's name is built from the first column: cube in the folder m gives m/cube.stl. A
        // count that is no number reads as 0.
        meshes->push_back({cols[0], folder + "/" + cols[0] + ".stl", std::atoi(cols[3].c_str()), cols[5] == "yes"});
    }
    return true;
}

std::vector<sCell> RunMesh(const sCorpusMesh& corpusMesh, const std::vector<const sSweepRow*>& rows,
                           const sLimits& limits)
{
    // Filled as the children finish, so the order of the cells need not be that of the rows.
    std::vector<sCell> cells;
    CommandHarness::ClearModel();
    CTriangulation* mesh = new CTriangulation();
    {
        // The file goes into a scratch mesh, and the model's mesh takes a copy only after a
        // successful read.
        CTriangulation read(static_cast<TriHeader*>(nullptr));
        bool readable = false;
        std::string refusal;
        try {
            readable = VUZ::CTriangulationParser().ReadSTLFile(corpusMesh.path.c_str(), &read);
        } catch (const std::exception& e) {
            refusal = e.what(); // a file the reader refuses in words (a coordinate beyond range)
        } catch (...) {
            // thrown as no words: the file counts as one that cannot be read
        }
        if (!readable) {
            // A reader that gave its reason makes every row refused; one that failed without words
            // makes them WRONG.
            for (const sSweepRow* row : rows)
                cells.push_back(refusal.empty()
                                    ? sCell{row->id, corpusMesh.name, "WRONG", "the corpus file cannot be read"}
                                    : sCell{row->id, corpusMesh.name, "refused", "the reader: " + FirstWords(refusal)});
            CommandHarness::ClearModel();
            return cells;
        }
        mesh->Copy(read);
        // The children inherit this selection, and the Full check below relies on it as well.
        Selected(mesh);
    }
    sBaseline base;
    base.reference = vuz_test::ToIndexed(*mesh);
    base.facts = FactsOf(base.reference);
    base.alone = vuz_test::CheckSoundness(base.reference, true);
    {
        // The mesh beside its copies as the two-mesh rows make them.
        CTriangulation shifted(static_cast<TriHeader*>(nullptr));
        shifted.Copy(*mesh);
        // The same shift as for the kShiftedCopy input: a diagonal of 50 moves the copy by 5 along
        // x.
        for (int i = 0; i < shifted.GetNumPts(); ++i)
            shifted.set_Pts(i, shifted.get_Pts(i) + CPoint3f(float(0.1 * base.facts.diagonal), 0, 0));
        CTriangulation shrunk(static_cast<TriHeader*>(nullptr));
        shrunk.Copy(*mesh);
        const CPoint3f centre = P(base.facts.centre);
        for (int i = 0; i < shrunk.GetNumPts(); ++i)
            shrunk.set_Pts(i, centre + (shrunk.get_Pts(i) - centre) * 0.98f);
        base.withShifted = Union({mesh, &shifted});
        base.withShrunk = Union({mesh, &shrunk});
        const vuz_test::Soundness a = vuz_test::CheckSoundness(base.withShifted, true);
        const vuz_test::Soundness b = vuz_test::CheckSoundness(base.withShrunk, true);
        // Each count becomes the larger of the two cases, so one allowance serves both kinds of
        // row: 3 crossing pairs beside the shifted copy and 120 beside the shrunk one allow 120.
        base.withCopy = a;
        base.withCopy.nonManifoldEdges = std::max(a.nonManifoldEdges, b.nonManifoldEdges);
        base.withCopy.misorientedEdges = std::max(a.misorientedEdges, b.misorientedEdges);
        base.withCopy.duplicateFaces = std::max(a.duplicateFaces, b.duplicateFaces);
        base.withCopy.degenerateFaces = std::max(a.degenerateFaces, b.degenerateFaces);
        base.withCopy.selfIntersectingPairs = std::max(a.selfIntersectingPairs, b.selfIntersectingPairs);
    }
    // The scratch copies are gone by now, and the check sees the mesh alone.
    base.fullCheckClean = FullCheckFaults().empty();
    CommandHarness::ClearOutput();
    // Text still buffered at a fork is copied into the child and could be printed twice.
    std::fflush(nullptr);

    std::vector<sChild> running;
    std::size_t next = 0;
    while (next < rows.size() || !running.empty()) {
        // At least one slot, whatever the limit says: with none, no child would start and the
        // outer loop would not end. With two slots and five rows, the third starts when one of the
        // first two has ended.
        while (next < rows.size() && int(running.size()) < std::max(1, limits.jobs)) {
            const sSweepRow& row = *rows[next++];
            int fds[2];
            if (::pipe(fds) != 0) {
                cells.push_back({row.id, corpusMesh.name, "WRONG", "no pipe for the cell"});
                continue;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                // Worked out in the child, so that the memory mapped at its own fork is what
                // counts.
                const rlim_t most = CellAddressLimit(limits.megabytes);
                const rlimit memory{most, most};
                ::setrlimit(RLIMIT_AS, &memory);
                std::set_new_handler(&OutOfMemory);
                ::alarm(unsigned(limits.seconds));
                sCell c;
                // No exception may leave this block: the child holds a copy of the parent's stack
                // and would go on as a second parent.
                try {
                    c = Judge(row, *mesh, base);
                } catch (const std::bad_alloc&) {
                    c = {row.id, "", "WRONG", "ran out of memory"};
                } catch (...) {
                    c = {row.id, "", "WRONG", "threw out of the command table"};
                }
                // Overrides whatever Judge returned, since a verdict reached after a failed
                // allocation proves nothing.
                if (g_outOfMemory)
                    c = {row.id, "", "WRONG", "ran out of memory"};
                // The child sends its line and leaves by _exit, which runs no destructors or exit
                // handlers on its copy of the parent's state.
                const std::string text = c.verdict + "\t" + c.figure;
                (void)!::write(fds[1], text.data(), text.size());
                ::_exit(0);
            }
            ::close(fds[1]);
            // The parent has just closed its writing end, so children forked later do not inherit
            // it and Reap finds the end of the pipe.
            running.push_back({pid, fds[0], row.id, std::chrono::steady_clock::now()});
        }
        int status = 0;
        // Waits for whichever child ends first, so that a slow cell does not hold up the free
        // slots.
        const pid_t done = ::waitpid(-1, &status, 0);
        for (std::size_t i = 0; i < running.size(); ++i)
            if (running[i].pid == done) {
                sCell c = Reap(running[i], status, limits);
                c.mesh = corpusMesh.name;
                // From the fork to the reaping, so making the inputs and judging the result count
                // along with the command.
                c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - running[i].start).count();
                cells.push_back(c);
                running.erase(running.begin() + long(i));
                break;
            }
    }
    // Deletes the mesh made above, so that the next corpus mesh starts from an empty model.
    CommandHarness::ClearModel();
    return cells;
}

} // namespace sweep
