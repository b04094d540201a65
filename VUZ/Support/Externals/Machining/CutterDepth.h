// How low a milling tool's tip may come down along -Z over a scanned point set before the tool
// touches a point: the answer precomputed on a regular XY grid and read back by bilinear
// interpolation. The tool is an end mill of radius R with a corner radius r (r = R a ball end,
// r = 0 a flat end). The grid can be kept in a headerless cache file named by the caller.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CPointSet;

class VUZ_API CCutterDepth {
public:
    // Builds the tool array, then the depth array (from the cache file when it holds exactly the
    // grid, else computed and written there). A null or empty name neither reads nor writes.
    CCutterDepth(CPointSet* points, float tool_radius, float corner_radius, float grid_step, const char* cacheFile);
    ~CCutterDepth();
    CCutterDepth(const CCutterDepth&) = delete;
    CCutterDepth& operator=(const CCutterDepth&) = delete;

    // Every refusal of the constructor, before anything is allocated: a null point set ZPK_NULL_PARAMETER
    // "points"; R or s outside [1e-6, 1e9], r outside [0, R], a grid or tool of more than 1e9
    // nodes: ZPK_PARAMETER_OUT_OF_RANGE ("tool_radius", "grid_step", "corner_radius").
    static void CheckArguments(CPointSet* points, float tool_radius, float corner_radius, float grid_step,
                               const char* function);

    // Tool-tip height at the XY of the position; the default depth outside the grid and on its
    // last row or column.
    float GetDepth(CPoint3f p) const;

    float GetDefaultDepth() const { return m_fDefaultDepth; }
    int32_t GetNumRows() const { return m_iNumX; }
    int32_t GetNumCols() const { return m_iNumY; }
    float GetOriginX() const { return m_fOriginX; }
    float GetOriginY() const { return m_fOriginY; }
    int32_t GetToolHalfWidth() const { return m_iToolHalfX; }
    float GetNodeDepth(int i, int j) const;
    float GetToolValue(int a, int b) const;

    // Inspection dumps: binary (x, y, depth) float records of the nodes above the threshold; text
    // lines "x y value" of the tool cells above it.
    void DebugMainArray(const char* fileName, float threshold) const;
    void DebugToolArray(const char* fileName, float threshold) const;

private:
    void CreateToolArray();
    void CreateMainArray(CPointSet* points, const char* cacheFile);
    bool GetIndex(CPoint3f p, int32_t* i, int32_t* j) const;
    bool ReadMainArray(const char* cacheFile);
    void WriteMainArray(const char* cacheFile) const;
    void ResetToolArray();
    void ResetMainArray();

    float m_fDefaultDepth;
    int32_t m_iNumX;
    int32_t m_iNumY;
    float m_fOriginX;
    float m_fOriginY;
    float m_fToolRadius;
    float m_fCornerRadius;
    float m_fGridStep;
    float* m_pRowPos;
    float* m_pColPos;
    float** m_ppDepth;
    int32_t m_iToolHalfX;
    int32_t m_iToolHalfY;
    int32_t m_iToolRows;
    int32_t m_iToolCols;
    float** m_ppTool;
};

} // namespace VUZ
