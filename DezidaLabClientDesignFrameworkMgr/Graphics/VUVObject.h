// CWMQObject: one object of a VUV file in memory: a point set, a triangulation, texts, vector sets
// or one typed attribute value, optionally named. Set k of every array that a kind uses belongs
// together (points, their normals and status words; or points or vertices with their triangles,
// adjacency and status). The object owns its sets, the connection lists inside the adjacency sets,
// the texts, the attribute value and the name; Delete frees them (also done on destruction).
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Result.h"

namespace Tavimore::Dezida::Graphics {

using CWMQPoints = CDynamicArray<CPoint3<float>>;
using CWMQVectors = CDynamicArray<CVector3<float>>;
using CWMQVertices = CDynamicArray<CVertex>;
using CWMQTriangles = CDynamicArray<CTriangle>;
using CWMQTriangleAdjacency = CDynamicArray<CConnection>;
using CWMQPPConnection = CDynamicArray<unsigned int>;
using CWMQPTConnection = CDynamicArray<unsigned int>;
using CWMQPPAdjacency = CDynamicArray<CWMQPPConnection*>;
using CWMQPTAdjacency = CDynamicArray<CWMQPTConnection*>;
using CWMQVertStatusSet = CDynamicArray<unsigned int>;
using CWMQTriangleStatusSet = CDynamicArray<unsigned int>;
using CWMQASCIITextSet = CDynamicArray<char*>;
using CWMQUniciodeTextSet = CDynamicArray<char16_t*>;

class DEZIDA_API CWMQObject : public CErrorImpl {
public:
    enum EWMQObjectType : int32_t {
        UNDEFINED = 0,
        POINT_SET = 1,
        TRIANGULATION = 2,
        TEXT = 3,
        VECTOR = 4,
        ATTRIBUTE = 5
    };

    explicit CWMQObject(const char* name = nullptr);
    ~CWMQObject() override;
    CWMQObject(const CWMQObject&) = delete;
    CWMQObject& operator=(const CWMQObject&) = delete;

    // Replace value and name (a null name leaves none); the type is the creator's to set.
    HRESULT CreateAttributeObject(unsigned char value, const char* name);
    HRESULT CreateAttributeObject(char value, const char* name);
    HRESULT CreateAttributeObject(short value, const char* name);
    HRESULT CreateAttributeObject(unsigned short value, const char* name);
    HRESULT CreateAttributeObject(int value, const char* name);
    HRESULT CreateAttributeObject(unsigned int value, const char* name);
    HRESULT CreateAttributeObject(float value, const char* name);
    HRESULT CreateAttributeObject(double value, const char* name);
    HRESULT CreateAttributeObject(const void* pValue, uint32_t size, const char* name);

    // The leading bytes of the stored value; fails, writing nothing, when fewer were stored.
    HRESULT GetAttribute(unsigned char* pValue);
    HRESULT GetAttribute(char* pValue);
    HRESULT GetAttribute(short* pValue);
    HRESULT GetAttribute(unsigned short* pValue);
    HRESULT GetAttribute(int* pValue);
    HRESULT GetAttribute(unsigned int* pValue);
    HRESULT GetAttribute(float* pValue);
    HRESULT GetAttribute(double* pValue);
    HRESULT GetAttribute(void* pValue, uint32_t size);

    // Frees every set, list, text, the value and the name; the arrays end empty. Idempotent.
    HRESULT Delete();

    // Null when unnamed.
    const char* GetName() const { return m_name; }
    // Copies the text; fails when the object already has a name.
    HRESULT AssignName(const char* name);
    uint32_t GetAttributeSize() const { return m_attributeSize; }
    const unsigned char* GetAttributeValue() const { return m_attribute; }

    EWMQObjectType m_eType = UNDEFINED;
    CDynamicArray<CWMQPoints*> m_PointSets{0, 1};
    CDynamicArray<CWMQVectors*> m_VectorSets{0, 1};
    CDynamicArray<CWMQVertices*> m_VertexSets{0, 1};
    CDynamicArray<CWMQTriangles*> m_TriangleSets{0, 1};
    CDynamicArray<CWMQTriangleAdjacency*> m_TriangleAdjacencySets{0, 1};
    CDynamicArray<CWMQPPAdjacency*> m_PPAdjacencySets{0, 1};
    CDynamicArray<CWMQPTAdjacency*> m_PTAdjacencySets{0, 1};
    CWMQASCIITextSet m_ASCIITexts{0, 1};
    CWMQUniciodeTextSet m_UnicodeTexts{0, 1};
    CDynamicArray<CWMQVertStatusSet*> m_VertStatusSets{0, 1};
    CDynamicArray<CWMQTriangleStatusSet*> m_TriangleStatusSets{0, 1};

private:
    template <class T>
    HRESULT ReadAttribute(T* pValue);

    uint32_t m_attributeSize = 0;
    unsigned char* m_attribute = nullptr;
    char* m_name = nullptr;
};

} // namespace Tavimore::Dezida::Graphics
