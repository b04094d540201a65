/*
 * Runs the coping commands on the selected entities and registers a coping onto a preparation with
 * a downhill-simplex search. A registration lifts the coping clear, publishes itself through pZov,
 * lets the minimiser try poses, applies the best parameter vector to the real coping and drops it
 * by the smallest remaining gap. Two variants share this path: one measures point clearances over
 * a height field with six parameters, the other casts rays from flagged triangles near the margin
 * with five. Trial poses are undone after measuring, and the field, ray caster and working copy
 * that the cost functions read are locals of the running registration.
 */
#include "VUZ/Support/Externals/Dental/CopingChecker_IMP.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_NumericalRecipes.h"
#include "VUZ/Support/Externals/Dental/CopingChecker.h"
#include "VUZ/Support/Externals/Dental/CopingMoves.h"
#include "VUZ/Support/General/Intersection/HeightField.h"
#include "VUZ/Support/General/Intersection/TriangulationIntersection.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace VUZ {

// The minimiser calls a plain function pointer that carries no context, so the cost functions find
// their instance here. One slot per thread keeps registrations on different threads from seeing
// each other's instance.
thread_local CCopingChecker_IMP* CCopingChecker_IMP::pZov = nullptr;

namespace {

using namespace detail::coping;

constexpr float kFitScale = 1.02f;
constexpr float kInitialStep = 0.1f;
constexpr float kRestartStep = 0.001f;
// The height-field cost is 50 - m for the smallest clearance m, so a lower cost means a larger m:
// 0.8 gives 49.2. It stays positive while m is below 50.
constexpr float kCostOffset = 50.0f;
constexpr double kAngleDivisor = 20.0;
constexpr int kFewestGaps = 10;
constexpr double kMarginZone = 1.0;
// Limit on the z part of a triangle's normal: for a unit normal, a value below 0.2 means a face
// tilted more than about 78 degrees from level.
constexpr double kSteepness = 0.2;
constexpr float kFailureCost = 1e9f;
constexpr const char* kTwoSurfaces = "This routine expects two triangulated surfaces prep and coping";
constexpr const char* kOneCurve = "This routine expects one margin line curve";
constexpr const char* kNoErrors = "Triangulation has no error values";
constexpr const char* kNoClosest = "Unable to determine closest points";

// The 1-based simplex of the minimiser and its costs, released with the scope.
class CSimplex {
public:
    explicit CSimplex(int ndim) : m_ndim(ndim), m_p(NR_matrix(1, ndim + 1, 1, ndim)), m_y(NR_vector(1, ndim + 1))
    {
        // Vertex 1 is the origin, meaning no motion, and vertex k + 1 steps by 0.1 along parameter
        // k; with five parameters vertex 3 is (0, 0.1, 0, 0, 0).
        for (int i = 1; i <= ndim + 1; ++i)
            for (int j = 1; j <= ndim; ++j)
                m_p[i][j] = (i == j + 1) ? kInitialStep : 0.0f;
    }
    ~CSimplex()
    {
        // The bounds must match those of the allocation, because these routines work with pointers
        // shifted by the lower bound.
        NR_free_vector(m_y, 1, m_ndim + 1);
        NR_free_matrix(m_p, 1, m_ndim + 1, 1, m_ndim);
    }
    // The arrays are owned through raw pointers: a copy would free them a second time.
    CSimplex(const CSimplex&) = delete;
    CSimplex& operator=(const CSimplex&) = delete;

