// What the offset, projection, segmentation and construction tests share: the operation classes
// they call, the standard hemisphere as "OriginalTriangulation" and a named copy of a mesh.
#pragma once

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_TrisAndOffset.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Stitching.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

// "OriginalTriangulation": the standard test hemisphere of radius 4, moved down by 4 when asked
// (then all of it lies below z = 0, where the projections out and back act).
inline void OriginalHemisphere(CScopedEntity<CTriangulation>& t, bool lowered = false)
{
    t->SetName("OriginalTriangulation");
    CTestingSupport::Tris_CreateHemisphere(t.Get(), 4.0);
    if (lowered)
        t->Modify.Translate(0.0, 0.0, -4.0);
}

// "PointSet": the points of the upper half of the sphere of radius 5, six splits.
inline void HemispherePoints(CScopedEntity<CPointSet>& points)
{
    points->SetName("PointSet");
    CTestingSupport::Pts_CreateHemisphere(points.Get(), 5.0, 6);
}

// Names the new triangulation, then fills it with a copy of the source.
inline void NamedCopy(CScopedEntity<CTriangulation>& copy, const char* name, const CTriangulation& source)
{
    copy->SetName(name);
    copy->Copy(source);
}

// "OriginalTriangulation" (lowered when asked) and a named copy of it that the modification
// changes; the copy is checked.
template <class Modification>
void CheckModifiedCopy(bool lowered, const char* copyName, Modification modify, const char* reference,
                       const char* member, int line)
{
    ModelEntity<CTriangulation> original;
    OriginalHemisphere(original, lowered);
    ModelEntity<CTriangulation> copy;
    NamedCopy(copy, copyName, *original);
    modify(*copy);
    Check(copy, reference, member, line);
}

// The sphere of radius 5 about the origin stitched to the same sphere raised by 3 into the named
// model mesh, its reentrant triangles marked for the direction; then the rest of the row, the two
// spheres still held.
template <class Then>
void WithReentrantSpheres(const char* name, VUZ::CTriangulation_Analyse::EMachiningDirection direction, Then then)
{
    Working<CTriangulation> lower;
    Sphere5(*lower);
    Working<CTriangulation> upper;
    upper->Create.Sphere(CPoint3f(0, 0, 3), 5.0f, 5);
    VUZ::CStitching stitcher;
    ModelEntity<CTriangulation> shape;
    shape->SetName(name);
    stitcher.StitchTriangulations(*lower, *upper, VUZ::STITCH_EXTERNAL, shape.Get(), true, 3, 5);
    shape->Analyse.ComputeReentrancy(direction, 0.01f);
    then(shape);
}

} // namespace triangulation_test
