// Element files: meshes, base vertices, margins, centres and the jaw curve written beside a case
// and read back into meta data.
#include "DUD_UravadADA/GeneralTools.h"
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Support/General/Parsers/PointSetParser.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/ElementFiles.h"
#include "ZerevaRovo/JawCurve.h"
#include "ZerevaRovo/UnitReduction.h"
#include "support/core_case.h"
#include "support/unit_meshes.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace zr_test::core_names;

// The ring count sets how many points the dome has, and the tests use different counts to tell
// meshes apart. The caller owns the result.
VUZ::CTriangulation* FileDome(double radius, int rings = 6) { return zr_test::NewDome(radius, rings, 16); }

using zr_test::NewPointsOf;

std::string ReadText(const fs::path& p)
{
    // Binary mode keeps line ends as they are on disk; text mode could turn a CR LF into the plain
    // newline that the centre test compares with.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Touch(const fs::path& p) { std::ofstream(p) << "x"; }

class ElementFiles : public zr_test::CoreCase {
protected:
    ElementFiles()
    {
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
    }
    std::string At(const char* name) const { return scratch.At(name); }

    // A coping tooth with unit element; the coping's file is the given one.
    rzf::ICoping* Coping(int number, const std::string& path)
    {
        rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, number);
        builder.Unit(t);
        rzf::ICoping* c = builder.Coping(t);
        c->SetFilePath(path.c_str());
        return c;
    }

    zr_test::TestFolder scratch{"zr_element_files_"};
    // The reference binds to scratch's path, so it must be declared after scratch: members are
    // initialised in the order of declaration.
    const fs::path& folder = scratch.path;
    rzd::IDentalCore* core = nullptr;
};

TEST_F(ElementFiles, ExtensionsCompareTheLastFourCharactersCaseAside)
{
    struct Row {
        const char* path;
        bool vuv;
    };
    // ".vuv" alone is already four characters and matches, while "uv" and the empty path are
    // shorter than the extension and must give false without reading before the start of the text.
    const Row rows[] = {{"a.vuv", true}, {"A.VUV", true}, {".vuv", true},  {"x.vuv.bak", false},
                        {"uv", false},   {"", false},     {"a.stl", false}};
    for (const Row& r : rows)
        EXPECT_EQ(rzd::HasExtension(r.path, ".vuv"), r.vuv) << r.path;

    // Existing files of the wrong kind are refused by the loader.
    for (const char* name : {"x.vuv.bak", "mesh.txt"}) {
        Touch(folder / name);
        rzf::ICoping* c = Coping(name[0] == 'x' ? 3 : 4, At(name));
        EXPECT_EQ(CodeOf([&] { core->LoadElement(c); }), X::eInvalidFilePath) << name;
        EXPECT_EQ(c->GetNumOfMetaData(), 0);
    }
    // The two-character path is relative, so the working folder is moved to where the file lies.
    // It is put back at the end, and the check in between is an EXPECT, which does not leave the
    // test early and skip that.
    const fs::path cwd = fs::current_path();
    fs::current_path(folder);
    Touch("zq");
    rzf::ICoping* shortPath = Coping(5, "zq");
    EXPECT_EQ(CodeOf([&] { core->LoadElement(shortPath); }), X::eInvalidFilePath);
    fs::current_path(cwd);
}

TEST_F(ElementFiles, CopingRoundTripKeepsMeshUnitMeshAndBaseVertices)
{
    rzf::ICoping* saved = Coping(3, At("coping.VUV"));
    rzd::SetMainMesh(saved, FileDome(1.2));
    // The unit dome has 5 rings and the main one 6, so a load that swapped the two meshes would
    // fail on the counts.
    rzd::SetToothUnitMesh(saved, FileDome(1.1, 5));
    std::unique_ptr<VUZ::CTriangulation> limit(FileDome(1.0, 5));
    saved->AttachMetaData(new rzd::CBaseVerticesMetaData(NewPointsOf(*limit), 1));
    ASSERT_TRUE(core->SaveElement(saved));

    rzf::ICoping* loaded = Coping(4, At("coping.VUV"));
    ASSERT_TRUE(core->LoadElement(loaded));
    // An ASSERT returns from the lambda only, not from the test. It needs a void return, and it
    // stops the lambda before a null mesh or an index past the end is used.
    const auto same = [](const VUZ::CTriangulation* a, const VUZ::CTriangulation* b) {
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->GetNumPts(), b->GetNumPts());
        ASSERT_EQ(a->GetNumTris(), b->GetNumTris());
        for (int i = 0; i < a->GetNumPts(); ++i)
            ASSERT_EQ(a->get_Pts(i), b->get_Pts(i)) << i;
    };
    same(rzd::GetMainMesh(loaded), rzd::GetMainMesh(saved));
    same(rzd::GetToothUnitMesh(loaded), rzd::GetToothUnitMesh(saved));
    VUZ::CPointSet* base = rzd::GetBaseVertexPointSet(loaded);
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->GetNumPts(), limit->GetNumPts());
    for (int i = 0; i < base->GetNumPts(); ++i)
        EXPECT_EQ(base->GetHead()->get_Pts(i), limit->get_Pts(i));
    EXPECT_TRUE(loaded->IsSpecificMetadataLoaded(rzf::eMetaDataType::eVrtxIndexData));
}

