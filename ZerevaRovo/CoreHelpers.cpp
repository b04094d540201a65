/*
 * Reads and writes the geometry that elements carry as meta data: the main mesh, the shared-mesh
 * record derived from it, and margin points. Setting a unit mesh finds the tooth's unit element,
 * then sets that element's main mesh, which attaches the mesh and builds the record from it. The
 * readers go back through the same main-mesh lookup, so they see whatever mesh is attached at that
 * moment. The point measures at the end use no shared state.
 */
#include "ZerevaRovo/CoreHelpers.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "ZerevaRovo/MetaData.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eElementType;
using Framework::eMetaDataType;
using Framework::IElement;
using VUZ::CPoint3f;

namespace {

// Missing data, or data of another class, throws eInvalidSituation, and a null point array fails
// the pointer check. The count is not tested here, so a caller that divides by it has to do so
// itself.
const ISharedMargin* MarginData(const IElement& marginLine)
{
    auto* data = dynamic_cast<const ISharedMargin*>(marginLine.GetMetaData(eMetaDataType::ePointFlagData));
    if (!data)
        throw CXception(Framework::eXception::eInvalidSituation);
    CXception::NullPtrCheckException(data->GetPoints().data);
    return data;
}

// Goes from the element to its tooth and on to the unit element, checking each step, so callers
// may use the result without a test of their own.
IElement* UnitElementOf(const IElement* element)
{
    CXception::NullPtrCheckException(element);
    Framework::ITooth* tooth = element->GetTooth();
    CXception::NullPtrCheckException(tooth);
    IElement* unit = tooth->GetUnitElement();
    CXception::NullPtrCheckException(unit);
    return unit;
}

// The largest corner index (indexOf(triangle, corner)) over the triangles not of the outer part.
template <class IndexOf>
int32_t MaxOutsideType3(const VUZ::CTriangle* tris, int32_t count, IndexOf indexOf)
{
    // Stays -1 for an empty mesh or one made wholly of outer triangles. With an inner triangle on
    // vertices 4, 9, 2 and an outer one reaching 12, the answer is 9.
    int32_t best = -1;
    for (int32_t i = 0; i < count; ++i)
        if (tris[i].get_type() != VUZ::TRI_OUTER)
            for (int k = 0; k < 3; ++k)
                best = std::max(best, indexOf(i, k));
    return best;
}

} // namespace

// A null element throws; a null answer means the element has no main-mesh data. The mesh still
// belongs to the element, so callers must not delete it.
VUZ::CTriangulation* GetMainMesh(const IElement* element)
{
    CXception::NullPtrCheckException(element);
    auto* data = dynamic_cast<CInterMainMeshData*>(element->GetMetaData(eMetaDataType::eInterMainMeshData));
    return data ? data->GetMesh() : nullptr;
}

bool SetMainMesh(IElement* element, VUZ::CTriangulation* mesh)
{
    CXception::NullPtrCheckException(element);
    CXception::NullPtrCheckException(mesh);
    // The mesh has to be attached first, because AttachSharedMesh fetches it back through
    // GetMainMesh.
    element->AttachMetaData(new CInterMainMeshData(mesh));
    return AttachSharedMesh(element);
}

VUZ::CTriangulation* GetToothUnitMesh(const IElement* element) { return GetMainMesh(UnitElementOf(element)); }

bool SetToothUnitMesh(IElement* element, VUZ::CTriangulation* mesh)
{
    CXception::NullPtrCheckException(element);
    CXception::NullPtrCheckException(mesh);
    return SetMainMesh(UnitElementOf(element), mesh);
}

// The record holds the counts and indices of this moment and points into the mesh's own vertex
// array. It must be made again when the mesh is replaced or its triangles change.
bool AttachSharedMesh(IElement* element)
{
    CXception::NullPtrCheckException(element);
    VUZ::CTriangulation* mesh = GetMainMesh(element);
    CXception::NullPtrCheckException(mesh);

    SharedMeshRecord record;
    record.NumVertices = mesh->GetNumPts();
    record.NumTriangles = mesh->GetNumTris();
    record.Vertices = mesh->get_Pts();
    // Corner k of triangle i goes to slot 3 * i + k, so corner 1 of triangle 2 is slot 7. The size
    // is computed as size_t because three times a large count could overflow 32 bits.
    std::unique_ptr<int32_t[]> indices(new int32_t[3 * static_cast<std::size_t>(record.NumTriangles)]);
    const VUZ::CTriangle* tris = mesh->get_Tris();
    for (int32_t i = 0; i < record.NumTriangles; ++i)
        for (int k = 0; k < 3; ++k)
            indices[3 * static_cast<std::size_t>(i) + static_cast<std::size_t>(k)] = mesh->Analyse.GetPointIndex(
                tris[i].get_pt(k));

    const bool coping = Framework::IFramework::IsThisAnyCoping(element);
    const bool final = Framework::IFramework::IsThisFinal(element);
    // Remains -1 for an element that is neither coping nor final framework, and for a custom
    // abutment's final framework.
    int32_t value = -1;
    if (coping || final) {
        bool custAbutFinal = false;
        if (final) {
            // Fetched for final elements only, so a coping does not depend on a framework being
            // there.
            Framework::IFramework* framework = Framework::IFramework::GetFramework();
            CXception::NullPtrCheckException(framework);
            custAbutFinal = framework->IsThisCustAbutFinalFramework(element);
        }
        // Over the indices just found: one lookup per corner in all.
        if (!custAbutFinal)
            value = MaxOutsideType3(tris, record.NumTriangles, [&](int32_t i, int k) {
                return indices[3 * static_cast<std::size_t>(i) + static_cast<std::size_t>(k)];
            });
    }

    record.Indices = indices.get();
    // The array stays owned by the local pointer until the meta data exists, so a failed
    // allocation here does not leak it.
    auto data = std::make_unique<CSharedMeshMetaData>(record, value);
    indices.release();
    if (coping)
        element->SetInnerSurfaceIndex(value);
    return element->AttachMetaData(data.release());
}

