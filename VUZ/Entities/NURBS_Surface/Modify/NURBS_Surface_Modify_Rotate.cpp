/*
 * Builds one matrix from the two given points and the centre point, then lets the surface's
 * Transform apply it.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

void CNURBS_Surface_Modify::RotateAbout(CPoint3f from, CPoint3f to, CPoint3f point)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Modify::RotateAbout")
    CMatrix4 m;
    m.RotateAbout(from, to, point);
    m_surface.Transform(m);
    VUZ_FRAME_END
}

} // namespace VUZ
