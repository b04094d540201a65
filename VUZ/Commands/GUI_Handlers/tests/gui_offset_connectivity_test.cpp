// The offset, connectivity and wave-front commands, run through their launchers in script mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/Offset2D_GUI.h"
#include "VUZ/Commands/GUI_Handlers/OffsetMultiple_GUI.h"
#include "VUZ/Commands/GUI_Handlers/RebuildConnectivity_GUI.h"
#include "VUZ/Commands/GUI_Handlers/TrisAndOffset_GUI.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Utils/VUZ_Ini.h"

namespace {

using VUZ::CPoint3d;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

constexpr double kOffsetPi = 3.14159265358979323846;

// A closed circle in z = height, counter-clockwise, the first point repeated at the end; a second
// section when asked.
CPointSet* OffsetCircle(double radius, float height = 0.0f, int n = 90, bool secondSection = false)
{
    CPointSet* p = new CPointSet();
    for (int i = 0; i <= n; ++i) {
        // The modulo gives the closing point (i = n) the angle 0 again, so it equals the first
        // point bit for bit; the sine of a rounded 2 pi would leave it slightly off. With n = 90
        // the set holds 91 points.
        const double t = 2.0 * kOffsetPi * (i % n) / n;
        p->Modify.AddPoint(
            CPoint3f(static_cast<float>(radius * std::cos(t)), static_cast<float>(radius * std::sin(t)), height),
            false);
    }
    // Passing true starts a new section, so this one point at the centre makes the set a
    // two-section one.
    if (secondSection)
        p->Modify.AddPoint(CPoint3f(0.0f, 0.0f, height), true);
    return p;
}

// A dome of scan points, radius 2 about the origin, z >= 0, about 0.1 apart.
CPointSet* OffsetDome()
{
    CPointSet* p = new CPointSet();
    const double radius = 2.0, step = 0.1;
    // 0.5 * pi * 2 / 0.1 = 31.4 is cut to 31, so the last ring stands at theta = 31 * 0.05 = 1.55,
    // just short of the equator: the lowest points have z of about 0.04, not 0.
    const int rings = static_cast<int>(0.5 * kOffsetPi * radius / step);
    for (int r = 0; r <= rings; ++r) {
        const double theta = r * step / radius;
        const double z = radius * std::cos(theta), rr = radius * std::sin(theta);
        // At the pole rr is 0 and the count rounds to 0; max keeps one point there. On the last
        // ring rr is almost 2 and the count is 126.
        const int n = std::max(1, static_cast<int>(std::lround(2.0 * kOffsetPi * rr / step)));
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * kOffsetPi * i / n;
            p->Modify.AddPoint(CPoint3f(static_cast<float>(rr * std::cos(a)), static_cast<float>(rr * std::sin(a)),
                                        static_cast<float>(z)),
                               false);
        }
    }
    return p;
}

std::vector<CPoint3f> OffsetPoints(const CPointSet& p)
{
    // Copies by value, so a list taken before a command still holds the old positions after it.
    std::vector<CPoint3f> out;
    for (int i = 0; i < p.GetNumPts(); ++i)
        out.push_back(p.get_Pts(i));
    return out;
}

bool HelpPrinted()
{
    const command_test::Lines t = command_test::CommandHarness::Texts();
    return std::find(t.begin(), t.end(), "Entity requirements and order:") != t.end();
}

class OffsetCommands : public extraction_test::ExtractionCommands<VUZ::COffset2D_GUI> {
protected:
    // The handler's class is a template parameter because the tests launch handlers of several
    // classes, not only the one the fixture is made for.
    template <class T>
    int Launch(void (T::*member)(), const std::vector<std::string>& args = {})
    {
        return h.LaunchScripted(member, args);
    }
    static const char* IniFile() { return VUZ::Info.GetAppIniFile(); }
    static std::string IniText(const char* key)
    {
        // An absent key reads as "missing", which differs from both defaults, so a key that was
        // never written fails the comparison.
        return VUZ::CIni::GetString(IniFile(), "TrisAndOffset", key, "missing").GetString();
    }
};

} // namespace

TEST_F(OffsetCommands, Offset2DGivesTheContourAtTheDistance)
{
    Input(OffsetCircle(2.0));
    EXPECT_EQ(Launch(&VUZ::COffset2D_GUI::Offset2D, {"0.5"}), 0);
    ASSERT_EQ(Results<CPointSet>().size(), 1u);
    const CPointSet& out = *Results<CPointSet>()[0];
    EXPECT_EQ(out.GetNumSec(), 1);
    ASSERT_GT(out.GetNumPts(), 20);
    // 2.0 + 0.5: the contour lies outside the profile. The profile's 90 chords dip only about
    // 0.001 inside their circle, far less than the tolerance.
    for (const CPoint3f& p : OffsetPoints(out))
        EXPECT_NEAR(std::hypot(p.x, p.y), 2.5, 0.05);
    ExpectAllReleased();
}