    void Run(float (*cost)(float*), float tolerance)
    {
        // The minimiser expects the cost of each starting vertex on entry. Computing them here
        // also serves the run after Restart, whose nudged vertices no longer match their stored
        // costs.
        for (int i = 1; i <= m_ndim + 1; ++i)
            m_y[i] = cost(m_p[i]);
        int evaluations = 0;
        NR_amoeba(m_p, m_y, m_ndim, tolerance, cost, &evaluations);
    }
    void Restart()
    {
        // After a run the vertices lie close together. Nudging vertex k + 1 along parameter k
        // gives the simplex some extent again, while vertex 1 stays where it is.
        for (int k = 1; k <= m_ndim; ++k)
            m_p[k + 1][k] += kRestartStep;
    }
    // Row 1 is taken as the result after Run. It is indexed from 1 and belongs to the simplex, so
    // it must be used before the simplex goes out of scope.
    const float* Best() const { return m_p[1]; }

private:
    int m_ndim;
    float** m_p;
    float* m_y;
};

// Makes the instance the one the cost functions reach, for one registration.
class CRegistering {
public:
    explicit CRegistering(CCopingChecker_IMP* self) : m_previous(CCopingChecker_IMP::pZov)
    {
        CCopingChecker_IMP::pZov = self;
    }
    // Restores instead of clearing, so a registration started inside another gives the outer one
    // its instance back. It also runs when an exception leaves the scope.
    ~CRegistering() { CCopingChecker_IMP::pZov = m_previous; }
    CRegistering(const CRegistering&) = delete;
    CRegistering& operator=(const CRegistering&) = delete;

private:
    CCopingChecker_IMP* m_previous;
};

// Translation (p1, p2, 0) after a turn by p6 / 20 about the axis (p3, p4, p5) through the mean of
// the points.
void ApplyHeightFieldParameters(CTriangulation& mesh, detail::CCopingMover& mover, const float* p)
{
    // The pivot is read once, before the first move: the mean travels with the points, and the way
    // back needs the same value.
    const CPoint3f c = detail::MeanOfPoints(mesh);
    mover.Translate(-c);
    const CPoint3f axis(p[3], p[4], p[5]);
    // A zero axis has no direction to turn about, and the first simplex vertex has one: the turn
    // is skipped there.
    if (axis.Mag() > 0.0) {
        CMatrix4 m;
        m.Rotate(axis, p[6] / kAngleDivisor);
        mover.Rotate(m);
    }
    mover.Translate(c);
    // Height is not a search parameter; the registration closes the vertical gap after the search.
    mover.Translate(p[1], p[2], 0.0);
}

CPoint3f MeanOfFlaggedCentres(const CTriangulation& mesh)
{
    double x = 0.0, y = 0.0, z = 0.0;
    int n = 0;
    for (int i = 0; i < mesh.GetNumTris(); ++i) {
        const CTriangle& t = mesh.get_Tris(i);
        if (!t.get_flag())
            continue;
        const CPoint3f g = t.ComputeCentreOfMass();
        x += g.x;
        y += g.y;
        z += g.z;
        ++n;
    }
    // With no flagged triangle the origin serves as pivot, which avoids a division by zero.
    if (n == 0)
        return CPoint3f();
    return CPoint3f(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

// Translation (p1, p2, 0) after turns about x, y and z by p3, p4, p5 through the mean of the
// flagged triangles' centres.
void ApplyRayParameters(CTriangulation& mesh, detail::CCopingMover& mover, const float* p)
{
    // Flagged triangles alone set the pivot, so a vector found on the extracted margin zone
    // describes the same motion when it is applied to the whole coping.
    const CPoint3f c = MeanOfFlaggedCentres(mesh);
    mover.Translate(-c);
    CMatrix4 m;
    m.RotateX(p[3]);
    m.RotateY(p[4]);
    m.RotateZ(p[5]);
    mover.Rotate(m);
    mover.Translate(c);
    mover.Translate(p[1], p[2], 0.0);
}

// The gaps straight down from the centres of the flagged triangles (-1 where there is no hit).
std::vector<double> DownwardGaps(CTriangulation& mesh, CTriIntersectOrtho& rays)
{
    std::vector<double> gaps;
    for (int i = 0; i < mesh.GetNumTris(); ++i) {
        const CTriangle& t = mesh.get_Tris(i);
        if (!t.get_flag())
            continue;
        const CPoint3f g = t.ComputeCentreOfMass();
        sIntersect hit;
        // A distance cannot be negative, so -1 marks a miss without clashing with a real gap; both
        // callers drop values below zero.
        gaps.push_back(rays.GetClosestIntersection(g, CPoint3f(0, 0, -1), &hit) ? PointDistance(g, hit.point) : -1.0);
    }
    return gaps;
}

// One cost evaluation: the mesh is moved to the pose, measured (the gaps of the points or
// triangles that have one) and put back exactly as it was, also when the measure fails. Fewer
// than 10 gaps cost the failure cost; otherwise the cost comes from the mean square of the gaps
// above the smallest one, and that smallest gap.
template <class Apply, class Measure, class Finish>
float EvaluatePose(CTriangulation& mesh, Apply apply, Measure measure, Finish finish)
{
    // Saved coordinates are put back instead of moving the mesh in reverse, so rounding does not
    // build up over the many evaluations of a search.
    detail::CSavedPoints saved(mesh);
    // The null record keeps trial moves out of the transform entity that documents the final
    // motion.
    detail::CCopingMover mover(mesh, nullptr);
    float cost = kFailureCost;
    try {
        apply(mesh, mover);
        const std::vector<double> gaps = measure(mesh);
        if (static_cast<int>(gaps.size()) < kFewestGaps) {
            Output.Error("%s", kNoClosest);
        } else {
            // With nine gaps of 0.5 and one of 0.3, m is 0.3, the squares sum to 9 x 0.04 = 0.36
            // and the mean handed to finish is 0.036.
            const double m = *std::min_element(gaps.begin(), gaps.end());
            double sum = 0.0;
            for (double g : gaps)
                sum += (g - m) * (g - m);
            cost = finish(sum / static_cast<double>(gaps.size()), m);
        }
    } catch (...) {
        saved.Restore();
        throw;
    }
    saved.Restore();
    return cost;
}

} // namespace

CCopingChecker_IMP::CCopingChecker_IMP()
    : m_prep(nullptr), m_coping(nullptr), m_workCopy(nullptr), m_intersector(nullptr), m_heightField(nullptr)
{}

// The pointers are copied as they stand, so both objects refer to the same entities; neither
// destructor frees them.
CCopingChecker_IMP::CCopingChecker_IMP(const CCopingChecker_IMP& other)
    : CSupportEntity(other), m_prep(other.m_prep), m_coping(other.m_coping), m_workCopy(other.m_workCopy),
      m_intersector(other.m_intersector), m_heightField(other.m_heightField)
{}

CCopingChecker_IMP::~CCopingChecker_IMP() = default;

void CCopingChecker_IMP::FitCoping()
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker_IMP::FitCoping")
    CEntityListSelected<CTriangulation> tris;
    if (tris.Size() != 2) {
        Output.Warning("This routine requires two triangulations");
        return;
    }
    CTriangulation* prep = tris[0];
    CTriangulation* coping = tris[1];
    CDiagnostics clock;
    clock.StartClock();
    const auto scaleAboutCentre = [&](double s) {
        // The centre is read anew at each call, because the registration between the two scalings
        // moves the coping.
        const CPoint3f c = coping->GetCenMass();
        coping->Modify.Translate(-c);
        coping->Modify.Scale(s, s, s);
        coping->Modify.Translate(c);
    };
    scaleAboutCentre(kFitScale);
    FitCoping_Stage1(prep, coping);
    // The registrations work on this snapshot's entities: a second snapshot would find them held.
    FinalRegistration_mdds2(prep, coping);
    // Undoes the enlargement about the present centre, which keeps the registered position. The
    // changed size alters the clearances, hence the second registration.
    scaleAboutCentre(1.0 / static_cast<double>(kFitScale));
    FinalRegistration_mdds2(prep, coping);
    clock.ShowClock("Time for coping fitting = ");
    Output.SetAnnotationText("");
    VUZ_FRAME_END
}

void CCopingChecker_IMP::FitCopingRegOnly() { FinalRegistration_mdds2(); }

void CCopingChecker_IMP::FinalRegistration_mdds2()
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker_IMP::FinalRegistration_mdds2")
    CEntityListSelected<CTriangulation> tris;
    if (tris.Size() != 2) {
        Output.Warning("%s", kTwoSurfaces);
        return;
    }
    FinalRegistration_mdds2(tris[0], tris[1]);
    VUZ_FRAME_END
}

