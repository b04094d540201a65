/*
 * Builds a height map telling how low a round-cornered tool may go at each XY node over a point
 * cloud. The constructor tabulates the tool's underside as a square of offsets, then stamps it
 * over the points and keeps the highest value per node, unless a cache file already holds a map of
 * the same size. GetDepth interpolates the finished map. Both arrays belong to the object, and the
 * tool array must exist before the main one is computed.
 */
#include "VUZ/Support/Externals/Machining/CutterDepth.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Utils/VUZ_OutputFile.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "platform/file/file_write.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace VUZ {

namespace {

constexpr double kMaxNodes = 1.0e9;
// So deep that a point's z plus this value loses against the map's starting depth, unless the
// heights span about 1e9.
constexpr float kOutsideTool = -1.0e9f;

bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

// trunc(w / s + 1) in single precision, as the grid counts are taken.
double NodeCount(float w, float s) { return std::trunc(static_cast<double>(w / s + 1.0f)); }

bool HasName(const char* name) { return name && *name; }

// The shifts fix the byte order whatever the machine's: 1.0f, bits 0x3F800000, is stored as 00 00
// 80 3F.
void PutFloatLE(unsigned char* out, float v)
{
    const uint32_t u = std::bit_cast<uint32_t>(v);
    out[0] = static_cast<unsigned char>(u);
    out[1] = static_cast<unsigned char>(u >> 8);
    out[2] = static_cast<unsigned char>(u >> 16);
    out[3] = static_cast<unsigned char>(u >> 24);
}

float GetFloatLE(const unsigned char* in)
{
    const uint32_t u = static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
                       (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24);
    return std::bit_cast<float>(u);
}

} // namespace

// The order matters: the step is known to be positive before anything is divided by it, and the
// radius is valid before it bounds the corner radius. NaN fails each range test. The exception
// reports the name in function, so callers can check under their own.
void CCutterDepth::CheckArguments(CPointSet* points, float R, float r, float s, const char* function)
{
    if (!points)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, "points", "Null Pointer");
    if (!InRange(R, 0.000001, 1e9))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "tool_radius", "Parameter out of range");
    if (!InRange(s, 0.000001, 1e9))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "grid_step", "Parameter out of range");
    if (!InRange(r, 0.0, R))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "corner_radius", "Parameter out of range");
    // Same truncation as in CreateToolArray: R = 3 and s = 0.5 give k = 6, a square of 13 by 13
    // cells.
    const double k = std::trunc(static_cast<double>(R / s));
    const double toolSide = 2.0 * k + 1.0;
    if (!(toolSide * toolSide <= kMaxNodes))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "grid_step", "Parameter out of range");
    const CPoint3f lo = points->GetMin(), hi = points->GetMax();
    // Keep these widths and counts the same as in CreateMainArray, which casts the counts to
    // int32_t without testing them again.
    const float wx = 2.0f * R + (hi.x - lo.x), wy = 2.0f * R + (hi.y - lo.y);
    const double nX = NodeCount(wx, s), nY = NodeCount(wy, s);
    if (!(nX >= 1.0 && nY >= 1.0 && nX * nY <= kMaxNodes))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "grid_step", "Parameter out of range");
}

CCutterDepth::CCutterDepth(CPointSet* points, float tool_radius, float corner_radius, float grid_step,
                           const char* cacheFile)
    : m_fDefaultDepth(0.0f), m_iNumX(0), m_iNumY(0), m_fOriginX(0.0f), m_fOriginY(0.0f), m_fToolRadius(tool_radius),
      m_fCornerRadius(corner_radius), m_fGridStep(grid_step), m_pRowPos(nullptr), m_pColPos(nullptr),
      m_ppDepth(nullptr), m_iToolHalfX(0), m_iToolHalfY(0), m_iToolRows(0), m_iToolCols(0), m_ppTool(nullptr)
{
    VUZ_FRAME_BEGIN("VUZ::CCutterDepth::CCutterDepth")
    CheckArguments(points, tool_radius, corner_radius, grid_step, vuz_frame_name_);
    // A constructor that throws gets no destructor call, so arrays already allocated are freed
    // here. The tool comes first because the main array is stamped with it.
    try {
        CreateToolArray();
        CreateMainArray(points, cacheFile);
    } catch (...) {
        ResetMainArray();
        ResetToolArray();
        throw;
    }
    VUZ_FRAME_END
}

