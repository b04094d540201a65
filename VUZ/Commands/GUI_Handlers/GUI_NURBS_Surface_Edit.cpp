// The surface commands: knots, degree, clamping and closure; analysis, merge, split, view and
// properties.
#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface.h"

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/GUI_NURBS_Surface_Internal.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/win/Constants.h"
#include "platform/win/win_input.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

namespace {
namespace surface_edit {

// Given as the maximum together with the minimum of 1 that OnEach and SplitAt use, so the request
// accepts one surface, no fewer and no more.
constexpr int kExactlyOne = 1;
// Lifts the upper bound only; the minimum of 1 still applies, so an empty selection does not pass.
constexpr int kAny = CSelectionList::kNoUpperBound;

// The verified surfaces of one request, in selection order, each given to act(surface, answer);
// ask() runs once after the verification. An exception ends the walk at that surface (those
// before it keep their changes) and leaves once the list has released its entities.
template <class Ask, class Act>
void OnEach(const char* description, const char* request, int maximum, Ask ask, Act act)
{
    CSelectionList list(description);
    // The minimum is fixed at 1 and only the upper bound varies. Verification therefore guarantees
    // at least one surface, and the loop below never runs zero times without the user having been
    // told by the list.
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, request, 1, maximum);
    // The return comes before ask(), so a selection that does not verify leads to no prompt and no
    // change.
    if (!list.VerifyRequestedEntities())
        return;
    // The answer is stored once and handed to each surface, so all of them work with the same
    // value. A void ask() would not compile here, which is why callers without a question return a
    // dummy 0.
    const auto answer = ask();
    // Count and entry are read from the list on each pass, so act should change its surface in
    // place and must not add to or remove from the list while the walk runs.
    for (int i = 0; i < list.GetSurfListCount(); ++i)
        act(*list.Srfs(i), answer);
}

// The overload for actions that need no typed value. It is chosen by the number of arguments,
// three instead of five, and always accepts one or more surfaces.
template <class Act>
void OnEach(const char* description, const char* request, Act act)
{
    // The inner lambda drops the dummy answer and holds act by reference. That reference stays
    // valid because the whole walk ends before this function returns.
    OnEach(
        description, request, kAny, [] { return 0; }, [&](CNURBS_Surface& s, int) { act(s); });
}

// One modification without arguments on every verified surface.
void ModifyEach(const char* description, const char* request, void (CNURBS_Surface_Modify::*op)())
{
    // op points to a member of CNURBS_Surface_Modify, so it is applied to the surface's Modify
    // part and not to the surface itself. The inner parentheses are required, because a call binds
    // tighter than the .* operator.
    OnEach(description, request, [op](CNURBS_Surface& s) { (s.Modify.*op)(); });
}

// One typed value, asked once, for every verified surface (at most `maximum` of them).
template <class Act>
void ModifyAt(const char* description, const char* request, int maximum, const char* prompt, Act act)
{
    // The cast fixes the type of the answer, so act receives a double. The prompt appears once
    // however many surfaces are selected: with three surfaces and a typed 0.5, act runs three
    // times with 0.5.
    OnEach(
        description, request, maximum, [prompt] { return static_cast<double>(Input.GetFloat(prompt)); }, act);
}

// Runs one const member of Analyse on a single surface and only shows the result. The text in
// shown must hold exactly one %f, since the span is handed over as a double.
void ShowKnotSpan(const char* description, const char* prompt, const char* shown,
                  int (CNURBS_Surface_Analyse::*span)(double) const)
{
    ModifyAt(description, "The surface to compute the knot span on.", kExactlyOne, prompt,
             [shown, span](CNURBS_Surface& s, double at) {
                 // The span is an int, but the texts of both callers use %f, which expects a
                 // double. Without the cast the argument would not match the format; span 3 goes
                 // out as 3.0.
                 Output.ShowText(shown, static_cast<double>((s.Analyse.*span)(at)));
             });
}

// The longest or shortest knot span: curve index, span index and length, on U or on V.
void ShowLengthSpan(const char* description, const char* request, const char* onU, const char* onV,
                    double (CNURBS_Surface_Analyse::*find)(int*, int*, bool*, double))
{
    // The callers differ only in their texts and in find. The lambda copies its captures, all of
    // them pointers, so nothing is shared between calls.
    OnEach(
        description, request, kExactlyOne, [] { return 0; },
        [=](CNURBS_Surface& s, int) {
            // These starting values are what gets shown if find leaves its outputs unwritten:
            // curve 0, span 0, and the text for V because foundOnU is false.
            int span = 0;
            int curve = 0;
            bool foundOnU = false;
            // find fills the span index first and the curve index second, the reverse of the order
            // in which the texts print them. Keep the two orders apart when changing either side.
            const double length = (s.Analyse.*find)(&span, &curve, &foundOnU, 1e-6);
            // Both texts must take the same three values in this order: curve as %d, span as %d,
            // length as %lf. Only the direction named in the text depends on foundOnU.
            Output.ShowText(foundOnU ? onU : onV, curve, span, length);
        });
}

// The selected surface replaced by its two parts at a value strictly inside the range. The parts
// exist before the split; a split that throws takes them with it and leaves the selected surface
// as it was.
void SplitAt(const char* description, const char* request, const char* prompt, bool inU)
{
    // The list is handled here and not through OnEach, because the last step needs the list itself
    // to destroy the selected surface.
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, request, kExactlyOne);
    if (!list.VerifyRequestedEntities())
        return;
    const double at = Input.GetFloat(prompt);
    // This reference points to the selected surface, which the last line destroys, so everything
    // wanted from it must be read before that.
    const CNURBS_Surface& source = *list.Srfs(0);
    const double start = inU ? source.GetStartU() : source.GetStartV();
    const double end = inU ? source.GetEndU() : source.GetEndV();
    // Both ends are excluded: on a range from 0 to 1, a typed 0.5 passes while 0 and 1 are
    // refused. Written as a negated condition it also refuses a value that is not a number, since
    // every comparison with it is false. Nothing has been created yet, so a refusal leaves the
    // model unchanged.
    if (!(start < at && at < end))
        return FailStep("Parametric value out of range");
    // Declared below first, so that the part above is unlocked first.
    ModelEntity<CNURBS_Surface> below;
    ModelEntity<CNURBS_Surface> above;
    try {
        if (inU)
            source.Segment.SplitAtU(at, below.Get(), above.Get());
        else
            source.Segment.SplitAtV(at, below.Get(), above.Get());
    } catch (...) {
        // Both parts go, whichever of them the split had begun to fill, so no half-made surface
        // stays behind.
        above.DeleteEntity();
        below.DeleteEntity();
        // A bare throw passes on the original exception with its own type, so the caller still
        // learns why the split failed.
        throw;
    }
    // The parts take over how the selected surface was drawn, so a wire frame surface splits into
    // two wire frame surfaces. This has to precede the destruction below, while source can still
    // be read.
    below->SetRenderType(source.GetRenderType());
    above->SetRenderType(source.GetRenderType());
    // Declared last, the guard is destroyed first: it covers the destruction of the selected
    // surface and is gone before the parts and the list are released.
    detail::EntityAccessGuard access;
    // Index 0 is the only entry, as the request allowed one surface. The selected surface goes
    // last, when both parts are complete, so no earlier failure can cost the user the original.
    list.DestroyVerified(CSelectionList::NURBS_Surface, 0);
}

