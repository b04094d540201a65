// The vector entity: a bound vector (origin, unit direction, magnitude) used as an axis, a
// direction or a displacement, drawn as an arrow. Named "Vector-%.3d" from its class counter.
#pragma once

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Entities/Vectors/Cache/Vector_Cache.h"
#include "VUZ/Entities/Vectors/Debug/Vector_Debug.h"
#include "VUZ/Entities/Vectors/Extract/Vector_Extract.h"
#include "VUZ/Entities/Vectors/Modify/Vector_Modify.h"
#include "VUZ/Entities/Vectors/Vector_Families.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace VUZ {

class CVector;
VUZ_EXTERN_CLASS_LIST(CVector);
extern template class VUZ_API CRenderCallbacks<CVector>;

// The vector data. The direction is of unit length after every member that sets it, unless zero.
struct VUZ_API CVectorStruct {
    CPoint3d m_Origin{0.0, 0.0, 0.0};
    CPoint3d m_Direction{0.0, 0.0, 0.0};
    double m_dMagnitude = 0.0;

    const CPoint3d& GetOrigin() const { return m_Origin; }
    const CPoint3d& GetDirection() const { return m_Direction; }
    double GetMagnitude() const { return m_dMagnitude; }
    // origin + direction x magnitude
    CPoint3d GetEnd() const { return m_Origin + m_Direction * m_dMagnitude; }
};

class VUZ_API CVector : public CVectorStruct,
                        public CRealEntity,
                        public CRenderCallbacks<CVector>,
                        public CParallelLinkListElement<CVector> {
public:
    // Zero vector in every entity list and the vector list, on the current layer, named, locked
    // by its creator. Every form below but the list form starts the same way.
    CVector();
    // The next name, then Copy(other).
    CVector(const CVector& other);
    // The given vector list only (none for null), on no layer, without a name.
    explicit CVector(CParallelLinkListHeader<CVector>* header);
    CVector(CPoint3f start, CPoint3f end);
    CVector(const CPoint3d& start, const CPoint3d& end);
    // The direction is normalised; its length does not change the magnitude.
    CVector(CPoint3f origin, CPoint3f direction, float magnitude);
    CVector(const CPoint3d& origin, const CPoint3d& direction, double magnitude);
    // Two arrays of three floats; null: ZPK_NULL_PARAMETER with nothing made.
    CVector(float* const origin, float* const direction, float magnitude);
    ~CVector() override;

    // Origin start; direction and magnitude from end - start (in floats).
    void SetVector(CPoint3f start, CPoint3f end);
    // Adds the full vector of other to this one in place; the origin stays.
    CVector& operator+(const CVector& other);
    CVector& operator+=(const CVector& other);
    // Display settings back to their defaults; the vector data stays.
    void Reset();
    // Origin, direction and magnitude only.
    void Copy(const CVector& other);
    CVector& operator=(const CVector& other);

    // Start and end as float points through the matrix.
    void Transform(const CMatrix4& m) override;
    // The origin.
    CPoint3f GetCenMass() override;
    // Per axis over start and end.
    CPoint3f GetMin() override;
    CPoint3f GetMax() override;
    void Render() override { CRenderCallbacks<CVector>::Static(this); }
    void RenderMoving() override { CRenderCallbacks<CVector>::Moving(this); }
    // Through the vector object parser.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int flag) override;
    // Accepts only 3.
    bool SetRenderType(ERenderType type) override;
    void Properties(bool full) const override;
    using CRealEntity::Properties;

    void Annotate(bool on) { m_bAnnotate = on; }
    bool IsAnnotated() const { return m_bAnnotate; }
    void SetViewScale(float scale) { m_fViewScale = scale; }
    float GetViewScale() const { return m_fViewScale; }
    bool IsViewPlane() const { return m_bViewPlane; }
    void SetViewPlane(bool on) { m_bViewPlane = on; }

    // One new vector per line of a text file of seven numbers (origin, direction, magnitude);
    // numbers a line does not give keep the line before's. This vector is not changed.
    void ReadFile(const char* fileName);

    CVector_Cache Cache;
    CVector_Analyse Analyse;
    CVector_Create Create;
    CVector_Debug Debug;
    CVector_Extract Extract;
    CVector_Merge Merge;
    CVector_Modify Modify;
    CVector_Segment Segment;

protected:
    // A new listed vector with this vector's data.
    CRealEntity* Copy() override;

private:
    void Init();
    void Free() {}
    void Name();
    void SetFromDirection(const CPoint3d& origin, const CPoint3d& direction, double magnitude);

    bool m_bViewPlane;
    bool m_bAnnotate;
    float m_fViewScale;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CVector, "class VUZ::CVector")
