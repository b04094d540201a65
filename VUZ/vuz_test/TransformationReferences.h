// The reference table of a transformation test, written inside a references namespace that holds
// the 20 distinct constants kTransform<operation>: kTransformations[k] is the reference of
// operation k of ApplyTransformation. Turning 45 about +x through the origin is RotateX(45), so
// operations 3 and 6 share one reference.
#pragma once

#define VUZ_TRANSFORMATION_REFERENCE_TABLE                                                          \
    inline constexpr const char* kTransformations[21] = {                                          \
        kTransformTransform,   kTransformRotateAngles, kTransformRotate,         kTransformRotateX,  \
        kTransformRotateY,     kTransformRotateZ,      kTransformRotateX,        kTransformRotateAboutFromTo, \
        kTransformScale,       kTransformScaleFactors, kTransformScaleX,         kTransformScaleY,   \
        kTransformScaleZ,      kTransformTranslate,    kTransformTranslatePoint, kTransformTranslateX, \
        kTransformTranslateY,  kTransformTranslateZ,   kTransformMirrorX,        kTransformMirrorY,  \
        kTransformMirrorZ,                                                                         \
    }
