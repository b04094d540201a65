/*
 * Builds a coping from a die and its margin line: the part of the die above the line is cut out,
 * offset once for the cement gap and again for the wall, and the two surfaces are joined by a
 * skirt. ConstructCoping runs the stages, whose order matters because they pass data in the extra
 * point fields (normal p1, squared margin distance f1, offset f2, marks i1, i2 and i4) and in
 * triangle types, flags and status. A wax-up can replace the outer wall, held to a minimum
 * thickness. Inputs are held as free entities and changed in place; outputs belong to the
 * generator until taken.
 */
#include "VUZ/Support/Externals/Dental/CopingGenerator.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_Skirting.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Stitching.h"
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment_Splitter.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_InFrame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "VUZ/Support/Externals/Dental/Ballooning.h"
#include "VUZ/Support/Externals/Dental/CutTrisGenerator.h"
#include "VUZ/Support/Externals/Dental/DentalCollarGenerator.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace VUZ {

namespace {

constexpr CFrameSite kSite = VUZ_FRAME_SITE;

// Holds just for a pointer into this mesh's own point array; a point of a copy gives a meaningless
// index.
int PointIndex(const CTriangulation& tri, const CPoint3f* p) { return static_cast<int>(p - tri.get_Pts()); }

// A null argument is refused before the held input is touched; otherwise the given free entity,
// under the given name, replaces the held one.
template <class T>
void ReplaceHeld(Working<T>& held, Working<T> given, const char* function, const char* param, const char* name)
{
    if (!given)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, param, "Null Pointer");
    given->SetName(name);
    held = std::move(given);
}

// A free copy of the caller's entity, which stays as it is; null for none (refused by the setter).
template <class T>
Working<T> FreeCopy(const T* source)
{
    if (!source)
        return Working<T>(nullptr);
    Working<T> copy;
    copy->Copy(*source);
    return copy;
}

// The splitter floods from the first open side it meets: on a closed die that is none, and on a
// die with drop-outs it may be a hole above the margin. The coping sits on the part that the line
// encloses above it along +z, so the flags are set here from the die's own parts: every part cut
// off by the line (status 2) whose triangles lie higher on average than the line's own is inside.
// Where the splitter chose the same, the flags come out as it left them.
enum class eMarginSide { Found, NotDivided, NoneAbove };

// Floods the die across shared edges with the line's triangles as walls, which gives each part its
// mean height and shows whether it touches the line. The flags are written just for Found; the
// other results leave the splitter's flags as they were, and the callers then fall back on those.
eMarginSide FlagInsideOfMargin(CTriangulation& die)
{
    const int nt = die.GetNumTris();
    CTriangle* tris = die.get_Tris();
    struct sPart {
        double zSum = 0.0;
        int count = 0;
        bool bounded = false; // next to the line
    };
    // Line triangles keep -1 here, which later tells them apart from the triangles of a part.
    std::vector<int> partOf(static_cast<std::size_t>(nt), -1);
    std::vector<sPart> parts;
    std::vector<int> stack;
    double lineZ = 0.0;
    int lineCount = 0;
    for (int t = 0; t < nt; ++t) {
        if (tris[t].get_status() == 2) {
            lineZ += die.TrisCoM[t].z;
            ++lineCount;
            continue;
        }
        if (partOf[static_cast<std::size_t>(t)] >= 0)
            continue;
        const int id = static_cast<int>(parts.size());
        parts.emplace_back();
        partOf[static_cast<std::size_t>(t)] = id;
        stack.push_back(t);
        // An explicit stack takes the place of recursion, whose depth could reach the number of
        // triangles in a part.
        while (!stack.empty()) {
            const int k = stack.back();
            stack.pop_back();
            parts.back().zSum += die.TrisCoM[k].z;
            ++parts.back().count;
            for (const CTriangle* nb : {tris[k].get_t1(), tris[k].get_t2(), tris[k].get_t3()}) {
                // A side on an open edge has no neighbour.
                if (!nb)
                    continue;
                const int j = static_cast<int>(nb - tris);
                if (tris[j].get_status() == 2) {
                    parts.back().bounded = true;
                } else if (partOf[static_cast<std::size_t>(j)] < 0) {
                    partOf[static_cast<std::size_t>(j)] = id;
                    stack.push_back(j);
                }
            }
        }
    }
    int bounded = 0;
    for (const sPart& p : parts)
        bounded += p.bounded ? 1 : 0;
    // A line that separates something has a part on either side of it, so fewer than two touching
    // parts means it does not divide the surface.
    if (lineCount == 0 || bounded < 2)
        return eMarginSide::NotDivided;
    const double line = lineZ / lineCount;
    std::vector<char> inside(parts.size(), 0);
    bool any = false;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Heights are plain means over triangles, not weighted by area. With the line at 2.0, a
        // part at 5.0 is inside and one at -3.0 is outside; a loose piece that does not touch the
        // line is out at any height.
        inside[k] = parts[k].bounded && parts[k].zSum / parts[k].count > line ? 1 : 0;
        any = any || inside[k];
    }
    if (!any)
        return eMarginSide::NoneAbove;
    for (int t = 0; t < nt; ++t) {
        const int k = partOf[static_cast<std::size_t>(t)];
        // The line's own triangles are flagged along with the inside, so the extracted part
        // reaches to the line.
        tris[t].set_flag(k < 0 || inside[static_cast<std::size_t>(k)]);
    }
    return eMarginSide::Found;
}

// Whether the splitter's flood left any triangle unflagged: where the die's own parts do not show
// which side is inside, a side it chose is kept as it was.
bool SplitterFlooded(const CTriangulation& mesh)
{
    // Meaningful after FlagInsideOfMargin has returned something other than Found, because the
    // flags are then still the splitter's.
    for (int t = 0; t < mesh.GetNumTris(); ++t)
        if (!mesh.get_Tris(t).get_flag())
            return true;
    return false;
}

// The open loops of the part inside the margin: the margin's own and one for every hole in it.
int OpenLoops(const CTriangulation& part)
{
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    part.Extract.EdgePointsOrdered(&loops);
    return loops.Count();
}

} // namespace

