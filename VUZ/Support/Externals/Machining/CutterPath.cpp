/*
 * Builds a helical tool path in a local vector and copies it into the caller's point set as one
 * section. After the argument checks, one ring of circle points is made about the vector's start,
 * and each turn replays that ring shifted along the direction by a running distance t. The ring
 * lies in the XY plane whatever the vector's direction. The caller's path is reset only after the
 * last point is built, so a refused call leaves it as it was.
 */
#include "VUZ/Support/Externals/Machining/CutterPath.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace VUZ {

namespace {

constexpr int kCirclePoints = 30;

struct sPathPoint {
    CPoint3f p;
    double value;
};

} // namespace

CCutterPath::~CCutterPath() = default;

void CCutterPath::CreatePath_machine_by_vector(CVector* vector, double radius, double pitch, double pathValue,
                                               char liftFlag, int32_t liftInterval, double liftValue, double liftHeight,
                                               CPointSet* path)
{
    VUZ_FRAME_BEGIN("VUZ::CCutterPath::CreatePath_machine_by_vector")
    if (!vector)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "vector", "Null Pointer");
    if (!path)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "path", "Null Pointer");
    // A negated range also refuses a NaN pitch, for which both comparisons are false.
    if (!(pitch >= 0.000001 && pitch <= 1e9))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "pitch", "Parameter out of range");
    const bool lifts = std::tolower(static_cast<unsigned char>(liftFlag)) == 'y';
    if (lifts && liftInterval < 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "lift_interval", "Parameter out of range");
    const double L = vector->GetMagnitude();
    // Each turn holds at most 32 points; a path beyond 1e9 points cannot be held.
    if (!(std::fabs(L) / pitch * 32.0 <= 1e9))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "pitch", "Parameter out of range");

    const CPoint3d& o = vector->GetOrigin();
    const CPoint3d& d = vector->GetDirection();
    const CPoint3f S(static_cast<float>(o.x), static_cast<float>(o.y), static_cast<float>(o.z));
    Working<CPointSet> circle;
    circle->Create.PitchCircleDiameter(S, CPoint3f(0, 0, 1), CPoint3f(0, 1, 0), radius, kCirclePoints,
                                       8.0 * std::atan(1.0));
    const CPointSet_Section& ring = *circle->GetHead();

    // Built aside first: the path is emptied only once the whole helix stands.
    std::vector<sPathPoint> pts;
    pts.push_back({S, pathValue});
    double t = 0.0;
    long turns = 0;
    for (;;) {
        for (int i = 0; i < kCirclePoints; ++i) {
            // t grows before the point is made, so the first helical point already lies pitch / 30
            // along the direction.
            t += pitch / kCirclePoints;
            const CPoint3f& c = ring.get_Pts(i);
            pts.push_back({CPoint3f(static_cast<float>(c.x + d.x * t), static_cast<float>(c.y + d.y * t),
                                    static_cast<float>(c.z + d.z * t)),
                           pathValue});
        }
        ++turns;
        // This precedes the end test, so a due lift also follows the final turn. liftHeight is
        // added along world Z, not along the vector.
        if (lifts && turns % liftInterval == 0) {
            const CPoint3f axis(static_cast<float>(S.x + d.x * t), static_cast<float>(S.y + d.y * t),
                                static_cast<float>(S.z + d.z * t + liftHeight));
            const CPoint3f last = pts.back().p;
            pts.push_back({axis, liftValue});
            pts.push_back({last, liftValue});
        }
        // Summed steps can end just short of L; without the tolerance, L = 2 at pitch 1 could run
        // a third turn. Testing after the turn gives L = 0 one full turn.
        if (t > L || std::fabs(t - L) < 0.000001)
            break;
    }
    pts.push_back({S, pathValue});

    path->Reset();
    path->CheckSpace(1, static_cast<int>(pts.size()), PTS_DATA_PTS | PTS_DATA_ERR);
    CPointSet_Section& out = *path->GetHead();
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
        out.set_Pts(i, pts[static_cast<std::size_t>(i)].p);
        out.set_Err(i, pts[static_cast<std::size_t>(i)].value);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
