// Editing the control net of one curve or one surface in the view: each control point becomes a
// small point set of its own that the user selects and moves with the viewport's manipulation of
// selected entities; every mouse move writes the sets back into the control points.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/Window/VUZ_Operation.h"

namespace VUZ {

class CNURBS_Curve;
class CNURBS_Surface;
class CPointSet;

class VUZ_API CCurveModifyByControlMesh : public COperation {
public:
    CCurveModifyByControlMesh() = default;
    // The sets own entities: a copy would destroy them twice.
    CCurveModifyByControlMesh(const CCurveModifyByControlMesh&) = delete;
    CCurveModifyByControlMesh& operator=(const CCurveModifyByControlMesh&) = delete;
    // Destroys the sets; the curve is selectable and selected again.
    ~CCurveModifyByControlMesh() override;

    void Start();
    // Writes the Cartesian set positions back times the unchanged weights.
    bool MouseMove(int x, int y, CPoint3f point, CPoint3f direction) override;
    // The sets are the tool's own: the Delete key may not take them.
    bool KeyDelete() override { return false; }

    int GetControlPointCount() const { return m_iNumCtrl; }
    CPointSet* GetControlPointSet(int i) const { return m_ppCtrlSets[i]; }
    CNURBS_Curve* GetCurve() const { return m_pCurve; }

private:
    int32_t m_iNumCtrl = 0;
    CPointSet** m_ppCtrlSets = nullptr;
    CNURBS_Curve* m_pCurve = nullptr;
    bool m_bActive = false;
};

class VUZ_API CSurfaceModifyByControlMesh : public COperation {
public:
    CSurfaceModifyByControlMesh() = default;
    CSurfaceModifyByControlMesh(const CSurfaceModifyByControlMesh&) = delete;
    CSurfaceModifyByControlMesh& operator=(const CSurfaceModifyByControlMesh&) = delete;
    ~CSurfaceModifyByControlMesh() override;

    void Start();
    // Writes the set positions back as the stored coordinates; weights stay.
    bool MouseMove(int x, int y, CPoint3f point, CPoint3f direction) override;
    bool KeyDelete() override { return false; }

    int GetControlPointCount() const { return m_iNumCtrl; }
    // Entry i * NumCtrlV + j holds control point (i, j).
    CPointSet* GetControlPointSet(int i) const { return m_CtrlSets[i]; }
    CNURBS_Surface* GetSurface() const { return m_pSurface; }

private:
    int32_t m_iNumCtrl = 0;
    CZPK_Array<CPointSet*> m_CtrlSets;
    CNURBS_Surface* m_pSurface = nullptr;
    bool m_bActive = false;
};

} // namespace VUZ
