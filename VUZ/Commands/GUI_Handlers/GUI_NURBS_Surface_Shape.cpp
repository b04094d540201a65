// The surface commands: smoothing, projection, noise, rebuilding, reversal and
// reparameterisation, iterative fitting, extrapolation, registration and offset.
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
namespace surface_create_shape {

// The surfaces of one request (exactly one, or one or more); ask() once after the verification,
// then apply(surface, answer) on each in selection order.
template <class Ask, class Apply>
void EachSurface(const char* description, const char* request, bool many, Ask ask, Apply apply)
{
    CSelectionList list(description);
    // many changes the upper bound only: false gives exactly one surface, true gives one or more.
    // The minimum stays 1 in both cases.
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, request, 1, many ? CSelectionList::kNoUpperBound : 1);
    if (!list.VerifyRequestedEntities())
        return;
    // Asked after the verification and stored once, so a failed selection causes no prompt and
    // each surface receives the same answer. ask() must return a value, even a dummy one.
    const auto answer = ask();
    for (int i = 0; i < list.GetSurfListCount(); ++i)
        apply(*list.Srfs(i), answer);
}

// The overload for actions without a typed value. It gives apply the Modify part and not the
// surface, so its callers cannot be exchanged with those of the five-argument form.
template <class Apply>
void EachSurface(const char* description, const char* request, Apply apply)
{
    EachSurface(
        description, request, true, [] { return 0; }, [&](CNURBS_Surface& s, int) { apply(s.Modify); });
}

// One prompt serves the whole selection: with two surfaces and a typed 5, modify runs twice with
// 5. The cast makes the answer a double, as the member pointer expects.
void EachSurfaceByValue(const char* description, const char* request, const char* prompt,
                        void (CNURBS_Surface_Modify::*modify)(double))
{
    EachSurface(
        description, request, true, [prompt] { return static_cast<double>(Input.GetFloat(prompt)); },
        [modify](CNURBS_Surface& s, double value) { (s.Modify.*modify)(value); });
}

// The iteration count is asked once and passed on as typed, so its meaning for zero or a negative
// number is decided by the smoothing routine.
void Smooth(const char* description, void (CNURBS_Surface_Modify::*smooth)(int))
{
    EachSurface(
        description, "To be smoothened.", true,
        [] { return Input.GetInt("Please enter the number of iterations required"); },
        [smooth](CNURBS_Surface& s, int iterations) { (s.Modify.*smooth)(iterations); });
}

// One surface and one point set; apply(surface, points) after the verification.
template <class Apply>
void SurfaceToPoints(const char* description, const char* surfaceRequest, const char* pointRequest, Apply apply)
{
    CSelectionList list(description);
    // Both requests are registered before the single verification, so the user supplies surface
    // and points in one go. Srfs(0) and Pts(0) may only be read once that has succeeded.
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, surfaceRequest, 1);
    list.SetMultipleEntityRequest(CSelectionList::PointSet, pointRequest, 1);
    if (!list.VerifyRequestedEntities())
        return;
    // Any prompt inside apply therefore appears after the selection is complete, and the list
    // outlives the call, so both references hold throughout.
    apply(*list.Srfs(0), *list.Pts(0));
}

// fit takes the points through a non-const pointer, which is why this lambda asks for a plain
// reference while the projection and the registration take a const one.
void IterativeFitting(void (CNURBS_Surface_Modify::*fit)(CPointSet*, int))
{
    SurfaceToPoints("This command will fit the surface to a point set.", "To be fitted.",
                    "On which surface will be fitted upon.", [fit](CNURBS_Surface& s, CPointSet& points) {
                        const int iterations = Input.GetInt("Please specify the number of iterations");
                        // 0 and negative counts end here, before fit is called, so the surface is
                        // still untouched; 1 is the smallest count that gets through.
                        if (iterations < 1)
                            return FailStep("Number of iterations should be 1 or higher");
                        (s.Modify.*fit)(&points, iterations);
                    });
}

// Knot spans from a typed number of control points less the surface's degree in the direction.
int SpansU(const CNURBS_Surface& s, int controlPoints) { return controlPoints - s.GetDegreeU(); }
// For example, 10 control points at degree 3 give 7 spans. The difference is not limited here: 3
// points at degree 3 give 0, and it is left to the rebuild routine to deal with that.
int SpansV(const CNURBS_Surface& s, int controlPoints) { return controlPoints - s.GetDegreeV(); }

// rebuild and spans must belong to the same direction. A mixed pair would compile and subtract the
// degree of the other direction. The degree is read from the surface at the moment of the rebuild,
// after the prompt.
void Rebuild(const char* description, const char* request, const char* prompt,
             void (CNURBS_Surface_Modify::*rebuild)(int), int (*spans)(const CNURBS_Surface&, int))
{
    // false limits the request to one surface, so the typed number of control points applies to
    // that surface alone.
    EachSurface(
        description, request, false, [prompt] { return Input.GetInt(prompt); },
        [rebuild, spans](CNURBS_Surface& s, int n) { (s.Modify.*rebuild)(spans(s, n)); });
}

