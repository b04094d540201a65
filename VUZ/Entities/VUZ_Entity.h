// The root of every object the library manages as an entity: name, layer, lock owner, meta data,
// an optional window, its place in the list of all entities and in the parent/child tree.
//
// Lock protocol: a new entity is locked by its creator (owner -1) and skipped by every snapshot
// until the creator publishes it with UnlockIfCreator(); a snapshot locks what it takes with its
// own address, and Unlock() is for the holder of a lock to let go of it. The data members take no
// lock of their own: whoever holds the entity changes it.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"
#include "platform/win/win_window.h"

#include <atomic>
#include <cstdint>

namespace VUZ {

class CLayer;
class CEntity;

using HWND = platform::win::HWND;

namespace detail {
// Process-unique entity serial numbers, never reused: identity where an address may be reused.
VUZ_API inline uint64_t NextEntitySerialNumber()
{
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

VUZ_EXTERN_CLASS_LIST(CEntity);
extern template class VUZ_API CParentChildLinkListHeader<CEntity>;
extern template class VUZ_API CParentChildLinkListElement<CEntity>;

class VUZ_API CEntity : public CParallelLinkListElement<CEntity>, public CParentChildLinkListElement<CEntity> {
public:
    // In the list of all entities, locked by its creator, registered with the memory tracker.
    CEntity();
    // The same in no list; the argument is not used.
    explicit CEntity(void*);
    // A new entity with the other's name, own-name flag and a copy of its meta data: in the list of
    // all entities, locked by its creator, on no layer, without a window.
    CEntity(const CEntity& other);
    // Name, own-name flag and meta data; lists, layer, lock owner and window stay.
    CEntity& operator=(const CEntity& other);
    ~CEntity() override;

    virtual void Properties() const;
    virtual void LeftButtonClickSelect();
    // The meta-data size; data classes add what their arrays hold.
    virtual int GetApproxSize() const;
    // Writes a two-line dump to the named text file; nothing when it cannot be opened.
    virtual void CoreDump(const CZPK_String& fileName) const;

    const CZPK_String& GetName() const { return m_Name; }
    // Sets the own-name flag: only such names are written into model files.
    void SetName(const CZPK_String& name);
    bool IsRenamed() const { return m_bRenamed; }

    CLayer* GetLayer() const { return m_pLayer; }
    // Leaves the current layer and joins the new one (none for null).
    void SetLayer(CLayer* layer);
    // True without a layer, else the layer's visibility.
    bool IsLayerVisable() const;

    // Given at construction (copies get their own), never reused in the process.
    uint64_t GetSerialNumber() const { return m_uSerialNumber; }

    void Unlock() { m_pLockedBy.store(nullptr, std::memory_order_release); }
    // Unlocks only while the creator still holds the entity: a snapshot's lock is left alone, so a
    // second unlock by the creator cannot free an entity that a snapshot took in between.
    bool UnlockIfCreator()
    {
        const void* creator = reinterpret_cast<const void*>(-1);
        return m_pLockedBy.compare_exchange_strong(creator, nullptr, std::memory_order_acq_rel);
    }
    const void* LockedBy() const { return m_pLockedBy.load(std::memory_order_acquire); }

    void* GetMetaData() const { return m_pMetaData; }
    int GetMetaDataSize() const { return m_iMetaDataSize; }
    // Null data: nothing. Otherwise the old block is freed and `size` bytes are copied into a new
    // one (none for size 0). The entity owns its block; the caller keeps its buffer.
    void SetMetaData(const void* data, int size);
    // Copies as many bytes as the block holds from data; nothing without a block or data.
    void UpdateMetaData(const void* data);
    void DeleteMetaData();

    // The children in sibling order in a new array (Free1D), or null; the count in *count.
    void GetChildEnts(CEntity**& children, int* count);

    // The window that belongs to the entity (destroyed with it).
    HWND GetWindowHandle() const { return m_hWnd; }
    // Takes ownership; a window held before is destroyed.
    void SetWindowHandle(HWND window);

protected:
    // A default name of the entity's class: written directly, the own-name flag stays clear.
    void SetDefaultName(const CZPK_String& name) { m_Name = name; }

private:
    friend struct detail::EntityListAccess;
    friend class CLayer;

    void Lock() { m_pLockedBy.store(reinterpret_cast<const void*>(-1), std::memory_order_release); }
    void Lock(const void* owner) { m_pLockedBy.store(owner, std::memory_order_release); }
    void InitFields();
    void CopyMetaData(const CEntity& other);

    bool m_bRenamed;
    CLayer* m_pLayer;
    CZPK_String m_Name;
    HWND m_hWnd;
    unsigned char* m_pMetaData;
    int32_t m_iMetaDataSize;
    std::atomic<const void*> m_pLockedBy; // 0 unlocked, -1 its creator, else the holding snapshot
    uint64_t m_uSerialNumber = detail::NextEntitySerialNumber();
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CEntity, "class VUZ::CEntity")
