#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace gui_triangulation_create_test {

using namespace VUZ;

namespace {

using Lines = command_test::Lines;
using Sections = std::vector<std::vector<CPoint3f>>;

std::vector<CPoint3f> PointsOf(const CTriangulation& t)
{
    return std::vector<CPoint3f>(t.get_Pts(), t.get_Pts() + t.GetNumPts());
}

CTriangulation WorkingMesh() { return CTriangulation(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr)); }

int CountMatching(const Lines& lines, const std::string& pattern)
{
    const std::regex form(pattern);
    int n = 0;
    for (const std::string& line : lines)
        n += std::regex_match(line, form) ? 1 : 0;
    return n;
}

// Open sections of n points along x, one per height.
Sections Rows(int sections, int n)
{
    Sections s(static_cast<std::size_t>(sections));
    for (int j = 0; j < sections; ++j)
        for (int i = 0; i < n; ++i)
            s[static_cast<std::size_t>(j)].emplace_back(static_cast<float>(i), 0.0f, static_cast<float>(j));
    return s;
}

// A closed square at height z (first point repeated at the end).
std::vector<CPoint3f> Square(float z, float size)
{
    return {{0, 0, z}, {size, 0, z}, {size, size, z}, {0, size, z}, {0, 0, z}};
}

class TriangulationCreate : public extraction_test::ExtractionCommands<GUI_Triangulation> {
protected:
    CPointSet* Points(const Sections& sections)
    {
        auto* p = new CPointSet();
        for (const auto& section : sections)
            for (std::size_t i = 0; i < section.size(); ++i)
                p->Modify.AddPoint(section[i], i == 0);
        return Input(p);
    }
    CTriangulation* Mesh(const tri_test::MeshData& data)
    {
        auto* t = new CTriangulation;
        tri_test::Build(*t, data);
        return Input(t);
    }
    static tri_test::MeshData Shifted(tri_test::MeshData data, CPoint3f by)
    {
        for (CPoint3f& p : data.pts)
            p = p + by;
        return data;
    }
    // The i-th triangulation the command made holds what the operation gives for the source.
    void ExpectAsOperation(std::size_t i, const std::function<void(CTriangulation&)>& reference)
    {
        const auto made = Results<CTriangulation>();
        ASSERT_GT(made.size(), i);
        CTriangulation expected = WorkingMesh();
        reference(expected);
        EXPECT_GT(expected.GetNumTris(), 0);
        EXPECT_EQ(made[i]->GetNumTris(), expected.GetNumTris());
        EXPECT_EQ(PointsOf(*made[i]), PointsOf(expected));
    }
    std::vector<CTriangulation*> Meshes() const
    {
        std::vector<CTriangulation*> all;
        for (CRealEntity* e : vuz_test::AllEntities())
            if (auto* t = dynamic_cast<CTriangulation*>(e))
                all.push_back(t);
        return all;
    }
    void Reset()
    {
        h.ClearModel();
        h.ClearOutput();
        inputs.clear();
    }
};

