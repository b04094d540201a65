// The triangulation commands: smoothing, offsets, projection and registration; measurements and
// checks, error values, display, properties and boundary lines.
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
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
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"

namespace VUZ {

namespace {
namespace tris_shape_view {

// Passed with a minimum of 1 wherever a command takes one or more triangulations, so the selection
// has a lower limit but no upper one.
constexpr int kAny = CSelectionList::kNoUpperBound;
// Shared by the smoothing commands and the registration, so that the same question reads the same
// everywhere.
constexpr const char* kIterationsPrompt = "Please enter the number of iterations required";
constexpr const char* kTrisForError = "The triangulation(s) for which the error should be calculated.";
constexpr const char* kRenderTypeRequest = "The triangulations for which the render type should be set.";
constexpr const char* kPropertiesRequest = "To view properties of.";

// A request of one or more triangulations, then, when other is given, exactly one entity of
// that kind.
struct sMeshes {
    // Call sites fill these by position in a braced list: the command's description, the request
    // for the meshes, then optionally the kind and request text of the extra entity. Reordering
    // the fields would silently swap the two leading texts, since both are plain strings.
    const char* description;
    const char* request;
    CSelectionList::EntityType otherKind = CSelectionList::Triangulation;
    // Null stands for no extra entity. otherKind carries a value even then, so this pointer and
    // not the kind tells whether a second request is wanted.
    const char* other = nullptr;
};

// prepare(list) runs once after the verification (nothing is asked when it fails); its result
// goes with every verified triangulation, in the list's order, to each(mesh, prepared). False
// when the selection did not verify. Meshes treated before a failure keep their changes.
template <class Prepare, class Each>
bool EachMesh(const sMeshes& how, Prepare prepare, Each each)
{
    // The generic lambda turns the list and index of the walk into a mesh reference, and its const
    // auto& parameter lets prepare return whatever type a command needs: an int, a struct, a pair,
    // a pointer or another callable. each is captured by reference, so one and the same callable
    // serves all meshes and state it keeps carries over from one mesh to the next.
    return WalkVerifiedMeshes(
        how.description, how.request, how.otherKind, how.other, prepare,
        [&each](CSelectionList& list, int i, const auto& prepared) { each(*list.Tris(i), prepared); });
}

// The form for commands that need nothing asked or built beforehand. It reuses the longer overload
// with a dummy prepared value of 0, which the inner lambda drops; the two overloads are told apart
// by their number of arguments.
template <class Each>
bool EachMesh(const sMeshes& how, Each each)
{
    return EachMesh(
        how, [](const CSelectionList&) { return 0; }, [&each](CTriangulation& t, int) { each(t); });
}

// Exactly two triangulations: the older one (changed) and the other.
template <class Pair>
void MeshPair(const char* description, const char* request, Pair pair)
{
    // The list lives for the whole function, so the two references handed to pair stay backed by
    // it while the command runs. Nothing happens to either mesh when the verification fails.
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, request, 2);
    if (!list.VerifyRequestedEntities())
        return;
    // The position in the list decides the roles: item 0 is the one moved or measured, item 1 the
    // one it is moved to or measured from. Swapping the arguments would change the wrong mesh.
    pair(*list.Tris(0), *list.Tris(1));
}

// Called by the error commands after the values have been written. It only switches the scale on,
// so calling it when the scale is already showing does no harm.
void ShowErrorScale() { Viewport.GetSwitches().m_ErrorScale.SwitchOn(); }

// The counts the smoothing takes: passes beyond these would not end in a working day, and a wider
// neighbourhood holds a large share of a scan for every one of its points.
constexpr int kMostSmoothingPasses = 1000000;
// Inclusive, like the other limit: a depth of 10 is taken and 11 is refused.
constexpr int kDeepestNeighbours = 10;

// A count outside [least, most] refuses the step in words: the value and the range.
bool CountTaken(const char* what, int value, int least, int most)
{
    // Both ends belong to the range, so 0 iterations pass with a least of 0, while a depth of 0
    // fails with a least of 1.
    if (value >= least && value <= most)
        return true;
    char text[160];
    // what is worked into the sentence: a depth of 11 gives "The depth of points must be from 1 to
    // 10: 11 was given". snprintf never writes past the buffer, so a longer name would only be
    // cut.
    std::snprintf(text, sizeof text, "The %s must be from %d to %d: %d was given", what, least, most, value);
    FailStep(text);
    return false;
}

// Six significant digits, so that a scan in metres reads as well as one in millimetres; whole
// numbers from a million on.
std::string SixDigits(double value)
{
    // The size is judged by the absolute value, so negative volumes follow the same rule.
    // 0.000123456789 becomes "0.000123457", 12.5 stays "12.5", and 1234567.8 becomes "1234568"
    // instead of the exponent form %g would choose.
    char text[64];
    std::snprintf(text, sizeof text, std::fabs(value) >= 1e6 ? "%.0f" : "%.6g", value);
    return text;
}

// The volume a smoothing left beside the volume it found, for a closed mesh (an open one encloses none).
void SayVolumeChange(CTriangulation& t, double before, int openEdges)
{
    // openEdges was counted before the smoothing, together with the volume it is compared with.
    // For an open mesh the function says nothing at all.
    if (openEdges > 0)
        return;
    // ComputeVolume wants somewhere to put its count of open edges; here the count is not used
    // again.
    int open = 0;
    const double after = t.Analyse.ComputeVolume(&open);
    // Percent of the size of the old volume: 200 before and 190 after give 100 * (-10) / 200 = -5.
    // The absolute value in the divisor keeps the sign that of after minus before, and a volume of
    // exactly 0 reports 0 instead of dividing by it.
    const double change = before != 0.0 ? 100.0 * (after - before) / std::fabs(before) : 0.0;
    // A plus is put in front of a gain by hand, since a loss already brings its own minus. The
    // temporary strings behind the c_str() calls live until the end of this statement, which is as
    // long as ShowText needs them.
    Output.ShowText("Volume after smoothing = %s mm^3, %s%% against the %s mm^3 before", SixDigits(after).c_str(),
                    (change > 0 ? "+" + SixDigits(change) : SixDigits(change)).c_str(), SixDigits(before).c_str());
}

// The stop-watch runs from before the iteration prompt with clockFromPrompt, else from after the
// prompts; the time of all meshes is shown once. Counts out of range refuse the step before any
// mesh changes.
// A smoother returns how many points its fold guard held back; each mesh's volume change is said
// on its own line, and the held points in a warning.
using Smoother = int (*)(const CTriangulation_Modify&, int iterations, int depth);
// The common course of the four smoothing commands: verify the selection, ask for the counts once,
// smooth each mesh, then show the time. smooth is a plain function pointer, so the lambdas passed
// in may not capture anything; what they need comes through iterations and depth. With askDepth
// false no depth is asked and they receive 0.
void SmoothEach(const char* description, bool clockFromPrompt, bool askDepth, Smoother smooth)
{
    CDiagnostics clock;
    struct sAsked {
        int iterations = 0;
        int depth = 0;
        bool taken = false;
    };
    // Set from inside the prepare step, whose result is not visible after EachMesh returns.
    // Without it a refused count would still end in a smoothing time, because EachMesh returns
    // true as soon as the selection has verified.
    bool taken = false;
    const bool smoothed = EachMesh(
        {description, "The triangulation(s) to be smoothed."},
        [&](const CSelectionList&) {
            // Reset here and not at the construction, so that the time spent selecting meshes is
            // left out in either mode.
            if (clockFromPrompt)
                clock.ResetClock();
            sAsked asked;
            asked.iterations = Input.GetInt(kIterationsPrompt);
            asked.depth = askDepth ? Input.GetInt("Please enter the depth of points to use") : 0;
            // Both numbers have been asked before either is checked. The && stops at the first
            // failure, so two bad counts give one refusal, the one about the iterations; the depth
            // is only checked when it was asked for.
            asked.taken = CountTaken("number of iterations", asked.iterations, 0, kMostSmoothingPasses) &&
                          (!askDepth || CountTaken("depth of points", asked.depth, 1, kDeepestNeighbours));
            taken = asked.taken;
            if (!clockFromPrompt)
                clock.ResetClock();
            return asked;
        },
        [smooth](CTriangulation& t, const sAsked& asked) {
            // The walk still visits every mesh after a refusal, so each visit has to back out by
            // itself before it touches anything.
            if (!asked.taken)
                return;
            int openEdges = 0;
            // Must be taken before the smoother runs, as the points are changed in place and the
            // old volume could not be found afterwards.
            const double before = t.Analyse.ComputeVolume(&openEdges);
            const int held = smooth(t.Modify, asked.iterations, asked.depth);
            SayVolumeChange(t, before, openEdges);
            if (held > 0)
                Output.Warning("%d points were held where they were in some pass: moving them would have turned a "
                               "triangle over or folded it against its neighbour, left it without area, put it on "
                               "another point or pushed it through another triangle",
                               held);
        });
    // Needs both: a verified selection and accepted counts. The time covers the volume
    // calculations and messages of all meshes as well as the smoothing itself.
    if (smoothed && taken)
        clock.ShowClock("Time to smooth: ");
}

// The distance of an offset along the normals, as the operation takes it; otherwise the step is
// refused in words and false returned.
bool OffsetTaken(float distance)
{
    // Written as the accepted range and not as its opposite, so that a NaN, for which both
    // comparisons are false, is refused along with zero, negative and too large distances. A
    // distance of -2 is refused with "-2 was given".
    if (distance >= 1e-6f && distance <= 1e9f)
        return true;
    char text[200];
    std::snprintf(text, sizeof text,
                  "The distance to offset must be from 0.000001 to 1000000000 (the offset goes along the normals): "
                  "%g was given",
                  static_cast<double>(distance));
    FailStep(text);
    return false;
}

// The projection moves only the points behind the other surface: those in front of it stay where
// they were, off it, and are said with how far the farthest lies.
void SayPointsOff(const CTriangulation& moved, CTriangulation& limit)
{
    // A scratch copy of the vertices takes the error values, so the mesh itself, which is const
    // here, keeps whatever errors it had.
    CPointSet work(kFreeEntity);
    moved.Extract.Vertices(&work);
    work.Analyse.ErrorFromTriangulation(limit);
    const CPoint3f extent = limit.GetMax() - limit.GetMin();
    // The tolerance follows the size of the target's bounding box: a box of 300 by 400 by 0 has a
    // diagonal of 500, so points up to 0.005 away still count as lying on the surface. A fixed
    // length would be too strict for large parts and too loose for small ones.
    const double tolerance = 1e-5 * extent.Mag();
    int off = 0;
    double farthest = 0.0;
    for (int i = 0; i < work.GetNumPts(); ++i) {
        // Errors may carry a sign for the side of the surface; only the distance counts here.
        const double d = std::fabs(work.get_Err(i));
        off += d > tolerance ? 1 : 0;
        // Taken over all points, including those within the tolerance. As the message appears only
        // when some point exceeds it, the maximum printed then always belongs to a point that is
        // off.
        farthest = std::max(farthest, d);
    }
    if (off > 0)
        Output.Warning(
            "%d of the %d points lie off the surface they were projected to, by up to %s: they were in front "
            "of it, and the projection moves only the points behind it",
            off, work.GetNumPts(), SixDigits(farthest).c_str());
}

// Offsets the mesh; where the offset along the normals would break its surface (faces run through
// each other where the part is concave by more than the distance, or small ones turn over), the
// points go back and the step is refused in words.
void OffsetOrRefuse(CTriangulation& t, float distance, const CNURBS_Curve* curve)
{
    // A full copy of the points, made before the operation because it writes into the mesh even
    // when it ends up reporting breaks.
    const std::vector<CPoint3f> was(t.get_Pts(), t.get_Pts() + t.GetNumPts());
    // The result is the number of places where the offset surface breaks; 0 is success. curve is
    // null for the plain offset and the chosen curve for the proximity one.
    const int breaks = t.Modify.OffsetTrianglesByDistance(distance, curve);
    if (breaks == 0)
        return;
    // Puts each point back under its own index. This relies on the offset leaving the number and
    // order of the points alone, since the copy is indexed by the current count.
    for (int i = 0; i < t.GetNumPts(); ++i)
        t.set_Pts(i, was[static_cast<std::size_t>(i)]);
    // The points were written one by one behind the cache's back, so it has to be told; otherwise
    // data derived from the offset points could outlive them.
    t.Cache.OnPtsModify();
    char text[400];
    std::snprintf(text, sizeof text,
                  "Cannot offset the triangulation by %s: the offset surface would cross itself or turn over at %d "
                  "places, where the part is concave by more than the distance or thinner than it; the "
                  "triangulation is unchanged",
                  SixDigits(distance).c_str(), breaks);
    // Reported only after the points are back, so the words "the triangulation is unchanged" are
    // true when they are shown.
    FailStep(text);
}

// Error values against the plane, line or sphere of one vector: measure(vector) is made once,
// then applied to every mesh; the error scale is shown afterwards.
template <class Measure>
void ErrorFromVector(const char* description, const char* vectorRequest, Measure measure)
{
    // Works in two stages: measure turns the vector into a callable holding the finished plane,
    // line or sphere, and that callable is then run on the Analyse part of each mesh. The scale is
    // left alone when the selection did not verify, as no error values were written.
    if (EachMesh(
            {description, kTrisForError, CSelectionList::Vector, vectorRequest},
            [&measure](const CSelectionList& l) { return measure(*l.Vecs(0)); },
            [](CTriangulation& t, const auto& against) { against(t.Analyse); }))
        ShowErrorScale();
}

// The three view commands differ only in the type they pass, which is captured by value and given
// to every selected mesh.
void SetRenderTypes(const char* description, ERenderType type)
{
    EachMesh({description, kRenderTypeRequest}, [type](CTriangulation& t) { t.SetRenderType(type); });
}

// One new line set per mesh, made before the search so that a failing search leaves it in the
// model, unlocked; an empty one is dropped.
using BorderSearch = void (CTriangulation_Debug::*)(CLineSet*, bool) const;
// The search is a pointer to a const member of the debug part, so any search with the same
// parameters can be plugged in. True means that the selection verified, not that lines were found.
bool BorderLinesEach(const char* description, const char* request, BorderSearch search)
{
    return EachMesh({description, request}, [search](CTriangulation& t) {
        ModelEntity<CLineSet> lines;
        (t.Debug.*search)(lines.Get(), false);
        // Checked after each search, so a closed mesh in the selection leaves no empty line set
        // behind while the sets of the other meshes stay.
        if (lines->GetNumLines() == 0)
            lines.DeleteEntity();
    });
}

// The integrity report of every mesh in the selection's order; the time goes to the debug channel.
void CheckEach(const char* description, bool duplicates)
{
    // Does not go through EachMesh, because the integrity check takes the whole list of meshes in
    // one call instead of one mesh at a time.
    CSelectionList list(description);
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, "The triangulation(s) to check.", 1, kAny);
    if (!list.VerifyRequestedEntities())
        return;
    CDiagnostics clock;
    // One result per selected mesh. Both checks write into this same set, so the findings of the
    // second join those of the first.
    CTriangleCheckerResultsSet results(list.GetTrisListCount());
    CTriangulation_Analyse_Integrity integrity;
    integrity.CheckTriangle(*list.GetTrisList(), &results);
    // The search for duplicates is extra work that only the full test asks for.
    if (duplicates)
        integrity.CheckForDuplicates(*list.GetTrisList(), &results);
    // Shown only after both checks are done, so each mesh is reported once with everything found
    // on it. The time read below therefore includes showing the reports.
    for (int i = 0; i < results.GetCount(); ++i)
        results.Get(i).DisplayAllErrorsInTriangulation();
    clock.DebugClock("Checking triangulation consistency took = ");
}

// What a volume means on this mesh: none enclosed by an open one, inward normals by a negative one.
std::string VolumeNote(double volume, int openEdges)
{
    // Openness is tested first, because the sign of a volume says nothing about the normals when
    // the mesh encloses none. With one open edge the text reads "with 1 open edge", with three
    // "with 3 open edges".
    if (openEdges > 0)
        return " (the mesh is open, with " + std::to_string(openEdges) +
               (openEdges == 1 ? " open edge" : " open edges") + ": it encloses no volume)";
    if (volume < 0)
        return " (negative: the normals point inward)";
    // A closed mesh with a volume of zero or more needs no note. The other notes begin with a
    // space, so the caller can append the result directly after the unit.
    return {};
}

// The answer of the direction prompt as the reentrancy test takes it.
CTriangulation_Analyse::EMachiningDirection MachiningDirection(int answer)
{
    // The prompt counts from 1 and the enumeration from 0: 1 becomes 0, 2 becomes 1 and 3 becomes
    // 2. The range test comes before the cast, so no other number can reach the enumeration.
    if (answer >= 1 && answer <= 3)
        return static_cast<CTriangulation_Analyse::EMachiningDirection>(answer - 1);
    Output.Warning("Unknown input. Using NegZ");
    // The fallback equals the answer 1, so an input of 7 gives the warning and then runs as NegZ
    // instead of stopping the command.
    return static_cast<CTriangulation_Analyse::EMachiningDirection>(0);
}

} // namespace tris_shape_view
} // namespace

