// The point-set commands: creation and defined prismatics, extraction, debug lines and curve
// fitting, segmentation into many parts and merge.
#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/GUI_PointSet_Internal.h"
#include "VUZ/Commands/GUI_Handlers/Placement.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

namespace {

// Results of a source take its look: render size first, then render type.
void GiveSourceLook(CRealEntity& result, const CRealEntity& source)
{
    // GetRenderSize does not return the float that SetRenderSize is given, hence the explicit
    // cast.
    result.SetRenderSize(static_cast<float>(source.GetRenderSize()));
    result.SetRenderType(source.GetRenderType());
}

// Works on a whole list of results. It must run while the source still exists, because the size
// and type are read from it again for each result.
template <class T>
void GiveSourceLookToAll(const CZPK_ObjectList<T>& results, const CRealEntity& source)
{
    // Null entries in the list are passed over, so a list with gaps is accepted.
    for (int k = 0; k < results.Count(); ++k)
        if (T* r = results.GetAt(k))
            GiveSourceLook(*r, source);
}

// Sets only the render type and leaves the size of each entity as it was made, unlike
// GiveSourceLookToAll, which copies both from a source.
template <class T>
void ShowListAs(const CZPK_ObjectList<T>& results, ERenderType type)
{
    for (int k = 0; k < results.Count(); ++k)
        if (T* r = results.GetAt(k))
            r->SetRenderType(type);
}

// A one-point set, shown as a point of size 3.
void MakeOnePointSet(const CPoint3f& point)
{
    // The set is built with room for a single point, so the head section exists and index 0 is the
    // one valid place to write to.
    ModelEntity<CPointSet> result(1, 1, PTS_DATA_PTS);
    result->GetHead()->set_Pts(0, point);
    result->SetRenderSize(3.0f);
    result->SetRenderType(RENDER_POINTS);
}

// A defined prismatic: placed by the one selected vector, or by the defaults once the help and
// the shape's note are shown; the values are read in prompt order and make(vector, values, result)
// fills the new point set, which keeps the default look.
struct sPrismatic {
    // The fields are filled by position from a braced list in each handler. defaultNote is handed
    // to PlacingVector, for the case where no vector was selected.
    const char* description;
    const char* request;
    const char* defaultNote;
    // Entries left out of the braced list become null. The first null ends the reading, so the
    // used prompts must stand at the front without a gap.
    const char* prompts[3]; // unused ones null
};

template <class Make>
void DefinedPrismatic(const sPrismatic& how, Make make)
{
    CSelectionList list(how.description);
    // The bounds 0 and 1 make the vector optional, so the selection also passes with none chosen
    // and the defaults apply.
    list.SetMultipleEntityRequest(CSelectionList::Vector, how.request, 0, 1);
    if (!list.VerifyRequestedEntities())
        return;
    // The result may be null. Each make callback, or the helper it calls, has to cope with that by
    // choosing its default placement.
    const CVector* vector = PlacingVector(list, how.defaultNote);
    // The array starts at zero, so values without a prompt have a defined content. The cuboid has
    // one prompt: values[0] is what the user typed and values[1] and values[2] stay 0.
    float values[3] = {};
    for (int k = 0; k < 3 && how.prompts[k]; ++k)
        values[k] = Input.GetFloat(how.prompts[k]);
    // The model entity is created only after the last prompt has been answered, so no empty shape
    // stands in the model while the user is typing.
    ModelEntity<CPointSet> shape;
    make(vector, values, *shape);
}

// Base and the end of the axis: the unit direction times the magnitude rounded to float.
void PrismaticAxis(const CVector* vector, CPoint3f* base, CPoint3f* top)
{
    *base = vector ? vector->Extract.GetStartPoint() : CPoint3f::Origin();
    // For a start point of (1, 2, 3), direction (0, 0, 1) and magnitude 5 the top is (1, 2, 8).
    // Without a vector the axis runs from (0, 0, 0) to (0, 0, 1).
    const CPoint3f direction = vector ? CPoint3f(vector->GetDirection()) : CPoint3f::PosZ();
    const float magnitude = vector ? static_cast<float>(vector->GetMagnitude()) : 1.0f;
    *top = *base + direction * magnitude;
}

// The counterpart of PrismaticAxis for shapes placed by a centre and a normal. The vector's length
// is not used, and a null vector is passed on to the two placing functions.
void PrismaticCentreAndNormal(const CVector* vector, CPoint3f* centre, CPoint3f* normal)
{
    *centre = PlacingCentre(vector);
    *normal = PlacingNormal(vector);
}

// The pattern of the cutting commands: every verified point set in turn, skipped with the warning
// when skip(source) says so, cut into a list of model point sets that take the source's look; a
// replaced source is destroyed before the list lets its results go. A throw leaves the results
// made so far (unlocked by the list) and the source in place.
template <class Skip, class Cut>
void CutEach(CSelectionList& list, bool replace, const char* warning, Skip skip, Cut cut)
{
    // The index is used for the loop and for DestroyVerified, so the loop depends on a destroyed
    // source keeping its slot: the count and the positions of the later sources must not shift.
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CPointSet& source = *list.Pts(i);
        if (skip(source)) {
            Output.Warning("%s", warning);
            continue;
        }
        // Each source gets its own list, so the look given below reaches only the parts cut from
        // this source.
        CZPK_ObjectList<CPointSet> results(0);
        cut(source, &results);
        // This has to come before the source is destroyed, because the size and type are read from
        // it. After DestroyVerified the source reference must not be used again.
        GiveSourceLookToAll(results, source);
        if (replace)
            list.DestroyVerified(CSelectionList::PointSet, i);
        results.Clear();
    }
}

