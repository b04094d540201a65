// The standard operation frame around no statement: it runs, reports nothing and leaves nothing.
#pragma once

#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"

void CMisc_tests::VUZ_RangeTest_001()
{
    VUZ_FRAME_BEGIN("CMisc_tests::VUZ_RangeTest_001")
    VUZ_FRAME_END
}
