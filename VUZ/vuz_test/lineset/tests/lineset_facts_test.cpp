// The facts behind the line-set tests' reference digests: what each checked line set or point set
// holds, ending with its digest against the constant the test holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"
#include "VUZ/vuz_test/lineset/LineSet_References.h"
#include "VUZ/vuz_test/tests/transformation_facts.h"

namespace lineset_facts {
namespace {

namespace refs = vuz_refs::lineset;
using VUZ::CLineSet;
using VUZ::CPoint3f;

std::unique_ptr<CLineSet> WorkingLines()
{
    return std::make_unique<CLineSet>(static_cast<VUZ::CParallelLinkListHeader<CLineSet>*>(nullptr));
}

std::unique_ptr<VUZ::CPointSet> WorkingPoints()
{
    return std::unique_ptr<VUZ::CPointSet>(
        new VUZ::CPointSet(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr)));
}

std::string Digest(const CLineSet& l)
{
    return l.Debug.GetCRC().ToString().GetString();
}

std::string Digest(const VUZ::CPointSet& p)
{
    return p.Debug.GetCRC().ToString().GetString();
}

std::unique_ptr<CLineSet> AddedLines(int n)
{
    auto lines = WorkingLines();
    CTestingSupport::AddLines(lines.get(), n);
    return lines;
}

std::unique_ptr<CLineSet> Pattern()
{
    auto lines = WorkingLines();
    CTestingSupport::LineSet_CreatePattern(lines.get());
    return lines;
}

std::unique_ptr<CLineSet> CopyOf(const CLineSet& l)
{
    auto copy = WorkingLines();
    copy->Copy(l);
    return copy;
}

// Line i of AddLines: (i, 0, 0) to (i + 10, 10, 10).
void ExpectAddedLines(const CLineSet& l, int n, int from)
{
    ASSERT_EQ(l.GetNumLines(), n);
    for (int i = from; i < n; ++i) {
        const float f = static_cast<float>(i);
        EXPECT_EQ(l.get_Lines(i).start, CPoint3f(f, 0, 0)) << i;
        EXPECT_EQ(l.get_Lines(i).end, CPoint3f(f + 10, 10, 10)) << i;
        EXPECT_EQ(l.get_Normals(i), CPoint3f(0, 0, 0)) << i;
    }
}

// Every end point of both sets, in line order.
std::vector<CPoint3f> Ends(const CLineSet& l)
{
    std::vector<CPoint3f> ends;
    for (int i = 0; i < l.GetNumLines(); ++i) {
        ends.push_back(l.get_Lines(i).start);
        ends.push_back(l.get_Lines(i).end);
    }
    return ends;
}

} // namespace
} // namespace lineset_facts

TEST(LineSetFacts, AddedLinesWithTheFirstReplaced)
{
    using namespace lineset_facts;
    auto lines = WorkingLines();
    for (int i = 0; i <= 10; ++i)
        lines->Modify.AddLine(CPoint3f(float(i), 0, 0), CPoint3f(float(i) + 10, 10, 10));
    lines->Modify.SetLine(0, CPoint3f(0, 0.5f, 0), CPoint3f(10, 10.5f, 10));
    ExpectAddedLines(*lines, 11, 1);
    EXPECT_EQ(lines->get_Lines(0).start, CPoint3f(0, 0.5f, 0));
    EXPECT_EQ(lines->get_Lines(0).end, CPoint3f(10, 10.5f, 10));
    EXPECT_EQ(Digest(*lines), refs::kAddLine_000);
}

TEST(LineSetFacts, BoundingBoxGivesItsTwelveEdges)
{
    using namespace lineset_facts;
    auto lines = WorkingLines();
    const CPoint3f q(5, 10, 1);
    lines->Modify.AddLinesFromBoundingBox(CPoint3f::Origin(), q);
    ASSERT_EQ(lines->GetNumLines(), 12);
    // Each edge joins two corners that differ in exactly one coordinate; no edge twice.
    auto corner = [&q](const CPoint3f& p) {
        int bits = 0;
        const float c[3] = {p.x, p.y, p.z}, hi[3] = {q.x, q.y, q.z};
        for (int a = 0; a < 3; ++a) {
            if (c[a] == hi[a])
                bits |= 1 << a;
            else if (c[a] != 0.0f)
                return -1;
        }
        return bits;
    };
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i < 12; ++i) {
        const int a = corner(lines->get_Lines(i).start), b = corner(lines->get_Lines(i).end);
        ASSERT_GE(a, 0) << i;
        ASSERT_GE(b, 0) << i;
        const int d = a ^ b;
        EXPECT_TRUE(d == 1 || d == 2 || d == 4) << i;
        edges.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(std::unique(edges.begin(), edges.end()), edges.end());
    EXPECT_EQ(Digest(*lines), refs::kAddLinesFromBoundingBox_000);
}

TEST(LineSetFacts, CopyKeepsTheLinesOfBeforeTheTranslation)
{
    using namespace lineset_facts;
    auto original = AddedLines(11);
    auto copy = CopyOf(*original);
    original->Modify.Translate(-15.0, 0.0, 0.0);
    EXPECT_EQ(original->get_Lines(3).start, CPoint3f(-12, 0, 0));
    ExpectAddedLines(*copy, 11, 0);
    EXPECT_EQ(Digest(*copy), Digest(*AddedLines(11)));
    EXPECT_EQ(Digest(*copy), refs::kAddLines11);
}

