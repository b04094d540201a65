// The small enumerations the bridge's processes and facades take and give: the suggested design
// stage, the standard views, span changes, the measurement grid and nudging. Values are 32-bit and
// passed on unchanged where an outside library takes the same numbers.
#pragma once

#include "RuraraZuvoda.Mixed/RZMX_Export.h"

#include <cstdint>
#include <string>

namespace RuraraZuvoda::Mixed {

enum class eISTProcess : int32_t {
    eSTATE_NO_PROCESS = -1,
    eSTATE_MARGIN_PROCESS = 0,
    eSTATE_DESIGN_PROCESS = 1,
    eSTATE_ELEMENT_PROCESS = 2,
    eSTATE_ZUDE_PROCESS = 3,
};

enum class ePreDefinedView : int32_t {
    eTopView = 0,
    eBottomView = 1,
    eFrontView = 2,
    eBackView = 3,
    eLeftView = 4,
    eRightView = 5,
    eIsometricView = 6,
};

enum class eChangeSpan : int32_t { eIncreaseSpan = 0, eDecreaseSpan = 1, eMoveToLeft = 2, eMoveToRight = 3 };

enum class eGridState : int32_t { eHidden = 0, eVisibleAtBackground = 1, eVisibleAtForeground = 2 };

enum class eNudgeType : int32_t { eUp = 0, eDown = 1 };

// Member names as log labels show them; a value without a member gives its number.
RZMX_API std::string NameOf(eISTProcess v);
RZMX_API std::string NameOf(ePreDefinedView v);
RZMX_API std::string NameOf(eChangeSpan v);
RZMX_API std::string NameOf(eGridState v);
RZMX_API std::string NameOf(eNudgeType v);

} // namespace RuraraZuvoda::Mixed
