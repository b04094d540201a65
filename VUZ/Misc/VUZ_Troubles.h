// How many warnings and errors the output channel has given, and refusals of a command's data
// noted (a command that shows what it requires instead of running), process-wide: a step said
// that something went wrong where this count changed while it ran.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

VUZ_API int64_t TroubleCount() noexcept;
VUZ_API void NoteTrouble() noexcept;

} // namespace VUZ
