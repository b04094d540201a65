// The scalar wrappers, their (empty) range records and the callback arrays.
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_InBuilt.h"

#define VUZ_INSTANTIATE_WRAPPER(W)                                      \
    template class VUZ::W;                                              \
    template class VUZ::XLinkStore<intptr_t, VUZ::CZPK_Array<VUZ::W>*>; \
    template class VUZ::CZPK_RangeRecord<VUZ::W>;                       \
    template VUZ::CZPK_RangeRecord<VUZ::W> VUZ::CZPK_Array_Internal<VUZ::W>::m_searchSet;

VUZ_INSTANTIATE_WRAPPER(CZPK_InBuilt<int>)
VUZ_INSTANTIATE_WRAPPER(CZPK_InBuilt<float>)
VUZ_INSTANTIATE_WRAPPER(CZPK_InBuilt<double>)
VUZ_INSTANTIATE_WRAPPER(CZPK_Native<bool>)
VUZ_INSTANTIATE_WRAPPER(CZPK_Native<int>)
VUZ_INSTANTIATE_WRAPPER(CZPK_Native<float>)
VUZ_INSTANTIATE_WRAPPER(CZPK_Native<double>)

template class VUZ::CZPK_Array_Internal_InBuilt<double>;
template class VUZ::CZPK_Array_Internal_InBuilt<short>;
template class VUZ::CZPK_Array_Internal_InBuilt<int>;
template class VUZ::CZPK_Array_Internal_InBuilt<void*>;
