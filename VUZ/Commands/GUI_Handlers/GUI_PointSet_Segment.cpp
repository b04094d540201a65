// The point-set commands: principal axes and fitted features, segmentation into two parts,
// clipping, arcs and profiles.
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
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

namespace {

// Shared by the segmentation and clipping commands, so they all ask for the set to be cut in the
// same words.
constexpr const char* kSegmentRequest = "On which segmentation will occur.";

// A vector at the centre of mass along principal axis k, half the box diagonal long.
void ExtractPrincipalAxis(int k, const char* description, const char* request)
{
    ForEachVerified<CPointSet>(description, request, [k](CPointSet& source) {
        // The axis is worked out before the vector is made, so a set for which this throws leaves
        // no half-filled vector in the model.
        const CPoint3f axis = source.Extract.PrincipalAxis(k);
        ModelEntity<CVector> vector;
        vector->m_Origin = CPoint3d(source.GetCenMass());
        vector->m_Direction = CPoint3d(axis);
        const CPoint3d lo(source.GetMin()), hi(source.GetMax());
        // The length shows the scale of the set, not the strength of the axis: all three axes of
        // one set get the same magnitude. A box of 3 by 4 by 12 has a diagonal of 13 and gives
        // 6.5, and a set whose points all coincide gives 0.
        vector->m_dMagnitude = 0.5 * (hi - lo).Mag();
    });
}

// Splits the verified point set i into two new parts (the first made first). When the split
// succeeds the parts take the source's display and the source is destroyed; otherwise both parts
// go at once and the source stays. A split that throws leaves the parts, empty and unlocked.
template <class Split>
void ReplaceByParts(CSelectionList& list, int i, Split split)
{
    // This reference is good only until DestroyVerified at the end, so everything needed from the
    // source has to be read before that call.
    CPointSet& source = *list.Pts(i);
    ModelEntity<CPointSet> first;
    ModelEntity<CPointSet> second;
    // The split receives plain pointers to fill, and the two holders keep charge of the parts. Its
    // result alone decides between keeping the parts and keeping the source, so a split must
    // return true only when both parts are to stay.
    if (!split(source, first.Get(), second.Get())) {
        second.DeleteEntity();
        first.DeleteEntity();
        return;
    }
    // The display has to be copied while the source still exists, that is, before it is destroyed
    // below.
    SetDisplay(*first, source, EDisplay::Copied);
    SetDisplay(*second, source, EDisplay::Copied);
    list.DestroyVerified(CSelectionList::PointSet, i);
}

// One point set cut at a value asked once; the message when one side would be empty.
template <class Split>
void SegmentAtValue(const char* description, const char* prompt, const char* failed, Split split)
{
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, kSegmentRequest, 1);
    if (!list.VerifyRequestedEntities())
        return;
    const float value = Input.GetFloat(prompt);
    // ReplaceByParts returns nothing, so the inner lambda records the outcome here through its
    // reference capture. The message is thus shown after the two unused parts are gone.
    bool ok = true;
    ReplaceByParts(list, 0, [&](CPointSet& source, CPointSet* first, CPointSet* second) {
        ok = split(source, value, first, second);
        return ok;
    });
    if (!ok)
        Output.ShowText(failed);
}

// The view as the clipping commands use it, read once per run.
struct sClipView {
    CPoint3f centre;
    double zoom;
    CPoint3f horizontal; // normal of the horizontal plane: the view's Y axis
    CPoint3f vertical;   // normal of the vertical plane: the view's X axis
};

// Returns the values as a copy, so a command that cuts several sets uses the same centre, zoom and
// normals for each, however long the loop runs.
sClipView ReadClipView()
{
    const CViewport_Orientation& view = Viewport.GetOrientation();
    sClipView v;
    view.GetCentrePoint(&v.centre);
    v.zoom = view.ZoomGetZoom();
    // The order needs care: this structure lists horizontal before vertical, but ByClipping is
    // given vertical first. Both are CPoint3f, so swapping them would compile and cut along the
    // wrong plane.
    v.horizontal = view.GetNormalHorizontal();
    v.vertical = view.GetNormalVertical();
    return v;
}

