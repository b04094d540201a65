// Internal to the curve and surface fits: a least-squares fit of control points to points, one
// equation a point with its x, y and z as the three right-hand sides of one linear system. The
// caller fills the basis values and the unknowns' indices of each point's equation before adding
// the point. Not part of the library's interface.
#pragma once

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Solvers/VUZ_LinearSystem.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ::nurbs_fit {

class CPointFit {
    // First, so that a refused size is the system's error, as before the arrays are made.
    CLinearSystem m_system;

public:
    // unknowns control points, at most width of them in one equation.
    CPointFit(int unknowns, int width) : m_system(unknowns, 3), values(width), indexes(width), m_rhs(3) {}

    // The equation sum values[i] P_indexes[i] = q.
    void Add(const CPoint3f& q)
    {
        m_rhs[0] = q.x;
        m_rhs[1] = q.y;
        m_rhs[2] = q.z;
        m_system.AddEquation(values, indexes, m_rhs);
    }
    // The solved x, y and z of every unknown.
    struct sSolution {
        CZPK_Matrix_Col x, y, z;
    };
    sSolution Solve()
    {
        m_system.Solve();
        return {m_system.GetSolution(0), m_system.GetSolution(1), m_system.GetSolution(2)};
    }

    CZPK_Array<double> values;
    CZPK_Array<int> indexes;

private:
    CZPK_Array<double> m_rhs;
};

} // namespace VUZ::nurbs_fit