int32_t MaxIndexOutsideType3(const VUZ::CTriangulation& mesh)
{
    const VUZ::CTriangle* tris = mesh.get_Tris();
    return MaxOutsideType3(tris, mesh.GetNumTris(), [&](int32_t i, int k) {
        return static_cast<int32_t>(mesh.Analyse.GetPointIndex(tris[i].get_pt(k)));
    });
}

void GetMarginPoints(const IElement* element, VUZ::CPointSet* points)
{
    CXception::NullPtrCheckException(element);
    CXception::NullPtrCheckException(points);
    const eElementType type = element->GetElementType();
    CXception::ThrowInvalidSituation(type != eElementType::eMarginLine && type != eElementType::ePrepStdTooth &&
                                     type != eElementType::eWaxPrepOfTooth);
    const IElement* margin = element;
    if (type != eElementType::eMarginLine) {
        auto* prep = dynamic_cast<const Framework::IPreparation*>(element);
        CXception::NullPtrCheckException(prep);
        margin = prep->GetMarginLine();
    }
    CXception::NullPtrCheckException(margin);
    const PointArray<CPoint3f> arr = MarginData(*margin)->GetPoints();
    // Cleared only after the margin has been found and checked, so a call that throws earlier
    // leaves the caller's points as they were.
    points->Reset();
    points->CheckSpace(1, arr.count, VUZ::PTS_DATA_PTS);
    for (int32_t i = 0; i < arr.count; ++i)
        points->set_Pts(i, arr.data[i]);
}

CPoint3f GetElementCentre(const IElement* element)
{
    CXception::NullPtrCheckException(element);
    if (element->GetElementType() == eElementType::eMarginLine) {
        const PointArray<CPoint3f> arr = MarginData(*element)->GetPoints();
        // An empty margin is refused before the division by the count below.
        CXception::ThrowInvalidSituation(arr.count <= 0);
        CPoint3f sum;
        for (int32_t i = 0; i < arr.count; ++i)
            sum += arr.data[i];
        // A plain mean, not weighted by length: points at x = 0, 0 and 3 give 1, so densely
        // sampled stretches pull the centre towards them.
        return sum / static_cast<float>(arr.count);
    }
    VUZ::CTriangulation* mesh = GetMainMesh(element);
    if (!mesh)
        throw CXception(Framework::eXception::eInvalidElementOperation);
    return mesh->GetCenMass();
}

// On a false answer the outputs are untouched. Null output pointers throw, but only once there is
// a range to write.
bool GetMeshZRange(const IElement* element, float* lowest, float* highest)
{
    if (!element)
        return false;
    VUZ::CTriangulation* mesh = GetMainMesh(element);
    if (!mesh || mesh->GetNumPts() == 0)
        return false;
    CXception::NullPtrCheckException(lowest);
    CXception::NullPtrCheckException(highest);
    const CPoint3f* pts = mesh->get_Pts();
    float lo = pts[0].get_z(), hi = lo;
    for (int i = 1; i < mesh->GetNumPts(); ++i) {
        lo = std::min(lo, pts[i].get_z());
        hi = std::max(hi, pts[i].get_z());
    }
    *lowest = lo;
    *highest = hi;
    return true;
}

// Leaves out the root, which comparisons do not need: (0, 0, 0) and (3, 4, 0) give 25, where
// PointDistance gives 5.
float PointDistanceSquared(const CPoint3f& a, const CPoint3f& b)
{
    const float dx = a.get_x() - b.get_x(), dy = a.get_y() - b.get_y(), dz = a.get_z() - b.get_z();
    return dx * dx + dy * dy + dz * dz;
}

float PointDistance(const CPoint3f& a, const CPoint3f& b) { return std::sqrt(PointDistanceSquared(a, b)); }

// The result counts lengths of d, not units of distance: a = (3, 0, 0), b = (1, 0, 0), d = (4, 0,
// 0) give 8 / 16 = 0.5. The direction must not be zero, or the quotient is 0 / 0 and not a number.
float ProjectionParameter(const CPoint3f& a, const CPoint3f& b, const CPoint3f& d)
{
    const CPoint3f v = a - b;
    const double num = static_cast<double>(v.get_x()) * d.get_x() + static_cast<double>(v.get_y()) * d.get_y() +
                       static_cast<double>(v.get_z()) * d.get_z();
    const double den = static_cast<double>(d.get_x()) * d.get_x() + static_cast<double>(d.get_y()) * d.get_y() +
                       static_cast<double>(d.get_z()) * d.get_z();
    return static_cast<float>(num / den);
}

} // namespace RuraraZuvoda::Dovezuze
