// Every point-set row of this group leaves in the model the entities its test names and no
// working entity, all unlocked.
#include <gtest/gtest.h>

#include <vector>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

// The rows run one after another in a single session, and each is judged only by the entities it
// adds. A wrong count or a locked entity is reported with the row's name and the loop goes on, so
// one run can show several failing rows.
TEST(PointSetRows, EachRowLeavesItsModelEntitiesUnlocked)
{
    using namespace pointset_facts;
    // A new test needs one line here with its two counts, and a test that leaves more or fewer
    // entities needs its line changed. Where a comment gives the number of pieces, the count can
    // hold one set more: 52 is the 51 rings and one other set, and 5 is the four layers and one
    // other.
    const struct {
        const char* member;
        // The kinds in this second number are not told apart. CalcPrincipalAxes_000 with 1 and 3
        // expects four entities in all, of which exactly one is a point set.
        int pointSets, others; // others: vectors, line sets, meshes, surfaces, curves
    } cases[] = {
        // The lists of the scan tests leave their scans and curves in the model: the cone's 51
        // rings, the surface's three curves.
        {"CreateArcFromThreePoints_000", 2, 0},
        {"CreatePrismatics_000", 6, 0},
        {"CreateProfilePoints_000", 2, 1},
        {"CreateProfileIntersections_000", 2, 0},
        {"PitchCircleDiameter_001", 1, 0},
        {"ZovTypeOffset_000", 7, 0},
        {"CreateFromMatrix_000", 2, 0},
        {"TriangulationProfile_000", 1, 2},
        {"Offset2D_000", 2, 0},
        {"ExtractBoundingBoxPts_000", 2, 0},
        {"ExtractCircle_000", 1, 0},
        {"ExtractClosestPts_000", 2, 0},
        {"ExtractCrossSection_000", 2, 0},
        {"ExtractEveryNth_000", 2, 0},
        {"ExtractEveryNth_001", 1, 0},
        {"ExtractEveryNthScan_000", 2, 0},
        {"ExtractLowerHigherPoints_000", 7, 0},
        {"ExtractOrientedBoundingBoxPts_000", 2, 0},
        {"ExtractPointsOnPlane_000", 2, 0},
        {"ExtractPrincipal_000", 1, 1},
        {"ExtractPrincipalAxes_000", 1, 1},
        {"ExtractRandom_000", 2, 0},
        {"ExtractScanStartAndEnd_000", 2, 0},
        {"ExtractSphere_000", 1, 0},
        {"ExtractSubset_000", 2, 0},
        {"ScansInXYZ_000", 52, 0},
        {"Merge_000", 1, 0},
        {"Merge_001", 1, 0},
        {"MergeSections_000", 2, 0},
        {"TriangulateOrderedScans_000", 1, 1},
        {"InterpolateScan_000", 1, 4},
        {"AddPoint_000", 1, 0},
        {"Copy_000", 2, 0},
        {"AddNoise_000", 4, 1},
        {"BiToUniDirection_000", 2, 0},
        {"Force_000", 7, 0},
        {"RemovePoint_000", 2, 0},
        {"RemoveSection_000", 2, 0},
        {"RemoveSelfIntersections_000", 2, 0},
        {"ReverseScanDirection_000", 2, 0},
        {"ReverseSectionOrder_000", 2, 0},
        {"SetAllColour_000", 1, 0},
        {"SetStartPoint_000", 2, 0},
        {"SortSections_000", 4, 0},
        {"CloseProfile_000", 2, 0},
        {"PerformDataReductionChord_000", 2, 0},
        {"PerformDataReductionDist_000", 2, 0},
        {"SmoothMinAngle_000", 2, 0},
        {"SmoothNormals_000", 4, 0},
        {"SmoothParameters_000", 2, 0},
        {"SmoothScansAve_000", 2, 0},
        {"UniformSpacing_000", 2, 0},
        {"UniformSpacingN_000", 2, 0},
        {"UnifyScanDirection_000", 2, 0},
        {"UnifyNumberOfPoints_000", 2, 0},
        {"SmoothScansAve_001", 2, 0},
        {"ReverseDataReduction_000", 2, 0},
        // Projection, registration, analysis, errors and segmentation; the list segmentations
        // leave their pieces (four layers, eight octants, four patches, three scans).
        {"ProjectToPlane_000", 2, 1},
        {"ProjectToPlaneYZ_000", 2, 0},
        {"ProjectToPlaneZX_000", 2, 0},
        {"Project_Out_Back_000", 3, 0},
        {"Offset_000", 2, 0},
        {"InFillProfile_000", 1, 0},
        {"InFillSectionsSpiral_000", 1, 0},
        {"InFillSpiral_000", 1, 0},
        {"InFillSections_000", 2, 0},
        {"SplitSectionsAboutPlane_000", 2, 1},
        {"Trim_000", 1, 1},
        {"RegisterToPoints_000", 3, 0},
        {"RegisterToCPoints_000", 3, 0},
        {"RegisterToCurve_000", 2, 1},
        {"RegisterToSurface_000", 2, 1},
        {"RegisterToTriangulation_000", 2, 1},
        {"CalcClusterCentreOfMass_000", 2, 0},
        {"CalcClusterMedian_000", 2, 0},
        {"CalcOffsetPoint_000", 2, 0},
        {"ClosestPointToPoint_000", 3, 1},
        {"ClosestPointToVector_000", 2, 1},
        {"ClosestPointToVector_001", 2, 1},
        {"ExtractFarthestPointFromVector_000", 2, 1},
        {"ContainsData_000", 1, 0},
        {"GetMinMaxPointXYZ_000", 7, 0},
        {"GetMinMaxPointXYZAtSection_000", 7, 0},
        {"CalcPrincipalAxes_000", 1, 3},
        {"ComputeAnchors_000", 3, 0},
        {"ErrorFromCurve_000", 1, 1},
        {"ErrorFromLines_000", 1, 1},
        {"ErrorFromPoints_000", 2, 0},
        {"ErrorFromSurface_000", 1, 1},
        {"ErrorFromTriangulation_000", 1, 1},
        {"ParameteriseFromCurve_000", 2, 1},
        {"ParameteriseFromSurface_000", 2, 1},
        {"ParameteriseFromVecCyl_000", 1, 0},
        {"ParameteriseFromVecPla_000", 1, 0},
        {"ParameteriseFromVecSph_000", 1, 0},
        {"ParameteriseLinearDistance_000", 2, 0},
        {"ByPlaneInZ_000", 3, 0},
        {"SegmentClipping_000", 2, 0},
        {"SegmentErrorValue_000", 3, 1},
        {"SegmentByVectors_000", 3, 3},
        {"Segmentlayers_000", 5, 0},
        {"SegmentMultipleScansOnAverageDist_000", 1, 0},
        {"SegmentOctants_000", 8, 0},
        {"SegmentPatchFinder_000", 5, 0},
        {"SegmentScans_000", 4, 0},
    };
    // Sharing the session means that entities of earlier rows may still be present, so the counts
    // below must never be taken over the whole model.
    Session s;
    for (const auto& c : cases) {
        // This has to be declared before the run, so that what the row creates can be told from
        // what was there already. A new one is made on each pass, which starts the count again.
        vuz_test::NewEntities made;
        // The runner takes the full name, so Merge_000 is run as TestsCPointSetMerge_000. The
        // joined string is a temporary that lives until the call returns, which keeps the pointer
        // from c_str valid for that time. A row that fails to run ends the whole test, and the
        // rows after it are not tried.
        ASSERT_TRUE(s.h.Run((std::string("TestsCPointSet") + c.member).c_str())) << c.member;
        const auto& all = made.Collect();
        int pointSets = 0;
        // Every new entity is looked at, whatever its type, so a leftover working entity shows up
        // either as still held by its creator or as one too many in the counts.
        for (VUZ::CRealEntity* e : all) {
            EXPECT_FALSE(vuz_test::HeldByCreator(e)) << c.member;
            // The cast yields null for anything that is not a point set, so those entities add
            // nothing here and are left for the second count.
            pointSets += dynamic_cast<CPointSet*>(e) ? 1 : 0;
        }
        EXPECT_EQ(pointSets, c.pointSets) << c.member;
        // The size is turned into an int before the subtraction, which keeps the arithmetic
        // signed. For InterpolateScan_000 five entities less one point set leave 4. Together with
        // the check above this fixes the total, so an unexpected entity of any kind fails the row.
        EXPECT_EQ(int(all.size()) - pointSets, c.others) << c.member;
    }
}
