// The point-set commands: registration, extraction of subsets, box corners and extreme points.
// The other command groups are in the GUI_PointSet_*.cpp files beside this one.
#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/GUI_PointSet_Internal.h"
#include "VUZ/Commands/GUI_Handlers/Placement.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

namespace {

// The pair distance that admits every pair to a registration's fit.
constexpr double kAnyDistance = 1e9;

// The motion a registration applied, as a new model transform of one matrix.
void KeepMotion(const CMatrix4& motion)
{
    // ModelEntity puts the transform into the model as it is built, so callers reach this point
    // only when they want a motion kept. The matrix is handed over by address and must already
    // hold the finished motion.
    ModelEntity<CTransform> kept;
    kept->AddTransform(&motion);
}

// The registrations onto a curve, a surface or a triangulation: the master is requested first,
// then the point set; the rounds are asked once.
template <class Register>
void RegisterRounds(const char* description, CSelectionList::EntityType masterKind, const char* masterRequest,
                    Register registerOnto)
{
    CSelectionList list(description);
    // The master is never a point set here, so it has its own list and the set to move is Pts(0).
    // In the two handlers whose master is also a point set, the moved set is Pts(1) instead.
    list.SetMultipleEntityRequest(masterKind, masterRequest, 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be registered.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    // The rounds are read only after the selection is verified, so a selection that is refused
    // ends the command without this prompt.
    const int rounds = Input.GetInt(kIterationsPrompt);
    CMatrix4 motion;
    // The callback picks the master out of the list itself, because only the calling handler knows
    // whether it is in Crvs, Srfs or Tris. It must fill motion, as the next step stores that
    // matrix.
    registerOnto(list, *list.Pts(0), rounds, &motion);
    KeepMotion(motion);
}

// Holds what differs between the one-result-per-source extractions. The handlers fill it with a
// braced list, so the order of the fields is part of its use: inserting or swapping the text
// fields would still compile but show the wrong text.
struct sExtraction {
    const char* description;
    const char* request;
    const char* prompt; // an integer asked once before the first source; null: none
    // Passed to SetDisplay together with the source once the extraction has run.
    EDisplay display;
};

// One new point set per verified source, in the selection's order. The result exists before the
// operation runs, so a refused operation leaves it (empty) in the model. skip(source, value) drops a
// source with the warning "Point set has to few points".
template <class Extract, class Skip>
void ExtractFromEach(const sExtraction& how, Extract extract, Skip skip)
{
    CSelectionList list(how.description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, how.request, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // One value serves every source of the selection. Without a prompt it is 0, and the extract
    // callbacks of those commands leave the parameter unnamed.
    const int value = how.prompt ? Input.GetInt(how.prompt) : 0;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CPointSet& source = *list.Pts(i);
        // The test comes before the result is created, so a skipped source leaves no empty point
        // set behind, and the loop goes on with the next source.
        if (skip(source, value)) {
            Output.Warning("Point set has to few points");
            continue;
        }
        ModelEntity<CPointSet> result;
        // The callback gets a pointer to the new, still empty set and fills it in place. The
        // source is passed as a non-const reference, since the callbacks take it that way.
        extract(source, value, result.Get());
        SetDisplay(*result, source, how.display);
    }
}

// The form for commands that accept every source. It supplies a skip that always answers false, so
// the warning in the full version is never reached from here.
template <class Extract>
void ExtractFromEach(const sExtraction& how, Extract extract)
{
    ExtractFromEach(how, extract, [](const CPointSet&, int) { return false; });
}

// The point of each source farthest along the direction as a one-point set; a point at exactly
// the origin stands for none and leaves nothing.
void ExtractExtreme(const char* description, const char* request, const CPoint3f& direction)
{
    // ForEachVerified takes over the request and the loop over the selection, so this callback
    // deals with one source at a time, and returning from it ends the work for that source only.
    ForEachVerified<CPointSet>(description, request, [&direction](CPointSet& source) {
        const CPoint3f farthest = source.Analyse.ComputeFarthestPointAlongDirection(direction);
        // The comparison is exact and needs all three coordinates to be zero: (0, 0, 0) is
        // dropped, while (0, 0, 0.001) is kept. It stands before the ModelEntity so that a dropped
        // source adds nothing to the model.
        if (farthest.x == 0.0f && farthest.y == 0.0f && farthest.z == 0.0f)
            return;
        ModelEntity<CPointSet> result(farthest);
        // The size follows the source, but the type is fixed to points, because a single point has
        // no line to draw even when the source is shown as polylines.
        result->SetRenderSize(static_cast<float>(source.GetRenderSize()));
        result->SetRenderType(RENDER_POINTS);
    });
}

} // namespace

// The header only declares the destructor, so its one definition is generated here rather than in
// each file that includes the header.
GUI_PointSet::~GUI_PointSet() = default;

// ---- registration ----

void GUI_PointSet::RegisterToCPoints()
{
    POINTSET_HANDLER_BEGIN(RegisterToCPoints)
    CSelectionList list("This command will align a point set to the master point set.");
    // Both requests are for point sets, so their order alone tells the two apart: the first
    // becomes Pts(0), the master, and the second Pts(1), the set that moves. Swapping the requests
    // would move the wrong one.
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Master point set.", 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be registered.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPointSet& master = *list.Pts(0);
    CPointSet& moved = *list.Pts(1);
    // The counts must match exactly: 500 points against 499 end the command here, before the fit
    // has touched the moved set and before any transform is created.
    if (moved.GetNumPts() != master.GetNumPts())
        return FailStep("The number of points differs between point sets");
    CMatrix4 motion;
    // The fit's own warning tells the user why it failed.
    if (moved.Modify.RegisterToCPoints(master, &motion))
        KeepMotion(motion);
    else
        Output.DebugOut("Registration failed");
    VUZ_HANDLER_END
}

// Unlike RegisterToCPoints, this does not compare the point counts, so sets of different sizes can
// be aligned. It asks for a number of rounds and a proximity tolerance instead.
void GUI_PointSet::RegisterToPoints()
{
    POINTSET_HANDLER_BEGIN(RegisterToPoints)
    CSelectionList list("This command will align a point set to the master point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Master point set.", 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be registered.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    // The two values are read in this order, rounds first and tolerance second, and scripted input
    // has to supply them in the same order.
    const int rounds = Input.GetInt(kIterationsPrompt);
    const float tolerance = Input.GetFloat("Please enter the required proximity tolerance");
    CMatrix4 motion;
    // Pts(1) is the set being moved and Pts(0) the master it is moved onto. The fit writes the
    // motion into the matrix, which KeepMotion then stores.
    list.Pts(1)->Modify.RegisterToPoints(*list.Pts(0), rounds, &motion, tolerance);
    KeepMotion(motion);
    VUZ_HANDLER_END
}

void GUI_PointSet::RegisterToCurve()
{
    POINTSET_HANDLER_BEGIN(RegisterToCurve)
    RegisterRounds("This command will align a point set to the master NURBS curve.", CSelectionList::NURBS_Curve,
                   "Master NURBS curve.", [](const CSelectionList& list, CPointSet& moved, int rounds, CMatrix4* m) {
                       // The user is not asked for a tolerance here. The fixed distance of 1e9
                       // stands in its place, so points far from the curve at the start still take
                       // part in the fit.
                       moved.Modify.RegisterToCurve(*list.Crvs(0), rounds, m, kAnyDistance);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::RegisterToSurface()
{
    POINTSET_HANDLER_BEGIN(RegisterToSurface)
    RegisterRounds("This command will align a point set to the master NURBS surface.", CSelectionList::NURBS_Surface,
                   "Master NURBS surface.", [](const CSelectionList& list, CPointSet& moved, int rounds, CMatrix4* m) {
                       // The master surface is read from Srfs(0), matching the kind passed to
                       // RegisterRounds. The kind and the accessor must be changed together.
                       moved.Modify.RegisterToSurface(*list.Srfs(0), rounds, m, kAnyDistance);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::RegisterToTriangulation()
{
    POINTSET_HANDLER_BEGIN(RegisterToTriangulation)
    RegisterRounds("This command will align a point set to the master triangulation.", CSelectionList::Triangulation,
                   "Master triangulation.", [](const CSelectionList& list, CPointSet& moved, int rounds, CMatrix4* m) {
                       // The triangulation is only the target of the fit; the point set passed in
                       // as moved is the one whose Modify operation runs.
                       moved.Modify.RegisterToTriangulation(*list.Tris(0), rounds, m, kAnyDistance);
                   });
    VUZ_HANDLER_END
}

// ---- extraction ----

void GUI_PointSet::ExtractCrossSection()
{
    POINTSET_HANDLER_BEGIN(ExtractCrossSection)
    CSelectionList list(
        "This command will extract the cross section points from the selected point set and vector(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which the cross section points has to be extracted.",
                                  1);
    // Several vectors may be chosen for the one point set, and each describes its own cutting
    // plane.
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Plane on the cross section points will lie.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const CPointSet& source = *list.Pts(0);
    // The loop runs over the vectors and not over point sets, which is why this handler does not
    // use ExtractFromEach: one source with three vectors gives up to three new sets.
    for (int j = 0; j < list.GetVecListCount(); ++j) {
        ModelEntity<CPointSet> result;
        const CVector& cut = *list.Vecs(j);
        // The vector's origin is a point on the plane and its direction is the plane's normal. Its
        // magnitude plays no part, so a long and a short vector at the same place cut alike.
        const CPlane3f plane(CPoint3f(cut.GetOrigin()), CPoint3f(cut.GetDirection()));
        source.Extract.CrossSectionPoints(plane, result.Get());
        // The size is taken from the source, while the type is always polylines, so that a section
        // shows as a line even if the source is drawn as points.
        result->SetRenderSize(static_cast<float>(source.GetRenderSize()));
        result->SetRenderType(RENDER_POLYLINES);
        // A plane that misses the point set leaves nothing.
        if (result->GetNumPts() == 0)
            result.DeleteEntity();
    }
    VUZ_HANDLER_END
}

// The count goes to RandomPoints as entered and is not compared with the size of the source, so no
// source is skipped here.
void GUI_PointSet::ExtractRandom()
{
    POINTSET_HANDLER_BEGIN(ExtractRandom)
    ExtractFromEach({"This command will extract random points from the selected point set(s).",
                     "From which the random points has to be extracted.", "Number of points to extract",
                     EDisplay::Copied},
                    [](CPointSet& source, int n, CPointSet* result) { source.Extract.RandomPoints(n, result); });
    VUZ_HANDLER_END
}

// A source with fewer points than the step is skipped with the warning. With a step of 10, a set
// of 9 points is skipped and a set of 10 is used, since 10 < 10 is false.
void GUI_PointSet::ExtractEveryNthPoint()
{
    POINTSET_HANDLER_BEGIN(ExtractEveryNthPoint)
    ExtractFromEach(
        {"This command will extract nth point from the selected point set(s).",
         "From which every nth point has to be extracted.", "Please enter the required step over", EDisplay::Copied},
        [](CPointSet& source, int s, CPointSet* result) { source.Extract.EveryNthPoint(s, result); },
        [](const CPointSet& source, int s) { return source.GetNumPts() < s; });
    VUZ_HANDLER_END
}

// The same pattern as ExtractEveryNthPoint, but the step is compared with the number of sections.
// A set of 2 sections and 5000 points is skipped at a step of 3, with the same warning about too
// few points.
void GUI_PointSet::ExtractEveryNthScan()
{
    POINTSET_HANDLER_BEGIN(ExtractEveryNthScan)
    ExtractFromEach(
        {"This command will extract nth scan from the selected point set(s).",
         "From which every nth scan has to be extracted.", "Please enter the required step over", EDisplay::Copied},
        [](CPointSet& source, int s, CPointSet* result) { source.Extract.EveryNthScan(s, result); },
        [](const CPointSet& source, int s) { return source.GetNumSec() < s; });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractSubset()
{
    POINTSET_HANDLER_BEGIN(ExtractSubset)
    ExtractFromEach({"This command will extract subset points from the selected point set(s).",
                     "From which the subset points has to be extracted.", "Please enter the required step over",
                     EDisplay::Copied},
                    [](CPointSet& source, int s, CPointSet* result) { source.Extract.SubsetPoints(s, result); });
    VUZ_HANDLER_END
}

// The null prompt means that nothing is asked, so the command runs straight after the selection is
// verified.
void GUI_PointSet::ExtractScanStartAndEnd()
{
    POINTSET_HANDLER_BEGIN(ExtractScanStartAndEnd)
    ExtractFromEach({"This command will extract the start & end point from the selected point set(s).",
                     "From which the start & end point has to be extracted.", nullptr, EDisplay::Scans},
                    [](CPointSet& source, int, CPointSet* result) { source.Extract.ScanStartAndEndPoints(result); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractCMass()
{
    POINTSET_HANDLER_BEGIN(ExtractCMass)
    ExtractFromEach({"This command will extract centre of mass point from the selected point set(s).",
                     "From which the centre of mass has to be extracted.", nullptr, EDisplay::Copied},
                    [](CPointSet& source, int, CPointSet* result) {
                        // The source only computes the position; the point is then added to the
                        // new set, which was empty until now, so each result holds this one point.
                        result->Modify.AddPoint(source.Extract.CentreOfMass(), false);
                    });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractBoundingBoxPts()
{
    POINTSET_HANDLER_BEGIN(ExtractBoundingBoxPts)
    ExtractFromEach({"This command will extract the bounding box points from the selected point set(s).",
                     "From which the bounding box points has to be extracted.", nullptr, EDisplay::Corners},
                    [](CPointSet& source, int, CPointSet* result) { source.Extract.BoundingBoxPoints(result); });
    VUZ_HANDLER_END
}

// Differs from ExtractBoundingBoxPts in the operation called and in the display passed on,
// Defaults here against Corners there.
void GUI_PointSet::ExtractOrientedBoundingBoxPts()
{
    POINTSET_HANDLER_BEGIN(ExtractOrientedBoundingBoxPts)
    ExtractFromEach({"This command will extract the oriented bounding box pts from the selected point set(s).",
                     "From which the oriented bounding box pts have to be extracted.", nullptr, EDisplay::Defaults},
                    [](CPointSet& source, int, CPointSet* result) { source.Extract.OrientedBoundingBoxPts(result); });
    VUZ_HANDLER_END
}

// ---- extreme points ----

void GUI_PointSet::ExtractHighestPtX()
{
    POINTSET_HANDLER_BEGIN(ExtractHighestPtX)
    ExtractExtreme("This command will extract the highest point in x direction from the selected point set(s).",
                   "From which the highest point in x has to be extracted.", CPoint3f::PosX());
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractLowestPtX()
{
    // The lowest point is found as the farthest one along the negative axis. For x values 2, 5 and
    // -3 the distances along (-1, 0, 0) are -2, -5 and 3, so the point at -3 is taken. The Y and Z
    // pairs work in the same way.
    POINTSET_HANDLER_BEGIN(ExtractLowestPtX)
    ExtractExtreme("This command will extract the lowest point in x direction from the selected point set(s).",
                   "From which the lowest point in x has to be extracted.", CPoint3f::NegX());
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractHighestPtY()
{
    POINTSET_HANDLER_BEGIN(ExtractHighestPtY)
    ExtractExtreme("This command will extract the highest point in y direction from the selected point set(s).",
                   "From which the highest point in y has to be extracted.", CPoint3f::PosY());
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractLowestPtY()
{
    POINTSET_HANDLER_BEGIN(ExtractLowestPtY)
    ExtractExtreme("This command will extract the lowest point in y direction from the selected point set(s).",
                   "From which the lowest point in y has to be extracted.", CPoint3f::NegY());
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractHighestPtZ()
{
    POINTSET_HANDLER_BEGIN(ExtractHighestPtZ)
    ExtractExtreme("This command will extract the highest point in z direction from the selected point set(s).",
                   "From which the highest point in z has to be extracted.", CPoint3f::PosZ());
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractLowestPtZ()
{
    POINTSET_HANDLER_BEGIN(ExtractLowestPtZ)
    ExtractExtreme("This command will extract the lowest point in z direction from the selected point set(s).",
                   "From which the lowest point in z has to be extracted.", CPoint3f::NegZ());
    VUZ_HANDLER_END
}

} // namespace VUZ