CCutterDepth::~CCutterDepth()
{
    ResetMainArray();
    ResetToolArray();
}

void CCutterDepth::ResetToolArray()
{
    if (m_ppTool)
        Free2D(m_ppTool, m_iToolRows);
    m_iToolRows = m_iToolCols = 0;
}

void CCutterDepth::ResetMainArray()
{
    // Free2D is given the row count of the allocation, so m_iNumX must not change before this has
    // run.
    if (m_ppDepth)
        Free2D(m_ppDepth, m_iNumX);
    if (m_pRowPos)
        Free1D(m_pRowPos);
    if (m_pColPos)
        Free1D(m_pColPos);
}

void CCutterDepth::CreateToolArray()
{
    ResetToolArray();
    const float R = m_fToolRadius, r = m_fCornerRadius, s = m_fGridStep;
    const int32_t k = static_cast<int32_t>(std::trunc(R / s));
    m_iToolHalfX = m_iToolHalfY = k;
    Alloc2D(m_ppTool, 2 * k + 1, 2 * k + 1);
    m_iToolRows = m_iToolCols = 2 * k + 1;
    // Radius of the flat bottom: zero for a ball tool (r = R), the whole radius for a square-ended
    // one (r = 0).
    const float flat = R - r;
    for (int a = 0; a < m_iToolRows; ++a)
        for (int b = 0; b < m_iToolCols; ++b) {
            const CPoint3f cell(static_cast<float>(a - k) * s, static_cast<float>(b - k) * s, 0.0f);
            const double d = CDistance::PointToLine(cell, CPoint3f::Origin(), CPoint3f::PosZ(), nullptr);
            float v;
            // The value is the tip height relative to a point at distance d: level under the flat,
            // lower under the rounding. With R = 3 and r = 1, d = 2.6 gives sin(acos(0.6)) - 1 =
            // -0.2. With r = 0 the flat reaches R, so the division by r is not run.
            if (d < flat)
                v = 0.0f;
            else if (d < R)
                v = static_cast<float>(r * std::sin(std::acos((d - flat) / r)) - r);
            else
                v = kOutsideTool;
            m_ppTool[a][b] = v;
        }
}

// Rounds to the nearest node by adding half a step before truncating: with origin -3.25 and s =
// 0.75, x = 0 gives trunc(4.83) = 4, the node at -0.25. The range is tested before the cast, so
// NaN is refused too. On false the outputs are not written.
bool CCutterDepth::GetIndex(CPoint3f p, int32_t* i, int32_t* j) const
{
    const float s = m_fGridStep;
    const double fi = std::trunc((p.x - m_fOriginX + s / 2.0f) / s);
    const double fj = std::trunc((p.y - m_fOriginY + s / 2.0f) / s);
    // Row 0 and column 0 never take a point.
    if (!(fi >= 1.0 && fi < m_iNumX && fj >= 1.0 && fj < m_iNumY))
        return false;
    *i = static_cast<int32_t>(fi);
    *j = static_cast<int32_t>(fj);
    return true;
}

