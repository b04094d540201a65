#include "DUD_UravadADA/HealTris.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_PatchCrossings.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Output.h"

namespace RuraraZuvoda {

using VUZ::CPointSet;
using VUZ::CTriangulation;

namespace {

// The index of the section whose point wins against all before it (first on a tie); -1 without
// points.
template <class Better>
int SectionHolding(const CPointSet& loops, double start, Better better)
{
    int found = -1;
    double best = start;
    for (int s = 0; s < loops.GetNumSec(); ++s) {
        const VUZ::CPointSet_Section& sec = loops.GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const double z = sec.get_Pts(i).z;
            if (better(z, best)) {
                best = z;
                found = s;
            }
        }
    }
    return found;
}

void RemoveIfFound(CPointSet* loops, int section)
{
    if (section >= 0)
        loops->Modify.RemoveSection(section);
}

// Whether a loop passes a point twice besides its closing repeat: a pinched hole, two holes that
// touch at a corner.
bool AnyLoopPinched(const VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge>& loops)
{
    for (int j = 0; j < loops.Count(); ++j) {
        const VUZ::CZPK_Array<int>& ids = loops[j].ptIndices;
        int n = ids.Count();
        if (n > 1 && ids[0] == ids[n - 1])
            --n;
        std::vector<int> sorted;
        for (int i = 0; i < n; ++i)
            sorted.push_back(ids[i]);
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return true;
    }
    return false;
}

// The working mesh's open-edge loops, one section each (closing point kept). A loop that passes
// a point twice is taken apart into its simple loops, each of which a flat patch can close; a
// patch over the whole pinched loop would run across the pinch.
void OpenLoops(const CTriangulation& mesh, CPointSet* out)
{
    VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge> records;
    mesh.Extract.EdgePointsOrdered(&records, false, nullptr, false);
    if (!AnyLoopPinched(records)) {
        mesh.Extract.EdgePointsOrdered(out, false);
        return;
    }
    VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge> simple;
    mesh.Extract.EdgePointsOrdered(&simple, false, nullptr, true);
    out->Reset();
    const VUZ::CPoint3f* pts = mesh.get_Pts();
    for (int j = 0; j < simple.Count(); ++j) {
        const VUZ::CZPK_Array<int>& ids = simple[j].ptIndices;
        auto* section = new VUZ::CPointSet_Section(ids.Count(), VUZ::PTS_DATA_PTS, out, nullptr);
        for (int i = 0; i < ids.Count(); ++i)
            section->set_Pts(i, pts[ids[i]]);
    }
}

// How a flat patch over one of the mesh's loops would break the mesh, as hole filling tests its
// patches: its corners are the mesh's points at their positions, any other a new point.
struct sPatchBreaks {
    bool crosses = false;  // passes through the mesh
    bool overuses = false; // gives an edge a third triangle, doubles a triangle or has no area
};

sPatchBreaks BreaksOf(const CTriangulation& mesh, const CTriangulation& patch)
{
    using Key = std::array<float, 3>;
    std::map<Key, int> index;
    for (int i = 0; i < patch.GetNumPts(); ++i)
        index.emplace(Key{patch.get_Pts(i).x, patch.get_Pts(i).y, patch.get_Pts(i).z}, -1);
    for (int i = 0; i < mesh.GetNumPts(); ++i) {
        const auto it = index.find(Key{mesh.get_Pts(i).x, mesh.get_Pts(i).y, mesh.get_Pts(i).z});
        if (it != index.end() && it->second < 0)
            it->second = i;
    }
    std::vector<VUZ::patch_crossings::Corners> corners;
    std::vector<VUZ::CPoint3f> extra;
    for (int t = 0; t < patch.GetNumTris(); ++t) {
        VUZ::patch_crossings::Corners c{};
        for (int k = 0; k < 3; ++k) {
            const VUZ::CPoint3f& p = *patch.get_Tris(t).get_pt(k);
            int& at = index[Key{p.x, p.y, p.z}];
            if (at < 0) {
                at = mesh.GetNumPts() + static_cast<int>(extra.size());
                extra.push_back(p);
            }
            c[k] = at;
        }
        corners.push_back(c);
    }
    const auto any = [](const std::vector<char>& v) { return std::find(v.begin(), v.end(), 1) != v.end(); };
    const VUZ::patch_crossings::CMeshIndex read(mesh); // one reading of the mesh for both checks
    return {any(VUZ::patch_crossings::Crossing(read, mesh, corners, extra)),
            any(VUZ::patch_crossings::Overused(read, mesh, corners, extra))};
}

} // namespace

// ---- shared layout ----

CMeshRepair::CMeshRepair(EIgnoreLoop policy, CTriangulation* mesh, bool keep)
    : m_ePolicy(keep ? policy : eIgnoreNoLoop), m_Working(VUZ::kFreeEntity), m_pMesh(keep ? mesh : nullptr)
{
    if (mesh)
        m_Working.Copy(*mesh);
}

