// The library's range records and tracked arrays.
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_RangeRecord.h"

#define VUZ_INSTANTIATE_RANGE_RECORD(T)                            \
    template class VUZ::XLinkStore<intptr_t, VUZ::CZPK_Array<T>*>; \
    template class VUZ::CZPK_RangeRecord<T>;

#define VUZ_INSTANTIATE_TRACKED_ARRAY(T) \
    VUZ_INSTANTIATE_RANGE_RECORD(T)      \
    template class VUZ::CZPK_Array_Internal<T>;

VUZ_INSTANTIATE_TRACKED_ARRAY(double)

namespace VUZ::detail {
// Constant initialization puts both counters in place before any dynamic initializer runs, so a
// static array built in another source file can already count its registration here.
constinit std::atomic<uint64_t> g_rangeRecordChanges{0};
constinit std::atomic<uint64_t> g_rangeRecordGrowth{0};
} // namespace VUZ::detail
