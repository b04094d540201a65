// Rigid moves of a coping, each applied to the triangulation and, when a transform entity is
// given, appended to it; and a saved copy of a mesh's points for cost functions that must leave
// the mesh as they found it.
#pragma once

#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"

#include <algorithm>
#include <vector>

namespace VUZ::detail {

// What both coping checkers set up alike.
namespace coping {
// The clearance height field of a preparation: looking down -Z on a 0.05 grid.
constexpr int kFieldDirection = 5;
constexpr double kFieldSpacing = 0.05;
// Start of a minimum search, and its mark for no value.
constexpr double kNone = 1e9;
constexpr const char* kNotSeated = "Coping could not be seated over the preparation";
} // namespace coping

inline void RequireArgument(const void* p, const char* function, const char* name)
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, name, "Null Pointer");
}

class CCopingMover {
public:
    CCopingMover(CTriangulation& mesh, CTransform* record) : m_mesh(mesh), m_record(record) {}

    void Translate(double dx, double dy, double dz)
    {
        m_mesh.Modify.Translate(dx, dy, dz);
        if (m_record)
            m_record->AddTraMatrix(dx, dy, dz);
    }
    void Translate(const CPoint3f& d) { Translate(d.x, d.y, d.z); }
    void Rotate(const CMatrix4& m)
    {
        m_mesh.Modify.Transform(m);
        if (m_record)
            m_record->AddRotMatrix(&m);
    }
    // About the axis through the centre.
    void RotateAbout(const CPoint3f& axis, double angle, const CPoint3f& centre)
    {
        CMatrix4 m;
        m.Rotate(axis, angle);
        Translate(-centre);
        Rotate(m);
        Translate(centre);
    }

private:
    CTriangulation& m_mesh;
    CTransform* m_record;
};

class CSavedPoints {
public:
    explicit CSavedPoints(CTriangulation& mesh) : m_mesh(mesh)
    {
        const CPoint3f* p = mesh.get_Pts();
        if (p)
            m_pts.assign(p, p + mesh.GetNumPts());
    }
    void Restore()
    {
        CPoint3f* p = m_mesh.get_Pts();
        const int n = std::min(m_mesh.GetNumPts(), static_cast<int>(m_pts.size()));
        for (int i = 0; i < n; ++i)
            p[i].RawSet(m_pts[static_cast<std::size_t>(i)]);
        m_mesh.Cache.OnPtsModify();
    }

private:
    CTriangulation& m_mesh;
    std::vector<CPoint3f> m_pts;
};

// Mean of the points in double precision.
inline CPoint3f MeanOfPoints(const CTriangulation& mesh)
{
    double x = 0.0, y = 0.0, z = 0.0;
    const int n = mesh.GetNumPts();
    for (int i = 0; i < n; ++i) {
        const CPoint3f& p = mesh.get_Pts(i);
        x += p.x;
        y += p.y;
        z += p.z;
    }
    if (n == 0)
        return CPoint3f();
    return CPoint3f(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

} // namespace VUZ::detail
