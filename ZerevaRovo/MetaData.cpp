/*
 * Takes ownership of meshes, arrays and point sets in the constructors, frees them in the
 * destructors, and holds the longer operations on them. Getters hand out the same pointers that
 * are stored, so a caller must not free them or use them after the object is disposed of. Two
 * operations reach beyond their own object: marking a mesh modified goes through the attached
 * element to its main mesh data, and changing the partition lock goes through the framework to the
 * wax-up. Missing pointers are checked by CXception, whereas a bad record index is answered with
 * false.
 */
#include "ZerevaRovo/MetaData.h"

#include "DUD_UravadADA/UnitReduction.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "outside/design_element_model/CXception.h"
#include "outside/design_element_model/Framework.h"

#include <cmath>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using VUZ::CPoint3f;

CInterMainMeshData::CInterMainMeshData(VUZ::CTriangulation* mesh)
    : IMetaData(Framework::eMetaDataType::eInterMainMeshData), m_pMesh(mesh)
{}

// The shared mesh record's destructor never touches its vertex pointer, so the two objects may be
// disposed of in either order.
CInterMainMeshData::~CInterMainMeshData() { delete m_pMesh; }

CInterUnitReducer::CInterUnitReducer(const VUZ::CTriangulation& unit, const VUZ::CPointSet& baseVertices)
    : IMetaData(Framework::eMetaDataType::eInterUnitReducer), m_pReducer(new CUnitReduction(unit, baseVertices, true))
{}

// Defined here because the delete needs the full CUnitReduction type, which the header only
// forward-declares.
CInterUnitReducer::~CInterUnitReducer() { delete m_pReducer; }

CSharedMeshMetaData::CSharedMeshMetaData(const SharedMeshRecord& record, int32_t innerSurfaceIndex)
    : m_record(record), m_inner(innerSurfaceIndex)
{}

CSharedMeshMetaData::~CSharedMeshMetaData() { delete[] m_record.Indices; }

// The object keeps no pointer to the mesh itself, so it must already be attached to an element
// that also carries the main mesh data.
void CSharedMeshMetaData::MarkMeshModified()
{
    Framework::IAttachable* element = GetFirstAttach_();
    CXception::NullPtrCheckException(element);
    auto* main = dynamic_cast<CInterMainMeshData*>(element->GetMetaData(Framework::eMetaDataType::eInterMainMeshData));
    CXception::NullPtrCheckException(main);
    CXception::NullPtrCheckException(main->GetMesh());
    main->GetMesh()->Cache.SetModified();
}

CMarginLineMetaData::CMarginLineMetaData(const PointArray<CPoint3f>& points, const CPoint3f& reference)
    : m_points(points), m_reference(reference)
{}

CMarginLineMetaData::~CMarginLineMetaData() { delete[] m_points.data; }

float CMarginLineMetaData::GetReferenceDistance() const
{
    CXception::NullPtrCheckException(m_points.data);
    // Squared distances are compared, so one root at the end is enough. An empty but non-null
    // array leaves this start value, giving about 999.7.
    float best = 999999.0f;
    for (int32_t i = 0; i < m_points.count; ++i) {
        const float dx = m_points.data[i].get_x() - m_reference.get_x();
        const float dy = m_points.data[i].get_y() - m_reference.get_y();
        best = std::min(best, dx * dx + dy * dy);
    }
    const float d = std::sqrt(best);
    // With the nearest point 0.3 and 0.4 away in x and y, d is 0.5 and the result 0.2; a d of 0.2
    // is returned unchanged.
    return d > 0.3f ? d - 0.3f : d;
}

CReentrantMetaData::CReentrantMetaData(const PointArray<int32_t>& vertices) : m_vertices(vertices) {}

CReentrantMetaData::~CReentrantMetaData() { delete[] m_vertices.data; }

CPartSetMetaData::CPartSetMetaData(const PointArray<CPoint3f>& points, bool locked) : m_points(points), m_locked(locked)
{}

CPartSetMetaData::~CPartSetMetaData() { delete[] m_points.data; }

