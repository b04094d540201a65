// The checksum text as the entities' OutputCRC members show it.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

struct sMD5CheckSumValue;

// "0x%08x%08x%08x%08x" of the value on the debug channel.
VUZ_API void DebugOutCheckSum(const sMD5CheckSumValue& value);

} // namespace VUZ
