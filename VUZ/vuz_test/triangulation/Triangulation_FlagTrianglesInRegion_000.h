// One sphere flagged inside the rectangle from (0, 0, 0) to (6, 6, 6) in each coordinate plane;
// the XY and XZ copies are moved aside, each beside an outline of its rectangle.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

// Names the set and fills it with the corners in the given order, then repeats the first corner so
// that the line closes: four corners give five points. The list must not be empty, because its
// first element is read unconditionally.
inline void Outline(CScopedEntity<CPointSet>& outline, const char* name, std::initializer_list<CPoint3f> corners)
{
    outline->SetName(name);
    for (CPoint3f p : corners)
        outline->Modify.AddPoint(p, false);
    outline->Modify.AddPoint(*corners.begin(), false);
    outline->SetRenderType(static_cast<VUZ::ERenderType>(1));
}

} // namespace triangulation_test

// Copies one sphere twice before any flag is changed, so the three region calls start from equal
// meshes. Each result is coloured, spread out along x and checked.
void CTriangulation_tests::FlagTrianglesInRegion_000()
{
    using namespace triangulation_test;
    sSphere5 xy("XYFlagged");
    ModelEntity<CTriangulation> yz;
    yz->Copy(*xy);
    yz->SetName("YZFlagged");
    ModelEntity<CTriangulation> xz;
    xz->Copy(*xy);
    xz->SetName("XZFlagged");
    const CPoint3f p0 = CPoint3f::Origin(), p1(6, 6, 6);
    ModelEntity<CPointSet> corners;
    corners->SetName("CornerPoints");
    corners->Modify.AddPoint(p0, false);
    corners->Modify.AddPoint(p1, false);
    // Flagging comes before the moves because p0 and p1 are in the unmoved coordinates; shifted by
    // -11 first, the radius 5 sphere would span x from -16 to -6 and miss the rectangle.
    xy->Modify.FlagTrianglesInXYRegion(p0, p1);
    yz->Modify.FlagTrianglesInYZRegion(p0, p1);
    xz->Modify.FlagTrianglesInXZRegion(p0, p1);
    ColourByFlags(*xy);
    ColourByFlags(*yz);
    ColourByFlags(*xz);
    xy->Modify.Translate(-11.0, 0.0, 0.0);
    xz->Modify.Translate(11.0, 0.0, 0.0);
    ModelEntity<CPointSet> xyPlane;
    // The corners carry the same shift as the sphere: x from 0 to 6 becomes -11 to -5 here, and 11
    // to 17 for XZ.
    Outline(xyPlane, "XYPlane", {CPoint3f(-11, 0, 0), CPoint3f(-5, 0, 0), CPoint3f(-5, 6, 0), CPoint3f(-11, 6, 0)});
    ModelEntity<CPointSet> yzPlane;
    Outline(yzPlane, "YZPlane", {CPoint3f(0, 0, 0), CPoint3f(0, 0, 6), CPoint3f(0, 6, 6), CPoint3f(0, 6, 0)});
    ModelEntity<CPointSet> xzPlane;
    Outline(xzPlane, "XZPlane", {CPoint3f(11, 0, 0), CPoint3f(11, 0, 6), CPoint3f(17, 0, 6), CPoint3f(17, 0, 0)});
    Check(xy, refs::kFlagInXYRegion, "FlagTrianglesInRegion_000", __LINE__);
    Check(yz, refs::kFlagInYZRegion, "FlagTrianglesInRegion_000", __LINE__);
    Check(xz, refs::kFlagInXZRegion, "FlagTrianglesInRegion_000", __LINE__);
}
