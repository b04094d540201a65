// Whether moving one point of a mesh keeps its triangles as they faced when the guard was made:
// none of the triangles around the point may turn over (its normal against the normal it had) or
// lose its area (against the square of the mesh's size); a triangle that had no area has no side
// to keep. Operations that move points one at a
// time ask it before each move and leave a point where it is when the move would fold the surface.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VUZ {

class CFoldGuard {
public:
    explicit CFoldGuard(const CTriangulation& mesh) : m_base(mesh.get_Tris())
    {
        const int nt = mesh.GetNumTris();
        m_normals.reserve(static_cast<std::size_t>(nt));
        for (int i = 0; i < nt; ++i) {
            const CTriangle& t = mesh.get_Tris(i);
            m_normals.push_back(Normal(*t.get_pt1(), *t.get_pt2(), *t.get_pt3()));
        }
        double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
        for (int i = 0; i < mesh.GetNumPts(); ++i) {
            const CPoint3f& p = mesh.get_Pts(i);
            const double c[3] = {p.x, p.y, p.z};
            for (int k = 0; k < 3; ++k) {
                lo[k] = i == 0 ? c[k] : std::min(lo[k], c[k]);
                hi[k] = i == 0 ? c[k] : std::max(hi[k], c[k]);
            }
        }
        const double diag2 = (hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                             (hi[2] - lo[2]) * (hi[2] - lo[2]);
        m_minArea2 = 1.0e-12 * diag2;
    }

    // Whether point p of the mesh may go to `to`, its other corners where they are now.
    bool Keeps(CTriangulation& mesh, int p, const CPoint3f& to) const
    {
        const CPtsToTris_Element& row = mesh.PtsToTris[p];
        const CPoint3f* at = mesh.get_Pts() + p;
        const auto corner = [&](const CPoint3f* q) { return q == at ? to : *q; };
        for (int k = 0; k < row.Count(); ++k) {
            const CTriangle& t = *row[k];
            const Vec after = Normal(corner(t.get_pt1()), corner(t.get_pt2()), corner(t.get_pt3()));
            const Vec& before = m_normals[static_cast<std::size_t>(&t - m_base)];
            if (Dot(before, before) == 0.0)
                continue; // a triangle without area has no side to keep
            const double area2 = std::sqrt(Dot(after, after));
            if (!(area2 > m_minArea2) || !(Dot(after, before) > 0.0))
                return false;
        }
        return true;
    }

    // Whether triangle t of the mesh now faces against the side it faced, or lost its area.
    bool TurnedOver(const CTriangle& t) const
    {
        const Vec& before = m_normals[static_cast<std::size_t>(&t - m_base)];
        if (Dot(before, before) == 0.0)
            return false;
        const Vec now = Normal(*t.get_pt1(), *t.get_pt2(), *t.get_pt3());
        return !(std::sqrt(Dot(now, now)) > m_minArea2) || !(Dot(now, before) > 0.0);
    }

    // Whether moving point p of the mesh from `from` to `to` goes behind one of its triangles as
    // they faced: into the part, for a closed or consistently oriented surface.
    bool GoesBehind(CTriangulation& mesh, int p, const CPoint3f& from, const CPoint3f& to) const
    {
        const Vec move{double(to.x) - from.x, double(to.y) - from.y, double(to.z) - from.z};
        const CPtsToTris_Element& row = mesh.PtsToTris[p];
        for (int k = 0; k < row.Count(); ++k)
            if (Dot(move, m_normals[static_cast<std::size_t>(row[k] - m_base)]) < 0.0)
                return true;
        return false;
    }

private:
    struct Vec {
        double x, y, z;
    };
    static double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec Normal(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
    {
        const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
        const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
        return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    }

    const CTriangle* m_base;
    std::vector<Vec> m_normals;
    double m_minArea2 = 0;
};

} // namespace VUZ