// The entity holders are given null explicitly, since a default-built holder makes a new entity
// and the tests for a missing input would pass.
CCopingGenerator::CCopingGenerator()
    : m_CollarParams(), m_BalloonThickening(), m_bUseSmoothJoins(false), m_prepModel(nullptr), m_waxModel(nullptr),
      m_marginLine(nullptr), m_waxMarginLine(nullptr), m_innerSurface(nullptr), m_outerSurface(nullptr),
      m_waxOuterSurface(nullptr), m_copingModel(nullptr), m_limitingSurface(nullptr), m_iInnerSurfaceIndex(-1),
      m_iNumOfSubDivisions(10)
{
    SetCopingDefaultParams();
}

// Outputs not taken never reach the model.
CCopingGenerator::~CCopingGenerator() { DeleteOutputs(); }

void CCopingGenerator::DeleteOutputs()
{
    m_copingModel.Abandon();
    m_limitingSurface.Abandon();
}

void CCopingGenerator::SetCopingDefaultParams()
{
    VUZ_FRAME_BEGIN("VUZ::CCopingGenerator::SetCopingDefaultParams")
    m_fCementThickness = 0.075f;
    m_fCopingThickness = 0.5f;
    m_fCementFixedLand = 0.5f;
    m_fCopingFixedLand = 0.1f;
    m_fCementFixedDist = 0.015f;
    m_fCopingFixedDist = 0.2f;
    m_fWaxCollarAngle = 45.0f;
    m_fToolRadius = 0.44f;
    m_fBalloonExclusionRadius = 0.0f;
    m_iCollarSmoothingIterations = 0;
    m_iCollarSmoothingExpansion = 3;
    m_iCollarSmoothingExpDepth = 1;

    // The override is a debugging aid: off unless a setting names the file.
    const CZPK_String file = ReadIniString(IniKey::CopingParamsOverrideFile);
    if (file.Length() == 0)
        return;
    std::ifstream in(file.GetString());
    if (!in)
        return;
    // The file is a sequence of label and value pairs. The label is read but not compared, so the
    // position decides which parameter a value goes to.
    float* const order[6] = {&m_fCementThickness, &m_fCopingThickness, &m_fCementFixedLand,
                             &m_fCopingFixedLand, &m_fCementFixedDist, &m_fCopingFixedDist};
    for (float* target : order) {
        std::string label;
        float value = 0.0f;
        // The first missing, non-finite or negative value ends the reading and keeps what was set
        // before it: values 0.1 and -1 set the cement thickness to 0.1 and leave the coping
        // thickness at 0.5.
        if (!(in >> label >> value) || !std::isfinite(value) || value < 0.0f)
            break;
        *target = value;
    }
    m_bUseSmoothJoins = true;
    Output.Warning("Coping parameters overridden from %s", file.GetString());
    VUZ_FRAME_END
}

// An index of -1 at either end means no collar: ConstructCoping then smooths the join of skirt and
// outer wall instead.
void CCopingGenerator::SetCollarParams(float height, float width, int start, int end)
{
    m_CollarParams.collarHeight = height;
    m_CollarParams.collarWidth = width;
    m_CollarParams.marginStartIndex = start;
    m_CollarParams.marginEndIndex = end;
}

// Works on a copy because the conditioning smooths and re-flags the held die in place.
void CCopingGenerator::SetPrepModel(CTriangulation* pPrepModel) { SetPrepModel(FreeCopy<CTriangulation>(pPrepModel)); }

// Takes over the given entity without copying it, so the caller gives it up.
void CCopingGenerator::SetPrepModel(Working<CTriangulation> pPrepModel)
{
    InFrame<"VUZ::CCopingGenerator::SetPrepModel">(kSite, [&](const char* frame) {
        ReplaceHeld(m_prepModel, std::move(pPrepModel), frame, "pPrepModel", "prep_surface");
    });
}

void CCopingGenerator::SetWaxModel(CTriangulation* pWaxModel) { SetWaxModel(FreeCopy<CTriangulation>(pWaxModel)); }

void CCopingGenerator::SetWaxModel(Working<CTriangulation> pWaxModel)
{
    InFrame<"VUZ::CCopingGenerator::SetWaxModel">(kSite, [&](const char* frame) {
        ReplaceHeld(m_waxModel, std::move(pWaxModel), frame, "pWaxModel", "wax_surface");
    });
}

void CCopingGenerator::SetMarginLine(CPointSet* pMarginLine) { SetMarginLine(FreeCopy<CPointSet>(pMarginLine)); }

void CCopingGenerator::SetMarginLine(Working<CPointSet> pMarginLine)
{
    InFrame<"VUZ::CCopingGenerator::SetMarginLine">(kSite, [&](const char* frame) {
        ReplaceHeld(m_marginLine, std::move(pMarginLine), frame, "pMarginLine", "marginline");
    });
}

void CCopingGenerator::SetWaxMarginLine(CPointSet* pWaxMarginLine)
{
    SetWaxMarginLine(FreeCopy<CPointSet>(pWaxMarginLine));
}

void CCopingGenerator::SetWaxMarginLine(Working<CPointSet> pWaxMarginLine)
{
    InFrame<"VUZ::CCopingGenerator::SetWaxMarginLine">(kSite, [&](const char* frame) {
        ReplaceHeld(m_waxMarginLine, std::move(pWaxMarginLine), frame, "pWaxMarginLine", "waxmarginline");
    });
}

// Hands ownership to the caller; a released model is no longer abandoned by the destructor or by
// the next run.
CTriangulation* CCopingGenerator::GetCopingModel() { return m_copingModel.Release(); }

CPointSet* CCopingGenerator::GetLimitingSurface() { return m_limitingSurface.Release(); }

ModelEntity<CTriangulation> CCopingGenerator::TakeCopingModel()
{
    return ModelEntity<CTriangulation>(GetCopingModel());
}

ModelEntity<CPointSet> CCopingGenerator::TakeLimitingSurface() { return ModelEntity<CPointSet>(GetLimitingSurface()); }

