/*
 * Builds a CMatrix4 and hands it to the entities' Transform, and makes arrays by copying entities
 * and placing the results. The simple list methods come from one macro and end in ApplyToList,
 * while translating along and rotating about a vector go through the single-entity methods. Three
 * of the arrays check their arguments first and then run CopyRound once per instance;
 * ArrayRectangular works on the selection and replaces it with the grid.
 */
#include "VUZ/Entities/Transform/Transform.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cmath>
#include <vector>

namespace VUZ {

namespace {
// Serves Rotate and RotateAboutAxis, whose angles arrive in degrees. ArrayPolar does not pass
// through here and takes radians.
double DegreesToRadians(double deg)
{
    static const double pi = 4.0 * std::atan(1.0);
    return deg * pi / 180.0;
}
// Looks at the whole array before the caller copies or moves anything, so a null in the last slot
// cannot leave a half-built array behind. func puts the calling method's name into the exception.
// With a count of zero or less even a null array passes, and the callers then return without work.
void CheckEntities(const char* func, CRealEntity* const* pEntities, int count)
{
    if (count > 0 && !pEntities)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "pEntities", "Null Pointer");
    for (int i = 0; i < count; ++i)
        if (!pEntities[i])
            VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "pEntities", "Null Pointer");
}

// Null for an entity kind without a copy operation; the entity is then to be left alone.
CRealEntity* CopyOrWarn(CRealEntity* copy, const CRealEntity& original)
{
    if (!copy)
        Output.Warning("Entity cannot be copied: %s", original.GetName().GetString());
    return copy;
}

// One round of an array: each entity not yet found uncopyable is copied (copyOf reaches the
// protected copy) and handed with its copy to place; one without a copy operation is warned about
// and left alone from then on.
template <class CopyOf, class Place>
void CopyRound(CRealEntity* const* pEntities, std::vector<char>& uncopyable, CopyOf copyOf, Place place)
{
    for (size_t i = 0; i < uncopyable.size(); ++i) {
        // The caller keeps the flags between rounds, so an entity that failed in the first round
        // is skipped later and warned about once per array, not n - 1 times.
        if (uncopyable[i])
            continue;
        CRealEntity& e = *pEntities[i];
        CRealEntity* copy = CopyOrWarn(copyOf(e), e);
        if (!copy) {
            uncopyable[i] = 1;
            continue;
        }
        place(*copy, e);
    }
}
} // namespace

// An empty list gives a warning and nothing else. Null entries are skipped here, whereas in
// TranslateAlongVector and RotateAboutVector a null entry throws after the entries before it have
// moved.
void CTransform::ApplyToList(CZPK_ObjectList<CRealEntity>& list, const CMatrix4& m) const
{
    if (list.Count() == 0) {
        Output.Warning("This routine requires at least one entity");
        return;
    }
    for (int i = 0; i < list.Count(); ++i)
        if (CRealEntity* e = list.GetAt(i))
            e->Transform(m);
}

// Params is pasted straight after the list parameter, so it brings its own leading comma or is
// empty, as for the mirrors. That comma has to be written VUZ_COMMA, because a bare one would end
// the macro argument; commas inside the parentheses of Build are protected already.
#define VUZ_TRANSFORM_LIST(Name, Params, Build)                                                    \
    void CTransform::Name(CZPK_ObjectList<CRealEntity>& list Params) const                         \
    {                                                                                              \
        VUZ_FRAME_BEGIN("VUZ::CTransform::" #Name)                                                 \
        CMatrix4 m;                                                                                \
        m.Build;                                                                                   \
        ApplyToList(list, m);                                                                      \
        VUZ_FRAME_END                                                                              \
    }
#define VUZ_COMMA ,

// Rotate converts its angles from degrees, while RotateX, RotateY and RotateZ pass theirs on
// unchanged. ScaleByVector uses the length of v as one factor for all three axes and ignores its
// direction.
VUZ_TRANSFORM_LIST(RotateX, VUZ_COMMA float a, RotateX(a))
VUZ_TRANSFORM_LIST(RotateY, VUZ_COMMA float a, RotateY(a))
VUZ_TRANSFORM_LIST(RotateZ, VUZ_COMMA float a, RotateZ(a))
VUZ_TRANSFORM_LIST(Rotate, VUZ_COMMA double ax VUZ_COMMA double ay VUZ_COMMA double az,
                   Rotate(DegreesToRadians(ax), DegreesToRadians(ay), DegreesToRadians(az)))
VUZ_TRANSFORM_LIST(ScaleX, VUZ_COMMA float s, ScaleX(s))
VUZ_TRANSFORM_LIST(ScaleY, VUZ_COMMA float s, ScaleY(s))
VUZ_TRANSFORM_LIST(ScaleZ, VUZ_COMMA float s, ScaleZ(s))
VUZ_TRANSFORM_LIST(Scale, VUZ_COMMA float s, Scale(s, s, s))
VUZ_TRANSFORM_LIST(ScaleByVector, VUZ_COMMA const CVector& v,
                   Scale(v.GetMagnitude(), v.GetMagnitude(), v.GetMagnitude()))
VUZ_TRANSFORM_LIST(TranslateX, VUZ_COMMA float d, TranslateX(d))
VUZ_TRANSFORM_LIST(TranslateY, VUZ_COMMA float d, TranslateY(d))
VUZ_TRANSFORM_LIST(TranslateZ, VUZ_COMMA float d, TranslateZ(d))
VUZ_TRANSFORM_LIST(MirrorX, , MirrorX())
VUZ_TRANSFORM_LIST(MirrorY, , MirrorY())
VUZ_TRANSFORM_LIST(MirrorZ, , MirrorZ())

#undef VUZ_TRANSFORM_LIST
#undef VUZ_COMMA

void CTransform::TranslateAlongVector(CZPK_ObjectList<CRealEntity>& list, const CVector& v) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::TranslateAlongVector")
    if (list.Count() == 0) {
        Output.Warning("This routine requires at least one entity");
        return;
    }
    for (int i = 0; i < list.Count(); ++i)
        TranslateAlongDirection(list.GetAt(i), CPoint3f(v.GetDirection()), v.GetMagnitude());
    VUZ_FRAME_END
}

