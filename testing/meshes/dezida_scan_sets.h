// Synthetic scans for the surfacing tests and benchmark (raster lines over a sphere cap, a spiral
// over a dome, a grid, a turnover pair over a box, a quad patch) and observers that record what a
// wave front or a surface reports.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/CurveScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/GridScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/QuadScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RasterScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/SpiralScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Surface.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/TurnoverScanSet.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace scan_fixtures {

namespace G = Tavimore::Dezida::Graphics;
using P3 = CPoint3<float>;
using V3 = CVector3<float>;
using HRESULT = G::HRESULT;

// Height of a sphere cap of the given radius whose rim lies at z = 0 at distance rim from the axis.
inline float CapHeight(float sphereRadius, float rim, float x, float y)
{
    const double r2 = double(sphereRadius) * sphereRadius;
    return float(std::sqrt(std::max(0.0, r2 - double(x) * x - double(y) * y)) -
                 std::sqrt(std::max(0.0, r2 - double(rim) * rim)));
}

// Back-and-forth lines along x, `lines` of them `step` apart in y, `perLine` points each, over the
// square [-half, half]^2 of a sphere cap.
inline std::vector<std::vector<P3>> CapLines(float sphereRadius, float half, int lines, int perLine)
{
    std::vector<std::vector<P3>> out;
    for (int j = 0; j < lines; ++j) {
        const float y = -half + 2.0f * half * float(j) / float(lines - 1);
        std::vector<P3> line;
        for (int i = 0; i < perLine; ++i) {
            const int k = (j % 2 == 0) ? i : perLine - 1 - i;
            const float x = -half + 2.0f * half * float(k) / float(perLine - 1);
            line.push_back({x, y, CapHeight(sphereRadius, half * 1.5f, x, y)});
        }
        out.push_back(line);
    }
    return out;
}

inline void AddSections(G::CScanSet& set, const std::vector<std::vector<P3>>& sections)
{
    for (const std::vector<P3>& s : sections)
        set.AddPoints(s.data(), unsigned(s.size()));
}

inline CDynamicArray<P3> Pick(const std::vector<P3>& points)
{
    CDynamicArray<P3> out;
    for (const P3& p : points)
        out.AddElement(p);
    return out;
}

// A raster scan of a sphere cap over [-half, half]^2.
inline std::unique_ptr<G::CRasterScanSet> RasterCap(float sphereRadius, float half, int lines, int perLine)
{
    auto set = std::make_unique<G::CRasterScanSet>();
    AddSections(*set, CapLines(sphereRadius, half, lines, perLine));
    set->ScanSetComplete();
    set->SetPickPoints(Pick({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}}));
    return set;
}

// A grid scan of the same kind of cap: the lines along x in block 0 and, crossing them, the lines
// along y in block 1. A grid drops both ends of every section onto its bottom plane, so the two
// blocks wall the cap in on all four sides.
inline std::unique_ptr<G::CGridScanSet> GridCap(float half, int lines, int perLine)
{
    auto set = std::make_unique<G::CGridScanSet>(2.0f * half / float(lines - 1));
    const std::vector<std::vector<P3>> alongX = CapLines(12.0f, half, lines, perLine);
    set->StartNewSectionBlock();
    AddSections(*set, alongX);
    std::vector<std::vector<P3>> alongY;
    for (const std::vector<P3>& line : alongX) {
        std::vector<P3> turned;
        for (const P3& p : line)
            turned.push_back({p.y, p.x, p.z});
        alongY.push_back(turned);
    }
    set->StartNewSectionBlock();
    AddSections(*set, alongY);
    set->ScanSetComplete();
    set->SetPickPoints(Pick({{-half, -half, 0}, {half, half, 0}}));
    return set;
}

// A quad patch: the cap's lines inside the four pick points at the corners.
inline std::unique_ptr<G::CQuadScanSet> QuadPatch(float half, int lines, int perLine)
{
    auto set = std::make_unique<G::CQuadScanSet>();
    AddSections(*set, CapLines(12.0f, half, lines, perLine));
    set->ScanSetComplete();
    set->SetPickPoints(Pick({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}}));
    return set;
}

// A spiral over a dome of the given radius (height = radius at the centre), winding inwards.
inline std::vector<P3> DomeSpiral(float radius, float pitch, float step)
{
    std::vector<P3> out;
    const double turns = radius / pitch;
    double angle = 0.0;
    for (;;) {
        const double r = radius * (1.0 - angle / (2.0 * M_PI * turns));
        if (r <= 0.0)
            break;
        const double z = std::sqrt(std::max(0.0, double(radius) * radius - r * r));
        out.push_back({float(r * std::cos(-angle)), float(r * std::sin(-angle)), float(z)});
        angle += step / std::max(r, double(step));
    }
    out.push_back({0.0f, 0.0f, radius});
    return out;
}

inline std::unique_ptr<G::CSpiralScanSet> SpiralDome(float radius, float pitch, float step)
{
    auto set = std::make_unique<G::CSpiralScanSet>();
    const std::vector<P3> path = DomeSpiral(radius, pitch, step);
    set->AddPoints(path.data(), unsigned(path.size()));
    set->ScanSetComplete();
    set->SetPickPoints(Pick({{0, 0, 0}, {radius, 0, 0}}));
    return set;
}