// Bundles two answers into one value, because EachSurface passes on a single answer.
struct sRange {
    double start, end;
};

void Reparameterise(const char* description, const char* request,
                    void (CNURBS_Surface_Modify::*reparameterise)(double, double))
{
    EachSurface(
        description, request, true,
        [] {
            sRange r;
            // Two separate statements fix the order of the prompts, start before end. The values
            // are not compared or sorted here, so they reach the routine just as they were typed.
            r.start = Input.GetFloat("Please enter the starting parameter value");
            r.end = Input.GetFloat("Please enter the ending parameter value");
            return r;
        },
        [reparameterise](CNURBS_Surface& s, sRange r) { (s.Modify.*reparameterise)(r.start, r.end); });
}

// Shared by the four extrapolation commands; the member pointer alone selects the direction and
// the end. The same distance goes to each selected surface.
void Extrapolate(const char* description, void (CNURBS_Surface_Modify::*extend)(double))
{
    EachSurfaceByValue(description, "To be extended.", "Please enter the distance to which to extend", extend);
}

// Used only by the registration command, as the last argument of Modify.RegisterToPoints, in place
// of a distance typed by the user.
constexpr double kAnyPairDistance = 1e9;

} // namespace surface_create_shape
} // namespace

void GUI_NURBS_Surface::SmoothMoveAve()
{
    // The weighted command below follows the same path with another member pointer; both must keep
    // the signature that takes one int.
    SURFACE_HANDLER_BEGIN(SmoothMoveAve)
    surface_create_shape::Smooth("This command will smoothen the surface(s).",
                                 &CNURBS_Surface_Modify::SmoothUsingMovingAverage);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::SmoothMoveAveW()
{
    SURFACE_HANDLER_BEGIN(SmoothMoveAveW)
    surface_create_shape::Smooth("This command will smoothen the surface(s) using average weighted.",
                                 &CNURBS_Surface_Modify::SmoothUsingMovingAverageWeighted);
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::ProjectToPointSet()
{
    // The lambda needs no prompt, so the projection starts as soon as both selections are
    // verified.
    SURFACE_HANDLER_BEGIN(ProjectToPointSet)
    surface_create_shape::SurfaceToPoints(
        "This command will project the surface to a point set.", "To be projected.",
        "On which surface will be projected upon.",
        [](CNURBS_Surface& s, const CPointSet& points) { s.Modify.ProjectToPointSet(points); });
    VUZ_HANDLER_END
}

void GUI_NURBS_Surface::AddNoise()
{
    // Uses the five-argument form with many set to false, so the noise goes to one surface only.
    surface_create_shape::EachSurface(
        "This command will add noise to the control points of the selected surface.", "To add noise.", false,
        [] { return Input.GetFloat("Standard deviation of the noise in microns"); },
        // Not seeded from the clock: the same value gives the same noise.
        [](CNURBS_Surface& s, float sd) { s.Modify.AddNoiseToControlPoints(sd, false); });
}

void GUI_NURBS_Surface::SwitchNormal()
{
    // The lambda receives the Modify part, because this is the three-argument form; it accepts one
    // or more surfaces.
    surface_create_shape::EachSurface("This command will flip the normals of the selected surface(s).",
                                      "Surface(s) normal to be flipped.",
                                      [](CNURBS_Surface_Modify& m) { m.FlipNormals(); });
}

void GUI_NURBS_Surface::RebuildU()
{
    // RebuildSurfaceInU and SpansU go together: the user types control points, while the routine
    // is given spans.
    surface_create_shape::Rebuild("This command will rebuild the selected surface in U direction.",
                                  "To be re-built in U direction.", "Enter the new number of control points for u",
                                  &CNURBS_Surface_Modify::RebuildSurfaceInU, &surface_create_shape::SpansU);
}

void GUI_NURBS_Surface::RebuildV()
{
    surface_create_shape::Rebuild("This command will rebuild the selected surface in V direction.",
                                  "To be re-built in V direction.", "Enter the new number of control points for v",
                                  &CNURBS_Surface_Modify::RebuildSurfaceInV, &surface_create_shape::SpansV);
}

void GUI_NURBS_Surface::RebuildUV()
{
    // Handled apart from Rebuild, which asks one question and converts for one direction, whereas
    // this command needs two answers for the same surface.
    CSelectionList list("This command will rebuild the selected surface in U & V direction.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, "To be re-built in U & V direction.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    CNURBS_Surface& s = *list.Srfs(0);
    // Separate statements make the U prompt appear before the V prompt; as two arguments of one
    // call their order would not be fixed. With degree 3 in U and 2 in V, typing 10 and 8 gives 7
    // and 6 spans.
    const int spansU = surface_create_shape::SpansU(s, Input.GetInt("Enter the new number of control points for u"));
    const int spansV = surface_create_shape::SpansV(s, Input.GetInt("Enter the new number of control points for v"));
    // Both counts are worked out before the surface changes, so each uses the degree that the
    // surface had when it was selected.
    s.Modify.RebuildSurfaceInUV(spansU, spansV);
}

void GUI_NURBS_Surface::SwapUV()
{
    // Applies to each selected surface on its own; nothing is exchanged between surfaces.
    surface_create_shape::EachSurface("This command will swap the order of U & V of the selected surface(s).",
                                      "Surface(s) order of U & V to be swapped.",
                                      [](CNURBS_Surface_Modify& m) { m.SwapUV(); });
}

void GUI_NURBS_Surface::ReverseU()
{
    surface_create_shape::EachSurface("This command will reverse the direction of U of the selected surface(s).",
                                      "Surface(s) direction of U to be reversed.",
                                      [](CNURBS_Surface_Modify& m) { m.ReverseU(); });
}

void GUI_NURBS_Surface::ReverseV()
{
    surface_create_shape::EachSurface("This command will reverse the direction of V of the selected surface(s).",
                                      "Surface(s) direction of V to be reversed.",
                                      [](CNURBS_Surface_Modify& m) { m.ReverseV(); });
}

void GUI_NURBS_Surface::ReparameteriseU()
{
    // Each selected surface is given the same start and end, whatever its range was before.
    surface_create_shape::Reparameterise("This command will re-parameterise the selected surface(s) in U direction.",
                                         "To be re-parameterised in U direction.",
                                         &CNURBS_Surface_Modify::ReparameteriseU);
}

void GUI_NURBS_Surface::ReparameteriseV()
{
    surface_create_shape::Reparameterise("This command will re-parameterise the selected surface(s) in V direction.",
                                         "To be re-parameterised in V direction.",
                                         &CNURBS_Surface_Modify::ReparameteriseV);
}

// Makes no selection: the value is set through the class and not on one surface. The class
// qualifier on the call is needed, since the plain name would find this handler, which takes no
// argument.
void GUI_NURBS_Surface::SetMaxDeviation()
{
    // Stored as typed: a value the later reductions cannot use only makes them refuse.
    CNURBS_Surface_Base::SetMaxDeviation(Input.GetFloat(
        "Please enter the maximum allowed deviation for the surface modification routines (range: 0 to 1)"));
}

void GUI_NURBS_Surface::IterativeFittingOpen()
{
    // The open and the closed command share prompts and checks and differ only in the fitting
    // routine; nothing here tests whether the selected surface is open or closed.
    surface_create_shape::IterativeFitting(&CNURBS_Surface_Modify::FitOpenSurfaceToPoints);
}

void GUI_NURBS_Surface::IterativeFittingClosed()
{
    surface_create_shape::IterativeFitting(&CNURBS_Surface_Modify::FitClosedSurfaceToPoints);
}

void GUI_NURBS_Surface::ExtrapolateStartU()
{
    // Start and end, U and V are told apart by the member pointer, so it has to agree with the
    // description.
    surface_create_shape::Extrapolate("This command will extend the surface at the start in U.",
                                      &CNURBS_Surface_Modify::ExtrapolateStartU);
}

void GUI_NURBS_Surface::ExtrapolateEndU()
{
    surface_create_shape::Extrapolate("This command will extend the surface at the end in U.",
                                      &CNURBS_Surface_Modify::ExtrapolateEndU);
}

void GUI_NURBS_Surface::ExtrapolateStartV()
{
    surface_create_shape::Extrapolate("This command will extend the surface at the start in V.",
                                      &CNURBS_Surface_Modify::ExtrapolateStartV);
}

void GUI_NURBS_Surface::ExtrapolateEndV()
{
    surface_create_shape::Extrapolate("This command will extend the surface at the end in V.",
                                      &CNURBS_Surface_Modify::ExtrapolateEndV);
}

void GUI_NURBS_Surface::RegisterToPoints()
{
    surface_create_shape::SurfaceToPoints(
        "This command will register the surface to a point set.", "To be registered.",
        "On which surface will register upon.", [](CNURBS_Surface& s, const CPointSet& points) {
            const int iterations = Input.GetInt("Number of iterations");
            // Only the iteration count comes from the user; the null pointer and the distance are
            // fixed by this command.
            s.Modify.RegisterToPoints(points, iterations, nullptr, surface_create_shape::kAnyPairDistance);
        });
}

void GUI_NURBS_Surface::OffsetApproximate()
{
    SURFACE_HANDLER_BEGIN(OffsetApproximate)
    CSelectionList list("This command will offset the surface to a specified distance");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Surface, "To be offsetted", 1, CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    // Asked inside the handler frame and after the verification, so a selection that fails ends
    // the command without a prompt.
    const float distance = Input.GetFloat("Enter an offset distance");
    // Only the first: the others pass the request and stay as they are.
    list.Srfs(0)->Modify.ApproximateOffset(distance);
    VUZ_HANDLER_END
}

} // namespace VUZ
