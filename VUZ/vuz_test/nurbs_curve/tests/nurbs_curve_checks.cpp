// The facts behind the curve tests: each member runs as the menu runs it, its entities are read
// back, and each case ends with the digest of what it checked against the constant the test holds.
#include "VUZ/vuz_test/nurbs_curve/tests/curve_checks_support.h"

using namespace nc_checks;

// Three routes must lead to equal curves. Copying is tied to its own constant; rebuilding from a
// control net and the closest-parameter member are chained through their digests to
// kFixtureCurve000, so a change in the fixture itself shows up at the end of the chain.
TEST(CurveTestFacts, CopyAndRebuiltCurvesHoldTheFixtureDigests)
{
    MemberRun copy("Copy_000");
    auto* original = copy.Need<VUZ::CNURBS_Curve>("OriginalCurve");
    auto* copied = copy.Need<VUZ::CNURBS_Curve>("CopiedCurve");
    // Checked before the constant so a failure can be placed: if this holds and the next line
    // fails, both curves changed together; if this fails, the copy differs from its source.
    EXPECT_EQ(Digest(original), Digest(copied));
    EXPECT_EQ(Digest(copied), refs::kCopy_000);

    MemberRun net("CreateCurvControlNet_000");
    auto* fixture = net.Need<VUZ::CNURBS_Curve>("OriginalCurve");
    auto* rebuilt = net.Need<VUZ::CNURBS_Curve>("NewCurve");
    // The loops below index both curves with the fixture's counts, so unequal counts have to stop
    // the test here rather than read past the shorter curve.
    ASSERT_EQ(rebuilt->GetNumCtrl(), fixture->GetNumCtrl());
    ASSERT_EQ(rebuilt->GetNumKnots(), fixture->GetNumKnots());
    for (int i = 0; i < fixture->GetNumCtrl(); ++i) {
        const VUZ::CCtrlPoint &a = rebuilt->get_CtrlPts(i), &b = fixture->get_CtrlPts(i);
        // Plain equality, with no tolerance: the digests are compared afterwards, and a rounding
        // difference would break them as well. This form names the control point that differs,
        // which a digest cannot.
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << "control point " << i;
    }
    for (int i = 0; i < fixture->GetNumKnots(); ++i)
        EXPECT_EQ(rebuilt->get_Knots(i), fixture->get_Knots(i)) << "knot " << i;
    EXPECT_EQ(Digest(rebuilt), Digest(fixture));

    MemberRun chord("ComputeClosestUToPointUsingLineSeg_000");
    auto curves = chord.All<VUZ::CNURBS_Curve>();
    ASSERT_EQ(curves.size(), 1u);
    const float u = curves[0]->Analyse.ComputeClosestUToPointUsingLineSeg(CPoint3f(30, 3, 0));
    // The two bounds are 2e-8 apart, while neighbouring floats near 0.46 are about 3e-8 apart, so
    // at most one float value fits. The bounds must stay doubles, as float literals could not
    // express this window.
    EXPECT_GT(double(u), 0.4623717);
    EXPECT_LT(double(u), 0.46237172);
    EXPECT_TRUE(chord.out.shown.empty());
    EXPECT_EQ(Digest(curves[0]), Digest(rebuilt));
    EXPECT_EQ(Digest(rebuilt), refs::kFixtureCurve000);
}

