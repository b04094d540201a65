// Whether patches about to close holes would break the mesh they close: pass through it or through
// each other (each patch triangle tested against the mesh's triangles whose boxes reach its own
// and against the other patch triangles, pairs that share a corner left out as the soundness check
// leaves them), put a third face on an edge where points of the mesh share a position, double a
// face of the mesh or have no area. The mesh is not changed. What the checks read of the mesh can
// be read once (a CMeshIndex) and shared by many checks: each then reads only the mesh's triangles
// near its patch, with the same answers as a check that reads the whole mesh.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <array>
#include <memory>
#include <vector>

namespace VUZ {

class CTriangulation;

namespace patch_crossings {

// A patch triangle's corners: below the mesh's point count a mesh point, else newPts[i - count].
using Corners = std::array<int, 3>;

// The box of a mesh's points and its triangles bucketed by their boxes. It stands for the mesh
// as it was read and, after Add, for the points and triangles appended to it since; a mesh
// changed in another way (a point moved, a corner changed, one taken away) needs a new one.
class VUZ_API CMeshIndex {
public:
    explicit CMeshIndex(const CTriangulation& mesh);
    ~CMeshIndex();
    CMeshIndex(const CMeshIndex&) = delete;
    CMeshIndex& operator=(const CMeshIndex&) = delete;

    // Takes in the points and triangles appended to the mesh since it was read.
    void Add(const CTriangulation& mesh);
    // Whether it was read from this mesh with its present counts and arrays.
    bool Reads(const CTriangulation& mesh) const;

    struct sData;
    const sData& Data() const;

private:
    std::unique_ptr<sData> m_data;
};

// For each patch triangle, whether it crosses a mesh triangle or another patch triangle. With
// groups (one a patch triangle), candidates for one hole: two triangles of a group are not
// tested against each other.
VUZ_API std::vector<char> Crossing(const CTriangulation& mesh, const std::vector<Corners>& patch,
                                   const std::vector<CPoint3f>& newPts, const std::vector<int>& group = {});

// For each patch triangle, whether it has no area against the mesh's size, lies on the positions
// of a mesh triangle, or has a side that, with the points taken by position, the mesh and the
// patch triangles of its group (all of them one group where no groups are given) would give more
// than two faces.
VUZ_API std::vector<char> Overused(const CTriangulation& mesh, const std::vector<Corners>& patch,
                                   const std::vector<CPoint3f>& newPts, const std::vector<int>& group = {});

// The same two checks against an index of the mesh; an index that does not read the mesh as it is
// (Reads false) is not used and the mesh is read whole.
VUZ_API std::vector<char> Crossing(const CMeshIndex& index, const CTriangulation& mesh,
                                   const std::vector<Corners>& patch, const std::vector<CPoint3f>& newPts,
                                   const std::vector<int>& group = {});
VUZ_API std::vector<char> Overused(const CMeshIndex& index, const CTriangulation& mesh,
                                   const std::vector<Corners>& patch, const std::vector<CPoint3f>& newPts,
                                   const std::vector<int>& group = {});

} // namespace patch_crossings
} // namespace VUZ