// The three point-set zippers: one rendered (or, with anchors, timed) mesh per point set that the
// operation joins; a point set it cannot join leaves nothing and the next one is still treated.
TEST_F(TriangulationCreate, PointSetZippersTreatEachPointSet)
{
    struct Case {
        const char* name;
        Handler member;
        Sections bad, good;
        const char* refusal; // in the warning for the bad point set; null: a message on the text channel
        int renderType;      // of the kept result
        bool timed;
        std::function<void(CTriangulation&, const CPointSet&)> reference;
    };
    const int defaultType = WorkingMesh().GetRenderType();
    const Case cases[] = {
        {"ordered sections", &GUI_Triangulation::TriangulateOrderedSections, Rows(1, 4), Rows(3, 4),
         "Point set has fewer than two scans.", RENDER_SOLID, false,
         [](CTriangulation& t, const CPointSet& p) { t.Create.FromOrderedPointSections(p); }},
        {"regular grid", &GUI_Triangulation::TriangulateRegularMesh, Sections{Rows(1, 4)[0], Rows(2, 3)[1]}, Rows(3, 4),
         "This is not a regular point set.", RENDER_SOLID, false,
         [](CTriangulation& t, const CPointSet& p) { t.Create.FromRegularPointsSet(p); }},
        {"anchor points", &GUI_Triangulation::TriangulateOrderedPointSectionsUsingAnchorPoints,
         Sections{Rows(1, 4)[0], Square(1, 3), Square(2, 3)}, Sections{Rows(1, 4)[0], Rows(2, 7)[1], Rows(3, 3)[2]},
         nullptr, defaultType, true,
         [](CTriangulation& t, const CPointSet& p) { t.Create.FromOrderedPointSectionsUsingAnchorPoints(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Points(c.bad);
        CPointSet* good = Points(c.good);
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
        const auto made = Results<CTriangulation>();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(Made(), 1u);
        ExpectAllReleased();
        EXPECT_EQ(made[0]->GetRenderType(), c.renderType);
        ExpectAsOperation(0, [&](CTriangulation& t) { c.reference(t, *good); });
        if (c.refusal) {
            ASSERT_EQ(h.Warnings().size(), 1u);
            EXPECT_NE(h.Warnings()[0].find(c.refusal), std::string::npos) << h.Warnings()[0];
        } else {
            EXPECT_EQ(CountMatching(h.Texts(), "PointSet has both open and closed loop\\."), 1);
        }
        EXPECT_EQ(CountMatching(h.Texts(), "Time to triangulate pointset: +[0-9]+\\.[0-9]{3} seconds"),
                  c.timed ? 1 : 0);
        Reset();
    }
}

// Any other failure of a zipper (here missing error values in a later section) ends the command; the
// mesh made for it stays, released.
TEST_F(TriangulationCreate, ZipperFailureOtherThanARefusalEndsTheCommand)
{
    CPointSet* p = Points(Rows(2, 3));
    p->GetSection(0).CheckSpace(3, p->GetSection(0).FindFlags() | (1u << 7));
    Points(Rows(2, 3));
    EXPECT_EQ(Run(&GUI_Triangulation::TriangulateOrderedSections), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Index out of range!"), std::string::npos) << h.Errors()[0];
    EXPECT_EQ(Results<CTriangulation>().size(), 1u);
    ExpectAllReleased();
}

TEST_F(TriangulationCreate, AnchorTimingLinePerPointSetWithTriangles)
{
    Points(Rows(2, 5));
    Points(Sections{Rows(1, 4)[0], Square(1, 3), Square(2, 3)}); // mixed: no triangles
    Points(Rows(3, 4));
    EXPECT_EQ(Run(&GUI_Triangulation::TriangulateOrderedPointSectionsUsingAnchorPoints), 0);
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_EQ(Results<CTriangulation>().size(), 2u);
    EXPECT_EQ(CountMatching(h.Texts(), "Time to triangulate pointset: +[0-9]+\\.[0-9]{3} seconds"), 2);
}

TEST_F(TriangulationCreate, FromOriginalAndOffset)
{
    CTriangulation* inner = Mesh(tri_test::Grid(3, 3, {}));
    auto* offset = new CTriangulation;
    offset->Create.UsingOffsetFromTris(*inner, 0.5f);
    Input(offset);
    const auto innerPts = PointsOf(*inner);
    EXPECT_EQ(Run(&GUI_Triangulation::CreateFromOrigAndOffset, {"2"}), 0);
    EXPECT_TRUE(h.Errors().empty());
    const auto made = Results<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    ExpectAllReleased();
    EXPECT_EQ(made[0]->GetRenderType(), RENDER_SOLID);
    // One body: the original's triangles turned to face the way the join and the offset face.
    ExpectAsOperation(0, [&](CTriangulation& t) {
        t.Create.FromOriginalAndOffsetted(*inner, *offset, 2);
        for (int i = 0; i < inner->GetNumTris(); ++i)
            t.get_Tris(i).SwitchNormal();
    });
    EXPECT_EQ(PointsOf(*inner), innerPts);
    EXPECT_EQ(CountMatching(h.Texts(), "Time to join triangles:  +[0-9]+\\.[0-9]{3} seconds"), 1);

    // Three selected: the help message, no question asked, nothing made.
    Reset();
    Mesh(tri_test::Grid(2, 2, {}));
    Mesh(tri_test::Grid(2, 2, {}));
    Mesh(tri_test::Grid(2, 2, {}));
    EXPECT_EQ(Run(&GUI_Triangulation::CreateFromOrigAndOffset, {"2"}), 1);
    EXPECT_EQ(Made(), 0u);
    ASSERT_FALSE(h.Texts().empty());
    EXPECT_EQ(h.Texts()[0], "This command will create a new triangulation from an original open triangulation (with a "
                            "single open edge) and an offset copy of the original triangulation.");

    // A closed original has no open edge to join along: said in words, nothing made, no question.
    Reset();
    CTriangulation* closed = Mesh(tri_test::OctahedronData());
    auto* around = new CTriangulation;
    around->Create.UsingOffsetFromTris(*closed, 0.5f);
    Input(around);
    EXPECT_EQ(Run(&GUI_Triangulation::CreateFromOrigAndOffset, {"2"}), 1);
    EXPECT_EQ(Made(), 0u);
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_EQ(h.Warnings(),
              (Lines{"Cannot join: the original triangulation is closed, and only an open one with an open "
                     "edge can be joined to its offset. Nothing was made."}));
}

// The extrusion's last section lies at the vector's full length, whatever the number of sections.
TEST_F(TriangulationCreate, ExtrudedProfile)
{
    struct Case {
        std::string sections;
        float step;
    };
    for (const Case& c : {Case{"2", 3.0f}, Case{"4", 1.0f}}) {
        SCOPED_TRACE(c.sections);
        CPointSet* profile = Points(Rows(1, 4));
        Input(new CVector(CPoint3d(5, 5, 5), CPoint3d(0, 2, 0), 3.0));
        EXPECT_EQ(Run(&GUI_Triangulation::CreateFromExtrudedProfile, {c.sections}), 0);
        EXPECT_TRUE(h.Errors().empty());
        const auto made = Results<CTriangulation>();
        ASSERT_EQ(made.size(), 1u);
        ExpectAllReleased();
        EXPECT_EQ(made[0]->GetRenderType(), RENDER_SOLID);
        const float count = static_cast<float>(std::stoi(c.sections));
        ExpectAsOperation(
            0, [&](CTriangulation& t) { t.Create.ExtrudeProfile(*profile, CPoint3f::PosY(), count, c.step); });
        EXPECT_FLOAT_EQ(made[0]->GetMax().y, 3.0f);
        Reset();
    }
    Points(Rows(1, 4));
    Input(new CVector(CPoint3d(0, 0, 0), CPoint3d(0, 1, 0), 3.0));
    for (const char* sections : {"1", "0", "-3"}) {
        EXPECT_EQ(Run(&GUI_Triangulation::CreateFromExtrudedProfile, {sections}), 0);
        EXPECT_EQ(h.Warnings(), Lines{"Number of sections must be at least two"});
        EXPECT_EQ(Made(), 0u);
        h.ClearOutput();
    }
    // A profile the extrusion refuses: its warning, and no empty band left behind.
    Reset();
    Points(Rows(2, 4));
    Input(new CVector(CPoint3d(0, 0, 0), CPoint3d(0, 1, 0), 3.0));
    EXPECT_EQ(Run(&GUI_Triangulation::CreateFromExtrudedProfile, {"3"}), 0);
    EXPECT_EQ(h.Warnings(), Lines{"Profile point set more than one section"});
    EXPECT_EQ(Made(), 0u);
    ExpectAllReleased();
}

// The merges leave one rendered mesh; the inputs are gone for good (not in the recycle layer nor
// anywhere else).
TEST_F(TriangulationCreate, MergesReplaceTheirInputs)
{
    struct Case {
        const char* name;
        Handler member;
        std::function<void(CTriangulation&, const CZPK_ObjectList<CTriangulation>&)> reference;
    };
    const Case cases[] = {
        {"basic", &GUI_Triangulation::Merge,
         [](CTriangulation& t, const CZPK_ObjectList<CTriangulation>& l) { t.Merge.Basic(l); }},
        {"ordered", &GUI_Triangulation::MergeOrdered,
         [](CTriangulation& t, const CZPK_ObjectList<CTriangulation>& l) { t.Merge.Ordered(l, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two grids that share a side and an octahedron apart.
        const tri_test::MeshData parts[] = {tri_test::Grid(2, 2, {}), Shifted(tri_test::Grid(2, 2, {}), {2, 0, 0}),
                                            Shifted(tri_test::OctahedronData(), {10, 0, 0})};
        CZPK_ObjectList<CTriangulation> copies(1);
        for (const auto& part : parts) {
            Mesh(part);
            tri_test::Build(*copies.New(), part);
        }
        const std::size_t before = vuz_test::AllEntities().size();
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_TRUE(h.Errors().empty());
        const auto meshes = Meshes();
        ASSERT_EQ(meshes.size(), 1u);
        EXPECT_EQ(vuz_test::AllEntities().size(), before - 2);
        EXPECT_EQ(meshes[0]->GetRenderType(), RENDER_SOLID);
        EXPECT_FALSE(shell_test::HeldByCreator(meshes[0]));
        CTriangulation expected = WorkingMesh();
        c.reference(expected, copies);
        EXPECT_EQ(meshes[0]->GetNumTris(), 8 + 8 + 8);
        EXPECT_EQ(PointsOf(*meshes[0]), PointsOf(expected));
        Reset();
    }
    // One triangulation: the help message, nothing merged or destroyed.
    Mesh(tri_test::OctahedronData());
    EXPECT_EQ(Run(&GUI_Triangulation::Merge), 0);
    EXPECT_EQ(Meshes().size(), 1u);
    EXPECT_EQ(Made(), 0u);
    ASSERT_FALSE(h.Texts().empty());
    EXPECT_EQ(h.Texts()[0], "This command will merge the selected triangulations.");
}

} // namespace

} // namespace gui_triangulation_create_test