// The form for commands that take every source. The empty warning text is never shown, since the
// skip it passes on always answers false.
template <class Cut>
void CutEach(CSelectionList& list, bool replace, Cut cut)
{
    CutEach(
        list, replace, "", [](const CPointSet&) { return false; }, cut);
}

// Per verified point set: skipped with the warning when its first section lacks the kind, else
// one line set filled by the debug operation.
template <class Has, class Fill>
void DebugLinesOfEach(const char* description, const char* warning, Has has, Fill fill)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which line set is obtained.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CPointSet& source = *list.Pts(i);
        // Only the first section is looked at to decide whether the data is present. A point set
        // without sections has a null head, which is tested before has is called and leads to the
        // same warning.
        const CPointSet_Section* head = source.GetHead();
        if (!head || !has(*head)) {
            Output.Warning("%s", warning);
            continue;
        }
        // Created after the check, so a skipped point set leaves no empty line set in the model.
        ModelEntity<CLineSet> lines;
        fill(source, lines.Get());
    }
}

// Per verified point set: one list of model surfaces, shown rendered.
template <class Fill>
void SurfacesOfEach(const char* description, const char* request, Fill fill)
{
    ForEachVerified<CPointSet>(description, request, [&fill](CPointSet& source) {
        // The list is local to one source. The surfaces are given their render type while the list
        // still holds them, and the list ends with the callback.
        CZPK_ObjectList<CNURBS_Surface> surfaces(0);
        fill(source, &surfaces);
        ShowListAs(surfaces, RENDER_SOLID);
    });
}

// Per verified point set: one list of model curves, one curve per section.
template <class Fit>
void CurvesOfEach(CSelectionList& list, Fit fit)
{
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        // A fresh list per point set keeps the curves of different sources apart. No look is
        // copied, so the curves keep the one they were created with.
        CZPK_ObjectList<CNURBS_Curve> curves(0);
        fit(*list.Pts(i), &curves);
    }
}

// Shared by the four layer commands, which differ only in the axis number they pass on.
constexpr const char* kNumberOfLayersPrompt = "Please enter the required number of layers";

} // namespace

// ---- creation ----

