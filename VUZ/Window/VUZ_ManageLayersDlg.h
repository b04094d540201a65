// The layer manager's wrapper. This form has no dialog: refreshing does nothing.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CManageLayersDlgWrapper {
public:
    static void UpdateDialog() {}
};

} // namespace VUZ
