// Stands in for the suite's design element model: meta data and the elements that hold them. An
// element holds at most one meta data per kind and owns what it holds: attaching a kind it
// already holds disposes of the old object, and clearing or destroying the element disposes of
// the rest, each object exactly once.
#pragma once

#include "outside/design_element_model/Subject.h"

#include <vector>

namespace RuraraZuvoda::Framework {

class IAttachable;

class RZF_API IMetaData {
public:
    explicit IMetaData(eMetaDataType type) : m_type(type) {}
    // A copy is of the same kind and attached nowhere.
    IMetaData(const IMetaData& other) : m_type(other.m_type) {}
    IMetaData& operator=(const IMetaData& other)
    {
        m_type = other.m_type;
        return *this;
    }

    virtual eMetaDataType GetMetaDataType() const { return m_type; }
    virtual ~IMetaData();
    // Frees the object; the element calls it when it lets the object go.
    virtual void Dispose() = 0;
    // The element lets the object go.
    virtual void OnDetach(IAttachable* from);

    // The element the object was attached to, null while unattached.
    IAttachable* GetFirstAttach_() const { return m_pAttached; }

private:
    friend class IAttachable;
    eMetaDataType m_type;
    IAttachable* m_pAttached = nullptr;
};

class RZF_API IAttachable : public ISubject {
public:
    IAttachable() = default;
    // Meta data stay with their element: a copy starts without any.
    IAttachable(const IAttachable& other) : ISubject(other) {}
    IAttachable& operator=(const IAttachable&) { return *this; }
    ~IAttachable() override;

    // Disposes of every meta data held.
    virtual void ClearAllMetaData();
    // Announce an attach or a detach to the element's observers.
    virtual void OnAttachMetaData(eMetaDataType type);
    virtual void OnDetachMetaData(eMetaDataType type);

    // The element takes the object over; one of the same kind already held is disposed of.
    // Null: eInvalidPtrExp; an object held by another element: eSameMetaDataReInsert.
    bool AttachMetaData(IMetaData* data);
    // The object of the kind (index 0 only), or null.
    IMetaData* GetMetaData(eMetaDataType type, int32_t index = 0) const;
    bool IsSpecificMetadataLoaded(eMetaDataType type) const { return GetMetaData(type) != nullptr; }
    // Disposes of the object of the kind; false when none was held.
    bool ClearMetaData(eMetaDataType type);
    int32_t GetNumOfMetaData() const { return static_cast<int32_t>(m_data.size()); }

private:
    void Release(IMetaData* data);
    std::vector<IMetaData*> m_data;
};

} // namespace RuraraZuvoda::Framework
