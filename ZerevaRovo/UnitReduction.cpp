/*
 * Shrinks a unit by moving its unit-mesh vertices with a reducer and storing them in the element's
 * main mesh, and keeps that mesh in step with the display mesh. Both reductions begin in
 * GatherReduction, which first pulls pending display edits into the element, then run
 * ReduceVertices and end in StoreMovedVertices, which pushes the result out to the display. The
 * display mesh's changed flag steers the exchange: a pull reads vertices only while it is set, and
 * both directions clear it. Inputs that GatherReduction rejects throw, while failures during the
 * reduction itself are answered with false.
 */
#include "ZerevaRovo/UnitReduction.h"

#include "DUD_UravadADA/UnitReduction.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/DentalCore.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"

#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eMetaDataType;
using Framework::eXception;
using Framework::IElement;
using VUZ::CPoint3f;

// Null stands for missing data as well as for data of another type, since dynamic_cast gives null
// in both cases. PrepareUnitReduction takes null as the sign to build and attach a reducer.
CUnitReduction* GetUnitReducer(const IElement* element)
{
    CXception::NullPtrCheckException(element);
    auto* data = dynamic_cast<CInterUnitReducer*>(element->GetMetaData(eMetaDataType::eInterUnitReducer));
    return data ? data->GetReducer() : nullptr;
}

VUZ::CPointSet* GetBaseVertexPointSet(const IElement* element)
{
    CXception::NullPtrCheckException(element);
    auto* data = dynamic_cast<CBaseVerticesMetaData*>(element->GetMetaData(eMetaDataType::eBaseVertexData));
    return data ? data->GetPointSet() : nullptr;
}

// Unlike the two getters above, this one tells the cases apart: no data gives null, but data that
// is not a shape mesh throws.
TokenInterface::IShapeMesh* GetShapeMesh(const IElement* element)
{
    CXception::NullPtrCheckException(element);
    Framework::IMetaData* data = element->GetMetaData(eMetaDataType::eMeshNetData);
    if (!data)
        return nullptr;
    auto* shape = dynamic_cast<TokenInterface::IShapeMesh*>(data);
    CXception::NullPtrCheckException(shape);
    return shape;
}

namespace {

// Borrowed pointers, valid as long as the element keeps its meshes and base vertices;
// GatherReduction returns them non-null.
struct ReductionInputs {
    VUZ::CTriangulation* main;
    VUZ::CPointSet* base;
    VUZ::CTriangulation* unit;
};

// Refreshes the element from its display, checks the distance and gathers main mesh, base
// vertices and the tooth's unit mesh (extracted first when the unit has none).
ReductionInputs GatherReduction(CDentalCore& core, IElement* element, float distance)
{
    CXception::NullPtrCheckException(element);
    int32_t id = element->GetUniqueID();
    // The pull comes first so that the reduction works on the positions last edited in the
    // display. The final false keeps it from creating base vertices, so the check further down
    // still tells whether the element had any of its own.
    core.UpdateElementFromShapeMesh(&id, true, false);
    // Distances run from -2 to 0, both included; the negated form also rejects NaN, which fails
    // every comparison.
    if (!(distance >= -2.0f && distance <= 0.0f))
        CXception::ThrowInvalidOperation();
    ReductionInputs in{};
    in.main = GetMainMesh(element);
    CXception::NullPtrCheckException(in.main);
    if (!element->IsSpecificMetadataLoaded(eMetaDataType::eBaseVertexData))
        throw CXception(eXception::eInvalidElementOperation);
    in.base = GetBaseVertexPointSet(element);
    CXception::NullPtrCheckException(in.base);
    in.unit = GetToothUnitMesh(element);
    if (!in.unit) {
        core.ExtractToothUnitMesh(element);
        in.unit = GetToothUnitMesh(element);
    }
    CXception::NullPtrCheckException(in.unit);
    return in;
}

// The unit's vertices, moved in place by the reducer; false when it reports failure.
bool ReduceVertices(const CUnitReduction& reducer, const VUZ::CTriangulation& unit, float distance,
                    VUZ::CPointSet& moved)
{
    // The vertices are extracted anew from the unit mesh on each call, so distances do not add up:
    // -0.5 followed by -0.8 moves the unit's own vertices by -0.8, not the already reduced main
    // mesh.
    unit.Extract.Vertices(&moved);
    VUZ::CPointSet_Section* head = moved.GetHead();
    CXception::NullPtrCheckException(head);
    // The span refers to the points inside the moved set, so the reducer's changes are in that set
    // when the call returns. Only the head section is passed on.
    return reducer.ReduceUnit(distance,
                              std::span<CPoint3f>(head->get_Pts(), static_cast<std::size_t>(head->GetNumPts())));
}

// The main mesh's vertices from index first on take the moved points in order; the shape mesh
// follows the element.
void StoreMovedVertices(CDentalCore& core, IElement* element, VUZ::CTriangulation& main, const CPoint3f* moved,
                        int first)
{
    // The moved pointer belongs to index first, not to index 0: with first = 600, vertex 600 takes
    // moved[0] and vertex 601 takes moved[1]. The caller must supply GetNumPts() - first points.
    CPoint3f* out = main.get_Pts();
    for (int j = first; j < main.GetNumPts(); ++j)
        out[j] = moved[j - first];
    // The points were written through a raw pointer, so the mesh has to be told that they changed.
    // The display push comes after it, and its false answer for an element without a display mesh
    // is deliberately not treated as a failure here.
    main.Cache.SetModified();
    int32_t id = element->GetUniqueID();
    core.UpdateShapeMeshFromElement(&id);
}

// Walks from triangle start over neighbours of its type towards p; the distance of the closest.
double WalkToClosest(const VUZ::CTriangle* start, const CPoint3f& p)
{
    const VUZ::CTriangle* best = start;
    double bestDist = std::abs(VUZ::CDistance::PointToTriangle(p, *best, nullptr, nullptr));
    for (bool moved = true; moved;) {
        moved = false;
        // The neighbours are taken from this fixed triangle for the whole round, even when best
        // changes halfway through it.
        const VUZ::CTriangle* current = best;
        for (int k = 0; k < 3; ++k) {
            const VUZ::CTriangle* next = current->get_t(k);
            if (!next || next->get_type() != start->get_type())
                continue;
            const double d = std::abs(VUZ::CDistance::PointToTriangle(p, *next, nullptr, nullptr));
            if (d < bestDist) {
                bestDist = d;
                best = next;
                moved = true;
            }
        }
    }
    return bestDist;
}

} // namespace