void CCopingChecker_IMP::FinalRegistration_mdds2(CTriangulation* prep, CTriangulation* coping)
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker_IMP::FinalRegistration_mdds2")
    detail::RequireArgument(prep, vuz_frame_name_, "prep");
    detail::RequireArgument(coping, vuz_frame_name_, "coping");
    m_prep = prep;
    m_coping = coping;
    ModelEntity<CTransform> record;
    detail::CCopingMover mover(*coping, record.Get());
    // Puts the coping's lowest point level with the preparation's highest: a top at 5 and a bottom
    // at 2 give a lift of 3. The search then starts without overlap.
    mover.Translate(0.0, 0.0, static_cast<double>(prep->GetMax().z) - coping->GetMin().z);

    // The preparation stands still during the search, so one field serves all evaluations. It must
    // outlive them, since m_heightField merely borrows it.
    std::unique_ptr<CHeightField> field = std::make_unique<CHeightField>(prep, kFieldDirection, kFieldSpacing);
    m_heightField = field.get();
    {
        CRegistering registering(this);
        CSimplex simplex(6);
        Output.ShowText("MDDS - Stage 1");
        simplex.Run(&NR_WRAPPER2, 1e-6f);
        Output.ShowText("MDDS - Stage 2");
        simplex.Restart();
        simplex.Run(&NR_WRAPPER2, 0.0005f);
        // The trial poses were put back, so the coping is still in its lifted pose; this applies
        // the winning vector once, through the mover that holds the record.
        ApplyHeightFieldParameters(*coping, mover, simplex.Best());
    }
    // The drop by m brings the smallest clearance to zero: 0.8 lowers the coping by 0.8, and a
    // negative value raises it. With no point over the field the coping keeps its height.
    const double m = CCopingChecker::MinimumClearance(*field, *coping, nullptr);
    if (m == kNone)
        Output.Warning("%s", kNotSeated);
    else
        mover.Translate(0.0, 0.0, -m);
    m_heightField = nullptr;
    VUZ_FRAME_END
}

