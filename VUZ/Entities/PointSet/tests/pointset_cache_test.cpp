/*
 * Checks the values a point set derives from its points and keeps: extent, centre, error
 * statistics and the last registered curve. The tests read a value, edit the set and read again,
 * which shows what an edit discards: a changed point clears everything, a changed error only the
 * statistics. The remaining tests check that reset, copy and transform leave these values in step
 * with the points.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>

using namespace VUZ;
using entity_test::Catch;

namespace {

// The set is in no list and the caller owns it, so each test ends by deleting it.
CPointSet* Unlisted() { return new CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)); }

TEST(PointSetCache, ExtentAndCentre)
{
    const CPoint3f pts[] = {{1, 2, 3}, {-1, 5, 0}, {4, -2, 1}};
    CPointSet ps(3, pts);
    EXPECT_EQ(ps.GetMin(), CPoint3f(-1, -2, 0));
    EXPECT_EQ(ps.GetMax(), CPoint3f(4, 5, 3));
    // The centre is the mean of the points and not the middle of the box: x is (1 - 1 + 4) / 3 =
    // 4/3, while the box middle would be 1.5.
    EXPECT_EQ(ps.GetCenMass(), CPoint3f(4.0f / 3.0f, 5.0f / 3.0f, 4.0f / 3.0f));
    ps.Unlock();

    CPointSet* none = Unlisted();
    // A set without sections reports zeros, unlike the set below, which has a section but no
    // points.
    EXPECT_EQ(none->GetMin(), CPoint3f(0, 0, 0));
    EXPECT_EQ(none->GetMax(), CPoint3f(0, 0, 0));
    delete none;
    CPointSet* empty = Unlisted();
    empty->CheckSpace(1, 0, 0);
    // Sections without points: nothing is written, the marker stays.
    EXPECT_TRUE(CCache_Base::IsMarker(empty->GetMin()));
    EXPECT_TRUE(CCache_Base::IsMarker(empty->GetMax()));
    delete empty;
}

TEST(PointSetCache, ErrorStatistics)
{
    CPointSet* ps = Unlisted();
    EXPECT_EQ(ps->GetErrorStats(), nullptr);
    ps->CheckSpace(1, 3, PTS_DATA_ERR);
    // The sum is 2 and the squares add up to 14, so the mean is 2/3 and the mean square 14/3. The
    // deviation divides by n: 14/3 - 4/9 = 38/9 under the root. The absolute values add up to 6,
    // mean 2.
    const double errors[] = {1, -2, 3};
    for (int i = 0; i < 3; ++i) {
        ps->set_Err(i, errors[i]);
        ps->set_Pts(i, CPoint3f(static_cast<float>(i), 0, 0));
    }
    entity_test::OutputCapture out;
    CErrorStats* stats = ps->GetErrorStats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->GetMinError(), -2.0);
    EXPECT_EQ(stats->GetMaxError(), 3.0);
    EXPECT_DOUBLE_EQ(stats->GetMeanError(), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(stats->GetMeanSqError(), 14.0 / 3.0);
    EXPECT_DOUBLE_EQ(stats->GetAbsMeanError(), 2.0);
    EXPECT_DOUBLE_EQ(stats->GetStDevError(), std::sqrt(38.0 / 9.0));
    const std::size_t shown = out.shown.size();
    EXPECT_EQ(shown, 5u);
    // The same object and no further output show that the second call did not calculate again.
    EXPECT_EQ(ps->GetErrorStats(), stats);
    EXPECT_EQ(out.shown.size(), shown);

    // An error change clears the statistics only: a point moved unnoticed keeps the old box.
    EXPECT_EQ(ps->GetMax(), CPoint3f(2, 0, 0));
    {
        // While halt lives, the edit does not clear the kept values, so the box goes stale on
        // purpose. The inner scope ends the halt before the edits that must be noticed.
        CHaltUpdate halt;
        ps->get_Pts(2).set_x(50.0f);
    }
    ps->set_Err(0, 10.0);
    EXPECT_EQ(ps->GetMax(), CPoint3f(2, 0, 0));
    EXPECT_EQ(ps->GetErrorStats()->GetMaxError(), 10.0);
    // A point change clears everything.
    ps->get_Pts(0).set_x(-1.0f);
    // The x = 50 written during the halt appears only now, once the box is calculated afresh.
    EXPECT_EQ(ps->GetMax(), CPoint3f(50, 0, 0));

    // Velocities stand in for missing errors.
    CPointSet* vel = Unlisted();
    vel->CheckSpace(1, 2, PTS_DATA_VEL);
    vel->set_Vel(0, 4.0);
    vel->set_Vel(1, 6.0);
    EXPECT_EQ(vel->GetErrorStats()->GetMeanError(), 5.0);
    delete vel;
    delete ps;
}

TEST(PointSetCache, LastRegisteredCurve)
{
    CPointSet* ps = Unlisted();
    ps->CheckSpace(1, 2, PTS_DATA_ERR);
    CNURBS_Curve curve(nullptr);
    EXPECT_FALSE(ps->Cache.IsLastRegisteredCurve(&curve));
    ps->Cache.SetLastRegisteredCurve(&curve);
    EXPECT_TRUE(ps->Cache.IsLastRegisteredCurve(&curve));
    ps->set_Err(0, 1.0); // errors do not touch the registration
    EXPECT_TRUE(ps->Cache.IsLastRegisteredCurve(&curve));
    ps->get_Pts(1).set_z(2.0f);
    EXPECT_FALSE(ps->Cache.IsLastRegisteredCurve(&curve));

    // A new curve built where a deleted one lived is another curve.
    alignas(CNURBS_Curve) unsigned char storage[sizeof(CNURBS_Curve)];
    // Placement new puts both curves at one address, so comparing pointers alone would take the
    // second for the first. The storage is a local array, hence the explicit destructor calls.
    CNURBS_Curve* first = new (storage) CNURBS_Curve(nullptr);
    ps->Cache.SetLastRegisteredCurve(first);
    EXPECT_TRUE(ps->Cache.IsLastRegisteredCurve(first));
    first->~CNURBS_Curve();
    CNURBS_Curve* second = new (storage) CNURBS_Curve(nullptr);
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    EXPECT_FALSE(ps->Cache.IsLastRegisteredCurve(second));
    second->~CNURBS_Curve();

    ps->Cache.SetLastRegisteredCurve(nullptr);
    EXPECT_TRUE(ps->Cache.IsLastRegisteredCurve(nullptr));
    delete ps;
}

TEST(PointSetEntity, ResetAndCopyKeepTheCacheConnected)
{
    CPointSet a;
    EXPECT_EQ(a.GetRenderType(), RENDER_POINTS);
    a.CheckSpace(1, 2, 0);
    a.set_Pts(1, CPoint3f(1, 1, 1));
    EXPECT_EQ(a.GetMax(), CPoint3f(1, 1, 1));
    a.Reset();
    EXPECT_EQ(a.GetNumSec(), 0);
    a.CheckSpace(1, 1, 0);
    a.set_Pts(0, CPoint3f(7, 0, 0));
    EXPECT_EQ(a.GetMax(), CPoint3f(7, 0, 0));
    // The edit goes through a point of a section made after Reset, so the new section must be
    // connected to the cache for the maximum to follow.
    a.get_Pts(0).set_y(3.0f);
    EXPECT_EQ(a.GetMax(), CPoint3f(7, 3, 0));

    const CPoint3f pts[] = {{0, 0, 0}, {2, 4, 6}};
    CPointSet b(2, pts);
    a.Copy(b);
    EXPECT_EQ(a.GetMax(), CPoint3f(2, 4, 6));
    a.get_Pts(1).set_x(9.0f);
    EXPECT_EQ(a.GetMax(), CPoint3f(9, 4, 6));
    // The edit in a does not reach b, so the copy has points of its own.
    EXPECT_EQ(b.GetMax(), CPoint3f(2, 4, 6));

    EXPECT_FALSE(a.SetRenderType(RENDER_WIREFRAME));
    EXPECT_TRUE(a.SetRenderType(RENDER_POLYLINES_AND_FIRST_POINTS));
    a.Reset();
    EXPECT_EQ(a.GetRenderType(), RENDER_POINTS);
    a.Unlock();
    b.Unlock();
}

TEST(PointSetEntity, Transform)
{
    CPointSet* ps = Unlisted();
    ps->CheckSpace(1, 2, PTS_DATA_NMS | PTS_DATA_CPT);
    ps->set_Pts(0, CPoint3f(1, 0, 0));
    ps->set_Pts(1, CPoint3f(3, 0, 0));
    ps->set_Nms(0, CPoint3f(0, 0, 1));
    ps->set_CPt(0, CPoint3f(5, 5, 5));
    // Reading the centre first gets it calculated before the transform, so the later check fails
    // if the old value survives.
    EXPECT_EQ(ps->GetCenMass(), CPoint3f(2, 0, 0));
    CMatrix4 m;
    m.Translate(0, 10, 0);
    ps->Transform(m);
    EXPECT_EQ(ps->get_Pts(0), CPoint3f(1, 10, 0));
    // The transform leaves this kind of data alone, although it moves the points.
    EXPECT_EQ(ps->get_CPt(0), CPoint3f(5, 5, 5));
    EXPECT_EQ(ps->get_Nms(0), CPoint3f(0, 0, 1)); // a direction: not translated
    EXPECT_EQ(ps->GetCenMass(), CPoint3f(2, 10, 0));
    delete ps;
}

} // namespace
