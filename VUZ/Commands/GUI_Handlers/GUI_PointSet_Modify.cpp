// The point-set commands: analysis and error values, edits, noise, projection, smoothing, spacing
// and data reduction.
#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"

#include <cmath>
#include <optional>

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
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

namespace {

// Used as the maximum of a selection request. Together with the minimum of 1, it lets a command
// take one or more entities.
constexpr int kAny = CSelectionList::kNoUpperBound;

// A vector entity's origin and direction as the plane, line and point operations take them.
CPoint3f OriginOf(const CVector& v) { return CPoint3f(v.GetOrigin()); }
// The direction is passed on as the vector holds it. Nothing here normalises it or checks for zero
// length, so that is left to the operation that receives it.
CPoint3f DirectionOf(const CVector& v) { return CPoint3f(v.GetDirection()); }
// The plane passes through the vector's origin and takes its orientation from the vector's
// direction. Error values, projection and trimming all build their planes here, so a change
// affects all three.
CPlane3f PlaneOf(const CVector& v) { return CPlane3f(OriginOf(v), DirectionOf(v)); }

// The switch is global to the viewport, not kept per point set. Nothing in these commands turns it
// off again.
void ShowErrorScale() { Viewport.GetSwitches().m_ErrorScale.SwitchOn(); }

// The value a command asks once before the first point set; nullopt ends the command unchanged.
std::optional<int> AskNothing() { return 0; }

// Returns a callable instead of a number, so the prompt appears only when EditEach calls it, after
// the selection has been verified. The lambda keeps the pointer and not the text, so the prompt
// must outlive the command, as string literals do.
auto AskInt(const char* prompt)
{
    // The number is always wrapped in a filled optional, so zero and negative answers are not
    // stopped here. They reach the operation as typed.
    return [prompt]() -> std::optional<int> { return Input.GetInt(prompt); };
}

// The float counterpart of AskInt, with the same delayed prompt and the same lack of a range
// check. A command that must refuse a value supplies its own callable, as SmoothMinAngle does.
auto AskFloat(const char* prompt)
{
    return [prompt]() -> std::optional<float> { return Input.GetFloat(prompt); };
}

// Every verified point set in the selection's order, with the one value asked beforehand.
// Point sets treated before a refused one keep their changes.
template <class Ask, class Edit>
void EditEach(const char* description, const char* request, int maximum, Ask ask, Edit edit)
{
    // The list lives for the whole command, and the loop below reads the point sets through it.
    // Only one request is made, so every point set in the list is one to be edited.
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, maximum);
    if (!list.VerifyRequestedEntities())
        return;
    // Asked after verification and outside the loop: a failed selection never prompts, and all
    // point sets get the same value.
    const auto value = ask();
    // This tests whether an answer exists, not whether it is non-zero. The 0 from AskNothing or a
    // typed 0 therefore continues to the loop, and only nullopt stops here, before any point set
    // is touched.
    if (!value)
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        edit(*list.Pts(i), *value);
}

// The short form for edits that need no value. It is told apart from the other overload by its
// three arguments, and it accepts any number of point sets.
template <class Edit>
void EditEach(const char* description, const char* request, Edit edit)
{
    // The unnamed int is the placeholder from AskNothing and is dropped. Capturing the edit by
    // reference is fine because the call finishes before this function returns; a callable stored
    // for later would need a copy.
    EditEach(description, request, kAny, AskNothing, [&edit](CPointSet& ps, int) { edit(ps); });
}

// One modify operation without arguments on every verified point set.
void ModifyEach(const char* description, const char* request, void (CPointSet_Modify::*modify)())
{
    // The member pointer is applied to the Modify part of each point set. The inner parentheses
    // are required, since a call binds tighter than the .* operator.
    EditEach(description, request, [modify](CPointSet& ps) { (ps.Modify.*modify)(); });
}

