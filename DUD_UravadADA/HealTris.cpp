#include "DUD_UravadADA/HealTris.h"

#include "DUD_UravadADA/WorkingEntity.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"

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

} // namespace

// ---- shared layout ----

CMeshRepair::CMeshRepair(EIgnoreLoop policy, CTriangulation* mesh, bool keep)
    : m_ePolicy(keep ? policy : eIgnoreNoLoop), m_Working(Unlisted<CTriangulation>),
      m_pMesh(keep ? mesh : nullptr)
{
    if (mesh)
        m_Working.Copy(*mesh);
}

CMeshRepair::CMeshRepair(const CMeshRepair& other)
    : m_ePolicy(other.m_ePolicy), m_Working(Unlisted<CTriangulation>), m_pMesh(other.m_pMesh)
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
    CPointSet loops(Unlisted<CPointSet>);
    if (m_Working.Analyse.ComputeNumberOfOpenEdges() > 0)
        m_Working.Extract.EdgePointsOrdered(&loops, false);
    const int count = loops.GetNumSec();
    if (count > 0 && !(count == 1 && m_ePolicy == eIgnoreNoLoop)) {
        switch (m_ePolicy) {
        case eIgnoreLoopWithMostPoints:
            RemoveSectionWithMostPoints(&loops);
            break;
        case eIgnoreLoopWithMinZ:
            RemoveSectionWithMinZ(&loops);
            break;
        case eIgnoreLoopWithMaxZ:
            RemoveSectionWithMaxZ(&loops);
            break;
        default:
            break;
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
    for (int s = 0; s < loops.GetNumSec(); ++s) {
        const VUZ::CPointSet_Section& loop = loops.GetSection(s);
        VUZ::CTriMesh flat(Unlisted<VUZ::CTriMesh>);
        if (loop.GetNumPts() < 3 || !flat.Triangulate2D(loop.GetNumPts(), loop.get_Pts(), nullptr, true))
            continue;
        CTriangulation patch(Unlisted<CTriangulation>);
        flat.ConvertTo(&patch);
        VUZ::CTriangleCheckerResults check;
        patch.Analyse.CheckIntegrity(&check);
        if (!check.GetCheckStatus() || patch.GetNumTris() == 0)
            continue;
        m_Working.Merge.Ordered(patch, true);
        m_Working.Modify.UnifyNormals();
    }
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
