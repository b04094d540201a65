// The transform entity: an ordered list of 4x4 matrices (record 0 acts first) that can be applied
// to an entity, undone, collapsed, split, stored in the VUV container and in two files of its own.
// The class also carries the operations that move, mirror, scale and pattern entities; those use
// none of its matrices.
#pragma once

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <cstdint>
#include <iosfwd>

namespace VUZ {

class CNURBS_Curve;
class CVector;

enum ETransformationKind : int32_t {
    TRANSFORMATION_NOT_SET = 0,
    TRANSFORMATION_TRANSLATION = 1,
    TRANSFORMATION_ROTATION = 2,
    TRANSFORMATION_SCALING = 3,
    TRANSFORMATION_GENERAL = 4,
};

// One record of the matrix list; the kind says how it was added, never how it is applied.
class VUZ_API CTransformationMatrix {
public:
    CTransformationMatrix() : m_eKind(TRANSFORMATION_NOT_SET) {}
    void SetMatrix(int32_t kind, const CMatrix4& m)
    {
        m_Matrix = m;
        m_eKind = static_cast<ETransformationKind>(kind);
    }
    // Binary record: kind, then the 16 elements row by row (little-endian).
    void WriteToFile(std::ostream& out) const;
    // False when the stream ended before the record was complete; the record is then unchanged.
    bool ReadFromFile(std::istream& in);
    // Four text lines, one per row, each element "%22.16f" and a space; lines end "\r\n".
    void WriteToTraFile(std::ostream& out) const;

    CMatrix4 m_Matrix;
    ETransformationKind m_eKind;
};

class CTransform;
VUZ_EXTERN_CLASS_LIST(CTransform);

class VUZ_API CTransform : public CRealEntity, public CParallelLinkListElement<CTransform> {
public:
    // Every entity list, the current layer and the transform list; named "Transform-%.3d".
    CTransform();
    // As the default form (own next name), then the other's matrix list.
    CTransform(const CTransform& other);
    // The given transform list only (none for null), on no layer, without a name.
    explicit CTransform(CParallelLinkListHeader<CTransform>* header);
    // The matrix list only; name, layer, settings and lock stay.
    CTransform& operator=(const CTransform& other);
    ~CTransform() override;

    // No matrices afterwards; the real-entity part is untouched.
    void Reset();

    int GetNumMatrices() const { return m_Matrices.Count(); }
    const CTransformationMatrix& GetRecord(int i) const;

    // Each appends one record; a null matrix: ZPK_NULL_PARAMETER with nothing appended.
    void AddTraMatrix(const CMatrix4* m);
    void AddTraMatrix(double dx, double dy, double dz);
    void AddRotMatrix(const CMatrix4* m);
    void AddScaMatrix(const CMatrix4* m);
    void AddScaMatrix(double sx, double sy, double sz);
    void AddTransform(const CMatrix4* m);

    // Record 0 first.
    void ApplyTransformation(CRealEntity* pEntity) const;
    // Inverses, last record first. Every record is tested before the entity is touched: a
    // singular one gives ZPK_INVALID_OPERATION with the entity unchanged.
    void ApplyInvTransformation(CRealEntity* pEntity) const;
    // The product of all records (identity for none).
    void ExtractMatrix(CMatrix4* pMat) const;
    // pOut (which may be this transform) holds one record: the part of the product.
    void ExtractRotation(CTransform* pOut) const;
    void ExtractTranslation(CTransform* pOut) const;
    static CMatrix4 RotationOnly(const CMatrix4& m);
    static CMatrix4 TranslationOnly(const CMatrix4& m);
    // The one matrix carrying system a (axes the directions, origin a[0]'s) onto system b.
    void CreateFrom2CoordSys(const CVector (&a)[3], const CVector (&b)[3]);
    // The one matrix taking a's origin to b's and a's direction to b's.
    void CreateFrom2Vectors(const CVector& a, const CVector& b);

    int GetApproxSize() const override;
    // A transform holds no geometry: nothing moves it, nothing draws it, it has no extent.
    void Transform(const CMatrix4& m) override;
    CPoint3f GetCenMass() override;
    CPoint3f GetMin() override;
    CPoint3f GetMax() override;
    void Render() override;
    void RenderMoving() override;
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;

    // ---- transform files ----
    // Binary "transformation file": signature, count, records of kind and matrix.
    void WriteToFile(const char* path) const;
    // Appends the file's records.
    void ReadFromFile(const char* path);
    // Every transform of the list as a block of the ".tra" text file.
    void WriteToTraFile(const char* path, const CZPK_ObjectList<CTransform>& list) const;
    // One new transform per block, appended to out; each is listed, named and locked by its creator.
    void ReadFromTraFile(const char* path, CZPK_Array<CTransform*>* out) const;

