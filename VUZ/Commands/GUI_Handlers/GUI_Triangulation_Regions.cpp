// The triangulation commands: segmentation by error value, regions and curvature; the tube
// along a curve; skirts.
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "VUZ/Commands/GUI_Handlers/ExtractEach.h"
#include "VUZ/Commands/GUI_Handlers/FailedStep.h"
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation_Internal.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_Skirting.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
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
namespace segment_regions {

// Every part of a segmentation is drawn the way its source was.
void TakeRenderType(CRealEntity& part, const CRealEntity& source) { part.SetRenderType(source.GetRenderType()); }

// One request of triangulations, ask() once after the verification, then split(source, regions,
// answer) per triangulation into a list of model regions. A source that gave a region goes unless
// it is kept; releasing the list at the end of each iteration unlocks its regions, and a split that
// throws leaves the regions it made, unlocked.
template <class Ask, class Split>
void EachIntoRegions(const char* description, bool keepSource, Ask ask, Split split)
{
    WalkVerifiedMeshes(
        description, kSegmentRequest, CSelectionList::Triangulation, nullptr,
        [&ask](const CSelectionList&) { return ask(); },
        [keepSource, &split](CSelectionList& list, int i, const auto& answer) {
            CTriangulation& source = *list.Tris(i);
            CZPK_ObjectList<CTriangulation> regions(0);
            split(source, &regions, answer);
            // Walked with the cursor: indexing each region would walk the list again.
            for (CTriangulation* region = regions.GetFirst(); region; region = regions.GetNext())
                TakeRenderType(*region, source);
            if (!keepSource && regions.Count() > 0)
                list.DestroyVerified(CSelectionList::Triangulation, i);
            regions.Clear();
        });
}

template <class Split>
void EachIntoRegions(const char* description, bool keepSource, Split split)
{
    EachIntoRegions(
        description, keepSource, [] { return 0; },
        [&split](CTriangulation& source, CZPK_ObjectList<CTriangulation>* regions, int) { split(source, regions); });
}

// The verified triangulation i into the triangles below the value and the rest; it goes only when
// both parts received triangles, else the parts go at once.
void SplitAtErrorValue(CSelectionList& list, int i, float value)
{
    CTriangulation& source = *list.Tris(i);
    if (!source.get_Error())
        return FailStep("Triangulation has no error values");
    ModelEntity<CTriangulation> below;
    ModelEntity<CTriangulation> above;
    const bool split = source.Segment.ByErrorValue(value, below.Get(), above.Get());
    TakeRenderType(*below, source);
    TakeRenderType(*above, source);
    if (split) {
        list.DestroyVerified(CSelectionList::Triangulation, i);
        return;
    }
    below.DeleteEntity();
    above.DeleteEntity();
}

// One new model skirt per verified open triangulation against the first section of the one point
// set, drawn as its mesh; a point set without sections is ZPK_INDEX_OUT_OF_RANGE before the
// operation, and a skirt that fails leaves no mesh behind.
template <class Skirt>
void SkirtEach(const char* description, Skirt skirt)
{
    WalkVerifiedMeshes(
        description, "The triangulation(s) to add the skirt to.", CSelectionList::PointSet,
        "The point set representing the skirt to add.", [](const CSelectionList&) { return CSkirtTris(); },
        [&skirt](CSelectionList& list, int i, const CSkirtTris& skirts) {
            const CTriangulation& mesh = *list.Tris(i);
            // A skirt hangs from the mesh's open edge: a closed mesh has none to start from.
            if (list.Tris(i)->Analyse.ComputeNumberOfOpenEdges() == 0)
                return FailStep("Cannot add a skirt: the triangulation is closed and has no open edge to add it "
                                "to. Nothing was made.");
            const CPointSet_Section& section = list.Pts(0)->GetSection(0);
            ModelEntity<CTriangulation> result;
            CDiagnostics clock;
            try {
                skirt(skirts, mesh, section, result.Get());
            } catch (...) {
                result.DeleteEntity(); // no half-made skirt is left in the model
                throw;
            }
            // A skirt ruled from an open edge that does not face the point set whole runs through
            // the mesh or itself: refused, not kept.
            const sSurfaceFaults broke = SurfaceFaultsOf(*result).Beyond(SurfaceFaultsOf(mesh));
            if (!broke.None()) {
                result.DeleteEntity();
                const std::string words = "Cannot add the skirt: the skirted triangulation would have " +
                                          broke.Words() + " that the triangulation does not have. Nothing was made.";
                return FailStep(words.c_str());
            }
            clock.ShowClock("Time to add skirt: ");
            ApplyDisplay(*result, {static_cast<float>(mesh.GetRenderSize()), mesh.GetRenderType()});
        });
}

// SkirtEach with a skirt grown about the section's centre, smoothed or not; how says which, in the
// words of the command's description.
void SkirtEachAboutCentre(const char* how, bool smooth)
{
    const std::string description =
        std::string("This command will take an open triangulation and add a skirt to it using ") + how + ".";
    SkirtEach(description.c_str(), [smooth](const CSkirtTris& skirts, const CTriangulation& mesh,
                                            const CPointSet_Section& section, CTriangulation* out) {
        if (smooth)
            skirts.SkirtTriangulationRadialCentresSmooth(mesh, section, CSkirtTris::SECTION_CENTRE, out);
        else
            skirts.SkirtTriangulationRadialCentres(mesh, section, CSkirtTris::SECTION_CENTRE, out);
    });
}

} // namespace segment_regions
} // namespace