float CCopingChecker_IMP::NR_WRAPPER2(float* p)
{
    float cost = kFailureCost;
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker_IMP::NR_WRAPPER2")
    CCopingChecker_IMP* self = pZov;
    detail::RequireArgument(self, vuz_frame_name_, "pZov");
    detail::RequireArgument(self->m_coping, vuz_frame_name_, "m_coping");
    detail::RequireArgument(self->m_heightField, vuz_frame_name_, "m_heightField");
    CHeightField& field = *self->m_heightField;
    cost = EvaluatePose(
        *self->m_coping,
        [&](CTriangulation& mesh, detail::CCopingMover& mover) { ApplyHeightFieldParameters(mesh, mover, p); },
        [&](CTriangulation& mesh) {
            std::vector<double> clearance;
            clearance.reserve(static_cast<std::size_t>(mesh.GetNumPts()));
            for (int i = 0; i < mesh.GetNumPts(); ++i) {
                CPoint3f q = mesh.get_Pts(i);
                float h;
                // Points that miss the field are left out, while negative clearances stay in, so a
                // penetrating pose gets a small m and a high cost.
                if (field.GetIntersection(q, &h))
                    clearance.push_back(h);
            }
            return clearance;
        },
        [&](double mse, double m) {
            char text[128];
            std::snprintf(text, sizeof text, "Mean sq error: %.7f, %.4f, %.4f, %.4f", mse, p[1], p[2], p[3]);
            Output.SetAnnotationText(text);
            // The smallest clearance alone decides: the pose that can sink furthest before
            // touching wins. The mean square is just shown.
            return static_cast<float>(kCostOffset - m);
        });
    VUZ_FRAME_END
    return cost;
}

