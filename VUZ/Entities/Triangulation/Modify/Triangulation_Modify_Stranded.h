// The triangles a removal would leave stranded: kept (flagged) triangles that had neighbours and
// would keep none, every one of their neighbours being removed. A lone triangle is what the
// consistency check counts as an error, so the removals take these with the rest and say so;
// a triangle that had no neighbour before stays.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CTriangulation;

namespace removal {

// Clears the flag of each flagged triangle whose neighbours are all unflagged (at least one);
// returns how many and, when any, says so on the output channel.
VUZ_API int UnflagStranded(CTriangulation& mesh);

} // namespace removal
} // namespace VUZ