TEST(CurveTestFacts, ControlAndEndPoints)
{
    MemberRun ctrl("ExtractControlPoints_000");
    auto* points = ctrl.Need<VUZ::CPointSet>("ControlPoints");
    EXPECT_EQ(points->GetNumSec(), 1);
    // The later test of the Bezier segment takes its expected values from these four points P0 to
    // P3. A change here means recomputing the origins and vectors there.
    const std::vector<CPoint3f> want = {{1, 1, 1}, {20, 20, 1}, {40, 1, 20}, {60, 20, 1}};
    EXPECT_EQ(Points(points), want);
    MemberRun net("CreateCurvControlNet_000");
    // A second member must produce the same point set, so both are held to the one constant below.
    EXPECT_EQ(Digest(net.Named<VUZ::CPointSet>("ControlPoints")), Digest(points));
    EXPECT_EQ(Digest(points), refs::kCtrlPointsOfCurve000);

    struct sEnd {
        Member member;
        const char* name;
        CPoint3f point;
        const char* reference;
    };
    // The type is spelled out on both entries so that the loop can deduce its list type. The
    // expected end (100, 20, 1) differs from the last point of curve 000, (60, 20, 1), so the two
    // rows do not both describe that curve.
    for (const sEnd& e : {sEnd{"GetStartPoint_000", "StartPoint", {1, 1, 1}, refs::kGetStartPoint_000},
                          sEnd{"GetEndPoint_000", "EndPoint", {100, 20, 1}, refs::kGetEndPoint_000}}) {
        MemberRun run(e.member);
        auto* set = run.Named<VUZ::CPointSet>(e.name);
        EXPECT_EQ(Points(set), std::vector<CPoint3f>{e.point}) << e.name;
        EXPECT_EQ(Digest(set), e.reference) << e.name;
    }
}

// Curve 000 is one cubic Bezier segment: its derivatives are those of the four control points.
TEST(CurveTestFacts, VectorsOfTheBezierSegment)
{
    // The field q is the full derivative, not a unit vector; its length is the magnitude the
    // entity must report.
    struct sVector {
        Member member;
        const char* name; // null: the one vector under its default name
        CPoint3f origin, q;
        const char* reference;
    };
    // Worked from the control points. The start tangent is 3(P1 - P0) = 3(19, 19, 0) = (57, 57,
    // 0), and the end tangent is 3(P3 - P2) = (60, 57, -57). At 0.5 the first derivative is
    // 0.75(P3 + P2 - P1 - P0) = (59.25, 0, 14.25). The curvature row expects the second derivative
    // there, 3(P0 - P1 - P2 + P3) = (3, 0, -57).
    const sVector cases[] = {
        {"StartTangent_000", "StartTangent", {1, 1, 1}, {57, 57, 0}, refs::kStartTangent_000},
        {"EndTangent_000", "EndTangent", {60, 20, 1}, {60, 57, -57}, refs::kEndTangent_000},
        {"ComputeTangent_000", "Tangent", {30.125f, 10.5f, 8.125f}, {59.25f, 0, 14.25f}, refs::kComputeTangent_000},
        {"ComputeCurvature_000", nullptr, {30.125f, 10.5f, 8.125f}, {3, 0, -57}, refs::kComputeCurvature_000},
    };
    for (const sVector& c : cases) {
        MemberRun run(c.member);
        auto vectors = run.All<VUZ::CVector>();
        // A failed ASSERT leaves the whole test, not just this pass, so the remaining cases and
        // the checks after the loop would not run. It also guards the use of vectors[0] below.
        ASSERT_EQ(vectors.size(), 1u) << c.reference;
        VUZ::CVector* v = c.name ? run.Named<VUZ::CVector>(c.name) : vectors[0];
        ASSERT_TRUE(v);
        const double mag = std::sqrt(Dot(c.q, c.q));
        const VUZ::CPoint3d &o = v->GetOrigin(), &d = v->GetDirection();
        ExpectNear(CPoint3f(float(o.x), float(o.y), float(o.z)), c.origin, 1e-5, "origin");
        const double k = mag; // the vector holds a unit direction
        // Scaling the direction back up allows a comparison with q itself. The tolerance is scaled
        // by the same length, about 80.6 for the start tangent, so the accepted error stays 1e-5
        // relative to a unit vector.
        ExpectNear(CPoint3f(float(d.x * k), float(d.y * k), float(d.z * k)), c.q, 1e-5 * mag, "direction");
        EXPECT_NEAR(v->GetMagnitude(), mag, 1e-5 * mag);
        EXPECT_EQ(Digest(v), c.reference);
    }

    MemberRun normal("ComputeNormal_000");
    auto* n = normal.Need<VUZ::CVector>("Normal");
    const VUZ::CPoint3d& d = n->GetDirection();
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.0, 1e-5);
    // The normal must be perpendicular to the tangent at 0.5, (59.25, 0, 14.25). The y term is
    // absent because that tangent has no y part, and dividing by its length turns the sum into a
    // cosine. A reversed normal would pass this line, and it is the digest that fixes the sign.
    EXPECT_NEAR((d.x * 59.25 + d.z * 14.25) / std::sqrt(59.25 * 59.25 + 14.25 * 14.25), 0.0, 1e-5);
    EXPECT_EQ(Digest(n), refs::kComputeNormal_000);

    MemberRun point("ComputePoint_000");
    auto sets = point.All<VUZ::CPointSet>();
    ASSERT_EQ(sets.size(), 1u);
    auto pts = Points(sets[0]);
    ASSERT_EQ(pts.size(), 1u);
    // The midpoint of the cubic is (P0 + 3 P1 + 3 P2 + P3) / 8: x is (1 + 60 + 120 + 60) / 8 =
    // 30.125, y is 84 / 8 = 10.5 and z is 65 / 8 = 8.125.
    ExpectNear(pts[0], {30.125f, 10.5f, 8.125f}, 1e-5, "point at 0.5");
    EXPECT_EQ(Digest(sets[0]), refs::kComputePoint_000);
}