// ---- smoothing ----

void GUI_Triangulation::Smooth()
{
    // The only smoothing command whose time runs from before the prompt, so it includes the wait
    // for the user's answer. The false handed to SmoothHoldingFolds is what separates it from the
    // variant with fixed edges.
    TRIANGULATION_HANDLER_BEGIN(Smooth)
    tris_shape_view::SmoothEach(
        "This command will smooth the triangulation.", true, false,
        [](const CTriangulation_Modify& m, int iterations, int) { return m.SmoothHoldingFolds(iterations, false); });
    VUZ_HANDLER_END
}

// Calls the same smoother as the plain command, with its last argument true to keep the edges
// fixed. The depth parameter is unnamed because it is not asked for and arrives as 0.
void GUI_Triangulation::SmoothFixedEdges()
{
    TRIANGULATION_HANDLER_BEGIN(SmoothFixedEdges)
    tris_shape_view::SmoothEach(
        "This command will smooth the triangulation using fixed edges.", false, false,
        [](const CTriangulation_Modify& m, int iterations, int) { return m.SmoothHoldingFolds(iterations, true); });
    VUZ_HANDLER_END
}

// Asks for a depth as well, which SmoothEach has limited to 1 through 10 before the lambda sees
// it.
void GUI_Triangulation::SmoothUsingNDeep()
{
    TRIANGULATION_HANDLER_BEGIN(SmoothUsingNDeep)
    tris_shape_view::SmoothEach("This command will smooth the triangulation using the given depth of points.", false,
                                true, [](const CTriangulation_Modify& m, int iterations, int depth) {
                                    return m.SmoothUsingRecursionDepth(iterations, depth);
                                });
    VUZ_HANDLER_END
}

