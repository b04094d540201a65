// Ridge lap of pontics: fits a pontic's underside to the ridge (the gum under the gap). The ridge
// is first widened sideways by sweeping its two end arcs out past the pontic's box, then smoothed
// and pushed out along its normals by the offset; every pontic vertex below the top of the part of
// that ridge under the pontic is dropped onto it and blended into the rest of the pontic. The
// ridge is only read; the pontic is reshaped in place and leaves with every triangle of type 0.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace VUZ {
class CTriangulation;
class CPoint3f;
} // namespace VUZ

namespace RuraraZuvoda {

class DUD_API CRidgeLap : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CRidgeLap)

    // Widens a working copy of the ridge to the pontic's box, offsets it and reshapes the pontic
    // over it. False when no pontic point lies below the kept ridge. A ridge without a bottom run
    // gives CDezidaException eDezidaRidgeNotFound.
    bool RidgeLapPontic(VUZ::CTriangulation& ridge, float offset, VUZ::CTriangulation* pontic);

    // Menu commands.
    void RidgeLapPonticFullProcess();
    void ExtrapolateRidge();
    void SmoothAndOffSetRidge();
    void ModifyPontic();

private:
    friend struct RidgeLapAccess;

    // out becomes the ridge with the sweeps of its first loop's two arcs merged in. eDezidaRidgeNotFound when
    // the loop has no run of points near its lowest height that ends before its last index.
    void ExtrapolateRidge(VUZ::CTriangulation& ridge, VUZ::CPoint3f lo, VUZ::CPoint3f hi, VUZ::CTriangulation* out);
    // Smoothed with its open edges held, every point moved by offset along its smoothed normal,
    // smoothed again.
    void SmoothAndOffSetRidge(float offset, VUZ::CTriangulation* mesh);
    // Drops the pontic's low points onto the ridge and blends them in. False, the pontic as it
    // was, when no ridge triangle lies in the pontic's box or no pontic point is below the ridge,
    // and, with a warning, when the fit would leave the pontic with edges of three or more
    // triangles, misoriented, duplicate or degenerate triangles or crossing triangles it had not.
    bool ModifyPontic(VUZ::CTriangulation& ridge, VUZ::CTriangulation* pontic);
    // The steps of ModifyPontic on the mesh itself; false as there, the mesh as it was.
    bool Reshape(VUZ::CTriangulation& ridge, VUZ::CTriangulation& p);
};

} // namespace RuraraZuvoda