bool CDentalCore::ReduceUnit(IElement* element, float distance)
{
    // This stands outside the try block so that its exceptions reach the caller instead of turning
    // into false.
    const ReductionInputs in = GatherReduction(*this, element, distance);
    try {
        CUnitReduction reducer(*in.unit, *in.base, true);
        // The moved set holds one point per unit vertex; a main mesh with more cannot be filled.
        if (in.main->GetNumPts() > in.unit->GetNumPts())
            return false;
        VUZ::CPointSet moved(VUZ::kFreeEntity);
        if (!ReduceVertices(reducer, *in.unit, distance, moved))
            return false;
        // Unit vertices are matched to main vertices by index from 0 on. With 900 main and 1000
        // unit vertices, the first 900 moved points are stored.
        StoreMovedVertices(*this, element, *in.main, moved.GetHead()->get_Pts(), 0);
        return true;
    } catch (...) {
        return false;
    }
}

bool CDentalCore::PrepareUnitReduction(IElement* element, float distance)
{
    const ReductionInputs in = GatherReduction(*this, element, distance);
    // A reducer attached by an earlier call is used again; building one is needed only the first
    // time.
    CUnitReduction* reducer = GetUnitReducer(element);
    if (!reducer) {
        try {
            auto* data = new CInterUnitReducer(*in.unit, *in.base);
            element->AttachMetaData(data);
            reducer = data->GetReducer();
        } catch (...) {
            return false;
        }
    }
    try {
        auto* unit = dynamic_cast<Framework::ICoreUnit*>(element);
        // A waxed unit also hands its collar to the reducer. The margin line comes from the coping
        // if it has one, else from the tooth; without either, the null check throws inside this
        // try block and the answer is false.
        if (unit && unit->IsWaxed()) {
            auto* coping = dynamic_cast<Framework::ICoping*>(element);
            Framework::IMarginLine* margin = coping ? coping->GetMarginLine() : nullptr;
            if (!margin && element->GetTooth())
                margin = element->GetTooth()->GetMarginLine();
            CXception::NullPtrCheckException(margin);
            const Framework::sCollarZone zone = margin->GetCollarZone();
            auto* shared = dynamic_cast<ISharedMargin*>(margin->GetMetaData(eMetaDataType::ePointFlagData));
            CXception::NullPtrCheckException(shared);
            const PointArray<CPoint3f> arr = shared->GetPoints();
            CXception::NullPtrCheckException(arr.data);
            VUZ::CPointSet points(VUZ::kFreeEntity);
            points.CheckSpace(1, arr.count, VUZ::PTS_DATA_PTS);
            for (int32_t i = 0; i < arr.count; ++i)
                points.set_Pts(i, arr.data[i]);
            // The collar goes to the reducer only when both ends of the zone are set; a negative
            // index leaves the reducer's collar parameters as they are.
            if (zone.StartIndex >= 0 && zone.EndIndex >= 0)
                reducer->SetCollarParams(points, zone.StartIndex, zone.EndIndex, zone.Height);
        }
        VUZ::CPointSet moved(VUZ::kFreeEntity);
        if (!ReduceVertices(*reducer, *in.unit, distance, moved))
            return false;
        const CPoint3f* pts = moved.GetHead()->get_Pts();
        const int numMoved = moved.GetHead()->GetNumPts();
        // The last k moved vertices replace the main mesh's from its inner surface on.
        const int c = element->GetInnerSurfaceIndex();
        // The two meshes are aligned at their ends. With 1000 main vertices, c = 600 and 450 moved
        // ones, k is 400 and o is 50, so moved[50] to moved[449] fill main vertices 600 to 999.
        // The test below must come before pts + o is formed, as a unit with fewer than k vertices
        // makes o negative.
        const int k = in.main->GetNumPts() - c;
        const int o = numMoved - k;
        if (c < 0 || c > in.main->GetNumPts() || o < 0)
            return false;
        StoreMovedVertices(*this, element, *in.main, pts + o, c);
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

// The element a display identifier names: the final framework once it exists; in a crown and
// bridge case an anatomical base preparation by tooth number, else the element of that id, else
// the bite index; in a Zude case the Zude element.
IElement* DisplayedElement(int32_t id)
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    IElement* element = nullptr;
    if (framework->IsFinalFrameworkGenerated()) {
        element = framework->GetFinalFramework();
    } else if (framework->GetFrameworkType().ToInt() != Framework::eZUDEFramework) {
        // The id is tried as a tooth number before it is tried as an element id. A preparation of
        // another type found under that number throws instead of falling through to the later
        // lookups.
        if (Framework::IPreparation* prep = framework->GetPreparation(id, Framework::eWaxing::eNoWax)) {
            if (prep->GetElementType() != Framework::eElementType::eAnatomicalPrepOfTooth)
                CXception::ThrowInvalidOperation();
            element = prep;
        } else if (!(element = framework->GetElementByUniqueID(id))) {
            element = framework->GetBiteIndex();
            CXception::NullPtrCheckException(element);
            if (element->GetElementType() != Framework::eElementType::eBiteIndex)
                CXception::ThrowInvalidOperation();
        }
    } else {
        Framework::IZudeFramework* zude = Framework::IZudeFramework::GetFramework();
        CXception::NullPtrCheckException(zude);
        element = zude->GetZudeElement();
    }
    CXception::NullPtrCheckException(element);
    return element;
}

ISharedMesh* SharedMeshOf(const IElement& element)
{
    auto* shared = dynamic_cast<ISharedMesh*>(element.GetMetaData(eMetaDataType::eVrtxIndexData));
    CXception::NullPtrCheckException(shared);
    return shared;
}

} // namespace

