// The rigid-transform members shared by the modify families: each builds one CMatrix4 with the
// builder of the same name and the same arguments and moves the family's entity by it through
// the entity's Transform. VUZ_DECLARE_MODIFY_TRANSFORMS goes into the class; the definitions come
// after VUZ_Frame.h and VUZ_Matrix4.h, at namespace scope.
#pragma once

// Angles in radians; Rotate(ax, ay, az) applies z first, then y, then x.
#define VUZ_DECLARE_MODIFY_TRANSFORMS VUZ_MODIFY_TRANSFORM_DECLARATIONS()

// The same list for families whose members leave the family object itself alone (const members).
#define VUZ_DECLARE_MODIFY_TRANSFORMS_CONST VUZ_MODIFY_TRANSFORM_DECLARATIONS(const)

#define VUZ_MODIFY_TRANSFORM_DECLARATIONS(QUALIFIER)                                               \
    void Transform(const CMatrix4& m) QUALIFIER;                                                   \
    void Rotate(double ax, double ay, double az) QUALIFIER;                                        \
    void Rotate(CPoint3f angles) QUALIFIER;                                                        \
    void RotateX(double a) QUALIFIER;                                                              \
    void RotateY(double a) QUALIFIER;                                                              \
    void RotateZ(double a) QUALIFIER;                                                              \
    void RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre) QUALIFIER;                       \
    void RotateAbout(CPoint3f axis, double angle, CPoint3f centre) QUALIFIER;                      \
    void Scale(double sx, double sy, double sz) QUALIFIER;                                         \
    void Scale(CPoint3f s) QUALIFIER;                                                              \
    void ScaleX(double s) QUALIFIER;                                                               \
    void ScaleY(double s) QUALIFIER;                                                               \
    void ScaleZ(double s) QUALIFIER;                                                               \
    void Translate(double tx, double ty, double tz) QUALIFIER;                                     \
    void Translate(CPoint3f t) QUALIFIER;                                                          \
    void TranslateX(double t) QUALIFIER;                                                           \
    void TranslateY(double t) QUALIFIER;                                                           \
    void TranslateZ(double t) QUALIFIER;                                                           \
    void MirrorX() QUALIFIER;                                                                      \
    void MirrorY() QUALIFIER;                                                                      \
    void MirrorZ() QUALIFIER;

