// The point-set commands: offsets, view and properties, edits of the sections and explode.
#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"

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

// Offset and ZovTypeOffset both ask with this text, so a change of wording here shows in the
// in-place offset and in the six grid offsets alike.
constexpr const char* kOffsetDistancePrompt = "Please enter the required offset distance (mm)";

// Verifies one to any number of point sets (exactly one with single), asks one value once before
// the first, and hands each point set with the value to f in selection order.
template <class Ask, class Each>
void ForEachPointSetAsked(const char* description, const char* request, bool single, Ask ask, Each each)
{
    CSelectionList list(description);
    if (single)
        list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1);
    else
        list.SetMultipleEntityRequest(CSelectionList::PointSet, request, 1, CSelectionList::kNoUpperBound);
    // A selection that is not verified ends the command here, before ask runs, so the user is not
    // prompted for a value that no point set would receive.
    if (!list.VerifyRequestedEntities())
        return;
    // The type of the value follows from ask: a float for the fill commands, a SortType for
    // sorting, a dummy int for ForEachPointSet. Because the call stands outside the loop, three
    // selected sets give one prompt and three calls of each with the same value.
    const auto value = ask();
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        each(*list.Pts(i), value);
}

// The form for commands without a value. It hands ForEachPointSetAsked an ask that returns 0
// without prompting, and the wrapping lambda drops that number before calling each. Capturing each
// by reference is enough because the whole loop ends before this function returns.
template <class Each>
void ForEachPointSet(const char* description, const char* request, bool single, Each each)
{
    ForEachPointSetAsked(
        description, request, single, [] { return 0; }, [&each](CPointSet& ps, int) { each(ps); });
}

using GridOffset = void (CPointSet_Create::*)(const CPointSet&, float, float);

// The new point set exists before the offset runs, so a refused distance leaves it, empty.
void ZovTypeOffset(GridOffset offset)
{
    CSelectionList list("This command will offset (tavimore type) the points of the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "For which offset has to happen.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    // Both numbers are read before the result is made, so a prompt that throws leaves no new point
    // set behind. The distance comes first and the step over second, the order in which the member
    // function takes them.
    const float distance = Input.GetFloat(kOffsetDistancePrompt);
    const float stepOver = Input.GetFloat("Please enter the required step over (mm)");
    // The source is bound as const: it is only read for its points and its display, and it stays
    // in the model next to the result.
    const CPointSet& source = *list.Pts(0);
    ModelEntity<CPointSet> result;
    (result->Create.*offset)(source, distance, stepOver);
    // The display is copied after the offset has returned, so a set left empty by a refused
    // distance does not carry the source's size and view type.
    result->SetRenderSize(static_cast<float>(source.GetRenderSize()));
    result->SetRenderType(source.GetRenderType());
}

// Changes only how the sets are drawn; their points and sections are not touched. The type is
// captured by value and applied to each selected set in turn.
void SetViewType(const char* description, const char* request, ERenderType type)
{
    ForEachPointSet(description, request, false, [type](CPointSet& ps) { ps.SetRenderType(type); });
}

constexpr const char* kPropertiesRequest = "To view properties of.";

// The kinds a one-point set of an exploded point set carries over: points, normals, closest
// (u, v), colours and errors.
constexpr unsigned long kExplodedKinds = PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_CUV | PTS_DATA_COL | PTS_DATA_ERR;

} // namespace

// ---- offsets ----