void CCutterDepth::CreateMainArray(CPointSet* points, const char* cacheFile)
{
    ResetMainArray();
    const float R = m_fToolRadius, s = m_fGridStep;
    const CPoint3f lo = points->GetMin(), hi = points->GetMax();
    const float wx = 2.0f * R + (hi.x - lo.x), wy = 2.0f * R + (hi.y - lo.y);
    m_iNumX = static_cast<int32_t>(NodeCount(wx, s));
    m_iNumY = static_cast<int32_t>(NodeCount(wy, s));
    // The nodes' span exceeds the width, and the excess is split over both sides. For lo.x = 0,
    // hi.x = 4, R = 3 and s = 0.75 the width is 10, m_iNumX is 14, the excess 0.5 and the origin
    // -3.25.
    m_fOriginX = (lo.x - R) - (static_cast<float>(m_iNumX) * s - wx) * 0.5f;
    m_fOriginY = (lo.y - R) - (static_cast<float>(m_iNumY) * s - wy) * 0.5f;
    // The lowest point is the floor: nodes no stamp raises keep it, and GetDepth returns it off
    // the grid.
    m_fDefaultDepth = lo.z;

    Alloc1D(m_pRowPos, m_iNumX);
    Alloc1D(m_pColPos, m_iNumY);
    Alloc2D(m_ppDepth, m_iNumX, m_iNumY);
    for (int i = 0; i < m_iNumX; ++i)
        m_pRowPos[i] = static_cast<float>(i) * s + m_fOriginX;
    for (int j = 0; j < m_iNumY; ++j)
        m_pColPos[j] = static_cast<float>(j) * s + m_fOriginY;
    for (int i = 0; i < m_iNumX; ++i)
        std::fill(m_ppDepth[i], m_ppDepth[i] + m_iNumY, m_fDefaultDepth);

    CDiagnostics clock;
    clock.StartClock();
    if (!ReadMainArray(cacheFile)) {
        const int32_t k = m_iToolHalfX;
        for (int sec = 0; sec < points->GetNumSec(); ++sec) {
            const CPointSet_Section& section = points->GetSection(sec);
            const int n = section.GetNumPts();
            const CPoint3f* pts = section.get_Pts();
            for (int q = 0; q < n; ++q) {
                if (q % 1000 == 0)
                    Output.ShowText("Computing point %d of %d", q, n);
                int32_t i, j;
                if (!GetIndex(pts[q], &i, &j))
                    continue;
                // The tool cells that fall inside the grid.
                const int a0 = std::max(0, k - i), a1 = std::min(m_iToolRows - 1, m_iNumX - 1 - i + k);
                // With k = 6, i = 4 and 14 grid rows, a runs from 2 to 12, which are grid rows 0
                // to 10.
                const int b0 = std::max(0, k - j), b1 = std::min(m_iToolCols - 1, m_iNumY - 1 - j + k);
                const float z = pts[q].z;
                // Tool cell (a, b) lies over node (i - k + a, j - k + b). The tool is symmetric
                // about its axis, so its square can be centred on the point instead of on each
                // node. Keeping the maximum makes the order of points irrelevant.
                for (int a = a0; a <= a1; ++a) {
                    const float* tool = m_ppTool[a];
                    float* row = m_ppDepth[i - k + a] + (j - k);
                    for (int b = b0; b <= b1; ++b) {
                        const float v = z + tool[b];
                        if (v > row[b])
                            row[b] = v;
                    }
                }
            }
        }
        WriteMainArray(cacheFile);
    }
    clock.ShowClock("Time taken updating tool geometry");
}

// Bilinear between the four nodes around p; p.z is not used. With 0 and 2 at column j, 4 and 6 at
// column j + 1, fx = 0.5 and fy = 0.25, a is 1, b is 5 and the result 2.
float CCutterDepth::GetDepth(CPoint3f p) const
{
    if (!m_ppDepth || m_iNumX < 2 || m_iNumY < 2)
        return m_fDefaultDepth;
    // The upper limits are strict because nodes i + 1 and j + 1 are read too; NaN coordinates fail
    // the test and get the default.
    if (!(p.x >= m_pRowPos[0] && p.y >= m_pColPos[0] && p.x < m_pRowPos[m_iNumX - 1] && p.y < m_pColPos[m_iNumY - 1]))
        return m_fDefaultDepth;
    const float s = m_fGridStep;
    int i = static_cast<int>(std::trunc((p.x - m_fOriginX) / s));
    int j = static_cast<int>(std::trunc((p.y - m_fOriginY) / s));
    // Rounding of the position may step one node past the last cell.
    i = std::clamp(i, 0, m_iNumX - 2);
    j = std::clamp(j, 0, m_iNumY - 2);
    const float fx = (p.x - m_pRowPos[i]) / s, fy = (p.y - m_pColPos[j]) / s;
    const float a = m_ppDepth[i][j] + (m_ppDepth[i + 1][j] - m_ppDepth[i][j]) * fx;
    const float b = m_ppDepth[i][j + 1] + (m_ppDepth[i + 1][j + 1] - m_ppDepth[i][j + 1]) * fx;
    return a + (b - a) * fy;
}

float CCutterDepth::GetNodeDepth(int i, int j) const
{
    if (!m_ppDepth || i < 0 || i >= m_iNumX || j < 0 || j >= m_iNumY)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CCutterDepth::GetNodeDepth");
    return m_ppDepth[i][j];
}

