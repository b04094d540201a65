/*
 * Tests the polar, vector and rectangular arrays: where the copies land, what becomes of the given
 * entity, and that refused calls change nothing. Vectors serve as copyable entities and a line set
 * as one that cannot be copied. The tests take a NewEntities baseline before the call and compare
 * what Collect reports afterwards, so entities that a test needs for itself have to exist before
 * that baseline or be entered in it.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/expect_throw.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace VUZ;

namespace {

using vuz_test::AllEntities;
using vuz_test::NewEntities;

CVector* AsVector(CRealEntity* e) { return dynamic_cast<CVector*>(e); }

// atan2 gives -180 to 180, so negative angles are lifted by 360: a point at 240 degrees comes back
// as -120 and is returned as 240. The small margin leaves a rounding error just below zero alone,
// which would otherwise become nearly 360 and sort last.
double DegreesOf(const CPoint3d& p)
{
    double a = std::atan2(p.y, p.x) * 180.0 / std::acos(-1.0);
    return a < -1e-3 ? a + 360.0 : a;
}

CLineSet* OneLine(CPoint3f a, CPoint3f b)
{
    CLineSet* l = new CLineSet();
    l->CheckSpace(1);
    l->set_Lines(0, CLineSegment3f(a, b));
    return l;
}

// A polar array over a full turn of one vector (along x from start) about the z axis through
// axisOrigin; fresh sees only what the array made.
struct FullTurnArray {
    FullTurnArray(CPoint3d axisOrigin, CPoint3d start, int instances)
        : axis(axisOrigin, CPoint3d(0, 0, 1), 1.0), v(start, CPoint3d(1, 0, 0), 1.0)
    {
        t.ArrayPolar(&axis, ents, 1, instances, static_cast<float>(2 * std::acos(-1.0)));
    }
    // Members are constructed in this order, so fresh has to stay last: axis and v then exist
    // before its baseline is taken and do not count as made by the array. The constructor body
    // runs the array after that.
    CTransform t;
    const CVector axis;
    CVector v;
    CRealEntity* ents[1] = {&v};
    NewEntities fresh;
};

} // namespace

TEST(TransformArrays, PolarSpacesInstancesAndEndsWithTheGiven)
{
    FullTurnArray array(CPoint3d(0, 0, 0), CPoint3d(2, 0, 0), 6);
    CTransform& t = array.t;
    const CVector& axis = array.axis;
    CVector& v = array.v;
    NewEntities& fresh = array.fresh;
    std::vector<CRealEntity*>& made = fresh.Collect();
    ASSERT_EQ(made.size(), 5u);
    std::vector<double> angles;
    for (CRealEntity* e : made) {
        ASSERT_NE(AsVector(e), nullptr);
        EXPECT_EQ(e->LockedBy(), nullptr);
        angles.push_back(DegreesOf(AsVector(e)->GetOrigin()));
        EXPECT_NEAR(AsVector(e)->GetOrigin().z, 0.0, 1e-5);
    }
    // Sorting makes the check independent of the order in which the copies are listed.
    std::sort(angles.begin(), angles.end());
    for (size_t k = 0; k < angles.size(); ++k)
        EXPECT_NEAR(angles[k], 60.0 * k, 1e-3);
    // The given vector has made five steps of 60 degrees; its distance of 2 from the axis must
    // survive them.
    EXPECT_NEAR(DegreesOf(v.GetOrigin()), 300.0, 1e-3);
    EXPECT_NEAR(std::hypot(v.GetOrigin().x, v.GetOrigin().y), 2.0, 1e-5);

    // One instance: nothing moves, nothing is made.
    const CPoint3d before = v.GetOrigin();
    t.ArrayPolar(&axis, array.ents, 1, 1, 1.0f);
    EXPECT_EQ(fresh.Collect().size(), 5u);
    EXPECT_EQ(v.GetOrigin().x, before.x);
}

TEST(TransformArrays, PolarTurnsAboutAnOffsetAxis)
{
    FullTurnArray array(CPoint3d(1, 1, 0), CPoint3d(2, 1, 0), 4);
    ASSERT_EQ(array.fresh.Collect().size(), 3u);
    // Three quarter turns about (1, 1): (2, 1) -> (1, 0).
    EXPECT_NEAR(array.v.GetOrigin().x, 1.0, 1e-5);
    // y is the telling coordinate: three quarter turns about the origin instead would take (2, 1)
    // to (1, -2), with the same x.
    EXPECT_NEAR(array.v.GetOrigin().y, 0.0, 1e-5);
}

TEST(TransformArrays, AlongVectorSpacesCopiesEvenly)
{
    CTransform t;
    // The origin (5, 5, 5) must have no effect, as the array uses the direction and length alone.
    const CVector along(CPoint3d(5, 5, 5), CPoint3d(0, 0, 1), 4.0);
    // n counts the given entity too, so n - 1 copies are expected: n = 5 over a length of 4 puts
    // them at 1, 2, 3 and 4. With n of 1 or 0 nothing is made and nothing is thrown.
    const struct {
        int n;
        std::vector<double> z;
    } cases[] = {{2, {4.0}}, {3, {2.0, 4.0}}, {5, {1.0, 2.0, 3.0, 4.0}}, {1, {}}, {0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        CVector v(CPoint3d(1, 0, 0), CPoint3d(1, 0, 0), 1.0);
        CRealEntity* ents[] = {&v};
        NewEntities fresh;
        t.ArrayAlongVector(&along, ents, 1, c.n);
        std::vector<CRealEntity*>& made = fresh.Collect();
        ASSERT_EQ(made.size(), c.z.size());
        for (size_t k = 0; k < made.size(); ++k) {
            EXPECT_EQ(made[k]->LockedBy(), nullptr);
            EXPECT_NEAR(AsVector(made[k])->GetOrigin().x, 1.0, 1e-6);
            EXPECT_NEAR(AsVector(made[k])->GetOrigin().z, c.z[k], 1e-5);
        }
        EXPECT_EQ(v.GetOrigin().z, 0.0);
    }
}

TEST(TransformArrays, NullPointersChangeNothing)
{
    CTransform t;
    const CVector axis(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 1.0);
    CVector v(CPoint3d(2, 0, 0), CPoint3d(1, 0, 0), 1.0);
    CRealEntity* good[] = {&v};
    // The valid entity comes first, so an array that checked its entries while copying would
    // already have made a copy or moved v when it met the null.
    CRealEntity* withNull[] = {&v, nullptr};
    NewEntities fresh;
    const struct {
        const char* what;
        std::function<void()> call;
        const char* param;
    } cases[] = {
        {"polar axis", [&] { t.ArrayPolar(nullptr, good, 1, 3, 1.0f); }, "pAxis"},
        {"polar array", [&] { t.ArrayPolar(&axis, nullptr, 1, 3, 1.0f); }, "pEntities"},
        {"polar element", [&] { t.ArrayPolar(&axis, withNull, 2, 3, 1.0f); }, "pEntities"},
        {"vector", [&] { t.ArrayAlongVector(nullptr, good, 1, 3); }, "pVector"},
        {"vector array", [&] { t.ArrayAlongVector(&axis, nullptr, 1, 3); }, "pEntities"},
        {"vector element", [&] { t.ArrayAlongVector(&axis, withNull, 2, 3); }, "pEntities"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const vuz_test::Thrown thrown = vuz_test::Catch(c.call);
        EXPECT_TRUE(thrown.thrown);
        EXPECT_EQ(thrown.reason, ZPK_NULL_PARAMETER);
        EXPECT_EQ(thrown.Param(), c.param);
        EXPECT_TRUE(thrown.Says("Null Pointer"));
        EXPECT_TRUE(fresh.Collect().empty());
        EXPECT_EQ(v.GetOrigin().x, 2.0);
        EXPECT_EQ(v.GetOrigin().y, 0.0);
    }
}

TEST(TransformArrays, UncopyableEntityIsLeftAloneOthersGoOn)
{
    CTransform t;
    const CVector axis(CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), 1.0);
    CLineSet* lines = OneLine(CPoint3f(1, 0, 0), CPoint3f(3, 0, 0));
    const CPoint3f centre = lines->GetCenMass();
    CVector v(CPoint3d(2, 0, 0), CPoint3d(1, 0, 0), 1.0);
    CRealEntity* ents[] = {lines, &v};
    const std::string name = lines->GetName().GetString();
    {
        NewEntities fresh;
        fresh.before.insert(lines);
        vuz_test::OutputCapture out;
        t.ArrayPolar(&axis, ents, 2, 4, static_cast<float>(2 * std::acos(-1.0)));
        // Four instances give three copies of v and none of the line set. One warning for three
        // rounds shows that the failure is remembered between them.
        EXPECT_EQ(fresh.Collect().size(), 3u);
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], "Entity cannot be copied: " + name);
        // A new call starts with cleared flags, so the line set is warned about again. Three
        // instances add two copies of v, making five in all.
        t.ArrayAlongVector(&axis, ents, 2, 3);
        EXPECT_EQ(fresh.Collect().size(), 5u);
        EXPECT_EQ(out.warnings.size(), 2u);
    }
    // The polar array turned v by three steps of 90 degrees, and the vector array left it there.
    EXPECT_NEAR(DegreesOf(v.GetOrigin()), 270.0, 1e-3);
    const CPoint3f after = lines->GetCenMass();
    // Exact comparison is right here, because no matrix may have been applied to the line set at
    // all.
    EXPECT_EQ(after.x, centre.x);
    EXPECT_EQ(after.y, centre.y);
    EXPECT_EQ(after.z, centre.z);
    delete lines;
}

TEST(TransformArrays, RectangularGridReplacesTheSelection)
{
    CTransform t;
    // On the heap because ArrayRectangular deletes the entities it replaces.
    CVector* v = new CVector(CPoint3d(1, 1, 0), CPoint3d(1, 0, 0), 1.0);
    v->Unlock();
    v->SetSelected(true);
    NewEntities fresh;
    // With v taken out of the baseline it would be reported as a seventh entity if it had
    // survived.
    fresh.before.erase(v);
    t.ArrayRectangular(CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), 3, 2, 2.0f, 5.0f);
    std::vector<CRealEntity*>& made = fresh.Collect();
    ASSERT_EQ(made.size(), 6u); // the entity itself is gone from the lists
    EXPECT_EQ(std::find(made.begin(), made.end(), static_cast<CRealEntity*>(v)), made.end());
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(made[k]->LockedBy(), nullptr);
        // The copies are expected in the order they were made, row by row: k = 4 is column 1 of
        // row 1 and lies at (1 + 2, 1 + 5) = (3, 6).
        EXPECT_NEAR(AsVector(made[k])->GetOrigin().x, 1.0 + 2.0 * (k % 3), 1e-5);
        EXPECT_NEAR(AsVector(made[k])->GetOrigin().y, 1.0 + 5.0 * (k / 3), 1e-5);
    }
}

TEST(TransformArrays, RectangularRefusesBadCountsAndKeepsUncopyables)
{
    CTransform t;
    CVector* v = new CVector(CPoint3d(1, 1, 0), CPoint3d(1, 0, 0), 1.0);
    v->Unlock();
    v->SetSelected(true);
    const struct {
        int c1, c2;
        const char* param;
    } bad[] = {{0, 2, "count1"}, {-1, 2, "count1"}, {3, 0, "count2"}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.param);
        NewEntities fresh;
        const vuz_test::Thrown thrown = vuz_test::Catch(
            [&] { t.ArrayRectangular(CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), c.c1, c.c2, 1, 1); });
        EXPECT_EQ(thrown.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(thrown.Param(), c.param);
        EXPECT_TRUE(thrown.Says("Parameter out of range"));
        EXPECT_TRUE(fresh.Collect().empty());
        // The counts are checked before the selection is taken, so v must still be listed and
        // unlocked after the exception.
        EXPECT_TRUE(AllEntities().count(v));
        EXPECT_EQ(v->LockedBy(), nullptr);
    }
    // The refused calls did not consume v, so the test has to remove it itself, also to keep it
    // out of the selection used below.
    v->SetSelected(false);
    delete v;

    CLineSet* lines = OneLine(CPoint3f(1, 0, 0), CPoint3f(3, 0, 0));
    lines->Unlock();
    lines->SetSelected(true);
    const CPoint3f centre = lines->GetCenMass();
    {
        NewEntities fresh;
        vuz_test::OutputCapture out;
        t.ArrayRectangular(CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), 2, 2, 1, 1);
        EXPECT_TRUE(fresh.Collect().empty());
        // A 2 by 2 grid has four cells, but the first failed copy ends the rows as well as the
        // columns, so one warning is expected.
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], std::string("Entity cannot be copied: ") + lines->GetName().GetString());
    }
    ASSERT_TRUE(AllEntities().count(lines));
    EXPECT_EQ(lines->LockedBy(), nullptr);
    EXPECT_EQ(lines->GetCenMass().x, centre.x);
    EXPECT_EQ(lines->GetCenMass().y, centre.y);
    delete lines;
}
