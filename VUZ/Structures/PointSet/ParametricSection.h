// Points on the straight segment between two points, and sections held with their normalised
// chord-length parameters so that the point at any parameter can be read back.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_ValueArrays.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CPointSet_Base;
class CPointSet_Section;
class CParaPoints;

// The section becomes the n = trunc(|b - a| / distance) points dividing a-b into n + 1 equal gaps
// (a and b not included); for n = 0 it is left exactly as it was.
VUZ_API void CalcInFillPoints(CPoint3f& a, CPoint3f& b, float distance, CPointSet_Section* section);

class VUZ_API CParametricSection {
public:
    CParametricSection();
    ~CParametricSection();

    // Empties the points and both parameter arrays; the bounds stay.
    void ResetSection();
    // Parameters from 0 (first point) to 1 (last point) by chord length; all 0 when the points
    // coincide. The evaluation parameters start equal to them.
    void SetPoints(const CPoint3f* points, int n);
    // Clamped to the ends outside (min, max); linear between the two points around t. A section of
    // no length gives its first point; an empty one, or one point strictly inside, ZPK_INDEX_OUT_OF_RANGE.
    CPoint3f GetPointAtParameter(float t) const;
    // out[i] = the point at evaluation parameter i; out holds the section's count.
    void GetPoints(CPoint3f* out) const;

    int GetNumPts() const { return m_points.Count(); }
    const CZPK_Array<float>& GetParams() const { return m_params; }
    const CZPK_Array<float>& GetEvalParams() const { return m_eval_params; }

private:
    friend class CParaPoints;

    CZPK_Array<CPoint3f> m_points;
    float m_min_param;
    float m_max_param;
    CZPK_Array<float> m_params;
    CZPK_Array<float> m_eval_params;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CParametricSection, "class VUZ::CParametricSection")
VUZ_EXTERN_ARRAY(VUZ::CParametricSection*)

namespace VUZ {

// Entry i is the parametric section of section i; the caller makes and deletes the entries.
class VUZ_API CParaPoints : public CZPK_Array<CParametricSection*> {
public:
    CParaPoints();
    ~CParaPoints() override;

    // Sized to the sections (new entries null, to be set by the caller before); each entry takes
    // its section's points.
    void SetParaPoints(const CPointSet_Base& pointSet);
    // Section i's points become entry i's points at its evaluation parameters.
    void GetParaPoints(CPointSet_Base* pointSet) const;
    // 50 passes averaging each evaluation parameter with those of the neighbouring entries,
    // cyclically over the entries.
    void Smooth();
};

} // namespace VUZ
