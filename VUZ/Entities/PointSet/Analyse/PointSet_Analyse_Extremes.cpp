// The extremes of a point set along X, Y or Z. Scans keep the first point and replace it only by a
// strictly better one, so ties go to the lower index and a NaN never wins.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

namespace {

// An axis other than 0 or 1 reads z, so a bad axis raises no error here; the macro expansions at
// the end of the file pass only 0, 1 and 2.
float Coord(const CPoint3f& p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

// Strict in both directions: with equal values the result is false for max and for min alike.
// Accepting equality would move ties to the last index instead of the first.
bool Better(float candidate, float best, bool max) { return max ? candidate > best : candidate < best; }

// Returns an index local to the section, not a global one; func is the method name that the
// exception reports. With Z values 4, 1, 1 and max false, best starts at 4, index 1 replaces it,
// index 2 is not strictly lower, and the result is 1.
int SectionExtreme(const CPointSet& ps, int section_index, int axis, bool max, const char* func)
{
    // Checked before GetSection so that a bad index is reported as section_index under the
    // caller's name. The AtSection point getter relies on this when it uses the same index again
    // afterwards.
    if (section_index < 0 || section_index > ps.GetNumSec() - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "section_index", "Parameter out of range");
    const CPointSet_Section& s = ps.GetSection(section_index);
    float best = Coord(s.get_Pts(0), axis); // an empty section fails here (ZPK_INDEX_OUT_OF_RANGE)
    int bestIndex = 0;
    // Point 0 already seeds best, so the scan starts at 1 and a section of one point returns 0.
    for (int i = 1; i < s.GetNumPts(); ++i) {
        const float c = Coord(s.get_Pts(i), axis);
        if (Better(c, best, max)) {
            best = c;
            bestIndex = i;
        }
    }
    return bestIndex;
}

// Takes the extreme of each section, then the best of those. Since SectionExtreme reads point 0 of
// every section, one empty section anywhere makes the call throw, whereas WholeSetIndex passes
// over empty sections once it has its seed.
CPoint3f WholeSetPoint(const CPointSet& ps, int axis, bool max, const char* func)
{
    CPoint3f best = ps.GetSection(0).get_Pts(0); // no section or an empty first one: ZPK_INDEX_OUT_OF_RANGE
    // Section 0 is scanned too, because the seed is only its first point and not its extreme. For
    // the minimum of X over {3, 1} and {2, 0}, best goes from 3 to 1 to 0.
    for (int i = 0; i < ps.GetNumSec(); ++i) {
        const int local = SectionExtreme(ps, i, axis, max, func);
        const CPoint3f p = ps.GetSection(i).get_Pts(local);
        if (Better(Coord(p, axis), Coord(best, axis), max))
            best = p;
    }
    return best;
}

// Returns a position counted through all sections in order. With sections of 3 and 2 points, the
// second point of section 1 has global index 4.
int WholeSetIndex(const CPointSet& ps, int axis, bool max)
{
    int section = 0, local = 0;
    ps.GetLocalFromGlobalIndices(0, section, local); // no points: ZPK_PARAMETER_OUT_OF_RANGE "global_index"
    float best = Coord(ps.GetSection(section).get_Pts(local), axis);
    int bestIndex = 0;
    int global = 0;
    for (int i = 0; i < ps.GetNumSec(); ++i) {
        const CPointSet_Section& s = ps.GetSection(i);
        // global advances with every point, better or not, and is not reset between sections;
        // otherwise bestIndex would be a local index.
        for (int j = 0; j < s.GetNumPts(); ++j, ++global) {
            const float c = Coord(s.get_Pts(j), axis);
            if (Better(c, best, max)) {
                best = c;
                bestIndex = global;
            }
        }
    }
    return bestIndex;
}

} // namespace

// Defines four getters for one kind and axis: point and index, each per section and for the whole
// set. Kind and Axis only build the names, while axis and max steer the scan. Comments inside must
// be block comments, since a line comment would swallow the continued lines after it.
#define VUZ_POINTSET_EXTREME_DEFS(Kind, Axis, axis, max)                                                            \
    CPoint3f CPointSet_Analyse::Get##Kind##Point##Axis##AtSection(int section_index) const                          \
    {                                                                                                               \
        static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::Get" #Kind "Point" #Axis "AtSection";         \
        VUZ_FRAME_BEGIN(kFunc)                                                                                      \
        const int i = SectionExtreme(m_pointSet, section_index, axis, max, kFunc); /* checks the index */           \
        return m_pointSet.GetSection(section_index).get_Pts(i);                                                     \
        VUZ_FRAME_END                                                                                               \
    }                                                                                                               \
    int CPointSet_Analyse::Get##Kind##Point##Axis##IndexAtSection(int section_index) const                          \
    {                                                                                                               \
        static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::Get" #Kind "Point" #Axis "IndexAtSection";    \
        VUZ_FRAME_BEGIN(kFunc)                                                                                      \
        return SectionExtreme(m_pointSet, section_index, axis, max, kFunc);                                         \
        VUZ_FRAME_END                                                                                               \
    }                                                                                                               \
    CPoint3f CPointSet_Analyse::Get##Kind##Point##Axis()                                                            \
    {                                                                                                               \
        static constexpr const char* kFunc = "VUZ::CPointSet_Analyse::Get" #Kind "Point" #Axis;                     \
        VUZ_FRAME_BEGIN(kFunc)                                                                                      \
        return WholeSetPoint(m_pointSet, axis, max, "VUZ::CPointSet_Analyse::Get" #Kind "Point" #Axis "AtSection"); \
        VUZ_FRAME_END                                                                                               \
    }                                                                                                               \
    int CPointSet_Analyse::Get##Kind##Point##Axis##Index() const                                                    \
    {                                                                                                               \
        VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::Get" #Kind "Point" #Axis "Index")                                  \
        return WholeSetIndex(m_pointSet, axis, max);                                                                \
        VUZ_FRAME_END                                                                                               \
    }

// The number must agree with the letter (X 0, Y 1, Z 2) and the flag with the kind (true for Max);
// a mismatch would compile and return another axis or the opposite extreme.
VUZ_POINTSET_EXTREME_DEFS(Min, X, 0, false)
VUZ_POINTSET_EXTREME_DEFS(Max, X, 0, true)
VUZ_POINTSET_EXTREME_DEFS(Min, Y, 1, false)
VUZ_POINTSET_EXTREME_DEFS(Max, Y, 1, true)
VUZ_POINTSET_EXTREME_DEFS(Min, Z, 2, false)
VUZ_POINTSET_EXTREME_DEFS(Max, Z, 2, true)

#undef VUZ_POINTSET_EXTREME_DEFS

} // namespace VUZ
