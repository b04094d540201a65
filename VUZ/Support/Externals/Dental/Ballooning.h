// Raises a die where a ball-end tool coming up from below (+z) cannot follow it, so that the
// coping built on the raised die can be milled: narrow grooves and sharp concave corners are
// bridged by the shape the ball leaves. Works on a height field over a regular XY grid of the
// die's box, nine value channels per node (see sBalloonCell).
#pragma once

#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Support/Externals/Dental/Ballooning_Cell.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CTriangulation;

class VUZ_API CBallooning {
public:
    // The mesh is borrowed; its points move in place. A null mesh: ZPK_NULL_PARAMETER ("mesh").
    CBallooning(CTriangulation* mesh, float toolRadius);
    ~CBallooning();
    CBallooning(const CBallooning&) = delete;
    CBallooning& operator=(const CBallooning&) = delete;

    // Die points whose squared margin distance (first float of the extra data) is below this
    // are not raised.
    void SetExclusionRadius(float r) { m_exclusionRadius = r; }
    float GetExclusionRadius() const { return m_exclusionRadius; }
    // A point raised by more than this gets the ballooned mark (i2 of its extra data).
    void SetIncludeDistance(float d) { m_includeDist = d; }
    float GetIncludeDistance() const { return m_includeDist; }

    double GetCellSize() const { return m_cellSize; }
    double GetToolReach() const { return m_toolReach; }

    // The whole process; a tool radius of 0 or a mesh without triangles does nothing.
    void Balloon();

    // Grid operations; channel arguments are channel numbers 0..8.
    void InitialiseMainArray();
    void InitialiseToolArray();
    void ComputeModel();
    void MachineModel(int src, int dst);
    void ComputeStock(int src, int dst);
    void Sub(int a, int b, int dst);
    void ComputeDistToModel(int src, int dst);
    void Smooth(int src, int dst, int half, double fill);
    void Filter(int src, double low, double high, int dst);
    void BalloonSurface(int a, int b, int dst);
    void MoveSurface(int channel);
    // Interpolated channel value under p; sBalloonCell::kUnset beside the grid or without values.
    double GetOffset(int channel, const CPoint3f& p) const;

    // Read access for callers and tests; the arrays are null until initialised.
    int GetNumMainX() const { return m_num_main[0]; }
    int GetNumMainY() const { return m_num_main[1]; }
    int GetNumToolX() const { return m_num_tool[0]; }
    int GetNumToolY() const { return m_num_tool[1]; }
    int GetCenToolX() const { return m_cen_tool[0]; }
    int GetCenToolY() const { return m_cen_tool[1]; }
    const CSubDivIndex& GetGrid() const { return m_grid; }
    sBalloonCell** GetMainArray() const { return m_main; }
    float** GetToolArray() const { return m_tool; }

private:
    void FreeArrays();

    CTriangulation* m_mesh;
    int m_num_main[2] = {0, 0};
    int m_num_tool[2] = {0, 0};
    int m_cen_tool[2] = {0, 0};
    double m_cellSize = 0.05;
    double m_toolReach;
    CSubDivIndex m_grid;
    float** m_tool = nullptr;
    sBalloonCell** m_main = nullptr;
    float m_includeDist = 1.0e9f;
    float m_exclusionRadius = 0.0f;
};

} // namespace VUZ
