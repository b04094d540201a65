#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVObject.h"

#include <cstring>
#include <new>

namespace Tavimore::Dezida::Graphics {

namespace {

constexpr const char* kUnit = "VUVObject";
#define OBJ_FN(op) DEZIDA_FN("CWMQObject", op)

char* CopyText(const char* text)
{
    const size_t n = std::strlen(text);
    char* copy = new (std::nothrow) char[n + 1];
    if (copy)
        std::memcpy(copy, text, n + 1);
    return copy;
}

template <class Set>
void DeleteSets(CDynamicArray<Set*>& sets)
{
    for (Set* s : sets)
        delete s;
    sets.RemoveAll(true);
}

template <class Adjacency>
void DeleteAdjacency(CDynamicArray<Adjacency*>& sets)
{
    for (Adjacency* a : sets) {
        if (!a)
            continue;
        for (auto* list : *a)
            delete list;
        delete a;
    }
    sets.RemoveAll(true);
}

template <class Char>
void DeleteTexts(CDynamicArray<Char*>& texts)
{
    for (Char* t : texts)
        delete[] t;
    texts.RemoveAll(true);
}

} // namespace

CWMQObject::CWMQObject(const char* name)
{
    if (name)
        m_name = CopyText(name);
}

CWMQObject::~CWMQObject() { Delete(); }

HRESULT CWMQObject::AssignName(const char* name)
{
    if (m_name)
        return Fail(*this, E_FAIL, "The name of the object has already been assigned.", kUnit, OBJ_FN("AssignName"));
    if (!name)
        return Fail(*this, E_POINTER, "pName must not be null.", kUnit, OBJ_FN("AssignName"));
    m_name = CopyText(name);
    if (!m_name)
        return Fail(*this, E_OUTOFMEMORY, "Failed to allocate memory for the object name.", kUnit,
                    OBJ_FN("AssignName"));
    return S_OK;
}

HRESULT CWMQObject::CreateAttributeObject(const void* pValue, uint32_t size, const char* name)
{
    if (!pValue)
        return Fail(*this, E_POINTER, "pValue must not be null.", kUnit, OBJ_FN("CreateAttributeObject"));
    delete[] m_name;
    m_name = nullptr;
    delete[] m_attribute;
    m_attribute = nullptr;
    m_attributeSize = 0;
    if (name) {
        m_name = CopyText(name);
        if (!m_name)
            return Fail(*this, E_OUTOFMEMORY, "Failed to allocate memory for the object name.", kUnit,
                        OBJ_FN("CreateAttributeObject"));
    }
    m_attribute = new (std::nothrow) unsigned char[size ? size : 1];
    if (!m_attribute)
        return Fail(*this, E_OUTOFMEMORY, "Failed to allocate memory for the attribute buffer.", kUnit,
                    OBJ_FN("CreateAttributeObject"));
    if (size)
        std::memcpy(m_attribute, pValue, size);
    m_attributeSize = size;
    return S_OK;
}

HRESULT CWMQObject::CreateAttributeObject(unsigned char v, const char* n)
{
    return CreateAttributeObject(&v, sizeof v, n);
}
HRESULT CWMQObject::CreateAttributeObject(char v, const char* n) { return CreateAttributeObject(&v, sizeof v, n); }
HRESULT CWMQObject::CreateAttributeObject(short v, const char* n) { return CreateAttributeObject(&v, sizeof v, n); }
HRESULT CWMQObject::CreateAttributeObject(unsigned short v, const char* n)
{
    return CreateAttributeObject(&v, sizeof v, n);
}
HRESULT CWMQObject::CreateAttributeObject(int v, const char* n) { return CreateAttributeObject(&v, sizeof v, n); }
HRESULT CWMQObject::CreateAttributeObject(unsigned int v, const char* n)
{
    return CreateAttributeObject(&v, sizeof v, n);
}
HRESULT CWMQObject::CreateAttributeObject(float v, const char* n) { return CreateAttributeObject(&v, sizeof v, n); }
HRESULT CWMQObject::CreateAttributeObject(double v, const char* n) { return CreateAttributeObject(&v, sizeof v, n); }

HRESULT CWMQObject::GetAttribute(void* pValue, uint32_t size)
{
    if (!pValue)
        return Fail(*this, E_POINTER, "pValue must not be null.", kUnit, OBJ_FN("GetAttribute"));
    if (size > m_attributeSize)
        return Fail(*this, E_FAIL, "The attribute is smaller than the requested type.", kUnit, OBJ_FN("GetAttribute"));
    if (size)
        std::memcpy(pValue, m_attribute, size);
    return S_OK;
}

template <class T>
HRESULT CWMQObject::ReadAttribute(T* pValue)
{
    return GetAttribute(static_cast<void*>(pValue), sizeof(T));
}

HRESULT CWMQObject::GetAttribute(unsigned char* p) { return ReadAttribute(p); }
HRESULT CWMQObject::GetAttribute(char* p) { return ReadAttribute(p); }
HRESULT CWMQObject::GetAttribute(short* p) { return ReadAttribute(p); }
HRESULT CWMQObject::GetAttribute(unsigned short* p) { return ReadAttribute(p); }
HRESULT CWMQObject::GetAttribute(int* p) { return ReadAttribute(p); }
HRESULT CWMQObject::GetAttribute(unsigned int* p) { return ReadAttribute(p); }
HRESULT CWMQObject::GetAttribute(float* p) { return ReadAttribute(p); }
HRESULT CWMQObject::GetAttribute(double* p) { return ReadAttribute(p); }

HRESULT CWMQObject::Delete()
{
    ClearDescription();
    DeleteSets(m_PointSets);
    DeleteSets(m_VectorSets);
    DeleteSets(m_VertexSets);
    DeleteSets(m_TriangleSets);
    DeleteSets(m_TriangleAdjacencySets);
    DeleteAdjacency(m_PPAdjacencySets);
    DeleteAdjacency(m_PTAdjacencySets);
    DeleteTexts(m_ASCIITexts);
    DeleteTexts(m_UnicodeTexts);
    DeleteSets(m_VertStatusSets);
    DeleteSets(m_TriangleStatusSets);
    delete[] m_attribute;
    m_attribute = nullptr;
    m_attributeSize = 0;
    delete[] m_name;
    m_name = nullptr;
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