// Horizontal (0), vertical (1) or cylindrical (2) clipping of every selected point set; the
// clipping planes have to be shown.
void ClipEach(int type, const char* description)
{
    // Tested before the selection, so the user is not asked to pick point sets for a clipping that
    // cannot run.
    if (!Viewport.GetSwitches().m_ClippingPlanes.GetState())
        return FailStep("Clipping planes are not active");
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const sClipView view = ReadClipView();
    // The planes ignore the size; the cylinder's radius shrinks as the view zooms in.
    const float size = static_cast<float>(type == 2 ? 0.5 / view.zoom : view.zoom);
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        ReplaceByParts(list, i, [&](CPointSet& source, CPointSet* first, CPointSet* second) {
            // A false result means this set is not split: ReplaceByParts deletes its two parts,
            // keeps the source and shows no message, and the loop goes on with the next set. The
            // last argument is the cutter outline, which only type 3 in SegmentClipCutter
            // supplies.
            return source.Segment.ByClipping(type, view.centre, view.vertical, view.horizontal, size, first, second,
                                             nullptr);
        });
}

} // namespace

// ---- axes and features ----

void GUI_PointSet::ExtractPrincipalAxes()
{
    POINTSET_HANDLER_BEGIN(ExtractPrincipalAxes)
    ForEachVerified<CPointSet>("This command will extract the principal axes from the selected point set(s).",
                               "From which the principal axes has to be extracted.", [](CPointSet& source) {
                                   // Here the axes of one source go into a single line set, drawn
                                   // at size 3, whereas the three commands that follow make a
                                   // separate CVector for one axis each.
                                   ModelEntity<CLineSet> axes;
                                   source.Extract.PrincipalAxes(axes.Get());
                                   axes->SetRenderSize(3.0f);
                               });
    VUZ_HANDLER_END
}

