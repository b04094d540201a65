// The surface transformation test: the facts behind its 21 digests, and the row's named copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"
#include "VUZ/vuz_test/nurbs_surface/tests/surface_harness.h"
#include "VUZ/vuz_test/tests/test_rows.h"
#include "VUZ/vuz_test/tests/transformation_within.h"

namespace surface_transformation_facts {
namespace {

using VUZ::CNURBS_Surface;

// Two tests check the transformed copies of one test surface: the first builds the surface here
// and hands it, with the reference table, to a shared comparison that reaches it through
// SurfaceKind, and the second runs the menu row on the suite's application.
std::unique_ptr<CNURBS_Surface> Working()
{
    // The cast gives the null a list-header type for the constructor; no list is passed, so the
    // unique_ptr holds the surface.
    return std::make_unique<CNURBS_Surface>(static_cast<VUZ::CParallelLinkListHeader<CNURBS_Surface>*>(nullptr));
}

struct SurfaceKind {
    using Entity = CNURBS_Surface;
    using sPoint = transformation_within::sPoint;
    static std::vector<sPoint> Points(const CNURBS_Surface& s)
    {
        std::vector<sPoint> out;
        const VUZ::CCtrlPoint* p = s.get_CtrlPts();
        // Control points are divided by their weight before comparison, so x = 6 with w = 2 gives
        // 3; a null array yields an empty list.
        for (int i = 0; p && i < s.GetNumCtrl(); ++i)
            out.push_back({p[i].x / p[i].w, p[i].y / p[i].w, p[i].z / p[i].w});
        return out;
    }
    static sPoint Round(sPoint p) { return p; }
    static std::unique_ptr<CNURBS_Surface> CopyOf(const CNURBS_Surface& s)
    {
        auto copy = Working();
        copy->Copy(s);
        return copy;
    }
    static std::string Digest(const CNURBS_Surface& s) { return s.Debug.GetCRC().ToString().GetString(); }
};

} // namespace
} // namespace surface_transformation_facts

TEST(SurfaceTransformation, CopiesAreTheSurfaceMovedByTheirMatrix)
{
    namespace stf = surface_transformation_facts;
    auto base = stf::Working();
    CTestingSupport::Surf_CreateTestObject_001(base.get());
    // Stops the test when the surface has no control points, since Points would then return
    // nothing to compare.
    ASSERT_GT(base->GetNumCtrl(), 0);
    transformation_within::ExpectCopiesWithin<stf::SurfaceKind>(*base, vuz_refs::nurbs_surface::kTransformations, 1e-9);
}

TEST(SurfaceTransformation, RowLeavesTwentyOneNamedCopies)
{
    vuz_test::ExpectTransformationRow<VUZ::CNURBS_Surface>(
        surface_suite::Harness(), "CNURBS_Surface", "CNURBS_Surface_tests", "OriginalSurface", "TransformedSurface");
}
