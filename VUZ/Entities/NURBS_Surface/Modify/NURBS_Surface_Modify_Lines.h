// Internal to the modify family: the control net read as lines along one direction, and the
// write-back of a rebuilt direction. Not part of the library's interface.
#pragma once

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_InFrame.h"

#include <functional>
#include <vector>

namespace VUZ::surface_lines {

// Index i runs along the direction, line j across it; element j * count + i.
struct Lines {
    int count = 0;
    int lines = 0;
    std::vector<CCtrlPoint> pts;
    CCtrlPoint& at(int i, int j) { return pts.at(static_cast<std::size_t>(j) * count + i); }
    const CCtrlPoint& at(int i, int j) const { return pts.at(static_cast<std::size_t>(j) * count + i); }
};

inline CCtrlPoint& NetAt(CNURBS_Surface& s, bool inU, int i, int j)
{
    return inU ? s.get_CtrlPts(i, j) : s.get_CtrlPts(j, i);
}

inline Lines Read(const CNURBS_Surface& s, bool inU)
{
    Lines l;
    l.count = inU ? s.GetNumCtrlU() : s.GetNumCtrlV();
    l.lines = inU ? s.GetNumCtrlV() : s.GetNumCtrlU();
    l.pts.reserve(static_cast<std::size_t>(l.count) * l.lines);
    for (int j = 0; j < l.lines; ++j)
        for (int i = 0; i < l.count; ++i)
            l.pts.push_back(inU ? s.get_CtrlPts(i, j) : s.get_CtrlPts(j, i));
    return l;
}

inline CNURBS_KnotVector& KnotsOf(CNURBS_Surface& s, bool inU) { return inU ? s.GetKnotVectorU() : s.GetKnotVectorV(); }
inline const CNURBS_KnotVector& KnotsOf(const CNURBS_Surface& s, bool inU)
{
    return inU ? s.GetKnotVectorU() : s.GetKnotVectorV();
}

inline std::vector<double> ReadKnots(const CNURBS_KnotVector& k)
{
    std::vector<double> out(static_cast<std::size_t>(k.Count()));
    for (int i = 0; i < k.Count(); ++i)
        out[static_cast<std::size_t>(i)] = k[i];
    return out;
}

// As many values as the vector holds, one notice for all.
inline void WriteKnots(CNURBS_KnotVector& k, const std::vector<double>& values)
{
    for (int i = 0; i < k.Count(); ++i)
        k[i] = values.at(static_cast<std::size_t>(i));
    k.SetModified();
}

// Resizes the direction to l.count points of the given order and writes the knots of both
// directions and every control point.
inline void Write(CNURBS_Surface& s, bool inU, int order, const std::vector<double>& knots,
                  const std::vector<double>& other, const Lines& l)
{
    const unsigned n = static_cast<unsigned>(l.count), rows = static_cast<unsigned>(l.lines);
    if (inU)
        s.CheckSpace(n, rows, static_cast<unsigned>(order), static_cast<unsigned>(s.GetOrderV()));
    else
        s.CheckSpace(rows, n, static_cast<unsigned>(s.GetOrderU()), static_cast<unsigned>(order));
    WriteKnots(KnotsOf(s, inU), knots);
    WriteKnots(KnotsOf(s, !inU), other);
    for (int j = 0; j < l.lines; ++j)
        for (int i = 0; i < l.count; ++i)
            NetAt(s, inU, i, j) = l.at(i, j);
}

// The surface takes the orders, knots and net of a working surface; flags, name, layer and
// settings stay.
inline void Adopt(CNURBS_Surface& s, const CNURBS_Surface& w)
{
    s.CheckSpace(static_cast<unsigned>(w.GetNumCtrlU()), static_cast<unsigned>(w.GetNumCtrlV()),
                 static_cast<unsigned>(w.GetOrderU()), static_cast<unsigned>(w.GetOrderV()));
    WriteKnots(s.GetKnotVectorU(), ReadKnots(w.GetKnotVectorU()));
    WriteKnots(s.GetKnotVectorV(), ReadKnots(w.GetKnotVectorV()));
    for (int j = 0; j < w.GetNumCtrlV(); ++j)
        for (int i = 0; i < w.GetNumCtrlU(); ++i)
            s.get_CtrlPts(i, j) = w.get_CtrlPts(i, j);
}

inline bool Periodic(const CNURBS_Surface& s, bool inU) { return inU ? s.IsPeriodicInU() : s.IsPeriodicInV(); }
inline bool Closed(const CNURBS_Surface& s, bool inU) { return inU ? s.IsClosedU() : s.IsClosedV(); }
inline void SetPeriodic(CNURBS_Surface& s, bool inU, bool b) { inU ? s.SetPeriodicInU(b) : s.SetPeriodicInV(b); }
inline void SetClosed(CNURBS_Surface& s, bool inU, bool b) { inU ? s.SetClosedU(b) : s.SetClosedV(b); }

// One pass of the weighted moving average over the net (boundary first unless the fit-set edge
// clamp is set, then the interior; corners stay), reading a copy taken before the pass. Each moved
// point gets four components blended when withWeight, else x, y and z; then moved(i, j) is called.
void WeightedPass(CNURBS_Surface& s, const std::vector<double>& gu, const std::vector<double>& gv, bool withWeight,
                  const std::function<void(int, int)>& moved);

} // namespace VUZ::surface_lines

#define VUZ_SURFACE_MODIFY_NAME(name) "VUZ::CNURBS_Surface_Modify::" name
