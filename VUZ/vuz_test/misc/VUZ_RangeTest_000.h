// A row that runs and reports nothing.
#pragma once

#include "VUZ/vuz_test/VUZ_TestClasses.h"

void CMisc_tests::VUZ_RangeTest_000() {}
