/*
 * Tests arrays along a NURBS curve: copies have to follow its points and tangents, and refused
 * calls must make none. Bend supplies the curve, and Fresh compares the global entity list with a
 * baseline and deletes whatever was added. Entities that a test owns must therefore be listed
 * before Fresh is constructed or be put into its baseline, or they would be counted and deleted
 * with the copies.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace VUZ;

namespace {

std::set<CRealEntity*> Listed()
{
    std::set<CRealEntity*> all;
    for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        all.insert(p->GetPtr());
    return all;
}

// The entities listed since construction, in list order; deleted at the end.
struct Fresh {
    std::set<CRealEntity*> before = Listed();
    std::vector<CRealEntity*> made;
    // Rebuilds made and the result on each call, so it can be repeated after every step of a test.
    // An entity of another kind appears as a null pointer, which keeps the count equal to the
    // number of new entities.
    std::vector<CVector*> Vectors()
    {
        made.clear();
        std::vector<CVector*> v;
        for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
            if (!before.count(p->GetPtr())) {
                made.push_back(p->GetPtr());
                v.push_back(dynamic_cast<CVector*>(p->GetPtr()));
            }
        return v;
    }
    ~Fresh()
    {
        // Refreshes made first, so that entities added after the last call to Vectors are deleted
        // too. Deletion runs over the collected pointers and not over the list, which may change
        // while entities go.
        Vectors();
        for (CRealEntity* e : made)
            delete e;
    }
};

// Planar cubic bend from (0,0,0) heading +x to (7,7,0) heading +y.
void Bend(CNURBS_Curve& c)
{
    // Five control points of order 4 need 5 + 4 = 9 knots. The fourfold end knots make the curve
    // start and end exactly in its first and last control points, and its parameter runs from 0 to
    // 2.
    const std::vector<double> knots = {0, 0, 0, 0, 1, 2, 2, 2, 2};
    const std::vector<CCtrlPoint> pts = {{0, 0, 0, 1}, {3, 0, 0, 1}, {6, 1, 0, 1}, {7, 4, 0, 1}, {7, 7, 0, 1}};
    c.CheckSpace(static_cast<unsigned>(pts.size()), 4u);
    for (int i = 0; i < static_cast<int>(knots.size()); ++i)
        c.set_Knots(i, knots[static_cast<std::size_t>(i)]);
    for (int i = 0; i < static_cast<int>(pts.size()); ++i)
        c.set_CtrlPts(i, pts[static_cast<std::size_t>(i)]);
}

void ExpectNear(const CPoint3d& a, CPoint3f b, double tol, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

} // namespace

TEST(TransformCurveArray, CopiesFollowTheCurveToItsEnd)
{
    CTransform t;
    CNURBS_Curve curve(nullptr);
    Bend(curve);
    struct Case {
        int n;
    };
    for (const Case k : {Case{2}, Case{3}, Case{5}}) {
        // A vector at the start along the start tangent rides along as the curve's tangent.
        CVector v(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0);
        CRealEntity* ents[] = {&v};
        Fresh fresh;
        t.ArrayAlongCurve(&curve, ents, 1, k.n);
        const std::vector<CVector*> made = fresh.Vectors();
        // The given vector counts as the first instance, so there is one copy fewer than n.
        ASSERT_EQ(static_cast<int>(made.size()), k.n - 1);
        for (int i = 0; i < k.n - 1; ++i) {
            const std::string what = std::to_string(k.n) + "/" + std::to_string(i);
            ASSERT_NE(made[i], nullptr) << what;
            EXPECT_EQ(made[i]->LockedBy(), nullptr) << what;
            // The range 0 to 2 is cut into n - 1 equal parts and the start is left to the given
            // vector: n = 5 gives u = 0.5, 1, 1.5 and 2.
            const double u = 2.0 * (i + 1) / (k.n - 1);
            ExpectNear(made[i]->GetOrigin(), curve.Analyse.ComputePoint(u), 1e-4, what);
            ExpectNear(made[i]->GetDirection(), curve.Analyse.ComputeTangent(u).GetNormalised(), 1e-3, what);
        }
        // Unlike in the polar array, the given vector stays where it was.
        EXPECT_EQ(v.GetOrigin(), CPoint3d(0, 0, 0));
        EXPECT_EQ(v.GetDirection(), CPoint3d(1, 0, 0));
    }
    // n = 2: the one copy lies at the curve's end, heading +y.
    CVector v(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0);
    CRealEntity* ents[] = {&v};
    Fresh fresh;
    t.ArrayAlongCurve(&curve, ents, 1, 2);
    const std::vector<CVector*> made = fresh.Vectors();
    ASSERT_EQ(made.size(), 1u);
    ExpectNear(made[0]->GetOrigin(), CPoint3f(7, 7, 0), 1e-4, "end");
    ExpectNear(made[0]->GetDirection(), CPoint3f(0, 1, 0), 1e-3, "end");
}

TEST(TransformCurveArray, RefusalsMakeNoCopy)
{
    CTransform t;
    CNURBS_Curve curve(nullptr);
    Bend(curve);
    CVector v(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0);
    CRealEntity* ents[] = {&v};
    CRealEntity* holes[] = {&v, nullptr};
    // Has no knots or control points set, so it is refused by Validate before its parameter range
    // is read.
    CNURBS_Curve empty(nullptr);
    Fresh fresh;
    struct Case {
        const char* what;
        std::function<void()> call;
        EZPKExceptionReason reason;
        const char* param;
    };
    // The parameter num_increments in the first case shows that the count is refused by the sweep
    // computation and not by ArrayAlongCurve itself. The null checks name the array's own
    // parameters.
    const Case cases[] = {
        {"n = 0", [&] { t.ArrayAlongCurve(&curve, ents, 1, 0); }, ZPK_PARAMETER_OUT_OF_RANGE, "num_increments"},
        {"no curve", [&] { t.ArrayAlongCurve(nullptr, ents, 1, 3); }, ZPK_NULL_PARAMETER, "pCurve"},
        {"null entity", [&] { t.ArrayAlongCurve(&curve, holes, 2, 3); }, ZPK_NULL_PARAMETER, "pEntities"},
        {"no array", [&] { t.ArrayAlongCurve(&curve, nullptr, 1, 3); }, ZPK_NULL_PARAMETER, "pEntities"},
        {"invalid curve", [&] { t.ArrayAlongCurve(&empty, ents, 1, 3); }, ZPK_GEOMETRY_UNHANDLED, "<none>"},
    };
    for (const Case& k : cases) {
        const vuz_test::Thrown thrown = vuz_test::Catch(k.call);
        EXPECT_TRUE(thrown.thrown) << k.what;
        EXPECT_EQ(thrown.reason, k.reason) << k.what;
        // For the invalid curve the reason alone is checked.
        if (std::string(k.param) != "<none>") {
            EXPECT_EQ(thrown.Param(), k.param) << k.what;
        }
        EXPECT_TRUE(fresh.Vectors().empty()) << k.what;
    }
    // One instance is the given entity itself, so this call succeeds without making anything.
    t.ArrayAlongCurve(&curve, ents, 1, 1);
    EXPECT_TRUE(fresh.Vectors().empty());
    EXPECT_EQ(v.GetOrigin(), CPoint3d(0, 0, 0));
}

TEST(TransformCurveArray, UncopyableEntityIsLeftAloneOthersGoOn)
{
    CTransform t;
    CNURBS_Curve curve(nullptr);
    Bend(curve);
    CLineSet* lines = new CLineSet();
    lines->CheckSpace(1);
    lines->set_Lines(0, CLineSegment3f(CPoint3f(1, 0, 0), CPoint3f(3, 0, 0)));
    const CPoint3f centre = lines->GetCenMass();
    CVector v(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 1.0);
    CRealEntity* ents[] = {lines, &v};
    {
        Fresh fresh;
        // Keeps the line set out of the count and out of the deletions by Fresh; the test deletes
        // it at the end.
        fresh.before.insert(lines);
        vuz_test::OutputCapture out;
        t.ArrayAlongCurve(&curve, ents, 2, 4);
        const std::vector<CVector*> made = fresh.Vectors();
        ASSERT_EQ(made.size(), 3u);
        // A null here would mean that something other than a vector had been made.
        for (CVector* c : made)
            EXPECT_NE(c, nullptr);
        // Three matrices are applied in turn, yet the line set is reported once.
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], std::string("Entity cannot be copied: ") + lines->GetName().GetString());
    }
    EXPECT_EQ(lines->GetCenMass(), centre);
    delete lines;
}
