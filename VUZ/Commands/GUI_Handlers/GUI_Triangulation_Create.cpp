// The triangulation commands: meshes from point sets and profiles, and merging meshes.
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"

#include <cctype>
#include <cmath>
#include <cstddef>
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
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_MeshFaults.h"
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
namespace tris_create {

// The zippers refuse a point set they cannot join (too few sections or points, unequal or empty
// sections) before they touch the mesh: that point set gets no mesh, with the refusal as a
// warning, and the next one is still treated. Other failures end the command.
template <class Zip>
void ZipUnlessRefused(Zip zip)
{
    try {
        zip();
    } catch (const CZPK_Exception& e) {
        if (e.GetReasonCode() != ZPK_INVALID_PARAMETER)
            throw;
        Output.Warning("%s", e.what());
    }
}

// One new model triangulation per verified point set, each let go before the next is made; a
// result that empty(mesh) finds empty is destroyed at once, any other is finished by keep(mesh).
template <class Zip, class Empty, class Keep>
void TriangulateEach(const char* description, const char* request, Zip zip, Empty empty, Keep keep)
{
    ForEachVerified<CPointSet>(description, request, [&](const CPointSet& points) {
        ModelEntity<CTriangulation> mesh;
        zip(points, *mesh);
        if (empty(*mesh)) {
            mesh.DeleteEntity();
            return;
        }
        keep(*mesh);
    });
}

bool HasNoPoints(const CTriangulation& t) { return t.GetNumPts() == 0; }
void ShowRendered(CTriangulation& t) { t.SetRenderType(RENDER_SOLID); }

constexpr const char* kPointSetsToTriangulate = "The pointset(s) to create the triangulation(s) from.";

// The verified triangulations merged into one new rendered mesh; the inputs are destroyed, not
// recycled.
template <class Join>
void MergeSelected(Join join)
{
    CSelectionList list("This command will merge the selected triangulations.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation, "The triangulations to merge.", 2,
                                  CSelectionList::kNoUpperBound);
    if (!list.VerifyRequestedEntities())
        return;
    ModelEntity<CTriangulation> merged;
    join(*merged, *list.GetTrisList());
    merged->SetRenderType(RENDER_SOLID);
    for (int i = 0; i < list.GetTrisListCount(); ++i)
        list.DestroyVerified(CSelectionList::Triangulation, i);
}

// The join of an open triangulation and its offset, made one body: the join and the offset keep
// the offset's orientation and the original's triangles are turned to face the body's way, as a
// shell whose two halves face one way has every edge of the join run twice the same way.
void JoinedBody(const CTriangulation& original, const CTriangulation& offset, int rows, CTriangulation* joined)
{
    joined->Create.FromOriginalAndOffsetted(original, offset, rows);
    for (int t = 0; t < original.GetNumTris(); ++t)
        joined->get_Tris(t).SwitchNormal();
    joined->Cache.OnTrisModify();
}

} // namespace tris_create
} // namespace

void GUI_Triangulation::CreateFromOrigAndOffset()
{
    TRIANGULATION_HANDLER_BEGIN(CreateFromOrigAndOffset)
    CSelectionList list("This command will create a new triangulation from an original open triangulation (with a "
                        "single open edge) and an offset copy of the original triangulation.");
    list.SetMultipleEntityRequest(CSelectionList::Triangulation,
                                  "The original triangulation and the offsetted triangulation.", 2);
    if (!list.VerifyRequestedEntities())
        return;
    // The join runs between the two meshes' open edges: a closed one has none to join along.
    for (int i = 0; i < 2; ++i)
        if (list.Tris(i)->Analyse.ComputeNumberOfOpenEdges() == 0)
            return FailStep(i == 0 ? "Cannot join: the original triangulation is closed, and only an open one with "
                                     "an open edge can be joined to its offset. Nothing was made."
                                   : "Cannot join: the offset triangulation is closed, and only an open one with an "
                                     "open edge can be joined to the original. Nothing was made.");
    const int rows = Input.GetInt("Enter number of rows of triangles for join region");
    ModelEntity<CTriangulation> joined;
    CDiagnostics clock;
    try {
        tris_create::JoinedBody(*list.Tris(0), *list.Tris(1), rows, joined.Get());
    } catch (...) {
        joined.DeleteEntity(); // no half-made join is left beside the error
        throw;
    }
    // The two meshes' triangles stand in the body as they were, so only the join's rows can cross
    // what did not cross before; a count of all pairs would weigh the rows' crossings against the
    // grazes of the two meshes, which the search finds or not as the rounding goes.
    const CTriangle* first = joined->get_Tris();
    const std::ptrdiff_t own = list.Tris(0)->GetNumTris(), rowsEnd = joined->GetNumTris() - own;
    sSurfaceFaults made = SurfaceFaultsOf(*joined, false);
    made.crossings = CountCrossingPairs(*joined,
                                        [&](const CTriangle& t) { return &t - first >= own && &t - first < rowsEnd; });
    const sSurfaceFaults broke = made.Beyond(SurfaceFaultsOf(*list.Tris(0), *list.Tris(1), false));
    if (!broke.None()) {
        joined.DeleteEntity();
        const std::string words = "Cannot join: the joined triangulation would have " + broke.Words() +
                                  " that the two triangulations do not have. Nothing was made.";
        return FailStep(words.c_str());
    }
    joined->SetRenderType(RENDER_SOLID);
    clock.ShowClock("Time to join triangles: ");
    VUZ_HANDLER_END
}