// A missing die or margin line throws, while geometry that cannot be used comes back as a result
// code. The inputs stay held after the call.
eCopingResult CCopingGenerator::ConstructCoping()
{
    VUZ_FRAME_BEGIN("VUZ::CCopingGenerator::ConstructCoping")
    if (!m_prepModel)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "prep_surface", "Null Pointer");
    if (!m_marginLine)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "marginline", "Null Pointer");

    if (!ExtractConditionedPrep())
        return COPING_PREP_FAILED;

    CDiagnostics clock;
    m_innerSurface = Working<CTriangulation>();
    m_outerSurface = Working<CTriangulation>();

    // F carries the working surface through the stages: filled, ballooned, then offset twice in
    // place, with a copy taken after each offset.
    CTriangulation F(kFreeEntity);
    m_prepModel->Extract.FlaggedTriangles(&F);
    if (F.GetNumTris() == 0) {
        Output.Error("Failure to create coping base surface - no flagged triangles");
        return COPING_PREP_FAILED;
    }
    // A hole inside the margin would go through both walls of the coping.
    const int holes = OpenLoops(F) - 1;
    // The margin itself is one open loop, so three loops mean two holes.
    if (holes > 0) {
        Output.Error("The die has %d %s inside the margin line: fill the die's holes before making the coping", holes,
                     holes == 1 ? "hole" : "holes");
        return COPING_PREP_FAILED;
    }

    FillUndercuts(F);

    clock.ResetClock();
    // Comes after the undercuts are filled, which moves points, and before the ballooning and both
    // offsets, which read the distances.
    ComputeMarginDistances(F);
    clock.ShowClock("Time to compute closest points = ");

    Balloon(F);

    clock.ResetClock();
    // The second call offsets the already offset F, so the wall thickness is counted from the
    // inner surface. Far from the margin the defaults put the inner surface 0.075 and the outer
    // one 0.575 from the ballooned die. Both calls use the margin distances taken before the
    // first.
    bool built = BuildSurface(&F, m_fCementThickness, m_fCementFixedDist, m_fCementFixedLand, false);
    if (built)
        m_innerSurface->Copy(F);
    built = built && BuildSurface(&F, m_fCopingThickness, m_fCopingFixedDist, m_fCopingFixedLand, true);
    if (!built)
        return COPING_SURFACE_FAILED;
    m_outerSurface->Copy(F);
    clock.ShowClock("Time to build surfaces = ");

    // The types set here select the band for the smoothing and the undercut removal that follow.
    TypeMarginBand(*m_outerSurface);
    SmoothMarginBand(*m_outerSurface);
    RemoveUndercut(m_outerSurface.Get(), TRI_MARGIN_BAND);
    SmoothOuterSurface();

    // Outputs of an earlier run that were not taken go now.
    clock.ResetClock();
    DeleteOutputs();
    CPointSet edge(kFreeEntity);
    m_outerSurface->Extract.EdgePointsOrdered(&edge, true);
    // Without an open edge there is no margin for the skirt to close.
    if (!edge.GetHead())
        return COPING_SURFACE_FAILED;
    m_copingModel = ModelEntity<CTriangulation>();
    CSkirtTris().SkirtTriangulation(*m_innerSurface, *edge.GetHead(), m_copingModel.Get(), m_iNumOfSubDivisions);
    const int innerTris = m_innerSurface->GetNumTris();
    for (int t = 0; t < m_copingModel->GetNumTris(); ++t) {
        CTriangle& tri = m_copingModel->get_Tris(t);
        // Relies on the skirt routine placing the inner surface's triangles first. The inner wall
        // is a copy of an offset die and faces outwards, so its normals are turned towards the
        // cavity.
        if (t < innerTris) {
            tri.set_type(TRI_INNER);
            tri.SwitchNormal();
        } else {
            tri.set_type(TRI_SKIRT);
        }
    }
    // Taken before the outer part is appended, so the point count is the index of the first outer
    // point. CopyOuterPointsBack and CreateLimitingSurface depend on it.
    m_iInnerSurfaceIndex = m_copingModel->GetNumPts();

    Working<CTriangulation> T;
    Working<CPointSet> P;
    if (!m_waxModel) {
        AppendOuterPart(*m_outerSurface, T.Get());
    } else {
        if (!BuildWaxOuterSurface()) {
            // The model holds just the inner wall and skirt at this point, so it is dropped and
            // not left as an output.
            m_copingModel.Abandon();
            return COPING_WAX_FAILED;
        }
        AppendOuterPart(*m_waxOuterSurface, T.Get());
        EnsureMinWaxThickness(T.Get(), P.Get());
        // The minimum thickness is enforced on the extract T; this brings the moved points into
        // the coping itself.
        CopyOuterPointsBack(*T);
    }
    m_copingModel->Modify.UnifyNormals();
    clock.ShowClock("Time to create the final surfaces = ");

    // Done before any collar is added, so the limiting surface describes the outer wall without
    // it.
    CreateLimitingSurface(*T, P.Get());

    if (m_CollarParams.marginStartIndex == -1 || m_CollarParams.marginEndIndex == -1) {
        SmoothCollarArea(m_copingModel.Get(), m_iCollarSmoothingIterations, m_iCollarSmoothingExpansion,
                         m_iCollarSmoothingExpDepth);
    } else {
        AddDentalCollar(T.Get());
        CopyOuterPointsBack(*T);
    }
    return COPING_OK;
    VUZ_FRAME_END
}

void CCopingGenerator::FillUndercuts(CTriangulation& F)
{
    // Undercuts of the die seen from the open side are filled before anything is offset.
    F.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.01f);
    // The block-out looks for the rim along each marked point's smoothed normal, flattened. A normal
    // all but straight down (a flat face under an overhang) flattens to a vector too short to give a
    // direction: such a point is treated as one straight down, which has no rim to reach.
    F.Analyse.ComputeSmoothNormals(30, true, false);
    for (int i = 0; i < F.GetNumPts(); ++i) {
        CPointEx& x = F.get_Ptx(i);
        const CPoint3f flat(x.p1.x, x.p1.y, 0.0f);
        // Normalising a usable vector gives a length near 1, so a length of at most 0.5 marks one
        // too short to normalise. An exactly zero vector keeps its mark.
        if (x.i2 != 0 && !(flat.x == 0.0f && flat.y == 0.0f) && !(flat.GetNormalised().Mag() > 0.5f))
            x.i2 = 0;
    }
    F.Modify.RemoveReentrancy();
    // i2 holds the reentrancy marks now and the ballooned mark later (the CPointEx table): cleared,
    // no reentrant point reads as raised.
    const CPointExClaim marks(F, {PTX_I2}, "VUZ::CCopingGenerator::FillUndercuts");
    for (int i = 0; i < F.GetNumPts(); ++i)
        F.get_Ptx(i).i2 = 0;
}