void CPartSetMetaData::SetLocked(bool locked)
{
    // An unchanged value returns before the framework is looked up, so it needs no wax-up and
    // marks nothing.
    if (locked == m_locked)
        return;
    // Everything is checked before the flag moves: a refusal leaves the record as it was.
    Framework::IDentalFramework* framework = Framework::IDentalFramework::GetFramework();
    CXception::NullPtrCheckException(framework);
    Framework::IFullWaxup* waxup = framework->GetFullWaxup();
    CXception::NullPtrCheckException(waxup);
    Framework::IElement* set = waxup->GetPartitionSet();
    CXception::NullPtrCheckException(set);
    m_locked = locked;
    set->SetChanged(true);
}

void CPartSetMetaData::GetPartitionPlanes(PartitionPlane* first, PartitionPlane* second) const
{
    CXception::NullPtrCheckException(first);
    CXception::NullPtrCheckException(second);
    CXception::ThrowInvalidSituation(m_points.count != 4 || !m_points.data);
    const CPoint3f* p = m_points.data;
    const CPoint3f up = CPoint3f::PosZ();
    // Builds the vertical plane through a and b: its point is their midpoint, its normal is
    // horizontal. For a = (0,0,0) and b = (2,0,0) that gives (1,0,0) and (0,1,0). Swapping a and b
    // flips the normal, and the two must differ in x or y, or the cross product is zero.
    auto plane = [&](const CPoint3f& a, const CPoint3f& b) {
        PartitionPlane out;
        out.Point = (a + b) * 0.5f;
        out.Normal.Cross(a - b, up);
        out.Normal.Normalise();
        return out;
    };
    *first = plane(p[0], p[3]);
    *second = plane(p[1], p[2]);
}

CBaseVerticesMetaData::CBaseVerticesMetaData(VUZ::CPointSet* points, int32_t value)
    : IBaseVertices(), m_pPoints(points), m_value(value)
{
    CXception::NullPtrCheckException(points);
    // The array is only a view into the first section; without a section it keeps its default. The
    // const_cast is needed because PointArray holds a non-const pointer.
    if (const VUZ::CPointSet_Section* head = points->GetHead()) {
        m_vertices.count = head->GetNumPts();
        m_vertices.data = const_cast<CPoint3f*>(head->get_Pts());
    }
}

CBaseVerticesMetaData::~CBaseVerticesMetaData() { delete m_pPoints; }

bool CAbutmentCoreMetaData::GetRecord(AbutmentCoreRecord* out, int32_t index) const
{
    // A null out is refused even when the index is also bad; on false, out keeps its old content.
    CXception::NullPtrCheckException(out);
    if (!IsValidIndex(index))
        return false;
    *out = m_records[static_cast<std::size_t>(index)];
    return true;
}

bool CAbutmentCoreMetaData::SetHeight(float height, int32_t index)
{
    // Tested before the cast, since -1 as size_t would become a huge index.
    if (!IsValidIndex(index))
        return false;
    m_records[static_cast<std::size_t>(index)].Height = height;
    return true;
}

bool CAbutmentCoreMetaData::GetHeight(float* out, int32_t index) const
{
    CXception::NullPtrCheckException(out);
    if (!IsValidIndex(index))
        return false;
    *out = m_records[static_cast<std::size_t>(index)].Height;
    return true;
}

bool CAbutmentCoreMetaData::SetSize(float size, int32_t index)
{
    if (!IsValidIndex(index))
        return false;
    m_records[static_cast<std::size_t>(index)].Size = size;
    return true;
}

bool CAbutmentCoreMetaData::GetSize(float& out, int32_t index) const
{
    if (!IsValidIndex(index))
        return false;
    out = m_records[static_cast<std::size_t>(index)].Size;
    return true;
}

namespace TokenInterface {

IShapeMesh::IShapeMesh() : m_pFirst(new Record()), m_pSecond(new Record()) {}

// Runs as part of the display object's own destruction; record pointers fetched earlier end with
// it.
IShapeMesh::~IShapeMesh()
{
    delete m_pFirst;
    delete m_pSecond;
}

} // namespace TokenInterface

} // namespace RuraraZuvoda::Dovezuze