// Each selected surface gets the same type whatever it had before, so repeating the command
// changes nothing further.
void Render(const char* description, const char* request, ERenderType type)
{
    OnEach(description, request, [type](CNURBS_Surface& s) { s.SetRenderType(type); });
}

// Shared by the short and the long properties command, which put the same request to the user.
constexpr const char* kPropertiesRequest = "To view properties of.";

} // namespace surface_edit
} // namespace

void GUI_NURBS_Surface::InsertKnotAtU()
{
    // One surface per typed value. The value goes to Modify as typed, so which u is acceptable is
    // decided there and not in this handler.
    surface_edit::ModifyAt("This command will insert a knot at U for the selected surface.",
                           "For which knot to be inserted at U.", surface_edit::kExactlyOne, "Insert knot at u",
                           [](CNURBS_Surface& s, double u) { s.Modify.InsertKnotAtU(u, 1); });
}

void GUI_NURBS_Surface::InsertKnotAtV()
{
    surface_edit::ModifyAt("This command will insert a knot at V for the selected surface.",
                           "For which knot to be inserted at V.", surface_edit::kExactlyOne, "Insert knot at v",
                           [](CNURBS_Surface& s, double v) { s.Modify.InsertKnotAtV(v, 1); });
}

void GUI_NURBS_Surface::RemoveKnotAtU()
{
    // Takes no count, in contrast to the insertion: the outcome at a repeated knot is up to
    // Modify.RemoveKnotAtU.
    surface_edit::ModifyAt("This command will remove a knot at U for the selected surface.",
                           "For which knot to be removed at U.", surface_edit::kExactlyOne, "Remove at u",
                           [](CNURBS_Surface& s, double u) { s.Modify.RemoveKnotAtU(u); });
}