void CTransform::MirrorAboutVector(CZPK_ObjectList<CRealEntity>& list, const CVector& v) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::MirrorAboutVector")
    if (list.Count() == 0)
        return;
    const CPoint3f o(v.GetOrigin()), d(v.GetDirection());
    // The steps take effect in call order: the origin of v goes to zero and its direction onto +x,
    // the mirror is applied, and the two moves are undone in reverse. The matrix is complete
    // before any entity moves.
    CMatrix4 m;
    m.Translate(o * -1.0f);
    m.Rotate(d, CPoint3f::PosX());
    m.MirrorX();
    m.Rotate(CPoint3f::PosX(), d);
    m.Translate(o);
    ApplyToList(list, m);
    VUZ_FRAME_END
}

void CTransform::RotateAboutVector(CZPK_ObjectList<CRealEntity>& list, const CVector& v, double angle) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::RotateAboutVector")
    if (list.Count() == 0) {
        Output.Warning("This routine requires at least one entity");
        return;
    }
    for (int i = 0; i < list.Count(); ++i)
        RotateAboutAxis(list.GetAt(i), CPoint3f(v.GetDirection()), CPoint3f(v.GetOrigin()), angle);
    VUZ_FRAME_END
}

void CTransform::RotateAboutAxis(CRealEntity* pEntity, CPoint3f axis, CPoint3f point, double angle) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::RotateAboutAxis")
    if (!pEntity)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pEntity", "Null Pointer");
    // The rotation turns about the origin, so point is shifted there first and back afterwards.
    // With point (1, 1, 0), axis +z and 90 degrees, (2, 1, 0) becomes (1, 0, 0), then (0, 1, 0)
    // and finally (1, 2, 0).
    CMatrix4 m;
    m.Translate(point * -1.0f);
    m.Rotate(axis, DegreesToRadians(angle));
    m.Translate(point);
    pEntity->Transform(m);
    VUZ_FRAME_END
}

void CTransform::TranslateAlongDirection(CRealEntity* pEntity, CPoint3f direction, double distance) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::TranslateAlongDirection")
    if (!pEntity)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pEntity", "Null Pointer");
    CMatrix4 m;
    m.Translate(direction.x * distance, direction.y * distance, direction.z * distance);
    pEntity->Transform(m);
    VUZ_FRAME_END
}

// Each round leaves a copy where the entity stands and turns the entity itself on by one step, so
// the given entity ends as the last instance and the turns add up in it. angle is in radians.
void CTransform::ArrayPolar(const CVector* pAxis, CRealEntity** pEntities, int count, int n, float angle) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ArrayPolar")
    if (!pAxis)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pAxis", "Null Pointer");
    CheckEntities("VUZ::CTransform::ArrayPolar", pEntities, count);
    if (n <= 1 || count <= 0)
        return;
    // Dividing by n, not n - 1, keeps a full turn from landing on the start again: with n = 6 the
    // copies stand at 0, 60, 120, 180 and 240 degrees and the given entity at 300.
    const float step = angle / static_cast<float>(n);
    const CPoint3d& o = pAxis->GetOrigin();
    std::vector<char> uncopyable(static_cast<size_t>(count), 0);
    const auto copyOf = [](CRealEntity& e) { return e.Copy(); };
    for (int k = 1; k < n; ++k) {
        CMatrix4 r;
        r.Rotate(CPoint3f(pAxis->GetDirection()), step);
        CopyRound(pEntities, uncopyable, copyOf, [&](CRealEntity& copy, CRealEntity& e) {
            copy.UnlockIfCreator();
            CMatrix4 m;
            m.Translate(-o.x, -o.y, -o.z);
            m.Transform(r);
            m.Translate(o.x, o.y, o.z);
            e.Transform(m);
        });
    }
    VUZ_FRAME_END
}