TEST_F(OffsetCommands, Offset2DInDirIgnoresTheVectorsOrigin)
{
    // The same profile offset twice, on vectors of one direction at two origins.
    CPointSet* profile = Input(OffsetCircle(2.0, 0.0f, 90));
    std::vector<std::vector<CPoint3f>> contours;
    for (const CPoint3d origin : {CPoint3d(0, 0, 0), CPoint3d(7, -3, 11)}) {
        VUZ::CVector* v = Input(new VUZ::CVector(origin, CPoint3d(0, 0, 1), 1.0));
        EXPECT_EQ(Launch(&VUZ::COffset2D_GUI::Offset2DInDir, {"0.5"}), 0);
        // Deselected so that the next round works on the profile and its own vector alone.
        v->SetSelected(false);
        std::vector<CPointSet*> made = Results<CPointSet>();
        ASSERT_EQ(made.size(), contours.size() + 1);
        // The contour is a point set too; left selected, it could be taken as a profile in the
        // next round.
        made.back()->SetSelected(false);
        contours.push_back(OffsetPoints(*made.back()));
    }
    ASSERT_FALSE(contours[0].empty());
    // Compared without a tolerance: the vector's origin may not enter the arithmetic even as a
    // rounding difference.
    EXPECT_EQ(contours[0], contours[1]);
    EXPECT_NE(profile, nullptr);
    ExpectAllReleased();
}

TEST_F(OffsetCommands, OffsetFailureKeepsTheNewSetAndReportsTheHandler)
{
    Input(new CPointSet()); // no points to offset
    Launch(&VUZ::COffset2D_GUI::Offset2D, {"0.5"});
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Offset2D"), std::string::npos) << h.Errors()[0];
    EXPECT_EQ(Results<CPointSet>().size(), 1u); // the new set stays, as made
    ExpectAllReleased();
}

TEST_F(OffsetCommands, OffsetMultipleWantsSingleSectionProfiles)
{
    CPointSet* outer = Input(OffsetCircle(5.0, 0.0f, 90, true));
    Input(OffsetCircle(2.0));
    const std::vector<CPoint3f> before = OffsetPoints(*outer);
    // No menu row binds it: a host makes the object and calls it.
    VUZ::COffsetMultiple_GUI handler;
    handler.OffsetMultiple();
    EXPECT_EQ(h.Warnings(), command_test::Lines{"Profile point set should be of single section"});
    // The refusal has to come before the profile is changed, so both its points and its two
    // sections are checked against the state before the call.
    EXPECT_EQ(OffsetPoints(*outer), before);
    EXPECT_EQ(outer->GetNumSec(), 2);
    EXPECT_TRUE(Results<CPointSet>().empty());
}

TEST_F(OffsetCommands, OffsetMultipleTimesOneRun)
{
    Input(OffsetCircle(5.0));
    Input(OffsetCircle(2.0));
    h.Launch<VUZ::COffsetMultiple_GUI>(&VUZ::COffsetMultiple_GUI::OffsetMultiple);
    EXPECT_TRUE(h.Warnings().empty());
    EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
    int timings = 0;
    // rfind with position 0 matches only at the start of the line, and the bool adds 1 for each
    // line that has the prefix.
    for (const std::string& line : h.Texts())
        timings += line.rfind("Time taken for intersection calculation = ", 0) == 0;
    EXPECT_EQ(timings, 1);
}

TEST_F(OffsetCommands, RebuildConnectivityJoinsEachMeshAndAsksOneRedraw)
{
    // Two triangles that share positions but not points, twice.
    std::vector<CTriangulation*> meshes;
    for (int m = 0; m < 2; ++m) {
        CTriangulation* t = Input(new CTriangulation());
        t->CheckSpace(6, 2);
        // Points 0 and 3 coincide, and so do 2 and 4, the two ends of the shared diagonal. Joining
        // them takes the six points down to four.
        const CPoint3f pts[6] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        for (int i = 0; i < 6; ++i)
            t->set_Pts(i, pts[i]);
        // Corners are pointers into the mesh's own point array: triangle 0 takes points 0 to 2,
        // triangle 1 takes points 3 to 5, so at first no point is shared.
        for (int k = 0; k < 2; ++k)
            for (int c = 0; c < 3; ++c)
                t->get_Tris()[k].set_pt(c, t->get_Pts() + 3 * k + c);
        meshes.push_back(t);
    }
    // The counter runs on across commands, so only its growth over this launch counts. Two meshes
    // must give one request, not one each.
    const int redraws = VUZ::Viewport.GetRedrawRequests();
    h.Launch<VUZ::CRebuildConnectivity_GUI>(&VUZ::CRebuildConnectivity_GUI::RebuildConnectivity);
    for (CTriangulation* t : meshes)
        EXPECT_EQ(t->GetNumPts(), 4);
    EXPECT_EQ(VUZ::Viewport.GetRedrawRequests() - redraws, 1);
}

