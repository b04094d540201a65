// The rigid-transform members shared by the modify families: each builds one CMatrix4 with the
// builder of the same name and the same arguments and moves the family's entity by it through
// the entity's Transform. VUZ_DECLARE_MODIFY_TRANSFORMS goes into the class; the definitions come
// after VUZ_Frame.h and VUZ_Matrix4.h, at namespace scope.
#pragma once

// Angles in radians; Rotate(ax, ay, az) applies z first, then y, then x.
#define VUZ_DECLARE_MODIFY_TRANSFORMS                                                              \
    void Transform(const CMatrix4& m);                                                             \
    void Rotate(double ax, double ay, double az);                                                  \
    void Rotate(CPoint3f angles);                                                                  \
    void RotateX(double a);                                                                        \
    void RotateY(double a);                                                                        \
    void RotateZ(double a);                                                                        \
    void RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre);                                 \
    void RotateAbout(CPoint3f axis, double angle, CPoint3f centre);                                \
    void Scale(double sx, double sy, double sz);                                                   \
    void Scale(CPoint3f s);                                                                        \
    void ScaleX(double s);                                                                         \
    void ScaleY(double s);                                                                         \
    void ScaleZ(double s);                                                                         \
    void Translate(double tx, double ty, double tz);                                               \
    void Translate(CPoint3f t);                                                                    \
    void TranslateX(double t);                                                                     \
    void TranslateY(double t);                                                                     \
    void TranslateZ(double t);                                                                     \
    void MirrorX();                                                                                \
    void MirrorY();                                                                                \
    void MirrorZ();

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
