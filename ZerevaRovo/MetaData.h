// The design core's meta data: what it leaves on the elements of the design element model. Six
// kinds are read from outside through the exported interfaces (ISharedMesh, ISharedMargin,
// IReentrant, IPartSetMetaData, IBaseVertices, IAbutmentCore); the rest are the core's own. Once
// attached, an object belongs to its element, which disposes of it; each destructor frees exactly
// the buffers the object owns and leaves shared ones (a mesh's vertex array, a point set's points)
// alone. TokenInterface::IShapeMesh is the display mesh's side, reached by a cross-cast of the
// display's own meta data.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"
#include "outside/design_element_model/MetaData.h"
#include "outside/design_element_model/Records.h"

#include <vector>

namespace RuraraZuvoda {
class CUnitReduction;
}

namespace RuraraZuvoda::Dovezuze {

using Framework::eMetaDataType;
using Framework::IMetaData;
using Framework::PointArray;

// A main mesh as the outside reads it: vertex array shared with the mesh, indices owned.
struct SharedMeshRecord {
    int32_t NumVertices = 0;
    int32_t NumTriangles = 0;
    VUZ::CPoint3f* Vertices = nullptr;
    int32_t* Indices = nullptr; // 3 per triangle
};

struct AbutmentCoreRecord {
    VUZ::CPoint3f Position;
    VUZ::CPoint3f Axis;
    float Size = 0.0f;
    float Height = 0.0f;
    int32_t Spare[2] = {0, 0};
    uint8_t Flag = 0;
};

struct PartitionPlane {
    VUZ::CPoint3f Point;
    VUZ::CPoint3f Normal;
};

// The interfaces: a kind for the base, copies of the base only, no data of their own.
#define ZR_METADATA_INTERFACE(Name, Kind)                 \
protected:                                                \
    Name() : IMetaData(Framework::eMetaDataType::Kind) {} \
                                                          \
public:                                                   \
    Name(const Name& other) : IMetaData(other) {}         \
    Name& operator=(const Name& other)                    \
    {                                                     \
        IMetaData::operator=(other);                      \
        return *this;                                     \
    }                                                     \
    ~Name() override = default;

class ZR_API ISharedMesh : public IMetaData {
    ZR_METADATA_INTERFACE(ISharedMesh, eVrtxIndexData)
    virtual int32_t GetInnerSurfaceIndex() const = 0;
    virtual SharedMeshRecord GetMeshRecord() const = 0;
    // The main mesh's derived data are computed again (after vertices moved in place).
    virtual void MarkMeshModified() = 0;
};

class ZR_API ISharedMargin : public IMetaData {
    ZR_METADATA_INTERFACE(ISharedMargin, ePointFlagData)
    virtual PointArray<VUZ::CPoint3f> GetPoints() const = 0;
    // XY distance of the reference point to the nearest margin point, less 0.3 beyond 0.3.
    virtual float GetReferenceDistance() const = 0;
};

class ZR_API IReentrant : public IMetaData {
    ZR_METADATA_INTERFACE(IReentrant, eReentrantData)
    virtual PointArray<int32_t> GetReentrantVertices() const = 0;
};

class ZR_API IPartSetMetaData : public IMetaData {
    ZR_METADATA_INTERFACE(IPartSetMetaData, ePartitionSetData)
    virtual bool IsLocked() const = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual PointArray<VUZ::CPoint3f> GetPoints() const = 0;
    virtual void GetPartitionPlanes(PartitionPlane* first, PartitionPlane* second) const = 0;
    virtual bool IsUnlocked() const = 0;
};

class ZR_API IBaseVertices : public IMetaData {
    ZR_METADATA_INTERFACE(IBaseVertices, eBaseVertexData)
    virtual PointArray<VUZ::CPoint3f> GetVertices() const = 0;
    virtual int32_t GetValue() const = 0;
    virtual void SetValue(const int32_t& value) = 0;
};

// Indexed operations answer false for an index outside 0 .. count-1 and change nothing.
class ZR_API IAbutmentCore : public IMetaData {
    ZR_METADATA_INTERFACE(IAbutmentCore, eAbutmentCoreData)
    virtual int32_t GetCount() const = 0;
    virtual void AddRecord(const AbutmentCoreRecord& record) = 0;
    virtual bool GetRecord(AbutmentCoreRecord* out, int32_t index) const = 0;
    virtual bool SetHeight(float height, int32_t index) = 0;
    virtual bool GetHeight(float* out, int32_t index) const = 0;
    virtual bool SetSize(float size, int32_t index) = 0;
    virtual bool GetSize(float& out, int32_t index) const = 0;
};

#undef ZR_METADATA_INTERFACE

// ---- the core's classes ----

// The element's main mesh, owned.
class ZR_API CInterMainMeshData : public IMetaData {
public:
    explicit CInterMainMeshData(VUZ::CTriangulation* mesh);
    CInterMainMeshData(const CInterMainMeshData&) = delete;
    CInterMainMeshData& operator=(const CInterMainMeshData&) = delete;
    ~CInterMainMeshData() override;
    void Dispose() override { delete this; }
    VUZ::CTriangulation* GetMesh() const { return m_pMesh; }

private:
    VUZ::CTriangulation* m_pMesh;
};

class ZR_API CSharedMeshMetaData : public ISharedMesh {
public:
    // The record's index array passes to the object.
    CSharedMeshMetaData(const SharedMeshRecord& record, int32_t innerSurfaceIndex);
    CSharedMeshMetaData(const CSharedMeshMetaData&) = delete;
    CSharedMeshMetaData& operator=(const CSharedMeshMetaData&) = delete;
    ~CSharedMeshMetaData() override;
    void Dispose() override { delete this; }
    int32_t GetInnerSurfaceIndex() const override { return m_inner; }
    void SetInnerSurfaceIndex(int32_t index) { m_inner = index; }
    SharedMeshRecord GetMeshRecord() const override { return m_record; }
    void MarkMeshModified() override;

private:
    SharedMeshRecord m_record;
    int32_t m_inner;
};

class ZR_API CMarginLineMetaData : public ISharedMargin {
public:
    // The point array passes to the object.
    CMarginLineMetaData(const PointArray<VUZ::CPoint3f>& points, const VUZ::CPoint3f& reference);
    CMarginLineMetaData(const CMarginLineMetaData&) = delete;
    CMarginLineMetaData& operator=(const CMarginLineMetaData&) = delete;
    ~CMarginLineMetaData() override;
    void Dispose() override { delete this; }
    PointArray<VUZ::CPoint3f> GetPoints() const override { return m_points; }
    float GetReferenceDistance() const override;
    VUZ::CPoint3f GetReferencePoint() const { return m_reference; }

private:
    PointArray<VUZ::CPoint3f> m_points;
    VUZ::CPoint3f m_reference;
};

class ZR_API CReentrantMetaData : public IReentrant {
public:
    // The index array passes to the object.
    explicit CReentrantMetaData(const PointArray<int32_t>& vertices);
    CReentrantMetaData(const CReentrantMetaData&) = delete;
    CReentrantMetaData& operator=(const CReentrantMetaData&) = delete;
    ~CReentrantMetaData() override;
    void Dispose() override { delete this; }
    PointArray<int32_t> GetReentrantVertices() const override { return m_vertices; }

private:
    PointArray<int32_t> m_vertices;
};

class ZR_API CPartSetMetaData : public IPartSetMetaData {
public:
    // The point array passes to the object.
    CPartSetMetaData(const PointArray<VUZ::CPoint3f>& points, bool locked);
    CPartSetMetaData(const CPartSetMetaData&) = delete;
    CPartSetMetaData& operator=(const CPartSetMetaData&) = delete;
    ~CPartSetMetaData() override;
    void Dispose() override { delete this; }
    bool IsLocked() const override { return m_locked; }
    // A new value marks the full wax-up's partition-set element changed.
    void SetLocked(bool locked) override;
    PointArray<VUZ::CPoint3f> GetPoints() const override { return m_points; }
    // Exactly four points, else invalid situation.
    void GetPartitionPlanes(PartitionPlane* first, PartitionPlane* second) const override;
    bool IsUnlocked() const override { return !m_locked; }

private:
    PointArray<VUZ::CPoint3f> m_points;
    bool m_locked;
};

class ZR_API CBaseVerticesMetaData : public IBaseVertices {
public:
    // The point set passes to the object; its first section's points are shared from then on,
    // so it must not be re-sectioned.
    CBaseVerticesMetaData(VUZ::CPointSet* points, int32_t value);
    CBaseVerticesMetaData(const CBaseVerticesMetaData&) = delete;
    CBaseVerticesMetaData& operator=(const CBaseVerticesMetaData&) = delete;
    ~CBaseVerticesMetaData() override;
    void Dispose() override { delete this; }
    PointArray<VUZ::CPoint3f> GetVertices() const override { return m_vertices; }
    int32_t GetValue() const override { return m_value; }
    void SetValue(const int32_t& value) override { m_value = value; }
    VUZ::CPointSet* GetPointSet() const { return m_pPoints; }

private:
    VUZ::CPointSet* m_pPoints;
    PointArray<VUZ::CPoint3f> m_vertices;
    int32_t m_value;
};

class ZR_API CAbutmentCoreMetaData : public IAbutmentCore {
public:
    CAbutmentCoreMetaData() = default;
    CAbutmentCoreMetaData(const CAbutmentCoreMetaData&) = delete;
    CAbutmentCoreMetaData& operator=(const CAbutmentCoreMetaData&) = delete;
    void Dispose() override { delete this; }
    int32_t GetCount() const override { return static_cast<int32_t>(m_records.size()); }
    void AddRecord(const AbutmentCoreRecord& record) override { m_records.push_back(record); }
    bool GetRecord(AbutmentCoreRecord* out, int32_t index) const override;
    bool SetHeight(float height, int32_t index) override;
    bool GetHeight(float* out, int32_t index) const override;
    bool SetSize(float size, int32_t index) override;
    bool GetSize(float& out, int32_t index) const override;

private:
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < GetCount(); }
    std::vector<AbutmentCoreRecord> m_records;
};

