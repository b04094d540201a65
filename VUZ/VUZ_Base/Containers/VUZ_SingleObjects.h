// Chunked object pool: hands out objects of one small type without a heap allocation per object.
// New, Delete and the iterator's Next are inline: the pools of common types are instantiated once in
// the library, and mesh loops call them per element.
// Objects keep their address until the pool is reset, so users link them by plain pointers.
// A chunk's storage is raw until New first hands a record out: a record is default-constructed then,
// so a large chunk costs no page touched up front. Delete does not clear an object and a reused
// one keeps its old values.
// A chunk that has only handed records out keeps its free and used lists implicit (the used list is
// its records newest first), so a mesh that is built and read costs its objects and the chunk
// number alone. Records given back are marked by a bit each and noted in the order given, which
// is the free list reversed; the lists are written out beside the chunk only when a record given
// back is handed out again, so a mesh that is built and thinned costs a few bytes per record gone.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_ExceptionReason.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace VUZ {

// The export mark goes on the first declaration too: clang takes a specialization's visibility from
// the declaration it first meets (a friend naming it), and a hidden copy of an iterator member
// would hide the library's exported instantiation.
template <class T>
class VUZ_API CSingleObjects_Chunk;
template <class T>
class VUZ_API CSingleObjects;
template <class T>
class VUZ_API CSingleObjects_Iterator;

// One slot of a chunk; the object comes first, so an object's address is its record's. A record
// costs its object and the chunk's position; a class object is the record's base, so the position
// takes up its tail padding (no byte more for a mesh element).
template <class T, bool = std::is_class_v<T> && !std::is_final_v<T>>
struct CSingleObjects_Record : T {
    int32_t chunk = 0; // the chunk's position in the pool

    T* Object() { return this; }
    static CSingleObjects_Record* Of(T* object) { return static_cast<CSingleObjects_Record*>(object); }
};

template <class T>
struct CSingleObjects_Record<T, false> {
    T object;
    int32_t chunk = 0;

    T* Object() { return &object; }
    static CSingleObjects_Record* Of(T* object) { return reinterpret_cast<CSingleObjects_Record*>(object); }
};

// A record's neighbours in its chunk's free or used list, -1 at the ends.
struct CSingleObjects_Link {
    int32_t prev;
    int32_t next;
};

template <class T>
class VUZ_API CSingleObjects_Chunk {
public:
    using Record = CSingleObjects_Record<T>;

    CSingleObjects_Chunk() = default;
    CSingleObjects_Chunk(const CSingleObjects_Chunk&) = delete;
    CSingleObjects_Chunk& operator=(const CSingleObjects_Chunk&) = delete;

    int GetRecordCount() const { return m_recordCount; }
    int NumFree() const { return m_freeCount; }
    int NumUsed() const { return m_usedCount; }

private:
    friend class CSingleObjects<T>;
    friend class CSingleObjects_Iterator<T>;