void GUI_Triangulation::TriangulateOrderedSections()
{
    TRIANGULATION_HANDLER_BEGIN(TriangulateOrderedSections)
    using namespace tris_create;
    TriangulateEach(
        "This command will create a new triangulation from the given point sections, respecting the order of those "
        "point sections.",
        kPointSetsToTriangulate,
        [](const CPointSet& p, CTriangulation& t) { ZipUnlessRefused([&] { t.Create.FromOrderedPointSections(p); }); },
        HasNoPoints, ShowRendered);
    VUZ_HANDLER_END
}

void GUI_Triangulation::TriangulateRegularMesh()
{
    TRIANGULATION_HANDLER_BEGIN(TriangulateRegularMesh)
    using namespace tris_create;
    TriangulateEach(
        "This command will create a new triangulation from a direct point correspondence between two or more "
        "matched point sections.",
        kPointSetsToTriangulate,
        [](const CPointSet& p, CTriangulation& t) { ZipUnlessRefused([&] { t.Create.FromRegularPointsSet(p); }); },
        HasNoPoints, ShowRendered);
    VUZ_HANDLER_END
}

void GUI_Triangulation::TriangulateOrderedPointSectionsUsingAnchorPoints()
{
    TRIANGULATION_HANDLER_BEGIN(TriangulateOrderedPointSectionsUsingAnchorPoints)
    using namespace tris_create;
    CDiagnostics clock;
    TriangulateEach(
        "This command will triangulate the pointset.", "The pointset(s) to be triangulated.",
        [&clock](const CPointSet& p, CTriangulation& t) {
            clock.ResetClock();
            t.Create.FromOrderedPointSectionsUsingAnchorPoints(p);
        },
        [](const CTriangulation& t) { return t.GetNumTris() == 0; },
        [&clock](CTriangulation&) { clock.ShowClock("Time to triangulate pointset:"); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::CreateFromExtrudedProfile()
{
    TRIANGULATION_HANDLER_BEGIN(CreateFromExtrudedProfile)
    CSelectionList list("This command will create a new triangulation from an extruded profile of points.");
    list.SetMultipleEntityRequest(CSelectionList::PointSet, "The profile to extrude.", 1);
    list.SetMultipleEntityRequest(CSelectionList::Vector, "The direction in which to extrude the profile.", 1);
    if (!list.VerifyRequestedEntities())
        return;
    const int sections = Input.GetInt("Please enter the required number of sections");
    if (sections < 2)
        return FailStep("Number of sections must be at least two");
    const CVector& path = *list.Vecs(0);
    // The last copy lies at the vector's full length from the profile.
    const float step = static_cast<float>(path.GetMagnitude() / (sections - 1));
    ModelEntity<CTriangulation> band;
    // A profile the extrusion refuses (it has warned why) makes no band: none is kept.
    if (!band->Create.ExtrudeProfile(*list.Pts(0), CPoint3f(path.GetDirection()), static_cast<float>(sections), step) ||
        band->GetNumTris() == 0) {
        band.DeleteEntity();
        return MarkStepFailed();
    }
    band->SetRenderType(RENDER_SOLID);
    VUZ_HANDLER_END
}

void GUI_Triangulation::Merge()
{
    TRIANGULATION_HANDLER_BEGIN(Merge)
    tris_create::MergeSelected(
        [](CTriangulation& merged, const CZPK_ObjectList<CTriangulation>& parts) { merged.Merge.Basic(parts); });
    VUZ_HANDLER_END
}

void GUI_Triangulation::MergeOrdered()
{
    TRIANGULATION_HANDLER_BEGIN(MergeOrdered)
    tris_create::MergeSelected([](CTriangulation& merged, const CZPK_ObjectList<CTriangulation>& parts) {
        merged.Merge.Ordered(parts, true);
    });
    VUZ_HANDLER_END
}

} // namespace VUZ