void GUI_PointSet::Offset()
{
    POINTSET_HANDLER_BEGIN(Offset)
    CSelectionList list(
        "This command will offset the points with the some specified distance of the selected point set.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "For which offset has to happen.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const float distance = Input.GetFloat(kOffsetDistancePrompt);
    // Works on the selected set itself through Modify, so no second set appears and the old
    // positions are not kept. The ZovTypeOffset commands below differ in this: they go through
    // Create and write into a new set.
    list.Pts(0)->Modify.Offset(distance);
    VUZ_HANDLER_END
}

// The six commands of this group differ only in the CPointSet_Create member they pass.
// ZovTypeOffset does the selecting, the prompting and the display, so a change to that flow
// belongs there, while a new direction needs a member with the GridOffset signature.
void GUI_PointSet::ZovTypeOffsetNegX()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetNegX)
    ZovTypeOffset(&CPointSet_Create::GridOffsetNegX);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetNegY()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetNegY)
    ZovTypeOffset(&CPointSet_Create::GridOffsetNegY);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetNegZ()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetNegZ)
    ZovTypeOffset(&CPointSet_Create::GridOffsetNegZ);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetPosX()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetPosX)
    ZovTypeOffset(&CPointSet_Create::GridOffsetPosX);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetPosY()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetPosY)
    ZovTypeOffset(&CPointSet_Create::GridOffsetPosY);
    VUZ_HANDLER_END
}

void GUI_PointSet::ZovTypeOffsetPosZ()
{
    POINTSET_HANDLER_BEGIN(ZovTypeOffsetPosZ)
    ZovTypeOffset(&CPointSet_Create::GridOffsetPosZ);
    VUZ_HANDLER_END
}

// ---- view and properties ----

void GUI_PointSet::ViewPoints()
{
    POINTSET_HANDLER_BEGIN(ViewPoints)
    SetViewType("This command will change the selected point set(s)'s view type as points.", "To be viewed as points.",
                RENDER_POINTS);
    VUZ_HANDLER_END
}

// The view type chosen here has a second use: SegmentClipCutter takes the one selected point set
// with RENDER_POLYLINES as its cutter, so this command is how a user marks an outline for cutting.
void GUI_PointSet::ViewScans()
{
    POINTSET_HANDLER_BEGIN(ViewScans)
    SetViewType("This command will change the selected point set(s)'s view type as scans.", "To be viewed as scans.",
                RENDER_POLYLINES);
    VUZ_HANDLER_END
}

// A set viewed this way is still not a cutter for SegmentClipCutter, which compares with
// RENDER_POLYLINES alone.
void GUI_PointSet::ViewConnectedSections()
{
    POINTSET_HANDLER_BEGIN(ViewConnectedSections)
    SetViewType("This command will change the selected point set(s)'s view type as connected sections.",
                "To be viewed as connected sections.", RENDER_POLYLINES_AND_FIRST_POINTS);
    VUZ_HANDLER_END
}

// The row's frame only: it traces and times, nothing more.
void GUI_PointSet::ViewDetails()
{
    POINTSET_HANDLER_BEGIN(ViewDetails)
    VUZ_HANDLER_END
}

void GUI_PointSet::PropertiesShort()
{
    POINTSET_HANDLER_BEGIN(PropertiesShort)
    ForEachPointSet("This command will display the short properties for the selected pointsets.", kPropertiesRequest,
                    false, [](CPointSet& ps) { ps.Properties(false); });
    VUZ_HANDLER_END
}

// Runs the same loop as PropertiesShort; the flag given to Properties is what selects the long
// form.
void GUI_PointSet::PropertiesLong()
{
    POINTSET_HANDLER_BEGIN(PropertiesLong)
    ForEachPointSet("This command will display the long properties for the selected pointsets.", kPropertiesRequest,
                    false, [](CPointSet& ps) { ps.Properties(true); });
    VUZ_HANDLER_END
}

void GUI_PointSet::PropertiesSize()
{
    POINTSET_HANDLER_BEGIN(PropertiesSize)
    ForEachPointSet("This command will display the Size taken by the selected pointsets.", kPropertiesRequest, false,
                    [](CPointSet& ps) {
                        // Prints one line for each set, with the name first so that several
                        // selected sets can be told apart. The format string has to match the
                        // argument types: %s needs the character pointer from GetString, and %d
                        // needs an int.
                        Output.ShowText("%s has size(Bytes): %d", ps.GetName().GetString(), ps.Analyse.GetApproxSize());
                    });
    VUZ_HANDLER_END
}

// ---- section edits ----

