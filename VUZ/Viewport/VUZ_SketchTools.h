// Interactive operations that make entities from points clicked in the view plane: vectors along
// the view direction or between two clicks, a cubic curve whose control points are the clicks, and
// a cubic curve through the clicks with a preview that follows the cursor.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Window/VUZ_Operation.h"

namespace VUZ {

class CLineSet;
class CNURBS_Curve;
class CPointSet;

// One vector per press, of the same length on the screen at every zoom.
class VUZ_API CVectorsSketch : public COperation {
public:
    ~CVectorsSketch() override;
    // Also sets the minimum drag distance.
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
};

// One vector per pair of presses, from the first to the second.
class VUZ_API CVectorsSketchTwoPoints : public COperation {
public:
    CVectorsSketchTwoPoints();
    ~CVectorsSketchTwoPoints() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;

private:
    int32_t m_iClicks = 0;
    CPoint3f m_previous;
};

// The presses, snapped to the view's snap points, become the control points of a cubic curve on
// completion; the sketched points go to the recycle layer however the tool ends.
class VUZ_API CCurveFromSketchPoints : public COperation {
public:
    CCurveFromSketchPoints();
    ~CCurveFromSketchPoints() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
    void OnComplete() override;
    CPointSet* GetWorkingPoints() const { return m_pWorking; }

private:
    CPointSet* m_pWorking;
};

// The presses, joined by a line set, are interpolated by a cubic curve on completion; from the
// fourth press a preview through them and the cursor follows every move.
class VUZ_API CInterpolateFromSketchPoints : public COperation {
public:
    CInterpolateFromSketchPoints();
    ~CInterpolateFromSketchPoints() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
    bool MouseMove(int x, int y, CPoint3f point, CPoint3f direction) override;
    void OnComplete() override;
    CLineSet* GetLineSet() const { return m_pLines; }
    CNURBS_Curve* GetPreview() const { return m_pPreview; }

private:
    CPoint3f m_previous;
    CPoint3f m_current;
    CLineSet* m_pLines = nullptr;
    CNURBS_Curve* m_pPreview = nullptr;
};

} // namespace VUZ