void GUI_NURBS_Surface::RemoveKnotAtV()
{
    surface_edit::ModifyAt("This command will remove a knot at V for the selected surface.",
                           "For which knot to be removed at V.", surface_edit::kExactlyOne, "Remove at v",
                           [](CNURBS_Surface& s, double v) { s.Modify.RemoveKnotAtV(v); });
}

// Bound to RemoveRedundantKnotsInU, so "all" in the texts means all the knots which that routine
// finds redundant.
void GUI_NURBS_Surface::RemoveAllKnotsU()
{
    surface_edit::ModifyEach("This command will remove all knots of the selected surface(s) in U direction.",
                             "To remove all knots in U direction.", &CNURBS_Surface_Modify::RemoveRedundantKnotsInU);
}

void GUI_NURBS_Surface::RemoveAllKnotsV()
{
    surface_edit::ModifyEach("This command will remove all knots of the selected surface(s) in V direction.",
                             "To remove all knots in V direction.", &CNURBS_Surface_Modify::RemoveRedundantKnotsInV);
}

void GUI_NURBS_Surface::RemoveAllKnotsUV()
{
    // U and V are handled by one operation of Modify and not by running the two single commands in
    // turn, so both directions belong to the same step on each surface.
    surface_edit::ModifyEach("This command will remove all knots of the selected surface(s) in U & V direction.",
                             "To remove all knots in U & V direction.",
                             &CNURBS_Surface_Modify::RemoveRedundantKnotsInUV);
}

void GUI_NURBS_Surface::RemoveMultiU()
{
    surface_edit::ModifyEach("This command will remove multiplicities of the selected surface(s) in U direction.",
                             "To remove multiplicities in U direction.",
                             &CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInU);
}

void GUI_NURBS_Surface::RemoveMultiV()
{
    surface_edit::ModifyEach("This command will remove multiplicities of the selected surface(s) in V direction.",
                             "To remove multiplicities in V direction.",
                             &CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInV);
}

void GUI_NURBS_Surface::RemoveMultiUV()
{
    surface_edit::ModifyEach("This command will remove multiplicities of the selected surface(s) in U & V direction.",
                             "To remove multiplicities in U & V direction.",
                             &CNURBS_Surface_Modify::RemoveKnotMultiplicitiesInUV);
}

// Unlike inserting or removing a knot, this accepts any number of surfaces. The one typed u is
// applied to each of them, even where their parameter ranges differ.
void GUI_NURBS_Surface::LowerMultiAtU()
{
    surface_edit::ModifyAt("This command will lower the multiplicities of the selected surface(s) in U direction.",
                           "To lower multiplicities in U direction.", surface_edit::kAny, "Enter a u parameter value",
                           [](CNURBS_Surface& s, double u) { s.Modify.LowerKnotMultiplicityAtU(u); });
}

void GUI_NURBS_Surface::LowerMultiAtV()
{
    surface_edit::ModifyAt("This command will lower the multiplicities of the selected surface(s) in V direction.",
                           "To lower multiplicities in V direction.", surface_edit::kAny, "Enter a v parameter value",
                           [](CNURBS_Surface& s, double v) { s.Modify.LowerKnotMultiplicityAtV(v); });
}

// The texts are the same for U and V, so the member pointer alone decides the direction. Check it
// first when copying one of the degree commands.
void GUI_NURBS_Surface::ElevateDegreeU()
{
    surface_edit::ModifyEach("This command will increase the degree of the selected surface(s) by one",
                             "To be degree elevated", &CNURBS_Surface_Modify::ElevateDegreeU);
}

void GUI_NURBS_Surface::ElevateDegreeV()
{
    surface_edit::ModifyEach("This command will increase the degree of the selected surface(s) by one",
                             "To be degree elevated", &CNURBS_Surface_Modify::ElevateDegreeV);
}

