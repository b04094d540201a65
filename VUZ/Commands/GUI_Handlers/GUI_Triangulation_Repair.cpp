// The triangulation commands: segmenting by plane, cylinder and clipping; clean-up, decimation
// and hole filling.
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation_Internal.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_Skirting.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHole.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_Stranded.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

namespace {
namespace tris_segment_repair {

constexpr const char* kRemoveRequest = "The triangulation(s) with the triangles to remove.";
constexpr const char* kHoleMeshRequest = "The triangulation from which to extract the edges.";

// The two parts of a cut, made in this order (default names first part, second part).
struct sParts {
    ModelEntity<CTriangulation> first;
    ModelEntity<CTriangulation> second;

    void TakeRenderType(const CTriangulation& source)
    {
        first->SetRenderType(source.GetRenderType());
        second->SetRenderType(source.GetRenderType());
    }
    void Drop()
    {
        first.DeleteEntity();
        second.DeleteEntity();
    }
};

// Every part that a cut of a whole mesh gives; the input stays. A cut that fails takes every part
// this command made out of the model again before its error is told, so nothing is left half made.
void SegmentEachByPlane(const char* description,
                        void (CTriangulation_Segment::*cut)(const CPlane3f&, CTriangulation*, CTriangulation*) const)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "The vector defining the plane about which to segment.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPlane3f plane = PlaneOf(*list.Vecs(0));
    std::vector<sParts> made;
    try {
        for (int i = 0; i < list.GetTrisListCount(); ++i) {
            const CTriangulation& mesh = *list.Tris(i);
            sParts& parts = made.emplace_back();
            (mesh.Segment.*cut)(plane, parts.first.Get(), parts.second.Get());
            parts.TakeRenderType(mesh);
        }
    } catch (...) {
        for (sParts& parts : made)
            parts.Drop();
        throw;
    }
}

// A mesh that a cut splits in two gives way to its parts; otherwise the parts go and it stays.
void ReplaceWhenSplit(CSelectionList& list, int i, sParts& parts, bool split)
{
    if (!split) {
        parts.Drop();
        return;
    }
    parts.TakeRenderType(*list.Tris(i));
    list.DestroyVerified(CSelectionList::Triangulation, i);
}

struct sMeshStep {
    const char* description;
    const char* request;
    const char* prompt = nullptr;        // a number asked once after the verification
    const char* vectorRequest = nullptr; // a second request of exactly one vector
};

// op(list, i, answer) on every verified triangulation in turn; false when the verification failed.
template <class Op>
bool ForEachMesh(const sMeshStep& step, Op op)
{
    return WalkVerifiedMeshes(
        step.description, step.request, CSelectionList::Vector, step.vectorRequest,
        [&step](const CSelectionList&) { return step.prompt ? Input.GetFloat(step.prompt) : 0.0f; }, op);
}

// One operation of the mesh's own families on every verified triangulation.
template <class Op>
bool EachMesh(const sMeshStep& step, Op op)
{
    return ForEachMesh(step, [&op](CSelectionList& list, int i, float answer) { op(*list.Tris(i), answer); });
}

// The triangles that the flagging marks go; a new default triangulation holds the rest and the
// mesh itself is destroyed. The new one is made once the flagging has taken its input, so that a
// refused value leaves no empty triangulation behind.
template <class Flag>
void RemoveFlagged(const sMeshStep& step, Flag flag)
{
    ForEachMesh(step, [&flag](CSelectionList& list, int i, float answer) {
        CTriangulation& mesh = *list.Tris(i);
        flag(list, mesh, answer);
        ModelEntity<CTriangulation> kept;
        mesh.Modify.FlipFlags();
        removal::UnflagStranded(mesh);
        // The copy brings the old mesh's render type; the new one keeps its own defaults.
        const ERenderType fresh = kept->GetRenderType();
        mesh.Extract.FlaggedTriangles(kept.Get());
        kept->SetRenderType(fresh);
        list.DestroyVerified(CSelectionList::Triangulation, i);
    });
}

double Distance(const CPoint3f& a, const CPoint3f& b)
{
    const double d[3] = {double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// A hole's rim: the centre of its points, each once (a closed loop repeats its first point at its
// end), and its reach, the distance of its farthest point from that centre.
struct sRim {
    CPoint3f centre;
    double reach = 0;
};

sRim RimOf(const CTriangulation& mesh, const CTriangulation_Extract::sOrderedEdge& loop)
{
    int n = loop.ptIndices.Count();
    if (n > 1 && loop.ptIndices[0] == loop.ptIndices[n - 1])
        --n;
    sRim rim;
    if (n < 1)
        return rim;
    double c[3] = {0, 0, 0};
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < 3; ++k)
            c[k] += mesh.get_Pts(loop.ptIndices[j]).v(k);
    rim.centre = CPoint3f(static_cast<float>(c[0] / n), static_cast<float>(c[1] / n), static_cast<float>(c[2] / n));
    for (int j = 0; j < n; ++j)
        rim.reach = std::max(rim.reach, Distance(mesh.get_Pts(loop.ptIndices[j]), rim.centre));
    return rim;
}

// The hole that a point names: the loop whose centre lies nearest to it, taken when the point lies
// within that loop's reach; -1 otherwise. The hole's own size is the measure, so a scan in metres
// and a part in millimetres pick alike, and a point beside a small hole does not fall to a large
// loop (a scan's outer edge) that happens to reach round it.
int HoleAt(const CTriangulation& mesh, const CZPK_Array<CTriangulation_Extract::sOrderedEdge>& loops,
           const CPoint3f& wanted)
{
    int best = -1;
    double nearest = 0;
    bool reached = false;
    for (int k = 0; k < loops.Count(); ++k) {
        const sRim rim = RimOf(mesh, loops[k]);
        const double d = Distance(wanted, rim.centre);
        if (best < 0 || d < nearest) {
            best = k;
            nearest = d;
            reached = d <= rim.reach;
        }
    }
    return reached ? best : -1;
}

std::array<float, 3> Key(const CPoint3f& p) { return {p.x, p.y, p.z}; }

std::set<std::array<float, 3>> PointsOf(const CPointSet& set)
{
    std::set<std::array<float, 3>> points;
    for (int s = 0; s < set.GetNumSec(); ++s) {
        const CPointSet_Section& section = set.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i)
            points.insert(Key(section.get_Pts(i)));
    }
    return points;
}

// The loops every point of which the set holds, in loop order.
std::vector<int> WholeLoopsIn(const CTriangulation& mesh, const CZPK_Array<CTriangulation_Extract::sOrderedEdge>& loops,
                              const std::set<std::array<float, 3>>& points)
{
    std::vector<int> whole;
    for (int k = 0; k < loops.Count(); ++k) {
        bool all = loops[k].ptIndices.Count() > 3;
        for (int j = 0; all && j < loops[k].ptIndices.Count(); ++j)
            all = points.count(Key(mesh.get_Pts(loops[k].ptIndices[j]))) > 0;
        if (all)
            whole.push_back(k);
    }
    return whole;
}

} // namespace tris_segment_repair
} // namespace

