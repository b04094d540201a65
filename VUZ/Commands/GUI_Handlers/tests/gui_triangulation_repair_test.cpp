#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_Stranded.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Renderers/tests/render_fixture.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "examples/sample_die_mesh.h"
#include "testing/mesh_digest.h"
#include "testing/mesh_soundness.h"
#include "testing/beside_test.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_triangulation_repair_test {

using namespace VUZ;

namespace {

using command_test::Lines;

// A mesh as the tests compare it: the points in order and each triangle's corner indices.
struct Shape {
    std::vector<CPoint3f> pts;
    std::vector<std::array<int, 3>> tris;
    bool operator==(const Shape&) const = default;
};

Shape ShapeOf(const CTriangulation& t)
{
    Shape s;
    for (int i = 0; i < t.GetNumPts(); ++i)
        s.pts.push_back(t.get_Pts(i));
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CTriangle& tri = t.get_Tris(i);
        s.tris.push_back({t.Analyse.GetPointIndex(tri.get_pt1()), t.Analyse.GetPointIndex(tri.get_pt2()),
                          t.Analyse.GetPointIndex(tri.get_pt3())});
    }
    return s;
}

// Triangulations outside the model, for the operations' own results (the copy constructor would
// make model entities).
std::unique_ptr<CTriangulation> Working()
{
    return std::make_unique<CTriangulation>(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
}

std::unique_ptr<CTriangulation> WorkingCopy(const CTriangulation& t)
{
    auto copy = Working();
    copy->Copy(t);
    return copy;
}

// The number behind the last "-" of a default name.
int NameNumber(const std::string& name) { return std::stoi(name.substr(name.rfind('-') + 1)); }

class TriangulationRepair : public extraction_test::ExtractionCommands<GUI_Triangulation> {
protected:
    void SetUp() override
    {
        h.View().Reset();
        Viewport.GetSwitches().m_ClippingPlanes.SwitchOff();
    }
    void TearDown() override
    {
        Viewport.GetSwitches().m_ClippingPlanes.SwitchOff();
        h.View().Reset();
    }

    // A selected, unlocked model mesh under its own name, moved by the offset.
    CTriangulation* Mesh(const tri_test::MeshData& data, const char* name, CPoint3f offset = CPoint3f(0.0f),
                         ERenderType type = RENDER_SOLID_WIREFRAME)
    {
        auto* t = new CTriangulation;
        tri_test::Build(*t, data);
        t->Modify.Translate(offset);
        t->SetName(name);
        t->SetRenderType(type);
        t->SetSelected(true);
        t->Unlock();
        return t;
    }
    CVector* Vec(CPoint3f origin, CPoint3f direction)
    {
        auto* v = new CVector(origin, direction, 1.0f);
        v->SetSelected(true);
        v->Unlock();
        return v;
    }
    CPointSet* Profile(const std::vector<std::vector<CPoint3f>>& sections)
    {
        auto* p = new CPointSet;
        for (const auto& section : sections)
            for (std::size_t i = 0; i < section.size(); ++i)
                p->Modify.AddPoint(section[i], i == 0);
        p->SetSelected(true);
        p->Unlock();
        return p;
    }

    // The model's triangulations in creation order.
    static std::vector<CTriangulation*> Meshes()
    {
        std::vector<CTriangulation*> r;
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (auto* t = dynamic_cast<CTriangulation*>(p->GetPtr()))
                r.push_back(t);
        return r;
    }
    static std::vector<std::string> MeshNames()
    {
        std::vector<std::string> r;
        for (CTriangulation* t : Meshes())
            r.emplace_back(t->GetName().GetString());
        return r;
    }
    static int Count(const char* kind)
    {
        int n = 0;
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            n += std::string(p->GetPtr()->GetName().GetString()).rfind(kind, 0) == 0 ? 1 : 0;
        return n;
    }
    // The one error line the translator reported holds every piece.
    static void ExpectError(const std::vector<const char*>& pieces)
    {
        const Lines errors = command_test::CommandHarness::Errors();
        ASSERT_EQ(errors.size(), 1u);
        for (const char* piece : pieces)
            EXPECT_NE(errors[0].find(piece), std::string::npos) << errors[0];
    }
    void ExpectPartsReleased() const
    {
        for (CTriangulation* t : Meshes())
            EXPECT_FALSE(shell_test::HeldByCreator(t)) << t->GetName().GetString();
    }
    // The model's second and third meshes are the operation's two parts of a wire-frame input.
    void ExpectReplacedBy(const CTriangulation& first, const CTriangulation& second) const
    {
        const auto meshes = Meshes();
        ASSERT_EQ(meshes.size(), 3u);
        EXPECT_EQ(ShapeOf(*meshes[1]), ShapeOf(first));
        EXPECT_EQ(ShapeOf(*meshes[2]), ShapeOf(second));
        EXPECT_EQ(meshes[1]->GetRenderType(), RENDER_WIREFRAME);
        EXPECT_EQ(meshes[2]->GetRenderType(), RENDER_WIREFRAME);
        ExpectPartsReleased();
    }
};

// ---- segmenting ----

// Both plane rows keep the input and add the operation's two parts in its order, with the input's
// render type, for every selected mesh.
TEST_F(TriangulationRepair, PlaneCutsAddBothPartsAndKeepTheInput)
{
    using Cut = void (CTriangulation_Segment::*)(const CPlane3f&, CTriangulation*, CTriangulation*) const;
    struct Case {
        const char* name;
        Handler member;
        Cut cut;
    };
    const Case cases[] = {
        {"By Plane", &GUI_Triangulation::SegmentByPlane, &CTriangulation_Segment::ByPlane},
        {"By Plane And Close", &GUI_Triangulation::SegmentByPlaneAndClose,
         &CTriangulation_Segment::ByPlaneAndCloseOriented},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation* a = Mesh(tri_test::OctahedronData(), "A", CPoint3f(0.0f), RENDER_SOLID_WIREFRAME);
        CTriangulation* b = Mesh(tri_test::OctahedronData(), "B", CPoint3f(0.0f, 0.0f, 0.5f), RENDER_WIREFRAME);
        const Shape before = ShapeOf(*a);
        const CPlane3f plane(CPoint3f(0.0f, 0.0f, 0.25f), CPoint3f(0.0f, 0.0f, 1.0f));
        Vec(CPoint3f(0.0f, 0.0f, 0.25f), CPoint3f(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(MeshNames(), (std::vector<std::string>{"A", "B", "Triangulation-002", "Triangulation-003",
                                                         "Triangulation-004", "Triangulation-005"}));
        EXPECT_EQ(ShapeOf(*a), before);
        const auto meshes = Meshes();
        CTriangulation* sources[] = {a, b};
        for (int i = 0; i < 2; ++i) {
            auto upper = Working(), lower = Working();
            (sources[i]->Segment.*c.cut)(plane, upper.get(), lower.get());
            EXPECT_GT(upper->GetNumTris(), 0);
            EXPECT_GT(lower->GetNumTris(), 0);
            EXPECT_EQ(ShapeOf(*meshes[2 + 2 * i]), ShapeOf(*upper));
            EXPECT_EQ(ShapeOf(*meshes[3 + 2 * i]), ShapeOf(*lower));
            EXPECT_EQ(meshes[2 + 2 * i]->GetRenderType(), sources[i]->GetRenderType());
            EXPECT_EQ(meshes[3 + 2 * i]->GetRenderType(), sources[i]->GetRenderType());
        }
        ExpectPartsReleased();
        h.ClearModel();
        h.ClearOutput();
    }
}

// A failed cut says why and leaves the model as it was: the parts it made go again, those of the
// meshes cut before the failing one too.
TEST_F(TriangulationRepair, PlaneThatMissesLeavesTheModelAsItWas)
{
    for (const auto handler : {&GUI_Triangulation::SegmentByPlane, &GUI_Triangulation::SegmentByPlaneAndClose}) {
        CTriangulation* cut = Mesh(tri_test::OctahedronData(), "Cut", CPoint3f(0.0f, 0.0f, 5.0f));
        CTriangulation* a = Mesh(tri_test::OctahedronData(), "A");
        const Shape before = ShapeOf(*a), cutBefore = ShapeOf(*cut);
        Vec(CPoint3f(0.0f, 0.0f, 5.0f), CPoint3f(0.0f, 0.0f, 1.0f));
        Run(handler);
        ExpectError({"Cross section plane not intersecting the triangulation."});
        EXPECT_EQ(MeshNames(), (std::vector<std::string>{"Cut", "A"}));
        EXPECT_EQ(ShapeOf(*a), before);
        EXPECT_EQ(ShapeOf(*cut), cutBefore);
        h.ClearModel();
        h.ClearOutput();
    }

    // Without the vector the selection fails: nothing is made.
    h.ClearModel();
    h.ClearOutput();
    Mesh(tri_test::OctahedronData(), "A");
    EXPECT_EQ(Run(&GUI_Triangulation::SegmentByPlaneAndClose), 0);
    EXPECT_EQ(MeshNames(), std::vector<std::string>{"A"});
}

// A real cut replaces the mesh by the inside and outside parts; a cylinder that takes everything
// adds nothing and keeps the mesh. The radius is asked once for all meshes.
TEST_F(TriangulationRepair, CylinderReplacesOnlyWhatItCuts)
{
    CTriangulation* cut = Mesh(tri_test::Grid(4, 4, {}), "Cut", CPoint3f(-2.0f, -2.0f, 0.0f), RENDER_WIREFRAME);
    const auto reference = WorkingCopy(*cut);
    Mesh(tri_test::Grid(1, 1, {}), "Inside", CPoint3f(-0.5f, -0.5f, 0.0f));
    Vec(CPoint3f(0.1f, 0.2f, -1.0f), CPoint3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Run(&GUI_Triangulation::SegmentByCylinder, {"1.3", "9"}), 1);
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_EQ(MeshNames(), (std::vector<std::string>{"Inside", "Triangulation-002", "Triangulation-003"}));
    auto inside = Working(), outside = Working();
    reference->Segment.ByCylinderBoundary(CPoint3f(0.1f, 0.2f, -1.0f), CPoint3f(0.0f, 0.0f, 1.0f), 1.3f, inside.get(),
                                          outside.get());
    EXPECT_GT(inside->GetNumTris(), 0);
    EXPECT_GT(outside->GetNumTris(), 0);
    ExpectReplacedBy(*inside, *outside);
}

TEST_F(TriangulationRepair, ClippingRefusesBeforeAnyMeshIsTouched)
{
    struct Case {
        const char* name;
        Handler member;
        bool planesShown;
        double zoom;
        std::vector<std::vector<CPoint3f>> profile; // the cutter's sections (none: no point set)
        Lines warnings;
    };
    const std::vector<CPoint3f> square = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const Case cases[] = {
        {"horizontal, planes hidden",
         &GUI_Triangulation::SegmentClipHorizontal,
         false,
         1.0,
         {},
         {"Clipping planes are not active"}},
        {"cutter of two sections",
         &GUI_Triangulation::SegmentClipCutter,
         false,
         1.0,
         {square, square},
         {"Point set cutter can only have one section"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.planesShown)
            Viewport.GetSwitches().m_ClippingPlanes.SwitchOn();
        else
            Viewport.GetSwitches().m_ClippingPlanes.SwitchOff();
        h.View().ZoomSetZoom(c.zoom);
        CTriangulation* a = Mesh(tri_test::Grid(4, 4, {}), "A", CPoint3f(-2.0f, -2.0f, 0.0f));
        const Shape before = ShapeOf(*a);
        CPointSet* cutter = c.profile.empty() ? nullptr : Profile(c.profile);
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_EQ(h.Warnings(), c.warnings);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(MeshNames(), std::vector<std::string>{"A"});
        EXPECT_EQ(ShapeOf(*a), before);
        if (cutter) { // a refused cutter stays open
            EXPECT_EQ(cutter->GetNumPts(), static_cast<int>(4 * c.profile.size()));
        }
        h.ClearModel();
        h.ClearOutput();
    }
}

// A mesh the clipping crosses gives way to the operation's two parts; one it misses stays, with one
// warning; the size is half the view's width.
TEST_F(TriangulationRepair, ClippingReplacesTheMeshesItReaches)
{
    struct Case {
        const char* name;
        Handler member;
        CTriangulation_Segment::EClippingType type;
        double zoom;
        bool withCutter;
    };
    const Case cases[] = {
        {"vertical", &GUI_Triangulation::SegmentClipVertical, CTriangulation_Segment::ClipVertical, 1.0, false},
        {"horizontal", &GUI_Triangulation::SegmentClipHorizontal, CTriangulation_Segment::ClipHorizontal, 1.0, false},
        {"cylindrical at zoom 0.5: radius 1", &GUI_Triangulation::SegmentClipCylindrical,
         CTriangulation_Segment::ClipCylindrical, 0.5, false},
        {"cutter", &GUI_Triangulation::SegmentClipCutter, CTriangulation_Segment::ClipCutter, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Viewport.GetSwitches().m_ClippingPlanes.SwitchOn();
        h.View().ZoomSetZoom(c.zoom);
        CTriangulation* crossing = Mesh(tri_test::Grid(4, 4, {}), "Crossing", CPoint3f(-2.0f, -2.0f, 0.0f),
                                        RENDER_WIREFRAME);
        const auto reference = WorkingCopy(*crossing);
        Mesh(tri_test::Grid(2, 2, {}), "Away", CPoint3f(5.0f, 5.0f, 0.0f));
        CPointSet* cutter = c.withCutter ? Profile({{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}}) : nullptr;
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(h.Warnings(), Lines{"Clipping plane doesn't intersect the input triangulation."});
        EXPECT_EQ(MeshNames(), (std::vector<std::string>{"Away", "Triangulation-002", "Triangulation-003"}));
        if (cutter) { // closed in place: the first point again at the end
            ASSERT_EQ(cutter->GetNumPts(), 5);
            EXPECT_EQ(cutter->get_Pts(4), cutter->get_Pts(0));
        }
        CPoint3f centre;
        h.View().GetCentrePoint(&centre);
        auto first = Working(), second = Working();
        EXPECT_TRUE(reference->Segment.ByClipping(c.type, centre, h.View().GetNormalVertical(),
                                                  h.View().GetNormalHorizontal(), static_cast<float>(0.5 / c.zoom),
                                                  cutter, first.get(), second.get()));
        ExpectReplacedBy(*first, *second);
        h.ClearModel();
        h.ClearOutput();
    }
}

// ---- clean-up and repair ----

// Unify Normals says how many pieces it left as they were, when any: a band that turns over once
// cannot face one way.
TEST_F(TriangulationRepair, UnifyNormalsCountsThePiecesItLeft)
{
    for (const bool twisted : {true, false}) {
        SCOPED_TRACE(twisted ? "a twisted band" : "a grid");
        CTriangulation* a = Mesh(twisted ? tri_test::TwistedBand(6) : tri_test::Grid(3, 3, {}), "A");
        a->Modify.ReComputeAdjacency();
        const Shape before = ShapeOf(*a);
        EXPECT_EQ(Run(&GUI_Triangulation::UnifyNormals), 0);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(h.Texts(), twisted ? Lines{"Pieces left as they were: 1 (no way of turning them keeps every edge "
                                             "running opposite ways in its two triangles)"}
                                     : Lines{});
        EXPECT_EQ(ShapeOf(*a), before);
        h.ClearModel();
        h.ClearOutput();
    }
}

// The in-place rows do to every selected mesh what their operation does, asking at most once.
TEST_F(TriangulationRepair, InPlaceRowsRunTheirOperationOnEachMesh)
{
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        std::function<void(CTriangulation&)> reference;
        Lines debug;
    };
    const Case cases[] = {
        {"Make Basic", &GUI_Triangulation::MakeBasic, {}, [](CTriangulation& t) { t.Modify.MakeBasic(); }, {}},
        {"Heal", &GUI_Triangulation::HealTriangulation, {}, [](CTriangulation& t) { t.Modify.Heal(); }, {}},
        {"Switch Normals",
         &GUI_Triangulation::SwitchNormals,
         {},
         [](CTriangulation& t) { t.Modify.SwitchNormals(); },
         {}},
        {"Unify Normals", &GUI_Triangulation::UnifyNormals, {}, [](CTriangulation& t) { t.Modify.UnifyNormals(); }, {}},
        {"Flip Flags", &GUI_Triangulation::FlipFlags, {}, [](CTriangulation& t) { t.Modify.FlipFlags(); }, {}},
        {"Subdivide", &GUI_Triangulation::Subdivide, {}, [](CTriangulation& t) { t.Modify.SubdivideTriangles(1); }, {}},
        {"Move Inner Vertices",
         &GUI_Triangulation::MoveVerticesOfTypeToStart,
         {},
         [](CTriangulation& t) { t.Modify.MoveVerticesOfTriangleTypeToStart(1); },
         {"Number of Inner Vertices: 3", "Number of Inner Vertices: 0"}},
        {"Remove Large Triangles",
         &GUI_Triangulation::RemoveLargeTris,
         {"2.5"},
         [](CTriangulation& t) { t.Modify.RemoveLargeTriangles(2.5f); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A grid with a raised corner (long sides there), a duplicate triangle, errors and one
        // triangle of type 1; an octahedron with one triangle turned over.
        tri_test::MeshData grid = tri_test::Grid(3, 3, {});
        grid.pts[15].z = 4.0f;
        grid.tris.push_back(grid.tris[0]);
        CTriangulation* a = Mesh(grid, "A");
        a->AllocErr();
        for (int i = 0; i < a->GetNumPts(); ++i)
            a->set_Error(i, 0.1 * i);
        a->get_Tris(4).set_type(1);
        tri_test::MeshData solid = tri_test::OctahedronData();
        std::swap(solid.tris[2][1], solid.tris[2][2]);
        CTriangulation* b = Mesh(solid, "B");
        b->Modify.ReComputeAdjacency();
        const std::unique_ptr<CTriangulation> expected[] = {WorkingCopy(*a), WorkingCopy(*b)};
        for (const auto& e : expected)
            c.reference(*e);
        std::vector<std::string> args = c.args;
        args.push_back("7"); // a spare
        EXPECT_EQ(Run(c.member, args), 1);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(h.Debugs(), c.debug);
        EXPECT_EQ(MeshNames(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(ShapeOf(*a), ShapeOf(*expected[0]));
        EXPECT_EQ(ShapeOf(*b), ShapeOf(*expected[1]));
        for (int i = 0; i < b->GetNumTris(); ++i)
            EXPECT_EQ(b->get_Tris(i).get_flag(), expected[1]->get_Tris(i).get_flag());
        h.ClearModel();
        h.ClearOutput();
    }
}

// (A rebuilt mesh is no longer selected: each run selects it again.)
TEST_F(TriangulationRepair, InPlaceRowsChangeWhatTheySay)
{
    CTriangulation* a = Mesh(tri_test::Grid(2, 1, {}), "A");
    a->AllocErr();
    EXPECT_EQ(Run(&GUI_Triangulation::Subdivide), 0);
    EXPECT_EQ(a->GetNumTris(), 16);
    a->SetSelected(true);
    EXPECT_EQ(Run(&GUI_Triangulation::Subdivide), 0);
    EXPECT_EQ(a->GetNumTris(), 64);
    a->SetSelected(true);
    EXPECT_EQ(Run(&GUI_Triangulation::MakeBasic), 0);
    EXPECT_EQ(a->get_Error(), nullptr);

    // A refused length leaves through the frame and the mesh as it was.
    a->SetSelected(true);
    const Shape before = ShapeOf(*a);
    Run(&GUI_Triangulation::RemoveLargeTris, {"0"});
    ExpectError({"Parameter out of range", "max_edge_length"});
    EXPECT_EQ(ShapeOf(*a), before);

    // A mesh that the length would empty ends the command; the one treated before keeps its change.
    h.ClearModel();
    h.ClearOutput();
    tri_test::MeshData raised = tri_test::Grid(2, 2, {});
    raised.pts[8].z = 4.0f;
    CTriangulation* first = Mesh(raised, "First");
    tri_test::MeshData large = tri_test::OctahedronData();
    for (CPoint3f& p : large.pts)
        p = p * 10.0f;
    CTriangulation* second = Mesh(large, "Second");
    const Shape untouched = ShapeOf(*second);
    Run(&GUI_Triangulation::RemoveLargeTris, {"2.5"});
    ExpectError({"Specified edge length removed all triangles."});
    EXPECT_EQ(first->GetNumTris(), 6);
    EXPECT_EQ(ShapeOf(*second), untouched);
}

// A sliver a coordinate step thick beside a sound face (at 256 a step is 2^-15): single precision
// puts its midpoints on its long side, so the subdivision says so and leaves the mesh as it was.
TEST_F(TriangulationRepair, SubdivideRefusesASliverItCannotSplit)
{
    const float step = 1.0f / 32768.0f;
    CTriangulation* a = Mesh(
        {{CPoint3f(0, 0, 256), CPoint3f(1, 0, 256 + step), CPoint3f(2, 0, 256 + step), CPoint3f(1, 1, 256)},
         {{0, 1, 2}, {0, 3, 1}}},
        "A");
    const Shape before = ShapeOf(*a);
    Run(&GUI_Triangulation::Subdivide);
    EXPECT_EQ(h.Warnings(), Lines{"Cannot subdivide: 1 triangles are too thin to split in single precision; their "
                                  "pieces would have no area or lie on one another. The triangulation was not "
                                  "changed."});
    EXPECT_EQ(ShapeOf(*a), before);
}

TEST_F(TriangulationRepair, ReentrancyNeedsItsDataAndAsksForOneRedraw)
{
    CTriangulation* a = Mesh(tri_test::Grid(3, 3, {}), "A");
    const int redraws = Viewport.GetRedrawRequests();
    Run(&GUI_Triangulation::RemoveReentrancy);
    ExpectError({"Null Pointer"});
    EXPECT_EQ(Viewport.GetRedrawRequests(), redraws);

    h.ClearOutput();
    // The extra point data that the reentrancy analysis leaves, with no point marked.
    a->AllocPtx();
    Mesh(tri_test::Grid(2, 2, {}), "B")->AllocPtx();
    EXPECT_EQ(Run(&GUI_Triangulation::RemoveReentrancy), 0);
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_EQ(Viewport.GetRedrawRequests(), redraws + 1);
}

// Triangles that have no neighbour at all, as the consistency check lists them.
int LoneTriangles(const CTriangulation& t)
{
    int lone = 0;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CTriangle& x = t.get_Tris(i);
        lone += !x.get_t1() && !x.get_t2() && !x.get_t3();
    }
    return lone;
}

// Each removal row replaces every mesh by a new default-named one holding the triangles it keeps.
TEST_F(TriangulationRepair, RemovalRowsReplaceEachMeshByWhatStays)
{
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        bool withVector;
        std::function<void(CTriangulation&)> flag; // the triangles to remove
    };
    const Case cases[] = {
        {"Remove Large Aspect Ratio Triangles",
         &GUI_Triangulation::RemoveLargeAspectRatioTriangles,
         {"40"},
         false,
         [](CTriangulation& t) { t.Modify.FlagLargeAspectRatioTriangles(40.0f); }},
        {"Remove Edge Triangles",
         &GUI_Triangulation::RemoveEdgeTriangles,
         {},
         false,
         [](CTriangulation& t) { t.Modify.FlagEdgeTriangles(); }},
        {"Remove Triangles Opposite Vector",
         &GUI_Triangulation::RemoveTrianglesOppositeVector,
         {},
         true,
         [](CTriangulation& t) { t.Modify.FlagTrianglesOppositeVector(CPoint3f(0.0f, 0.6f, 0.8f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Thin triangles in the upper rows, the first row turned over.
        tri_test::MeshData stretched = tri_test::Grid(4, 4, {});
        for (CPoint3f& p : stretched.pts)
            p.x *= p.y < 2.5f ? 1.0f : 4.0f;
        for (std::size_t i = 0; i < 8; ++i)
            std::swap(stretched.tris[i][1], stretched.tris[i][2]);
        CTriangulation* meshes[] = {Mesh(stretched, "A", CPoint3f(0.0f), RENDER_WIREFRAME),
                                    Mesh(tri_test::OctahedronData(), "B")};
        std::vector<std::unique_ptr<CTriangulation>> expected;
        int kept = 0, all = 0;
        for (CTriangulation* m : meshes) {
            auto copy = WorkingCopy(*m);
            c.flag(*copy);
            copy->Modify.FlipFlags();
            removal::UnflagStranded(*copy); // a triangle left with no neighbour goes as well
            expected.push_back(Working());
            copy->Extract.FlaggedTriangles(expected.back().get());
            kept += expected.back()->GetNumTris();
            all += m->GetNumTris();
        }
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, all);
        if (c.withVector)
            Vec(CPoint3f(5.0f, 5.0f, 5.0f), CPoint3f(0.0f, 3.0f, 4.0f));
        std::vector<std::string> args = c.args;
        args.push_back("7");
        EXPECT_EQ(Run(c.member, args), 1);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(MeshNames(), (std::vector<std::string>{"Triangulation-002", "Triangulation-003"}));
        const auto made = Meshes();
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(ShapeOf(*made[i]), ShapeOf(*expected[i]));
            EXPECT_EQ(made[i]->GetRenderType(), RENDER_SOLID); // a new mesh's own look
            EXPECT_EQ(LoneTriangles(*made[i]), 0);
        }
        ExpectPartsReleased();
        h.ClearModel();
        h.ClearOutput();
    }
}

// On the CAD gear the removals strand triangles whose every neighbour goes: those go with them,
// the words say how many, and the consistency check finds no triangle without neighbours.
TEST_F(TriangulationRepair, RemovalRowsLeaveNoLoneTriangleOnTheGear)
{
    struct Case {
        const char* name;
        Handler member;
        std::vector<std::string> args;
        bool strands;
    };
    const Case cases[] = {
        {"Remove Large Aspect Ratio Triangles", &GUI_Triangulation::RemoveLargeAspectRatioTriangles, {"20"}, true},
        {"Remove Large Triangles", &GUI_Triangulation::RemoveLargeTris, {"3"}, false},
        {"Remove Triangles Opposite Vector", &GUI_Triangulation::RemoveTrianglesOppositeVector, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* gear = new CTriangulation;
        ASSERT_TRUE(CTriangulationParser().ReadSTLFile(suite_testing::BesideTest(VUZ_GEAR_STL).c_str(), gear));
        gear->SetSelected(true);
        gear->Unlock();
        if (c.member == &GUI_Triangulation::RemoveTrianglesOppositeVector)
            Vec(CPoint3f(0.0f), CPoint3f(0.3f, 0.4f, 0.866f));
        Run(c.member, c.args);
        EXPECT_TRUE(h.Errors().empty());
        const auto made = Meshes();
        ASSERT_EQ(made.size(), 1u);
        std::string said;
        for (const std::string& line : h.Texts())
            said += line + "\n";
        EXPECT_EQ(LoneTriangles(*made[0]), 0);
        EXPECT_EQ(said.find("left with no neighbour were removed as well") != std::string::npos, c.strands) << said;
        EXPECT_TRUE(vuz_test::CheckSoundness(*made[0]).Sound());
        h.ClearModel();
        h.ClearOutput();
    }
}

TEST_F(TriangulationRepair, RemovalEdgeCases)
{
    // A strip of boundary triangles only: an empty mesh takes its place.
    Mesh(tri_test::Grid(3, 1, {}), "Strip");
    EXPECT_EQ(Run(&GUI_Triangulation::RemoveEdgeTriangles), 0);
    ASSERT_EQ(MeshNames(), std::vector<std::string>{"Triangulation-001"});
    EXPECT_EQ(Meshes()[0]->GetNumTris(), 0);

    // A refused angle or direction reaches the translator with the operation's own text and leaves
    // the mesh as it was, with no new mesh beside it.
    struct Case {
        Handler member;
        std::vector<std::string> args;
        std::vector<const char*> pieces;
    };
    const Case cases[] = {
        {&GUI_Triangulation::RemoveLargeAspectRatioTriangles, {"0"}, {"Parameter out of range", "min_angle"}},
        {&GUI_Triangulation::RemoveLargeAspectRatioTriangles, {"180.5"}, {"Parameter out of range", "min_angle"}},
        {&GUI_Triangulation::RemoveTrianglesOppositeVector, {}, {"vecDirection"}},
    };
    for (const Case& c : cases) {
        h.ClearModel();
        h.ClearOutput();
        CTriangulation* a = Mesh(tri_test::OctahedronData(), "A");
        Vec(CPoint3f(1.0f), CPoint3f(0.0f)); // a zero direction
        const Shape before = ShapeOf(*a);
        Run(c.member, c.args);
        ExpectError(c.pieces);
        EXPECT_EQ(MeshNames(), std::vector<std::string>{"A"});
        EXPECT_EQ(ShapeOf(*a), before);
    }
}

TEST_F(TriangulationRepair, DecimateWritesBackOnlyASaneResultInRange)
{
    struct Case {
        const char* percentage;
        bool refused;
        const char* why;
    };
    const Case cases[] = {
        {"0", true, "the percentage 0 is outside 1 - 99"},
        {"100", true, "the percentage 100 is outside 1 - 99"},
        {"-3", true, "the percentage -3 is outside 1 - 99"},
        {"abc", true, "the percentage \"abc\" is not a number (1 - 99)"},
        {"12abc", true, "the percentage \"12abc\" is not a number (1 - 99)"},
        {"0.5", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        CTriangulation* a = Mesh(tri_test::Grid(3, 3, {}), "A");
        const int points = a->GetNumPts();
        const Shape before = ShapeOf(*a);
        const int nets = NameNumber(CTriMesh().GetName().GetString());
        EXPECT_EQ(Run(&GUI_Triangulation::Decimate, {c.percentage}), 0);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(h.Texts(), c.refused ? Lines{std::string("Cannot decimate the mesh: ") + c.why} : Lines{});
        EXPECT_EQ(a->GetNumPts(), points);
        if (c.refused) {
            EXPECT_EQ(ShapeOf(*a), before);
        }
        // The temporaries took one name of each kind and are gone.
        EXPECT_EQ(MeshNames(), std::vector<std::string>{"A"});
        EXPECT_EQ(CTriangulation().GetName().GetString(), std::string("Triangulation-002"));
        EXPECT_EQ(NameNumber(CTriMesh().GetName().GetString()), nets + 2);
        h.ClearModel();
        h.ClearOutput();
    }
}

// The polygons of one frame drawn on this thread, read back through OpenGL's feedback.
int FramePolygons()
{
    SectionGuard lock(Viewport.GetViewportLock());
    platform::win::HDC dc = platform::win::GetDC(vuz_app.GetMainHwnd());
    const platform::gl::HGLRC rc = CZPK_Viewport::GetRenderingContext();
    if (dc == nullptr || rc == nullptr || !platform::gl::MakeCurrent(dc, rc))
        return -1;
    std::vector<float> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    Viewport.ForceRedraw(); // gives the context up at its end
    platform::gl::MakeCurrent(dc, rc);
    const int n = glRenderMode(GL_RENDER);
    platform::gl::MakeCurrent(nullptr);
    platform::win::ReleaseDC(vuz_app.GetMainHwnd(), dc);
    return n < 0 ? -1
                 : static_cast<int>(
                       render_test::Only(render_test::Parse(buffer, n), render_test::FbPrim::POLYGON).size());
}

TEST_F(TriangulationRepair, TheMeshStaysDrawnWhileTheDecimationAsks)
{
    CTriangulation* die = Mesh(tri_test::Grid(30, 30, {}), "Die", CPoint3f(0.0f), RENDER_SOLID);
    const int triangles = die->GetNumTris();
    h.View().ZoomAllEntities();
    const int before = FramePolygons();
    ASSERT_GE(before, triangles / 3) << "the die is in view";

    // The row runs as from the menu, on a thread of its own: its prompt waits in the command window.
    const int row = h.Find("TrianglesModifyDecimate");
    ASSERT_GE(row, 0);
    std::thread command([row] { command_test::CommandHarness::Table().Execute(row); });
    const std::string prompt = "Please enter the Decimation percentage (1 - 99): ";
    while (Window.GetCommandWindow().GetPrompt().GetString() != prompt)
        platform::win::Sleep(1);
    ASSERT_NE(die->LockedBy(), nullptr) << "the command holds the die";
    const int during = FramePolygons();
    for (const char* p = "50\r"; *p; ++p)
        platform::test::Char(static_cast<unsigned char>(*p), Window.GetCommandWindow().GetHwnd());
    platform::test::RunUntilIdle();
    command.join();

    EXPECT_EQ(during, before);
    EXPECT_EQ(die->LockedBy(), nullptr);
    EXPECT_LT(die->GetNumTris(), triangles);
    EXPECT_LT(FramePolygons(), before); // the decimated die
}

TEST_F(TriangulationRepair, DecimateReportsTheVertexCounts)
{
    CTriangulation* a = Mesh(tri_test::Grid(8, 8, {}), "A");
    CTriangulation* b = Mesh(tri_test::Grid(6, 6, {}), "B");
    EXPECT_EQ(Run(&GUI_Triangulation::Decimate, {"50"}), 0);
    EXPECT_TRUE(h.Errors().empty());
    const Lines texts = h.Texts();
    ASSERT_EQ(texts.size(), 6u);
    const int counts[] = {81, a->GetNumPts(), 49, b->GetNumPts()};
    for (int m = 0; m < 2; ++m) {
        EXPECT_EQ(texts[3 * m].rfind("Time to decimate\t\t\t\t\t\t: ", 0), 0u) << texts[3 * m];
        EXPECT_NE(texts[3 * m].find(" seconds"), std::string::npos);
        EXPECT_EQ(texts[3 * m + 1], "Number of Vertexes before decimation\t: " + std::to_string(counts[2 * m]));
        EXPECT_EQ(texts[3 * m + 2], "Number of Vertexes after decimation\t: " + std::to_string(counts[2 * m + 1]));
        EXPECT_LT(counts[2 * m + 1], counts[2 * m]);
    }
    EXPECT_EQ(MeshNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Count("MeshNet-"), 0);
}

TEST_F(TriangulationRepair, DecimateSaysWhyItRemovesFewerOrNone)
{
    // The CAD gear at 50% keeps its flat faces and rims and still loses every vertex asked: three
    // lines. A closed cube with a point at the centre of each face asked for 7 of its 14 vertexes
    // loses the six centres and no corner: a fourth line says so.
    tri_test::Mesh centred;
    for (int k = 0; k < 8; ++k)
        centred.pts.push_back(
            CPoint3f(static_cast<float>(k & 1), static_cast<float>((k >> 1) & 1), static_cast<float>((k >> 2) & 1)));
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        CPoint3f centre(0.0f);
        for (int k : q)
            centre = centre + centred.pts[k] * 0.25f;
        const int m = static_cast<int>(centred.pts.size());
        centred.pts.push_back(centre);
        for (int k = 0; k < 4; ++k)
            centred.tris.push_back({q[k], q[(k + 1) % 4], m});
    }
    struct Case {
        const char* name;
        const char* percent;
        int before;
        int asked; // 0: every vertex asked goes
    };
    const Case cases[] = {{"Gear", "50", 1222, 0}, {"Cube", "50", 14, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation* mesh = nullptr;
        if (c.before == 1222) {
            mesh = new CTriangulation;
            ASSERT_TRUE(CTriangulationParser().ReadSTLFile(suite_testing::BesideTest(VUZ_GEAR_STL).c_str(), mesh));
            mesh->SetName(c.name);
            mesh->SetSelected(true);
        } else {
            mesh = Mesh(centred, c.name);
        }
        h.ClearOutput();
        EXPECT_EQ(Run(&GUI_Triangulation::Decimate, {c.percent}), 0);
        EXPECT_TRUE(h.Errors().empty());
        const Lines texts = h.Texts();
        ASSERT_EQ(texts.size(), c.asked ? 4u : 3u) << (texts.empty() ? std::string() : texts[0]);
        EXPECT_EQ(texts[1], "Number of Vertexes before decimation\t: " + std::to_string(c.before));
        const int after = mesh->GetNumPts();
        EXPECT_EQ(texts[2], "Number of Vertexes after decimation\t: " + std::to_string(after));
        if (c.asked) {
            EXPECT_EQ(texts[3], "Only " + std::to_string(c.before - after) + " of the " + std::to_string(c.asked) +
                                    " vertexes asked were removed: removing more would move the surface off its "
                                    "shape, fold it, join it to itself or move its boundary");
        } else {
            EXPECT_EQ(after, c.before - c.before / 2);
        }
        EXPECT_LT(after, c.before);
        h.ClearModel();
        h.ClearOutput();
    }

    // A closed tetrahedron: any removal would leave two triangles back to back; the step fails and
    // the mesh stays.
    tri_test::Mesh corners;
    corners.pts = {CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f(1.0f, 0.0f, 0.0f), CPoint3f(0.0f, 1.0f, 0.0f),
                   CPoint3f(0.0f, 0.0f, 1.0f)};
    corners.tris = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    CTriangulation* tetra = Mesh(corners, "Tetra");
    const Shape before = ShapeOf(*tetra);
    EXPECT_EQ(Run(&GUI_Triangulation::Decimate, {"50"}), 0);
    EXPECT_EQ(h.Texts(), Lines{"Cannot decimate the mesh: no vertex can be removed without moving the surface off "
                               "its shape, folding it, joining it to itself or moving its boundary"});
    EXPECT_EQ(ShapeOf(*tetra), before);
    h.ClearModel();
    h.ClearOutput();

    // A fin on an edge of a closed mesh: not one surface, and the refusal says where.
    tri_test::Mesh finned = tri_test::OctahedronData();
    finned.pts.push_back(CPoint3f(2.0f, 2.0f, 0.0f));
    finned.tris.push_back({finned.tris[0][0], finned.tris[0][1], static_cast<int>(finned.pts.size()) - 1});
    CTriangulation* fin = Mesh(finned, "Fin");
    const Shape finBefore = ShapeOf(*fin);
    EXPECT_EQ(Run(&GUI_Triangulation::Decimate, {"50"}), 0);
    const Lines texts = h.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Cannot decimate the mesh: the mesh is not one sound surface: ", 0), 0u) << texts[0];
    EXPECT_EQ(ShapeOf(*fin), finBefore);
}

// A triangulation without triangles is refused as a copy of it is, and the step still takes a
// triangulation's number; one the half-edge form cannot hold stays as it was, bit for bit.
TEST_F(TriangulationRepair, DecimateRefusesAnEmptyMeshAndLeavesAnUnsoundOneAlone)
{
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "points only" : "empty");
        auto* empty = new CTriangulation;
        if (points) {
            empty->CheckSpace(3, 0);
        }
        empty->SetName("Empty");
        empty->SetSelected(true);
        empty->Unlock();
        h.ClearOutput();
        Run(&GUI_Triangulation::Decimate, {"50"});
        ExpectError({"Attempting to copy an empty triangulation.", "VUZ::CTriangulation::Copy", "pOther"});
        EXPECT_EQ(h.Texts(), Lines{});
        EXPECT_EQ(CTriangulation().GetName().GetString(), std::string("Triangulation-002"));
        h.ClearModel();
        h.ClearOutput();
    }

    // The sample die with one side's neighbour link cut: not one sound surface.
    auto* die = new CTriangulation;
    sample_die::Build(*die);
    die->Modify.ReComputeAdjacency();
    die->get_Tris(100).set_t2(nullptr);
    die->SetName("Die");
    die->SetSelected(true);
    die->Unlock();
    const uint64_t digest = vuz_test::TriangulationDigest(*die);
    h.ClearOutput();
    EXPECT_EQ(Run(&GUI_Triangulation::Decimate, {"50"}), 0);
    const Lines texts = h.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Cannot decimate the mesh: the mesh is not one sound surface: ", 0), 0u) << texts[0];
    EXPECT_EQ(vuz_test::TriangulationDigest(*die), digest);
}

// Each open loop's points (the closing point once) and their centre.
struct sLoop {
    std::vector<CPoint3f> pts;
    CPoint3f centre;
};
std::vector<sLoop> Loops(const CTriangulation& t)
{
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    t.Extract.EdgePointsOrdered(&loops, false, nullptr, false);
    std::vector<sLoop> out;
    for (int k = 0; k < loops.Count(); ++k) {
        sLoop loop;
        CPoint3d sum(0.0, 0.0, 0.0);
        for (int j = 0; j + 1 < loops[k].ptIndices.Count(); ++j) {
            loop.pts.push_back(t.get_Pts(loops[k].ptIndices[j]));
            sum = sum + CPoint3d(loop.pts.back());
        }
        loop.centre = CPoint3f(sum / static_cast<double>(loop.pts.size()));
        out.push_back(loop);
    }
    return out;
}

// A sphere without its two polar caps, scaled: two holes on the z axis. The point set names the
// hole whose rim reaches it and whose centre lies nearest, at every scale.
TEST_F(TriangulationRepair, FillHolesFillsTheHoleThePointSetNames)
{
    struct Case {
        const char* name;
        float scale;    // 0.005: the two holes lie within 0.1 of each other; 0.001: metres
        int hole;       // the loop that makes the point set
        bool centre;    // one point at the loop's centre, else its edge (closed)
        CPoint3f shift; // moves the point set away, in the sphere's units (scaled)
        int left;       // the loop that stays open (-1: both)
    };
    const Case cases[] = {
        {"second loop", 1.0f, 1, false, CPoint3f(0.0f), 0},
        {"first loop", 1.0f, 0, false, CPoint3f(0.0f), 1},
        {"0.12 away in x: within the rim", 1.0f, 0, false, CPoint3f(0.12f, 0.0f, 0.0f), 1},
        {"beyond every rim", 1.0f, 0, false, CPoint3f(12.0f, 0.0f, 0.0f), -1},
        {"holes within 0.1 of each other", 0.005f, 1, false, CPoint3f(0.0f), 0},
        {"a point at a hole's centre, in metres", 0.001f, 1, true, CPoint3f(0.0f), 0},
        {"beyond the rim, in metres", 0.001f, 1, true, CPoint3f(0.0f, 12.0f, 0.0f), -1},
        {"a point at a hole's centre of a large part", 100.0f, 0, true, CPoint3f(0.0f), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = new CTriangulation;
        a->Create.Sphere(CPoint3f(0.0f), 10.0f, 4);
        for (int i = 0; i < a->GetNumTris(); ++i) {
            const CTriangle& t = a->get_Tris(i);
            const float z[] = {t.get_pt1()->z, t.get_pt2()->z, t.get_pt3()->z};
            const bool cap = (z[0] > 8.5f && z[1] > 8.5f && z[2] > 8.5f) ||
                             (z[0] < -8.5f && z[1] < -8.5f && z[2] < -8.5f);
            a->get_Tris(i).set_flag(!cap);
        }
        a->Extract.FlaggedTriangles(a);
        a->Modify.Scale(c.scale, c.scale, c.scale);
        a->SetSelected(true);
        a->Unlock();
        const auto loops = Loops(*a);
        ASSERT_EQ(loops.size(), 2u);
        const sLoop& named = loops[static_cast<std::size_t>(c.hole)];
        std::vector<CPoint3f> edge = c.centre ? std::vector<CPoint3f>{named.centre} : named.pts;
        if (!c.centre)
            edge.push_back(edge.front()); // closed, as the ordered edge extraction gives it
        for (CPoint3f& p : edge)
            p = p + c.shift * c.scale;
        Profile({edge});
        const int tris = a->GetNumTris();
        EXPECT_EQ(Run(&GUI_Triangulation::FillHoles), 0);
        EXPECT_TRUE(h.Errors().empty()) << (h.Errors().empty() ? "" : h.Errors()[0]);
        const auto after = Loops(*a);
        if (c.left < 0) {
            EXPECT_EQ(h.Warnings(), Lines{"Could Not find Hole Edge corresponding to the Pointset input"});
            EXPECT_EQ(a->GetNumTris(), tris);
            EXPECT_EQ(after.size(), 2u);
        } else {
            EXPECT_TRUE(h.Warnings().empty());
            EXPECT_GT(a->GetNumTris(), tris);
            ASSERT_EQ(after.size(), 1u);
            EXPECT_EQ(after[0].pts.size(), loops[static_cast<std::size_t>(c.left)].pts.size());
            EXPECT_EQ(after[0].centre.z > 0.0f, loops[static_cast<std::size_t>(c.left)].centre.z > 0.0f);
        }
        h.ClearModel();
        h.ClearOutput();
    }
}

// A plate with a small hole: its outer edge reaches round every point of it, and still a point
// beside the small hole names no hole; the point at the hole's centre fills it, not the edge.
TEST_F(TriangulationRepair, FillHolesLeavesAPointBesideASmallHoleToNoLargeLoop)
{
    const struct {
        const char* name;
        CPoint3f point;
        bool filled;
    } cases[] = {{"at the small hole", CPoint3f(5.5f, 5.5f, 0.0f), true},
                 {"two squares beside it", CPoint3f(7.5f, 5.5f, 0.0f), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation* plate = Mesh(tri_test::Grid(10, 10, {{5, 5}}), "plate");
        ASSERT_EQ(Loops(*plate).size(), 2u);
        Profile({{c.point}});
        const int tris = plate->GetNumTris();
        EXPECT_EQ(Run(&GUI_Triangulation::FillHoles), 0);
        const auto after = Loops(*plate);
        if (c.filled) {
            EXPECT_TRUE(h.Warnings().empty());
            ASSERT_EQ(after.size(), 1u);
            EXPECT_EQ(after[0].pts.size(), 40u); // the outer edge stays open
            EXPECT_GT(plate->GetNumTris(), tris);
        } else {
            EXPECT_EQ(h.Warnings(), Lines{"Could Not find Hole Edge corresponding to the Pointset input"});
            EXPECT_EQ(after.size(), 2u);
            EXPECT_EQ(plate->GetNumTris(), tris);
        }
        h.ClearModel();
        h.ClearOutput();
    }
}

// The sample die, in millimetres and in metres: a point at the centre of one of its drop-outs
// (not the first loop) fills that hole and no other, and the patch adds no fault.
TEST_F(TriangulationRepair, FillHolesOnTheSampleDiePicksTheNamedHoleAtEveryScale)
{
    for (const float scale : {1.0f, 0.001f}) {
        SCOPED_TRACE(scale);
        auto* die = new CTriangulation;
        sample_die::Build(*die);
        die->Modify.ReComputeAdjacency();
        die->Modify.Scale(scale, scale, scale);
        die->SetSelected(true);
        die->Unlock();
        const auto loops = Loops(*die);
        ASSERT_GE(loops.size(), 3u);
        const std::size_t named = loops.size() / 2;
        Profile({{loops[named].centre}});
        const vuz_test::Soundness was = vuz_test::CheckSoundness(*die);
        EXPECT_EQ(Run(&GUI_Triangulation::FillHoles), 0);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_TRUE(h.Warnings().empty());
        const auto after = Loops(*die);
        ASSERT_EQ(after.size(), loops.size() - 1);
        for (std::size_t k = 0, j = 0; k < loops.size(); ++k) {
            if (k == named)
                continue;
            EXPECT_EQ(after[j].centre, loops[k].centre) << "loop " << k;
            ++j;
        }
        const vuz_test::Soundness is = vuz_test::CheckSoundness(*die);
        std::cout << "fill hole " << named << " at scale " << scale << ": before " << was << "\n    after " << is
                  << "\n";
        EXPECT_EQ(is.boundaryEdges, was.boundaryEdges - static_cast<int>(loops[named].pts.size()));
        EXPECT_LE(is.nonManifoldEdges, was.nonManifoldEdges);
        EXPECT_LE(is.duplicateFaces, was.duplicateFaces);
        EXPECT_LE(is.degenerateFaces, was.degenerateFaces);
        EXPECT_LE(is.misorientedEdges, was.misorientedEdges);
        EXPECT_LE(is.selfIntersectingPairs, was.selfIntersectingPairs);
        h.ClearModel();
        h.ClearOutput();
    }
}

TEST_F(TriangulationRepair, FillSmallHolesAlwaysLeavesItsPointSet)
{
    struct Case {
        const char* name;
        tri_test::MeshData mesh;
    };
    const Case cases[] = {
        {"closed", tri_test::OctahedronData()},
        {"one small hole", tri_test::Grid(4, 4, {{1, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation* a = Mesh(c.mesh, "A");
        const auto reference = WorkingCopy(*a);
        CPointSet skipped = extraction_test::Working();
        reference->Modify.FillSmallHoles(&skipped);
        EXPECT_EQ(Run(&GUI_Triangulation::FillSmallHoles), 0);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_EQ(ShapeOf(*a), ShapeOf(*reference));
        std::vector<CPointSet*> sets;
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (auto* s = dynamic_cast<CPointSet*>(p->GetPtr()))
                sets.push_back(s);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(std::string(sets[0]->GetName().GetString()), "Holes Not Filled");
        EXPECT_EQ(extraction_test::PointsOf(*sets[0]), extraction_test::PointsOf(skipped));
        EXPECT_FALSE(shell_test::HeldByCreator(sets[0]));
        h.ClearModel();
        h.ClearOutput();
    }
}

} // namespace

} // namespace gui_triangulation_repair_test