void GUI_Triangulation::SegmentErrorValue()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentErrorValue)
    WalkVerifiedMeshes(
        "This command will segment the triangulation based on the associated error value of each point.",
        kSegmentRequest, CSelectionList::Triangulation, nullptr,
        [](const CSelectionList&) { return Input.GetFloat("Please enter the value about which to segment"); },
        segment_regions::SplitAtErrorValue);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentConnectedRegions()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentConnectedRegions)
    segment_regions::EachIntoRegions(
        "This command will segment the triangulation based on what regions are connected.", false,
        [](CTriangulation& t, CZPK_ObjectList<CTriangulation>* regions) { t.Segment.ConnectedRegions(regions); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentColouredRegions()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentColouredRegions)
    segment_regions::EachIntoRegions(
        "This command will segment the triangulation based on the colour of the connected regions.", true,
        [](CTriangulation& t, CZPK_ObjectList<CTriangulation>* regions) { t.Segment.ColouredRegions(regions); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentTypeRegions()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentTypeRegions)
    segment_regions::EachIntoRegions(
        "This command will segment the triangulation based on the type of the connected regions.", false,
        [](CTriangulation& t, CZPK_ObjectList<CTriangulation>* regions) { t.Segment.TypeRegions(regions); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SegmentByCurvature()
{
    TRIANGULATION_HANDLER_BEGIN(SegmentByCurvature)
    segment_regions::EachIntoRegions(
        "This command will segment the triangulation by the curvature of the surface.", false,
        [] {
            const double pi = 4.0 * std::atan(1.0);
            const double degrees = Input.GetFloat("Enter maximum angle between triangles (deg)");
            return static_cast<float>(degrees * (pi / 180.0));
        },
        [](CTriangulation& t, CZPK_ObjectList<CTriangulation>* regions, float radians) {
            t.Segment.ByCurvature(radians, regions);
        });
    VUZ_HANDLER_END
}

// No frame: what the prompts and the tube throw reaches the translator unchanged. The tube is made
// only after the last answer, so a refused answer leaves nothing.
void GUI_Triangulation::CreateFromCurveAndRadii()
{
    CSelectionList list("This command will create a new triangulation from circular pointsets along a curve.");
    list.SetMultipleEntityRequest(CSelectionList::NURBS_Curve, "The curve to generate the triangulation from.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int pointsPerCircle = Input.GetInt("Please enter number of points per circle");
    const float startRadius = Input.GetFloat("Please enter a start radius.");
    const float endRadius = Input.GetFloat("Please enter an end radius.");
    const float spacing = Input.GetFloat("Please enter a max distance between circles");
    CZPK_Array<CTriangulation_Create::sRadiusTransition> transitions;
    for (;;) {
        CTriangulation_Create::sRadiusTransition transition;
        transition.u = Input.GetFloat("Please enter a transition parametric value.");
        transition.radius = Input.GetFloat("Please enter a post transition radius");
        transitions.PushBack(transition);
        const int answer = std::tolower(static_cast<unsigned char>(Input.GetChar("Add another transition? y or n.")));
        if (answer == 'y')
            continue;
        if (answer == 'n')
            break;
        Output.DebugOut("Invalid input!");
        return;
    }
    ModelEntity<CTriangulation> tube;
    tube->Create.UsingVariableRadiusCirclesAlongCurve(pointsPerCircle, spacing, startRadius, endRadius, transitions,
                                                      *list.Crvs(0));
    tube->SetRenderType(RENDER_SOLID);
}

void GUI_Triangulation::SkirtTriangulation()
{
    TRIANGULATION_HANDLER_BEGIN(SkirtTriangulation)
    segment_regions::SkirtEach("This command will take an open triangulation and add a skirt to it.",
                               [](const CSkirtTris& skirts, const CTriangulation& mesh,
                                  const CPointSet_Section& section,
                                  CTriangulation* out) { skirts.SkirtTriangulation(mesh, section, out, 0); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::SkirtTriangulationRadialCentres()
{
    TRIANGULATION_HANDLER_BEGIN(SkirtTriangulationRadialCentres)
    segment_regions::SkirtEachAboutCentre("radial centres", false);
    VUZ_HANDLER_END
}

void GUI_Triangulation::SkirtTriangulationRadialCentresSmooth()
{
    TRIANGULATION_HANDLER_BEGIN(SkirtTriangulationRadialCentresSmooth)
    segment_regions::SkirtEachAboutCentre("smoothed radial centres", true);
    VUZ_HANDLER_END
}

} // namespace VUZ
