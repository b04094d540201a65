// Instances of the value-type arrays and the modification notices of points and control points.
#include "VUZ/Types/VUZ_ValueArrays.h"

#include "VUZ/Misc/VUZ_MD5CheckSum.h"

#include <cstdint>

#define VUZ_INSTANTIATE_VALUE_ARRAY(T)      \
    template class VUZ::CZPK_Array_Base<T>; \
    template class VUZ::CZPK_Array<T>;

#define VUZ_INSTANTIATE_VALUE_TRACKED_ARRAY(T)                     \
    template class VUZ::XLinkStore<intptr_t, VUZ::CZPK_Array<T>*>; \
    template class VUZ::CZPK_RangeRecord<T>;                       \
    template class VUZ::CZPK_Array_Internal<T>;

VUZ_INSTANTIATE_VALUE_ARRAY(VUZ::CPoint3f)
VUZ_INSTANTIATE_VALUE_ARRAY(VUZ::CPoint2f)
VUZ_INSTANTIATE_VALUE_ARRAY(VUZ::CPoint3d)
VUZ_INSTANTIATE_VALUE_ARRAY(VUZ::CCtrlPoint)
VUZ_INSTANTIATE_VALUE_ARRAY(VUZ::CLineSegment3f)
VUZ_INSTANTIATE_VALUE_ARRAY(VUZ::CZPK_Colour)
VUZ_INSTANTIATE_VALUE_ARRAY(VUZ::CMatrix4)
VUZ_INSTANTIATE_VALUE_TRACKED_ARRAY(VUZ::CPoint3f)
VUZ_INSTANTIATE_VALUE_TRACKED_ARRAY(VUZ::CPoint2f)
VUZ_INSTANTIATE_VALUE_TRACKED_ARRAY(VUZ::CCtrlPoint)
VUZ_INSTANTIATE_VALUE_TRACKED_ARRAY(VUZ::CLineSegment3f)
VUZ_INSTANTIATE_VALUE_TRACKED_ARRAY(VUZ::CZPK_Colour)

namespace VUZ {

namespace {

// A hit is the array part of a live tracked array.
template <class T>
void Notify(const void* address)
{
    CZPK_Array<T>* hit = CZPK_Array_Internal<T>::m_searchSet.GetInRangeArray(reinterpret_cast<intptr_t>(address));
    if (hit)
        static_cast<CZPK_Array_Internal<T>*>(hit)->SetModified();
}

} // namespace

namespace detail {

void NotifyPoint3f(const void* address)
{
    Notify<CPoint3f>(address);
    // The end points of segments in a tracked segment array tell that array too.
    Notify<CLineSegment3f>(address);
}
void NotifyCtrlPoint(const void* address) { Notify<CCtrlPoint>(address); }
void NotifyColour(const void* address) { Notify<CZPK_Colour>(address); }

} // namespace detail

} // namespace VUZ