void GUI_PointSet::CreateFromUserInput()
{
    POINTSET_HANDLER_BEGIN(CreateFromUserInput)
    const float x = Input.GetFloat("Please enter the X coordinate");
    // The coordinates are read in separate statements because C++ does not fix the order in which
    // function arguments are evaluated. Reading them inside the CPoint3f call could ask for Z
    // before X.
    const float y = Input.GetFloat("Please enter the Y coordinate");
    const float z = Input.GetFloat("Please enter the Z coordinate");
    MakeOnePointSet(CPoint3f(x, y, z));
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateFromCurrentOrigin()
{
    POINTSET_HANDLER_BEGIN(CreateFromCurrentOrigin)
    CPoint3f centre;
    // The point comes from the viewport's current orientation, so the result depends on the view
    // at the time of the command and needs no selection or input.
    Viewport.GetOrientation().GetCentrePoint(&centre);
    MakeOnePointSet(centre);
    VUZ_HANDLER_END
}

void GUI_PointSet::FindScans()
{
    POINTSET_HANDLER_BEGIN(FindScans)
    CSelectionList list("This command will find scans from the selected point set(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which scans has to be determined.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        CPointSet& source = *list.Pts(i);
        // A new point set is made for every section, not for every source: two sources with 3 and
        // 4 sections give 7 results. The sources themselves stay in the model.
        for (int s = 0; s < source.GetNumSec(); ++s) {
            ModelEntity<CPointSet> scans;
            source.Segment.MultipleScansOnAverageDist(source.GetSection(s), scans.Get());
            // The look is fixed at size 2 and polylines instead of being taken from the source, so
            // the scans found show as lines whatever the source looks like.
            scans->SetRenderSize(2.0f);
            scans->SetRenderType(RENDER_POLYLINES);
        }
    }
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateSphere()
{
    // The sphere is placed by an optional point set rather than a vector, so this handler does its
    // own request and prompts instead of using DefinedPrismatic.
    POINTSET_HANDLER_BEGIN(CreateSphere)
    CSelectionList list("This command will create a sphere as point.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Defining the centre point of the sphere.", 0, 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPoint3f centre = PlacingSphereCentre(list);
    const float radius = Input.GetFloat("Please enter the radius of the Sphere");
    const float spacing = Input.GetFloat("Please enter the point spacing of the Sphere");
    ModelEntity<CPointSet> sphere;
    // The prompts ask for the radius first, but Sphere takes the spacing before the radius. All
    // are plain floats, so a swap would compile without complaint.
    sphere->Create.Sphere(centre, spacing, radius);
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateCylinder()
{
    POINTSET_HANDLER_BEGIN(CreateCylinder)
    DefinedPrismatic({"This command will create a cylinder as point set.",
                      "The vector defining the base and top centre point of the cylinder.",
                      "No Vector selected for inputing Cylinder Axis. Considering defaults, magnitude(height) is 1, "
                      "origin (0,0,0) & direction (0,0,1)",
                      {"Please enter the radius of the Cylinder", "Please enter the point spacing of the Cylinder"}},
                     [](const CVector* vector, const float* in, CPointSet& shape) {
                         CPoint3f base, top;
                         PrismaticAxis(vector, &base, &top);
                         // in follows the prompt order, radius then spacing, while Cylinder takes
                         // the spacing first. Entering 5 and 0.5 therefore calls it with 0.5 and
                         // then 5.
                         shape.Create.Cylinder(base, top, in[1], in[0]);
                     });
    VUZ_HANDLER_END
}

// The only shape here with a single prompt. It reads the two ends of the vector directly, so the
// vector is the cuboid's diagonal and not an axis; without one the corners give sides of length 2
// around the origin.
void GUI_PointSet::CreateCuboid()
{
    POINTSET_HANDLER_BEGIN(CreateCuboid)
    DefinedPrismatic({"This command will create a cuboid as a point set.",
                      "The vector defining the first and diagonal corner point of the cuboid.",
                      "No Vector selected for inputing cube diagonal. Considering the default diagonal from Pt1 "
                      "(-1,-1,-1) to Pt2 (1,1,1).",
                      {"Please enter the point spacing of the Cuboid"}},
                     [](const CVector* vector, const float* in, CPointSet& shape) {
                         // The corners are the vector's start and end points.
                         shape.Create.Cuboid(vector ? vector->Extract.GetStartPoint() : CPoint3f(-1.0f),
                                             vector ? vector->Extract.GetEndPoint() : CPoint3f(1.0f), in[0]);
                     });
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateCone()
{
    POINTSET_HANDLER_BEGIN(CreateCone)
    DefinedPrismatic({"This command will create a cone as point set.",
                      "The vector defining the base and top centre point of the cone.",
                      "No Vector selected for inputing cone Axis. Considering defaults, magnitude(height) is 1, "
                      "origin (0,0,0) & direction (0,0,1)",
                      {"Please enter the start radius of the cone", "Please enter the point spacing of the cone"}},
                     [](const CVector* vector, const float* in, CPointSet& shape) {
                         CPoint3f base, tip;
                         // The cone uses the same axis rule as the cylinder, so the vector's
                         // magnitude becomes its height. in[0] is the start radius and in[1] the
                         // spacing.
                         PrismaticAxis(vector, &base, &tip);
                         shape.Create.Cone(base, tip, in[1], in[0]);
                     });
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateTorus()
{
    POINTSET_HANDLER_BEGIN(CreateTorus)
    DefinedPrismatic({"This command will create a torus as point set.",
                      "The vector defining the centre point of the torus.",
                      "No Vector selected for inputing torus Axis. Considering defaults, origin (0,0,0) & direction "
                      "(0,0,1)",
                      {"Please enter the major radius of the torus", "Please enter the minor radius of the torus",
                       "Please enter the point spacing of the torus"}},
                     [](const CVector* vector, const float* in, CPointSet& shape) {
                         CPoint3f centre, normal;
                         PrismaticCentreAndNormal(vector, &centre, &normal);
                         // Three values are used here, and the order changes again: entering 10, 2
                         // and 0.5 for major radius, minor radius and spacing calls Torus with
                         // 0.5, 10 and 2.
                         shape.Create.Torus(centre, normal, in[2], in[0], in[1]);
                     });
    VUZ_HANDLER_END
}

void GUI_PointSet::CreateCircle()
{
    POINTSET_HANDLER_BEGIN(CreateCircle)
    DefinedPrismatic({"This command will create a circle as point set.",
                      "The vector defining the centre and the normal direction of the circle.",
                      "No Vector selected as normal for the circle. Considering default origin (0,0,0) & default "
                      "normal (0,0,1)",
                      {"Please enter the radius of the Circle", "Please enter the point spacing of the Circle"}},
                     [](const CVector* vector, const float* in, CPointSet& shape) {
                         CPoint3f centre, normal;
                         PrismaticCentreAndNormal(vector, &centre, &normal);
                         // Centre and normal come from the same helper as for the torus. The
                         // spacing in[1] is passed before the radius in[0].
                         shape.Create.Circle(centre, normal, in[1], in[0]);
                     });
    VUZ_HANDLER_END
}

// ---- extraction, analysis, debug and curve fitting ----

void GUI_PointSet::ExtractClosestPts()
{
    POINTSET_HANDLER_BEGIN(ExtractClosestPts)
    CSelectionList list("This command will extract the closest points from the selected point set(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which the closest points has to be extracted.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        const CPointSet& source = *list.Pts(i);
        // The head section stands for the whole point set in this test: if it is missing or has no
        // closest points, the source is skipped with a warning and the loop continues.
        const CPointSet_Section* head = source.GetHead();
        if (!head || !head->get_CPt()) {
            Output.Warning("Point set contains no closest points");
            continue;
        }
        ModelEntity<CPointSet> closest;
        source.Extract.ClosestPoints(closest.Get());
        // Both size and type follow the source, so the closest points look like the points they
        // belong to.
        GiveSourceLook(*closest, source);
    }
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractScansInXYZ()
{
    POINTSET_HANDLER_BEGIN(ExtractScansInXYZ)
    CSelectionList list("This command will extract scans in the specified axis from the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which the scans has to be extracted.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int axis = Input.GetInt("Please enter the axis for the scans(X axis = 0, Y axis = 1, Z axis = 2)  :");
    // The scans are collected in a list because one source can give several of them. The axis
    // number is passed on as entered.
    CZPK_ObjectList<CPointSet> scans(0);
    list.Pts(0)->Extract.ScansInXYZ(axis, &scans);
    ShowListAs(scans, RENDER_POLYLINES);
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractBoundingBoxSurfs()
{
    POINTSET_HANDLER_BEGIN(ExtractBoundingBoxSurfs)
    SurfacesOfEach("This command will extract the bounding box surfaces from the selected point set(s).",
                   "From which the bounding box surfaces has to be extracted.",
                   [](const CPointSet& source, CZPK_ObjectList<CNURBS_Surface>* surfaces) {
                       // The operation fills the list it is given; SurfacesOfEach then sets the
                       // render type, so the callback does nothing about the display.
                       source.Debug.ExtractBoundingBoxSurfs(surfaces);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractOrientedBoundingBoxSurfs()
{
    POINTSET_HANDLER_BEGIN(ExtractOrientedBoundingBoxSurfs)
    SurfacesOfEach("This command will extract the Oriented bounding box surfaces from the selected point set(s).",
                   "From which the Oriented bounding box surfaces has to be extracted.",
                   [](const CPointSet& source, CZPK_ObjectList<CNURBS_Surface>* surfaces) {
                       source.Debug.ExtractOrientedBoundingBoxSurfs(surfaces);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::ClosestPointsBetweenSections()
{
    POINTSET_HANDLER_BEGIN(ClosestPointsBetweenSections)
    CSelectionList list("This command will determine closest points between sections for the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which closest points between sections is determined.",
                                  1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPointSet& source = *list.Pts(0);
    // Exactly two sections are needed because the search below always compares section 0 with
    // section 1. A set with one or three sections ends here, before a line set is created.
    if (source.GetNumSec() != 2)
        return FailStep("Pointset should have 2 sections");
    // These receive the indexes of the closest pair. The first belongs to section 0 and the second
    // to section 1, and the line below must read each from its own section.
    int first = 0, second = 0;
    source.Analyse.ComputeClosestPointsBetweenSections(0, 1, &first, &second);
    ModelEntity<CLineSet> line;
    line->Modify.AddLine(source.GetSection(0).get_Pts(first), source.GetSection(1).get_Pts(second));
    VUZ_HANDLER_END
}

// Supplies the test for closest points and the operation that draws them; the selection, the
// warning and the new line set are handled by DebugLinesOfEach.
void GUI_PointSet::DebugClosestPoints()
{
    POINTSET_HANDLER_BEGIN(DebugClosestPoints)
    DebugLinesOfEach(
        "This command will construct lines between the selected point set(s)'s point and its associated closest point.",
        "There are no closest points in the point set",
        [](const CPointSet_Section& head) { return head.get_CPt() != nullptr; },
        [](const CPointSet& source, CLineSet* lines) { source.Debug.ClosestPoints(lines); });
    VUZ_HANDLER_END
}

// The same frame as DebugClosestPoints, with the normals of the first section as the condition.
void GUI_PointSet::DebugNormals()
{
    POINTSET_HANDLER_BEGIN(DebugNormals)
    DebugLinesOfEach(
        "This command will construct lines between the selected point set(s)'s point and its associated normals.",
        "There are no normals in the point set",
        [](const CPointSet_Section& head) { return head.get_Nms() != nullptr; },
        [](const CPointSet& source, CLineSet* lines) { source.Debug.Normals(lines); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ApproximateScans()
{
    POINTSET_HANDLER_BEGIN(ApproximateScans)
    CSelectionList list(
        "This command will create NURBS-curve(s)(approximately close to point set) for the selected point set(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which NURBS-curve is created.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // Both values are asked once, before the loop, so every selected point set is approximated
    // with the same number of control points and the same degree.
    const int controlPoints = Input.GetInt("Please enter the number of control points required");
    const int degree = Input.GetInt("Please enter the desired degree");
    CurvesOfEach(list, [&](const CPointSet& source, CZPK_ObjectList<CNURBS_Curve>* curves) {
        // The list of curves stands between the two integers in this call, whereas
        // InterpolateScans takes it before both of them.
        CNURBS_Curve_Create::ApproximateScans(source, controlPoints, curves, degree);
    });
    VUZ_HANDLER_END
}

void GUI_PointSet::InterpolateScans()
{
    POINTSET_HANDLER_BEGIN(InterpolateScans)
    CSelectionList list("This command will create NURBS-curve(s)(interpolating/passing through all points) for the "
                        "selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which NURBS-curve is created.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // Both values go on to the fitting as entered; the fitting refuses what it cannot use.
    const int degree = Input.GetInt("Please enter the degree of the curve (degree > 0) ");
    // The message does not end the command: the next prompt still appears and the value is still
    // handed on.
    if (degree < 1)
        Output.ShowText("Invalid curve degree provided.");
    const int type = Input.GetInt("Please enter the parametrisation type (0: Chordal, 1: Centripetal, 2: Universal, "
                                  "3: Uniform, 4: Greville abscissae) ");
    // The values 0 to 4 pass without a message; -1 or 5 shows it and then continues like the
    // degree above.
    if (type < 0 || type > 4)
        Output.ShowText("Invalid parametrisation type provided.");
    CurvesOfEach(list, [&](const CPointSet& source, CZPK_ObjectList<CNURBS_Curve>* curves) {
        CNURBS_Curve_Create::InterpolateScans(source, curves, degree, type);
    });
    VUZ_HANDLER_END
}

// ---- segmentation and merge ----

void GUI_PointSet::SegmentScans()
{
    POINTSET_HANDLER_BEGIN(SegmentScans)
    CSelectionList list("This command will segment the selected point set(s) based on the sections.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "On which segmentation will occur.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // The sources are replaced by their sections. A point set with a single section has nothing to
    // be split into, so it is skipped and stays in the model as it is.
    CutEach(
        list, true, "Point set has fewer than two sections", [](const CPointSet& s) { return s.GetNumSec() < 2; },
        [](CPointSet& source, CZPK_ObjectList<CPointSet>* results) { source.Segment.ByScans(results); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentOctants()
{
    POINTSET_HANDLER_BEGIN(SegmentOctants)
    CSelectionList list("This command will segment the selected point set(s) based on the octants.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "On which segmentation will occur.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // The false keeps the sources, so after this command the octants stand beside the point set
    // they were cut from.
    CutEach(list, false,
            [](CPointSet& source, CZPK_ObjectList<CPointSet>* results) { source.Segment.Octants(results); });
    VUZ_HANDLER_END
}

void GUI_PointSet::FindPatches()
{
    POINTSET_HANDLER_BEGIN(FindPatches)
    CSelectionList list("This command will determine patches from the selected point set(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Which patches has to be determined.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // The number is asked for each point set that can be searched.
    CutEach(
        list, false, "This routine works with single sectioned point set(s) only",
        [](const CPointSet& s) { return s.GetNumSec() != 1; },
        [](CPointSet& source, CZPK_ObjectList<CPointSet>* results) {
            // Asked inside the cut, and so only after the section test has passed: with three sets
            // selected, one of them having two sections, the user is asked twice and may give
            // different numbers.
            const int patches = Input.GetInt("Enter the number of patches to find");
            source.Segment.ByPatches(patches, results);
        });
    VUZ_HANDLER_END
}

// The number of layers is asked before the selection is checked, so a script line of a layer
// command always gives its number.
void GUI_PointSet::SegmentLayersX()
{
    POINTSET_HANDLER_BEGIN(SegmentLayersX)
    SegmentLayers(0, Input.GetInt(kNumberOfLayersPrompt));
    VUZ_HANDLER_END
}

// Passes axis 1. The handler does no selection of its own, as SegmentLayers builds the list and
// runs the whole cut.
void GUI_PointSet::SegmentLayersY()
{
    POINTSET_HANDLER_BEGIN(SegmentLayersY)
    SegmentLayers(1, Input.GetInt(kNumberOfLayersPrompt));
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentLayersZ()
{
    POINTSET_HANDLER_BEGIN(SegmentLayersZ)
    SegmentLayers(2, Input.GetInt(kNumberOfLayersPrompt));
    VUZ_HANDLER_END
}

// Axis 3 is what makes SegmentLayers ask for a vector as well; the number of layers is still read
// first.
void GUI_PointSet::SegmentLayersByVector()
{
    POINTSET_HANDLER_BEGIN(SegmentLayersByVector)
    SegmentLayers(3, Input.GetInt(kNumberOfLayersPrompt));
    VUZ_HANDLER_END
}

// Called by the four layer handlers after they have read the number of layers. It prompts for no
// values, so a caller can give both arguments directly.
void GUI_PointSet::SegmentLayers(int axis, int layers)
{
    POINTSET_HANDLER_BEGIN(SegmentLayers)
    CSelectionList list("This command will segment the selected point set(s) into layers.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "On which segmentation will occur.", 1,
                                  CSelectionList::kNoUpperBound);
    // The vector is requested only for axis 3. Asking for it in every case would make the X, Y and
    // Z commands demand a vector that they never use.
    if (axis == 3)
        list.SetMultipleEntityRequest(CSelectionList::Vector, "Segment along this vector.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    // Vecs(0) is read only when a vector was requested and verified. For the other axes the
    // pointer stays null, which selects the branch without a plane.
    const CVector* along = axis == 3 ? list.Vecs(0) : nullptr;
    CutEach(list, true, [&](CPointSet& source, CZPK_ObjectList<CPointSet>* results) {
        if (along) {
            // The plane passes through the vector's origin with its direction as normal. It is a
            // local object, so the pointer given to ByLayers is meant for the length of that call.
            const CPlane3f plane(CPoint3f(along->GetOrigin()), CPoint3f(along->GetDirection()));
            source.Segment.ByLayers(axis, layers, results, &plane);
        } else {
            source.Segment.ByLayers(axis, layers, results, nullptr);
        }
    });
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentByVectors()
{
    POINTSET_HANDLER_BEGIN(SegmentByVectors)
    CSelectionList list("This command will segment the selected point set based on the vectors.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "On which segmentation will occur.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Plane along which segmentation will occur.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const CPointSet& source = *list.Pts(0);
    // Two results are prepared before the cut, and there are always two, however many vectors are
    // selected.
    ModelEntity<CPointSet> external;
    ModelEntity<CPointSet> internal;
    CZPK_Array<CPlane3f> planes;
    // All planes are gathered first because ByPlanes divides the points by the whole group in one
    // call, in contrast to ExtractCrossSection, which runs once per vector.
    for (int j = 0; j < list.GetVecListCount(); ++j) {
        const CVector& cut = *list.Vecs(j);
        planes.PushBack(CPlane3f(CPoint3f(cut.GetOrigin()), CPoint3f(cut.GetDirection())));
    }
    // When the cut reports failure both prepared sets are removed again and the source is left
    // alone, so the model is as it was before the command.
    if (!source.Segment.ByPlanes(planes, external.Get(), internal.Get())) {
        external.DeleteEntity();
        internal.DeleteEntity();
        return;
    }
    // The look is copied before the source is destroyed below, since it is read from the source.
    GiveSourceLook(*external, source);
    GiveSourceLook(*internal, source);
    list.DestroyVerified(CSelectionList::PointSet, 0);
    VUZ_HANDLER_END
}

// The sources go only once the merged point set is complete: a failure on the way leaves every
// source, and the merged point set made so far, in the model.
void GUI_PointSet::Merge()
{
    POINTSET_HANDLER_BEGIN(Merge)
    CSelectionList list("This command will merge all the selected point sets to one.");
    // At least two point sets are required, as merging one would only replace it by a copy.
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be merged.", 2, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // This list only refers to the sources for the merge. They still belong to the selection,
    // which destroys them at the end.
    CZPK_ObjectList<CPointSet> sources(1);
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        sources.Add(list.Pts(i), OBJLIST_KEEP);
    {
        // The inner block ends the handle on the merged set before the sources are released, so
        // the result is finished by the time anything is destroyed.
        ModelEntity<CPointSet> merged;
        merged->Merge.Basic(sources);
        // The size and type come from the first selected point set; the look of the others is
        // lost.
        GiveSourceLook(*merged, *list.Pts(0));
        bool singlePoints = true;
        // The loop stops at the first section whose count is not 1. Sections of 1, 1 and 3 points
        // give false and stay separate, while 1, 1 and 1 give true and are joined.
        for (int s = 0; s < merged->GetNumSec() && singlePoints; ++s)
            singlePoints = merged->GetSection(s).GetNumPts() == 1;
        // Single points (as Explode leaves them) become one scan.
        if (singlePoints)
            merged->Merge.Sections();
    }
    // The list is emptied first so that it holds no pointers to the sources when they are
    // destroyed in the loop below.
    sources.Clear();
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        list.DestroyVerified(CSelectionList::PointSet, i);
    VUZ_HANDLER_END
}

} // namespace VUZ