TEST(CurveTestFacts, MeshPointsLieOnTheirCurve)
{
    struct sMesh {
        Member member;
        const char* name;
        const char* reference;
    };
    const sMesh cases[] = {
        {"CreateRegularMesh_000", "RegularMeshPoints", refs::kCreateRegularMesh_000},
        {"CreateKnotBasedMesh_000", "KnotBasedMesh", refs::kCreateKnotBasedMesh_000},
        {"CreateCurvatureMesh_000", "CurvatureMesh", refs::kCreateCurvatureMesh_000},
        {"ExtractMesh_000", "MeshPoints", refs::kExtractMesh_000},
        {"ExtractRenderMesh_000", "RenderMesh", refs::kExtractRenderMesh_000},
        {"ExtractGrevillePoints_000", "GrevillePoints", refs::kExtractGrevillePoints_000},
    };
    for (const sMesh& c : cases) {
        SCOPED_TRACE(c.name);
        MemberRun run(c.member);
        auto curves = run.All<VUZ::CNURBS_Curve>();
        ASSERT_EQ(curves.size(), 1u);
        auto* set = run.Need<VUZ::CPointSet>(c.name);
        const auto pts = Points(set);
        // Greville points are held to their count, one per control point, and skip the on-curve
        // check that the other meshes get.
        if (std::string(c.member) == "ExtractGrevillePoints_000") {
            EXPECT_EQ(int(pts.size()), curves[0]->GetNumCtrl());
        } else {
            ExpectAllOnCurve(*curves[0], pts, 1e-5 * Size(*curves[0]));
        }
        // Lying on the curve does not prove that a mesh spans it, so the regular mesh must also
        // begin and end at the curve's end points. The size check comes first because front and
        // back need a non-empty list.
        if (std::string(c.member) == "CreateRegularMesh_000") {
            ASSERT_EQ(pts.size(), 10u);
            ExpectNear(pts.front(), curves[0]->Extract.StartPoint(), 1e-5, "first");
            ExpectNear(pts.back(), curves[0]->Extract.EndPoint(), 1e-5, "last");
        }
        EXPECT_EQ(Digest(set), c.reference);
    }
}