// For edits driven by one float on any number of point sets. Commands limited to a single point
// set call EditEach directly with a maximum of 1.
template <class Edit>
void EditEachBy(const char* description, const char* request, const char* prompt, Edit edit)
{
    EditEach(description, request, kAny, AskFloat(prompt), edit);
}

// One point set measured against one vector that stands for a plane, a line or a point; the
// error scale is left as it is.
template <class Measure>
void ErrorFromVector(const char* description, const char* reference, Measure measure)
{
    // The list is indexed per entity type, so the vector is Vecs(0) although it belongs to the
    // second request. Both requests leave the maximum at its default and only index 0 is read.
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "For which error and colour values to be filled.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, reference, 1);
    if (!list.VerifyRequestedEntities())
        return;
    // The operation receives the vector itself, and the caller's lambda decides whether it is read
    // as a plane, a line or a point.
    measure(list.Pts(0)->Analyse, *list.Vecs(0));
}

// Every point set measured against one curve, surface or triangulation; then the error scale is shown.
template <class Measure>
void ErrorFromEntity(const char* description, CSelectionList::EntityType kind, Measure measure)
{
    // The kind requested and the accessor used in the caller's lambda must agree: a NURBS_Curve
    // request goes with Crvs(0), a surface with Srfs(0), a triangulation with Tris(0). The
    // compiler cannot check this, because the lambda receives the whole list.
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Master point set(s).", 1, kAny);
    list.SetMultipleEntityRequest(kind, "To be tested with.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        measure(list.Pts(i)->Analyse, list);
    // Reached only after all the point sets have been measured; a selection that fails
    // verification leaves the scale as it was.
    ShowErrorScale();
}

// A float read where an integer is wanted, truncated toward zero; what no int holds (or NaN)
// becomes 0, which the count checks of the operations refuse.
int Truncated(float value)
{
    // The limits are plus and minus 2 to the power 31, which a float holds exactly, whereas the
    // largest int would be rounded up to the upper limit. Writing the test as a negated range also
    // catches NaN, for which both comparisons are false. Converting an out-of-range float to int
    // is undefined, so this must come before the cast. The lower limit itself also becomes 0.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    // The fraction is dropped, not rounded: 12.9 gives 12 and -0.5 gives 0.
    return static_cast<int>(value);
}

float Radians(float degrees)
{
    // The arctangent of 1 is a quarter of pi, so four times it gives pi in float precision.
    const float pi = 4.0f * std::atan(1.0f);
    return degrees * (pi / 180.0f);
}

constexpr const char* kForced = "Points to be forced.";

// One coordinate of every point clamped to the value asked.
void ForceEach(const char* description, const char* prompt, void (CPointSet_Modify::*force)(float))
{
    // The force operations take a float, so they cannot go through ModifyEach, whose member
    // pointer has no parameters. The value is asked once and applied to every selected point set.
    EditEachBy(description, kForced, prompt, [force](CPointSet& ps, float value) { (ps.Modify.*force)(value); });
}

constexpr const char* kProjected = "Points to be projected.";
constexpr const char* kSmoothened = "Points to be smoothened.";
constexpr const char* kSpaced = "To be uniformly spaced.";
constexpr const char* kReduced = "To remove certain points.";
constexpr const char* kFilled = "For which points has to be filled.";
// The unit appears only in the prompt. The number is handed to the noise operations unconverted,
// unlike the spacing and in-fill prompts, which ask for millimetres.
constexpr const char* kNoise = "Standard deviation of the noise (um)";

} // namespace

// ---- analysis ----

void GUI_PointSet::ComputeOrientedBoundingBox()
{
    POINTSET_HANDLER_BEGIN(ComputeOrientedBoundingBox)
    CSelectionList list("This command will determine the Oriented Bounding Box for the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "For which the Oriented Bounding Box is to be determined.",
                                  1);
    if (!list.VerifyRequestedEntities())
        return;
    // Made first: a refused point set leaves them in the model with their default data.
    ModelEntity<CVector> side1, side2, side3;
    // The three vectors are passed in to be filled by the operation. They are created after
    // verification, so a failed selection adds none to the model.
    list.Pts(0)->Analyse.ComputeOrientedBoundingBox(side1.Get(), side2.Get(), side3.Get());
    VUZ_HANDLER_END
}