TEST_F(ElementFiles, OneMeshAndAFullSetGiveTheShortLimitingSet)
{
    std::unique_ptr<VUZ::CTriangulation> mesh(FileDome(1.2));
    std::unique_ptr<VUZ::CPointSet> full(NewPointsOf(*mesh));
    std::unique_ptr<VUZ::CTriangulation> other(FileDome(1.0, 4));
    std::unique_ptr<VUZ::CPointSet> shorter(NewPointsOf(*other));
    ASSERT_TRUE(rzd::WriteVuvEntities(At("full.vuv").c_str(), {mesh.get()}, {full.get()}));
    ASSERT_TRUE(rzd::WriteVuvEntities(At("other.vuv").c_str(), {mesh.get()}, {shorter.get()}));

    // A point set with as many points as the single mesh counts as a full set and is replaced by
    // the short limiting set. The expectation is made with the library's own tool from the same
    // mesh and points.
    VUZ::CPointSet expected(static_cast<addin_test::PtsHeader*>(nullptr));
    RuraraZuvoda::CGeneralTools::ShortLimitingSetFromFullSet(*mesh, *full, &expected);

    rzf::ICoping* a = Coping(3, At("full.vuv"));
    ASSERT_TRUE(core->LoadElement(a));
    ASSERT_EQ(rzd::GetBaseVertexPointSet(a)->GetNumPts(), expected.GetNumPts());
    for (int i = 0; i < expected.GetNumPts(); ++i)
        EXPECT_EQ(rzd::GetBaseVertexPointSet(a)->GetHead()->get_Pts(i), expected.GetHead()->get_Pts(i));

    // The dome of 4 rings has another number of points than the mesh, so its set is taken as it
    // is.
    rzf::ICoping* b = Coping(4, At("other.vuv"));
    ASSERT_TRUE(core->LoadElement(b));
    EXPECT_EQ(rzd::GetBaseVertexPointSet(b)->GetNumPts(), shorter->GetNumPts());

    // A full set with as many points as the mesh but split in two sections: no short set can be made
    // from it, so the load answers false and the coping takes nothing (no main mesh, no
    // shared-mesh record, no base vertices).
    std::unique_ptr<VUZ::CPointSet> split(new VUZ::CPointSet(static_cast<addin_test::PtsHeader*>(nullptr)));
    for (int i = 0; i < mesh->GetNumPts(); ++i)
        split->Modify.AddPoint(mesh->get_Pts(i), i == 0 || i == mesh->GetNumPts() / 2);
    // Guards the premise: were the count different, the set would not count as a full one and the
    // refusal below would not be reached.
    ASSERT_EQ(split->GetNumPts(), mesh->GetNumPts());
    ASSERT_TRUE(rzd::WriteVuvEntities(At("split.vuv").c_str(), {mesh.get()}, {split.get()}));
    rzf::ICoping* d = Coping(6, At("split.vuv"));
    EXPECT_FALSE(core->LoadElement(d));
    EXPECT_EQ(d->GetNumOfMetaData(), 0);
    EXPECT_EQ(rzd::GetMainMesh(d), nullptr);

    // Three meshes do not fit a coping.
    ASSERT_TRUE(rzd::WriteVuvEntities(At("three.vuv").c_str(), {mesh.get(), mesh.get(), mesh.get()}, {full.get()}));
    rzf::ICoping* c = Coping(5, At("three.vuv"));
    EXPECT_EQ(CodeOf([&] { core->LoadElement(c); }), X::eInvalidSituation);
    EXPECT_EQ(c->GetNumOfMetaData(), 0);
}

