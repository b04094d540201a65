/*
 * Prints a heading and four of the stored statistics in a fixed order, without changing the
 * object.
 */
#include "VUZ/Types/VUZ_ErrorStats.h"

#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ {

void CErrorStats::Show() const
{
    Output.ShowText("Error statistics:");
    Output.ShowText("   Minimum: %lf", m_min);
    Output.ShowText("   Maximum: %lf", m_max);
    Output.ShowText("   Mean: %lf", m_mean);
    Output.ShowText("   Standard deviation: %lf", m_stDev);
}

} // namespace VUZ