TEST(CurveTestFacts, ClosestPointsAreFeetOfTheirPoints)
{
    MemberRun random("FindClosestPoint_000");
    auto* curve = random.Need<VUZ::CNURBS_Curve>("Curve");
    auto* lines = random.Need<VUZ::CLineSet>("RandomToClosestPointLines");
    // The loop runs to a fixed 1000, so the count is settled before any line is read.
    ASSERT_EQ(lines->GetNumLines(), 1000);
    CPoint3f low = curve->GetMin(), high = curve->GetMax();
    for (int i = 0; i < 1000; ++i) {
        const VUZ::CLineSegment3f& l = lines->get_Lines(i);
        // Each line starts at the random point and ends at its closest point. Starts may lie up to
        // 2 units beyond the curve's extents in x and z.
        EXPECT_TRUE(l.start.x >= low.x - 2 && l.start.x <= high.x + 2 && l.start.z >= low.z - 2 &&
                    l.start.z <= high.z + 2);
        EXPECT_LE(OffCurve(*curve, l.end), 1e-5 * Size(*curve)) << "line " << i;
        ExpectClosest(*curve, l.start, l.end, "random point");
    }
    // This covers randomly placed points, so it holds only while the member draws the same
    // sequence on each run.
    EXPECT_EQ(Digest(lines), refs::kFindClosestPoint_000);

    MemberRun closest("FindClosestU_000");
    auto* c = closest.Need<VUZ::CNURBS_Curve>("Curve");
    // The first set holds the query point and then the sampled answer. The Newton set holds just
    // its answer, so both answers are checked against pair[0].
    auto pair = Points(closest.Named<VUZ::CPointSet>("ArbitraryAndClosestUPoints"));
    auto newton = Points(closest.Named<VUZ::CPointSet>("ClosestUPointsNewton"));
    ASSERT_EQ(pair.size(), 2u);
    ASSERT_EQ(newton.size(), 1u);
    EXPECT_EQ(pair[0], CPoint3f(4, 5, 3));
    ExpectClosest(*c, pair[0], pair[1], "sampled search");
    ExpectClosest(*c, pair[0], newton[0], "Newton-Raphson");
    EXPECT_EQ(Digest(closest.Named<VUZ::CPointSet>("ArbitraryAndClosestUPoints")), refs::kFindClosestU_000_Points);
    EXPECT_EQ(Digest(closest.Named<VUZ::CPointSet>("ClosestUPointsNewton")), refs::kFindClosestU_000_Newton);
}

TEST(CurveTestFacts, ConicsLieOnTheirCircles)
{
    const struct {
        const char* name;
        // Angles are in degrees and the end may pass 360: 120 to 420 is a 300 degree arc that
        // finishes at 60. The last row is a full circle.
        float height, radius, start, end;
        const char* reference;
    } arcs[] = {{"ConeSection1", 0, 1.0f, 30, 330, refs::kCreateConics_000_1},
                {"ConeSection2", 1, 1.5f, 120, 420, refs::kCreateConics_000_2},
                {"ConeSection3", 2, 2.0f, 210, 510, refs::kCreateConics_000_3},
                {"ConeSection4", 3, 2.5f, 0, 360, refs::kCreateConics_000_4}};
    MemberRun run("CreateConics_000");
    for (const auto& a : arcs) {
        SCOPED_TRACE(a.name);
        auto* c = run.Need<VUZ::CNURBS_Curve>(a.name);
        for (int i = 0; i <= 50; ++i) {
            const double u = At(*c, i, 50);
            const CPoint3f p = c->Analyse.ComputePoint(u);
            EXPECT_NEAR(p.z, a.height, 1e-5);
            // Height and radius place every sample on the right circle around the z axis, but not
            // on the right part of it; the end point checks below settle where the arc starts and
            // stops.
            EXPECT_NEAR(std::hypot(p.x, p.y), a.radius, 1e-5 * a.radius);
        }
        // For ConeSection2, 120 degrees gives the start (-0.75, 1.299, 1), and 420 degrees gives
        // the end (0.75, 1.299, 1).
        const double s = a.start * M_PI / 180, e = a.end * M_PI / 180;
        ExpectNear(c->Extract.StartPoint(), CPoint3f(a.radius * std::cos(s), a.radius * std::sin(s), a.height), 1e-5,
                   "start");
        ExpectNear(c->Extract.EndPoint(), CPoint3f(a.radius * std::cos(e), a.radius * std::sin(e), a.height), 1e-5,
                   "end");
        EXPECT_EQ(Digest(c), a.reference);
    }
}

