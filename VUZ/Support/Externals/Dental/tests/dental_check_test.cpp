/*
 * Builds small meshes, circles and point sets with known geometry, runs the coping and impression
 * checks on them, and compares poses, transforms, report files, warnings and thrown errors with
 * values worked out from that geometry. The seating tests copy the points first, then carry the
 * copy through the recorded transform and expect the moved mesh. Reports go to the current folder,
 * so those tests run inside a temporary one. The command tests work through the selection, which
 * is shared state, so they deselect their entities before ending.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/Externals/Dental/CopingChecker.h"
#include "VUZ/Support/Externals/Dental/CopingChecker_IMP.h"
#include "VUZ/Support/Externals/Dental/ImpressionChecker.h"
#include "testing/expect_throw.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace dental_check_test {

using namespace VUZ;
using vuz_test::Catch;
using vuz_test::NewEntities;
using vuz_test::OutputCapture;
using P = CPoint3f;

namespace {

// Collects annotation texts for as long as it lives. The callback is a plain function without an
// object, so the texts sit in a static list that each new instance clears. Two instances at once
// would share that list, and the first to die would remove the callback for both.
struct Annotations {
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> t;
        return t;
    }
    // An empty text is stored as an entry of its own, which lets a test see that the last call
    // cleared the annotation.
    static void On(CZPK_String s) { Texts().push_back(s.Length() ? s.GetString() : ""); }
    Annotations()
    {
        Texts().clear();
        Output.InstallCallback_SetAnnotationText(&On);
    }
    ~Annotations() { Output.InstallCallback_SetAnnotationText(nullptr); }
};

// Runs in a fresh temporary folder, the reports' current folder.
struct InTempFolder {
    // Initialised before the constructor body runs, so it holds the folder that was current before
    // the switch.
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path dir;
    explicit InTempFolder(const char* name)
    {
        dir = std::filesystem::temp_directory_path() / (std::string("vuz_dental_") + name);
        // Clears what an interrupted run may have left. The statistics file is appended to, so old
        // blocks would upset the line counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~InTempFolder()
    {
        // Step back out before deleting: some platforms refuse to remove the current folder, and
        // later tests need one that exists.
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
};

// A file that cannot be opened gives an empty list, so the callers' size checks fail instead of
// reading past the end. A newline at the end of the file adds no extra line.
std::vector<std::string> Lines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

using Header = CParallelLinkListHeader<CTriangulation>;

// The preparation: a closed cylinder of radius 3 from z = 0 to a flat top at z = 4.
std::unique_ptr<CTriangulation> Prep(bool model = false)
{
    // The command tests pass true, because the commands find their input through the selection.
    // Tests that hand the mesh over directly use the null list header.
    auto mesh = model ? std::make_unique<CTriangulation>()
                      : std::make_unique<CTriangulation>(static_cast<Header*>(nullptr));
    mesh->Create.Cylinder(P(0, 0, 0), P(0, 0, 4), 3.0f, 0.5f);
    return mesh;
}

// The coping's inner surface: a disc at z = top out to radius 3.1 and a short wall below it,
// rings x angles points. place moves every point.
std::unique_ptr<CTriangulation> Cap(float top, int angles, bool upsideDownBeside, bool model = false, int topRings = 16)
{
    // With 16 top rings the radii run from 0.1 to 3.1 in steps of 0.2, leaving a small hole at the
    // centre. Three wall rings follow at 0.3, 0.6 and 0.9 below the top. That makes 19 rings, so
    // 48 angles give 912 points. topRings must be at least 2, as the step divides by topRings - 1.
    std::vector<std::pair<float, float>> profile;
    for (int a = 0; a < topRings; ++a)
        profile.push_back({0.1f + 3.0f * a / (topRings - 1), top});
    for (int a = 1; a <= 3; ++a)
        profile.push_back({3.1f, top - 0.3f * a});
    std::vector<P> pts;
    for (const auto& [rho, z] : profile)
        for (int b = 0; b < angles; ++b) {
            const double t = 2.0 * M_PI * b / angles;
            P p(static_cast<float>(rho * std::cos(t)), static_cast<float>(rho * std::sin(t)), z);
            // A half turn about the x axis plus a shift. Negating both y and z keeps it a rigid
            // motion, so the triangles are not mirrored. For top = 4.1 the disc lands at z = 3.9
            // and the wall's rim at 4.8, so the cap opens upwards.
            if (upsideDownBeside)
                p = P(p.x + 10.0f, -p.y, 8.0f - p.z);
            pts.push_back(p);
        }
    std::vector<int> idx;
    const int rings = static_cast<int>(profile.size());
    for (int a = 0; a + 1 < rings; ++a)
        for (int b = 0; b < angles; ++b) {
            // The remainder joins the last point of a ring to its first, closing the surface round
            // the axis. Each cell between two rings gives two triangles, wound so that the
            // unflipped cap's normals point up on the disc and outwards on the wall.
            const int p0 = a * angles + b, p1 = a * angles + (b + 1) % angles;
            const int q0 = p0 + angles, q1 = p1 + angles;
            idx.insert(idx.end(), {p0, q1, p1, p0, q0, q1});
        }
    auto mesh = model ? std::make_unique<CTriangulation>()
                      : std::make_unique<CTriangulation>(static_cast<Header*>(nullptr));
    mesh->Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                      idx.data());
    return mesh;
}

// Returns a copy, so it keeps the old positions when the mesh is moved afterwards.
std::vector<P> PointsOf(const CTriangulation& t) { return std::vector<P>(t.get_Pts(), t.get_Pts() + t.GetNumPts()); }

// The signed gap between preparation and coping, read from the last argument. Over the flat top at
// z = 4, a cap at 4.2 gives about 0.2 and one at 3.9 gives a value below zero.
double Clearance(CTriangulation& prep, CTriangulation& cap)
{
    CCopingChecker checker;
    double m = 0.0;
    checker.CalculateInterference(&prep, &cap, nullptr, &m);
    return m;
}

// The original points carried by every record of the transform.
void ExpectRecorded(const CTransform& t, const std::vector<P>& original, const CTriangulation& now, double tol)
{
    // The recorded moves are combined into one matrix, applied with the point on the left. The
    // count is compared first because the loop indexes the moved mesh by the original's size.
    // Every seventh point is enough: 7 shares no factor with the 8, 24 or 48 points of a ring, so
    // the samples fall at changing angles.
    CMatrix4 m;
    t.ExtractMatrix(&m);
    ASSERT_EQ(static_cast<int>(original.size()), now.GetNumPts());
    for (std::size_t i = 0; i < original.size(); i += 7) {
        const P p = original[i] * m;
        EXPECT_NEAR(p.x, now.get_Pts(static_cast<int>(i)).x, tol);
        EXPECT_NEAR(p.y, now.get_Pts(static_cast<int>(i)).y, tol);
        EXPECT_NEAR(p.z, now.get_Pts(static_cast<int>(i)).z, tol);
    }
}

// A full circle in the plane z = centre.z. Radius 3 at z = 4 is exactly the upper edge of the
// preparation.
std::unique_ptr<CNURBS_Curve> Margin(P centre, float radius, bool model = false)
{
    auto c = model ? std::make_unique<CNURBS_Curve>()
                   : std::make_unique<CNURBS_Curve>(static_cast<CParallelLinkListHeader<CNURBS_Curve>*>(nullptr));
    c->Create.CircularArc(centre, P(1, 0, 0), P(0, 1, 0), radius, 0.0f, 360.0f);
    return c;
}

} // namespace

TEST(CopingChecker, SeatsAnUpsideDownCapOnThePreparation)
{
    OutputCapture out;
    auto prep = Prep();
    auto cap = Cap(4.1f, 48, true);
    const std::vector<P> original = PointsOf(*cap);
    CCopingChecker checker;
    auto untouched = PointsOf(*cap);
    // With no margin given, this form must leave the cap alone. The points are compared for exact
    // equality, so even a tiny move would fail.
    checker.FitCoping_Stage1(prep.get(), cap.get(), nullptr);
    EXPECT_EQ(PointsOf(*cap), untouched);

    NewEntities fresh;
    checker.FitCoping_Stage1_no_margin(prep.get(), cap.get(), nullptr);
    std::vector<CTransform*> records = fresh.Of<CTransform>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->LockedBy(), nullptr);
    ExpectRecorded(*records[0], original, *cap, 1e-3);
    // Three more matrices than the five moves recorded by the refused seating in the next test.
    EXPECT_EQ(records[0]->GetNumMatrices(), 8);

    checker.FitCoping_Stage3(prep.get(), cap.get(), nullptr);
    EXPECT_NEAR(Clearance(*prep, *cap), 0.0, 0.01);
    // A clearance near zero only says that the surfaces touch. Comparing the centres catches a cap
    // that touches while standing off to one side. Height is left out, since the two shapes spread
    // their mass differently along z.
    const P c = cap->GetCenMass(), pc = prep->GetCenMass();
    EXPECT_NEAR(c.x, pc.x, 0.1);
    EXPECT_NEAR(c.y, pc.y, 0.1);
    EXPECT_TRUE(out.warnings.empty());
}

TEST(CopingChecker, InterferenceAndRefusedSeatings)
{
    OutputCapture out;
    auto prep = Prep();
    auto lifted = Cap(4.2f, 24, false);
    auto sunk = Cap(3.9f, 24, false);
    EXPECT_NEAR(Clearance(*prep, *lifted), 0.2, 0.01);
    EXPECT_LT(Clearance(*prep, *sunk), 0.0);

    CCopingChecker checker;
    // Far beside the field: the fine search leaves the pose.
    auto far = Cap(4.1f, 24, false);
    // The cap now spans x from 26.9 to 33.1, while the preparation ends at x = 3, so they share no
    // ground in plan view.
    far->Modify.Translate(30.0, 0.0, 0.0);
    const std::vector<P> before = PointsOf(*far);
    checker.FitCoping_Stage3(prep.get(), far.get(), nullptr);
    EXPECT_EQ(PointsOf(*far), before);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Coping could not be seated over the preparation");

    // Under 100 points: no usable rotation step; the flipped, centred, lifted pose stays and the
    // transform holds exactly those five moves.
    out.Clear();
    // Four top rings and three wall rings of 8 points make 56, well under the limit. The assertion
    // on the next line keeps this true if Cap changes.
    auto small = Cap(4.1f, 8, true, false, 4);
    ASSERT_LT(small->GetNumPts(), 100);
    const std::vector<P> original = PointsOf(*small);
    NewEntities fresh;
    checker.FitCoping_Stage1_no_margin(prep.get(), small.get(), nullptr);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Coping could not be seated over the preparation");
    std::vector<CTransform*> records = fresh.Of<CTransform>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetNumMatrices(), 5);
    EXPECT_EQ(records[0]->LockedBy(), nullptr);
    ExpectRecorded(*records[0], original, *small, 1e-4);
    EXPECT_NEAR(small->GetCenMass().x, prep->GetCenMass().x, 1e-4);
    // Rules out a cap flung far away by a search that found no usable pose.
    EXPECT_LT(std::fabs(small->GetMax().z), 1e3f);
}

TEST(CopingChecker, MarginalOpeningAndLandReports)
{
    OutputCapture out;
    InTempFolder folder("reports");
    auto prep = Prep();
    auto cap = Cap(4.1f, 48, false);
    // Has to come before the opening is calculated: a coping without error values is refused, as
    // the end of this test shows.
    cap->Analyse.ErrorFromTriangulation(*prep);
    auto margin = Margin(P(0, 0, 4), 3.0f);
    CCopingChecker checker;

    checker.CalculateMarginalOpening(cap.get(), nullptr, margin.get(), nullptr, nullptr);
    std::vector<std::string> stats = Lines("error_statistics.txt");
    ASSERT_EQ(stats.size(), 12u);
    const std::string hyphens(70, '-');
    EXPECT_EQ(stats[0], hyphens);
    EXPECT_EQ(stats[1], "   Marginal opening");
    EXPECT_EQ(stats[2], hyphens);
    EXPECT_EQ(stats[3], "");
    EXPECT_EQ(stats[4], "      Total number of points:       400");
    // rfind with position 0 tests for a prefix, so the label and its padding are fixed while the
    // measured number stays free.
    EXPECT_EQ(stats[5].rfind("      Minimum error:                ", 0), 0u);
    EXPECT_EQ(stats[9].rfind("      Error band:                   ", 0), 0u);
    EXPECT_EQ(stats[10], "");
    const std::vector<std::string> openings = Lines("errors_min_marginal_openings.txt");
    ASSERT_EQ(openings.size(), 400u);
    char six[32];
    std::snprintf(six, sizeof six, "%.6g", std::stod(openings[0]));
    // Printing the parsed number again with six significant digits must give the same text, which
    // fixes the file's number format without fixing the value.
    EXPECT_EQ(openings[0], six);

    // The land block is appended; hiding every triangle leaves no point to count.
    checker.DumpCopingError(cap.get(), nullptr, margin.get(), nullptr);
    for (int i = 0; i < cap->GetNumTris(); ++i)
        cap->get_Tris(i).GetTriShow().m_bShow = false;
    checker.DumpCopingError(cap.get(), nullptr, margin.get(), nullptr);
    stats = Lines("error_statistics.txt");
    ASSERT_EQ(stats.size(), 12u + 12u + 12u);
    EXPECT_EQ(stats[13], "   Non margin land ");
    EXPECT_EQ(stats[23], hyphens);
    EXPECT_NE(stats[16], "      Total number of points:       0");
    EXPECT_EQ(stats[28], "      Total number of points:       0");
    EXPECT_EQ(stats[29], "      Minimum error:                0");
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "No points for the error statistics");
    // Shows the triangles again, because the land values checked further down need visible points.
    for (int i = 0; i < cap->GetNumTris(); ++i)
        cap->get_Tris(i).GetTriShow().m_bShow = true;

    // With a record: the fields, the openings file under the folder text, no statistics file.
    std::filesystem::remove("error_statistics.txt");
    // The folder is made beforehand, and the text passed below carries its own trailing slash.
    std::filesystem::create_directories("sub");
    // marginDistance and bandLength are inputs, and the call writes its results into the same
    // record. bandLength is both: the 1e6 set here comes back as the margin's length, 2 * pi * 3,
    // about 18.85.
    CopingErrors rec{};
    rec.marginDistance = 0.5;
    rec.bandLength = 1e6;
    checker.CalculateMarginalOpening(cap.get(), nullptr, margin.get(), "sub/", &rec);
    EXPECT_FALSE(std::filesystem::exists("error_statistics.txt"));
    EXPECT_EQ(Lines("sub/errors_min_marginal_openings.txt").size(), 400u);
    EXPECT_NEAR(rec.bandLength, 2.0 * M_PI * 3.0, 0.1); // clamped to the margin's length
    EXPECT_LE(rec.marginMin, rec.marginMean);
    EXPECT_LE(rec.marginMean, rec.marginMax);
    EXPECT_GT(rec.marginMax, 0.0);
    EXPECT_DOUBLE_EQ(rec.marginBand, rec.marginMin); // the window covers the whole margin
    rec.marginDistance = 1.0;
    checker.DumpCopingError(cap.get(), nullptr, margin.get(), &rec);
    EXPECT_GT(rec.landMax, 0.0);

    // A margin far from the coping: every sample opens 0.
    auto away = Margin(P(50, 0, 4), 3.0f);
    // The nearest margin point is at x = 47 and the coping ends at 3.1, so the gap of about 44 is
    // far beyond the search distance of 0.5.
    CopingErrors none{};
    none.marginDistance = 0.5;
    none.bandLength = 1.0;
    checker.CalculateMarginalOpening(cap.get(), nullptr, away.get(), nullptr, &none);
    EXPECT_EQ(none.marginMax, 0.0);
    EXPECT_EQ(none.marginMin, 0.0);

    // A zero search radius, and a coping without error values.
    CopingErrors zero = rec;
    zero.marginDistance = 0.0;
    vuz_test::Thrown t = Catch(
        [&] { checker.CalculateMarginalOpening(cap.get(), nullptr, margin.get(), nullptr, &zero); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "regionRadius");
    auto bare = Cap(4.1f, 12, false);
    t = Catch([&] { checker.CalculateMarginalOpening(bare.get(), nullptr, margin.get(), nullptr, &rec); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("The triangulation has no error values."));
    // A mesh with no points at all fails with an index error, not with the missing error values
    // reported for the bare cap.
    CTriangulation hollow(static_cast<Header*>(nullptr));
    EXPECT_EQ(Catch([&] { checker.CalculateMarginalOpening(&hollow, nullptr, margin.get(), nullptr, &rec); }).reason,
              ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(Catch([&] { checker.CalculateMarginalOpening(cap.get(), nullptr, nullptr, nullptr, &rec); }).Param(),
              "margin");
    EXPECT_EQ(Catch([&] { checker.DumpCopingError(nullptr, nullptr, margin.get(), &rec); }).Param(), "coping");
}

TEST(CopingCheckerCommands, HeightFieldRegistration)
{
    OutputCapture out;
    auto prep = Prep();
    auto cap = Cap(4.1f, 24, false);
    cap->Modify.Translate(0.02, -0.03, 0.5);
    // Copied after the shift, since the recorded transform starts from the pose the command
    // receives.
    const std::vector<P> original = PointsOf(*cap);
    CCopingChecker_IMP cmd;
    {
        NewEntities fresh;
        cmd.FinalRegistration_mdds2(prep.get(), cap.get());
        std::vector<CTransform*> records = fresh.Of<CTransform>();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]->LockedBy(), nullptr);
        // The coping stands exactly where the recorded moves take it: no evaluation left a trace.
        ExpectRecorded(*records[0], original, *cap, 1e-4);
        EXPECT_NEAR(Clearance(*prep, *cap), 0.0, 1e-3);
    }
    // pZov is static, so a pointer left in it would still be there for the next command.
    EXPECT_EQ(CCopingChecker_IMP::pZov, nullptr);

    // Off the field every evaluation fails at the failure cost: the lift alone stands.
    out.Clear();
    auto far = Cap(4.1f, 24, false);
    far->Modify.Translate(40.0, 0.0, 0.0);
    const std::vector<P> farBefore = PointsOf(*far);
    // Worked out before the command moves the cap. The preparation's top is at 4 and the cap's rim
    // at 4.1 - 0.9 = 3.2, so every point should rise by 0.8.
    const float lift = prep->GetMax().z - far->GetMin().z;
    {
        NewEntities fresh;
        cmd.FinalRegistration_mdds2(prep.get(), far.get());
    }
    // Several evaluations may report this error, so only the first is compared, while the final
    // warning must come exactly once.
    ASSERT_FALSE(out.errors.empty());
    EXPECT_EQ(out.errors[0], "Unable to determine closest points");
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Coping could not be seated over the preparation");
    for (std::size_t i = 0; i < farBefore.size(); i += 5) {
        EXPECT_NEAR(far->get_Pts(static_cast<int>(i)).x, farBefore[i].x, 1e-4);
        EXPECT_NEAR(far->get_Pts(static_cast<int>(i)).z, farBefore[i].z + lift, 1e-4);
    }
}

TEST(CopingCheckerCommands, SelectionCommands)
{
    OutputCapture out;
    Annotations notes;
    CCopingChecker_IMP cmd;
    NewEntities fresh;
    auto prep = Prep(true);
    prep->Unlock();
    // With one triangulation selected and no curve, each command tried before the cap is added
    // lacks part of its input and must stop with its own warning.
    prep->SetSelected(true);
    cmd.FitCopingRegOnly();
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "This routine expects two triangulated surfaces prep and coping");
    EXPECT_TRUE(fresh.Of<CTransform>().empty());

    const struct {
        void (CCopingChecker_IMP::*command)();
        const char* warning;
    } wrong[] = {{&CCopingChecker_IMP::FitCoping, "This routine requires two triangulations"},
                 {&CCopingChecker_IMP::FinalRegistration_mdds, "This routine expects one margin line curve"},
                 {&CCopingChecker_IMP::CalculateMarginalOpening, "This routine expects one margin line curve"},
                 {&CCopingChecker_IMP::DumpCopingError, "Single nurbs curves only"}};
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.warning);
        // Without this, warnings from the earlier commands would add up and the count of one would
        // fail from the second round on.
        out.Clear();
        (cmd.*w.command)();
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], w.warning);
    }

    // Made after the preparation, the reverse of the order used in the ray registration test.
    auto cap = Cap(4.1f, 24, false, true);
    cap->Modify.Translate(0.0, 0.0, 0.4);
    cap->Unlock();
    cap->SetSelected(true);
    out.Clear();
    cmd.FitCoping();
    ASSERT_FALSE(out.shown.empty());
    bool timed = false;
    // The elapsed time differs from run to run, so only the start of the text is matched, in
    // whichever shown line holds it.
    for (const std::string& s : out.shown)
        timed = timed || s.rfind("Time for coping fitting = ", 0) == 0;
    EXPECT_TRUE(timed);
    ASSERT_FALSE(Annotations::Texts().empty());
    // The command must finish by clearing the annotation.
    EXPECT_EQ(Annotations::Texts().back(), "");
    EXPECT_EQ(fresh.Of<CTransform>().size(), 2u);
    EXPECT_NEAR(Clearance(*prep, *cap), 0.0, 0.01);
    prep->SetSelected(false);
    cap->SetSelected(false);
}

TEST(CopingCheckerCommands, RayRegistrationReportsOnlyWithErrorValues)
{
    OutputCapture out;
    InTempFolder folder("mdds");
    NewEntities fresh;
    CCopingChecker_IMP cmd;
    // The coping first: the command takes the first selected triangulation as the coping.
    auto cap = Cap(4.1f, 48, false, true);
    auto prep = Prep(true);
    auto margin = Margin(P(0, 0, 4), 3.0f, true);
    // The three pointers have different types, so the list has to name their common base class for
    // the loop to compile.
    for (CRealEntity* e : std::initializer_list<CRealEntity*>{cap.get(), prep.get(), margin.get()}) {
        e->Unlock();
        e->SetSelected(true);
    }
    cap->Modify.Translate(0.0, 0.0, 0.3);
    // This first run has no error values to report from. It must still register the coping and
    // record its transform, but write neither file.
    cmd.FinalRegistration_mdds();
    EXPECT_FALSE(std::filesystem::exists("error_statistics.txt"));
    EXPECT_FALSE(std::filesystem::exists("errors_min_marginal_openings.txt"));
    ASSERT_FALSE(out.warnings.empty());
    EXPECT_EQ(out.warnings.back(), "Triangulation has no error values");
    EXPECT_EQ(fresh.Of<CTransform>().size(), 1u);

    // Measured after the first registration, so the errors belong to the seated pose. The second
    // run can then write both reports.
    cap->Analyse.ErrorFromTriangulation(*prep);
    cmd.FinalRegistration_mdds();
    EXPECT_EQ(Lines("error_statistics.txt").size(), 12u);
    EXPECT_EQ(Lines("errors_min_marginal_openings.txt").size(), 400u);
    for (CRealEntity* e : std::initializer_list<CRealEntity*>{cap.get(), prep.get(), margin.get()})
        e->SetSelected(false);
}

TEST(ImpressionChecker, CirclesAndPairVectors)
{
    OutputCapture out;
    // Builds a point set from lists of points. The flag passed with a list's first point starts a
    // new section.
    const auto Set = [](std::vector<std::vector<P>> sections) {
        auto ps = std::make_unique<CPointSet>();
        for (const auto& sec : sections)
            for (std::size_t i = 0; i < sec.size(); ++i)
                ps->Modify.AddPoint(sec[i], i == 0);
        ps->Unlock();
        return ps;
    };
    auto a = Set({{P(0, 0, 0), P(5, 0, 0), P(0, 5, 0)}});
    // Against the first set, the pairs lie 0, 1 and 2 apart in that order, so the vectors can be
    // checked by index.
    auto b = Set({{P(0, 0, 0), P(5, 1, 0), P(0, 5, 2)}});
    CImpressionChecker checker;
    {
        NewEntities fresh;
        checker.CheckImpression(a.get(), b.get());
        const std::vector<CLineSet*> lines = fresh.Of<CLineSet>();
        const std::vector<CVector*> vectors = fresh.Of<CVector>();
        ASSERT_EQ(lines.size(), 2u);
        ASSERT_EQ(vectors.size(), 3u);
        for (CLineSet* l : lines) {
            // Each of the three points gets a circle of 150 segments, 450 lines for each set.
            EXPECT_EQ(l->GetNumLines(), 150 * 3);
            EXPECT_EQ(l->LockedBy(), nullptr);
        }
        EXPECT_EQ(lines[0]->get_Lines(0).colour, CZPK_Colour(0, 1, 0));
        EXPECT_EQ(lines[1]->get_Lines(0).colour, CZPK_Colour(0, 1, 1));
        // Every segment is a chord of a radius-2 circle about its point.
        EXPECT_NEAR(PointDistance(lines[0]->get_Lines(0).start, P(0, 0, 0)), 2.0, 1e-5);
        for (CVector* v : vectors) {
            EXPECT_EQ(v->LockedBy(), nullptr);
            EXPECT_TRUE(v->IsAnnotated());
        }
        // Coinciding points still get a vector, of zero length, so the vectors keep matching the
        // points by index.
        EXPECT_EQ(vectors[0]->GetMagnitude(), 0.0);
        EXPECT_NEAR(vectors[2]->GetMagnitude(), 2.0, 1e-6);
    }

    // Equal totals, shorter first section: a warning and nothing drawn; a longer one draws n.
    auto split = Set({{P(0, 0, 0), P(1, 0, 0)}, {P(2, 0, 0)}});
    // The first set has 3 points against 2 in split's first section, so that pair is refused
    // although both total 3. This set has 2 against the first set's 3, so two vectors are drawn
    // and the third point has no partner.
    auto two = Set({{P(0, 0, 0), P(1, 1, 1)}});
    {
        NewEntities fresh;
        checker.CheckImpression(a.get(), split.get());
        // Nothing at all may be created, circles included, so the counts must be checked before
        // drawing starts.
        EXPECT_TRUE(fresh.Collect().empty());
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], "Point sets must have a corresponding number of points");
        checker.CheckImpression(two.get(), a.get());
        EXPECT_EQ(fresh.Of<CVector>().size(), 2u);
    }
    auto empty = Set({});
    // An empty set is reported by the name of the argument at fault, which shows which of the two
    // was rejected.
    EXPECT_EQ(Catch([&] { checker.CheckImpression(empty.get(), a.get()); }).Param(), "first");
    EXPECT_EQ(Catch([&] { checker.CheckImpression(a.get(), empty.get()); }).Param(), "second");
    EXPECT_EQ(Catch([&] { checker.CheckImpression(nullptr, a.get()); }).reason, ZPK_NULL_PARAMETER);

    // The command: one selected set warns; two of equal totals but unequal first sections warn.
    CImpressionChecker_GUI command;
    NewEntities fresh;
    // Cleared once for both refused commands, so their two warnings stay in calling order.
    out.Clear();
    a->SetSelected(true);
    command.CheckImpression();
    split->SetSelected(true);
    command.CheckImpression();
    ASSERT_EQ(out.warnings.size(), 2u);
    EXPECT_EQ(out.warnings[0], "This routine requires two point set");
    EXPECT_EQ(out.warnings[1], "Point sets must have a corresponding number of points");
    EXPECT_TRUE(fresh.Collect().empty());
    // Swaps the refused set for a matching one. The command needs exactly the intended pair
    // selected, and the three vectors show that the refusals left it usable.
    split->SetSelected(false);
    b->SetSelected(true);
    command.CheckImpression();
    EXPECT_EQ(fresh.Of<CVector>().size(), 3u);
    a->SetSelected(false);
    b->SetSelected(false);
}

} // namespace dental_check_test
