// Copies of parts of a mesh made in one pass, each the copy FlaggedTriangles makes with only that
// part's triangles flagged (the copies flagged): the triangles of each status, and the regions of
// the triangles that share points. The mesh itself is not changed, but for the regions moved out
// of a mesh that is used up.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <vector>

namespace VUZ {

class CTriangulation;
template <class T>
class CZPK_ObjectList;

// One new list member per status 0 ... count - 1, in status order. A null list: ZPK_NULL_PARAMETER.
VUZ_API void ExtractTrianglesByStatus(const CTriangulation& mesh, int count, CZPK_ObjectList<CTriangulation>* list);

// The regions of the triangles (the flagged ones only, when asked) whose corners join them, each
// triangle's region in region (-1 for one left out); the count is returned. Regions are numbered
// by their lowest point, as a search from each point in turn numbers them; with every triangle
// taken, a point that no triangle uses is a region of its own. Each region number is told on the
// debug channel as "Region %d found".
VUZ_API int PointConnectedRegions(const CTriangulation& mesh, bool flaggedOnly, std::vector<int>& region);

// The regions of the flagged triangles, copied out in region order: what extracting the flagged
// triangles and then their point-connected regions gives, without the copy between.
VUZ_API void ExtractFlaggedPointRegions(const CTriangulation& mesh, CZPK_ObjectList<CTriangulation>* list);
// The same regions from a mesh that is used up: the largest (the first of equal ones) is laid out
// in the mesh's own arrays and handed over instead of copied, and the mesh is left empty. With no
// region, or when a check fails (before anything changes), the mesh stays as it was.
VUZ_API void MoveFlaggedPointRegions(CTriangulation& mesh, CZPK_ObjectList<CTriangulation>* list);

} // namespace VUZ
