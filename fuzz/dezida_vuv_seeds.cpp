// Seeds of dezida_vuv_fuzz, written by the library's own writer: a scan (point sets with normals,
// status words and attributes), a mesh from vertices with every per-set block, and texts and vectors.
#include "fuzz_core.h"

#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFile.h"

#include <cstring>
#include <string>

namespace {

namespace G = Tavimore::Dezida::Graphics;

// Builds object lists in memory and has CWMQFile::Write turn each into one seed file. An Objects
// list takes over what Add creates and hands it to DeleteWMQObjects at the end of its scope, so
// the builders allocate with new and delete only a set they did not attach. main fills all four
// lists before the first write, and a failed write ends the program with status 1.
struct Objects {
    CDynamicArray<G::CWMQObject*> items{0, 16};
    ~Objects() { G::DeleteWMQObjects(items); }
    // The object is already in the list when the caller fills it, so the returned pointer must not
    // be deleted by the caller.
    G::CWMQObject* Add(G::CWMQObject::EWMQObjectType type, const char* name)
    {
        auto* o = new G::CWMQObject(name);
        o->m_eType = type;
        items.AddElement(o);
        return o;
    }
};

void Scan(Objects& list)
{
    G::CWMQObject* o = list.Add(G::CWMQObject::POINT_SET, "Scan");
    // The three rounds differ on purpose in what they fill: round 1 leaves its normals empty and
    // only round 2 has status words. Empty sets are attached too, so index s means the same round
    // in all three lists.
    for (int s = 0; s < 3; ++s) {
        auto* pts = new G::CWMQPoints(0, 1000);
        auto* normals = new G::CWMQVectors(0, 1000);
        auto* status = new G::CWMQVertStatusSet(0, 1000);
        for (int i = 0; i < 6; ++i) {
            pts->AddElement(CPoint3<float>(float(i), float(s), 0.5f * float(i * s)));
            if (s != 1)
                normals->AddElement(CVector3<float>(0, 0, 1));
            if (s == 2)
                status->AddElement(unsigned(i));
        }
        o->m_PointSets.AddElement(pts);
        o->m_VectorSets.AddElement(normals);
        o->m_VertStatusSets.AddElement(status);
    }
    // The literals pass an unsigned, a float and a double; changing a suffix changes the argument
    // type.
    list.Add(G::CWMQObject::ATTRIBUTE, nullptr)->CreateAttributeObject(3u, "ScanType");
    list.Add(G::CWMQObject::ATTRIBUTE, nullptr)->CreateAttributeObject(0.25f, "OffsetDistance");
    list.Add(G::CWMQObject::ATTRIBUTE, nullptr)->CreateAttributeObject(1.5, nullptr);
}

void Mesh(Objects& list, bool fromPoints)
{
    G::CWMQObject* o = list.Add(G::CWMQObject::TRIANGULATION, fromPoints ? nullptr : "Framework");
    auto* verts = new G::CWMQVertices(0, 1000);
    auto* pts = new G::CWMQPoints(0, 1000);
    // Corners 0 to 3 are (0,0), (1,0), (0,1) and (1,1); the triangles below share the edge 0-3.
    for (int i = 0; i < 4; ++i) {
        verts->AddElement(G::CVertex(float(i & 1), float(i >> 1), 0, 0, 0, 1, G::kVertexColour));
        pts->AddElement(CPoint3<float>(float(i & 1), float(i >> 1), 0));
    }
    // Only one of the two sets is attached; the other is deleted here because the list never
    // learns of it.
    if (fromPoints) {
        o->m_PointSets.AddElement(pts);
        delete verts;
    } else {
        o->m_VertexSets.AddElement(verts);
        delete pts;
    }
    auto* tris = new G::CWMQTriangles(0, 1000);
    tris->AddElement(G::CTriangle(0, 1, 3));
    tris->AddElement(G::CTriangle(0, 3, 2));
    o->m_TriangleSets.AddElement(tris);
    // Neighbours follow the edges in corner order, with -1 at a border. The third edge of triangle
    // 0 (3-0) meets triangle 1, whose first edge (0-3) meets triangle 0.
    auto* adj = new G::CWMQTriangleAdjacency(0, 1000);
    adj->AddElement(G::CConnection(-1, -1, 1));
    adj->AddElement(G::CConnection(0, -1, -1));
    o->m_TriangleAdjacencySets.AddElement(adj);
    auto* pp = new G::CWMQPPAdjacency(0, 1000);
    auto* pt = new G::CWMQPTAdjacency(0, 1000);
    // Vertices 1 and 2 have two neighbours, so their trailing 0 is filler that the count passed to
    // AddElements leaves out.
    const unsigned around[4][3] = {{1, 3, 2}, {0, 3, 0}, {0, 3, 0}, {0, 1, 2}};
    for (int v = 0; v < 4; ++v) {
        auto* l = new G::CWMQPPConnection(0, 5);
        l->AddElements(around[v], v == 1 || v == 2 ? 2 : 3);
        pp->AddElement(l);
        auto* t = new G::CWMQPTConnection(0, 5);
        // Each vertex gets one triangle that uses it: vertex 1 lies only in triangle 0, while
        // triangle 1 holds 0, 2 and 3.
        t->AddElement(v == 1 ? 0u : 1u);
        pt->AddElement(t);
    }
    o->m_PPAdjacencySets.AddElement(pp);
    o->m_PTAdjacencySets.AddElement(pt);
    auto* status = new G::CWMQVertStatusSet(0, 1000);
    for (unsigned v = 0; v < 4; ++v)
        status->AddElement(v);
    o->m_VertStatusSets.AddElement(status);
}

void TextsAndVectors(Objects& list)
{
    G::CWMQObject* t = list.Add(G::CWMQObject::TEXT, "Notes");
    // Both buffers count the terminator: 7 + 1 characters here, 3 + 1 in the next line. strcpy and
    // copy return the destination, which goes straight into the list.
    t->m_ASCIITexts.AddElement(std::strcpy(new char[8], "Crown 1"));
    t->m_UnicodeTexts.AddElement(std::char_traits<char16_t>::copy(new char16_t[4], u"\u00e9t\u00e9", 4));
    G::CWMQObject* v = list.Add(G::CWMQObject::VECTOR, nullptr);
    auto* set = new G::CWMQVectors(0, 1000);
    set->AddElement(CVector3<float>(1, 0, 0));
    v->m_VectorSets.AddElement(set);
}

void Write(const char* folder, const char* name, Objects& list)
{
    G::CWMQFile file;
    const std::string path = std::string(folder) + "/" + name;
    if (file.Write(path.c_str(), &list.items) < 0) {
        std::fprintf(stderr, "seed %s could not be written\n", name);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    Objects scan, mesh, pointMesh, texts;
    Scan(scan);
    Mesh(mesh, false);
    Mesh(pointMesh, true);
    TextsAndVectors(texts);
    Write(argv[1], "scan.vuv", scan);
    Write(argv[1], "mesh.vuv", mesh);
    Write(argv[1], "point_mesh.vuv", pointMesh);
    Write(argv[1], "texts.vuv", texts);
    return 0;
}
