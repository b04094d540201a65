// What an operation that joins meshes (the stitcher, the add-in's unit stitching and ridge lap)
// says when its result has faults its inputs had not: the counts are the surface's
// (SurfaceFaultsOf, one count for every operation, taken without its crossing search), and the
// crossings are counted apart, only among the triangles the join made.
#pragma once

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"
#include "VUZ/Misc/VUZ_Export.h"

#include <functional>
#include <string>

namespace VUZ {

class CTriangle;
class CTriangulation;

// The counts of `made` above the allowed ones, in the joining operations' words ("3 edges shared
// by more than two triangles"), joined by ", "; empty when none is.
VUZ_API std::string FaultsAddedInWords(const sSurfaceFaults& made, const sSurfaceFaults& allowed);

// The pairs of triangles that share no corner and pass through each other, of which one at least
// is one the predicate names; with beyondTouch, only those through each other by more than a touch
// of the mesh's size (a face laid along another's, a corner on another's face, only touches).
VUZ_API int CountCrossingPairs(const CTriangulation& mesh, const std::function<bool(const CTriangle&)>& tested,
                               bool beyondTouch = false);

} // namespace VUZ
