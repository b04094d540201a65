// Holder of an entity made for the length of a scope: a handler's result (a model entity, unlocked
// when the scope ends so that the model shows it) or a working entity (in no list, destroyed with
// the scope). Include the header of T beside this one.
#pragma once

#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"
#include "VUZ/Types/VUZ_Points.h"

#include <concepts>
#include <cstdint>

namespace VUZ {

class CPointSet;
class CVector;

template <class T>
class CScopedEntity {
public:
    // 1: a model entity (listed, on the current layer, named, locked by its maker until the end of
    // the scope); 0: a working entity in no list, on no layer, without a name; any other mode: none.
    explicit CScopedEntity(int mode) : m_pEntity(nullptr), m_mode(mode)
    {
        if (mode == 1)
            m_pEntity = new T();
        else if (mode == 0)
            m_pEntity = new T(static_cast<CParallelLinkListHeader<T>*>(nullptr));
    }

    // Adopts an entity the caller made, with the same end of scope as the entity the mode makes:
    // 1 unlocks it (it stays in the model), 0 destroys it; a null entity is skipped.
    CScopedEntity(T* entity, int mode) noexcept : m_pEntity(entity), m_mode(mode) {}

    // Model vectors: start and end; origin, direction and magnitude; double start and end.
    CScopedEntity(CPoint3f start, CPoint3f end)
        requires std::same_as<T, CVector>
        : m_pEntity(nullptr), m_mode(1)
    {
        m_pEntity = new T(start, end);
    }
    CScopedEntity(CPoint3f origin, CPoint3f direction, float magnitude)
        requires std::same_as<T, CVector>
        : m_pEntity(nullptr), m_mode(1)
    {
        m_pEntity = new T(origin, direction, magnitude);
    }
    CScopedEntity(const CPoint3d& start, const CPoint3d& end)
        requires std::same_as<T, CVector>
        : m_pEntity(nullptr), m_mode(1)
    {
        m_pEntity = new T(start, end);
    }

    // A model point set of that many sections of that many points, with the data kinds of the mask.
    CScopedEntity(int sections, int pointsPerSection, uint32_t kinds)
        requires std::same_as<T, CPointSet>
        : m_pEntity(nullptr), m_mode(1)
    {
        m_pEntity = new T();
        try {
            m_pEntity->CheckSpace(sections, pointsPerSection, kinds);
        } catch (...) {
            delete m_pEntity;
            throw;
        }
    }
    // The point (0, 0, 0) stands for "no point": an empty working set, so nothing reaches the
    // model; any other point gives a model set holding it.
    explicit CScopedEntity(const CPoint3f& point)
        requires std::same_as<T, CPointSet>
        : m_pEntity(nullptr), m_mode(point.x != 0.0f || point.y != 0.0f || point.z != 0.0f ? 1 : 0)
    {
        if (m_mode == 1)
            m_pEntity = new T(1, &point);
        else
            m_pEntity = new T(static_cast<CParallelLinkListHeader<T>*>(nullptr));
    }

    CScopedEntity(const CScopedEntity&) = delete;
    CScopedEntity& operator=(const CScopedEntity&) = delete;

    ~CScopedEntity()
    {
        if (!m_pEntity)
            return;
        if (m_mode == 1)
            m_pEntity->Unlock();
        else if (m_mode == 0)
            delete m_pEntity; // at once: a working entity never passes through the recycle layer
    }

    // Destroys the entity now, whatever the mode; the end of the scope then does nothing.
    void DeleteEntity()
    {
        T* e = m_pEntity;
        m_pEntity = nullptr;
        delete e;
    }

    T* Get() const { return m_pEntity; }
    T* operator->() const { return m_pEntity; }
    T& operator*() const { return *m_pEntity; }
    explicit operator bool() const { return m_pEntity != nullptr; }
    int32_t GetMode() const { return m_mode; }

private:
    T* m_pEntity;
    int32_t m_mode;
};

} // namespace VUZ