void CTransform::ArrayAlongVector(const CVector* pVector, CRealEntity** pEntities, int count, int n) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ArrayAlongVector")
    if (!pVector)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pVector", "Null Pointer");
    CheckEntities("VUZ::CTransform::ArrayAlongVector", pEntities, count);
    if (n <= 1 || count <= 0)
        return;
    const CPoint3d& d = pVector->GetDirection();
    const double mag = pVector->GetMagnitude();
    std::vector<char> uncopyable(static_cast<size_t>(count), 0);
    const auto copyOf = [](CRealEntity& e) { return e.Copy(); };
    for (int k = 1; k < n; ++k) {
        // n is at least 2 here, so the divisor is not zero. For n = 3 and a length of 4, f is 0.5
        // and then 1, which puts the copies 2 and 4 along the vector while the given entity stays.
        const float f = static_cast<float>(k) / static_cast<float>(n - 1);
        const CPoint3f t(static_cast<float>(d.x * mag * f), static_cast<float>(d.y * mag * f),
                         static_cast<float>(d.z * mag * f));
        CopyRound(pEntities, uncopyable, copyOf, [&](CRealEntity& copy, CRealEntity&) {
            CMatrix4 m;
            m.Translate(t);
            copy.Transform(m);
            copy.UnlockIfCreator();
        });
    }
    VUZ_FRAME_END
}

void CTransform::ArrayAlongCurve(const CNURBS_Curve* pCurve, CRealEntity** pEntities, int count, int n) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ArrayAlongCurve")
    if (!pCurve)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pCurve", "Null Pointer");
    CheckEntities("VUZ::CTransform::ArrayAlongCurve", pEntities, count);
    // Unlike in the other arrays, n = 0 does not return quietly: it goes on as -1 increments,
    // which the sweep computation refuses.
    if (n == 1 || count <= 0)
        return;
    // All matrices first, so that a refused curve or count leaves no copy behind; validated before
    // its range is read.
    pCurve->Validate();
    CZPK_Array<CMatrix4> frames;
    pCurve->Analyse.ComputeMultipleSweepTransformations(pCurve->GetStartU(), pCurve->GetEndU(), n - 1, &frames,
                                                        false);
    std::vector<char> uncopyable(static_cast<size_t>(count), 0);
    const auto copyOf = [](CRealEntity& e) { return e.Copy(); };
    // The matrices do not add up: each is applied to a new copy of the unmoved entity and so has
    // to hold the full way from the start of the curve.
    for (int k = 0; k < frames.Count(); ++k) {
        CopyRound(pEntities, uncopyable, copyOf, [&](CRealEntity& copy, CRealEntity&) {
            copy.Transform(frames[k]);
            copy.UnlockIfCreator();
        });
    }
    VUZ_FRAME_END
}

// Walks each selected entity over the grid cell by cell, dropping a copy before each step, and
// deletes it at the end, so count1 * count2 copies take its place.
void CTransform::ArrayRectangular(CPoint3f d1, CPoint3f d2, int count1, int count2, float s1, float s2) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::ArrayRectangular")
    // Checked before the snapshot: a refused grid must not cost the selection.
    if (count1 < 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "count1", "Parameter out of range");
    if (count2 < 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "count2", "Parameter out of range");
    CEntityListSelected<CRealEntity> selected;
    CMatrix4 column;
    column.Translate(d1 * s1);
    // After a row the entity stands one step past the last copy. With count1 = 3 and s1 = 2 it has
    // moved by 6, so back = -6 returns it to the first column before d2 * s2 leads to the next
    // row.
    const float back = -static_cast<float>(count1) * s1;
    CMatrix4 nextRow;
    nextRow.Translate(d1 * back);
    nextRow.Translate(d2 * s2);
    for (int i = 0; i < selected.Size(); ++i) {
        CRealEntity* e = selected[i];
        bool copied = true;
        for (int row = 0; row < count2 && copied; ++row) {
            for (int col = 0; col < count1; ++col) {
                CRealEntity* copy = e->Copy();
                if (!copy) {
                    // Only the very first copy can fail: the entity has not moved yet.
                    CopyOrWarn(copy, *e);
                    copied = false;
                    break;
                }
                copy->UnlockIfCreator();
                e->Transform(column);
            }
            if (copied)
                e->Transform(nextRow);
        }
        // An entity without a copy operation is kept, since deleting it would leave nothing in its
        // place.
        if (copied)
            delete e;
    }
    VUZ_FRAME_END
}

} // namespace VUZ
