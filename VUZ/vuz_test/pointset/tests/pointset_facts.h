// What the point-set fact suites share: one application per test case with the Tests menu and
// no dumps, a member run from its "CPointSet" row with the entities it made, and small readers
// of points and digests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/PointSet_References.h"
#include "VUZ/vuz_test/tests/test_rows.h"

namespace pointset_facts {

namespace refs = vuz_refs::pointset;
using VUZ::CPoint3f;
using VUZ::CPointSet;

// A development machine, so the test rows exist; reference dumps off.
// (The dump switch is set after the application start, which reads it from the ini file.)
struct Session {
    command_test::CommandHarness h{true};
    vuz_test::TestDumpRoot dumps{false, false, "vuz_pointset_facts_"};
};

// A member run from its "CPointSet" row.
struct MemberRun : vuz_test::MemberRun {
    MemberRun(Session& s, const char* member) : vuz_test::MemberRun(s.h, "CPointSet", member) {}
};

// One member run in an application of its own.
struct SessionRun : Session, MemberRun {
    explicit SessionRun(const char* member) : MemberRun(*this, member) {}
};

using vuz_test::Digest;

inline std::unique_ptr<CPointSet> WorkingSet()
{
    return std::unique_ptr<CPointSet>(new CPointSet(static_cast<VUZ::CParallelLinkListHeader<CPointSet>*>(nullptr)));
}

// A working cone of the standard fixture.
inline std::unique_ptr<CPointSet> WorkingCone(double a = 2.0, double h = 5.0)
{
    auto c = WorkingSet();
    CTestingSupport::Pts_CreateCone(c.get(), a, h);
    return c;
}

// All points in section order.
inline std::vector<CPoint3f> Points(const CPointSet* s) { return vuz_test::SetPoints(s); }

inline std::vector<CPoint3f> SectionPoints(const CPointSet* s, int k)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i < s->GetSection(k).GetNumPts(); ++i)
        out.push_back(s->GetSection(k).get_Pts(i));
    return out;
}

// The coordinate of a point along axis 0 (x), 1 (y) or 2 (z).
inline const float& Coord(const CPoint3f& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
inline float& Coord(CPoint3f& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

inline double TwoPi() { return 8.0 * std::atan(1.0); }

inline double Dot(CPoint3f a, CPoint3f b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }

inline CPoint3f Minus(CPoint3f a, CPoint3f b) { return CPoint3f(a.x - b.x, a.y - b.y, a.z - b.z); }

inline double Dist(CPoint3f a, CPoint3f b)
{
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                     double(a.z - b.z) * (a.z - b.z));
}

inline bool Contains(const std::vector<CPoint3f>& pts, CPoint3f p)
{
    for (const CPoint3f& q : pts)
        if (q == p)
            return true;
    return false;
}

// The names of the model's point sets the run left, in list order, all unlocked.
inline std::vector<std::string> UnlockedNames(MemberRun& run)
{
    std::vector<std::string> names;
    for (CPointSet* p : run.All<CPointSet>()) {
        EXPECT_FALSE(vuz_test::HeldByCreator(p)) << p->GetName().GetString();
        names.emplace_back(p->GetName().GetString());
    }
    return names;
}

} // namespace pointset_facts
