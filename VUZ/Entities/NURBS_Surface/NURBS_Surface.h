// The NURBS surface entity: the surface data as a live entity with its cache of derived data, the
// seven operation families and the two static hooks through which the solvers call back into a
// surface.
//
// Reset and Copy also reset the real-entity part: the surface leaves its layer and returns to the
// default render and material settings (Copy then takes the source's three material colours).
// Reset, Copy and Transform run inside the entity-access section.
#pragma once

#include "VUZ/Entities/NURBS_Surface/Analyse/NURBS_Surface_Analyse.h"
#include "VUZ/Entities/NURBS_Surface/Cache/NURBS_Surface_Cache.h"
#include "VUZ/Entities/NURBS_Surface/Create/NURBS_Surface_Create.h"
#include "VUZ/Entities/NURBS_Surface/Debug/NURBS_Surface_Debug.h"
#include "VUZ/Entities/NURBS_Surface/Extract/NURBS_Surface_Extract.h"
#include "VUZ/Entities/NURBS_Surface/Merge/NURBS_Surface_Merge.h"
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify.h"
#include "VUZ/Entities/NURBS_Surface/Segment/NURBS_Surface_Segment.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_Entity.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_Surface_Base.h"

namespace VUZ {

class CNURBS_Surface;
VUZ_EXTERN_NURBS_ENTITY(CNURBS_Surface, CNURBS_Surface_Base);

class VUZ_API CNURBS_Surface : public CNURBS_Entity<CNURBS_Surface, CNURBS_Surface_Base> {
public:
    // Every entity list, the current layer, the surface list; "Surface-%.3d"; locked by its creator.
    CNURBS_Surface();
    // Only the given surface list (none for null), out of the entity lists, on no layer, unnamed;
    // takes no name number.
    explicit CNURBS_Surface(CParallelLinkListHeader<CNURBS_Surface>* list);
    // Listed and named as the default form, then Copy(other) (which leaves it on no layer).
    CNURBS_Surface(const CNURBS_Surface& other);
    CNURBS_Surface& operator=(const CNURBS_Surface& other);
    ~CNURBS_Surface() override;

    // No control points or knots, orders -1, flags false, off its layer with the default settings,
    // render type 3; name, lock and lists stay.
    void Reset();
    // Reset, then flags, normals-flipped flag, sizes, knots, control points (homogeneous) and the
    // display, selected and back colours of the other.
    void Copy(const CNURBS_Surface& other);
    // Only the geometry of the other: the five flags, sizes, knots and control points; name, layer,
    // settings and the normals-flipped flag stay. An empty source copies only the flags.
    void AssignGeometry(const CNURBS_Surface_Base& other);

    // Every control point by the matrix (homogeneous), weights and knots kept; one cache notice.
    void Transform(const CMatrix4& m) override;
    // Handed to the surface block parser.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    // Handed to the surface block parser; the flag is not used.
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int flag) override;
    // Accepts 2 and 3.
    bool SetRenderType(ERenderType type) override;
    void Properties(bool full) const override;
    using CRealEntity::Properties;

    // While set, the smoothers and the projection to points leave the boundary control points alone.
    void SetFitSetEdgeClamp() { SetFitEdgeClamp(true); }
    void SetFitSetEdgeFree() { SetFitEdgeClamp(false); }

    // Sixteen lines: indices, orders, counts, flags and the parameter ranges.
    void Details() const;

    // Squared distance between *p and S(u, v); the first argument is the surface. A null surface
    // or point: ZPK_NULL_PARAMETER "Null Pointer".
    static float DistToSurfaceStatic(void* surface, double u, double v, CPoint3f* p);
    // CNURBS_Surface_Analyse::ComputeCoefficiantUnweighted of the surface given untyped.
    static void CalcCoefUnweightedStatic(void* surface, double u, double v, double* coef, int* index);

    CNURBS_Surface_Cache Cache;
    CNURBS_Surface_Analyse Analyse;
    CNURBS_Surface_Create Create;
    CNURBS_Surface_Debug Debug;
    CNURBS_Surface_Extract Extract;
    CNURBS_Surface_Merge Merge;
    CNURBS_Surface_Modify Modify;
    CNURBS_Surface_Segment Segment;

protected:
    // A new listed surface holding a copy of this one.
    CRealEntity* Copy() override;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CNURBS_Surface, "class VUZ::CNURBS_Surface")
