// The reference table of a transformation test, written inside a references namespace:
// VUZ_TRANSFORMATION_REFERENCES takes the 20 distinct digests in the order of the operations of
// ApplyTransformation, four a row:
//   Transform, RotateAngles, Rotate, RotateX / RotateY, RotateZ, RotateAboutFromTo, Scale /
//   ScaleFactors, ScaleX, ScaleY, ScaleZ / Translate, TranslatePoint, TranslateX, TranslateY /
//   TranslateZ, MirrorX, MirrorY, MirrorZ
// and defines kTransformations[k], the reference of operation k. Turning 45 about +x through the
// origin is RotateX(45), so operations 3 and 6 share one reference.
#pragma once

#define VUZ_TRANSFORMATION_REFERENCES(transform, rotateAngles, rotate, rotateX, rotateY, rotateZ, rotateAboutFromTo, \
                                      scale, scaleFactors, scaleX, scaleY, scaleZ, translate, translatePoint,         \
                                      translateX, translateY, translateZ, mirrorX, mirrorY, mirrorZ)                  \
    inline constexpr const char* kTransformations[21] = {                                                          \
        transform,  rotateAngles,   rotate,     rotateX,    rotateY, rotateZ, rotateX,                                 \
        rotateAboutFromTo, scale,   scaleFactors, scaleX,   scaleY,  scaleZ,                                           \
        translate,  translatePoint, translateX, translateY, translateZ, mirrorX, mirrorY,                              \
        mirrorZ,                                                                                                       \
    }
