// Small hand-built scans for the scan-set tests: a recording observer, section builders and the
// messages of an error description.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/CurveScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/FreeBoundScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/GridScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/OrthoRasterScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/QuadScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RadialScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RasterScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/SpiralScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/TurnoverScanSet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scan_set_fixtures {

namespace G = Tavimore::Dezida::Graphics;
using P3 = CPoint3<float>;
using V3 = CVector3<float>;

// Answers true to the first `yes` questions (all of them when negative), false after.
class RecordingObserver : public G::CScanSetObserver {
public:
    explicit RecordingObserver(int yes = -1) : m_yes(yes) {}
    bool ShouldContinue() override
    {
        ++calls;
        return m_yes < 0 || calls <= m_yes;
    }
    int calls = 0;

private:
    int m_yes;
};

inline std::vector<std::string> Messages(const CErrorImpl& object)
{
    std::vector<std::string> out;
    for (const CErrorImpl::Entry& e : object.GetEntries())
        out.push_back(e.message);
    return out;
}

inline std::string LastMessage(const CErrorImpl& object)
{
    return object.GetEntries().empty() ? std::string() : object.GetEntries().back().message;
}

inline CDynamicArray<P3> Points(const std::vector<P3>& points)
{
    CDynamicArray<P3> out;
    for (const P3& p : points)
        out.AddElement(p);
    return out;
}

inline std::vector<P3> ToVector(const CDynamicArray<P3>& points)
{
    return std::vector<P3>(points.begin(), points.end());
}

// One section of n points along x at the given y and z, x = x0, x0 + step, ...
inline std::vector<P3> Line(int n, float y, float z, float x0 = 0.0f, float step = 1.0f)
{
    std::vector<P3> out;
    for (int k = 0; k < n; ++k)
        out.push_back({x0 + step * float(k), y, z});
    return out;
}

// Adds each list as one section (a block kind gets one block first).
inline void AddSections(G::CScanSet& set, const std::vector<std::vector<P3>>& sections)
{
    if (auto* blocks = dynamic_cast<G::CSectionBlockScanSet*>(&set))
        blocks->StartNewSectionBlock();
    for (const std::vector<P3>& s : sections)
        set.AddPoints(s.data(), unsigned(s.size()));
}

inline std::vector<unsigned> Indices(const G::CSection& section)
{
    return std::vector<unsigned>(section.begin(), section.end());
}

struct Kind {
    const char* name;
    uint32_t type;
    std::function<std::unique_ptr<G::CScanSet>()> make;
    unsigned pickPoints; // a count it accepts
};

inline std::vector<Kind> AllKinds()
{
    return {
        {"spiral", 1, [] { return std::make_unique<G::CSpiralScanSet>(); }, 2},
        {"radial", 2, [] { return std::make_unique<G::CRadialScanSet>(); }, 2},
        {"raster", 3, [] { return std::make_unique<G::CRasterScanSet>(); }, 3},
        {"ortho-raster", 4, [] { return std::make_unique<G::COrthoRasterScanSet>(); }, 2},
        {"free-bound", 5, [] { return std::make_unique<G::CFreeBoundScanSet>(); }, 4},
        {"grid", 7, [] { return std::make_unique<G::CGridScanSet>(0.5f); }, 2},
        {"curve", 8, [] { return std::make_unique<G::CCurveScanSet>(0.5f); }, 2},
        {"turnover", 9, [] { return std::make_unique<G::CTurnoverScanSet>(0.5f); }, 5},
        {"quad", 10, [] { return std::make_unique<G::CQuadScanSet>(); }, 4},
    };
}

// Square pick points around the scans below, clockwise seen from above; as many as asked.
inline CDynamicArray<P3> PickPoints(unsigned n)
{
    const std::vector<P3> corners = {{-1, -1, 0}, {-1, 5, 0}, {6, 5, 0}, {6, -1, 0}, {3, -2, 0}, {0, -3, 0}};
    CDynamicArray<P3> out;
    for (unsigned k = 0; k < n; ++k)
        out.AddElement(corners[k % corners.size()]);
    return out;
}

// Three back-and-forth sections of five points (one lowest point), or the same points as a path.
inline void FillSmallScan(G::CScanSet& set)
{
    std::vector<std::vector<P3>> sections = {Line(5, 0, 1.0f), Line(5, 1, 1.5f, 4.0f, -1.0f), Line(5, 2, 2.0f)};
    sections[1][2].z = 0.5f;
    if (set.GetScanSetType() == G::eScanSetSpiral) {
        for (const auto& s : sections)
            set.AddPoints(s.data(), unsigned(s.size()));
        return;
    }
    AddSections(set, sections);
}

} // namespace scan_set_fixtures
