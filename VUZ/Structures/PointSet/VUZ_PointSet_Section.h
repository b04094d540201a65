// One section of a point set: an ordered run of points (one scan line) with optional per-point
// arrays kept parallel to the points. A kind is present when its array is not empty.
//
// Data-kind mask (library interface, also used by the point files):
//   0x001 Pts  points            0x040 Col  colours
//   0x002 Nms  normals           0x080 Err  errors
//   0x004 CUV  closest (u, v)    0x100 Vel  velocities
//   0x008 CPt  closest points    0x200 Sta  statuses
//   0x010 CNm  closest normals   0x400 Ind  indices
//   0x020 pClosestVertex         0x800 Usr  user pointers
//
// Every resize (CheckSpace, AddPoint, RemovePoint) sets all statuses to 0, all closest-vertex
// values to -1 and all user pointers to null, old entries included.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_ValueArrays.h"
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_InBuilt.h"

#include <cstdint>

namespace VUZ {

class CPointSet_Base;

// The element type of the user-pointer kind.
using UserPointer = void*;

// Mask bits of the per-point data kinds.
enum EPointDataKind : unsigned long {
    PTS_DATA_PTS = 0x001,
    PTS_DATA_NMS = 0x002,
    PTS_DATA_CUV = 0x004,
    PTS_DATA_CPT = 0x008,
    PTS_DATA_CNM = 0x010,
    PTS_DATA_CLOSEST_VERTEX = 0x020,
    PTS_DATA_COL = 0x040,
    PTS_DATA_ERR = 0x080,
    PTS_DATA_VEL = 0x100,
    PTS_DATA_STA = 0x200,
    PTS_DATA_IND = 0x400,
    PTS_DATA_USR = 0x800,
};

class VUZ_API CPointSet_Section {
public:
    // Empty, free-standing, memory step 100.
    CPointSet_Section();
    // A copy of every kind of the other (ZPK_INVALID_PARAMETER when it has no points).
    CPointSet_Section(const CPointSet_Section& other);
    // A copy of every kind of the source (the mask is not used); with an owner, inserted into its
    // list after `after` (at the end for null; a predecessor not in the list leaves it free-standing).
    CPointSet_Section(const CPointSet_Section& source, unsigned long mask, CPointSet_Base* owner,
                      CPointSet_Section* after);
    // `count` points with the kinds of the mask; inserted as above.
    CPointSet_Section(int count, unsigned long mask, CPointSet_Base* owner, CPointSet_Section* after);
    // Leaves its owner's list, then frees its arrays.
    ~CPointSet_Section();
    CPointSet_Section& operator=(const CPointSet_Section& other);

    // ---- size and kinds ----
    int GetNumPts() const { return m_Pts.Count(); }
    unsigned long FindFlags() const;
    // Resizes the points and every kind of mask | FindFlags() to n; see the header note on resets.
    // n < 0: ZPK_INDEX_OUT_OF_RANGE, nothing changed.
    void CheckSpace(int n, unsigned long mask);
    void DecrementNumPts(int k);
    void SetMemStep(int step);
    // Every array emptied and released, memory step 100; the owner link stays.
    void Reset();
    // Capacity times element size over the arrays (user pointers not counted).
    int GetApproxSize() const;
    CPointSet_Base* GetOwner() const { return m_pOwner; }

    // ---- points ----
    void AddPoint(const CPoint3f& p);
    void AddPoint(float x, float y, float z);
    // index outside 0 ... GetNumPts() - 1: ZPK_PARAMETER_OUT_OF_RANGE "index".
    void RemovePoint(int index);
    // Copies the kinds both sections hold from src of `other` (this section for null) to dst here.
    // An index out of range: ZPK_INDEX_OUT_OF_RANGE.
    void CopyElement(int dst, int src, const CPointSet_Section* other);
    void Reverse();
    // Polyline length, summed in single precision.
    float GetLength() const;
    // 0 without statuses.
    short GetStatus(int i) const;
    // Replaces everything by the other's kinds. No points: ZPK_INVALID_PARAMETER; itself: ZPK_INVALID_PARAMETER.
    void Copy(const CPointSet_Section& other);

