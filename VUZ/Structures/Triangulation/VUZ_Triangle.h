// The triangle record of a triangulation, its per-triangle work and display records, and the
// per-point extra record. Corners point into the owning triangulation's point array, neighbours
// into its triangle array; while the arrays move, both hold indices instead (index form).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Structures/Triangulation/VUZ_Colour.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

#include <cstdint>
#include <cstring>
#include <iosfwd>

namespace VUZ {

// Per-triangle work record.
class VUZ_API CTriangleEx {
public:
    CTriangleEx() : m_vec(), m_label(0) {}
    CTriangleEx(const CTriangleEx&) = default;
    // Raw: the vector of a record never lies in a point or segment array, so a store there has no
    // array to tell, and asking the range records for one cost more than the copy. Fields without
    // padding: the bytes are the members.
    CTriangleEx& operator=(const CTriangleEx& other)
    {
        std::memcpy(static_cast<void*>(this), &other, sizeof other);
        return *this;
    }

    CPoint3f m_vec;  // accumulated per-triangle vector (smoothed normals and the like)
    int32_t m_label; // region label: 1 internal, 2 external surface when stitching
};

// Per-triangle display record.
class VUZ_API CTriDisplay {
public:
    CTriDisplay() : m_colour(), m_depth(0.0f), m_bShow(true) {}

    CZPK_Colour m_colour; // 0.8 grey
    float m_depth;        // viewing distance of the transparent renderer
    bool m_bShow;
};

// Per-point extra record; every member starts at zero. Its fields are scratch space operations
// lend each other: which operation uses which field, and the claim an operation takes on the
// fields it uses, are in VUZ_PointExClaim.h.
class VUZ_API CPointEx {
public:
    CPointEx() : f1(0.0f), f2(0.0f), i1(0), i2(0), i3(0), p1(), p2(), p3(), i4(0) {}
    CPointEx(const CPointEx&) = default;
    // Raw, as the triangle's work record: its points never lie in a point or segment array. Fields
    // without padding: the bytes are the members.
    CPointEx& operator=(const CPointEx& other)
    {
        std::memcpy(static_cast<void*>(this), &other, sizeof other);
        return *this;
    }

    float f1, f2;
    int32_t i1, i2, i3;
    CPoint3f p1, p2, p3;
    int32_t i4;
};

static_assert(sizeof(CPointEx) == 60, "CPointEx is the 60-byte record of the raw dumps");
static_assert(sizeof(CTriangleEx) == 16, "CTriangleEx copies its bytes: no padding");

class VUZ_API CTriangle {
public:
    // Null corners and neighbours, status and type 0, no user data, flag set.
    CTriangle() : m_pt{nullptr, nullptr, nullptr}, m_t{nullptr, nullptr, nullptr} { Init(); }

    // ---- corners (the setters tell the triangle array that holds this record) ----
    CPoint3f* get_pt1() const { return m_pt[0]; }
    CPoint3f* get_pt2() const { return m_pt[1]; }
    CPoint3f* get_pt3() const { return m_pt[2]; }
    CPoint3f* set_pt1(CPoint3f* p) { return SetCorner(0, p); }
    CPoint3f* set_pt2(CPoint3f* p) { return SetCorner(1, p); }
    CPoint3f* set_pt3(CPoint3f* p) { return SetCorner(2, p); }
    void RawSetPt1(CPoint3f* p) { m_pt[0] = p; }
    void RawSetPt2(CPoint3f* p) { m_pt[1] = p; }
    void RawSetPt3(CPoint3f* p) { m_pt[2] = p; }
    // i outside 0..2: ZPK_PARAMETER_OUT_OF_RANGE, "ind", "Parameter out of range".
    CPoint3f* get_pt(int i) const;
    CPoint3f* set_pt(int i, CPoint3f* p);

    // ---- neighbours: t1 across pt1-pt2, t2 across pt2-pt3, t3 across pt3-pt1; no notices ----
    CTriangle* get_t1() const { return m_t[0]; }
    CTriangle* get_t2() const { return m_t[1]; }
    CTriangle* get_t3() const { return m_t[2]; }
    CTriangle* set_t1(CTriangle* t) { return m_t[0] = t; }
    CTriangle* set_t2(CTriangle* t) { return m_t[1] = t; }
    CTriangle* set_t3(CTriangle* t) { return m_t[2] = t; }
    CTriangle* get_t(int i) const;
    CTriangle* set_t(int i, CTriangle* t);