void CCopingChecker_IMP::FinalRegistration_mdds()
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker_IMP::FinalRegistration_mdds")
    CEntityListSelected<CNURBS_Curve> curves;
    if (curves.Size() != 1) {
        Output.Warning("%s", kOneCurve);
        return;
    }
    CEntityListSelected<CTriangulation> tris;
    if (tris.Size() != 2) {
        Output.Warning("%s", kTwoSurfaces);
        return;
    }
    CNURBS_Curve* margin = curves[0];
    // The selection order is the reverse of the height-field registration: here the coping comes
    // first.
    CTriangulation* coping = tris[0];
    CTriangulation* prep = tris[1];
    m_prep = prep;
    m_coping = coping;

    // The preparation's zone: triangles below and outside the margin lose their flags.
    const CPoint3f mc = margin->GetCenMass();
    double zmax = -kNone;
    for (int i = 0; i < prep->GetNumTris(); ++i) {
        CTriangle& t = prep->get_Tris(i);
        const CPoint3f g = prep->TrisCoM[i];
        const CPoint3f cp = margin->Analyse.ComputeClosestPointToPoint(g);
        if (cp.z > g.z) {
            // The test direction leans from the margin point towards the margin's centre and up at
            // 45 degrees. With cp (5, 0, 0) and centre (0, 0, 0) it is (-0.71, 0, 0.71): a
            // triangle centre at (6, 0, -1) gives -1.41 and is dropped, one at (3, 0, -1) gives
            // 0.71 and stays.
            const float dx = mc.x - cp.x, dy = mc.y - cp.y;
            CPoint3f v(dx, dy, std::sqrt(dx * dx + dy * dy));
            v.Normalise();
            const double side = static_cast<double>(g.x - cp.x) * v.x + static_cast<double>(g.y - cp.y) * v.y +
                                static_cast<double>(g.z - cp.z) * v.z;
            if (side < 0.0) {
                t.set_flag(false);
                continue;
            }
        }
        if (t.get_flag())
            for (int k = 0; k < 3; ++k)
                zmax = std::max(zmax, static_cast<double>(t.get_pt(k)->z));
    }
    // The coping's zone: near the margin and not too steep.
    double zmin = kNone;
    for (int i = 0; i < coping->GetNumTris(); ++i) {
        CTriangle& t = coping->get_Tris(i);
        const CPoint3f g = coping->TrisCoM[i];
        const CPoint3f cp = margin->Analyse.ComputeClosestPointToPoint(g);
        // Flags are cleared here but not set, so a triangle that was unflagged beforehand stays
        // out of the zone.
        if (PointDistance(g, cp) > kMarginZone)
            t.set_flag(false);
        else if (std::fabs(coping->TrisNms[i].z) < kSteepness)
            t.set_flag(false);
        if (t.get_flag())
            for (int k = 0; k < 3; ++k)
                zmin = std::min(zmin, static_cast<double>(t.get_pt(k)->z));
    }

    ModelEntity<CTransform> record;
    detail::CCopingMover mover(*coping, record.Get());
    // Lifts the coping's zone until its lowest corner is level with the highest corner of the
    // preparation's zone. If either zone is empty its limit still holds the start value and the
    // lift is skipped.
    if (zmax > -kNone && zmin < kNone)
        mover.Translate(0.0, 0.0, zmax - zmin);

    Working<CTriangulation> work;
    // The search moves this extract of the margin zone, which spares moving the whole coping at
    // each evaluation.
    coping->Extract.FlaggedTriangles(work.Get());
    CTriangulation* meshes[] = {prep};
    CTriIntersectOrtho rays(meshes, 1);
    m_workCopy = work.Get();
    m_intersector = &rays;
    // Hidden while its extract is being moved; the failure path must show it again too.
    coping->SetHidden(true);
    try {
        CRegistering registering(this);
        CSimplex simplex(5);
        simplex.Run(&NR_WRAPPER, 0.001f);
        simplex.Restart();
        simplex.Run(&NR_WRAPPER, 0.0005f);
        ApplyRayParameters(*coping, mover, simplex.Best());
    } catch (...) {
        coping->SetHidden(false);
        m_workCopy = nullptr;
        m_intersector = nullptr;
        throw;
    }
    coping->SetHidden(false);
    m_workCopy = nullptr;
    work.DeleteEntity();

    double lowest = kNone;
    // Measured on the real coping after the final move, over the same flagged triangles that were
    // searched.
    for (double g : DownwardGaps(*coping, rays))
        if (g >= 0.0)
            lowest = std::min(lowest, g);
    m_intersector = nullptr;
    if (lowest == kNone)
        Output.Warning("%s", kNotSeated);
    else
        mover.Translate(0.0, 0.0, -lowest);

    // Reported on this snapshot's own curve and coping; the moves stand either way.
    if (!coping->get_Error()) {
        Output.Warning("%s", kNoErrors);
        return;
    }
    CCopingChecker checker;
    checker.CalculateMarginalOpening(coping, nullptr, margin, nullptr, nullptr);
    VUZ_FRAME_END
}