void CCopingGenerator::ComputeMarginDistances(CTriangulation& F) const
{
    // f1 of each point: its squared distance to the margin line, read by the ballooning, the margin
    // band and the offsets (the CPointEx table).
    const CPointExClaim distances(F, {PTX_F1}, "VUZ::CCopingGenerator::ComputeMarginDistances");
    CPointSet M(kFreeEntity);
    M.Copy(*m_marginLine);
    // Distances are measured to the line's points, not to its segments, so the copy is filled
    // until points are at most 0.15 apart. The nearest point is then within 0.075 along the line:
    // a true distance of 1 reads as at most about 1.003.
    M.Modify.InFillMaxDistance(0.15f);
    // The conditioning has already refused a margin without points, so there is a section to read.
    const CPointSet_Section& line = *M.GetHead();
    CClosestPointVector search(line.get_Pts(), line.GetNumPts(), 0);
    int hint = -1;
    for (int i = 0; i < F.GetNumPts(); ++i) {
        const CPoint3f& p = F.get_Pts(i);
        // The hint carries the last match into the next search.
        const int k = search.FindClosestQuick(p, &hint);
        F.get_Ptx(i).f1 = static_cast<float>(DistanceSquared(p, line.get_Pts(k)));
    }
}

void CCopingGenerator::Balloon(CTriangulation& F) const
{
    CBallooning ballooning(&F, m_fToolRadius);
    ballooning.SetExclusionRadius(m_fBalloonExclusionRadius);
    // The include distance matters just when extra thickness is wanted; otherwise the ballooning
    // keeps its own setting.
    if (m_BalloonThickening.extraThickness != 0.0f)
        ballooning.SetIncludeDistance(m_BalloonThickening.includeDist);
    ballooning.Balloon();
}

void CCopingGenerator::TypeMarginBand(CTriangulation& outer)
{
    const CPointEx* ptx = outer.get_Ptx();
    for (int t = 0; t < outer.GetNumTris(); ++t) {
        CTriangle& tri = outer.get_Tris(t);
        bool band = false;
        // f1 is a squared distance, and 1 is its own square: one corner nearer than 1 to the
        // margin puts the triangle in the band. SurfaceOffset reaches full thickness at the same
        // distance.
        for (int c = 0; c < 3; ++c)
            band = band || ptx[PointIndex(outer, tri.get_pt(c))].f1 < 1.0f;
        tri.set_type(band ? TRI_MARGIN_BAND : TRI_OFF_MARGIN);
    }
}

void CCopingGenerator::SmoothMarginBand(CTriangulation& outer)
{
    const int n = outer.GetNumTris();
    std::vector<int> types(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) {
        CTriangle& tri = outer.get_Tris(t);
        types[static_cast<std::size_t>(t)] = tri.get_type();
        // Triangles outside the band are retyped as held for the smoothing. The real types come
        // back afterwards, because RemoveUndercut looks for the band by type next.
        if (tri.get_type() != TRI_MARGIN_BAND)
            tri.set_type(TRI_HELD);
    }
    outer.Modify.Smooth(5, false);
    for (int t = 0; t < n; ++t)
        outer.get_Tris(t).set_type(types[static_cast<std::size_t>(t)]);
}

// Appends the outer wall behind the inner wall and skirt and extracts it again as T. Going through
// the merged model keeps T's outer points in the model's order, on which the copy back relies.
void CCopingGenerator::AppendOuterPart(CTriangulation& outer, CTriangulation* T)
{
    outer.Modify.SetAllTypes(TRI_OUTER);
    m_copingModel->Merge.Ordered(outer, true);
    for (int t = 0; t < m_copingModel->GetNumTris(); ++t) {
        CTriangle& tri = m_copingModel->get_Tris(t);
        tri.set_flag(tri.get_type() == TRI_OUTER);
    }
    m_copingModel->Extract.FlaggedTriangles(T);
    // The flags were used just to pick out the outer part; the finished coping has them all set.
    m_copingModel->Modify.SetAllFlags(true);
}

void CCopingGenerator::CopyOuterPointsBack(const CTriangulation& T)
{
    const int n = m_copingModel->GetNumPts() - m_iInnerSurfaceIndex;
    // The outer points are the last n of both meshes, in the same order. With 250 points in the
    // coping, the first outer one at 150 and 120 points in T, n is 100 and T is read from 20.
    const int first = T.GetNumPts() - n;
    for (int k = 0; k < n; ++k)
        m_copingModel->set_Pts(m_iInnerSurfaceIndex + k, T.get_Pts(first + k));
}

// Offset for a squared margin distance s: fixedDist up to fixedLand, then a straight rise to
// thickness at distance 1. For the default wall (0.5, 0.2, 0.1), a distance of 0.55 gives 0.2 +
// 0.45 / 0.9 x 0.3 = 0.35.
float CCopingGenerator::SurfaceOffset(float s, float thickness, float fixedDist, float fixedLand)
{
    if (s >= 1.0f)
        return thickness;
    const double d = std::sqrt(static_cast<double>(s));
    // Here d is below 1 and above fixedLand, so the divisor 1 - fixedLand is positive.
    if (d > fixedLand)
        return static_cast<float>(fixedDist + (d - fixedLand) / (1.0 - fixedLand) * (thickness - fixedDist));
    return fixedDist;
}

void CCopingGenerator::PrepareMarginLine(CPointSet& line)
{
    // Closed so that the split runs right round the die without a gap between the last point and
    // the first.
    line.Modify.CloseProfile();
    line.Modify.MakeBasic();
}

void CCopingGenerator::PrepareForSplit(CTriangulation& mesh)
{
    mesh.Modify.MakeBasic();
    mesh.Modify.Smooth(1, false);
    mesh.Analyse.ComputeSmoothNormals(6, true, false);
    // The split leaves its marks in i1 and in the triangle status, so both are reset first; stale
    // values would be read as part of the new line.
    for (int i = 0; i < mesh.GetNumPts(); ++i)
        mesh.get_Ptx(i).i1 = 0;
    mesh.Modify.SetAllStatus(1);
}