TEST_F(ElementFiles, DecimationWritesTheDecimatedCopy)
{
    std::unique_ptr<VUZ::CTriangulation> mesh(FileDome(1.2, 10));
    ASSERT_TRUE(rzd::WriteVuvEntities(At("unit.vuv").c_str(), {mesh.get()}, {}));
    // Factors 0 and 100 leave the mesh alone and write no copy, though a path for one is set. Only
    // 50 thins it, and then the file holds as many points as the mesh attached.
    for (int factor : {0, 100, 50}) {
        SCOPED_TRACE(factor);
        const std::string copy = At(("dc" + std::to_string(factor) + ".vuv").c_str());
        rzf::ICoping* c = Coping(3 + factor % 7, At("unit.vuv"));
        c->SetDecimationFactor(factor);
        c->SetDCFilePath(copy.c_str());
        ASSERT_TRUE(core->LoadElement(c));
        const int n = rzd::GetMainMesh(c)->GetNumPts();
        if (factor == 50) {
            EXPECT_LT(n, mesh->GetNumPts());
            std::unique_ptr<VUZ::CTriangulation> written(VUZ::CWMQParser::ImportSingleTri(copy.c_str()));
            ASSERT_NE(written, nullptr);
            EXPECT_EQ(written->GetNumPts(), n);
        } else {
            EXPECT_EQ(n, mesh->GetNumPts());
            EXPECT_FALSE(fs::exists(copy));
        }
    }
    rzf::ICoping* noCopy = Coping(20, At("unit.vuv"));
    noCopy->SetDecimationFactor(50);
    EXPECT_EQ(CodeOf([&] { core->LoadElement(noCopy); }), X::eInvalidFilePath);
    EXPECT_EQ(noCopy->GetNumOfMetaData(), 0) << "refused before the mesh is attached";
}

TEST_F(ElementFiles, KindsTheTableRefusesOrTreatsApart)
{
    std::unique_ptr<VUZ::CTriangulation> mesh(FileDome(1.2));
    ASSERT_TRUE(rzd::WriteVuvEntities(At("scan.vuv").c_str(), {mesh.get()}, {}));
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    rzf::IPreparation* prep = builder.Preparation(t);
    prep->SetFilePath(At("scan.vuv").c_str());
    ASSERT_TRUE(core->LoadElement(prep));
    // Loading a preparation also attaches reentrant data. This kind can be read but not saved, so
    // the save is refused although the mesh and path are there.
    EXPECT_TRUE(prep->IsSpecificMetadataLoaded(rzf::eMetaDataType::eReentrantData));
    EXPECT_EQ(CodeOf([&] { core->SaveElement(prep); }), X::eInvalidElementOperation);

    rzf::IElement other(rzf::eElementType::eOuterSurface);
    EXPECT_EQ(CodeOf([&] { core->LoadElement(&other); }), X::eInvalidElementOperation);
    EXPECT_EQ(CodeOf([&] { core->SaveElement(&other); }), X::eInvalidElementOperation);

    // A wax-up preparation saves only beside a full wax-up.
    rzf::IPreparation* wax = builder.Preparation(t, rzf::eElementType::eWaxPrepOfTooth);
    wax->SetFilePath(At("wax.vuv").c_str());
    // Path and mesh are in place before the first save, so the missing full wax-up is the one
    // cause of the refusal.
    rzd::SetMainMesh(wax, FileDome(1.0));
    EXPECT_EQ(CodeOf([&] { core->SaveElement(wax); }), X::eInvalidSituation);
    builder.FullWaxup();
    EXPECT_TRUE(core->SaveElement(wax));

    // A container without a mesh.
    VUZ::CPointSet pts(static_cast<addin_test::PtsHeader*>(nullptr));
    VUZ::CNURBS_Curve curve(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Curve>*>(nullptr));
    for (int i = 0; i < 6; ++i)
        pts.Modify.AddPoint(VUZ::CPoint3f(static_cast<float>(i), static_cast<float>(i * i), 0), false);
    // Six points on the parabola y = x * x give a curve, and it goes into the file alone. A file
    // that can be read but has no mesh is an invalid operation rather than a bad path.
    curve.Create.InterpolateScan(*pts.GetHead(), 3, 0);
    VUZ::CWMQParser::ExportSingleEnt(At("curve.vuv").c_str(), &curve, VUZ::CWMQ_Encryption_Key());
    rzf::ICoping* c = Coping(4, At("curve.vuv"));
    EXPECT_EQ(CodeOf([&] { core->LoadElement(c); }), X::eInvalidOperation);

    // An abutment record is asked of an implant link's plain coping.
    rzf::ITooth* link = builder.Tooth(rzf::eToothType::eImplantLinkTooth, 6);
    builder.Coping(link);
    rzf::IElement* final = builder.Final();
    final->SetFilePath(At("scan.vuv").c_str());
    // The same scan file has already loaded for the preparation, so the error comes from the
    // implant link tooth and not from the file.
    EXPECT_EQ(CodeOf([&] { core->LoadElement(final); }), X::eInvalidToothOperation);
}