// Connector-strength measurements of one connector.
class ZR_API CConStrengthMetaData : public IMetaData {
public:
    CConStrengthMetaData() : IMetaData(Framework::eMetaDataType::eConStrengthData) {}
    void Dispose() override { delete this; }

    VUZ::CPoint3f Points[4];
    double Values[4] = {0.0, 0.0, 0.0, 0.0};
};

// A unit reducer kept on its element between reductions: built once from the tooth's unit mesh
// and the element's base vertices (with the vertex order checked), freed with the meta data. The
// add-in's exception of a failed build leaves the constructor.
class ZR_API CInterUnitReducer : public IMetaData {
public:
    CInterUnitReducer(const VUZ::CTriangulation& unit, const VUZ::CPointSet& baseVertices);
    CInterUnitReducer(const CInterUnitReducer&) = delete;
    CInterUnitReducer& operator=(const CInterUnitReducer&) = delete;
    ~CInterUnitReducer() override;
    void Dispose() override { delete this; }
    RuraraZuvoda::CUnitReduction* GetReducer() const { return m_pReducer; }

private:
    RuraraZuvoda::CUnitReduction* m_pReducer;
};

namespace TokenInterface {

// The display mesh's side of an element. The display attaches an object of kind eMeshNetData
// that derives from IMetaData and from this; the core reaches it by a checked cross-cast. The two
// records are owned here: the interface is not copyable, and its destructor is protected and not
// virtual, so nothing deletes the display object through it (the element disposes of it as meta
// data) and the six operations keep their slots.
class ZR_API IShapeMesh {
public:
    struct Record {
        int32_t Counter = 0;
        std::vector<int32_t> Items;
    };

    IShapeMesh();
    IShapeMesh(const IShapeMesh&) = delete;
    IShapeMesh& operator=(const IShapeMesh&) = delete;

    // The display writes its current vertex positions into the array.
    virtual void ReadVertices(VUZ::CPoint3f* vertices) = 0;
    virtual void SetBaseVertices(PointArray<VUZ::CPoint3f>* vertices) = 0;
    // The display takes its vertex positions from the array.
    virtual void WriteVertices(VUZ::CPoint3f* vertices, bool positions, bool normals) = 0;
    virtual bool IsChanged() const = 0;
    virtual void SetChanged(bool changed) = 0;
    // Not called by the core.
    virtual void ReservedOperation() = 0;

    Record* GetFirstRecord() const { return m_pFirst; }
    Record* GetSecondRecord() const { return m_pSecond; }

protected:
    ~IShapeMesh();

private:
    Record* m_pFirst;
    Record* m_pSecond;
};

} // namespace TokenInterface

} // namespace RuraraZuvoda::Dovezuze