    void Unlink(int32_t& head, int32_t i)
    {
        CSingleObjects_Link& r = m_links[i];
        if (r.prev >= 0)
            m_links[r.prev].next = r.next;
        else
            head = r.next;
        if (r.next >= 0)
            m_links[r.next].prev = r.prev;
    }
    void PushFront(int32_t& head, int32_t i)
    {
        CSingleObjects_Link& r = m_links[i];
        r.prev = -1;
        r.next = head;
        if (head >= 0)
            m_links[head].prev = i;
        head = i;
    }
    // Writes out the lists a chunk without links keeps implicitly: its records used, newest first,
    // and those given back, most recently given first.
    bool MakeLinks()
    {
        void* block = AllocateBlock(static_cast<std::size_t>(m_recordCount) * sizeof(CSingleObjects_Link));
        if (!block)
            return false;
        m_links = static_cast<CSingleObjects_Link*>(block);
        int32_t above = -1;
        for (int32_t i = m_gone ? Kept(m_constructed - 1) : m_constructed - 1; i >= 0;) {
            const int32_t below = m_gone ? Kept(i - 1) : i - 1;
            m_links[i] = CSingleObjects_Link{above, below};
            above = i;
            i = below;
        }
        for (int32_t k = m_givenCount - 1; k >= 0; --k)
            m_links[m_given[k]] = CSingleObjects_Link{k + 1 < m_givenCount ? m_given[k + 1] : -1,
                                                      k > 0 ? m_given[k - 1] : -1};
        vuz_del(m_gone);
        vuz_del(m_given);
        m_gone = nullptr;
        m_given = nullptr;
        m_givenCount = m_givenRoom = 0;
        return true;
    }
    // Gives record i back while the lists stay implicit: a mark, and its place in the order of
    // giving back, instead of a link per record; false, nothing changed, when memory is refused.
    bool GiveBack(int32_t i)
    {
        if (!m_gone) {
            const std::size_t words = (static_cast<std::size_t>(m_recordCount) + 63) / 64;
            m_gone = static_cast<uint64_t*>(AllocateBlock(words * sizeof(uint64_t)));
            if (!m_gone)
                return false;
            std::memset(m_gone, 0, words * sizeof(uint64_t));
        }
        if (m_givenCount == m_givenRoom) {
            const int64_t wanted = m_givenRoom < 32 ? 32 : 2 * static_cast<int64_t>(m_givenRoom);
            const int32_t room = static_cast<int32_t>(wanted < m_recordCount ? wanted : m_recordCount);
            // From AllocateBlock, as the links would be: a countdown of refused allocations
            // meets a Delete as before.
            void* grown = AllocateBlock(static_cast<std::size_t>(room) * sizeof(int32_t));
            if (!grown)
                return false;
            if (m_givenCount > 0)
                std::memcpy(grown, m_given, static_cast<std::size_t>(m_givenCount) * sizeof(int32_t));
            vuz_del(m_given);
            m_given = static_cast<int32_t*>(grown);
            m_givenRoom = room;
        }
        m_given[m_givenCount++] = i;
        m_gone[i >> 6] |= uint64_t(1) << (i & 63);
        m_freeHead = i;
        if (i == m_usedHead)
            m_usedHead = Kept(i - 1);
        return true;
    }
    // The last record at or before i not given back, else -1 (the lists implicit, some given back).
    int32_t Kept(int32_t i) const
    {
        while (i >= 0) {
            const int bit = i & 63;
            const uint64_t below = bit == 63 ? ~uint64_t(0) : (uint64_t(1) << (bit + 1)) - 1;
            const uint64_t kept = ~m_gone[i >> 6] & below;
            if (kept)
                return (i & ~63) + 63 - __builtin_clzll(kept);
            i = (i & ~63) - 1;
        }
        return -1;
    }
    // The record after i in the used list.
    int32_t NextUsed(int32_t i) const { return m_links ? m_links[i].next : (m_gone ? Kept(i - 1) : i - 1); }

    // Raw bytes for the records; only the first m_constructed hold objects.
    struct alignas(Record) Slot {
        unsigned char bytes[sizeof(Record)];
    };

    // A free record: one given back (most recent first), else the next never-used one.
    bool HasFree() const { return m_freeHead >= 0 || m_constructed < m_recordCount; }

    int32_t m_recordCount = 0;
    Record* m_records = nullptr; // null for a chunk of 0 records
    Slot* m_storage = nullptr;
    // Null until a record given back is handed out again: until then the used list runs from the
    // newest record to the first, passing those given back, and the free list is the order they
    // were given back in, reversed.
    CSingleObjects_Link* m_links = nullptr;
    uint64_t* m_gone = nullptr; // a bit per record given back, null before the first
    int32_t* m_given = nullptr; // the records given back, in order
    int32_t m_givenCount = 0;
    int32_t m_givenRoom = 0;
    // The free list holds only records given back; the never-used tail follows it implicitly.
    int32_t m_freeHead = -1;
    int32_t m_usedHead = -1;
    int32_t m_freeCount = 0;
    int32_t m_usedCount = 0;
    int32_t m_index = 0; // position in the pool's chunk array
    int32_t m_constructed = 0;
};

template <class T>
class VUZ_API CSingleObjects {
public:
    using Chunk = CSingleObjects_Chunk<T>;
    using Record = CSingleObjects_Record<T>;

    CSingleObjects() : m_chunkSize(50), m_firstFree(0) {}
    explicit CSingleObjects(int chunkSize) : m_chunkSize(50), m_firstFree(0) { SetChunkSize(chunkSize); }
    ~CSingleObjects() { Reset(); }
    // Chunks have one owner: a copy would release them a second time.
    CSingleObjects(const CSingleObjects&) = delete;
    CSingleObjects& operator=(const CSingleObjects&) = delete;

    T* New();
    void Delete(T* object);
    int NumUsed() const;
    int NumFree() const;
    void CreateNewChunk() { CreateNewChunk(m_chunkSize); }
    void CreateNewChunk(int n);
    // Where the q-th record of the last chunk keeps its object (records lie in order), so that
    // records of several pools can point at one another before any is handed out.
    T* LastChunkObject(size_t q) { return m_chunks[m_chunks.Count() - 1]->m_records[q].Object(); }
    // The bytes of the last chunk's records, for faulting them in ahead of a fill.
    std::size_t LastChunkBytes() const
    {
        return static_cast<std::size_t>(m_chunks[m_chunks.Count() - 1]->m_recordCount) * sizeof(Record);
    }
    void* LastChunkStorage() { return m_chunks[m_chunks.Count() - 1]->m_storage; }
    // Hands out every record of the last chunk, which New has not taken from, at once: the pool
    // ends as that many calls of New would leave it. fill(object, q) sets the q-th as it is made,
    // so a bulk build writes each record once.
    template <class Fill>
    void TakeLastChunk(Fill fill);
    void SetChunkSize(int n);
    int GetChunkSize() const { return m_chunkSize; }
    void Reset();

