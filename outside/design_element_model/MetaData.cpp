#include "outside/design_element_model/MetaData.h"

#include "outside/design_element_model/CXception.h"

#include <algorithm>

namespace RuraraZuvoda::Framework {

IMetaData::~IMetaData() = default;

void IMetaData::OnDetach(IAttachable* from)
{
    if (m_pAttached == from)
        m_pAttached = nullptr;
}

IAttachable::~IAttachable() { IAttachable::ClearAllMetaData(); }

void IAttachable::Release(IMetaData* data)
{
    data->OnDetach(this);
    data->Dispose();
}

void IAttachable::ClearAllMetaData()
{
    std::vector<IMetaData*> gone;
    gone.swap(m_data);
    for (IMetaData* d : gone)
        Release(d);
}

void IAttachable::OnAttachMetaData(eMetaDataType type)
{
    Notify([type](IObserver& o) {
        if (auto* e = dynamic_cast<IAttachableObserver*>(&o))
            e->OnAttachMetaData(type);
    });
}

void IAttachable::OnDetachMetaData(eMetaDataType type)
{
    Notify([type](IObserver& o) {
        if (auto* e = dynamic_cast<IAttachableObserver*>(&o))
            e->OnDetachMetaData(type);
    });
}

bool IAttachable::AttachMetaData(IMetaData* data)
{
    CXception::NullPtrCheckException(data);
    if (data->m_pAttached)
        throw CXception(eSameMetaDataReInsert);
    const eMetaDataType type = data->GetMetaDataType();
    auto old = std::find_if(m_data.begin(), m_data.end(), [&](IMetaData* d) { return d->GetMetaDataType() == type; });
    data->m_pAttached = this;
    if (old != m_data.end()) {
        IMetaData* replaced = *old;
        *old = data;
        Release(replaced);
        OnDetachMetaData(type);
    } else {
        m_data.push_back(data);
    }
    OnAttachMetaData(type);
    return true;
}

IMetaData* IAttachable::GetMetaData(eMetaDataType type, int32_t index) const
{
    if (index != 0)
        return nullptr;
    for (IMetaData* d : m_data)
        if (d->GetMetaDataType() == type)
            return d;
    return nullptr;
}

bool IAttachable::ClearMetaData(eMetaDataType type)
{
    auto it = std::find_if(m_data.begin(), m_data.end(), [&](IMetaData* d) { return d->GetMetaDataType() == type; });
    if (it == m_data.end())
        return false;
    IMetaData* gone = *it;
    m_data.erase(it);
    Release(gone);
    OnDetachMetaData(type);
    return true;
}

} // namespace RuraraZuvoda::Framework