TEST_F(ElementFiles, CentreFileAndUnwritableTargets)
{
    // This test does not create the folder. SaveCentreOfMass is not affected, as it writes to the
    // COM path, but SaveElement answers false rather than raising an error.
    rzf::ICoping* c = Coping(3, At("missing/coping.vuv"));
    rzd::SetMainMesh(c, CaseBuilder::MakeSquare({1.5f, 2.0f, -3.25f}, 2.0f, 2));
    c->SetCOMPath(At("centre.txt").c_str());
    ASSERT_TRUE(core->SaveCentreOfMass(c));
    EXPECT_EQ(ReadText(folder / "centre.txt"), "1.5 2 -3.25\n");

    EXPECT_FALSE(core->SaveElement(c));
    c->SetCOMPath(At("missing/centre.txt").c_str());
    EXPECT_FALSE(core->SaveCentreOfMass(c));
}

TEST_F(ElementFiles, MarginFileTakesThePreparationsCentreAsReference)
{
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    rzf::IPreparation* prep = builder.Preparation(t);
    rzd::SetMainMesh(prep, CaseBuilder::MakeSquare({1.0f, -1.0f, 0.5f}, 2.0f, 2));
    rzf::IMarginLine* margin = builder.Margin(t, zr_test::Ring({0, 0, 0}, 2.0f, 12));
    margin->SetFilePath(At("margin.asd").c_str());
    ASSERT_TRUE(core->SaveElement(margin));

    rzf::ITooth* t2 = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 4);
    rzf::IPreparation* prep2 = builder.Preparation(t2);
    // The square's centre is (3, 4, 5), against (1, -1, 0.5) on the tooth that saved the file. The
    // reference point read back has 3 and 4, so it is taken from the loading tooth's preparation,
    // whose mesh must therefore be set before the load.
    rzd::SetMainMesh(prep2, CaseBuilder::MakeSquare({3.0f, 4.0f, 5.0f}, 2.0f, 2));
    rzf::IMarginLine* loaded = builder.Margin(t2);
    loaded->SetFilePath(At("margin.asd").c_str());
    ASSERT_TRUE(core->LoadElement(loaded));
    auto* data = dynamic_cast<rzd::CMarginLineMetaData*>(loaded->GetMetaData(rzf::eMetaDataType::ePointFlagData));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetPoints().count, 12);
    EXPECT_NEAR(data->GetReferencePoint().get_x(), 3.0f, 1e-5f);
    EXPECT_NEAR(data->GetReferencePoint().get_y(), 4.0f, 1e-5f);
    // Point 3 of 12 sits at 3 x 30 = 90 degrees on the ring of radius 2, so y is 2. The points
    // stay where they were saved; the other reference does not move them.
    EXPECT_NEAR(data->GetPoints().data[3].get_y(), 2.0f, 1e-4f);
}

TEST_F(ElementFiles, JawCurveImportAndExport)
{
    zr_test::ArchEntities arch;
    VUZ::CPointSet& points = arch.points;
    rzf::IDentalFramework* f = rzf::IDentalFramework::GetFramework();
    f->SetJawCurve(new rzd::CJawCurve(f, &points, &arch.curve));

    // The result is reversed against SaveElement: false means the curve was written, true that it
    // failed. ImportJawCurve answers false on success too.
    EXPECT_FALSE(core->ExportJawCurve(At("jaw.vuv").c_str()));
    EXPECT_TRUE(core->ExportJawCurve(At("missing/jaw.vuv").c_str()));

    rzf::IJawCurve* kept = f->GetJawCurve();
    // Import refuses to overwrite a curve: the framework's must be cleared first, and a refused
    // import leaves the old pointer in place.
    EXPECT_EQ(CodeOf([&] { core->ImportJawCurve(At("jaw.vuv").c_str()); }), X::eInvalidOperation);
    EXPECT_EQ(f->GetJawCurve(), kept);

    f->SetJawCurve(nullptr);
    EXPECT_FALSE(core->ImportJawCurve(At("jaw.vuv").c_str()));
    auto* imported = dynamic_cast<rzd::CJawCurve*>(f->GetJawCurve());
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->GetPoints().GetNumPts(), 16);

    f->SetJawCurve(nullptr);
    // Two point sets and no curve do not pass as a jaw curve file. This gives the same code as a
    // file that does not exist, and the framework stays without a curve.
    ASSERT_TRUE(rzd::WriteVuvEntities(At("two.vuv").c_str(), {}, {&points, &points}));
    EXPECT_EQ(CodeOf([&] { core->ImportJawCurve(At("two.vuv").c_str()); }), X::eInvalidFilePath);
    EXPECT_EQ(CodeOf([&] { core->ImportJawCurve(At("none.vuv").c_str()); }), X::eInvalidFilePath);
    EXPECT_EQ(f->GetJawCurve(), nullptr);
}

} // namespace
