/*
 * Turns the single open edge of a mesh into a leaning strip of triangles. The long CreateCutTris
 * takes the edge loop, thins it and gives each loop point a direction; shifted copies of the loop
 * along these directions become rows, joined into triangles in the output mesh. The argumentless
 * form runs it for each selected triangulation with fixed values.
 */
#include "VUZ/Support/Externals/Dental/CutTrisGenerator.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <climits>
#include <cmath>

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CCutTrisGenerator);

CCutTrisGenerator::CCutTrisGenerator() = default;

// The entity state is copied but the list link is default-constructed, since a copy needs its own
// place in the class list.
CCutTrisGenerator::CCutTrisGenerator(const CCutTrisGenerator& other)
    : CAbstractEntity(other), CParallelLinkListElement<CCutTrisGenerator>()
{}

CCutTrisGenerator& CCutTrisGenerator::operator=(const CCutTrisGenerator& other)
{
    CAbstractEntity::operator=(other);
    return *this;
}

CCutTrisGenerator::~CCutTrisGenerator() = default;

void CCutTrisGenerator::CreateCutTris(CTriangulation* mesh, float angle, float below, float above, float spacing,
                                      float step, CTriangulation* out)
{
    VUZ_FRAME_BEGIN("VUZ::CCutTrisGenerator::CreateCutTris")
    if (!mesh)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "mesh", "Null Pointer");
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "out", "Null Pointer");

    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    mesh->Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    if (loops.Count() != 1)
        return;

    // The loop without its closing point, thinned, then closed again.
    const CTriangulation_Extract::sOrderedEdge& loop = loops[0];
    CPointSet edge(kFreeEntity);
    for (int k = 0; k + 1 < loop.ptIndices.Count(); ++k)
        edge.Modify.AddPoint(mesh->get_Pts(loop.ptIndices[k]), false);
    if (edge.GetNumPts() == 0)
        return;
    edge.Modify.ReduceDataDistBased(spacing);
    edge.Modify.CloseProfile();
    const CPointSet_Section& e = *edge.GetHead();
    const int n = e.GetNumPts();

    const float total = below + above;
    // A step of 0, a negative or NaN one, or a count past int, gives one step: the conversion
    // itself would be undefined.
    const double steps = static_cast<double>(total) / static_cast<double>(step);
    const int k = steps >= 1.0 && steps < static_cast<double>(INT_MAX) ? static_cast<int>(steps) : 1;
    // Dividing by the whole count makes the last row end at above. With the command's values, 4 /
    // 0.2f is just under 20 in double, so k is 19, s about 0.2105 and there are 20 rows.
    const float s = static_cast<float>(total / k);

    const CPoint3f centre = edge.GetCenMass();
    // The directions have unit length, so an offset counts along the lean, not in height: at 45
    // degrees an offset of 2 goes about 1.41 up and 1.41 outwards.
    const double sinA = std::sin(angle), cosA = std::cos(angle);
    CZPK_Array<CPoint3f> dirs;
    for (int j = 0; j < n; ++j) {
        CPoint3f v = e.get_Pts(j) - centre;
        v.z = 0.0f;
        const double theta = CAngle::FromReference(v, CPoint3f::PosX(), CPoint3f::PosY());
        dirs.PushBack(CPoint3f(static_cast<float>(std::cos(theta) * sinA), static_cast<float>(std::sin(theta) * sinA),
                               static_cast<float>(cosA)),
                      1);
    }

    // One section per row, each with the same n points in the same order, so neighbouring rows
    // correspond; k is at least 1, which ensures two rows.
    CPointSet band(kFreeEntity);
    for (int m = 0; m <= k; ++m) {
        const float offset = m * s - below;
        for (int j = 0; j < n; ++j)
            band.Modify.AddPoint(e.get_Pts(j) + dirs[j] * offset, j == 0);
    }
    out->Create.FromOrderedPointSections(band);
    VUZ_FRAME_END
}

void CCutTrisGenerator::CreateCutTris()
{
    VUZ_FRAME_BEGIN("VUZ::CCutTrisGenerator::CreateCutTris")
    CEntityListSelected<CTriangulation> selected;
    const float quarterPi = static_cast<float>(std::atan(1.0));
    for (int i = 0; i < selected.Size(); ++i) {
        // Unlocked when the scope ends, so that other holders see the result.
        ModelEntity<CTriangulation> band;
        CreateCutTris(selected[i], quarterPi, 2.0f, 2.0f, 0.1f, 0.2f, band.Get());
    }
    VUZ_FRAME_END
}

} // namespace VUZ
