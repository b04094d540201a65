/*
 * Writes the out-of-bounds message for the colour header's inline check, which includes no output
 * header.
 */
#include "VUZ/Structures/Triangulation/VUZ_Colour.h"

#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ::detail {

void ReportColourOutOfBounds(double value) { Output.TestOut("floating point value (%f) is out-of-bounds", value); }

} // namespace VUZ::detail
