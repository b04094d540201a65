// Curvature analysis: the Gaussian and the mean curvature at every vertex of a mesh, from a
// least-squares paraboloid z = a x^2 + b x y + c y^2 fitted to the vertex's one-ring in a frame
// whose third axis is the vertex normal (K = 4ac - b^2, H = a + c). The command shows the Gaussian
// curvature on the selected triangulation as its per-point error values.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "DUD_UravadADA/ToolClass.h"

namespace VUZ {
class CVertex;
}

namespace RuraraZuvoda {

class DUD_API CCurvatureAnalyser : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CCurvatureAnalyser)

    // Menu commands. A vertex whose normal equations are singular (too few neighbours, or
    // neighbours only on a line or on the two tangent axes) gets 0, and so does a vertex on an
    // open edge, whose ring lies on one side of it; a warning says how many did, and the rest of
    // the mesh is analysed.
    void CurvatureAnalyser_GUI();

    // Copies of the arrays the command filled (appended to on every run).
    void GetGaussianCurvature(VUZ::CZPK_Array<double>& out) const;
    void GetMeanCurvature(VUZ::CZPK_Array<double>& out) const;

private:
    // An axis of the local frame: its origin, unit direction and length.
    struct sAxis {
        VUZ::CPoint3f origin;
        VUZ::CPoint3f direction;
        double magnitude = 0.0;
    };

    // The mean of the face normals around the vertex; false without faces or when they cancel.
    bool ComputeAverageNormal(VUZ::CVertex* vertex, sAxis& normal) const;
    // U towards the first neighbour projected onto the tangent plane, V = N x U; false when that
    // neighbour lies on the normal line (no tangent direction).
    bool ComputeLocalCoordinateSystem(VUZ::CVertex* vertex, const sAxis& normal, sAxis& u, sAxis& v) const;
    // The vertex and its one-ring in the local frame (the vertex at the origin).
    void ComputePointsToFitParaboloid(VUZ::CVertex* vertex, const sAxis& u, const sAxis& v, const sAxis& n,
                                      VUZ::CZPK_Array<VUZ::CPoint3f>& points) const;
    // False, a, b and c untouched, when the normal equations are singular.
    bool FitLeastSquareParaboloid(const VUZ::CZPK_Array<VUZ::CPoint3f>& points, double& a, double& b, double& c) const;
    // The same; where illConditioned is given, also false, and it set, when the equations are
    // ill-conditioned.
    bool FitParaboloid(const VUZ::CZPK_Array<VUZ::CPoint3f>& points, double& a, double& b, double& c,
                       bool* illConditioned) const;

    // One value per point of the analysed triangulation, in its point order.
    VUZ::CZPK_Array<double> m_GaussianCurvature;
    VUZ::CZPK_Array<double> m_MeanCurvature;
};

} // namespace RuraraZuvoda
