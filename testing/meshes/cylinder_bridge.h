// A bridge of upright closed cylinders (the units, radius 1.5, height 3, 4 apart along x) with a
// closed bar of type 6 (radius 0.6, length 2, off the units' grid lines) into each pair of
// neighbours, in stitching order: unit, connector, unit, ... Each mesh has about the given number
// of triangles.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <cmath>
#include <memory>
#include <vector>

namespace vuz_test {

inline std::vector<std::unique_ptr<VUZ::CTriangulation>> CylinderBridge(int units, double triangles)
{
    using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;
    // A closed cylinder of area A in triangles of about the size s has A / (0.433 s^2) of them:
    // units of area 42.4, bars of area 9.8.
    const float unitSize = static_cast<float>(std::sqrt(42.4 / (0.433 * triangles)));
    const float barSize = static_cast<float>(std::sqrt(9.8 / (0.433 * triangles)));
    std::vector<std::unique_ptr<VUZ::CTriangulation>> meshes;
    for (int i = 0; i < units; ++i) {
        const float x = 4.0f * static_cast<float>(i);
        meshes.push_back(std::make_unique<VUZ::CTriangulation>(static_cast<Header*>(nullptr)));
        meshes.back()->Create.Cylinder(VUZ::CPoint3f(x, 0.0f, 0.0f), VUZ::CPoint3f(x, 0.0f, 3.0f), 1.5f, unitSize);
        if (i + 1 == units)
            break;
        meshes.push_back(std::make_unique<VUZ::CTriangulation>(static_cast<Header*>(nullptr)));
        meshes.back()->Create.Cylinder(VUZ::CPoint3f(x + 1.0f, 0.013f, 1.521f),
                                       VUZ::CPoint3f(x + 3.0f, 0.013f, 1.521f), 0.6f, barSize);
        meshes.back()->Modify.SetAllTypes(6);
    }
    return meshes;
}

} // namespace vuz_test
