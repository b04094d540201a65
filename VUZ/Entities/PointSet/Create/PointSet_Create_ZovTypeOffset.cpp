/*
 * Drops a ball along parallel grid lines onto a point set and collects where its centre stops. One
 * routine does this for the three axes; the public methods only hand it the axis numbers in cyclic
 * order, along with the names to use in errors. It checks its arguments, measures the extent,
 * computes the whole grid into a buffer and writes the output last. A refused call therefore
 * leaves the output as it was, and the output may be the source set itself.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create_ZovTypeOffset.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_RangeTests.h"

#include <cmath>
#include <typeinfo>
#include <vector>

namespace VUZ {

namespace {

// line: the axis the ball moves along; along: the axis of a row's points; across: the rows' axis.
void ZovTypeOffset(const CPointSet& points, float off, float s, CPoint3f direction, CPointSet* out, int line, int along,
                   int across, const char* function, const char* outName)
{
    VUZ_FRAME_BEGIN(function)
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, outName, "Null Pointer");
    // Asks for the exact type, so a class derived from CPointSet is refused too. The null test has
    // to come first, as typeid needs an object to look at.
    if (typeid(*out) != typeid(CPointSet))
        VUZ_THROW_P(ZPK_INVALID_POINTER, function, outName, "Invalid Pointer");
    const float lo_ = 0.000001f, hi_ = 1000000000.0f;
    if (!IsBetween(&off, &lo_, &hi_))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "offset_dist", "Parameter out of range");
    if (!IsBetween(&s, &lo_, &hi_))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "step_over", "Parameter out of range");

    // The extent of the points, grown by the radius.
    CPoint3f lo, hi;
    bool first = true;
    for (int k = 0; k < points.GetNumSec(); ++k) {
        const CPointSet_Section& sec = points.GetSection(k);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const CPoint3f& p = sec.get_Pts(i);
            for (int a = 0; a < 3; ++a) {
                // The first point sets both bounds outright, so their starting values do not
                // matter.
                if (first || p.v(a) < lo.v(a))
                    lo.v(a) = p.v(a);
                if (first || p.v(a) > hi.v(a))
                    hi.v(a) = p.v(a);
            }
            first = false;
        }
    }
    lo = lo - off;
    hi = hi + off;

    // lo and hi already include one radius and the grid adds another on both sides, so it covers
    // the extent plus four radii. A single point with radius 1 and step 0.5 gives 4 / 0.5 + 1 = 9
    // positions, from -2 to 2.
    const float rangeAlong = hi.v(along) - (lo.v(along) - 2.0f * off);
    const float rangeAcross = hi.v(across) - (lo.v(across) - 2.0f * off);
    const double nAlongD = std::trunc(static_cast<double>(rangeAlong / s + 1.0f));
    const double nAcrossD = std::trunc(static_cast<double>(rangeAcross / s + 1.0f));
    // The counts stay doubles until here, so a tiny step cannot overflow an int. As each count is
    // at least 1, a product within 1e9 also means that both fit the casts below. A NaN fails the
    // test as well.
    if (!(nAlongD * nAcrossD <= 1.0e9))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "step_over", "Parameter out of range");
    const int nAlong = static_cast<int>(nAlongD);
    const int nAcross = static_cast<int>(nAcrossD);

    const CPointSet_Analyse_Offset offset(points, off);
    const bool forward = direction.v(line) > 0.0f;
    // The ball starts one radius outside the extent on the side it comes from, and ends one radius
    // beyond the other side.
    const float startLine = forward ? lo.v(line) : hi.v(line);
    const float endLine = forward ? hi.v(line) : lo.v(line);
    std::vector<CPoint3f> grid(static_cast<std::size_t>(nAlong) * static_cast<std::size_t>(nAcross));
    for (int i = 0; i < nAcross; ++i) {
        // Computed from the index rather than by repeated adding, so rounding does not build up
        // across the grid.
        const float c = lo.v(across) - off + static_cast<float>(i) * s;
        for (int j = 0; j < nAlong; ++j) {
            CPoint3f start;
            start.v(line) = startLine;
            start.v(along) = lo.v(along) - off + static_cast<float>(j) * s;
            start.v(across) = c;
            CPoint3f q;
            // A line that meets no point still fills its place, with the far end, so that all rows
            // have the same length and can be matched by index.
            if (!offset.CalcOffsetPoint(start, direction, off, &q, nullptr)) {
                q = start;
                q.v(line) = endLine;
            }
            grid[static_cast<std::size_t>(i) * nAlong + j] = q;
        }
        Output.ShowText("Pass %d of %d", i, nAcross);
    }

    // From here on points is not read again, which is what allows it to be the same set as out.
    out->Reset();
    out->CheckSpace(nAcross, nAlong, 0x001);
    for (int i = 0; i < nAcross; ++i) {
        CPointSet_Section& sec = out->GetSection(i);
        for (int j = 0; j < nAlong; ++j)
            sec.set_Pts(j, grid[static_cast<std::size_t>(i) * nAlong + j]);
    }
    VUZ_FRAME_END
}

} // namespace

void CZovTypeOffset::ZovTypeOffsetX(const CPointSet& points, float offset_dist, float step_over, CPoint3f direction,
                                    CPointSet* pPtsOffsettedAlongX)
{
    ZovTypeOffset(points, offset_dist, step_over, direction, pPtsOffsettedAlongX, 0, 1, 2,
                  "VUZ::CZovTypeOffset::ZovTypeOffsetX", "pPtsOffsettedAlongX");
}

void CZovTypeOffset::ZovTypeOffsetY(const CPointSet& points, float offset_dist, float step_over, CPoint3f direction,
                                    CPointSet* pPtsOffsettedAlongY)
{
    ZovTypeOffset(points, offset_dist, step_over, direction, pPtsOffsettedAlongY, 1, 2, 0,
                  "VUZ::CZovTypeOffset::ZovTypeOffsetY", "pPtsOffsettedAlongY");
}

void CZovTypeOffset::ZovTypeOffsetZ(const CPointSet& points, float offset_dist, float step_over, CPoint3f direction,
                                    CPointSet* pPtsOffsettedAlongZ)
{
    ZovTypeOffset(points, offset_dist, step_over, direction, pPtsOffsettedAlongZ, 2, 0, 1,
                  "VUZ::CZovTypeOffset::ZovTypeOffsetZ", "pPtsOffsettedAlongZ");
}

} // namespace VUZ