void GUI_Triangulation::SegmentByPlane()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentByPlane)
    tris_segment_repair::SegmentEachByPlane("This command will segment the triangulation about a user defined plane.",
                                            &CTriangulation_Segment::ByPlane);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentByPlaneAndClose()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentByPlaneAndClose)
    tris_segment_repair::SegmentEachByPlane(
        "This command will segment the triangulation about a user defined plane and then close the triangulation.",
        &CTriangulation_Segment::ByPlaneAndCloseOriented);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentByCylinder()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentByCylinder)
    using namespace tris_segment_repair;
    CSelectionList list("This command will segment the triangulation about the surface of a cylinder.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "The vector defining the cylinder about which to segment.",
                                  1);
    if (!list.VerifyRequestedEntities())
        return;
    const float radius = Input.GetFloat("Enter cylinder radius");
    const CVector& axis = *list.Vecs(0);
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        sParts parts;
        try {
            list.Tris(i)->Segment.ByCylinderBoundary(CPoint3f(axis.GetOrigin()), CPoint3f(axis.GetDirection()), radius,
                                                     parts.first.Get(), parts.second.Get());
        } catch (...) {
            parts.Drop(); // the mesh stays whole, with no empty parts beside it
            throw;
        }
        ReplaceWhenSplit(list, i, parts, parts.first->GetNumTris() > 0 && parts.second->GetNumTris() > 0);
    }
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentClipping(int type)
{
    TRIANGULATION_HANDLER_BEGIN(SegmentClipping)
    using namespace tris_segment_repair;
    const bool cutter = type == CTriangulation_Segment::ClipCutter;
    CSelectionList list("This command will segment the triangulation by the given clipping.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    if (cutter)
        list.SetMultipleEntityRequest(CSelectionList::PointSet, "The clipping to segment by.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    if (!cutter && !Viewport.GetSwitches().m_ClippingPlanes.GetState())
        return FailStep("Clipping planes are not active");
    if (cutter && list.Pts(0)->GetNumSec() != 1)
        return FailStep("Point set cutter can only have one section");
    const CViewport_Orientation& view = Viewport.GetOrientation();
    const double zoom = view.ZoomGetZoom();
    if (std::fabs(zoom) == 0.0)
        return FailStep("Zoom value is zero");
    // Closed only once the command is sure to run, so a refusal leaves the profile as it was.
    CPointSet* profile = cutter ? list.Pts(0) : nullptr;
    if (profile)
        profile->Modify.CloseProfile();
    const float size = static_cast<float>(0.5 / zoom);
    CPoint3f centre;
    view.GetCentrePoint(&centre);
    const CPoint3f vertical = view.GetNormalVertical();
    const CPoint3f horizontal = view.GetNormalHorizontal();
    for (int i = 0; i < list.GetTrisListCount(); ++i) {
        sParts parts;
        const bool clipped = list.Tris(i)->Segment.ByClipping(static_cast<CTriangulation_Segment::EClippingType>(type),
                                                              centre, vertical, horizontal, size, profile,
                                                              parts.first.Get(), parts.second.Get());
        if (!clipped)
            Output.Warning("Clipping plane doesn't intersect the input triangulation.");
        ReplaceWhenSplit(list, i, parts, clipped);
    }
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentClipHorizontal()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentClipHorizontal)
    SegmentClipping(CTriangulation_Segment::ClipHorizontal);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentClipVertical()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentClipVertical)
    SegmentClipping(CTriangulation_Segment::ClipVertical);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentClipCylindrical()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentClipCylindrical)
    SegmentClipping(CTriangulation_Segment::ClipCylindrical);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentClipCutter()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentClipCutter)
    SegmentClipping(CTriangulation_Segment::ClipCutter);
    VUZ_HANDLER_END
}