bool CCopingGenerator::InitialisePrep()
{
    CDiagnostics clock;
    PrepareMarginLine(*m_marginLine);
    PrepareForSplit(*m_prepModel);
    clock.ShowClock("Time to initialise the prep = ");
    return true;
}

// Leaves the held die split, with the part inside the margin flagged, the cut smoothed and the
// normals recomputed. False means that no usable inside was found and the reason has been
// reported.
bool CCopingGenerator::ExtractConditionedPrep()
{
    CDiagnostics clock;
    CTriangulation& prep = *m_prepModel;
    // A margin without points splits nothing off; the split would pass and leave no margin to
    // measure against.
    if (m_marginLine->GetNumPts() == 0) {
        Output.Warning("Splitting the preperation surface failed");
        return false;
    }
    InitialisePrep();
    if (!CTriangulationSplitter().SplitSurface(&prep, m_marginLine.Get())) {
        Output.Warning("Splitting the preperation surface failed");
        return false;
    }
    switch (FlagInsideOfMargin(prep)) {
    case eMarginSide::Found: break;
    case eMarginSide::NotDivided:
        // The die's parts gave no answer, but if the splitter left some triangles unflagged it did
        // choose a side, and that choice is used.
        if (!SplitterFlooded(prep)) {
            Output.Error("The margin line does not divide the die in two: it must run round the die on its surface");
            return false;
        }
        break;
    case eMarginSide::NoneAbove:
        if (!SplitterFlooded(prep)) {
            Output.Error("The margin line has no part of the die above it");
            return false;
        }
        break;
    }
    clock.ShowClock("Time taken in ExtractConditionedPrep() = ");

    // In index order and in place: a neighbour treated earlier contributes its new position.
    for (int i = 0; i < prep.GetNumPts(); ++i) {
        // i1 was zeroed before the split, so a 1 marks a point that the split has set. The rest of
        // the die keeps its shape.
        if (prep.get_Ptx(i).i1 != 1)
            continue;
        const CPtsToPts_Element& nbrs = prep.PtsToPts[i];
        CPoint3d sum(prep.get_Pts(i));
        for (int k = 0; k < nbrs.Count(); ++k)
            sum += *nbrs[k];
        // The point counts as one of its own neighbours: four neighbours make a mean of five
        // positions, and a point without any stays where it is.
        prep.set_Pts(i, CPoint3f(sum / static_cast<double>(nbrs.Count() + 1)));
    }
    clock.ResetClock();
    // The normals give the direction of later steps and must follow the points just moved.
    prep.Analyse.ComputeSmoothNormals(6, false, true);
    clock.ShowClock("Time to smooth the normals = ");
    return true;
}

// Moves the points along their normals by the offset for their margin distance and, for the outer
// wall, lifts the ballooned area further with a blend around it. The mesh is changed in place, so
// a caller that needs the earlier surface must copy it first.
bool CCopingGenerator::BuildSurface(CTriangulation* tri, float thickness, float fixedDist, float fixedLand,
                                    bool thicken)
{
    // The margin distances and smooth normals travel in the extra point data.
    if (!tri || !tri->get_Ptx())
        return false;
    const CPointExClaim offsets(*tri, {PTX_F2, PTX_I2}, "VUZ::CCopingGenerator::BuildSurface");
    const int n = tri->GetNumPts();
    for (int i = 0; i < n; ++i) {
        CPointEx& x = tri->get_Ptx(i);
        const float o = SurfaceOffset(x.f1, thickness, fixedDist, fixedLand);
        // Kept for SmoothOuterSurface, which uses it as the least distance to the inner surface.
        // The second call overwrites the cement offset with the wall offset, the one needed there.
        x.f2 = o;
        tri->set_Pts(i, tri->get_Pts(i) + x.p1 * o);
    }

    const float e = m_BalloonThickening.extraThickness;
    if (!thicken || !(e > 0.0f))
        return true;
    std::vector<CPoint3f> raised;
    for (int i = 0; i < n; ++i) {
        CPointEx& x = tri->get_Ptx(i);
        if (x.i2 != 1)
            continue;
        if (x.f1 < m_BalloonThickening.marginIncludeDist) {
            // The position is stored before the lift, so the blend below measures distances on the
            // surface as it was for raised and surrounding points alike.
            raised.push_back(tri->get_Pts(i));
            tri->set_Pts(i, tri->get_Pts(i) + x.p1 * e);
        } else {
            // Unmarked, the point counts as surroundings in the next loop and can take part in the
            // blend.
            x.i2 = 0;
        }
    }
    if (raised.empty())
        return true;
    const float r = m_BalloonThickening.smoothDist;
    CClosestPointVector search(raised.data(), static_cast<int>(raised.size()), 0);
    int hint = -1;
    for (int i = 0; i < n; ++i) {
        const CPointEx& x = tri->get_Ptx(i);
        if (x.i2 == 1)
            continue;
        const CPoint3f& p = tri->get_Pts(i);
        const double d = PointDistance(p, raised[static_cast<std::size_t>(search.FindClosestQuick(p, &hint))]);
        // The lift fades linearly to zero at distance r: with e = 0.2 and r = 1, a point 0.25 away
        // moves by 0.15. As d is not negative, d < r also rules out a division by zero.
        if (d < r)
            tri->set_Pts(i, p + x.p1 * static_cast<float>(e * (r - d) / r));
    }
    return true;
}

