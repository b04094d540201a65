// CPoint2DOffsetter turns points into a closed line at distance d around them in the XY plane: it
// walks the boundary of the union of discs of radius d centred on the points, clockwise seen from
// +z, placing a point about every s. Each boundary point is the nearest disc hit of a ray cast
// through a point index of 0.1 cells; the offsetter is the observer of that ray walk.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/PointVolumetricIndex.h"

#include <vector>

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CPoint2DOffsetter : public CVolumetricIndexObserver {
public:
    CPoint2DOffsetter();
    ~CPoint2DOffsetter() override;
    CPoint2DOffsetter(const CPoint2DOffsetter&) = delete;
    CPoint2DOffsetter& operator=(const CPoint2DOffsetter&) = delete;

    // The input is only read (z ignored); the output is emptied and filled on success, and left
    // untouched by a failure before the walk starts.
    HRESULT OffsetPointsXY(const CDynamicArray<CPoint3<float>>& points, float d, float s,
                           CDynamicArray<CPoint3<float>>& out);

    HRESULT PopulatedCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue) override;
    HRESULT EmptyCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue) override;
    // One ray: the nearest disc hit and the ray that follows it.
    HRESULT FindOffsetPoint(const CPoint3<float>& start, const CVector3<float>& direction,
                            CPoint3<float>* pOutOffsetPoint, bool* pIntersectFound);
    HRESULT FindClosestPointForIndexCell(uint32_t x, uint32_t y, uint32_t z, bool* pbContinue);
    HRESULT AllocateCellsSearchedArray(uint32_t x, uint32_t y, uint32_t z);

private:
    void FreeCellsSearchedArray();
    // Marks are stamped with the ray's number, so clearing them all is one increment.
    void ClearCellsSearched();
    HRESULT CellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue, const char* op);

    CPointVolumetricIndex* m_index = nullptr;
    float m_distance = 0.0f;
    uint32_t m_radius = 0;
    float m_step = 0.0f;
    CVector3<float> m_planeNormal;
    CPoint3<float> m_rayStart;
    CVector3<float> m_rayDirection;
    CPoint3<float> m_nextStart;
    CVector3<float> m_nextDirection;
    bool m_found = false;
    float m_closest = 0.0f;
    CPoint3<float> m_closestPoint;
    CVector3<float> m_closestNormal;
    uint32_t m_idle = 0;
    std::vector<uint32_t> m_searched;
    uint32_t m_stamp = 0;
    uint32_t m_size[3] = {0, 0, 0};
};

} // namespace Tavimore::Dezida::Graphics
