// Arrays and tracked arrays of the geometric value types, as the library exports them.
// Tracked arrays of CPoint3f, CPoint2f, CCtrlPoint, CLineSegment3f and CZPK_Colour register their
// blocks in the range record of their element type (the static m_searchSet); CZPK_Colour's record
// is the colour store.
#pragma once

#include "VUZ/Structures/Triangulation/VUZ_Colour.h"
#include "VUZ/Types/VUZ_CtrlPoint.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_RangeRecord.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

// The colour store: the range record of tracked colour arrays.
inline CZPK_RangeRecord<CZPK_Colour>& ColourStore() { return CZPK_Array_Internal<CZPK_Colour>::m_searchSet; }

} // namespace VUZ

VUZ_EXTERN_ARRAY(VUZ::CPoint3f)
VUZ_EXTERN_ARRAY(VUZ::CPoint2f)
VUZ_EXTERN_ARRAY(VUZ::CPoint3d)
VUZ_EXTERN_ARRAY(VUZ::CCtrlPoint)
VUZ_EXTERN_ARRAY(VUZ::CLineSegment3f)
VUZ_EXTERN_ARRAY(VUZ::CZPK_Colour)
VUZ_EXTERN_ARRAY(VUZ::CMatrix4)
VUZ_EXTERN_TRACKED_ARRAY(VUZ::CPoint3f)
VUZ_EXTERN_TRACKED_ARRAY(VUZ::CPoint2f)
VUZ_EXTERN_TRACKED_ARRAY(VUZ::CCtrlPoint)
VUZ_EXTERN_TRACKED_ARRAY(VUZ::CLineSegment3f)
VUZ_EXTERN_TRACKED_ARRAY(VUZ::CZPK_Colour)