// A box of [-half, half]^2 x [0, height] scanned from above (block 0: lines across the top and
// down both sides) and, turned over, from below (block 1: lines across the bottom). The seeds
// need 4 ceil(2 / separation) + 1 sections in each block, so half must be about 4 or more; the
// front inside it needs a height well above 2 R.
inline std::unique_ptr<G::CTurnoverScanSet> TurnoverBox(float half, float height, float separation)
{
    auto set = std::make_unique<G::CTurnoverScanSet>(separation);
    const int lines = int(2.0f * half / separation + 0.5f) + 1;
    constexpr float kAlong = 0.1f; // point spacing along a section
    const int across = int(2.0f * half / kAlong + 0.5f) + 1;
    const int down = int(height / kAlong + 0.5f);
    for (int side = 0; side < 2; ++side) {
        set->StartNewSectionBlock();
        for (int j = 0; j < lines; ++j) {
            const float y = -half + separation * float(j);
            std::vector<P3> line;
            if (side == 0)
                for (int k = 0; k < down; ++k)
                    line.push_back({-half, y, height * float(k) / float(down)});
            for (int i = 0; i < across; ++i) {
                const float x = -half + 2.0f * half * float(i) / float(across - 1);
                // Top and bottom bulge a little, so each section's highest and lowest points (the
                // seeds lie midway between them) are in its middle, not at the box's edge.
                const float bulge = 0.2f * (1.0f - (x / half) * (x / half));
                line.push_back({x, y, side == 0 ? height + bulge : -bulge});
            }
            if (side == 0)
                for (int k = down - 1; k >= 0; --k)
                    line.push_back({half, y, height * float(k) / float(down)});
            if (j % 2 == 1)
                std::reverse(line.begin(), line.end());
            set->AddPoints(line.data(), unsigned(line.size()));
            set->StartNewSection();
        }
    }
    set->ScanSetComplete();
    set->SetPickPoints(Pick({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}, {0, 0, 0}}));
    return set;
}

// A pebble (an ellipsoid of radius r, its height squashed by the given factor) scanned as a
// turnover: block 0 lines over the top from -x round to +x, block 1 the same under the bottom,
// sections `separation` apart in y. The front inside it closes on itself; a box's inner creases
// make the front run over itself instead (TurnoverBox(4, 2, 0.5) at step 0.2: its first seed's
// front runs on to the limit of 1,000,000 vertices), which no surfacing test asks of it.
inline std::unique_ptr<G::CTurnoverScanSet> TurnoverPebble(float r, float squash, float separation)
{
    auto set = std::make_unique<G::CTurnoverScanSet>(separation);
    const int lines = int(2.0f * r / separation);
    for (int side = 0; side < 2; ++side) {
        set->StartNewSectionBlock();
        for (int j = 0; j < lines; ++j) {
            const float y = -r + separation * (float(j) + 0.5f);
            const float across = std::sqrt(r * r - y * y);
            const int n = std::max(3, int(M_PI * across / 0.1f));
            std::vector<P3> line;
            for (int i = 0; i <= n; ++i) {
                const double a = M_PI * i / n;
                const float z = float(across * std::sin(a) * squash);
                line.push_back({float(-across * std::cos(a)), y, side == 0 ? z : -z});
            }
            if (j % 2 == 1)
                std::reverse(line.begin(), line.end());
            set->AddPoints(line.data(), unsigned(line.size()));
            set->StartNewSection();
        }
    }
    set->ScanSetComplete();
    set->SetPickPoints(Pick({{-r, -r, 0}, {r, -r, 0}, {r, r, 0}, {-r, r, 0}, {0, 0, 0}}));
    return set;
}

// Keeps every vertex and triangle a wave front reports; answers ShouldContinue from a budget.
class FrontRecorder : public G::CWaveFrontObserver {
public:
    struct Triangle {
        uint32_t a, b, c;
        int32_t n1, n2;
    };
    explicit FrontRecorder(int yes = -1) : m_yes(yes) {}
    HRESULT AddVertex(const P3* p, const V3* n, uint32_t* pIndex) override
    {
        if (!pIndex)
            return G::E_FAIL;
        *pIndex = uint32_t(points.size());
        points.push_back(*p);
        normals.push_back(*n);
        log.push_back('v');
        return 0;
    }
    HRESULT RemoveVertex(const uint32_t* v, bool* pLast) override
    {
        points.erase(points.begin() + *v);
        normals.erase(normals.begin() + *v);
        *pLast = false;
        log.push_back('x');
        return 0;
    }
    HRESULT RemoveLastVertex() override
    {
        points.pop_back();
        normals.pop_back();
        log.push_back('V');
        return 0;
    }
    HRESULT AddTriangle(const uint32_t* a, const uint32_t* b, const uint32_t* c, const int32_t* n1, const int32_t* n2,
                        int32_t* pIndex) override
    {
        triangles.push_back({*a, *b, *c, *n1, *n2});
        *pIndex = int32_t(triangles.size() - 1);
        log.push_back('t');
        return 0;
    }
    HRESULT RemoveLastTriangle() override
    {
        triangles.pop_back();
        log.push_back('T');
        return 0;
    }
    bool ShouldContinue() override
    {
        ++questions;
        return m_yes < 0 || questions <= m_yes;
    }
    void UpdateMeshProgress() override { ++progressReports; }
    void SetBudget(int yes) { m_yes = yes; }