    // ---- labels and work data ----
    int get_status() const { return m_status; }
    int set_status(int s) { return m_status = s; }
    int get_type() const { return m_type; }
    int set_type(int t) { return m_type = t; }
    void* get_userData() const { return m_pUserData; }
    void* set_userData(void* p) { return m_pUserData = p; }
    bool get_flag() const { return m_bFlag; }
    bool set_flag(bool f) { return m_bFlag = f; }
    CTriangleEx& GetTriEx() { return m_extra; }
    const CTriangleEx& GetTriEx() const { return m_extra; }
    CTriDisplay& GetTriShow() { return m_display; }
    const CTriDisplay& GetTriShow() const { return m_display; }
    void SetColour(CZPK_Colour c) { m_display.m_colour = c; }

    bool HasNullEdge() const { return !m_t[0] || !m_t[1] || !m_t[2]; }

    // ---- geometry of the one triangle ----
    // Unit normal of (pt2 - pt1) x (pt3 - pt1); the 1e12 marker with a missing corner; warns
    // "Bad triangle in triangulation" for two equal corner pointers.
    CPoint3f ComputeNormal() const;
    // As ComputeNormal, without its warning: for a reader that gives the warnings itself.
    CPoint3f ComputeNormalQuietly() const;
    // Whether ComputeNormal warns for the triangle: its corners set, one of them repeated.
    bool HasRepeatedCorner() const;
    // (pt1 + pt2 + pt3) / 3 in float; the 1e12 marker with a missing corner.
    CPoint3f ComputeCentreOfMass() const;
    // Exchanges pt1 and pt3 and the neighbours t1 and t2.
    void SwitchNormal();

    // ---- neighbour walks; the flags of the triangles visited come back set ----
    // Labels the region around this triangle with newType, depth steps deep, without entering
    // triangles of stopType or triangles whose flag is clear.
    void SetTriangleType(int depth, int newType, int stopType);
    // Greedy descent towards the triangle nearest p: while a triangle is at least as near as the
    // best so far it becomes the best and its flagged neighbours (of its own type when sameType)
    // are tried.
    void RecurseToClosestTriangle(const CPoint3f& p, double* signedDist, double* absDist, const CTriangle** best,
                                  bool sameType) const;
    void RecurseToClosestTriangle(const CPoint3f& p, double& signedDist, double& absDist, CTriangle*& best,
                                  bool sameType);

    // ---- index form ----
    // Corners become indices into pts, neighbours indices into tris; a null corner or neighbour
    // becomes -1. The corner writes notify.
    void ConvertPointersToIndex(const CPoint3f* pts, const CTriangle* tris);
    // The reverse; a record whose three neighbour fields are all 0 (a fresh record) is left alone.
    void ConvertIndexToPointers(CPoint3f* pts, CTriangle* tris);
    // As the two above without notices, and the reverse converts every record: for owners that
    // know which records are in index form.
    void RawConvertPointersToIndex(const CPoint3f* pts, const CTriangle* tris);
    void RawConvertIndexToPointers(CPoint3f* pts, CTriangle* tris);

    // The nine corner coordinates separated by blanks; the corners must be set.
    VUZ_API friend std::ostream& operator<<(std::ostream& os, const CTriangle& t);

private:
    void Init()
    {
        m_status = 0;
        m_type = 0;
        m_pUserData = nullptr;
        m_bFlag = true;
    }
    CPoint3f* SetCorner(int i, CPoint3f* p);

    CPoint3f* m_pt[3];
    CTriangle* m_t[3];
    int32_t m_status;
    int32_t m_type;
    void* m_pUserData;
    CTriangleEx m_extra;
    CTriDisplay m_display;
    mutable bool m_bFlag; // the walks clear and restore it, also through const records
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CTriangle, "class VUZ::CTriangle")
VUZ_DECLARE_TYPE_NAME(VUZ::CPointEx, "class VUZ::CPointEx")
VUZ_DECLARE_TYPE_NAME(VUZ::CTriangleEx, "class VUZ::CTriangleEx")
VUZ_DECLARE_TYPE_NAME(VUZ::CTriDisplay, "class VUZ::CTriDisplay")
