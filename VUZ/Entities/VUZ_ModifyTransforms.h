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

#define VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, SIGNATURE, NAME, CALL)                             \
    void CLASS::SIGNATURE                                                                          \
    {                                                                                              \
        VUZ_FRAME_BEGIN("VUZ::" #CLASS "::" NAME)                                                  \
        CMatrix4 m;                                                                                \
        m.CALL;                                                                                    \
        ENTITY.Transform(m);                                                                       \
        VUZ_FRAME_END                                                                              \
    }

#define VUZ_DEFINE_MODIFY_TRANSFORMS(CLASS, ENTITY)                                                 \
    void CLASS::Transform(const CMatrix4& m)                                                       \
    {                                                                                              \
        VUZ_FRAME_BEGIN("VUZ::" #CLASS "::Transform")                                              \
        ENTITY.Transform(m);                                                                       \
        VUZ_FRAME_END                                                                              \
    }                                                                                              \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, Rotate(double ax, double ay, double az), "Rotate", Rotate(ax, ay, az)) \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, Rotate(CPoint3f a), "Rotate", Rotate(a))                \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, RotateX(double a), "RotateX", RotateX(a))              \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, RotateY(double a), "RotateY", RotateY(a))              \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, RotateZ(double a), "RotateZ", RotateZ(a))              \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre), "RotateAbout", \
                             RotateAbout(from, to, centre))                                        \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, RotateAbout(CPoint3f axis, double angle, CPoint3f centre), "RotateAbout", \
                             RotateAbout(axis, angle, centre))                                     \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, Scale(double sx, double sy, double sz), "Scale", Scale(sx, sy, sz)) \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, Scale(CPoint3f s), "Scale", Scale(s))                   \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, ScaleX(double s), "ScaleX", ScaleX(s))                  \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, ScaleY(double s), "ScaleY", ScaleY(s))                  \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, ScaleZ(double s), "ScaleZ", ScaleZ(s))                  \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, Translate(double tx, double ty, double tz), "Translate", Translate(tx, ty, tz)) \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, Translate(CPoint3f t), "Translate", Translate(t))       \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, TranslateX(double t), "TranslateX", TranslateX(t))      \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, TranslateY(double t), "TranslateY", TranslateY(t))      \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, TranslateZ(double t), "TranslateZ", TranslateZ(t))      \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, MirrorX(), "MirrorX", MirrorX())                        \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, MirrorY(), "MirrorY", MirrorY())                        \
    VUZ_MODIFY_MATRIX_MEMBER(CLASS, ENTITY, MirrorZ(), "MirrorZ", MirrorZ())