void GUI_PointSet::InFillProfile()
{
    POINTSET_HANDLER_BEGIN(InFillProfile)
    ForEachPointSetAsked(
        "This command will fill the selected point set with points.", "For which points has to be filled.", false,
        [] { return Input.GetFloat("Please enter the tolerance required between the points"); },
        [](CPointSet& ps, float tolerance) { ps.Modify.InFillProfile(tolerance); });
    VUZ_HANDLER_END
}

// Passes true for single, so exactly one point set is requested, whereas InFillProfile accepts any
// number and fills them all with the same tolerance.
void GUI_PointSet::InFillMaxDistance()
{
    POINTSET_HANDLER_BEGIN(InFillMaxDistance)
    ForEachPointSetAsked(
        "This command will fill the selected point set with points based on the distance.",
        "For which points has to be filled.", true,
        [] { return Input.GetFloat("Please enter the maximum distance between points"); },
        [](CPointSet& ps, float distance) { ps.Modify.InFillMaxDistance(distance); });
    VUZ_HANDLER_END
}

void GUI_PointSet::UnifyScanDirection()
{
    POINTSET_HANDLER_BEGIN(UnifyScanDirection)
    ForEachPointSet("This command will unify the selected point set(s)'s scan direction.",
                    "For which scan(s)'s direction has to be unified.", false,
                    [](CPointSet& ps) { ps.Modify.UnifyScanDirection(); });
    VUZ_HANDLER_END
}

void GUI_PointSet::BiToUniDirection()
{
    POINTSET_HANDLER_BEGIN(BiToUniDirection)
    ForEachPointSet("This command will reverse selected point set(s)'s scan direction for odd scans.",
                    "For which scan(s)'s direction has to be reversed.", false,
                    [](CPointSet& ps) { ps.Modify.BiToUniDirection(); });
    VUZ_HANDLER_END
}

void GUI_PointSet::ReverseScanDirection()
{
    POINTSET_HANDLER_BEGIN(ReverseScanDirection)
    ForEachPointSet("This command will reverse selected point set(s)'s scan direction for all scans.",
                    "For which scan(s)'s direction has to be reversed.", false,
                    [](CPointSet& ps) { ps.Modify.ReverseScanDirection(); });
    VUZ_HANDLER_END
}

// What the command text calls a scan is a section in the model. This reverses the order of the
// sections, while ReverseScanDirection is the command that deals with the direction of the scans
// themselves.
void GUI_PointSet::ReverseScanOrder()
{
    POINTSET_HANDLER_BEGIN(ReverseScanOrder)
    ForEachPointSet("This command will reverse selected point set(s)'s scan order.",
                    "For which scan(s)'s order has to be reversed.", false,
                    [](CPointSet& ps) { ps.Modify.ReverseSectionOrder(); });
    VUZ_HANDLER_END
}

void GUI_PointSet::SplitSectionsAboutPlane()
{
    POINTSET_HANDLER_BEGIN(SplitSectionsAboutPlane)
    CSelectionList list("This command will split the selected point set based on the reference plane.");
    // The two requests ask for different kinds of entity, so each answer has its own list: the
    // point set is read from Pts(0) and the plane's vector from Vecs(0).
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "Which has to be splitted.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "Reference plane.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    CPointSet& ps = *list.Pts(0);
    // Checked before the split touches anything. A set with no section or with two and more is
    // refused here and stays as it was.
    if (ps.GetNumSec() != 1)
        return FailStep("Single section point set required!");
    // The plane passes through the vector's origin, not its end.
    const CVector& v = *list.Vecs(0);
    // The vector's direction serves as the plane's normal. Its magnitude is not passed on, so a
    // longer or shorter vector at the same place gives the same plane.
    ps.Modify.SplitSectionsAboutPlane(CPlane3f(CPoint3f(v.GetOrigin()), CPoint3f(v.GetDirection())));
    VUZ_HANDLER_END
}

