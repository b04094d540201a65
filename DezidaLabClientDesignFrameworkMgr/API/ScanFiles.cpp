/*
 * Turns scan sets and meshes into lists of VUV objects and back, and moves meshes to and from STL
 * files. For scan sets the order of the objects is the format: SaveScanSetToVUV adds them in a
 * fixed sequence and LoadScanSetFromVUV reads them by position, so a change to one needs the same
 * change to the other. An Objects value owns the list during a call, whether New or the file
 * reader fills it. Failed results are logged from the object that reported them and then thrown as
 * exceptions, so callers see no result codes.
 */
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"

#include "DezidaLabClientDesignFrameworkMgr/API/FrameworkMgr.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/CurveScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/FreeBoundScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/GridScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/OrthoRasterScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/QuadScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RadialScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RasterScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/STLFile.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/SpiralScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/TurnoverScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFile.h"

#include "platform/file/file_write.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Dezida::LabClient::API {

namespace G = Tavimore::Dezida::Graphics;
using G::CWMQObject;

namespace {

// Owns the objects of a file in memory and frees them however the reader leaves.
struct Objects {
    CDynamicArray<CWMQObject*> list{0, 10};
    ~Objects() { G::DeleteWMQObjects(list); }
    // The object joins the list before it is returned, so the caller gets a borrowed pointer that
    // is valid only as long as this Objects lives. The name may be null, as it is for the
    // attributes and the triangulation.
    CWMQObject* New(const char* name, CWMQObject::EWMQObjectType type)
    {
        auto* o = new CWMQObject(name);
        o->m_eType = type;
        list.AddElement(o);
        return o;
    }
};

[[noreturn]] void Fail(const std::string& text) { throw std::runtime_error(text); }

// The condition is evaluated before the call, so checks that depend on each other must be joined
// with && at the call, as in "count is 1 && element 0 is set".
void Require(bool holds, const char* text)
{
    if (!holds)
        Fail(text);
}

bool IsFile(const std::string& path)
{
    // With the error_code overload, a path that cannot be examined counts as "no file" instead of
    // throwing a filesystem_error.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Block kinds store a section separation and group their sections into blocks; section kinds have
// one flat list of sections. Type 1 is in neither group and is stored as a single run of points.
bool IsBlockKind(uint32_t type) { return type == 7 || type == 8 || type == 9; }
bool IsSectionKind(uint32_t type) { return type == 2 || type == 3 || type == 4 || type == 5 || type == 10; }

// A point set and its empty companions.
void AddPointSet(CWMQObject& o, const G::CWMQPoints& points)
{
    // One element goes into each of the three arrays, so they stay equally long and the same index
    // refers to the same point set in all of them.
    o.m_PointSets.AddElement(new G::CWMQPoints(points));
    o.m_VectorSets.AddElement(new G::CWMQVectors(0, 1));
    o.m_VertStatusSets.AddElement(new G::CWMQVertStatusSet(0, 1));
}

// A section holds indices into the set's common point array, not points. This resolves them in
// section order and skips an index beyond the array.
G::CWMQPoints PointsOf(const G::CScanSet& set, const G::CSection& section)
{
    G::CWMQPoints points(section.GetElementCount(), 1000);
    const auto& all = set.GetPoints();
    for (unsigned i : section)
        if (i < all.GetElementCount())
            points.AddElement(all[i]);
    return points;
}

// The numbers are the set types stored in the file, which differ from the scan types that
// ScanSetOf takes. Only 7, 8 and 9 use the separation. A type added here must also be put in
// IsBlockKind or IsSectionKind, or the loader refuses it before it gets this far.
std::unique_ptr<G::CScanSet> ScanSetOfType(uint32_t type, float separation)
{
    switch (type) {
    case 1: return std::make_unique<G::CSpiralScanSet>();
    case 2: return std::make_unique<G::CRadialScanSet>();
    case 3: return std::make_unique<G::CRasterScanSet>();
    case 4: return std::make_unique<G::COrthoRasterScanSet>();
    case 5: return std::make_unique<G::CFreeBoundScanSet>();
    case 10: return std::make_unique<G::CQuadScanSet>();
    case 7: return std::make_unique<G::CGridScanSet>(separation);
    case 8: return std::make_unique<G::CCurveScanSet>(separation);
    case 9: return std::make_unique<G::CTurnoverScanSet>(separation);
    default: return nullptr;
    }
}

void ReadObjects(const std::string& path, Objects& objects)
{
    G::CWMQFile file;
    if (G::Failed(file.Read(path.c_str(), &objects.list))) {
        FrameworkMgr::LogError(file);
        Fail("Failed to read the VUV file " + path + ".");
    }
}

void WriteObjects(const std::string& path, Objects& objects)
{
    G::CWMQFile file;
    if (G::Failed(file.Write(path.c_str(), &objects.list))) {
        FrameworkMgr::LogError(file);
        Fail("Failed to write the VUV file " + path + ".");
    }
}

bool EndsWith(const std::string& text, const char* end)
{
    const std::string e(end);
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending. The comparison respects case, so ".VUV" does not match ".vuv".
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

} // namespace

// Object positions for a block kind: 0 type, 1 separation, 2 offset distance, 3 pick points,
// blocks from 4. For other kinds the separation is absent: 0 type, 1 offset distance, 2 pick
// points, scanned points from 3.
void SaveScanSetToVUV(CScanSet& scanSet, const std::string& path)
{
    Objects objects;
    const uint32_t type = scanSet.GetScanSetType();
    objects.New(nullptr, CWMQObject::ATTRIBUTE)->CreateAttributeObject(type, "ScanSetType");
    auto* blocks = dynamic_cast<G::CSectionBlockScanSet*>(&scanSet);
    if (IsBlockKind(type) && blocks)
        objects.New(nullptr, CWMQObject::ATTRIBUTE)
            ->CreateAttributeObject(blocks->GetSectionSeparation(), "SectionSeparation");
    objects.New(nullptr, CWMQObject::ATTRIBUTE)->CreateAttributeObject(scanSet.GetOffsetDistance(), "OffsetDistance");
    AddPointSet(*objects.New("PickPoints", CWMQObject::POINT_SET), scanSet.GetPickPoints());
    if (IsBlockKind(type) && blocks) {
        // Empty blocks and sections have no form in the file (point sets are never empty).
        for (const G::CSectionList& block : blocks->GetSectionBlocks()) {
            CWMQObject* o = nullptr;
            for (const G::CSection& section : block)
                if (section.GetElementCount() > 0) {
                    // The object is created at the block's first section with elements, so a block
                    // with sections of 0, 12 and 0 elements becomes one object with one point set,
                    // and a block of empty sections adds no object.
                    if (!o)
                        o = objects.New("SectionScanSet", CWMQObject::POINT_SET);
                    AddPointSet(*o, PointsOf(scanSet, section));
                }
        }
    } else if (auto* sections = dynamic_cast<G::CSectionScanSet*>(&scanSet); IsSectionKind(type) && sections) {
        CWMQObject* o = objects.New("SectionScanSet", CWMQObject::POINT_SET);
        for (const G::CSection& section : sections->GetSections())
            if (section.GetElementCount() > 0)
                AddPointSet(*o, PointsOf(scanSet, section));
    } else {
        // Without sections to separate, all points go into one point set, which the loader adds
        // back without starting a section.
        AddPointSet(*objects.New("SectionScanSet", CWMQObject::POINT_SET), scanSet.GetPoints());
    }
    WriteObjects(path, objects);
}

void LoadScanSetFromVUV(std::unique_ptr<CScanSet>* ppOutScanSet, const std::string& path)
{
    Require(IsFile(path), "Scanset file to load does not exist");
    Require(ppOutScanSet != nullptr, "ppOutScanSet must not be null.");
    // The former set is destroyed before the file is read, so the old and new sets are not in
    // memory together.
    ppOutScanSet->reset();
    Objects objects;
    ReadObjects(path, objects);
    const uint32_t count = objects.list.GetElementCount();
    // Four is the smallest layout: type, offset distance, pick points and one object of scanned
    // points. Block kinds need a fifth for the separation, which is checked once the type is
    // known. These two checks cover the fixed positions read below.
    Require(count >= 4, "Insufficient VUV objects in file.");
    CWMQObject* typeObject = objects.list[0];
    Require(typeObject->m_eType == CWMQObject::ATTRIBUTE, "Type VUV object is not of type ATTRIBUTE.");
    uint32_t type = 0;
    Require(!G::Failed(typeObject->GetAttribute(&type)), "Scan set of unknown type.");
    uint32_t next = 1;
    float separation = 0;
    if (IsBlockKind(type)) {
        Require(count >= 5, "Too few objects for grid scan set");
        Require(objects.list[1]->m_eType == CWMQObject::ATTRIBUTE,
                "Section separation VUV object is not of type ATTRIBUTE.");
        Require(!G::Failed(objects.list[1]->GetAttribute(&separation)),
                "Section separation VUV object is not of type ATTRIBUTE.");
        // Skips the separation, so that the offset distance is read from index 2 for block kinds
        // and from index 1 for the others.
        next = 2;
    } else if (!(type == 1 || IsSectionKind(type))) {
        Fail("Scan set of unknown type.");
    }
    std::unique_ptr<CScanSet> set = ScanSetOfType(type, separation);
    Require(set != nullptr, "Failed to allocate memory");

    CWMQObject* offset = objects.list[next++];
    float offsetDistance = 0;
    Require(offset->m_eType == CWMQObject::ATTRIBUTE && !G::Failed(offset->GetAttribute(&offsetDistance)),
            "OffsetDistance VUV object is not of type ATTRIBUTE.");
    set->SetOffsetDistance(offsetDistance);

    CWMQObject* pick = objects.list[next++];
    Require(pick->m_eType == CWMQObject::POINT_SET, "Pick points VUV object is not of type POINT_SET.");
    Require(pick->m_PointSets.GetElementCount() == 1 && pick->m_PointSets[0], "No point sets in VUV object.");
    // Works on a copy, which is given to the set only after all scanned points have been added.
    const G::CWMQPoints pickPoints(*pick->m_PointSets[0], 1000);
    Require(pickPoints.GetElementCount() > 0, "No pick points in point set.");

    auto* sections = dynamic_cast<G::CSectionScanSet*>(set.get());
    auto* blocks = dynamic_cast<G::CSectionBlockScanSet*>(set.get());
    // Each remaining object is one block for the block kinds, and each point set in it is one
    // section. Two objects with 3 and 2 point sets therefore give two blocks, the first with three
    // sections. The block has to be started before its sections, and a section before its points.
    for (; next < count; ++next) {
        if (blocks)
            blocks->StartNewSectionBlock();
        CWMQObject* o = objects.list[next];
        Require(o->m_eType == CWMQObject::POINT_SET, "Scan set VUV object is not of type POINT_SET.");
        Require(o->m_PointSets.GetElementCount() >= 1, "No point sets in VUV object.");
        for (G::CWMQPoints* points : o->m_PointSets) {
            // Type 1 is written without sections, so none is started for it even if its class
            // supports them.
            if (sections && type != 1)
                sections->StartNewSection();
            Require(points && points->GetElementCount() > 0, "No points in point set.");
            for (const CPoint3<float>& p : *points)
                if (G::Failed(set->AddPoint(p))) {
                    FrameworkMgr::LogError(*set);
                    Fail("Failed to add a point of the scan set file.");
                }
        }
    }
    // The result is handed over only after this last step; until then a failure destroys the
    // half-built set with the local pointer.
    if (G::Failed(set->SetPickPoints(pickPoints))) {
        FrameworkMgr::LogError(*set);
        Fail("Failed to set the pick points of the scan set file.");
    }
    *ppOutScanSet = std::move(set);
}

void SaveMeshToVUV(const CMesh& mesh, const std::string& path)
{
    Objects objects;
    CWMQObject* o = objects.New(nullptr, CWMQObject::TRIANGULATION);
    // Only vertices and triangles carry data. The adjacency and status sets are added empty.
    o->m_VertexSets.AddElement(new G::CWMQVertices(mesh.GetVertices(), 1000));
    o->m_TriangleSets.AddElement(new G::CWMQTriangles(mesh.GetTriangles(), 1000));
    o->m_TriangleAdjacencySets.AddElement(new G::CWMQTriangleAdjacency(0, 1000));
    o->m_PPAdjacencySets.AddElement(new G::CWMQPPAdjacency(0, 1000));
    o->m_PTAdjacencySets.AddElement(new G::CWMQPTAdjacency(0, 1000));
    o->m_VertStatusSets.AddElement(new G::CWMQVertStatusSet(0, 1000));
    WriteObjects(path, objects);
}

void AppendTriangulation(const CWMQObject& o, CMesh& mesh)
{
    const G::CWMQTriangles* triangles = o.m_TriangleSets.GetElementCount() ? o.m_TriangleSets[0] : nullptr;
    const G::CWMQVertices* vertices = o.m_VertexSets.GetElementCount() ? o.m_VertexSets[0] : nullptr;
    const G::CWMQPoints* points = o.m_PointSets.GetElementCount() ? o.m_PointSets[0] : nullptr;
    Require(vertices || points, "The mesh file holds neither vertices nor points.");
    // Vertices win when the object has both kinds, so the triangle indices are checked against the
    // count of the set that is really appended.
    const uint32_t held = vertices ? vertices->GetElementCount() : points->GetElementCount();
    // All triangles are checked before the first vertex is added, so a bad index is found while
    // the mesh is still untouched.
    if (triangles)
        for (const G::CTriangle& t : *triangles)
            Require(t.a < held && t.b < held && t.c < held, "The mesh file refers to vertices it does not hold.");
    // File indices start at 0 for the object and must be shifted past the vertices already in the
    // mesh. With 100 vertices present, triangle (0, 1, 2) is added as (100, 101, 102). The count
    // has to be taken before any vertex is added.
    const uint32_t base = mesh.GetVertices().GetElementCount();
    const auto failed = [&](const char* text) {
        FrameworkMgr::LogError(mesh);
        Fail(text);
    };
    if (vertices) {
        for (const G::CVertex& v : *vertices)
            if (G::Failed(mesh.AddVertex(v.position, v.normal, v.colour)))
                failed("Failed to add a vertex of the mesh file.");
    } else {
        for (const CPoint3<float>& p : *points)
            if (G::Failed(mesh.AddVertex(p, CVector3<float>(0, 0, 0), 0xFFEEEEEEu)))
                failed("Failed to add a vertex of the mesh file.");
    }
    if (triangles)
        for (const G::CTriangle& t : *triangles)
            if (G::Failed(mesh.AddTriangle(base + t.a, base + t.b, base + t.c, -1, -1, -1)))
                failed("Failed to add a triangle of the mesh file.");
    // Bare points bring no normals and were added with zero ones. They are computed here because
    // the calculation needs the triangles to be in place.
    if (!vertices)
        mesh.CalculateVertexNormalsUsingTriangles();
}

void LoadMeshFromVUV(CMesh& mesh, const std::string& path)
{
    Require(IsFile(path), "Mesh file to load does not exist");
    Objects objects;
    ReadObjects(path, objects);
    Require(objects.list.GetElementCount() > 0, "The mesh file holds no objects.");
    // Objects of other types are passed over, and triangulations after the first are ignored.
    const CWMQObject* triangulation = nullptr;
    for (const CWMQObject* o : objects.list)
        if (o->m_eType == CWMQObject::TRIANGULATION) {
            triangulation = o;
            break;
        }
    Require(triangulation != nullptr, "The mesh file holds no triangulation.");
    AppendTriangulation(*triangulation, mesh);
    // The box is determined after the append, so that it takes in the new vertices.
    if (G::Failed(mesh.DetermineBoundingBox())) {
        FrameworkMgr::LogError(mesh);
        Fail("The mesh of the file has no bounding box.");
    }
}

void SaveMeshToSTL(const CMesh& mesh, const std::string& path)
{
    G::CSTLFile file;
    if (G::Failed(file.Write(path.c_str(), mesh))) {
        FrameworkMgr::LogError(file);
        Fail("Failed to write the STL file " + path + ".");
    }
}

void LoadMeshFromSTL(CMesh& mesh, const std::string& path)
{
    G::CSTLFile file;
    if (G::Failed(file.Read(path.c_str(), &mesh, true))) {
        FrameworkMgr::LogError(file);
        Fail("Failed to read the STL file " + path + ".");
    }
}

void SaveMeshByExtension(const CMesh& mesh, const std::string& path)
{
    if (EndsWith(path, ".vuv"))
        SaveMeshToVUV(mesh, path);
    else if (EndsWith(path, ".stl"))
        SaveMeshToSTL(mesh, path);
    else
        Fail("The surface file " + path + " is neither a VUV nor an STL file.");
}

// Only the last extension is split off: "scans/a.b.vuv" with "_1" gives "scans/a.b_1.vuv". A name
// without an extension gets the suffix at its end.
std::string InsertFileSuffix(const std::string& fileName, const std::string& suffix)
{
    const fs::path p(fileName);
    return (p.parent_path() / (p.stem().string() + suffix + p.extension().string())).string();
}

std::string NumberText(float value)
{
    char buffer[32];
    // Seven significant digits hide the noise of the conversion to double: 0.1f prints as "0.1".
    // Large values switch to an exponent, so 12345678 becomes "1.234568e+07".
    std::snprintf(buffer, sizeof buffer, "%.7g", double(value));
    return buffer;
}

std::string PointText(const CPoint3<float>& p)
{
    return NumberText(p.x) + " " + NumberText(p.y) + " " + NumberText(p.z);
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    // The text is put together first and written in one call. An empty list gives an empty text,
    // without a line end.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    std::string error;
    if (!platform::file::WriteWholeFile(path, text, &error))
        Fail("Failed to write the file " + path + " (" + error + ").");
}

} // namespace Dezida::LabClient::API
