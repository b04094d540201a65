// The data of a triangle mesh: points, optional per-point extra records, triangles whose corners
// and neighbours point into the point and triangle arrays, optional per-point errors, and three
// display switches. Growth beyond a block turns the triangles into index form and back, so their
// pointers follow the arrays to their new blocks.
#pragma once

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleArrays.h"
#include "VUZ/Types/VUZ_ValueArrays.h"
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_InBuilt.h"

namespace VUZ {

class CTriangulation_Cache;

class VUZ_API CTriangulation_Base : public CRealEntity {
public:
    // Real-entity default construction: every entity list, the current layer.
    CTriangulation_Base();
    // In no list, on no layer.
    explicit CTriangulation_Base(void*);
    // The four arrays (elements and memory steps) and the switches; no callbacks.
    CTriangulation_Base(const CTriangulation_Base& other);
    CTriangulation_Base& operator=(const CTriangulation_Base& other);
    ~CTriangulation_Base() override;

    // Empties the four arrays, resets the real-entity part.
    void Reset();

    // Resizes to p points and t triangles keeping every corner and neighbour on its point and
    // triangle. A negative count: ZPK_INDEX_OUT_OF_RANGE, nothing changed.
    void CheckSpace(int p, int t);
    // As CheckSpace, but the points and triangles added are left raw: for a caller that writes
    // every one of them before anything reads the mesh (a copy or merge into it).
    void CheckSpaceForOverwrite(int p, int t);
    // Points from fromPoint and triangles from fromTri to the ends made as CheckSpace makes new
    // ones: for a writer after CheckSpaceForOverwrite that stops early (a throw).
    void ConstructFrom(int fromPoint, int fromTri);
    // With exact on, the arrays grow to the counts asked for and no further, as a reader sizing
    // them from a file's counts wants (a small mesh takes no spare room); off restores the usual
    // growth step.
    void SetExactGrowth(bool exact);

    void AllocPtx();
    void AllocErr();
    void FreePtx();
    void FreeErr();
    // Drops the per-point arrays; every triangle type 0, status 0, flag set, grey.
    void MakeBasic();

    int GetNumPts() const { return m_Pts.Count(); }
    int GetNumTris() const { return m_Tris.Count(); }
    int GetApproxSize() const override;

    // First element, or null for an empty array.
    CPoint3f* get_Pts() { return First(m_Pts); }
    const CPoint3f* get_Pts() const { return First(m_Pts); }
    CPointEx* get_Ptx() { return First(m_Ptx); }
    const CPointEx* get_Ptx() const { return First(m_Ptx); }
    CTriangle* get_Tris() { return First(m_Tris); }
    const CTriangle* get_Tris() const { return First(m_Tris); }
    double* get_Error() { return First(m_Error); }
    const double* get_Error() const { return First(m_Error); }

    // Checked element access: ZPK_INDEX_OUT_OF_RANGE outside the array.
    CPoint3f& get_Pts(int i) { return m_Pts[i]; }
    const CPoint3f& get_Pts(int i) const { return m_Pts[i]; }
    CPointEx& get_Ptx(int i) { return m_Ptx[i]; }
    const CPointEx& get_Ptx(int i) const { return m_Ptx[i]; }
    CTriangle& get_Tris(int i) { return m_Tris[i]; }
    const CTriangle& get_Tris(int i) const { return m_Tris[i]; }
    double& get_Error(int i) { return m_Error[i]; }
    const double& get_Error(int i) const { return m_Error[i]; }

    // Through the element's own assignment: a point notifies, the others do not.
    CPoint3f& set_Pts(int i, const CPoint3f& p) { return m_Pts[i] = p; }
    CPointEx& set_Ptx(int i, const CPointEx& p) { return m_Ptx[i] = p; }
    CTriangle& set_Tris(int i, const CTriangle& t) { return m_Tris[i] = t; }
    // Stores, then tells the error array's owner.
    double& set_Error(int i, const double& e);

    bool IsTransparent() const { return m_bTransparent; }
    void SetTransparent(bool on) { m_bTransparent = on; }
    bool IsSignedErrors() const { return m_bSignedErrors; }
    void SetSignedErrors(bool on) { m_bSignedErrors = on; }
    bool IsTriangleColours() const { return m_bTriangleColours; }
    void SetTriangleColours(bool on) { m_bTriangleColours = on; }

    // Every triangle (and table of derived pointers) to index form and back; the derived entity
    // implements both. Between the two nothing else may read the triangles.
    virtual void ConvertPointersToIndex() const = 0;
    virtual void ConvertIndexToPointers() const = 0;

protected:
    friend class CTriangulation_Cache;

    // Exchanges the four arrays' blocks with other's: no element moves, so every corner and
    // neighbour stays valid in its new owner. The derived entity clears what it derives from them.
    void SwapArrays(CTriangulation_Base& other);

    CZPK_Array_Internal<CPoint3f> m_Pts;
    CZPK_Array_Internal<CPointEx> m_Ptx;
    CZPK_Array_Internal<CTriangle> m_Tris;
    CZPK_Array_Internal_InBuilt<double> m_Error;
    bool m_bTransparent;
    bool m_bSignedErrors;
    bool m_bTriangleColours;

private:
    template <class A>
    static typename A::value_type* First(A& a)
    {
        return a.Count() ? a.GetArray() : nullptr;
    }
    template <class A>
    static const typename A::value_type* First(const A& a)
    {
        return a.Count() ? a.GetArray() : nullptr;
    }
    void Init();
    void Free();
    void ResizeArrays(int p, int t, bool construct);
    void ResizePerPoint(int p);
};

// Exact growth for a scope: the arrays sized within it take the counts asked for, and the usual
// step again after it.
class CExactGrowth {
public:
    explicit CExactGrowth(CTriangulation_Base& mesh) : m_mesh(mesh) { m_mesh.SetExactGrowth(true); }
    ~CExactGrowth() { m_mesh.SetExactGrowth(false); }
    CExactGrowth(const CExactGrowth&) = delete;
    CExactGrowth& operator=(const CExactGrowth&) = delete;

private:
    CTriangulation_Base& m_mesh;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CTriangulation_Base, "class VUZ::CTriangulation_Base")