// Answers true when there is nothing to take over, including the case of no display mesh, where
// base vertices are not created either. The pull runs before base vertices are made, so new ones
// hold the edited positions.
bool CDentalCore::UpdateElementFromShapeMesh(int32_t* elementId, bool copyVertices, bool baseVertices)
{
    CXception::NullPtrCheckException(elementId);
    IElement* element = DisplayedElement(*elementId);
    TokenInterface::IShapeMesh* shape = GetShapeMesh(element);
    if (!shape)
        return true;
    ISharedMesh* shared = SharedMeshOf(*element);
    if (shape->IsChanged()) {
        VUZ::CTriangulation* mesh = GetMainMesh(element);
        CXception::NullPtrCheckException(mesh);
        SharedMeshRecord record = shared->GetMeshRecord();
        CXception::NullPtrCheckException(record.Vertices);
        // The display writes as many vertices as it shares; a stale record would overrun.
        CXception::ThrowInvalidSituation(record.NumVertices != mesh->GetNumPts() || record.Vertices != mesh->get_Pts());
        shape->ReadVertices(record.Vertices);
        shared->MarkMeshModified();
        if (copyVertices) {
            // The record is fetched again after the mesh was marked modified, and the vertices are
            // copied only if it now points to other memory than the mesh's own points.
            record = shared->GetMeshRecord();
            CPoint3f* pts = mesh->get_Pts();
            if (pts != record.Vertices)
                for (int i = 0; i < mesh->GetNumPts(); ++i)
                    pts[i] = record.Vertices[i];
        }
        if (element->IsSpecificMetadataLoaded(eMetaDataType::eBaseVertexData)) {
            auto* base = dynamic_cast<IBaseVertices*>(element->GetMetaData(eMetaDataType::eBaseVertexData));
            CXception::NullPtrCheckException(base);
            PointArray<CPoint3f> vertices = base->GetVertices();
            CXception::NullPtrCheckException(vertices.data);
            shape->SetBaseVertices(&vertices);
        }
        // Cleared last, so that an exception in the steps above leaves the flag set and the next
        // call reads the edits again.
        shape->SetChanged(false);
    }
    if (!element->IsSpecificMetadataLoaded(eMetaDataType::eBaseVertexData) && baseVertices) {
        VUZ::CTriangulation* mesh = GetMainMesh(element);
        CXception::NullPtrCheckException(mesh);
        VUZ::Working<VUZ::CPointSet> set;
        mesh->Extract.Vertices(set.Get());
        auto data = std::make_unique<CBaseVerticesMetaData>(set.Release(), 1);
        // The vertices must be fetched and shown to the display mesh before release() empties the
        // pointer and hands the data to the element.
        PointArray<CPoint3f> vertices = data->GetVertices();
        shape->SetBaseVertices(&vertices);
        element->AttachMetaData(data.release());
    }
    return true;
}