TEST(CurveTestFacts, NetsJoinConsecutivePointsAndNormalsStartOnTheCurve)
{
    for (const auto& [member, name, reference] :
         {std::tuple{"ExtractControlNet_000", "ControlNet", refs::kExtractControlNet_000},
          std::tuple{"ExtractGrevilleNet_000", "GrevilleNet", refs::kExtractGrevilleNet_000}}) {
        SCOPED_TRACE(name);
        MemberRun run(member);
        auto* c = run.Need<VUZ::CNURBS_Curve>("Curve");
        auto* lines = run.Need<VUZ::CLineSet>(name);
        ASSERT_EQ(c->GetNumCtrl(), 6);
        ASSERT_EQ(lines->GetNumLines(), 5);
        // The typed null selects the constructor that takes a list header. The set is local to
        // each pass, so points from one member cannot mix with those of the next.
        VUZ::CPointSet joined(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
        // The expected points are extracted again from the member's own curve. The member name is
        // a plain character pointer here, and the std::string makes this a comparison of text
        // rather than of addresses.
        if (std::string(member) == "ExtractControlNet_000")
            c->Extract.CtrlPoints(&joined);
        else
            c->Extract.GrevillePoints(&joined);
        const auto pts = Points(&joined);
        ASSERT_EQ(pts.size(), 6u);
        // Six points give five lines: line i runs from point i to point i + 1, so the last joins
        // points 4 and 5, and nothing closes the net back to the start.
        for (int i = 0; i < 5; ++i) {
            ExpectNear(lines->get_Lines(i).start, pts[i], 1e-6, "line start");
            ExpectNear(lines->get_Lines(i).end, pts[i + 1], 1e-6, "line end");
        }
        EXPECT_EQ(Digest(lines), reference);
    }
    MemberRun normals("ExtractVectorNormals_000");
    auto* c = normals.Need<VUZ::CNURBS_Curve>("Curve");
    auto* lines = normals.Need<VUZ::CLineSet>("VectorNormals");
    // With no lines the loop below would pass without checking anything.
    ASSERT_GT(lines->GetNumLines(), 0);
    for (int i = 0; i < lines->GetNumLines(); ++i)
        EXPECT_LE(OffCurve(*c, lines->get_Lines(i).start), 1e-5 * Size(*c)) << "normal " << i;
    EXPECT_EQ(Digest(lines), refs::kExtractVectorNormals_000);
}

TEST(CurveTestFacts, SegmentReproducesItsPartOfTheCurve)
{
    MemberRun run("CurveSegment_000");
    auto* c = run.Need<VUZ::CNURBS_Curve>("Curve");
    auto* s = run.Need<VUZ::CNURBS_Curve>("CurveSegment");
    const double tol = 1e-5 * Size(*c);
    // The parameters are floats widened to double on purpose: 0.3f is about 0.300000012, not 0.3,
    // and the curve is evaluated at that same rounded value.
    ExpectNear(s->Extract.StartPoint(), c->Analyse.ComputePoint(double(0.3f)), tol, "start");
    ExpectNear(s->Extract.EndPoint(), c->Analyse.ComputePoint(double(0.76f)), tol, "end");
    // Interior samples need only lie somewhere on the parent curve, with no matching of
    // parameters; the two end checks above tie down which part is covered.
    for (int i = 0; i <= 50; ++i)
        EXPECT_LE(OffCurve(*c, s->Analyse.ComputePoint(At(*s, i, 50))), tol) << i;
    EXPECT_EQ(Digest(s), refs::kCurveSegment_000);
}

// Both sweep tests start from one frame: an orthonormal triple, red, green and blue, at the start
// of the curve; the carried frame stays orthonormal at the end of the curve.
TEST(CurveTestFacts, SweepFramesStayOrthonormal)
{
    // Holds the digest of the starting frame for each member, to be compared after the loop. There
    // is one slot per member in the list below, so a further member needs a larger array.
    std::string first[2];
    int k = 0;
    for (const auto& [member, reference] :
         {std::pair{"ComputeSweepRotation_000", refs::kComputeSweepRotation_000},
          std::pair{"ComputeSweepTransformation_000", refs::kComputeSweepTransformation_000}}) {
        MemberRun run(member);
        auto* c = run.Need<VUZ::CNURBS_Curve>("Curve");
        auto* o = run.Need<VUZ::CLineSet>("OriginalCoordAxes");
        auto* n = run.Need<VUZ::CLineSet>("NewCoordAxes");
        ASSERT_EQ(o->GetNumLines(), 3);
        ASSERT_EQ(n->GetNumLines(), 3);
        // Index f pairs the frames with these points: the original axes with parameter 0, the new
        // axes with parameter 1.
        const CPoint3f ends[2] = {c->Analyse.ComputePoint(0.0), c->Analyse.ComputePoint(1.0)};
        const VUZ::CLineSet* frames[2] = {o, n};
        for (int f = 0; f < 2; ++f) {
            CPoint3f axis[3];
            for (int i = 0; i < 3; ++i) {
                const VUZ::CLineSegment3f& l = frames[f]->get_Lines(i);
                axis[i] = CPoint3f(l.end.x - l.start.x, l.end.y - l.start.y, l.end.z - l.start.z);
                EXPECT_NEAR(std::sqrt(Dot(axis[i], axis[i])), 1.0, 1e-5);
                // The original frame must sit at the start of the curve for both members. The new
                // frame's origin is compared with the curve's end for the rotation member alone.
                if (f == 0 || std::string(member) == "ComputeSweepRotation_000")
                    ExpectNear(l.start, ends[f], 1e-5, "frame origin");
            }
            EXPECT_NEAR(Dot(axis[0], axis[1]), 0, 1e-5);
            EXPECT_NEAR(Dot(axis[0], axis[2]), 0, 1e-5);
            EXPECT_NEAR(Dot(axis[1], axis[2]), 0, 1e-5);
        }
        // The axes have unit length, so the tangent is normalised before it is compared with the
        // red one.
        CPoint3f t = c->Analyse.ComputeTangent(0.0);
        t.Normalise();
        const VUZ::CLineSegment3f& red = o->get_Lines(0);
        ExpectNear(CPoint3f(red.end.x - red.start.x, red.end.y - red.start.y, red.end.z - red.start.z), t, 1e-6, "T");
        EXPECT_EQ(o->get_Lines(0).colour.r, 1.0f);
        EXPECT_EQ(o->get_Lines(1).colour.g, 1.0f);
        EXPECT_EQ(o->get_Lines(2).colour.b, 1.0f);
        first[k++] = Digest(o);
        EXPECT_EQ(Digest(n), reference);
    }
    EXPECT_EQ(first[0], first[1]);
    EXPECT_EQ(first[0], refs::kFirstSweepFrame);
}

// The tests without a digest: the exact values on the debug channel, nothing on the test channel.
TEST(CurveTestFacts, ExactValuesAndAssertionsPass)
{
    const struct {
        Member member;
        std::vector<std::string> debug;
    } cases[] = {
        {"ComputeDistanceAlongCurve_000", {"Test passed: Distance along curve is: 1.614764"}},
        {"ComputeParameterAtLength_000", {"Test passed: All parameters within range"}},
        {"ExtractInflexionPointsPlanar_000", {}},
    };
    for (const auto& c : cases) {
        MemberRun run(c.member);
        // A line must match in full, but its position and other debug output do not matter. The
        // inflexion case lists none and rests on the checks that follow.
        for (const std::string& line : c.debug)
            EXPECT_NE(std::find(run.out.debug.begin(), run.out.debug.end(), line), run.out.debug.end()) << line;
        EXPECT_TRUE(run.out.tests.empty()) << (run.out.tests.empty() ? "" : run.out.tests[0]);
        EXPECT_TRUE(run.out.errors.empty());
        EXPECT_EQ(VUZ::TestFailureCount.load(), run.failures);
    }
    MemberRun distance("ComputeDistanceAlongCurve_000");
    auto* c = distance.Need<VUZ::CNURBS_Curve>("Curve");
    // The debug line above carries six decimals, 1.614764; this holds the full double with exact
    // equality, so even a change in rounding inside the computation fails here.
    EXPECT_EQ(double(c->Analyse.ComputeDistanceAlongCurve(0.01f, double(0.1f), double(0.9f))), 1.6147637367248535);
}

// Reversal, reparameterisation and projection keep the shape they should: sampled at 51
// parameters against the unchanged fixture curve.
TEST(CurveTestFacts, ReshapedCurvesKeepTheirShape)
{
    MemberRun reverse("Reverse_000");
    auto* o = reverse.Need<VUZ::CNURBS_Curve>("OriginalCurve");
    auto* r = reverse.Need<VUZ::CNURBS_Curve>("ReversedCurve");
    const double tol = 1e-5 * Size(*o);
    ExpectNear(r->Extract.StartPoint(), o->Extract.EndPoint(), tol, "reversed start");
    ExpectNear(r->Extract.EndPoint(), o->Extract.StartPoint(), tol, "reversed end");
    // Samples are paired from opposite ends, so sample 10 of the reversed curve must meet sample
    // 40 of the original.
    for (int i = 0; i <= 50; ++i)
        ExpectNear(r->Analyse.ComputePoint(At(*r, i, 50)), o->Analyse.ComputePoint(At(*o, 50 - i, 50)), tol,
                   "reversed");
    EXPECT_EQ(Digest(r), refs::kReverse_000);

    MemberRun reparameterise("Reparameterise_000");
    auto* c = reparameterise.Need<VUZ::CNURBS_Curve>("Curve");
    VUZ::CNURBS_Curve fixture(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Curve>*>(nullptr));
    // The comparison curve is built here, so its parameter range is untouched by the member.
    // Pairing equal sample numbers, each over its own curve, shows that the new range 5 to 40
    // leaves the points in place.
    CTestingSupport::Curv_CreateTestObject_000(&fixture, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(c->GetStartU(), 5.0);
    EXPECT_EQ(c->GetEndU(), 40.0);
    for (int i = 0; i <= 50; ++i)
        ExpectNear(c->Analyse.ComputePoint(At(*c, i, 50)), fixture.Analyse.ComputePoint(At(fixture, i, 50)),
                   1e-5 * Size(fixture), "reparameterised");
    EXPECT_EQ(Digest(c), refs::kReparameterise_000);

    MemberRun project("ProjectToPlane_000");
    auto* from = project.Need<VUZ::CNURBS_Curve>("OriginalCurve");
    auto* onto = project.Need<VUZ::CNURBS_Curve>("ProjectedCurve");
    for (int i = 0; i < onto->GetNumCtrl(); ++i) {
        const VUZ::CCtrlPoint &p = onto->get_CtrlPts(i), &q = from->get_CtrlPts(i);
        // Control points are stored multiplied by their weight, so positions are compared after
        // dividing by w: with a weight of 2, a stored y of 80 is the expected 40. The plane is y =
        // 40, and x and z must stay as they were.
        EXPECT_NEAR(p.y / p.w, 40.0, 1e-5) << i;
        EXPECT_NEAR(p.x / p.w, q.x / q.w, 1e-5) << i;
        EXPECT_NEAR(p.z / p.w, q.z / q.w, 1e-5) << i;
    }
    EXPECT_EQ(Digest(onto), refs::kProjectToPlane_000);

    // Each copy loses one coordinate and keeps the other two.
    MemberRun planes("ProjectToPlane_001");
    auto* source = planes.Need<VUZ::CNURBS_Curve>("OriginalCurve");
    const struct {
        const char* name;
        int zeroed; // 0 x, 1 y, 2 z
        const char* reference;
    } cases[] = {{"ProjectedOnXY", 2, refs::kProjectToPlane_001_XY},
                 {"ProjectedOnYZ", 0, refs::kProjectToPlane_001_YZ},
                 {"ProjectedOnZX", 1, refs::kProjectToPlane_001_ZX}};
    for (const auto& c : cases) {
        auto* flat = planes.Need<VUZ::CNURBS_Curve>(c.name);
        ASSERT_EQ(flat->GetNumCtrl(), source->GetNumCtrl());
        for (int i = 0; i < flat->GetNumCtrl(); ++i) {
            const VUZ::CCtrlPoint &p = flat->get_CtrlPts(i), &q = source->get_CtrlPts(i);
            const double got[3] = {p.x / p.w, p.y / p.w, p.z / p.w}, was[3] = {q.x / q.w, q.y / q.w, q.z / q.w};
            // For ProjectedOnXY the zeroed axis is 2, so z must be 0 while x and y match the
            // source.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[k], k == c.zeroed ? 0.0 : was[k], 1e-5) << c.name << " point " << i << " axis " << k;
        }
        EXPECT_EQ(Digest(flat), c.reference) << c.name;
    }
}
