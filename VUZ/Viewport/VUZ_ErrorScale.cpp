#include "VUZ/Viewport/VUZ_ErrorScale.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/Utils/VUZ_Ini.h"

namespace VUZ {

void CErrorScale::SetPrecision(int digits)
{
    if (digits < 0 || digits > 16)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CErrorScale::SetPrecision", "precision",
                    "Parameter out of range");
    m_iPrecision = digits;
    WriteIniLong(IniKey::ErrorScalePrecision, digits);
}

void CErrorScale::SetErrorInExponential(bool on)
{
    m_bExponential = on;
    WriteIniLong(IniKey::ErrorScaleExponential, on ? 1 : 0);
}

} // namespace VUZ
