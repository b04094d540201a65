#include "VUZ/Entities/VUZ_Entity.h"

#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "VUZ/Utils/VUZ_OutputFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CEntity);
template class CParentChildLinkListHeader<CEntity>;
template class CParentChildLinkListElement<CEntity>;

void CEntity::InitFields()
{
    m_bRenamed = false;
    m_pLayer = nullptr;
    m_hWnd = nullptr;
    m_pMetaData = nullptr;
    m_iMetaDataSize = 0;
    m_pLockedBy.store(reinterpret_cast<const void*>(-1), std::memory_order_relaxed);
}

// The fields hold their first values before the entity joins the list, so a snapshot taken on
// another thread never reads an unset owner or layer.
CEntity::CEntity() : CParallelLinkListElement<CEntity>(&m_GlobalListHeader, DeferLink{})
{
    InitFields();
    MemoryTracker.AddAllocation(this);
    LinkToList();
}

CEntity::CEntity(void*) : CParallelLinkListElement<CEntity>(nullptr)
{
    InitFields();
    MemoryTracker.AddAllocation(this);
}

// Links, layer, lock owner and window belong to the object, not to its data: a copy joins its
// lists like any new entity and owns a block of its own.
CEntity::CEntity(const CEntity& other)
    : CParallelLinkListElement<CEntity>(&m_GlobalListHeader, DeferLink{}), CParentChildLinkListElement<CEntity>()
{
    InitFields();
    m_Name = other.m_Name;
    m_bRenamed = other.m_bRenamed;
    CopyMetaData(other);
    MemoryTracker.AddAllocation(this);
    LinkToList();
}

CEntity& CEntity::operator=(const CEntity& other)
{
    if (this == &other)
        return *this;
    m_Name = other.m_Name;
    m_bRenamed = other.m_bRenamed;
    CopyMetaData(other);
    return *this;
}

void CEntity::CopyMetaData(const CEntity& other)
{
    if (other.m_pMetaData)
        SetMetaData(other.m_pMetaData, other.m_iMetaDataSize);
    else
        DeleteMetaData();
}

CEntity::~CEntity()
{
    DeleteMetaData();
    if (m_hWnd) {
        platform::win::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    // Real entities leave their layer in their own destructor; any other kind leaves it here, so no
    // layer keeps a pointer to a destroyed entity.
    if (m_pLayer)
        SetLayer(nullptr);
    MemoryTracker.RemoveAllocation(this);
}

void CEntity::Properties() const {}

void CEntity::LeftButtonClickSelect() {}

int CEntity::GetApproxSize() const { return m_iMetaDataSize; }

void CEntity::CoreDump(const CZPK_String& fileName) const
{
    std::string text = "Object name: ";
    text.append(m_Name.GetBuffer() ? m_Name.GetBuffer() : "", static_cast<std::size_t>(std::max(0, m_Name.Length())));
    text += "\nNo debugging information available for this object\n";
    WriteOutputFile(fileName.GetString(), text);
}

void CEntity::SetName(const CZPK_String& name)
{
    m_Name = name;
    m_bRenamed = true;
}

void CEntity::SetLayer(CLayer* layer)
{
    if (m_pLayer)
        m_pLayer->RemoveEntity(this);
    m_pLayer = layer;
    // Nothing of this entity is touched after AddEntity: a full layer may evict the entity itself.
    if (layer)
        layer->AddEntity(this);
}

bool CEntity::IsLayerVisable() const { return !m_pLayer || m_pLayer->IsVisible(); }

void CEntity::SetMetaData(const void* data, int size)
{
    if (!data)
        return;
    // The new block is made before the old one goes, so a failed allocation keeps the old data and
    // data that points into the old block stays readable.
    unsigned char* block = nullptr;
    if (size > 0) {
        Alloc1D(block, size);
        std::memcpy(block, data, static_cast<std::size_t>(size));
    }
    DeleteMetaData();
    m_pMetaData = block;
    m_iMetaDataSize = block ? size : 0;
}

void CEntity::UpdateMetaData(const void* data)
{
    if (data && m_pMetaData)
        std::memmove(m_pMetaData, data, static_cast<std::size_t>(m_iMetaDataSize));
}

void CEntity::DeleteMetaData()
{
    if (m_pMetaData)
        Free1D(m_pMetaData);
    m_iMetaDataSize = 0;
}

void CEntity::GetChildEnts(CEntity**& children, int* count)
{
    detail::EntityAccessGuard lock;
    const CParentChildLinkListHeader<CEntity>* list = GetChildren();
    const int n = list ? list->m_count : 0;
    if (count)
        *count = n;
    children = nullptr;
    if (n == 0)
        return;
    Alloc1D(children, n);
    int i = 0;
    for (CParentChildLinkListElement<CEntity>* p = list->m_pFirst; p && i < n; p = p->GetNext())
        children[i++] = p->GetPtr();
}

void CEntity::SetWindowHandle(HWND window)
{
    if (m_hWnd == window)
        return;
    if (m_hWnd)
        platform::win::DestroyWindow(m_hWnd);
    m_hWnd = window;
}

} // namespace VUZ