// Differs from the command above only in the smoother called; prompts, limits, timing and messages
// are the same.
void GUI_Triangulation::SmoothUsingOnlyNDeep()
{
    TRIANGULATION_HANDLER_BEGIN(SmoothUsingOnlyNDeep)
    tris_shape_view::SmoothEach("This command will smooth the triangulation using only the given depth of points.",
                                false, true, [](const CTriangulation_Modify& m, int iterations, int depth) {
                                    return m.SmoothUsingOnlyRecursionDepth(iterations, depth);
                                });
    VUZ_HANDLER_END
}

// ---- offsets: each mesh asks its own distance ----

void GUI_Triangulation::Offset()
{
    TRIANGULATION_HANDLER_BEGIN(Offset)
    tris_shape_view::EachMesh(
        {"This command will offset the triangulation by a given distance.", "The triangulation(s) to be offset."},
        [refused = false](CTriangulation& t) mutable {
            // refused lives in the lambda, which is one object for the whole walk, so it is
            // remembered across meshes. If the distances given are 2 and then -1 for three meshes,
            // the first is offset, the second is refused and the third is not asked about.
            if (refused)
                return;
            const float distance = Input.GetFloat("Please enter the distance to offset");
            // Only a distance out of range ends the questions. A distance that would break one
            // mesh's surface is refused inside OffsetOrRefuse for that mesh alone, and the next
            // mesh still gets its prompt.
            refused = !tris_shape_view::OffsetTaken(distance);
            if (!refused)
                tris_shape_view::OffsetOrRefuse(t, distance, nullptr);
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::OffsetUsingProximityCurve()
{
    // The curve is fetched once from the verified selection and shared by all meshes, while the
    // distance is asked for each of them. Refusals work as in the plain offset.
    TRIANGULATION_HANDLER_BEGIN(OffsetUsingProximityCurve)
    tris_shape_view::EachMesh(
        {"This command will offset the triangulation by a given distance.", "The triangulation(s) to be offset.",
         CSelectionList::NURBS_Curve, "The proximity curve."},
        [](const CSelectionList& l) { return l.Crvs(0); },
        [refused = false](CTriangulation& t, const CNURBS_Curve* curve) mutable {
            if (refused)
                return;
            const float distance = Input.GetFloat("Please enter the distance to offset");
            refused = !tris_shape_view::OffsetTaken(distance);
            if (!refused)
                tris_shape_view::OffsetOrRefuse(t, distance, curve);
        });
    VUZ_HANDLER_END
}

// ---- projection and registration ----

void GUI_Triangulation::ProjectToTriangulation()
{
    TRIANGULATION_HANDLER_BEGIN(ProjectToTriangulation)
    tris_shape_view::MeshPair("This command will project the first triangulation to the triangulation.",
                              "The triangulations to be projected from/to.",
                              [](CTriangulation& moved, CTriangulation& limit) {
                                  // Returns how many triangles would end up badly placed. Anything
                                  // above 0 means the projection was given up as a whole and the
                                  // mesh kept its points.
                                  const int turned = moved.Modify.ProjectToLimitingTriangles(limit);
                                  if (turned > 0) {
                                      // Declared before the message so that it exists while the
                                      // text is shown; it ends with this branch.
                                      const CZPK_CommandWindow::CFailedStep failedStep;
                                      Output.ShowText("Cannot project the triangulation onto the other: %d of its "
                                                      "triangles would end up facing against the surface they were "
                                                      "moved onto, without area, spanning its inside, or through "
                                                      "or on another of its triangles; the triangulation is "
                                                      "unchanged",
                                                      turned);
                                  } else {
                                      // Only worth asking after a projection that was carried out:
                                      // it may succeed and still leave points in front of the
                                      // other surface.
                                      tris_shape_view::SayPointsOff(moved, limit);
                                  }
                              });
    VUZ_HANDLER_END
}

// Moves the first mesh onto the second and leaves behind two results: error values on the moved
// mesh and the motion as a transform in the model.
void GUI_Triangulation::RegisterToTriangulation()
{
    TRIANGULATION_HANDLER_BEGIN(RegisterToTriangulation)
    tris_shape_view::MeshPair(
        "This command will register the triangulation with the input triangulation and display the error.",
        "The triangulations which should be registered from/to.", [](CTriangulation& moved, CTriangulation& target) {
            const int iterations = Input.GetInt(tris_shape_view::kIterationsPrompt);
            // The distance tolerance comes from the settings and is read on each run, so a changed
            // setting takes effect with the next registration.
            const float tolerance = ReadIniFloat(IniKey::TriToTriDistTol);
            CMatrix4 motion;
            // Fills motion with the movement found, which is why the transform can only be stored
            // after this call.
            moved.Modify.RegisterToTriangulation(&target, iterations, motion, tolerance);
            // Measured after the move, so the values show what distance remains and not how far
            // apart the meshes were at the start.
            moved.Analyse.ErrorFromTriangulation(target);
            // Only a registration that ran is kept.
            ModelEntity<CTransform> kept;
            // The entity is created after the registration and the error calculation, so a failure
            // in either that leaves the handler early adds no transform to the model.
            kept->AddTransform(&motion);
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SetErrorsSigned()
{
    TRIANGULATION_HANDLER_BEGIN(SetErrorsSigned)
    tris_shape_view::EachMesh({"This command will set the signed errors to true for the triangulation.",
                               "The triangulations for which the signed errors should be set."},
                              [](CTriangulation& t) { t.SetSignedErrors(true); });
    VUZ_HANDLER_END
}

// Signed and unsigned are two states of one flag, so this undoes the command above and the last of
// the two to run wins.
void GUI_Triangulation::SetErrorsUnsigned()
{
    TRIANGULATION_HANDLER_BEGIN(SetErrorsUnsigned)
    tris_shape_view::EachMesh({"This command will set the unsigned errors to true for the triangulation.",
                               "The triangulations for which the unsigned errors should be set."},
                              [](CTriangulation& t) { t.SetSignedErrors(false); });
    VUZ_HANDLER_END
}

// ---- measurements and checks ----

void GUI_Triangulation::ComputeArea()
{
    TRIANGULATION_HANDLER_BEGIN(ComputeArea)
    tris_shape_view::EachMesh(
        {"This command will compute the area of the triangulation.", "The triangulation(s) to compute the area(s) of."},
        [](CTriangulation& t) {
            // Below 1 (a part in metres) six significant digits, not
            // six decimals, which would keep only two or three.
            const double area = t.Analyse.ComputeArea();
            // For an area of 0.000123456789, %f would show 0.000123, whereas this branch shows
            // 0.000123457. From 1 upward the fixed six decimals are kept.
            if (std::fabs(area) < 1)
                Output.ShowText("Area of triangulation = %s", tris_shape_view::SixDigits(area).c_str());
            else
                Output.ShowText("Area of triangulation = %f", area);
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ComputeVolume()
{
    TRIANGULATION_HANDLER_BEGIN(ComputeVolume)
    tris_shape_view::EachMesh({"This command will compute the volume of the triangulation.",
                               "The triangulation(s) to compute the volume(s) of."},
                              [](CTriangulation& t) {
                                  // Filled by the same call that returns the volume, so the note
                                  // always describes the mesh as it was measured.
                                  int openEdges = 0;
                                  const double volume = t.Analyse.ComputeVolume(&openEdges);
                                  const std::string note = tris_shape_view::VolumeNote(volume, openEdges);
                                  Output.ShowText("Volume of the triangulation = %s mm^3%s",
                                                  tris_shape_view::SixDigits(volume).c_str(), note.c_str());
                              });
    VUZ_HANDLER_END
}

void GUI_Triangulation::MarkEdgeTriangles()
{
    TRIANGULATION_HANDLER_BEGIN(MarkEdgeTriangles)
    tris_shape_view::EachMesh({"This command will mark the edge triangles of the triangulation.",
                               "The triangulations for which the edge triangles should be marked."},
                              [](CTriangulation& t) { t.Modify.MarkEdgeTriangles(); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::HighlightReentrant()
{
    TRIANGULATION_HANDLER_BEGIN(HighlightReentrant)
    tris_shape_view::EachMesh(
        {"This command will test the triangulation to see if all parts of it are accessible to a probe positioned in "
         "the z axis that can move in x,y and z.",
         "The triangulation(s) to be tested."},
        [](const CSelectionList&) {
            // Asked in the prepare step, so one tolerance and one direction serve all selected
            // meshes.
            const float tolerance = Input.GetFloat("Please enter the tolerance of the reentrancy (suggested 0.01)");
            const int answer = Input.GetInt("Please enter machining direction (1=NegZ, 2=PosZ, 3=Both)");
            return std::pair<float, CTriangulation_Analyse::EMachiningDirection>(
                tolerance, tris_shape_view::MachiningDirection(answer));
        },
        [](CTriangulation& t, const std::pair<float, CTriangulation_Analyse::EMachiningDirection>& asked) {
            // The pair holds the tolerance first and the direction second, in the order of the
            // prompts; the calculation takes them the other way round.
            t.Analyse.ComputeReentrancy(asked.second, asked.first);
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::CheckTriangle()
{
    TRIANGULATION_HANDLER_BEGIN(CheckTriangle)
    tris_shape_view::CheckEach("This command will check the details of the triangulation for problems.", false);
    VUZ_HANDLER_END
}

// Runs everything CheckTriangle does and adds the search for duplicate triangles to the same
// report.
void GUI_Triangulation::FullTest()
{
    TRIANGULATION_HANDLER_BEGIN(FullTest)
    tris_shape_view::CheckEach("This command will check the details of the triangulation for problems and identifies "
                               "all duplicate triangles.",
                               true);
    VUZ_HANDLER_END
}

// ---- error values ----

void GUI_Triangulation::ErrorFromVecPla()
{
    TRIANGULATION_HANDLER_BEGIN(ErrorFromVecPla)
    tris_shape_view::ErrorFromVector(
        "This command will calculate the distance of the triangulation from the closest point on a user defined plane "
        "and set the error property of each point to it.",
        "The vector defining the plane.", [](const CVector& v) {
            // The plane is worked out once, however many meshes are selected.
            const CPlane3f plane = PlaneOf(v);
            // Captured by value, since the returned lambda is run after this one has ended and its
            // local plane is gone. The line and sphere commands below follow the same rule.
            return [plane](const CTriangulation_Analyse& a) { a.ErrorFromPlane(plane); };
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ErrorFromVecCyl()
{
    TRIANGULATION_HANDLER_BEGIN(ErrorFromVecCyl)
    tris_shape_view::ErrorFromVector(
        "This command will calculate the distance of the triangulation from the closest point on a user defined "
        "cylinder and set the error property of each point to it.",
        "The vector defining the cylinder.", [](const CVector& v) {
            // The vector supplies a point and a direction, which together fix the line that
            // ErrorFromLine measures against.
            const CPoint3f origin(v.GetOrigin()), direction(v.GetDirection());
            return [origin, direction](const CTriangulation_Analyse& a) { a.ErrorFromLine(origin, direction); };
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ErrorFromVecSph()
{
    TRIANGULATION_HANDLER_BEGIN(ErrorFromVecSph)
    tris_shape_view::ErrorFromVector(
        "This command will calculate the distance of the triangulation from the closest point on a user defined "
        "sphere and set the error property of each point to it.",
        "The vector defining the sphere.", [](const CVector& v) {
            const CPoint3f centre(v.GetOrigin());
            // One vector describes the whole sphere: its origin is the centre and its magnitude
            // the radius, so a vector of length 5 stands for a sphere of radius 5. Its direction
            // plays no part.
            const float radius = static_cast<float>(v.GetMagnitude());
            return [centre, radius](const CTriangulation_Analyse& a) { a.ErrorFromSphere(centre, radius); };
        });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ErrorFromTriangulation()
{
    TRIANGULATION_HANDLER_BEGIN(ErrorFromTriangulation)
    tris_shape_view::MeshPair("This command will calculate the distance of the triangulation from the closest point "
                              "on another triangulation and set the error property of each point to it.",
                              "The triangulation for which the error should be calculated and the triangulation to "
                              "calculate it from.",
                              [](CTriangulation& measured, CTriangulation& reference) {
                                  // Only the first mesh of the pair receives error values; the
                                  // second serves as the reference.
                                  measured.Analyse.ErrorFromTriangulation(reference);
                                  tris_shape_view::ShowErrorScale();
                              });
    VUZ_HANDLER_END
}

void GUI_Triangulation::ErrorFromSurface()
{
    // The surface is picked once as the extra entity and passed on as a pointer, and each mesh is
    // measured against it. The scale appears only if the selection verified.
    TRIANGULATION_HANDLER_BEGIN(ErrorFromSurface)
    if (tris_shape_view::EachMesh(
            {"This command will calculate the distance of the triangulation from the closest point on a surface and "
             "set the error property of each point to it.",
             "The triangulation for which the error should be calculated.", CSelectionList::NURBS_Surface,
             "The surface for which the error should be calculated from."},
            [](const CSelectionList& l) { return l.Srfs(0); },
            [](CTriangulation& t, const CNURBS_Surface* surface) { t.Analyse.ErrorFromSurface(*surface); }))
        tris_shape_view::ShowErrorScale();
    VUZ_HANDLER_END
}

// ---- display ----

// Without a frame: the dialog is modal and a cancelled one changes nothing.
void GUI_Triangulation::SetColour()
{
    CSelectionList list("This command will set the colour of the triangulation.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, "The triangulation(s) to colour.", 1,
                                  tris_shape_view::kAny);
    if (!list.VerifyRequestedEntities())
        return;
    float rgb[3] = {0.0f, 0.0f, 0.0f};
    bool chosen = false;
    {
        // The inner braces end the dialog's life before any mesh is coloured; only the colour
        // values and the chosen flag outlive it.
        platform::win::ColorDialog dialog(0, 0, nullptr);
        if (dialog.DoModal() == platform::win::IDOK) {
            const platform::win::COLORREF c = dialog.GetColor();
            // Turns a channel of 0 to 255 into 0 to 1: 255 gives 1 and 51 gives 0.2. Dividing by
            // 255.0 and not 255 avoids an integer division, which would turn everything below 255
            // into 0.
            rgb[0] = static_cast<float>(platform::win::GetRValue(c) / 255.0);
            rgb[1] = static_cast<float>(platform::win::GetGValue(c) / 255.0);
            rgb[2] = static_cast<float>(platform::win::GetBValue(c) / 255.0);
            chosen = true;
        }
    }
    // Needed because the colour starts as black: without this test, cancelling the dialog would
    // paint the meshes black.
    if (!chosen)
        return;
    for (int i = 0; i < list.GetTrisListCount(); ++i)
        list.Tris(i)->SetColour(rgb[0], rgb[1], rgb[2]);
}

void GUI_Triangulation::ViewWireframe()
{
    TRIANGULATION_HANDLER_BEGIN(ViewWireframe)
    tris_shape_view::SetRenderTypes("This command will set the render type to wireframe for the triangulation.",
                                    RENDER_WIREFRAME);
    VUZ_HANDLER_END
}

void GUI_Triangulation::ViewRendered()
{
    TRIANGULATION_HANDLER_BEGIN(ViewRendered)
    tris_shape_view::SetRenderTypes("This command will set the render type to rendered for the triangulation.",
                                    RENDER_SOLID);
    VUZ_HANDLER_END
}

void GUI_Triangulation::ViewRenderedWithWireframe()
{
    TRIANGULATION_HANDLER_BEGIN(ViewRenderedWithWireframe)
    tris_shape_view::SetRenderTypes("This command will set the render type to rendered for the triangulation.",
                                    RENDER_SOLID_WIREFRAME);
    VUZ_HANDLER_END
}

// Flips the setting of each mesh on its own, so running the command twice restores the start, and
// a mixed selection stays mixed with the two states exchanged.
void GUI_Triangulation::ViewDetails()
{
    TRIANGULATION_HANDLER_BEGIN(ViewDetails)
    tris_shape_view::EachMesh({"This command will view the render details for the triangulation.",
                               "The triangulations for which the render details should be viewed."},
                              [](CTriangulation& t) { t.SetRenderDetails(!t.GetRenderDetails()); });
    VUZ_HANDLER_END
}

// A toggle like ViewDetails: a mesh that is already transparent becomes opaque again.
void GUI_Triangulation::ViewTransparent()
{
    TRIANGULATION_HANDLER_BEGIN(ViewTransparent)
    tris_shape_view::EachMesh({"This command will set the view type of the triangles to transparent for the "
                               "triangulation.",
                               "The triangulations for which the triangles should be transparent."},
                              [](CTriangulation& t) { t.SetTransparent(!t.IsTransparent()); });
    VUZ_HANDLER_END
}

// ---- properties ----

void GUI_Triangulation::PropertiesShort()
{
    TRIANGULATION_HANDLER_BEGIN(PropertiesShort)
    tris_shape_view::EachMesh({"This command will display the short properties for the selected triangulations.",
                               tris_shape_view::kPropertiesRequest},
                              [](CTriangulation& t) { t.Properties(false); });
    VUZ_HANDLER_END
}

// The same call as for the short properties, with the flag for the long form set.
void GUI_Triangulation::PropertiesLong()
{
    TRIANGULATION_HANDLER_BEGIN(PropertiesLong)
    tris_shape_view::EachMesh({"This command will display the long properties for the selected triangulations.",
                               tris_shape_view::kPropertiesRequest},
                              [](CTriangulation& t) { t.Properties(true); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::Size()
{
    TRIANGULATION_HANDLER_BEGIN(Size)
    tris_shape_view::EachMesh(
        {"This command will display the size for the selected triangulations.", "To view size of."},
        [](CTriangulation& t) {
            // One line per mesh, headed by its name so that several selected meshes can be told
            // apart.
            Output.ShowText("%s has size(Bytes): %d", t.GetName().GetString(), t.Analyse.GetApproxSize());
        });
    VUZ_HANDLER_END
}

// ---- boundary lines ----

void GUI_Triangulation::FindBoundingLinesFromNullPointers()
{
    // Passes the search as a member pointer; the line sets, one for each mesh that has such
    // borders, are made and dropped in BorderLinesEach.
    TRIANGULATION_HANDLER_BEGIN(FindBoundingLinesFromNullPointers)
    tris_shape_view::BorderLinesEach("This command will find the bounding lines of the triangulation surfaces by "
                                     "looking for pointers to null triangles.",
                                     "The triangulations for which the bounding lines should be found.",
                                     &CTriangulation_Debug::FindBoundingLinesFromNullPointers);
    VUZ_HANDLER_END
}

// Takes the same path as the command above with another search, then asks for a redraw once after
// all meshes, provided the selection verified.
void GUI_Triangulation::FindNonEdgeBoundingLinesFromNullPointers()
{
    TRIANGULATION_HANDLER_BEGIN(FindNonEdgeBoundingLinesFromNullPointers)
    if (tris_shape_view::BorderLinesEach("This command will find the non edge bounding lines of the triangulation "
                                         "surfaces by looking for pointers to null triangles.",
                                         "The triangulations for which the non edge bounding lines should be found.",
                                         &CTriangulation_Debug::FindNonEdgeBoundingLinesFromNullPointers))
        Viewport.RequestRedraw();
    VUZ_HANDLER_END
}

} // namespace VUZ