// Lowers U only. If several surfaces are selected and the third one throws, the first two stay
// reduced and the fourth is not reached.
void GUI_NURBS_Surface::ReduceDegreeU()
{
    surface_edit::ModifyEach("This command will reduce the degree of the selected surface(s) by one",
                             "To be degree reduced", &CNURBS_Surface_Modify::ReduceDegreeU);
}

void GUI_NURBS_Surface::ReduceDegreeV()
{
    surface_edit::ModifyEach("This command will reduce the degree of the selected surface(s) by one",
                             "To be degree reduced", &CNURBS_Surface_Modify::ReduceDegreeV);
}

void GUI_NURBS_Surface::ClampU()
{
    surface_edit::ModifyEach("This command will clamp the selected surface(s) in U direction.",
                             "To be clamped in U direction.", &CNURBS_Surface_Modify::ClampInU);
}

void GUI_NURBS_Surface::ClampV()
{
    surface_edit::ModifyEach("This command will clamp the selected surface(s) in V direction.",
                             "To be clamped in V direction.", &CNURBS_Surface_Modify::ClampInV);
}

// Uses the combined operation of Modify, so a surface is not left clamped in one direction by this
// handler stopping between two calls.
void GUI_NURBS_Surface::ClampUV()
{
    surface_edit::ModifyEach("This command will clamp the selected surface(s) in U & V direction.",
                             "To be clamped in U & V direction.", &CNURBS_Surface_Modify::ClampInUV);
}

void GUI_NURBS_Surface::UnclampU()
{
    surface_edit::ModifyEach("This command will un-clamp the selected surface(s) in U direction.",
                             "To be un-clamped in U direction.", &CNURBS_Surface_Modify::UnclampInU);
}

void GUI_NURBS_Surface::UnclampV()
{
    surface_edit::ModifyEach("This command will un-clamp the selected surface(s) in V direction.",
                             "To be un-clamped in V direction.", &CNURBS_Surface_Modify::UnclampInV);
}

void GUI_NURBS_Surface::UnclampUV()
{
    surface_edit::ModifyEach("This command will un-clamp the selected surface(s) in U & V direction.",
                             "To be un-clamped in U & V direction.", &CNURBS_Surface_Modify::UnclampInUV);
}

void GUI_NURBS_Surface::OpenU()
{
    surface_edit::ModifyEach("This command will Open the selected closed surface(s) in U direction.",
                             "To be openend in U direction.", &CNURBS_Surface_Modify::OpenInU);
}

void GUI_NURBS_Surface::OpenV()
{
    surface_edit::ModifyEach("This command will Open the selected closed surface(s) in V direction.",
                             "To be openend in V direction.", &CNURBS_Surface_Modify::OpenInV);
}

void GUI_NURBS_Surface::CloseU()
{
    surface_edit::ModifyEach("This command will close the selected closed surface(s) in U direction.",
                             "To be closed in U direction.", &CNURBS_Surface_Modify::CloseInU);
}

void GUI_NURBS_Surface::CloseV()
{
    surface_edit::ModifyEach("This command will close the selected closed surface(s) in V direction.",
                             "To be closed in V direction.", &CNURBS_Surface_Modify::CloseInV);
}