// The index passed to ExtractPrincipalAxis is zero-based: 0 for primary, 1 for secondary and 2 for
// tertiary.
void GUI_PointSet::ExtractPrincipalPrimary()
{
    POINTSET_HANDLER_BEGIN(ExtractPrincipalPrimary)
    ExtractPrincipalAxis(0, "This command will extract the principal primary axis from the selected point set(s).",
                         "From which the principal primary axis has to be extracted.");
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractPrincipalSecondary()
{
    POINTSET_HANDLER_BEGIN(ExtractPrincipalSecondary)
    ExtractPrincipalAxis(1, "This command will extract the principal secondary axis from the selected point set(s).",
                         "From which the principal secondary axis has to be extracted.");
    VUZ_HANDLER_END
}

// Also "Feature - Plane": the best-fit plane's normal at the centre of mass.
void GUI_PointSet::ExtractPrincipalTertiary()
{
    POINTSET_HANDLER_BEGIN(ExtractPrincipalTertiary)
    ExtractPrincipalAxis(2, "This command will extract the principal tertiary axis from the selected point set(s).",
                         "From which the principal tertiary axis has to be extracted.");
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractCircle()
{
    POINTSET_HANDLER_BEGIN(ExtractCircle)
    ForEachVerified<CPointSet>("This command will try to best fit circle of points from the selected point set(s).",
                               "From which circle of points has to be extracted.", [](CPointSet& source) {
                                   // Three points are the fewest that determine a circle. The test
                                   // stands before the fit, so a smaller set gets no circle and no
                                   // vectors.
                                   if (source.GetNumPts() < 3)
                                       return FailStep("Too few point in point set to extract circle");
                                   CPoint3f centre, normal, inPlane;
                                   double radius = 0.0;
                                   source.Extract.Circle(&centre, &radius, &normal, &inPlane);
                                   {
                                       // The inner braces end the life of each holder before the
                                       // next entity is made, so the circle, the in-plane vector
                                       // and the axis vector are completed one after another. If a
                                       // later one throws, the earlier ones are already finished.
                                       ModelEntity<CPointSet> circle;
                                       // The circle is stored as 50 points over a full turn of
                                       // TwoPi, not as an exact curve, and it is drawn as a
                                       // polyline.
                                       circle->Create.PitchCircleDiameter(centre, normal, inPlane, radius, 50, TwoPi);
                                       circle->SetRenderSize(1.0f);
                                       circle->SetRenderType(RENDER_POLYLINES);
                                   }
                                   const float r = static_cast<float>(radius);
                                   {
                                       // This constructor takes two points, the origin and the
                                       // end. With centre (1, 0, 0), a unit in-plane direction (1,
                                       // 0, 0) and radius 2, the vector runs to (3, 0, 0), which
                                       // lies on the circle.
                                       ModelEntity<CVector> toFirstPoint(centre, centre + inPlane * r);
                                   }
                                   {
                                       // Scaled by the radius as well, so the axis vector is as
                                       // long as the in-plane one.
                                       ModelEntity<CVector> alongAxis(centre, centre + normal * r);
                                   }
                               });
    VUZ_HANDLER_END
}

void GUI_PointSet::ExtractSphere()
{
    POINTSET_HANDLER_BEGIN(ExtractSphere)
    ForEachVerified<CPointSet>(
        "This command will try to best fit sphere by extracting centre and radius (display it as "
        "vector on z-plane) from the selected point set(s).",
        "From which sphere has to be fit.", [](CPointSet& source) {
            CPoint3f centre;
            double radius = 0.0;
            source.Extract.Sphere(&centre, &radius);
            // No sphere surface is made. The fit is kept as one vector: its origin is the centre,
            // its direction is fixed to positive Z and its magnitude is the radius. The
            // three-argument form takes a direction and a length, unlike the two-point form in
            // ExtractCircle.
            ModelEntity<CVector> sphere(centre, CPoint3f::PosZ(), static_cast<float>(radius));
        });
    VUZ_HANDLER_END
}

// ---- segmentation: the source is replaced by its two parts ----

void GUI_PointSet::SegmentAtPointNumber()
{
    POINTSET_HANDLER_BEGIN(SegmentAtPointNumber)
    CSelectionList list("This command will segment the selected point set at the specified point index.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, kSegmentRequest, 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    const int n = Input.GetInt("Please enter the point about which to segment");
    if (n < 1)
        return FailStep("Segmentation point number must be greater then zero");
    // The user counts points from 1 and the operation from 0. For a set of 10 points, entering 10
    // gives index 9 and is accepted, while 11 gives index 10 and is refused by the check below.
    const int k = n - 1;
    // All or none: a number that one selected set is too short for changes no set.
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        if (k >= list.Pts(i)->GetNumPts())
            return FailStep("Segmentation point number exceeds number of points");
    // A separate loop, because the check above must have passed for every set before the first one
    // is replaced and destroyed.
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        ReplaceByParts(list, i, [k](CPointSet& source, CPointSet* first, CPointSet* second) {
            // The operation's "above" is the tail: the first part is points 1 to n.
            source.Segment.AtPointNumber(k, second, first);
            // AtPointNumber reports no outcome that is used here, so the parts are always kept and
            // the source is always destroyed unless the call throws.
            return true;
        });
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentErrorValue()
{
    POINTSET_HANDLER_BEGIN(SegmentErrorValue)
    SegmentAtValue("This command will segment the selected point set at the specified error value.",
                   "Please enter the value about which to segment",
                   "No error value or no points lie within error values to segment",
                   [](CPointSet& source, float e, CPointSet* first, CPointSet* second) {
                       // A false result makes SegmentAtValue show its message and leaves the
                       // selected set in place. The same holds for SegmentPlaneInZ below.
                       return source.Segment.ByErrorValue(e, first, second);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentPlaneInZ()
{
    POINTSET_HANDLER_BEGIN(SegmentPlaneInZ)
    SegmentAtValue("This command will segment the selected point set at the specified z axis value.",
                   "Please enter z value about which to segment", "No points lie on 'z' plane to segment",
                   [](CPointSet& source, float z, CPointSet* first, CPointSet* second) {
                       return source.Segment.ByPlaneInZ(z, first, second);
                   });
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentClipHorizontal()
{
    POINTSET_HANDLER_BEGIN(SegmentClipHorizontal)
    ClipEach(0, "This command will segment the selected point set(s) horizontally using clipping planes.");
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentClipVertical()
{
    POINTSET_HANDLER_BEGIN(SegmentClipVertical)
    ClipEach(1, "This command will segment the selected point set(s) vertically using clipping planes.");
    VUZ_HANDLER_END
}

// Type 2 is the one whose size runs against the zoom. It is 0.5 divided by the zoom: 0.25 at zoom
// 2 and 0.125 at zoom 4, so the cylinder gets narrower in the model as the view is enlarged.
void GUI_PointSet::SegmentClipCylindrical()
{
    POINTSET_HANDLER_BEGIN(SegmentClipCylindrical)
    ClipEach(2, "This command will segment the selected point set(s) cylindrically using clipping planes.");
    VUZ_HANDLER_END
}

void GUI_PointSet::SegmentClipCutter()
{
    POINTSET_HANDLER_BEGIN(SegmentClipCutter)
    CSelectionList list("This command will segment the selected point set using another point set as cutter.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, kSegmentRequest, 1);
    // Both requests are for point sets, so both answers land in the same list and their positions
    // do not tell which one is the cutter. The view type settles that below.
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "This point set is used as cutter.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    // The cutter is the one point set viewed as scans, whichever request it answered.
    int cutter = -1;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        if (list.Pts(i)->GetRenderType() != RENDER_POLYLINES)
            continue;
        if (cutter >= 0)
            return FailStep("The cutting point set only must be scan viewed");
        // The loop carries on after a match instead of stopping, so that a second set viewed as
        // scans is found and refused as ambiguous.
        cutter = i;
    }
    if (cutter < 0)
        return FailStep("No cutter object available. Cutter points should be viewed as scans");
    CPointSet& outline = *list.Pts(cutter);
    // This changes the cutter itself, and it stays closed afterwards even if the cut fails. It
    // comes after both checks, so a refused selection leaves every set unchanged.
    outline.Modify.CloseProfile();
    const sClipView view = ReadClipView();
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        if (i == cutter)
            continue;
        // Only the other set is replaced by its parts. The cutter is skipped by the loop and stays
        // in the model, so it can be used again.
        ReplaceByParts(list, i, [&](CPointSet& source, CPointSet* first, CPointSet* second) {
            return source.Segment.ByClipping(3, view.centre, view.vertical, view.horizontal,
                                             static_cast<float>(view.zoom), first, second, &outline);
        });
    }
    VUZ_HANDLER_END
}

// ---- arcs and profiles ----

void GUI_PointSet::CreateFromThreePointArc()
{
    POINTSET_HANDLER_BEGIN(CreateFromThreePointArc)
    ForEachVerified<CPointSet>("This command will create a point set arc from three points.",
                               "Point set with three points.", [](CPointSet& source) {
                                   // The number must match exactly: a set with more points is
                                   // refused instead of having its first three used.
                                   if (source.GetNumPts() != 3)
                                       return FailStep("Point set must contain 3 points");
                                   // Without a viewport nothing is written: a zero axis, which the arc refuses.
                                   CPoint3f under(0.0f), viewing(0.0f);
                                   // The viewing direction is what the arc receives as its axis,
                                   // so the same three points can give a different result from
                                   // another view. The point written to under is required by the
                                   // call but not used afterwards.
                                   Viewport.GetOrientation().GetNormThroughXY(0, 0, &under, &viewing);
                                   ModelEntity<CPointSet> arc;
                                   arc->Create.Arc(source, viewing);
                                   // Done last, so an arc that is refused leaves its new set
                                   // without the source's display.
                                   SetDisplay(*arc, source, EDisplay::Copied);
                               });
    VUZ_HANDLER_END
}

// No frame: what the offset throws reaches the translator with the operation's own location.
void GUI_PointSet::CreateProfileFromPoints()
{
    CSelectionList list(
        "This command will create a profile point set, this profile will lie on the plane of the input vector.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "From which the profile point set will be created.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Plane on which the profile output will lie.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const float offset = Input.GetFloat("Please enter the offset distance required (mm)");
    // Made after the prompt, so a prompt that throws creates nothing. If the offset below throws,
    // this set already exists. Unlike the scans command below, nothing copies the source's display
    // to it.
    ModelEntity<CPointSet> profile;
    const CVector& normal = *list.Vecs(0);
    // The plane goes through the vector's origin with its direction as the normal; the magnitude
    // plays no part, as in SplitSectionsAboutPlane.
    const CPlane3f plane(CPoint3f(normal.GetOrigin()), CPoint3f(normal.GetDirection()));
    profile->Create.ProfileOffset(*list.Pts(0), plane, offset);
}

void GUI_PointSet::CreateFromProfileScans()
{
    POINTSET_HANDLER_BEGIN(CreateFromProfileScans)
    CSelectionList list("This command will create scan paths as point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "On which the profile scans will be created.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    // Held as a non-const reference because closing the outline alters the selected set itself,
    // not a copy.
    CPointSet& profile = *list.Pts(0);
    // The scan needs a closed outline; the profile stays closed.
    profile.Modify.CloseProfile();
    ModelEntity<CPointSet> scans;
    // The two directions and the last value are fixed in the code, not asked: Z and X are the
    // model's axes, so an outline lying in another plane is not followed.
    scans->Create.ProfileIntersections(profile, CPoint3f::PosZ(), CPoint3f::PosX(), 0.1f);
    scans->SetRenderSize(static_cast<float>(profile.GetRenderSize()));
    // The result is viewed as scans whatever the profile's own view type was. It therefore also
    // counts as a cutter if it is selected for SegmentClipCutter.
    scans->SetRenderType(RENDER_POLYLINES);
    VUZ_HANDLER_END
}

} // namespace VUZ