    // ---- per-kind accessors: get_X() (null when absent), get_X(i) checked, set_X(i, v) ----
#define VUZ_SECTION_POINT_KIND(X, T)                                                \
    T* get_##X() { return m_##X.Count() ? m_##X.GetArray() : nullptr; }             \
    const T* get_##X() const { return m_##X.Count() ? m_##X.GetArray() : nullptr; } \
    T& get_##X(int i) { return m_##X[i]; }                                          \
    const T& get_##X(int i) const { return m_##X[i]; }                              \
    T& set_##X(int i, const T& value) { return m_##X[i] = value; }                  \
    const CZPK_Array_Internal<T>& Get##X##Array() const { return m_##X; }
#define VUZ_SECTION_SCALAR_KIND(X, T)                                               \
    const T* get_##X() const { return m_##X.Count() ? m_##X.GetArray() : nullptr; } \
    const T& get_##X(int i) const { return m_##X[i]; }                              \
    const T& set_##X(int i, const T& value)                                         \
    {                                                                               \
        T& slot = m_##X[i];                                                         \
        slot = value;                                                               \
        m_##X.SetModified();                                                        \
        return slot;                                                                \
    }

    VUZ_SECTION_POINT_KIND(Pts, CPoint3f)
    VUZ_SECTION_POINT_KIND(Nms, CPoint3f)
    VUZ_SECTION_POINT_KIND(CPt, CPoint3f)
    VUZ_SECTION_POINT_KIND(CNm, CPoint3f)
    VUZ_SECTION_POINT_KIND(CUV, CPoint2f)
    VUZ_SECTION_POINT_KIND(Col, CPoint3f)
    VUZ_SECTION_SCALAR_KIND(Err, double)
    VUZ_SECTION_SCALAR_KIND(Vel, double)
    VUZ_SECTION_SCALAR_KIND(Sta, short)
    VUZ_SECTION_SCALAR_KIND(Ind, int)
    VUZ_SECTION_SCALAR_KIND(pClosestVertex, int)
    VUZ_SECTION_SCALAR_KIND(Usr, UserPointer)
#undef VUZ_SECTION_POINT_KIND
#undef VUZ_SECTION_SCALAR_KIND

    const CZPK_Array_Internal_InBuilt<double>& GetErrArray() const { return m_Err; }
    const CZPK_Array_Internal_InBuilt<double>& GetVelArray() const { return m_Vel; }
    const CZPK_Array_Internal_InBuilt<short>& GetStaArray() const { return m_Sta; }
    const CZPK_Array_Internal_InBuilt<int>& GetIndArray() const { return m_Ind; }
    const CZPK_Array_Internal_InBuilt<void*>& GetUsrArray() const { return m_Usr; }

private:
    friend class CPointSet_Base;

    void Init();
    void Free();
    // Empties and releases the arrays whose bit is in the mask (the points stay).
    void RemoveKinds(unsigned long mask);
    // Fills kinds of the source into this free-standing section.
    void CopyKinds(const CPointSet_Section& source, unsigned long kinds);
    // The points, errors and velocities tell the owner once after a bulk change made without notices.
    void NotifyOwner();
    void AttachTo(CPointSet_Base* owner, CPointSet_Section* after);

    CPointSet_Base* m_pOwner;
    CZPK_Array_Internal<CPoint3f> m_Pts;
    CZPK_Array_Internal<CPoint3f> m_Nms;
    CZPK_Array_Internal<CPoint3f> m_CPt;
    CZPK_Array_Internal<CPoint3f> m_CNm;
    CZPK_Array_Internal<CPoint2f> m_CUV;
    CZPK_Array_Internal<CPoint3f> m_Col;
    CZPK_Array_Internal_InBuilt<double> m_Err;
    CZPK_Array_Internal_InBuilt<double> m_Vel;
    CZPK_Array_Internal_InBuilt<short> m_Sta;
    CZPK_Array_Internal_InBuilt<int> m_Ind;
    CZPK_Array_Internal_InBuilt<int> m_pClosestVertex;
    CZPK_Array_Internal_InBuilt<void*> m_Usr;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CPointSet_Section, "class VUZ::CPointSet_Section")
