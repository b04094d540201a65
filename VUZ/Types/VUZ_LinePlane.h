// Line segment, infinite line and plane value types.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Structures/Triangulation/VUZ_Colour.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CMatrix4;

// A directed pair of ends: their order matters to CLineSegment3f, which keeps one value for each.
// Equal ends are accepted.
struct VUZ_API LineSeg3f {
    CPoint3f start, end;
    LineSeg3f() = default;
    LineSeg3f(const LineSeg3f&) = default;
    LineSeg3f(const CPoint3f& s, const CPoint3f& e) : start(s), end(e) {}
    LineSeg3f& operator=(const LineSeg3f& s)
    {
        start = s.start;
        end = s.end;
        return *this;
    }
};

// A segment with a colour and one integer for each end. Only SwapPoints keeps the integers paired
// with their ends; exchanging start and end directly leaves them behind.
class VUZ_API CLineSegment3f : public LineSeg3f {
public:
    CZPK_Colour colour;
    int32_t startValue;
    int32_t endValue;

    // The per-end values start unset (0 here).
    CLineSegment3f() : colour(1.0f, 1.0f, 1.0f), startValue(0), endValue(0) {}
    // Not explicit, so a LineSeg3f converts wherever a CLineSegment3f is expected. Assigning a
    // LineSeg3f to an existing CLineSegment3f takes this route too, and so resets its colour to
    // (1, 1, 1) and both values to 0.
    CLineSegment3f(const LineSeg3f& s) : LineSeg3f(s), colour(1.0f, 1.0f, 1.0f), startValue(0), endValue(0) {}
    CLineSegment3f(const CPoint3f& s, const CPoint3f& e)
        : LineSeg3f(s, e), colour(1.0f, 1.0f, 1.0f), startValue(0), endValue(0) {}
    CLineSegment3f(const CLineSegment3f&) = default;
    // Covers deletion through a CLineSegment3f pointer. LineSeg3f has no virtual destructor, so a
    // derived object must not be deleted through a LineSeg3f pointer.
    virtual ~CLineSegment3f() = default;

    CLineSegment3f& operator=(const CLineSegment3f& s) = default;

    int32_t get_StartValue() const { return startValue; }
    int32_t get_EndValue() const { return endValue; }
    void set_StartValue(int32_t v) { startValue = v; }
    void set_EndValue(int32_t v) { endValue = v; }

    // Exchanges the ends together with their values.
    void SwapPoints();
};

// An infinite line held as one point on it and a direction.
class VUZ_API CLine3f {
public:
    CLine3f() = default;
    // The direction is stored as given, neither normalised nor checked for zero, so callers that
    // need a unit vector must normalise it themselves.
    CLine3f(const CPoint3f& direction, const CPoint3f& ptOnLine) : m_direction(direction), m_ptOnLine(ptOnLine) {}
    CLine3f(const CLine3f&) = default;
    virtual ~CLine3f() = default;
    CLine3f& operator=(const CLine3f& l)
    {
        m_direction = l.m_direction;
        m_ptOnLine = l.m_ptOnLine;
        return *this;
    }

    CPoint3f get_Direction() const { return m_direction; }
    CPoint3f get_PtOnLine() const { return m_ptOnLine; }

private:
    CPoint3f m_direction;
    CPoint3f m_ptOnLine;
};

// A plane held as one point on it and a facing normal. The normal has unit length up to rounding:
// the constructors and Transform set it so, and rotations preserve it.
class VUZ_API CPlane3f {
public:
    // The plane z = 0, facing +z.
    CPlane3f() : m_origin(0.0f, 0.0f, 0.0f), m_normal(0.0f, 0.0f, 1.0f) {}
    // Stores the normal normalised; a zero normal throws ZPK_INVALID_PARAMETER ("planeNormal").
    CPlane3f(const CPoint3f& origin, const CPoint3f& normal);
    CPlane3f(const CPlane3f&) = default;
    CPlane3f& operator=(const CPlane3f& p)
    {
        if (this != &p)
            Copy(p);
        return *this;
    }
    void Copy(const CPlane3f& p)
    {
        m_origin = p.m_origin;
        m_normal = p.m_normal;
    }

    CPoint3f GetNormal() const { return m_normal; }
    CPoint3f GetOrigin() const { return m_origin; }

    // The origin moves as a point; the normal follows the inverse transpose of the linear part.
    CPlane3f& Transform(const CMatrix4& m);
    // The Rotate forms turn about the world origin, so m_origin swings along with the normal;
    // RotateAbout keeps a chosen centre fixed instead.
    CPlane3f& Rotate(const CPoint3f& from, const CPoint3f& to);
    CPlane3f& Rotate(const CPoint3f& axis, double angle);
    // Angles are in radians and are applied about z first, then y, then x, as CMatrix4::Rotate
    // composes them.
    CPlane3f& Rotate(double rx, double ry, double rz);
    CPlane3f& Rotate(CPoint3f angles) { return Rotate(angles.x, angles.y, angles.z); }
    // The axis is a fixed unit vector, so the zero-axis error does not arise here.
    CPlane3f& RotateX(double angle) { return Rotate(CPoint3f::PosX(), angle); }
    CPlane3f& RotateY(double angle) { return Rotate(CPoint3f::PosY(), angle); }
    CPlane3f& RotateZ(double angle) { return Rotate(CPoint3f::PosZ(), angle); }
    // Values outside [-1e9, 1e9] throw ZPK_PARAMETER_OUT_OF_RANGE and move nothing.
    CPlane3f& Translate(double tx, double ty, double tz);
    CPlane3f& Translate(const CPoint3f& t) { return Translate(t.x, t.y, t.z); }
    CPlane3f& TranslateX(double t) { return Translate(t, 0.0, 0.0); }
    CPlane3f& TranslateY(double t) { return Translate(0.0, t, 0.0); }
    CPlane3f& TranslateZ(double t) { return Translate(0.0, 0.0, t); }
    CPlane3f& RotateAbout(const CPoint3f& axis, double angle, const CPoint3f& centre);
    CPlane3f& RotateAbout(const CPoint3f& from, const CPoint3f& to, const CPoint3f& centre);

    // Same facing normal and the other origin within 1e-6 of this plane.
    bool operator==(const CPlane3f& p) const;
    bool operator!=(const CPlane3f& p) const { return !(*this == p); }

private:
    void Apply(const CMatrix4& m);

    // Any point of the plane will do, so two equal planes may hold different origins; operator==
    // measures the offset along the normal instead of comparing the points.
    CPoint3f m_origin;
    CPoint3f m_normal;
};

// Exchanges two points through CPoint3f assignment (both stores notify).
inline void SwapPoints3f(CPoint3f& a, CPoint3f& b)
{
    // The copy keeps a's old value while a is overwritten. Passing the same point twice leaves its
    // value unchanged.
    const CPoint3f t(a);
    a = b;
    b = t;
}

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CLineSegment3f, "class VUZ::CLineSegment3f")
VUZ_DECLARE_TYPE_NAME(VUZ::CLine3f, "class VUZ::CLine3f")
VUZ_DECLARE_TYPE_NAME(VUZ::CPlane3f, "class VUZ::CPlane3f")