// Fills hollows in the band of the given type. Each band point is compared with the segment
// between the nearest points of the band's two border lines and moved onto it when that lies
// outwards along the point's normal.
void CCopingGenerator::RemoveUndercut(CTriangulation* tri, int type)
{
    VUZ_FRAME_BEGIN("VUZ::CCopingGenerator::RemoveUndercut")
    if (!tri)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "tri", "Null Pointer");
    CDiagnostics clock;
    if (!tri->get_Ptx()) {
        tri->AllocPtx();
        tri->Analyse.ComputeSmoothNormals(30, true, false);
    }
    // Marks of an earlier call on another type would move points outside this band.
    const CPointExClaim band(*tri, {PTX_I4}, vuz_frame_name_);
    for (int i = 0; i < tri->GetNumPts(); ++i)
        tri->get_Ptx(i).i4 = 0;
    for (int t = 0; t < tri->GetNumTris(); ++t) {
        const CTriangle& tr = tri->get_Tris(t);
        if (tr.get_type() != type)
            continue;
        for (int c = 0; c < 3; ++c)
            tri->get_Ptx(PointIndex(*tri, tr.get_pt(c))).i4 = 1;
    }

    CLineSet bounds(kFreeEntity);
    tri->Debug.FindBoundingLinesFromTriangleType(type, &bounds, false);
    CZPK_ObjectList<CLineSet> polylines(1);
    bounds.Extract.PolyLines(&polylines, false);
    // A ring-shaped band has two borders. With any other number there is no pair to span a segment
    // between, and the points stay as they are.
    if (polylines.Count() != 2)
        return;

    std::vector<CPoint3f> line[2];
    for (int k = 0; k < 2; ++k) {
        const CLineSet& l = *polylines.GetAt(k);
        for (int s = 0; s < l.GetNumLines(); ++s)
            line[k].push_back(l.get_Lines(s).start);
    }
    CClosestPointVector searchA(line[0].data(), static_cast<int>(line[0].size()), 0);
    CClosestPointVector searchB(line[1].data(), static_cast<int>(line[1].size()), 0);
    int hintA = -1, hintB = -1;
    for (int i = 0; i < tri->GetNumPts(); ++i) {
        const CPointEx& x = tri->get_Ptx(i);
        if (x.i4 != 1)
            continue;
        const CPoint3f p = tri->get_Pts(i);
        const CPoint3f& a = line[0][static_cast<std::size_t>(searchA.FindClosestQuick(p, &hintA))];
        const CPoint3f& b = line[1][static_cast<std::size_t>(searchB.FindClosestQuick(p, &hintB))];
        CPoint3f q;
        CDistance::PointToLineSegSq(p, a, b, &q);
        const double nn = CVectorOps::Dot(x.p1, x.p1);
        // A positive product means that the segment lies on the outer side, so the step adds
        // material and does not take it away. A zero normal gives no side and the point is left.
        // Dividing by nn does not change the sign.
        if (nn > 0.0 && CVectorOps::Dot(q - p, x.p1) / nn > 0.0)
            tri->set_Pts(i, q);
    }
    polylines.Clear();
    clock.ShowClock("Done in:");
    VUZ_FRAME_END
}

// Smooths the outer wall while holding it at least the stored offset f2 from the inner surface:
// each pass averages neighbours, then pushes points that came too close back out along their
// normals.
bool CCopingGenerator::SmoothOuterSurface()
{
    CHaltUpdate halt;
    CTriangulation& O = *m_outerSurface;
    CTriangulation& I = *m_innerSurface;
    if (!O.get_Ptx()) {
        Output.Warning("No extended point data in CCopingGenerator::ConditionSurfaces");
        return false;
    }
    CDiagnostics clock;
    const int n = O.GetNumPts();
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    O.Extract.EdgePointsOrdered(&loops, true);
    std::vector<char> movable(static_cast<std::size_t>(n), 1);

    // The nearest inner triangle of each point, later followed by walking from the last one.
    std::vector<CTriangle*> nearest(static_cast<std::size_t>(n), nullptr);
    // Both surfaces are copies of the same F, so inner point i lies beneath outer point i and its
    // triangles are a good place to start the walk.
    for (int i = 0; i < n && i < I.GetNumPts(); ++i) {
        const CPoint3f p = O.get_Pts(i);
        const CPtsToTris_Element& tris = I.PtsToTris[i];
        double best = 1e9;
        CTriangle* found = nullptr;
        for (int k = 0; k < tris.Count(); ++k) {
            const double d = std::fabs(CDistance::PointToTriangle(p, *tris[k], nullptr, nullptr));
            if (d < best) {
                best = d;
                found = tris[k];
            }
        }
        if (found) {
            double sd = 1e9;
            // The closest triangle may lie outside the ring around the point, so the walk goes on
            // from the best one found there.
            found->RecurseToClosestTriangle(p, sd, best, found, false);
        }
        nearest[static_cast<std::size_t>(i)] = found;
    }

    std::vector<CPoint3f> start(static_cast<std::size_t>(n));
    for (int it = 0; it < 50; ++it) {
        // The edge moves freely for the first five passes, which evens it out, and is then fixed
        // for the skirt that will join it.
        if (it == 5 && loops.Count() > 0) {
            const CZPK_Array<int>& loop = loops[0].ptIndices;
            for (int k = 0; k < loop.Count(); ++k)
                movable[static_cast<std::size_t>(loop[k])] = 0;
        }
        // Averages are taken from this copy, so a pass does not depend on the order of the points.
        for (int i = 0; i < n; ++i)
            start[static_cast<std::size_t>(i)] = O.get_Pts(i);
        CPoint3f* pts = O.get_Pts();
        for (int i = 0; i < n; ++i) {
            if (!movable[static_cast<std::size_t>(i)])
                continue;
            const CPtsToPts_Element& row = O.PtsToPts[i];
            // A point without neighbours keeps its position.
            if (row.Count() == 0)
                continue;
            CPoint3d sum;
            // The neighbour entries point into the mesh's own point array, so the difference from
            // its start is the index into the copy.
            for (int k = 0; k < row.Count(); ++k)
                sum += start[static_cast<std::size_t>(row[k] - pts)];
            pts[i] = CPoint3f(sum / static_cast<double>(row.Count()));
        }
        // The last two of the 50 passes smooth without the push, which evens out the marks it
        // leaves.
        if (it > 47)
            continue;
        for (int i = 0; i < n; ++i) {
            // A reference, so the triangle reached in this pass is the starting point of the next
            // walk.
            CTriangle*& tri = nearest[static_cast<std::size_t>(i)];
            if (!movable[static_cast<std::size_t>(i)] || !tri)
                continue;
            double sd = 1e9, ad = 1e9;
            const CPoint3f p = pts[i];
            tri->RecurseToClosestTriangle(p, sd, ad, tri, false);
            const CPointEx& x = O.get_Ptx(i);
            // A point at 0.3 that needs 0.5 moves out by 0.2. One that has sunk 0.1 below the
            // surface has a signed distance of -0.1; its absolute distance is still too small, and
            // it moves by 0.6.
            if (x.f2 > ad)
                pts[i] = p + x.p1 * static_cast<float>(x.f2 - sd);
        }
    }
    // The points were written through the raw array, so cached data derived from them has to be
    // told.
    O.Cache.OnPtsModify();
    clock.ShowClock("Time to smooth the outer surface = ");
    return true;
}