// The same without a frame, for families whose transforms let exceptions pass unchanged: only the
// function's accumulator is registered.
#define VUZ_MODIFY_MATRIX_MEMBER_UNFRAMED(CLASS, ENTITY, SIGNATURE, NAME, CALL)                    \
    void CLASS::SIGNATURE                                                                          \
    {                                                                                              \
        VUZ_FRAME_TRACE_ONLY("VUZ::" #CLASS "::" NAME)                                             \
        CMatrix4 m;                                                                                \
        m.CALL;                                                                                    \
        ENTITY.Transform(m);                                                                       \
    }

#define VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, SIGNATURE, NAME, CALL)                             \
    void CLASS::SIGNATURE                                                                          \
    {                                                                                              \
        VUZ_FRAME_BEGIN("VUZ::" #CLASS "::" NAME)                                                  \
        CMatrix4 m;                                                                                \
        m.CALL;                                                                                    \
        ENTITY.Transform(m);                                                                       \
        VUZ_FRAME_END                                                                              \
    }

// Every member but Transform, each defined by MEMBER.
#define VUZ_MODIFY_TRANSFORM_MEMBERS(CLASS, ENTITY, MEMBER)                                         \
    MEMBER(CLASS, ENTITY, Rotate(double ax, double ay, double az), "Rotate", Rotate(ax, ay, az)) \
    MEMBER(CLASS, ENTITY, Rotate(CPoint3f a), "Rotate", Rotate(a))                \
    MEMBER(CLASS, ENTITY, RotateX(double a), "RotateX", RotateX(a))              \
    MEMBER(CLASS, ENTITY, RotateY(double a), "RotateY", RotateY(a))              \
    MEMBER(CLASS, ENTITY, RotateZ(double a), "RotateZ", RotateZ(a))              \
    MEMBER(CLASS, ENTITY, RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre), "RotateAbout", \
                             RotateAbout(from, to, centre))                                        \
    MEMBER(CLASS, ENTITY, RotateAbout(CPoint3f axis, double angle, CPoint3f centre), "RotateAbout", \
                             RotateAbout(axis, angle, centre))                                     \
    MEMBER(CLASS, ENTITY, Scale(double sx, double sy, double sz), "Scale", Scale(sx, sy, sz)) \
    MEMBER(CLASS, ENTITY, Scale(CPoint3f s), "Scale", Scale(s))                   \
    MEMBER(CLASS, ENTITY, ScaleX(double s), "ScaleX", ScaleX(s))                  \
    MEMBER(CLASS, ENTITY, ScaleY(double s), "ScaleY", ScaleY(s))                  \
    MEMBER(CLASS, ENTITY, ScaleZ(double s), "ScaleZ", ScaleZ(s))                  \
    MEMBER(CLASS, ENTITY, Translate(double tx, double ty, double tz), "Translate", Translate(tx, ty, tz)) \
    MEMBER(CLASS, ENTITY, Translate(CPoint3f t), "Translate", Translate(t))       \
    MEMBER(CLASS, ENTITY, TranslateX(double t), "TranslateX", TranslateX(t))      \
    MEMBER(CLASS, ENTITY, TranslateY(double t), "TranslateY", TranslateY(t))      \
    MEMBER(CLASS, ENTITY, TranslateZ(double t), "TranslateZ", TranslateZ(t))      \
    MEMBER(CLASS, ENTITY, MirrorX(), "MirrorX", MirrorX())                        \
    MEMBER(CLASS, ENTITY, MirrorY(), "MirrorY", MirrorY())                        \
    MEMBER(CLASS, ENTITY, MirrorZ(), "MirrorZ", MirrorZ())

#define VUZ_DEFINE_MODIFY_TRANSFORMS(CLASS, ENTITY)                                                 \
    void CLASS::Transform(const CMatrix4& m)                                                       \
    {                                                                                              \
        VUZ_FRAME_BEGIN("VUZ::" #CLASS "::Transform")                                              \
        ENTITY.Transform(m);                                                                       \
        VUZ_FRAME_END                                                                              \
    }                                                                                              \
    VUZ_MODIFY_TRANSFORM_MEMBERS(CLASS, ENTITY, VUZ_MODIFY_MATRIX_MEMBER)

#define VUZ_DEFINE_MODIFY_TRANSFORMS_UNFRAMED(CLASS, ENTITY)                                        \
    void CLASS::Transform(const CMatrix4& m)                                                       \
    {                                                                                              \
        VUZ_FRAME_TRACE_ONLY("VUZ::" #CLASS "::Transform")                                         \
        ENTITY.Transform(m);                                                                       \
    }                                                                                              \
    VUZ_MODIFY_TRANSFORM_MEMBERS(CLASS, ENTITY, VUZ_MODIFY_MATRIX_MEMBER_UNFRAMED)

// The projections onto the axis planes and onto a plane, and the bounds on one coordinate, of the
// families that move points one by one; each family defines them for its own points.
#define VUZ_DECLARE_MODIFY_PROJECTIONS_AND_BOUNDS                                                  \
    void ProjectToPlaneXY();                                                                       \
    void ProjectToPlaneYZ();                                                                       \
    void ProjectToPlaneZX();                                                                       \
    void ProjectToPlane(const CPlane3f& plane);                                                    \
    void ForceMinX(float value);                                                                   \
    void ForceMinY(float value);                                                                   \
    void ForceMinZ(float value);                                                                   \
    void ForceMaxX(float value);                                                                   \
    void ForceMaxY(float value);                                                                   \
    void ForceMaxZ(float value);
