// Rigid registration of the point set to curves, surfaces, triangulations and other point sets.
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

namespace {

// Handed on as max_dist by RegisterToCPoints, which takes no distance limit from its caller.
constexpr double kAllPairs = 1000000000.0;

// The target arrives as an untyped pointer so that the curve, surface and triangulation variants
// share one signature for RegisterRounds. The cast is unchecked: each public method must pass the
// function that matches its target's type.
void ClosestOnCurve(CPointSet& ps, const void* target)
{
    ps.Analyse.ParameteriseFromCurve(*static_cast<const CNURBS_Curve*>(target));
}

void ClosestOnSurface(CPointSet& ps, const void* target)
{
    ps.Analyse.ParameteriseFromSurface(*static_cast<const CNURBS_Surface*>(target));
}

void ClosestOnTriangulation(CPointSet& ps, const void* target)
{
    ps.Analyse.ErrorFromTriangulation(*static_cast<const CTriangulation*>(target));
}

// One fit of the points to their stored closest points, applied; the out-matrix takes it on.
void FitAndMove(CPointSet& ps, double max_dist, CMatrix4* out)
{
    CMatrix4 M;
    ps.Analyse.ComputeTransformationMatrix(&M, max_dist);
    ps.Transform(M);
    // This only multiplies onto what is there, so the caller has to set the matrix to its start
    // value before the first round.
    if (out)
        *out *= M;
}

} // namespace

// Alternates two steps: find the closest point on the target for each point, then fit and move the
// whole set. Moving the points makes the stored closest points stale, so they are looked up again
// in every round.
void CPointSet_Modify::RegisterRounds(int rounds, CMatrix4* out, double max_dist,
                                      void (*closest)(CPointSet&, const void*), const void* target)
{
    // With no rounds to run, the out-matrix is left as the caller had it.
    if (rounds < 1)
        return;
    if (out)
        *out = CMatrix4();
    for (int r = 0; r < rounds; ++r) {
        closest(m_pointSet, target);
        FitAndMove(m_pointSet, max_dist, out);
    }
}

void CPointSet_Modify::RegisterToCurve(const CNURBS_Curve& target, int rounds, CMatrix4* out, double max_dist)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::RegisterToCurve")
    RegisterRounds(rounds, out, max_dist, &ClosestOnCurve, &target);
    VUZ_FRAME_END
}

void CPointSet_Modify::RegisterToSurface(const CNURBS_Surface& target, int rounds, CMatrix4* out, double max_dist)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::RegisterToSurface")
    RegisterRounds(rounds, out, max_dist, &ClosestOnSurface, &target);
    VUZ_FRAME_END
}

void CPointSet_Modify::RegisterToTriangulation(const CTriangulation& target, int rounds, CMatrix4* out, double max_dist)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::RegisterToTriangulation")
    RegisterRounds(rounds, out, max_dist, &ClosestOnTriangulation, &target);
    VUZ_FRAME_END
}

void CPointSet_Modify::RegisterToPoints(const CPointSet& target, int rounds, CMatrix4* out, double max_dist)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::RegisterToPoints")
    CPointSet_Analyse::CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_PTS | PTS_DATA_CPT);
    // The search returns indices into this array, and the loop reads the partner back from it, so
    // it must stay unchanged until the last round is done.
    CZPK_Array<CPoint3f> candidates;
    target.Extract.PointArray(&candidates, true);
    const CClosestPointVector search(candidates.GetArray(), candidates.Count(), 0);
    if (out)
        *out = CMatrix4();
    // Each point's sorted position of its last partner: later rounds, which move little, start there.
    CZPK_Array<int> hints;
    hints.PushBack(-1, m_pointSet.GetNumPts());
    for (int r = 1; r <= rounds; ++r) {
        CDiagnostics clock;
        // The counter g runs on across sections while i restarts, so hints are kept per point of
        // the whole set. With sections of 3 and 2 points, the first point of section 1 uses
        // hints[3].
        for (int s = 0, g = 0; s < m_pointSet.GetNumSec(); ++s) {
            CPointSet_Section& section = m_pointSet.GetSection(s);
            for (int i = 0; i < section.GetNumPts(); ++i, ++g) {
                const int j = search.FindClosestQuick(section.get_Pts(i), &hints[g]);
                section.set_CPt(i, candidates[j]);
            }
        }
        // Runs once all sections have their partners: one transform moves the whole set, so
        // sections keep their positions relative to each other.
        FitAndMove(m_pointSet, max_dist, out);
        Output.DebugOut("Fitting iteration %d of %d - duration %s", r, rounds, clock.GetTimeSeconds().GetString());
    }
    VUZ_FRAME_END
}

// Partners are given by global index, point g to target point g, so a single fit replaces the
// rounds. Only the total counts must agree; the division into sections may differ. A mismatch
// returns false before anything is changed.
bool CPointSet_Modify::RegisterToCPoints(const CPointSet& target, CMatrix4* out)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::RegisterToCPoints")
    const int n = m_pointSet.GetNumPts();
    if (target.GetNumPts() != n) {
        Output.Error("Unable to register corresponding points with different point count");
        return false;
    }
    CPointSet_Analyse::CheckSpaceKeepingFlags(m_pointSet, PTS_DATA_PTS | PTS_DATA_CPT);
    for (int g = 0; g < n; ++g)
        m_pointSet.set_CPt(g, target.get_Pts(g));
    CMatrix4 M;
    const bool ok = m_pointSet.Analyse.ComputeTransformationMatrix(&M, kAllPairs);
    m_pointSet.Transform(M);
    // Assigned rather than multiplied on, as there is only one fit and no earlier transform to
    // keep.
    if (out)
        *out = M;
    return ok;
    VUZ_FRAME_END
}

} // namespace VUZ