CMeshRepair::CMeshRepair(const CMeshRepair& other)
    : m_ePolicy(other.m_ePolicy), m_Working(VUZ::kFreeEntity), m_pMesh(other.m_pMesh)
{
    if (other.m_Working.GetNumTris() > 0)
        m_Working.Copy(other.m_Working);
}

CMeshRepair& CMeshRepair::operator=(const CMeshRepair& other)
{
    if (&other == this)
        return *this;
    m_ePolicy = other.m_ePolicy;
    if (other.m_Working.GetNumTris() > 0)
        m_Working.Copy(other.m_Working);
    else
        m_Working.Reset();
    m_pMesh = other.m_pMesh;
    return *this;
}

CMeshRepair::~CMeshRepair() = default;

// ---- healing ----

CHealTris::CHealTris(EIgnoreLoop policy, CTriangulation* mesh) : CMeshRepair(policy, mesh, true) {}

void CHealTris::PerformHealing()
{
    if (!m_pMesh)
        return;
    m_Working.Modify.Heal();
    m_Working.Modify.FillSmallHoles(nullptr);
    CPointSet loops(VUZ::kFreeEntity);
    if (m_Working.Analyse.ComputeNumberOfOpenEdges() > 0)
        OpenLoops(m_Working, &loops);
    const int count = loops.GetNumSec();
    if (count > 0 && !(count == 1 && m_ePolicy == eIgnoreNoLoop)) {
        switch (m_ePolicy) {
        case eIgnoreLoopWithMostPoints: RemoveSectionWithMostPoints(&loops); break;
        case eIgnoreLoopWithMinZ: RemoveSectionWithMinZ(&loops); break;
        case eIgnoreLoopWithMaxZ: RemoveSectionWithMaxZ(&loops); break;
        default: break;
        }
        HealFill(loops);
    }
    m_pMesh->Copy(m_Working);
}

void CHealTris::RemoveSectionWithMostPoints(CPointSet* loops)
{
    int found = -1;
    for (int s = 0; s < loops->GetNumSec(); ++s)
        if (found < 0 || loops->GetSection(s).GetNumPts() > loops->GetSection(found).GetNumPts())
            found = s;
    RemoveIfFound(loops, found);
}

void CHealTris::RemoveSectionWithMinZ(CPointSet* loops)
{
    RemoveIfFound(loops, SectionHolding(*loops, 1e9, [](double z, double best) { return z < best; }));
}

void CHealTris::RemoveSectionWithMaxZ(CPointSet* loops)
{
    RemoveIfFound(loops, SectionHolding(*loops, -1e9, [](double z, double best) { return z > best; }));
}

void CHealTris::HealFill(const CPointSet& loops)
{
    if (loops.GetNumSec() == 0)
        return;
    int filled = 0, crossing = 0;
    for (int s = 0; s < loops.GetNumSec(); ++s) {
        const VUZ::CPointSet_Section& loop = loops.GetSection(s);
        VUZ::CTriMesh flat(VUZ::kFreeEntity);
        if (loop.GetNumPts() < 3 || !flat.Triangulate2D(loop.GetNumPts(), loop.get_Pts(), nullptr, true))
            continue;
        CTriangulation patch(VUZ::kFreeEntity);
        flat.ConvertTo(&patch);
        VUZ::CTriangleCheckerResults check;
        patch.Analyse.CheckIntegrity(&check);
        if (!check.GetCheckStatus() || patch.GetNumTris() == 0)
            continue;
        // A patch that would put a third triangle on an edge (a chord of the loop that the mesh
        // already has) is dropped like one that fails the check: the hole stays open. So is one
        // that would pass through the surface.
        const sPatchBreaks breaks = BreaksOf(m_Working, patch);
        if (breaks.overuses)
            continue;
        if (breaks.crosses) {
            ++crossing;
            continue;
        }
        m_Working.Merge.Ordered(patch, true);
        m_Working.Modify.UnifyNormals();
        ++filled;
    }
    VUZ::Output.ShowText("Holes besides the one kept open: %d, filled: %d, left open: %d (%d whose patch would cross "
                         "the surface)",
                         loops.GetNumSec(), filled, loops.GetNumSec() - filled, crossing);
}

// ---- fixed results ----

CHoleFill::CHoleFill(EIgnoreLoop policy, CTriangulation* mesh) : CMeshRepair(policy, mesh, false) {}

void CHoleFill::PerformHoleFill() {}

CFixReport::CFixReport() = default;
CFixReport::CFixReport(const CFixReport& other) = default;
CFixReport& CFixReport::operator=(const CFixReport& other) = default;
CFixReport::~CFixReport() = default;

VUZ::CZPK_String CFixReport::Report() const { return VUZ::CZPK_String("report is empty"); }
bool CFixReport::Result() const { return false; }

CModelFix::CModelFix(EModelType, CTriangulation*) {}
CModelFix::CModelFix(const CModelFix& other) = default;
CModelFix& CModelFix::operator=(const CModelFix& other) = default;
CModelFix::~CModelFix() = default;

CFixReport& CModelFix::Report() { return m_Report; }
bool CModelFix::FixModel() { return false; }
bool CModelFix::IsFixRequired() { return false; }

} // namespace RuraraZuvoda