// Smooths the seam between skirt and outer wall in a region that grows by depth with each round.
// The seam type is temporary: the original types are put back at the end.
void CCopingGenerator::SmoothCollarArea(CTriangulation* tri, int iterations, int expansions, int depth)
{
    const int n = tri->GetNumTris();
    std::vector<int> types(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t)
        types[static_cast<std::size_t>(t)] = tri->get_Tris(t).get_type();
    for (int i = 0; i < tri->GetNumPts(); ++i) {
        const CPtsToTris_Element& row = tri->PtsToTris[i];
        bool skirt = false, outer = false;
        for (int k = 0; k < row.Count(); ++k) {
            skirt = skirt || row[k]->get_type() == TRI_SKIRT;
            outer = outer || row[k]->get_type() == TRI_OUTER;
        }
        // The seam is noted in the status first. Changing the types here would hide skirt and
        // outer triangles from the points still to be checked.
        if (skirt && outer)
            for (int k = 0; k < row.Count(); ++k)
                row[k]->set_status(TRI_SKIRT_JOIN);
    }
    for (int t = 0; t < n; ++t) {
        CTriangle& tr = tri->get_Tris(t);
        if (tr.get_status() == TRI_SKIRT_JOIN)
            tr.set_type(TRI_SKIRT_JOIN);
    }
    for (int e = 0; e < expansions; ++e) {
        tri->Modify.ExpandTypeRegion(depth, TRI_SKIRT_JOIN, TRI_INNER);
        tri->Modify.SmoothByType(iterations, TRI_SKIRT_JOIN, true);
    }
    for (int t = 0; t < n; ++t)
        tri->get_Tris(t).set_type(types[static_cast<std::size_t>(t)]);
}

// The two indices count along the margin line as the conditioning left it. The collar goes into T,
// and the caller copies the outer points back into the coping.
bool CCopingGenerator::AddDentalCollar(CTriangulation* tri)
{
    CDentalCollarGenerator collar;
    collar.AddCollar(*m_marginLine, m_CollarParams.marginStartIndex, m_CollarParams.marginEndIndex,
                     m_CollarParams.collarHeight, m_CollarParams.collarWidth, tri);
    return true;
}

// Makes the outer wall from the wax-up: the part to keep is found with the wax margin line, or
// without one by stitching the wax-up with a band grown from the outer surface. It is then joined
// to the outer surface's open edge by a skirt.
bool CCopingGenerator::BuildWaxOuterSurface()
{
    if (!m_outerSurface || !m_waxModel) {
        Output.Warning("Required surfaces not present");
        return false;
    }
    CTriangulation W(kFreeEntity);
    CTriangulation& wax = *m_waxModel;
    CTriangulation& outer = *m_outerSurface;
    if (m_waxMarginLine) {
        PrepareMarginLine(*m_waxMarginLine);
        PrepareForSplit(wax);
        // The same choice of side as for the die: the parts decide, and the splitter's own side is
        // accepted where they cannot.
        if (!CTriangulationSplitter().SplitSurface(&wax, m_waxMarginLine.Get()) ||
            (FlagInsideOfMargin(wax) != eMarginSide::Found && !SplitterFlooded(wax))) {
            Output.Warning("Splitting the preperation surface failed");
            return false;
        }
        wax.Extract.FlaggedTriangles(&W);
    } else {
        // A quarter of the x and y extents together is the mean half-width of the box: 10 by 8
        // gives 4.5.
        const auto quarterSpan = [](CTriangulation& t) {
            const CPoint3f lo = t.GetMin(), hi = t.GetMax();
            return static_cast<float>(((hi.x - lo.x) + (hi.y - lo.y)) * 0.25);
        };
        const float a = quarterSpan(outer);
        const float b = quarterSpan(wax);
        // Half-widths of 4.5 and 5.5 give a step of 0.5.
        const float step = (a + b) / 20.0f;
        CTriangulation K(kFreeEntity);
        CCutTrisGenerator cut;
        // The angle goes on as given: the cut band takes it in radians.
        cut.CreateCutTris(&outer, m_fWaxCollarAngle, a, b, 0.07f, step, &K);
        CStitching stitching;
        // The cut of the wax-up by the band takes the join as it comes: the coping's later steps
        // build on it, and a refusal here would stop every coping whose band meets a fold.
        stitching.SetRefuseUnsound(false);
        if (stitching.StitchTriangulations(wax, K, STITCH_FIRST_EXTERNAL, &W, true, 0, 0) != STITCH_OK) {
            Output.Warning("Splitting the preperation surface failed");
            return false;
        }
    }

    CPointSet edge(kFreeEntity);
    outer.Extract.EdgePointsOrdered(&edge, true);
    if (!edge.GetHead()) {
        Output.Warning("Required surfaces not present");
        return false;
    }
    m_waxOuterSurface = Working<CTriangulation>();
    const CSkirtTris skirt;
    if (m_bUseSmoothJoins)
        skirt.SkirtTriangulationRadialCentresSmooth(W, *edge.GetHead(), CSkirtTris::SECTION_CENTRE,
                                                    m_waxOuterSurface.Get());
    else
        skirt.SkirtTriangulationRadialCentres(W, *edge.GetHead(), CSkirtTris::SECTION_CENTRE, m_waxOuterSurface.Get());

    CTriangulation& S = *m_waxOuterSurface;
    S.Modify.SetAllTypes(TRI_UNTYPED);
    // Triangles after W's own are the new skirt, which relies on the join placing W first. They
    // are typed just so that the smoothing can pick them; the types are cleared again because
    // AppendOuterPart sets its own.
    for (int t = W.GetNumTris(); t < S.GetNumTris(); ++t)
        S.get_Tris(t).set_type(TRI_SKIRT);
    S.Modify.SmoothByType(5, TRI_SKIRT, true);
    S.Modify.SetAllTypes(TRI_UNTYPED);
    return true;
}