    int GetChunkCount() const { return m_chunks.Count(); }
    // Where chunk i keeps its records, whatever their state: its first record's object (null for
    // a chunk without records) and how many; they lie sizeof(Record) apart. For tables kept by a
    // record's place.
    const T* ChunkFirstObject(int i) const
    {
        const Chunk* c = m_chunks[i];
        return c && c->m_records ? c->m_records[0].Object() : nullptr;
    }
    int ChunkRecordCount(int i) const { return m_chunks[i] ? m_chunks[i]->m_recordCount : 0; }

private:
    friend class CSingleObjects_Iterator<T>;

    static Record* Take(Chunk* c);
    static void Release(Chunk* c);

    int32_t m_chunkSize;
    CZPK_Array<Chunk*> m_chunks;
    // Every chunk below this index is full, so New does not rescan them.
    int32_t m_firstFree;
};

template <class T>
class VUZ_API CSingleObjects_Iterator {
public:
    explicit CSingleObjects_Iterator(CSingleObjects<T>* pool)
        : m_chunkIndex(-1), m_position(-1), m_pool(pool), m_chunk(nullptr), m_record(nullptr)
    {}

    T* First();
    // The first object in pool order of the chunks from position `chunk` on.
    T* FirstFrom(int chunk);
    T* Next();
    int GetChunkIndex() const { return m_chunkIndex; }

private:
    using Record = CSingleObjects_Record<T>;

    T* StartAt(int from);

    int32_t m_chunkIndex;
    int32_t m_position; // of m_record in its chunk
    CSingleObjects<T>* m_pool;
    CSingleObjects_Chunk<T>* m_chunk;
    Record* m_record;
};

// ---------------------------------------------------------------------------------------------