void GUI_PointSet::UnifyNumberOfPoints()
{
    POINTSET_HANDLER_BEGIN(UnifyNumberOfPoints)
    CSelectionList list("This command will unify the number of points in each section of the points.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "For setting the number of points in each section.", 1,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // The loop is written out here because the number can be refused: ForEachPointSetAsked has no
    // way for ask to stop the run once the value has been read.
    const int count = Input.GetInt("Enter the number of points required in each section");
    // Zero, one and negative numbers all stop here, before the first set is changed. Two is the
    // least that can hold both a start and an end point.
    if (count < 2) {
        Output.DebugOut("At least two points required");
        return;
    }
    for (int i = 0; i < list.GetPtsListCount(); ++i)
        list.Pts(i)->Modify.UnifyNumberOfPoints(count);
    VUZ_HANDLER_END
}

void GUI_PointSet::SortSections()
{
    POINTSET_HANDLER_BEGIN(SortSections)
    ForEachPointSetAsked(
        "This functions will sort the sections in the selected point sets.", "The point set to be sorted", false,
        [] {
            Output.ShowText("Choose the required sort type:");
            Output.ShowText("   1 - Sort by start points");
            Output.ShowText("   2 - Sort by end points");
            Output.ShowText("   3 - Sort by CoM");
            // The menu counts from 1 and the enumeration from 0, so 1 is taken off: typing 3 gives
            // key 2, sort by CoM. This relies on the SortType values following the order of the
            // menu; a new entry has to be added to the menu, the enumeration and the range check
            // together.
            const int key = Input.GetInt("Enter sort type:") - 1;
            if (key >= CPointSet_Modify::SORT_BY_START_POINTS && key <= CPointSet_Modify::SORT_BY_COM)
                return static_cast<CPointSet_Modify::SortType>(key);
            // Input outside the menu does not cancel the command. Typing 0 gives -1 and typing 4
            // gives 3; both fail the range check and the sort goes ahead by start points. The two
            // returns of this lambda must have the same type, hence the cast above.
            Output.ShowText("Unrecognised input - sorting by start points");
            return CPointSet_Modify::SORT_BY_START_POINTS;
        },
        [](CPointSet& ps, CPointSet_Modify::SortType key) { ps.Modify.SortSections(key); });
    VUZ_HANDLER_END
}

// Each point becomes a one-point set, in section-then-point order; then the source goes. A throw
// part-way leaves the sets made so far and the source as it was.
void GUI_PointSet::Explode()
{
    POINTSET_HANDLER_BEGIN(Explode)
    CSelectionList list("This command will explode/create each point as point set from the selected point set(s).");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "To be exploded.", 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    for (int i = 0; i < list.GetPtsListCount(); ++i) {
        const CPointSet& source = *list.Pts(i);
        const CPointSet_Section* head = source.GetHead();
        // Without a first section there is no mask to carry over: the set is left as it is.
        if (!head) {
            Output.Warning("Point set has no sections");
            // Only this set is skipped; the sets selected after it are still exploded.
            continue;
        }
        // The first section's kinds, cut down to the mask, decide for the whole set. A kind that
        // only a later section has is not given to the new sets, and a kind outside the mask is
        // dropped even if the first section has it.
        const unsigned long kinds = head->FindFlags() & kExplodedKinds;
        const float size = static_cast<float>(source.GetRenderSize());
        for (int s = 0; s < source.GetNumSec(); ++s) {
            const CPointSet_Section& section = source.GetSection(s);
            for (int p = 0; p < section.GetNumPts(); ++p) {
                // Declared in the innermost loop, so each new set is completed and released before
                // the next is made. A source with sections of 3 and 2 points gives five sets of
                // one section and one point.
                ModelEntity<CPointSet> single(1, 1, static_cast<uint32_t>(kinds));
                // Element 0 is the only slot of the new section, and p is the index within the
                // source section, not within the whole point set.
                single->GetHead()->CopyElement(0, p, &section);
                single->SetRenderSize(size);
                single->SetRenderType(RENDER_POINTS);
            }
        }
        // Must come after both loops, since source, head and section all refer into the set that
        // goes here. A set that has sections but no points makes no new sets and is still
        // destroyed. The loop then goes on to i + 1, so it relies on the list keeping its
        // numbering after this call.
        list.DestroyVerified(CSelectionList::PointSet, i);
    }
    VUZ_HANDLER_END
}

} // namespace VUZ