TEST_F(OffsetCommands, WaveFrontReadsItsIniKeysAndKeepsAGoodResult)
{
    // A fresh ini gains both keys with their defaults; an edited limit rules the next run.
    const CPointSet* dome = Input(OffsetDome());
    // Measured from the points because the dome's last ring stops a little above z = 0.
    float lowest = 1e9f;
    for (const CPoint3f& p : OffsetPoints(*dome))
        lowest = std::min(lowest, p.z);
    // Both keys are set before the launch, so the run has to read them and may not put its
    // defaults over them; the end of the test reads them back.
    VUZ::CIni::SetString(IniFile(), "TrisAndOffset", "MaximumIterations", "0");
    VUZ::CIni::SetString(IniFile(), "TrisAndOffset", "TriangleSize", "0.15");
    EXPECT_EQ(Launch(&VUZ::CTrisAndOffset_GUI::TrisAndOffset, {"0.5"}), 0);
    ASSERT_EQ(Results<CTriangulation>().size(), 1u);
    CTriangulation& t = *Results<CTriangulation>()[0];
    EXPECT_EQ(t.GetNumTris(), 6); // no iteration: the first fan only
    EXPECT_EQ(t.GetRenderType(), VUZ::RENDER_SOLID);
    // Its open edges (the fan's rim) brought down to the points' lowest height.
    ASSERT_EQ(t.GetNumPts(), 7);
    int atLowest = 0;
    // Each match adds 1. The six rim points must match and the centre, the seventh, must not, so a
    // mesh flattened as a whole would fail.
    for (int i = 0; i < t.GetNumPts(); ++i)
        atLowest += std::fabs(t.get_Pts(i).z - lowest) < 1e-6f;
    EXPECT_EQ(atLowest, 6); // the centre keeps its height
    ExpectAllReleased();
    EXPECT_EQ(IniText("MaximumIterations"), "0");
    EXPECT_EQ(IniText("TriangleSize"), "0.15");
}

TEST_F(OffsetCommands, WaveFrontWritesItsDefaultsIntoAFreshIni)
{
    // A ball much smaller than the first fan touches one lone point only from straight below: no
    // fan, an empty result.
    CPointSet* lone = Input(new CPointSet());
    lone->Modify.AddPoint(CPoint3f(0.0f, 0.0f, 0.0f), false);
    // The launch still returns 0: an unsuccessful triangulation is told by the warning, not by the
    // return value.
    EXPECT_EQ(Launch(&VUZ::CTrisAndOffset_GUI::TrisAndOffset, {"0.01"}), 0);
    EXPECT_EQ(IniText("TriangleSize"), "0.15");
    // The ini is compared as text, so the default has to be written in this very form; 500000
    // would fail.
    EXPECT_EQ(IniText("MaximumIterations"), "5e5");
    ASSERT_FALSE(h.Warnings().empty());
    // Only the last warning is fixed, which leaves room for others from the triangulation before
    // it.
    EXPECT_EQ(h.Warnings().back(), "TrisAndOffset Triangulation unsuccessful");
    EXPECT_TRUE(Results<CTriangulation>().empty());
}

TEST_F(OffsetCommands, ThrowingWaveFrontLeavesNoMesh)
{
    Input(new CPointSet()); // no points: the triangulation throws
    // The exception does not pass the launcher: it ends up as one line in the error channel while
    // the return value stays 0.
    EXPECT_EQ(Launch(&VUZ::CTrisAndOffset_GUI::TrisAndOffset, {"0.5"}), 0);
    EXPECT_EQ(h.Errors().size(), 1u);
    EXPECT_TRUE(Results<CTriangulation>().empty());
}

TEST_F(OffsetCommands, BoundaryCurveFormWantsFourCurves)
{
    // One curve too few and one too many, so a check for "at least four" or "at most four" would
    // fail one of the rounds.
    for (int curves : {3, 5}) {
        SCOPED_TRACE(curves);
        command_test::CommandHarness::ClearModel();
        command_test::CommandHarness::ClearOutput();
        // The list names the entities of the model just cleared, so it is emptied along with it
        // before new sources are added.
        inputs.clear();
        Input(OffsetDome());
        for (int i = 0; i < curves; ++i)
            Input(new VUZ::CNURBS_Curve());
        // The selection is refused with 1 and the help text; the queued distance plays no part.
        EXPECT_EQ(Launch(&VUZ::CTrisAndOffset_GUI::TrisAndOffsetUsingBoundaryCurves, {"0.5"}), 1);
        EXPECT_TRUE(HelpPrinted());
        EXPECT_TRUE(Results<CTriangulation>().empty());
    }
}