float CCopingChecker_IMP::NR_WRAPPER(float* p)
{
    float cost = kFailureCost;
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker_IMP::NR_WRAPPER")
    CCopingChecker_IMP* self = pZov;
    detail::RequireArgument(self, vuz_frame_name_, "pZov");
    detail::RequireArgument(self->m_workCopy, vuz_frame_name_, "m_workCopy");
    detail::RequireArgument(self->m_intersector, vuz_frame_name_, "m_intersector");
    CTriIntersectOrtho& rays = *self->m_intersector;
    cost = EvaluatePose(
        *self->m_workCopy,
        [&](CTriangulation& mesh, detail::CCopingMover& mover) { ApplyRayParameters(mesh, mover, p); },
        [&](CTriangulation& mesh) {
            std::vector<double> gaps;
            for (double g : DownwardGaps(mesh, rays))
                if (g >= 0.0)
                    gaps.push_back(g);
            return gaps;
        },
        [&](double mse, double) {
            char text[128];
            std::snprintf(text, sizeof text, "Mean sq error: %.7f, %.4f, %.4f, %.4f, %.4f, %.4f", mse, p[1], p[2], p[3],
                          p[4], p[5]);
            Output.SetAnnotationText(text);
            // The cost is the spread above the smallest gap, so an even gap wins whatever its
            // height; the drop after the search removes the common part.
            return static_cast<float>(mse);
        });
    VUZ_FRAME_END
    return cost;
}

void CCopingChecker_IMP::CalculateMarginalOpening()
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker_IMP::CalculateMarginalOpening")
    CEntityListSelected<CNURBS_Curve> curves;
    if (curves.Size() != 1) {
        Output.Warning("%s", kOneCurve);
        return;
    }
    CEntityListSelected<CTriangulation> tris;
    if (tris.Size() != 1) {
        Output.Warning("This routine expects one triangulated surface");
        return;
    }
    CCopingChecker checker;
    checker.CalculateMarginalOpening(tris[0], nullptr, curves[0], nullptr, nullptr);
    VUZ_FRAME_END
}

void CCopingChecker_IMP::DumpCopingError()
{
    VUZ_FRAME_BEGIN("VUZ::CCopingChecker_IMP::DumpCopingError")
    CEntityListSelected<CTriangulation> tris;
    if (tris.Size() != 1) {
        Output.Warning("Single triangulations only");
        return;
    }
    CEntityListSelected<CNURBS_Curve> curves;
    if (curves.Size() != 1) {
        Output.Warning("Single nurbs curves only");
        return;
    }
    if (!tris[0]->get_Error()) {
        Output.Warning("%s", kNoErrors);
        return;
    }
    CCopingChecker checker;
    checker.DumpCopingError(tris[0], nullptr, curves[0], nullptr);
    VUZ_FRAME_END
}

void CCopingChecker_IMP::FitCoping_Stage1(CTriangulation* prep, CTriangulation* coping)
{
    CCopingChecker checker;
    checker.FitCoping_Stage1(prep, coping, nullptr);
}

// Leaves both surfaces unchanged.
void CCopingChecker_IMP::FitCoping_Stage2(CTriangulation*, CTriangulation*) {}

void CCopingChecker_IMP::FitCoping_Stage3(CTriangulation* prep, CTriangulation* coping)
{
    CCopingChecker checker;
    checker.FitCoping_Stage3(prep, coping, nullptr);
}

} // namespace VUZ