// Pushes wax points lying beneath the outer surface up onto it, then smooths the result into its
// surroundings. P holds T's points in the same order, with signed distance, closest point and
// nearest outer triangle; CreateLimitingSurface reads it afterwards.
bool CCopingGenerator::EnsureMinWaxThickness(CTriangulation* T, CPointSet* P)
{
    CHaltUpdate halt;
    CTriangulation& outer = *m_outerSurface;
    T->Extract.Vertices(P);
    P->Analyse.ErrorFromTriangulation(outer);
    CPointSet_Section& s = *P->GetHead();
    const int n = T->GetNumPts();

    struct sPushed {
        int point;
        CTriangle* tri;
    };
    std::vector<sPushed> pushed;
    CPoint3f* pts = T->get_Pts();
    for (int k = 0; k < n; ++k) {
        const int ind = s.get_Ind(k);
        // A negative error means below the outer surface. Points on T's open edge are left alone,
        // so its rim keeps its shape.
        if (!(s.get_Err(k) < 0.0) || ind < 0 || ind >= outer.GetNumTris() || T->Analyse.IsPointOnEdge(k))
            continue;
        pts[k] = s.get_CPt(k);
        pushed.push_back({k, &outer.get_Tris(ind)});
    }

    std::vector<CPoint3f> means(pushed.size());
    // Pushed points slide over the outer surface towards the mean of their neighbours and are
    // projected back, which spreads them out without lifting them off.
    for (int it = 0; it < 10; ++it) {
        for (std::size_t j = 0; j < pushed.size(); ++j) {
            const CPtsToPts_Element& row = T->PtsToPts[pushed[j].point];
            CPoint3d sum;
            for (int k = 0; k < row.Count(); ++k)
                sum += *row[k];
            // The means are worked out before any point moves, so the order of the pushed points
            // does not matter.
            means[j] = row.Count() ? CPoint3f(sum / static_cast<double>(row.Count())) : pts[pushed[j].point];
        }
        for (std::size_t j = 0; j < pushed.size(); ++j) {
            double sd = 1e9, ad = 1e9;
            pushed[j].tri->RecurseToClosestTriangle(means[j], sd, ad, pushed[j].tri, false);
            CPoint3f c;
            CDistance::PointToTriangle(means[j], *pushed[j].tri, &c, nullptr);
            pts[pushed[j].point] = c;
            // Keeps the stored triangle in step with the moved point; the next loop starts its
            // walks from these indices.
            s.set_Ind(pushed[j].point, outer.Analyse.GetTriangleIndex(pushed[j].tri));
        }
    }

    // Smoothing the whole part can pull points below the outer surface again, so each of the four
    // rounds is followed by a new push.
    for (int it = 0; it < 4; ++it) {
        T->Cache.OnPtsModify();
        T->Modify.Smooth(1, true);
        for (int k = 0; k < n; ++k) {
            const int ind = s.get_Ind(k);
            if (ind < 0 || ind >= outer.GetNumTris())
                continue;
            CTriangle* best = &outer.get_Tris(ind);
            double sd = 1e9, ad = 1e9;
            best->RecurseToClosestTriangle(pts[k], sd, ad, best, false);
            // The side is decided again from the triangles around the closest one, and the result
            // replaces the distances found by the walk.
            const CTriangle* side = outer.Analyse.ComputeClosestTriangleToPointWithCorrectSign(pts[k], *best, &sd, &ad);
            if (sd < 0.0 && !T->Analyse.IsPointOnEdge(k)) {
                CPoint3f c;
                CDistance::PointToTriangle(pts[k], *side, &c, nullptr);
                pts[k] = c;
            }
        }
    }
    T->Cache.OnPtsModify();
    return true;
}

// Gives each outer point of the coping a limiting position and the index of a triangle. With a
// wax-up the positions lie on the outer surface and the indices refer to its triangles; without
// one both come from T.
bool CCopingGenerator::CreateLimitingSurface(const CTriangulation& T, CPointSet* P)
{
    m_limitingSurface.Abandon();
    m_limitingSurface = ModelEntity<CPointSet>();
    CPointSet& L = *m_limitingSurface;
    const int n = m_copingModel->GetNumPts() - m_iInnerSurfaceIndex;
    // First outer point in T, found as in CopyOuterPointsBack. Points before it keep the index -1.
    const int k0 = T.GetNumPts() - n;

    if (m_waxModel && m_waxOuterSurface) {
        Working<CTriangulation> W;
        // The smoothing runs on a copy, since T still goes to the collar step.
        W->Copy(T);
        W->Extract.Vertices(&L);
        L.CheckSpace(PTS_DATA_IND);
        CPointSet_Section& l = *L.GetHead();
        for (int k = 0; k < l.GetNumPts(); ++k)
            l.set_Ind(k, -1);
        CPointSet_Section& p = *P->GetHead();
        // Each pass puts the points at their closest positions on the outer surface, smooths them
        // and measures again, which spreads them evenly while keeping them near it.
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = k0; k < p.GetNumPts(); ++k)
                W->set_Pts(k, p.get_CPt(k));
            W->Modify.SmoothByType(30, TRI_OUTER, true);
            for (int k = k0; k < p.GetNumPts(); ++k)
                p.set_Pts(k, W->get_Pts(k));
            P->Analyse.ErrorFromTriangulation(*m_outerSurface);
        }
        for (int k = k0; k < p.GetNumPts(); ++k)
            W->set_Pts(k, p.get_CPt(k));
        for (int k = k0; k < p.GetNumPts(); ++k) {
            // Closest points are stored, not the smoothed ones, so the limiting positions lie on
            // the outer surface itself.
            l.set_Pts(k, p.get_CPt(k));
            l.set_Ind(k, p.get_Ind(k));
        }
        return true;
    }

    T.Extract.Vertices(&L);
    L.CheckSpace(PTS_DATA_IND);
    CPointSet_Section& l = *L.GetHead();
    for (int k = 0; k < l.GetNumPts(); ++k)
        l.set_Ind(k, -1);
    // The first triangle (in triangle order) that uses each outer point.
    for (int t = 0; t < T.GetNumTris(); ++t) {
        const CTriangle& tr = T.get_Tris(t);
        for (int c = 0; c < 3; ++c) {
            const int k = PointIndex(T, tr.get_pt(c));
            // The test for -1 keeps the first triangle found; a point that no triangle uses stays
            // at -1.
            if (k >= k0 && l.get_Ind(k) == -1)
                l.set_Ind(k, t);
        }
    }
    return true;
}

} // namespace VUZ