    std::vector<P3> points;
    std::vector<V3> normals;
    std::vector<Triangle> triangles;
    std::string log;
    int questions = 0;
    int progressReports = 0;

private:
    int m_yes;
};

class SurfaceRecorder : public G::CSurfaceObserver {
public:
    explicit SurfaceRecorder(int yes = -1) : m_yes(yes) {}
    bool ShouldContinue() override
    {
        ++questions;
        return m_yes < 0 || questions <= m_yes;
    }
    void UpdateMeshProgress() override { ++progressReports; }
    int questions = 0;
    int progressReports = 0;

private:
    int m_yes;
};

// FNV-1a over the mesh's vertex, triangle and connection records, bit for bit.
inline uint64_t MeshDigest(const G::CMesh& mesh)
{
    uint64_t h = 14695981039346656037ull;
    auto add = [&h](const void* data, size_t bytes) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const G::CVertex& v : mesh.GetVertices()) {
        const float f[6] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
        add(f, sizeof f);
        add(&v.colour, sizeof v.colour);
    }
    for (const G::CTriangle& t : mesh.GetTriangles()) {
        const uint32_t c[3] = {t.a, t.b, t.c};
        add(c, sizeof c);
    }
    for (const G::CConnection& c : mesh.GetConnections())
        for (int k = 0; k < 3; ++k) {
            const int32_t n = c[k];
            add(&n, sizeof n);
        }
    return h;
}

inline float NearestDistance(const P3& p, const CDynamicArray<P3>& points)
{
    double best = 1e30;
    for (const P3& q : points)
        best = std::min(best, double((q - p).GetLengthSquared()));
    return float(std::sqrt(best));
}

} // namespace scan_fixtures

namespace scan_fixtures {

// Curve scans, with a stylus of radius R, of one dome: a sphere cap of radius 3 whose rim is the
// circle of radius 2 at z = 0. The stylus centres lie R out along the sphere's normals. Block 0
// holds rays from the rim up towards the top (a curve drops the start of every section onto its
// bottom plane, which walls the dome in all round), block 1 lines along x from rim to rim (both
// ends dropped); the seed comes from the middle of block 1.
inline std::unique_ptr<G::CCurveScanSet> CurveDome(float stylusRadius, int rays = 72, int lines = 21)
{
    constexpr double kSphere = 3.0, kRim = 2.0;
    const double centreZ = -std::sqrt(kSphere * kSphere - kRim * kRim);
    const double reach = kSphere + stylusRadius;
    const double rimAngle = std::asin(kRim / kSphere);
    auto at = [&](double polar, double azimuth) {
        return P3{float(reach * std::sin(polar) * std::cos(azimuth)), float(reach * std::sin(polar) * std::sin(azimuth)),
                  float(centreZ + reach * std::cos(polar))};
    };
    constexpr double kSpacing = 0.05;
    auto set = std::make_unique<G::CCurveScanSet>(float(2.0 * reach * std::sin(rimAngle) / (lines + 1)));
    set->StartNewSectionBlock();
    for (int k = 0; k < rays; ++k) {
        const double azimuth = 2.0 * M_PI * k / rays;
        std::vector<P3> ray;
        const int n = int((rimAngle - 0.25) * reach / kSpacing) + 1;
        for (int i = 0; i <= n; ++i)
            ray.push_back(at(rimAngle - (rimAngle - 0.25) * i / n, azimuth));
        if (k % 2 == 1) // the set reverses every other section when complete
            std::reverse(ray.begin(), ray.end());
        set->AddPoints(ray.data(), unsigned(ray.size()));
        set->StartNewSection();
    }
    set->StartNewSectionBlock();
    const double rimReach = reach * std::sin(rimAngle);
    for (int j = 0; j < lines; ++j) {
        const double y = -rimReach + 2.0 * rimReach * (j + 1) / (lines + 1);
        const double xMax = std::sqrt(rimReach * rimReach - y * y);
        const int n = int(2.0 * xMax / kSpacing) + 1;
        std::vector<P3> line;
        for (int i = 0; i <= n; ++i) {
            const double x = -xMax + 2.0 * xMax * i / n;
            const double polar = std::asin(std::min(1.0, std::sqrt(x * x + y * y) / reach));
            line.push_back(at(polar, std::atan2(y, x)));
        }
        if (j % 2 == 1)
            std::reverse(line.begin(), line.end());
        set->AddPoints(line.data(), unsigned(line.size()));
        set->StartNewSection();
    }
    set->ScanSetComplete();
    set->SetPickPoints(Pick({{-2, -2, 0}, {2, 2, 0}}));
    return set;
}

} // namespace scan_fixtures