// Measures one point set against another. Both requests are for point sets and share one index
// sequence, so their order decides the roles: Pts(0) is the master and Pts(1) receives the values.
void GUI_PointSet::ErrorFromPoints()
{
    POINTSET_HANDLER_BEGIN(ErrorFromPoints)
    CSelectionList list("This command will compute spatial error between the points.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Master point set.", 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be filled with error values.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const CPointSet& master = *list.Pts(0);
    CPointSet& measured = *list.Pts(1);
    // Both sets must have exactly one section; a count of 0 is refused just like 2 or more. The
    // check comes before any change, so a refusal leaves both sets untouched and creates no line
    // set.
    if (master.GetNumSec() != 1 || measured.GetNumSec() != 1)
        return FailStep("Single section point sets only");
    // Only the measured set is modified; the master is held as const.
    measured.Analyse.ErrorFromPoints(master);
    ModelEntity<CLineSet> lines;
    // This call is given the new line set but not the master, so keep it after ErrorFromPoints has
    // run on the measured set.
    measured.Debug.ClosestPoints(lines.Get());
    ShowErrorScale();
    VUZ_HANDLER_END
}

void GUI_PointSet::ParameteriseFromVecPla()
{
    POINTSET_HANDLER_BEGIN(ParameteriseFromVecPla)
    ErrorFromVector("This command will fill error and colour values of all points based on spatial distance from the "
                    "reference plane.",
                    "Reference plane.", [](CPointSet_Analyse& a, const CVector& v) { a.ErrorFromPlane(PlaneOf(v)); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ParameteriseFromVecCyl()
{
    POINTSET_HANDLER_BEGIN(ParameteriseFromVecCyl)
    ErrorFromVector("This command will fill error and colour values of all points based on spatial distance from the "
                    "reference line.",
                    "Reference line.",
                    [](CPointSet_Analyse& a, const CVector& v) { a.ErrorFromLine(OriginOf(v), DirectionOf(v)); });
    VUZ_HANDLER_END
}

// Only the vector's origin is used, as the centre. No radius is read or asked for, and the
// direction has no effect, so the operation measures from a point and not from a spherical
// surface.
void GUI_PointSet::ParameteriseFromVecSph()
{
    POINTSET_HANDLER_BEGIN(ParameteriseFromVecSph)
    ErrorFromVector("This command will fill error and colour values of all points based on spatial distance from the "
                    "reference sphere.",
                    "Reference sphere.", [](CPointSet_Analyse& a, const CVector& v) { a.ErrorFromPoint(OriginOf(v)); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ErrorFromCurve()
{
    POINTSET_HANDLER_BEGIN(ErrorFromCurve)
    ErrorFromEntity("This command will compute spatial error between the points and the NURBS curve.",
                    CSelectionList::NURBS_Curve,
                    [](CPointSet_Analyse& a, const CSelectionList& l) { a.ErrorFromCurve(*l.Crvs(0)); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ErrorFromSurface()
{
    POINTSET_HANDLER_BEGIN(ErrorFromSurface)
    ErrorFromEntity("This command will compute spatial error between the points and the NURBS surface.",
                    CSelectionList::NURBS_Surface,
                    [](CPointSet_Analyse& a, const CSelectionList& l) { a.ErrorFromSurface(*l.Srfs(0)); });
    VUZ_HANDLER_END
}

// The same triangulation serves as reference for all selected master sets, each of which gets its
// own error values.
void GUI_PointSet::ErrorFromTriangulation()
{
    POINTSET_HANDLER_BEGIN(ErrorFromTriangulation)
    ErrorFromEntity("This command will compute spatial error between the points and the triangulation.",
                    CSelectionList::Triangulation,
                    [](CPointSet_Analyse& a, const CSelectionList& l) { a.ErrorFromTriangulation(*l.Tris(0)); });
    VUZ_HANDLER_END
}

// ---- edits, noise, start index and in-fill ----

void GUI_PointSet::MakeBasic()
{
    POINTSET_HANDLER_BEGIN(MakeBasic)
    ModifyEach("This command will covert the selected point set(s) to basic by merging all sections \t\t\t\t\t\t\t"
               "to one and deleting all the properties of points like error values, colours, etc.,.",
               "To be converted to basic.", &CPointSet_Modify::MakeBasic);
    VUZ_HANDLER_END
}

void GUI_PointSet::MergeSections()
{
    // The merge belongs to the Merge part of the point set and not to Modify, so ModifyEach cannot
    // call it and a lambda is used instead.
    POINTSET_HANDLER_BEGIN(MergeSections)
    EditEach("This command will merge all the selected point set(s)'s sections to one.",
             "All it sections to be merged.", [](CPointSet& ps) { ps.Merge.Sections(); });
    VUZ_HANDLER_END
}

void GUI_PointSet::CloseProfile()
{
    POINTSET_HANDLER_BEGIN(CloseProfile)
    ModifyEach("This command will close the selected point set(s) (by creating the copy of first point to the last).",
               "To be closed.", &CPointSet_Modify::CloseProfile);
    VUZ_HANDLER_END
}

void GUI_PointSet::RemoveIndenticalConsecutive()
{
    POINTSET_HANDLER_BEGIN(RemoveIndenticalConsecutive)
    EditEach("This command will remove consecutive identical points from the selected point set(s).",
             "From which consecutive identical points to be removed.", [](CPointSet& ps) {
                 // The removal itself happens while the argument is evaluated, so dropping this
                 // output line would also drop the edit. The count is reported separately for each
                 // point set.
                 Output.DebugOut("Number of points removed: %d", ps.Modify.RemoveIdenticalConsecutive());
             });
    VUZ_HANDLER_END
}

void GUI_PointSet::AddNoiseXYZ()
{
    POINTSET_HANDLER_BEGIN(AddNoiseXYZ)
    EditEachBy("This command will add noise to all points of the selected point set(s).",
               "To which noise has to be added.", kNoise,
               [](CPointSet& ps, float deviation) { ps.Modify.AddNoiseXYZGaussian(deviation, false); });
    VUZ_HANDLER_END
}

void GUI_PointSet::AddNoiseNormal()
{
    POINTSET_HANDLER_BEGIN(AddNoiseNormal)
    EditEachBy("This command will noise to all point's normal of the selected point set(s).",
               "To which noise has to be added.", kNoise,
               [](CPointSet& ps, float deviation) { ps.Modify.AddNoiseNormal(deviation, false); });
    VUZ_HANDLER_END
}

// Asks for a section only when there is a choice, then for a point, and changes the set only after
// both numbers have passed their checks. Any refusal therefore leaves the point set as it was.
void GUI_PointSet::SetStartPoint()
{
    POINTSET_HANDLER_BEGIN(SetStartPoint)
    CSelectionList list("This command will change the start point of the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To the starting point.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    CPointSet& ps = *list.Pts(0);
    // Numbers count from 1; they are compared before 1 is taken off, so no answer overflows.
    int section = 1;
    // With a single section the question is skipped and section stays 1, which becomes index 0
    // below.
    if (ps.GetNumSec() > 1) {
        section = Input.GetInt("Enter the section number on which to modify the start point");
        if (section < 1)
            return FailStep("Section number must be 1 or greater");
        if (section > ps.GetNumSec())
            return FailStep("Section number must be equal to or smaller than the number of sections");
    }
    const int point = Input.GetInt("Enter the point number to start the section at");
    if (point < 1)
        return FailStep("Point number must be 1 or greater");
    // On a point set without points the count is 0, so even the answer 1 is refused here.
    if (point > ps.GetNumPts())
        return FailStep("Point number must be equal to or smaller than the number of points");
    // The operation counts from 0: section 2 and point 5 as typed become 1 and 4.
    ps.Modify.SetStartPoint_ForSection(section - 1, point - 1);
    VUZ_HANDLER_END
}

void GUI_PointSet::RemoveSelfIntersections()
{
    POINTSET_HANDLER_BEGIN(RemoveSelfIntersections)
    ModifyEach("This command will remove self intersections of the selected point set(s).",
               "To remove self intersections.", &CPointSet_Modify::RemoveSelfIntersections);
    VUZ_HANDLER_END
}

void GUI_PointSet::InFillSections()
{
    POINTSET_HANDLER_BEGIN(InFillSections)
    EditEach("This command will fill the selected point set with points based on the in-fill tolerance.", kFilled, 1,
             AskFloat("Please enter the in-filling tolerance (mm)"), [](CPointSet& ps, float tolerance) {
                 // Self-intersections are removed first, so the filling works on the cleaned
                 // sections. This is a change of its own, which the command makes whatever
                 // tolerance was entered.
                 ps.Modify.RemoveSelfIntersections();
                 ps.Modify.InFillSections(tolerance);
             });
    VUZ_HANDLER_END
}

void GUI_PointSet::InFillSectionsSpiral()
{
    // The long form of EditEach is used although nothing is asked, because the short form would
    // allow any number of point sets and this command takes one.
    POINTSET_HANDLER_BEGIN(InFillSectionsSpiral)
    EditEach("This command will fill the selected point set with points.", kFilled, 1, AskNothing,
             [](CPointSet& ps, int) { ps.Modify.InFillSectionsSpiral(0.1f, 1.0f, true); });
    VUZ_HANDLER_END
}

void GUI_PointSet::InFillSpiral()
{
    // The spiral's settings are fixed here and not asked for. The origin and the positive X
    // direction are constants, so they do not follow the position of the selected point set.
    POINTSET_HANDLER_BEGIN(InFillSpiral)
    EditEach("This command will fill the selected point set with points.", kFilled, 1, AskNothing,
             [](CPointSet& ps, int) { ps.Modify.InFillSpiral(0.1f, CPoint3f::Origin(), CPoint3f::PosX(), true); });
    VUZ_HANDLER_END
}

// ---- projection, restriction and trimming ----

void GUI_PointSet::ProjectToPlaneXY()
{
    POINTSET_HANDLER_BEGIN(ProjectToPlaneXY)
    ModifyEach("This command will project all points of the selected point set(s) to XY plane.", kProjected,
               &CPointSet_Modify::ProjectToPlaneXY);
    VUZ_HANDLER_END
}

void GUI_PointSet::ProjectToPlaneYZ()
{
    POINTSET_HANDLER_BEGIN(ProjectToPlaneYZ)
    ModifyEach("This command will project all points of the selected point set(s) to YZ plane.", kProjected,
               &CPointSet_Modify::ProjectToPlaneYZ);
    VUZ_HANDLER_END
}

void GUI_PointSet::ProjectToPlaneZX()
{
    POINTSET_HANDLER_BEGIN(ProjectToPlaneZX)
    ModifyEach("This command will project all points of the selected point set(s) to ZX plane.", kProjected,
               &CPointSet_Modify::ProjectToPlaneZX);
    VUZ_HANDLER_END
}

void GUI_PointSet::ProjectToVector()
{
    POINTSET_HANDLER_BEGIN(ProjectToVector)
    CSelectionList list("This command will project all points of the selected point set(s) to a plane.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, kProjected, 1, kAny);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Points will lie on this plane.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    // Built once before the loop, so all the point sets are projected to the same plane.
    const CPlane3f plane = PlaneOf(*list.Vecs(0));
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        list.Pts(i)->Modify.ProjectToPlane(plane);
    VUZ_HANDLER_END
}

// The six force commands differ only in their texts and in the member pointer, which alone selects
// the axis and the side. When copying one, change the pointer along with the prompt.
void GUI_PointSet::ForceMinX()
{
    POINTSET_HANDLER_BEGIN(ForceMinX)
    ForceEach("This command will force all points of the selected point set(s) to a minimum x value.",
              "Please enter the minimum X value within the point set", &CPointSet_Modify::ForceMinX);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMaxX()
{
    POINTSET_HANDLER_BEGIN(ForceMaxX)
    ForceEach("This command will force all points of the selected point set(s) to a maximum x value.",
              "Please enter the maximum X value within the point set", &CPointSet_Modify::ForceMaxX);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMinY()
{
    POINTSET_HANDLER_BEGIN(ForceMinY)
    ForceEach("This command will force all points of the selected point set(s) to a minimum y value.",
              "Please enter the minimum Y value within the point set", &CPointSet_Modify::ForceMinY);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMaxY()
{
    POINTSET_HANDLER_BEGIN(ForceMaxY)
    ForceEach("This command will force all points of the selected point set(s) to a maximum y value.",
              "Please enter the maximum Y value within the point set", &CPointSet_Modify::ForceMaxY);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMinZ()
{
    POINTSET_HANDLER_BEGIN(ForceMinZ)
    ForceEach("This command will force all points of the selected point set(s) to a minimum z value.",
              "Please enter the minimum Z value within the point set", &CPointSet_Modify::ForceMinZ);
    VUZ_HANDLER_END
}

void GUI_PointSet::ForceMaxZ()
{
    POINTSET_HANDLER_BEGIN(ForceMaxZ)
    ForceEach("This command will force all points of the selected point set(s) to a maximum z value.",
              "Please enter the maximum Z value within the point set", &CPointSet_Modify::ForceMaxZ);
    VUZ_HANDLER_END
}

void GUI_PointSet::TrimByVectors()
{
    POINTSET_HANDLER_BEGIN(TrimByVectors)
    CSelectionList list("This command will remove all points of the selected point set below the plane(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Points to be trimmed.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Points to be trimmed below this plane.", 1, kAny);
    if (!list.VerifyRequestedEntities())
        return;
    // This reference must not be used after DestroyVerified below, which removes the same point
    // set, index 0 of the list.
    CPointSet& ps = *list.Pts(0);
    // The planes act one after another on what the previous ones left, so with three vectors a
    // point stays only if it survives all three trims. The loop does not stop early: once the set
    // is empty, the remaining planes are still applied to it.
    for (int j = 0; j < list.GetVecListCount(); ++j)
        ps.Modify.TrimByPlane(PlaneOf(*list.Vecs(j)));
    // Nothing left: it leaves the model for good, not through the recycle layer.
    if (ps.GetNumPts() == 0)
        list.DestroyVerified(CSelectionList::PointSet, 0);
    VUZ_HANDLER_END
}

// ---- smoothing, spacing and data reduction ----

void GUI_PointSet::SmoothScansAve()
{
    // The iteration count is passed on as typed; zero or a negative number is not filtered out
    // before SmoothScansAve.
    POINTSET_HANDLER_BEGIN(SmoothScansAve)
    EditEach("This command will smoothen the sections of the selected point set(s) using average distance technique.",
             kSmoothened, kAny, AskInt(kIterationsPrompt),
             [](CPointSet& ps, int passes) { ps.Modify.SmoothScansAve(passes); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SmoothMinAngle()
{
    // This command has its own question in place of AskFloat, because the angle needs a range
    // check and a conversion before any point set is edited.
    POINTSET_HANDLER_BEGIN(SmoothMinAngle)
    const auto askAngle = []() -> std::optional<float> {
        const float degrees = Input.GetFloat("Please enter the minimum allowable angle within the point set (deg)");
        // Both ends are excluded, so 0 and 180 are refused. The negated form also refuses NaN,
        // which a test for values outside the range would let through.
        if (!(degrees > 0.0f && degrees < 180.0f)) {
            // The object has a name so that it lives until the return and spans the warning; an
            // unnamed temporary would be destroyed before the warning is written.
            const VUZ::CZPK_CommandWindow::CFailedStep failedStep;
            Output.Warning("Angle must be greater than 0 and less then 180 degrees");
            // The empty optional makes EditEach return before its loop, so no point set is
            // smoothed.
            return std::nullopt;
        }
        // Converted once here, so the edit receives radians: 60 degrees arrives as about 1.047.
        return Radians(degrees);
    };
    EditEach("This command will smoothen the selected point set(s) using minimum angle technique.", kSmoothened, kAny,
             askAngle, [](CPointSet& ps, float radians) { ps.Modify.SmoothMinAngle(radians, false); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SmoothNormals()
{
    POINTSET_HANDLER_BEGIN(SmoothNormals)
    EditEach("This command will smoothen the selected point set(s) using point's normal.", kSmoothened, kAny,
             AskInt(kIterationsPrompt), [](CPointSet& ps, int passes) { ps.Modify.SmoothNormals(passes); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SpacePointsUniformly()
{
    // SpacePointsUniformly is overloaded. The parameter type of ModifyEach selects the version
    // without arguments, while UniformSpacingN calls the one that takes a count.
    POINTSET_HANDLER_BEGIN(SpacePointsUniformly)
    ModifyEach("This command will unify the space between point for the selected point set(s).", kSpaced,
               &CPointSet_Modify::SpacePointsUniformly);
    VUZ_HANDLER_END
}

void GUI_PointSet::UniformSpacingN()
{
    // The count is read as a float and truncated: 24.7 asks for 24 points per section. An answer
    // too large for an int becomes 0 instead of an undefined conversion.
    POINTSET_HANDLER_BEGIN(UniformSpacingN)
    EditEach("This command will unify the space between point for the selected point set.", kSpaced, 1,
             AskFloat("Please enter the number of points required per section"),
             [](CPointSet& ps, float count) { ps.Modify.SpacePointsUniformly(Truncated(count)); });
    VUZ_HANDLER_END
}

void GUI_PointSet::PerformDataReductionDist()
{
    POINTSET_HANDLER_BEGIN(PerformDataReductionDist)
    EditEachBy("This command will remove points for the selected point set.", kReduced,
               "Please enter the minimum distance between points (mm)", [](CPointSet& ps, float distance) {
                   // The reduction runs as an argument of the message, so the two cannot be
                   // separated without storing the count first. With several point sets one line
                   // is shown for each.
                   Output.ShowText("%d points removed", ps.Modify.ReduceDataDistBased(distance));
               });
    VUZ_HANDLER_END
}

void GUI_PointSet::PerformDataReductionChord()
{
    POINTSET_HANDLER_BEGIN(PerformDataReductionChord)
    EditEachBy("This command will remove points for the selected point set.", kReduced,
               "Please enter the maximum chordal distance (mm)", [](CPointSet& ps, float tolerance) {
                   // As with the distance-based reduction, this call performs the edit and also
                   // supplies the count shown. The entered tolerance is not checked beforehand.
                   Output.ShowText("%d points removed", ps.Modify.ReduceDataChordBased(tolerance));
               });
    VUZ_HANDLER_END
}

void GUI_PointSet::ReverseDataReduction()
{
    // No number is asked for, and nothing is passed over from the two reduction commands; the
    // operation receives only the point set.
    POINTSET_HANDLER_BEGIN(ReverseDataReduction)
    ModifyEach("This command will add points for the selected point set(s).", "To add certain points.",
               &CPointSet_Modify::ReverseDataReduction);
    VUZ_HANDLER_END
}

} // namespace VUZ