float CCutterDepth::GetToolValue(int a, int b) const
{
    if (!m_ppTool || a < 0 || a >= m_iToolRows || b < 0 || b >= m_iToolCols)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CCutterDepth::GetToolValue");
    return m_ppTool[a][b];
}

// Needs the map allocated and its counts set. The file holds rows of m_iNumY little-endian floats
// and nothing else. On false m_ppDepth is unchanged, and the caller computes the map.
bool CCutterDepth::ReadMainArray(const char* cacheFile)
{
    if (!HasName(cacheFile))
        return false;
    std::ifstream in(cacheFile, std::ios::binary);
    if (!in)
        return false;
    // The file carries no grid size: only one of exactly this grid's size is taken.
    const std::size_t rowBytes = static_cast<std::size_t>(m_iNumY) * 4;
    const std::size_t expected = rowBytes * static_cast<std::size_t>(m_iNumX);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) != expected)
        return false;
    in.seekg(0, std::ios::beg);
    std::vector<unsigned char> row(rowBytes);
    // Read into a copy first: a file that fails part way leaves the computed map to be built.
    std::vector<float> all;
    all.reserve(expected / 4);
    for (int i = 0; i < m_iNumX; ++i) {
        if (!in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(rowBytes)))
            return false;
        for (int j = 0; j < m_iNumY; ++j)
            all.push_back(GetFloatLE(&row[static_cast<std::size_t>(j) * 4]));
    }
    for (int i = 0; i < m_iNumX; ++i)
        std::memcpy(m_ppDepth[i], &all[static_cast<std::size_t>(i) * m_iNumY], rowBytes);
    return true;
}

// A failure is silent, since the map in memory is complete without the cache. Rows go out in the
// order ReadMainArray takes them.
void CCutterDepth::WriteMainArray(const char* cacheFile) const
{
    if (!HasName(cacheFile) || !m_ppDepth)
        return;
    // A cache cut short would be read back as depths: it is renamed into place whole or not at all.
    platform::file::AtomicFile out;
    if (!out.Open(cacheFile))
        return;
    std::vector<unsigned char> row(static_cast<std::size_t>(m_iNumY) * 4);
    bool written = true;
    for (int i = 0; i < m_iNumX && written; ++i) {
        for (int j = 0; j < m_iNumY; ++j)
            PutFloatLE(&row[static_cast<std::size_t>(j) * 4], m_ppDepth[i][j]);
        written = out.Write(row.data(), row.size());
    }
    if (written)
        out.Commit();
}

// Writes x, y and depth of each node above the threshold as three little-endian floats, 12 bytes a
// node. A threshold of m_fDefaultDepth leaves out the nodes no stamp raised.
void CCutterDepth::DebugMainArray(const char* fileName, float threshold) const
{
    if (!HasName(fileName) || !m_ppDepth)
        return;
    COutputFileStream out;
    if (!out.Open(fileName))
        return;
    unsigned char rec[12];
    for (int i = 0; i < m_iNumX; ++i)
        for (int j = 0; j < m_iNumY; ++j) {
            if (!(m_ppDepth[i][j] > threshold))
                continue;
            PutFloatLE(rec, static_cast<float>(i) * m_fGridStep + m_fOriginX);
            PutFloatLE(rec + 4, static_cast<float>(j) * m_fGridStep + m_fOriginY);
            PutFloatLE(rec + 8, m_ppDepth[i][j]);
            out.write(reinterpret_cast<const char*>(rec), sizeof rec);
        }
    out.Commit();
}

// Writes text lines, with x and y as offsets from the tool axis. The comparison is strict, so a
// threshold equal to kOutsideTool already drops the cells outside the tool.
void CCutterDepth::DebugToolArray(const char* fileName, float threshold) const
{
    if (!HasName(fileName) || !m_ppTool)
        return;
    COutputFileStream out;
    if (!out.Open(fileName))
        return;
    const int k = m_iToolHalfX;
    for (int a = 0; a < m_iToolRows; ++a)
        for (int b = 0; b < m_iToolCols; ++b)
            if (m_ppTool[a][b] > threshold)
                out << static_cast<float>(a - k) * m_fGridStep << ' ' << static_cast<float>(b - k) * m_fGridStep << ' '
                    << m_ppTool[a][b] << '\n';
    out.Commit();
}

} // namespace VUZ
