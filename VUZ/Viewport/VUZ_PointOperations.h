// Interactive operations of the Points menu: sketching points in the view plane or on a point
// set, a point from two pick lines, and deleting, smoothing, re-starting and segmenting points by
// sketching over them, and the cross-section view that two scroll bars drive.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Window/VUZ_Operation.h"

namespace VUZ {

class CLineSet;
class CPointSet;

// Every point of a section that keeps statuses gets the status (0 shows it again).
void SetAllStatuses(CPointSet* pointSet, short status);

class VUZ_API CPointsSketch : public COperation {
public:
    CPointsSketch();
    ~CPointsSketch() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
    CPointSet* GetSketched() const { return m_pSketched; }

private:
    CPointSet* m_pSketched = nullptr;
};

class VUZ_API CPointsSketchOnPointSet : public COperation {
public:
    enum EMode : int32_t { CENTRE_OF_MASS = 0, MEDIAN = 1, OFFSET = 2 };
    // Cluster size and offset distance from the [Sketching] settings.
    CPointsSketchOnPointSet();
    ~CPointsSketchOnPointSet() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
    CPointSet* GetSketched() const { return m_pSketched; }

protected:
    CPoint3f* m_pLastCluster = nullptr;
    CPointSet* m_pSketched = nullptr;
    CPointSet* m_pSelected = nullptr;
    int32_t m_iClusterSize;
    float m_fOffsetDist;
    int32_t m_iMode = CENTRE_OF_MASS;
};

class VUZ_API CPointsSketchOnPointSetCenOfMass : public CPointsSketchOnPointSet {
public:
    CPointsSketchOnPointSetCenOfMass() { m_iMode = CENTRE_OF_MASS; }
};

class VUZ_API CPointsSketchOnPointSetMedian : public CPointsSketchOnPointSet {
public:
    CPointsSketchOnPointSetMedian() { m_iMode = MEDIAN; }
};

// The point of the selected set nearest the pick line, moved towards the viewer by the offset.
class VUZ_API CPointsSketchOnPointSetOffset : public CPointsSketchOnPointSet {
public:
    CPointsSketchOnPointSetOffset() { m_iMode = OFFSET; }
};

class VUZ_API CPointFromTwoVectors : public COperation {
public:
    CPointFromTwoVectors() = default;
    ~CPointFromTwoVectors() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;

private:
    int32_t m_iPicksExpected = 2;
    int32_t m_iPicksMade = 0;
    CLineSet* m_pVectorDisplay = nullptr;
    CPoint3f m_firstOrigin;
    CPoint3f m_firstDirection;
    CPoint3f m_secondOrigin;
    CPoint3f m_secondDirection;
};

class VUZ_API CPointsDeleteBySketching : public COperation {
public:
    CPointsDeleteBySketching();
    ~CPointsDeleteBySketching() override;
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;
    void OnComplete() override { m_bCompleted = true; }

private:
    bool m_bCompleted = false;
    CPointSet* m_pPointSet = nullptr;
};

class VUZ_API CPointsSmoothBySketching : public COperation {
public:
    CPointsSmoothBySketching();
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;

private:
    CPointSet* m_pPointSet = nullptr;
};

class VUZ_API CPointsSetStartBySketching : public COperation {
public:
    CPointsSetStartBySketching();
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;

private:
    CPoint3f m_lastPicked;
    CPointSet* m_pPointSet = nullptr;
};

class VUZ_API CPointsSegmentBySketching : public COperation {
public:
    CPointsSegmentBySketching();
    void Start();
    bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction) override;

private:
    CPoint3f m_lastPicked;
    CPointSet* m_pPointSet = nullptr;
};

// Shows only the points within a slab across the view direction of its start; H0 sets the
// slab's thickness, V0 its place.
class VUZ_API CPointsViewCrossSection : public COperation {
public:
    CPointsViewCrossSection();
    ~CPointsViewCrossSection() override;
    void Start();
    static void OnH0Scroll(int position);
    static void OnV0Scroll(int position);

    static CPointSet* GetPointSet() { return s_pPointSet; }
    static int GetDivisor() { return s_iDivisor; }

private:
    bool m_bBarsCreated = false;

    static CPointSet* s_pPointSet;
    static int32_t s_iDivisor;
    static CPoint3f s_normal;
};

} // namespace VUZ