    // ---- moving, mirroring and scaling listed entities (none listed: a warning) ----
    void RotateX(CZPK_ObjectList<CRealEntity>& list, float angle) const;
    void RotateY(CZPK_ObjectList<CRealEntity>& list, float angle) const;
    void RotateZ(CZPK_ObjectList<CRealEntity>& list, float angle) const;
    // Degrees about x, y and z.
    void Rotate(CZPK_ObjectList<CRealEntity>& list, double ax, double ay, double az) const;
    void ScaleX(CZPK_ObjectList<CRealEntity>& list, float s) const;
    void ScaleY(CZPK_ObjectList<CRealEntity>& list, float s) const;
    void ScaleZ(CZPK_ObjectList<CRealEntity>& list, float s) const;
    void Scale(CZPK_ObjectList<CRealEntity>& list, float s) const;
    void ScaleByVector(CZPK_ObjectList<CRealEntity>& list, const CVector& v) const;
    void TranslateX(CZPK_ObjectList<CRealEntity>& list, float d) const;
    void TranslateY(CZPK_ObjectList<CRealEntity>& list, float d) const;
    void TranslateZ(CZPK_ObjectList<CRealEntity>& list, float d) const;
    void TranslateAlongVector(CZPK_ObjectList<CRealEntity>& list, const CVector& v) const;
    void MirrorX(CZPK_ObjectList<CRealEntity>& list) const;
    void MirrorY(CZPK_ObjectList<CRealEntity>& list) const;
    void MirrorZ(CZPK_ObjectList<CRealEntity>& list) const;
    // In the plane through the vector's origin perpendicular to its direction; an empty list
    // writes nothing.
    void MirrorAboutVector(CZPK_ObjectList<CRealEntity>& list, const CVector& v) const;
    // Degrees about the line of the vector.
    void RotateAboutVector(CZPK_ObjectList<CRealEntity>& list, const CVector& v, double angle) const;
    // Degrees about the axis through the point.
    void RotateAboutAxis(CRealEntity* pEntity, CPoint3f axis, CPoint3f point, double angle) const;
    // By direction x distance; the direction is not normalised.
    void TranslateAlongDirection(CRealEntity* pEntity, CPoint3f direction, double distance) const;

    // ---- patterns: copies are unlocked once placed. Null pointers: ZPK_NULL_PARAMETER before any change.
    // An entity that cannot be copied is left untouched with a warning; the others go on. ----
    // n instances about the axis line, step angle / n (radians); the given entities end last.
    void ArrayPolar(const CVector* pAxis, CRealEntity** pEntities, int count, int n, float angle) const;
    // Copies at k / (n - 1) of the vector for k = 1 .. n - 1; the given entities stay.
    void ArrayAlongVector(const CVector* pVector, CRealEntity** pEntities, int count, int n) const;
    // n - 1 copies carried by the curve's chained sweep matrices over equal parameter steps, the
    // last at the curve's end; the given entities stay. n < 1: the sweep's ZPK_PARAMETER_OUT_OF_RANGE, no copy.
    void ArrayAlongCurve(const CNURBS_Curve* pCurve, CRealEntity** pEntities, int count, int n) const;
    // A count1 x count2 grid of copies of each selected entity, which is then destroyed.
    // Counts below 1: ZPK_PARAMETER_OUT_OF_RANGE before the selection is taken.
    void ArrayRectangular(CPoint3f d1, CPoint3f d2, int count1, int count2, float s1, float s2) const;

    // A transform holds no geometry: these change nothing.
    void Scale(double sx, double sy, double sz);
    void Translate(double tx, double ty, double tz);

private:
    void Init() {}
    void Free();
    void Append(int32_t kind, const CMatrix4& m);
    void ApplyToList(CZPK_ObjectList<CRealEntity>& list, const CMatrix4& m) const;
    static bool FindStartSection(std::istream& in);
    static void ReadMartrices(std::istream& in, CZPK_Array<CMatrix4>* out);

    CZPK_Array<CTransformationMatrix> m_Matrices;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CTransformationMatrix, "class VUZ::CTransformationMatrix")
VUZ_DECLARE_TYPE_NAME(VUZ::CTransform, "class VUZ::CTransform")
VUZ_DECLARE_TYPE_NAME(VUZ::CTransform*, "class VUZ::CTransform *")

extern template class VUZ::CZPK_Array_Base<VUZ::CTransformationMatrix>;
extern template class VUZ::CZPK_Array<VUZ::CTransformationMatrix>;