// Once the final framework exists, it is used whatever the id says.
bool CDentalCore::UpdateShapeMeshFromElement(int32_t* elementId)
{
    CXception::NullPtrCheckException(elementId);
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    IElement* element = framework->IsFinalFrameworkGenerated() ? framework->GetFinalFramework()
                                                               : framework->GetElementByUniqueID(*elementId);
    CXception::NullPtrCheckException(element);
    ISharedMesh* shared = SharedMeshOf(*element);
    TokenInterface::IShapeMesh* shape = GetShapeMesh(element);
    if (!shape)
        return false;
    shape->WriteVertices(shared->GetMeshRecord().Vertices, true, true);
    // Writing the vertices is not an edit by the user; with the flag left set, the next
    // UpdateElementFromShapeMesh would read them back as one.
    shape->SetChanged(false);
    return true;
}

// Returns -1 when the triangle has no usable partner; real distances are never negative. The point
// is read as three floats, and the triangle number is read but not changed.
float CDentalCore::ComputeDistanceToMesh(IElement* element, int32_t* triangle, float* point)
{
    CXception::NullPtrCheckException(element);
    CXception::NullPtrCheckException(triangle);
    CXception::NullPtrCheckException(point);
    auto* main = dynamic_cast<CInterMainMeshData*>(element->GetMetaData(eMetaDataType::eInterMainMeshData));
    CXception::NullPtrCheckException(main);
    VUZ::CTriangulation* mesh = main->GetMesh();
    CXception::NullPtrCheckException(mesh);
    auto* shared = dynamic_cast<CSharedMeshMetaData*>(element->GetMetaData(eMetaDataType::eVrtxIndexData));
    CXception::NullPtrCheckException(shared);
    auto* baseData = dynamic_cast<CBaseVerticesMetaData*>(element->GetMetaData(eMetaDataType::eBaseVertexData));
    CXception::NullPtrCheckException(baseData);
    VUZ::CPointSet* base = baseData->GetPointSet();
    CXception::NullPtrCheckException(base);

    const int32_t t = *triangle;
    if (t < 0 || t >= mesh->GetNumTris())
        return -1.0f;
    const int32_t c = shared->GetInnerSurfaceIndex();
    const int32_t n = mesh->GetNumPts() - c;
    const int32_t o = base->GetNumPts() - n;
    const int32_t q = static_cast<int32_t>(mesh->Analyse.GetPointIndex(mesh->get_Tris(t).get_pt1()));
    // Main vertices from c on are matched to the last n base vertices, the same alignment at the
    // ends as in PrepareUnitReduction. With 1000 main vertices, c = 600 and 450 base vertices, o
    // is 50, so main vertex 700 maps to base vertex 150, while vertex 500 gives -50 and ends in
    // -1.
    const int32_t i = q + o - c;
    const VUZ::CPointSet_Section* head = base->GetHead();
    if (i < 0 || !head || i >= head->GetIndArray().Count())
        return -1.0f;
    // The index stored with the base vertex is used as a triangle number of the main mesh, the
    // place where the walk starts, and so it is checked against the triangle count.
    const int32_t s = head->get_Ind()[i];
    if (s < 0 || s >= mesh->GetNumTris())
        return -1.0f;
    const CPoint3f p(point[0], point[1], point[2]);
    return static_cast<float>(WalkToClosest(&mesh->get_Tris(s), p));
}

} // namespace RuraraZuvoda::Dovezuze
