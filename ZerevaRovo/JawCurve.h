// The jaw curve of a design case: one point per arch position and a curve through them. Built
// from the standard arch placed onto the case's units, or copied from given entities; handed to
// the framework, which owns it from then on. Arch lookups give a tooth's arch point, its curve
// parameter and the arch direction there.
#pragma once

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "ZerevaRovo/ZR_Export.h"
#include "outside/design_element_model/Framework.h"

namespace RuraraZuvoda::Dovezuze {

class ZR_API CJawCurve : public Framework::IJawCurve {
public:
    static constexpr int kArchPoints = 16;

    // Copies of the given point set and curve; the caller keeps its own.
    CJawCurve(Framework::IDentalFramework* framework, VUZ::CPointSet* points, VUZ::CNURBS_Curve* curve);
    // The standard arch of the framework's jaw, moved by a rigid fit onto the centres of the units
    // (copings by their margins, pontics by their meshes). No framework, or no unit to fit to:
    // invalid situation.
    explicit CJawCurve(Framework::IDentalFramework* framework);
    CJawCurve(const CJawCurve&) = delete;
    CJawCurve& operator=(const CJawCurve&) = delete;
    ~CJawCurve() override;
    void Dispose() override { delete this; }

    // The standard arch point of the index for the jaw (z = 0).
    static VUZ::CPoint3f StandardArchPoint(bool jawFlag, int index);
    // (tooth - 1) modulo 16; a number outside 1 .. 32: eInvalidToothNumber.
    static int ArchIndex(int32_t toothNumber);

    VUZ::CPoint3f GetArchPoint(int32_t toothNumber) const;
    float GetArchParameter(int32_t toothNumber) const;
    // The curve's unit tangent at the tooth's arch point.
    VUZ::CPoint3f GetArchDirection(int32_t toothNumber) const;

    const VUZ::CPointSet& GetPoints() const { return m_points; }
    const VUZ::CNURBS_Curve& GetCurve() const { return m_curve; }

private:
    VUZ::CPointSet m_points;
    VUZ::CNURBS_Curve m_curve;
};

// Builds the case's jaw curve and hands it to the framework. One already there:
// eInvalidOperation, and it stays.
ZR_API bool CreateJawCurve(Framework::IDentalFramework* framework);
// The case's jaw curve, made first when the case has none and make is set; a case without one
// (or without a framework) fails the null check.
ZR_API const CJawCurve& CaseJawCurve(bool make = true);

} // namespace RuraraZuvoda::Dovezuze