TEST(LineSetFacts, EndAndMidPointsAsOneSection)
{
    using namespace lineset_facts;
    auto lines = AddedLines(11);
    auto ends = WorkingPoints();
    lines->Extract.PointSet(ends.get());
    ASSERT_EQ(ends->GetNumSec(), 1);
    ASSERT_EQ(ends->GetNumPts(), 12);
    EXPECT_EQ(ends->get_Pts(0), CPoint3f(0, 0, 0));
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(ends->get_Pts(i + 1), CPoint3f(float(i) + 10, 10, 10)) << i;
    EXPECT_EQ(Digest(*ends), refs::kCreatePointSet_000);

    auto mid = WorkingPoints();
    lines->Extract.PointSet_MidPoint(mid.get());
    ASSERT_EQ(mid->GetNumSec(), 1);
    ASSERT_EQ(mid->GetNumPts(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(mid->get_Pts(i), CPoint3f(float(i) + 5, 5, 5)) << i;
    EXPECT_EQ(Digest(*mid), refs::kCreatePointSet_MidPoint_000);
}

TEST(LineSetFacts, EveryEvenLineGreenAndTheGeometryUnchanged)
{
    using namespace lineset_facts;
    auto lines = AddedLines(20);
    for (int i = 0; i < 20; i += 2)
        lines->Modify.SetColour(i, 0.0f, 1.0f, 0.0f);
    for (int i = 0; i < 20; ++i) {
        const VUZ::CZPK_Colour& c = lines->get_Lines(i).colour;
        const float r = i % 2 ? 1.0f : 0.0f;
        EXPECT_EQ(c.get_r(), r) << i;
        EXPECT_EQ(c.get_g(), 1.0f) << i;
        EXPECT_EQ(c.get_b(), r) << i;
    }
    ExpectAddedLines(*lines, 20, 0);
    EXPECT_EQ(Digest(*lines), Digest(*AddedLines(20)));
    EXPECT_EQ(Digest(*lines), refs::kAddLines20);
}

TEST(LineSetFacts, ProjectionsZeroOneCoordinateOfTheCopy)
{
    using namespace lineset_facts;
    auto pattern = Pattern();
    const std::vector<CPoint3f> before = Ends(*pattern);
    ASSERT_FALSE(before.empty());
    const struct {
        void (VUZ::CLineSet_Modify::*project)() const;
        int zeroed;
        const char* constant;
    } cases[] = {{&VUZ::CLineSet_Modify::ProjectToPlaneXY, 2, refs::kProjectToPlaneXY_000},
                 {&VUZ::CLineSet_Modify::ProjectToPlaneYZ, 0, refs::kProjectToPlaneYZ_000},
                 {&VUZ::CLineSet_Modify::ProjectToPlaneZX, 1, refs::kProjectToPlaneZX_000}};
    for (const auto& c : cases) {
        auto copy = CopyOf(*pattern);
        (copy->Modify.*c.project)();
        const std::vector<CPoint3f> after = Ends(*copy);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            CPoint3f expected = before[i];
            (c.zeroed == 0 ? expected.x : c.zeroed == 1 ? expected.y : expected.z) = 0.0f;
            ASSERT_EQ(after[i], expected) << c.zeroed << " " << i;
        }
        EXPECT_EQ(Ends(*pattern), before);
        EXPECT_EQ(Digest(*copy), c.constant) << c.zeroed;
    }
}

TEST(LineSetFacts, ProjectionOntoThePlaneBesideTheCentre)
{
    using namespace lineset_facts;
    auto pattern = Pattern();
    const CPoint3f c = pattern->GetCenMass();
    const float px = static_cast<float>(c.x + 3.0);
    const VUZ::CPlane3f plane(CPoint3f(px, c.y, c.z), CPoint3f(-1, 0, 0));
    auto projection = CopyOf(*pattern);
    projection->Modify.ProjectToPlane(plane);
    const std::vector<CPoint3f> before = Ends(*pattern), after = Ends(*projection);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].x, px, 1e-5) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-5) << i;
        EXPECT_NEAR(after[i].z, before[i].z, 1e-5) << i;
    }
    EXPECT_EQ(Digest(*projection), refs::kProjectToPlane_000);
}

TEST(LineSetFacts, ClampsHoldThePatternInTheBox)
{
    using namespace lineset_facts;
    auto pattern = Pattern();
    auto forced = CopyOf(*pattern);
    vuz_linesettest::ForceIntoTheBox(forced->Modify);
    const std::vector<CPoint3f> before = Ends(*pattern), after = Ends(*forced);
    ASSERT_EQ(after.size(), before.size());
    auto clamp = [](float v) { return std::min(2.0f, std::max(-2.0f, v)); };
    bool clamped = false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], CPoint3f(clamp(before[i].x), clamp(before[i].y), clamp(before[i].z))) << i;
        clamped |= !(after[i] == before[i]);
    }
    EXPECT_TRUE(clamped);
    EXPECT_EQ(Digest(*forced), refs::kForceMinMax_000);
}

namespace lineset_facts {
namespace {

struct LineSetKind {
    using Entity = CLineSet;
    static std::vector<CPoint3f> Points(const CLineSet& l) { return Ends(l); }
    static std::unique_ptr<CLineSet> CopyOf(const CLineSet& l) { return lineset_facts::CopyOf(l); }
    static std::string Digest(const CLineSet& l) { return lineset_facts::Digest(l); }
};

} // namespace
} // namespace lineset_facts

TEST(LineSetFacts, TransformedCopiesAreTheLinesMovedByTheirMatrix)
{
    using namespace lineset_facts;
    transformation_facts::ExpectTransformedCopies<LineSetKind>(*AddedLines(11), refs::kTransformations);
}