void GUI_NURBS_Surface::ComputeKnotSpanU()
{
    // The macro hands the class name and the given method name to the shared frame. It must be
    // closed by VUZ_HANDLER_END in the same body, and the name should follow the method if that is
    // renamed.
    SURFACE_HANDLER_BEGIN(ComputeKnotSpanU)
    surface_edit::ShowKnotSpan("This command will compute the knot span at the specified u location on the surface.",
                               "Please enter the u value at which to calculate the knot span", "The u knot span is: %f",
                               &CNURBS_Surface_Analyse::ComputeKnotSpanU);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ComputeKnotSpanV()
{
    SURFACE_HANDLER_BEGIN(ComputeKnotSpanV)
    surface_edit::ShowKnotSpan("This command will compute the knot span at the specified v location on the surface.",
                               "Please enter the v value at which to calculate the knot span", "The v knot span is: %f",
                               &CNURBS_Surface_Analyse::ComputeKnotSpanV);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::FindMaxLengthKnotSpan()
{
    // The text for U comes before the text for V; swapping them would compile and report the wrong
    // direction. For curve 2, span 5 and length 12.5 on U, the first text reads "curve 2 on U in
    // span index 5".
    SURFACE_HANDLER_BEGIN(FindMaxLengthKnotSpan)
    surface_edit::ShowLengthSpan("This command will find the maximum surface length knot span.",
                                 "The surface to compute the max length knot span.",
                                 "max length span found on curve %d on U in span index %d and length is %lf",
                                 "max length span found on curve %d on V in span index %d and length is %lf",
                                 &CNURBS_Surface_Analyse::FindMaxLengthKnotSpan);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::FindMinLengthKnotSpan()
{
    // Same path as the maximum, with another search. Both searches must keep one signature,
    // because ShowLengthSpan takes them through the same pointer type.
    SURFACE_HANDLER_BEGIN(FindMinLengthKnotSpan)
    surface_edit::ShowLengthSpan("This command will find the minimum surface length knot span.",
                                 "The surface to compute the min length knot span.",
                                 "min length span found on curve %d on U in span index %d and length is %lf",
                                 "min length span found on curve %d on V in span index %d and length is %lf",
                                 &CNURBS_Surface_Analyse::FindMinLengthKnotSpan);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::Merge()
{
    SURFACE_HANDLER_BEGIN(Merge)
    CSelectionList list("This command will merge two surfaces.");
    // The minimum of 2 is what makes Srfs(0) and Srfs(1) below valid. OnEach would not fit, since
    // it gives out one surface at a time and the merge needs both together.
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, "To be merged.", 2);
    if (!list.VerifyRequestedEntities())
        return;
    // A refused merge leaves the new surface in the model as the operation left it.
    NewResult<CNURBS_Surface>({-1.0f, RENDER_SOLID}, [&](CScopedEntity<CNURBS_Surface>& merged) {
        // The selection order decides which surface is the first operand. Nothing in this handler
        // removes the two sources, whereas a split destroys its source.
        merged->Merge.Basic(*list.Srfs(0), *list.Srfs(1));
    });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::SplitAtU()
{
    // The last argument picks the direction for both the range check and the split, so the two
    // cannot disagree.
    surface_edit::SplitAt("This command will split the selected surface at U.", "To be split at U.", "Split at u",
                          true);
}

void GUI_NURBS_Surface::SplitAtV()
{
    surface_edit::SplitAt("This command will split the selected surface at V.", "To be split at V.", "Split at v",
                          false);
}

void GUI_NURBS_Surface::ViewWireFrame()
{
    surface_edit::Render("This command will set the property of surface to be viewed as wire frame.",
                         "To be viewed as wire frame.", RENDER_WIREFRAME);
}

void GUI_NURBS_Surface::ViewRendered()
{
    surface_edit::Render("This command will set the property of surface to be viewed as rendered.",
                         "To be viewed as rendered.", RENDER_SOLID);
}

void GUI_NURBS_Surface::ViewDetails()
{
    surface_edit::OnEach(
        "This command will print the details of the selected surface(s) and switch their detailed display.",
        "To be viewed as detailed.", [](CNURBS_Surface& s) {
            // Printing happens on each run, while the display flag flips. Running the command
            // twice restores the display but prints twice, and in a mixed selection each surface
            // flips its own flag.
            s.Details();
            s.SetRenderDetails(!s.GetRenderDetails());
        });
}

void GUI_NURBS_Surface::PropertiesShort()
{
    // Differs from the long form only in the flag given to Properties.
    SURFACE_HANDLER_BEGIN(PropertiesShort)
    surface_edit::OnEach("This command will display the short properties for the selected surfaces.",
                         surface_edit::kPropertiesRequest, [](CNURBS_Surface& s) { s.Properties(false); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::PropertiesLong()
{
    SURFACE_HANDLER_BEGIN(PropertiesLong)
    surface_edit::OnEach("This command will display the long properties for the selected surfaces.",
                         surface_edit::kPropertiesRequest, [](CNURBS_Surface& s) { s.Properties(true); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::Size()
{
    SURFACE_HANDLER_BEGIN(Size)
    surface_edit::OnEach("This command will display the size in bytes for the selected surfaces.", "To view size of.",
                         [](CNURBS_Surface& s) {
                             // %s needs the plain character pointer, hence GetString(). It is used
                             // within the same full expression as GetName(), so even a temporary
                             // name lives until ShowText returns.
                             Output.ShowText("%s has size(Bytes): %d", s.GetName().GetString(),
                                             s.Analyse.GetApproxSize());
                         });
    VUZ_HANDLER_END
}

} // namespace VUZ