void GUI_Triangulation::MakeBasic()
{
    TRIANGULATION_HANDLER_BEGIN(MakeBasic)
    tris_segment_repair::EachMesh({"This command will free all of the extended information on the triangulation.",
                                   "The triangulation(s) to remove the extended information from."},
                                  [](CTriangulation& t, float) { t.Modify.MakeBasic(); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::HealTriangulation()
{
    TRIANGULATION_HANDLER_BEGIN(HealTriangulation)
    tris_segment_repair::EachMesh(
        {"This command will heal the triangulation by removing all issues mentioned in 'Check Consistency'",
         "The triangulation(s) to be healed."},
        [](CTriangulation& t, float) { t.Modify.Heal(); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SwitchNormals()
{
    TRIANGULATION_HANDLER_BEGIN(SwitchNormals)
    tris_segment_repair::EachMesh(
        {"This command will flip the direction of the normals of the triangles within the triangulation.",
         "The triangulation(s) in which the normals should be switched."},
        [](CTriangulation& t, float) { t.Modify.SwitchNormals(); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::UnifyNormals()
{
    TRIANGULATION_HANDLER_BEGIN(UnifyNormals)
    tris_segment_repair::EachMesh({"This command will unify the normals of the triangulation.",
                                   "The triangulation(s) in which the normals should be unified."},
                                  [](CTriangulation& t, float) {
                                      if (const int left = t.Modify.UnifyNormals())
                                          Output.ShowText("Pieces left as they were: %d (no way of turning them "
                                                          "keeps every edge running opposite ways in its two "
                                                          "triangles)",
                                                          left);
                                  });
    VUZ_HANDLER_END
}

void GUI_Triangulation::FlipFlags()
{
    TRIANGULATION_HANDLER_BEGIN(FlipFlags)
    tris_segment_repair::EachMesh({"This command will flip the flags of the triangulation.",
                                   "The triangulation(s) in which the flags should be flipped."},
                                  [](CTriangulation& t, float) { t.Modify.FlipFlags(); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::Subdivide()
{
    TRIANGULATION_HANDLER_BEGIN(Subdivide)
    tris_segment_repair::EachMesh(
        {"This command will subdivide the triangles that make up the triangulation.",
         "The triangulations to be subdivided."},
        [](CTriangulation& t, float) {
            // A sliver thinner than the coordinates' spacing has midpoints that single precision
            // puts on its long side or a corner.
            if (const int ruined = t.Modify.SubdivideTrianglesUnlessRuined(); ruined > 0) {
                const std::string words = "Cannot subdivide: " + std::to_string(ruined) +
                                          " triangles are too thin to split in single precision; their "
                                          "pieces would have no area or lie on one another. The "
                                          "triangulation was not changed.";
                FailStep(words.c_str());
            }
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::MoveVerticesOfTypeToStart()
{
    TRIANGULATION_HANDLER_BEGIN(MoveVerticesOfTypeToStart)
    tris_segment_repair::EachMesh(
        {"This command will move the vertices of the given type to the start of the triangulation.",
         "The triangulation(s) with the vertices to move."},
        [](CTriangulation& t, float) {
            Output.DebugOut("Number of Inner Vertices: %i", t.Modify.MoveVerticesOfTriangleTypeToStart(TRI_INNER));
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::RemoveLargeTris()
{
    TRIANGULATION_HANDLER_BEGIN(RemoveLargeTris)
    tris_segment_repair::EachMesh(
        {"This command will remove all triangles with an edge length longer than the given length from the "
         "triangulation.",
         "The triangulation(s) to remove the large triangles from.", "Enter max triangle edge length"},
        [](CTriangulation& t, float length) { t.Modify.RemoveLargeTriangles(length); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::RemoveReentrancy()
{
    TRIANGULATION_HANDLER_BEGIN(RemoveReentrancy)
    const bool ran = tris_segment_repair::EachMesh(
        {"This command will compute and remove all parts of the triangulation that are not accessible to a probe "
         "positioned in the z axis that can move in x,y and z.",
         tris_segment_repair::kRemoveRequest},
        [](CTriangulation& t, float) { t.Modify.RemoveReentrancy(); });
    if (ran)
        Viewport.RequestRedraw();
    VUZ_HANDLER_END
}

// The three removal commands have no frame: what they throw reaches the translator unchanged.
void GUI_Triangulation::RemoveLargeAspectRatioTriangles()
{
    tris_segment_repair::RemoveFlagged(
        {"This command will remove triangles with a large aspect ratio from the triangulation.",
         tris_segment_repair::kRemoveRequest, "Enter min angle (degrees)"},
        [](CSelectionList&, CTriangulation& t, float angle) { t.Modify.FlagLargeAspectRatioTriangles(angle); });
}

void GUI_Triangulation::RemoveEdgeTriangles()
{
    tris_segment_repair::RemoveFlagged(
        {"This command will remove triangles from the edge of the triangulation.", tris_segment_repair::kRemoveRequest},
        [](CSelectionList&, CTriangulation& t, float) { t.Modify.FlagEdgeTriangles(); });
}

void GUI_Triangulation::RemoveTrianglesOppositeVector()
{
    tris_segment_repair::RemoveFlagged(
        {"This command will remove triangles opposite a given vector from the triangulation.",
         tris_segment_repair::kRemoveRequest, nullptr, "The vector defining the triangles to remove."},
        [](CSelectionList& list, CTriangulation& t, float) {
            t.Modify.FlagTrianglesOppositeVector(CPoint3f(list.Vecs(0)->GetDirection()));
        });
}

void GUI_Triangulation::Decimate()
{
    TRIANGULATION_HANDLER_BEGIN(Decimate)
    struct sPercentage {
        std::string text;
        float value;
        bool number;
    };
    // The answer is kept as typed, so that a refusal can name it.
    auto ask = [](const CSelectionList&) {
        sPercentage p{Input.GetString("Please enter the Decimation percentage (1 - 99)").GetString(), 0.0f, false};
        p.value = static_cast<float>(std::atof(p.text.c_str()));
        const char* begin = p.text.c_str();
        char* end = nullptr;
        std::strtod(begin, &end);
        while (end && std::isspace(static_cast<unsigned char>(*end)))
            ++end;
        p.number = end && end != begin && *end == '\0';
        return p;
    };
    auto refuse = [](const std::string& why) {
        const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
        Output.ShowText("Cannot decimate the mesh: %s", why.c_str());
    };
    WalkVerifiedMeshes(
        "This command will decimate the triangulation by a given percentage.", "The triangulation(s) to decimate.",
        CSelectionList::Vector, nullptr, ask, [&refuse](CSelectionList& list, int i, const sPercentage& answer) {
            CTriangulation& t = *list.Tris(i);
            const float percentage = answer.value;
            const std::unique_ptr<CTriMesh> net(new CTriMesh());
            const int before = t.GetNumPts();
            // The mesh is built from the triangulation itself, which ConvertFrom only reads, so a
            // mesh the half-edge form cannot hold, or a refused decimation, leaves it as it was.
            // The step refuses what a copy of it would refuse and takes a triangulation's number
            // as making one would, so the names given later stay.
            (void)CParallelLinkListElement<CTriangulation>::m_current_number.fetch_add(1);
            t.CheckCopySource();
            if (!answer.number) {
                refuse("the percentage \"" + answer.text + "\" is not a number (1 - 99)");
                return;
            }
            if (!(percentage > 0.0f && percentage < 100.0f)) {
                refuse("the percentage " + answer.text + " is outside 1 - 99");
                return;
            }
            net->ConvertFrom(&t);
            const std::string fault = net->GetMeshnetFault();
            if (!fault.empty()) {
                refuse("the mesh is not one sound surface: " + fault);
                return;
            }
            CDiagnostics watch;
            const CTriMesh::sDecimationOutcome outcome = net->DecimationOfSaneMesh(percentage);
            const float seconds = watch.GetTime();
            if (!net->IsMeshnetSane()) {
                refuse("the decimation would break the surface (" + net->GetMeshnetFault() +
                       "); the mesh is left as it was");
                return;
            }
            if (outcome.asked > 0 && outcome.removed == 0) {
                refuse("no vertex can be removed without moving the surface off its shape, folding it, joining "
                       "it to itself or moving its boundary");
                return;
            }
            net->ConvertTo(&t);
            const int after = t.GetNumPts();
            if (after < before) {
                Output.ShowText("Time to decimate\t\t\t\t\t\t: %f seconds", seconds);
                Output.ShowText("Number of Vertexes before decimation\t: %d", before);
                Output.ShowText("Number of Vertexes after decimation\t: %d", after);
                if (outcome.removed < outcome.asked)
                    Output.ShowText("Only %d of the %d vertexes asked were removed: removing more would move the "
                                    "surface off its shape, fold it, join it to itself or move its boundary",
                                    outcome.removed, outcome.asked);
            }
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::FillHoles()
{
    TRIANGULATION_HANDLER_BEGIN(FillHoles)
    using namespace tris_segment_repair;
    CSelectionList list("");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, kHoleMeshRequest, 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Pointset corresponding to hole", 1);
    if (!list.VerifyRequestedEntities())
        return;
    CTriangulation& mesh = *list.Tris(0);
    const CPointSet& named = *list.Pts(0);
    if (named.GetNumPts() == 0) {
        // The set that Fill Small Holes leaves when it closed every hole.
        Output.ShowText("The point set names no hole: nothing to fill");
        return;
    }
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    mesh.Extract.EdgePointsOrdered(&loops, false, nullptr, false);
    const std::set<std::array<float, 3>> points = PointsOf(named);
    if (WholeLoopsIn(mesh, loops, points).size() < 2) {
        const int hole = HoleAt(mesh, loops, named.Extract.CentreOfMass());
        if (hole < 0)
            return FailStep("Could Not find Hole Edge corresponding to the Pointset input");
        if (!CTriangulationFillHole().FillHole(loops[hole], 4, 4, &mesh, false))
            return MarkStepFailed();
        return;
    }
    // A set that holds the whole rims of several holes (those Fill Small Holes left open) names
    // each of them: they are filled one at a time, each found again in the mesh the last fill left.
    const int named_holes = static_cast<int>(WholeLoopsIn(mesh, loops, points).size());
    int filled = 0, refused = 0;
    std::set<std::array<float, 3>> tried; // each hole by its first rim point
    CTriangulationFillHole filler;        // reads the mesh once for the checks of every hole
    for (int round = 0; round < named_holes; ++round) {
        if (round > 0) {
            loops.Reset();
            mesh.Extract.EdgePointsOrdered(&loops, false, nullptr, false);
        }
        int next = -1;
        for (const int k : WholeLoopsIn(mesh, loops, points))
            if (!tried.count(Key(mesh.get_Pts(loops[k].ptIndices[0])))) {
                next = k;
                break;
            }
        if (next < 0)
            break;
        tried.insert(Key(mesh.get_Pts(loops[next].ptIndices[0])));
        if (filler.FillHole(loops[next], 4, 4, &mesh, false))
            ++filled;
        else
            ++refused;
    }
    Output.ShowText("Holes named by the point set: %d, filled: %d, left open: %d", filled + refused, filled, refused);
    if (refused > 0)
        MarkStepFailed();
    VUZ_HANDLER_END
}

void GUI_Triangulation::FillSmallHoles()
{
    TRIANGULATION_HANDLER_BEGIN(FillSmallHoles)
    CSelectionList list("");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, tris_segment_repair::kHoleMeshRequest, 1);
    if (!list.VerifyRequestedEntities())
        return;
    ModelEntity<CPointSet> skipped;
    skipped->SetName("Holes Not Filled");
    list.Tris(0)->Modify.FillSmallHoles(skipped.Get());
    VUZ_HANDLER_END
}

} // namespace VUZ
