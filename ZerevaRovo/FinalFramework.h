// The final framework of a case: one closed mesh, the union of everything that will be machined.
// A crown and bridge framework stitches its unit and connector meshes together in tooth order, as
// a balanced tree of pairwise stitches whose intermediate meshes are freed as soon as the next
// pass has used them, and smooths the seams; a ZUDE framework joins its model pins into a copy of
// its model. The finished mesh carries type 1 on its inner side and 3 everywhere else.
#pragma once

#include "ZerevaRovo/CoreTypes.h"
#include "ZerevaRovo/ZR_Export.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace RuraraZuvoda::Dovezuze {

// Told after each pass: its number from 1 and how many meshes it left.
using StitchPassObserver = std::function<void(int pass, std::size_t meshesLeft)>;

// The meshes stitched pairwise in list order, pass after pass, until one is left; the meshes given
// are only read. One mesh gives a copy of it, none eInvalidFramework. A stitch that fails (the first
// in list order) frees every mesh made so far and throws eStitchingFailureMarginIntersect (stitcher
// result 6), eStitchingFailureModelsNotOverlaping (1) or eStitchingFailureAlgorithmFailed (any other).
// The pairs of a pass run on two threads where the process may use two processors; the meshes, the
// output texts (told on the caller's thread, in list order) and the failure told are those of one
// stitch after another on the caller's thread.
ZR_API std::unique_ptr<VUZ::CTriangulation> StitchUnitsPairwise(const std::vector<VUZ::CTriangulation*>& units,
                                                                const StitchPassObserver& afterPass = {});
// As above on at most the given number of threads (1: every stitch on the caller's thread).
ZR_API std::unique_ptr<VUZ::CTriangulation> StitchUnitsPairwise(const std::vector<VUZ::CTriangulation*>& units,
                                                                const StitchPassObserver& afterPass, int threads);

// The seams of a stitched framework (connector triangles and the joins) grown and smoothed.
ZR_API void SmoothStitchSeams(VUZ::CTriangulation& mesh);

// Types 1 and 5 become 1, every other 3; the vertices of type 1 move to the front.
ZR_API void TypeFinalFramework(VUZ::CTriangulation& mesh);

} // namespace RuraraZuvoda::Dovezuze