template <class T>
void CSingleObjects<T>::SetChunkSize(int n)
{
    if (n < 0)
        detail::ThrowTyped(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CSingleObjects<", TypeName<T>::Get(), ">::SetChunkSize",
                           VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    m_chunkSize = n;
}

template <class T>
void CSingleObjects<T>::CreateNewChunk(int n)
{
    if (n < 0)
        detail::ThrowTyped(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CSingleObjects<", TypeName<T>::Get(), ">::CreateNewChunk",
                           VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    Chunk* c = new Chunk;
    try {
        if (n > 0)
            AllocBlock1D(c->m_storage, n); // trivial slots: nothing is written
        const int index = m_chunks.Count();
        m_chunks.CheckSpace(index + 1);
        m_chunks[index] = c;
        c->m_index = index;
    } catch (...) {
        if (c->m_storage)
            FreeBlock1D(c->m_storage);
        delete c;
        throw;
    }
    c->m_recordCount = n;
    c->m_records = n > 0 ? reinterpret_cast<Record*>(c->m_storage) : nullptr;
    c->m_freeHead = -1;
    c->m_usedHead = -1;
    c->m_freeCount = n;
    c->m_usedCount = 0;
    c->m_constructed = 0;
}

template <class T>
template <class Fill>
void CSingleObjects<T>::TakeLastChunk(Fill fill)
{
    Chunk* c = m_chunks[m_chunks.Count() - 1];
    const int32_t n = c->m_recordCount;
    const int32_t index = c->m_index;
    // As New leaves a fresh chunk: every record used, newest first, the lists implicit.
    for (int32_t i = 0; i < n; ++i) {
        Record* r = ::new (static_cast<void*>(&c->m_storage[i])) Record;
        r->chunk = index;
        fill(r->Object(), static_cast<size_t>(i));
    }
    c->m_constructed = n;
    c->m_usedHead = n - 1;
    c->m_freeHead = -1;
    c->m_freeCount = 0;
    c->m_usedCount = n;
}

template <class T>
void CSingleObjects<T>::Release(Chunk* c)
{
    if constexpr (!std::is_trivially_destructible_v<Record>)
        for (int i = 0; i < c->m_constructed; ++i)
            c->m_records[i].~Record();
    if (c->m_storage) // an empty chunk has no record array
        FreeBlock1D(c->m_storage);
    vuz_del(c->m_links);
    vuz_del(c->m_gone);
    vuz_del(c->m_given);
    delete c;
}

template <class T>
inline typename CSingleObjects<T>::Record* CSingleObjects<T>::Take(Chunk* c)
{
    int32_t i = c->m_freeHead;
    if (i >= 0) {
        if (!c->m_links && !c->MakeLinks()) [[unlikely]]
            detail::ThrowTyped(ZPK_ALLOCATION_FAILURE, "VUZ::CSingleObjects<", TypeName<T>::Get(), ">::New",
                               VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
        c->Unlink(c->m_freeHead, i);
    } else {
        i = c->m_constructed++;
        Record* fresh = ::new (static_cast<void*>(&c->m_storage[i])) Record;
        fresh->chunk = c->m_index;
    }
    if (c->m_links)
        c->PushFront(c->m_usedHead, i);
    else
        c->m_usedHead = i; // the newest record heads the implicit list
    Record* r = &c->m_records[i];
    --c->m_freeCount;
    ++c->m_usedCount;
    return r;
}

template <class T>
inline T* CSingleObjects<T>::New()
{
    const int count = m_chunks.Count();
    for (int i = m_firstFree; i < count; ++i) {
        Chunk* c = m_chunks[i];
        if (c && c->HasFree()) {
            m_firstFree = i;
            return Take(c)->Object();
        }
    }
    m_firstFree = count;
    CreateNewChunk();
    Chunk* last = m_chunks[m_chunks.Count() - 1];
    if (!last->HasFree())
        return nullptr; // chunk size 0: the new chunk is empty
    m_firstFree = m_chunks.Count() - 1;
    return Take(last)->Object();
}

template <class T>
inline void CSingleObjects<T>::Delete(T* object)
{
    Record* r = Record::Of(object);
    Chunk* c = m_chunks[r->chunk];
    const int32_t i = static_cast<int32_t>(r - c->m_records);
    if (c->m_links) {
        c->Unlink(c->m_usedHead, i);
        c->PushFront(c->m_freeHead, i);
    } else if (!c->GiveBack(i)) [[unlikely]] {
        detail::ThrowTyped(ZPK_ALLOCATION_FAILURE, "VUZ::CSingleObjects<", TypeName<T>::Get(), ">::Delete",
                           VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    }
    ++c->m_freeCount;
    --c->m_usedCount;
    if (c->m_index < m_firstFree)
        m_firstFree = c->m_index;
}

template <class T>
int CSingleObjects<T>::NumUsed() const
{
    int n = 0;
    for (int i = 0; i < m_chunks.Count(); ++i)
        if (const Chunk* c = m_chunks[i])
            n += c->m_usedCount;
    return n;
}

template <class T>
int CSingleObjects<T>::NumFree() const
{
    int n = 0;
    for (int i = 0; i < m_chunks.Count(); ++i)
        if (const Chunk* c = m_chunks[i])
            n += c->m_freeCount;
    return n;
}

template <class T>
void CSingleObjects<T>::Reset()
{
    for (int i = 0; i < m_chunks.Count(); ++i) {
        Chunk* c = m_chunks[i];
        if (!c)
            continue;
        Release(c);
        m_chunks[i] = nullptr;
    }
    m_chunks.Reset();
    m_firstFree = 0;
}

template <class T>
T* CSingleObjects_Iterator<T>::StartAt(int from)
{
    const int count = m_pool->m_chunks.Count();
    for (int i = from; i < count; ++i) {
        CSingleObjects_Chunk<T>* c = m_pool->m_chunks[i];
        if (c && c->m_usedCount > 0) {
            m_chunkIndex = i;
            m_chunk = c;
            m_position = c->m_usedHead;
            m_record = &c->m_records[m_position];
            return m_record->Object();
        }
    }
    m_chunk = nullptr;
    m_chunkIndex = -1;
    m_position = -1;
    m_record = nullptr;
    return nullptr;
}

template <class T>
T* CSingleObjects_Iterator<T>::First()
{
    m_record = nullptr;
    if (m_pool->m_chunks.Count() == 0 || m_pool->NumUsed() == 0)
        return nullptr;
    return StartAt(0);
}

template <class T>
T* CSingleObjects_Iterator<T>::FirstFrom(int chunk)
{
    m_record = nullptr;
    return StartAt(chunk < 0 ? 0 : chunk);
}

template <class T>
inline T* CSingleObjects_Iterator<T>::Next()
{
    if (!m_record)
        return nullptr;
    const int32_t next = m_chunk->NextUsed(m_position);
    if (next >= 0) {
        m_position = next;
        m_record = &m_chunk->m_records[next];
        return m_record->Object();
    }
    return StartAt(m_chunkIndex + 1);
}

} // namespace VUZ
