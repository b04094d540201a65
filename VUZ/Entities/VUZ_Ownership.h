// Who owns an entity, said by its type. A free entity is in no model list (no name, no layer) and
// dies with its owner: `Working<T>` holds one, `kFreeEntity` makes one held by value (a local or a
// member). A model entity is listed, on the current layer and locked by its maker until it is
// published: `ModelEntity<T>` publishes it when the scope ends (or at Publish()), unless it was
// abandoned or released first. `CScopedEntity<T>` is what both have in common, for code that only
// uses the entity. Include the header of T beside this one.
#pragma once

#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"
#include "VUZ/Types/VUZ_Points.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

namespace VUZ {

class CPointSet;
class CVector;

// An entity held for a scope, free or model; the end of the scope is the holder's kind. Made only
// as one of the two kinds below (never deleted through this base).
template <class T>
class CScopedEntity {
public:
    CScopedEntity(const CScopedEntity&) = delete;
    CScopedEntity& operator=(const CScopedEntity&) = delete;

    ~CScopedEntity() { End(); }

    // Destroys the entity now, whatever the kind; the end of the scope then does nothing.
    void DeleteEntity() noexcept
    {
        T* e = m_pEntity;
        m_pEntity = nullptr;
        delete e; // at once: no entity of a holder passes through the recycle layer
    }

    T* Get() const noexcept { return m_pEntity; }
    T* operator->() const noexcept { return m_pEntity; }
    T& operator*() const noexcept { return *m_pEntity; }
    explicit operator bool() const noexcept { return m_pEntity != nullptr; }
    // True for a model entity, published at the end of the scope.
    bool IsModel() const noexcept { return m_publish; }

protected:
    CScopedEntity(T* entity, bool publish) noexcept : m_pEntity(entity), m_publish(publish) {}
    CScopedEntity(CScopedEntity&& other) noexcept
        : m_pEntity(std::exchange(other.m_pEntity, nullptr)), m_publish(other.m_publish)
    {
    }
    void Take(CScopedEntity&& other) noexcept
    {
        if (this == &other)
            return;
        End();
        m_pEntity = std::exchange(other.m_pEntity, nullptr);
    }
    T* Drop() noexcept { return std::exchange(m_pEntity, nullptr); }

private:
    void End() noexcept
    {
        T* e = Drop();
        if (!e)
            return;
        if (m_publish)
            e->UnlockIfCreator(); // the model shows it from now on; the model lists own it
        else
            delete e;
    }

    T* m_pEntity;
    bool m_publish;
};

// The one owner of a free entity: destroyed with the holder, never in a model list.
template <class T>
class Working : public CScopedEntity<T> {
public:
    Working() : CScopedEntity<T>(new T(kFreeEntity), false) {}
    // Adopts an entity the caller made free (or gives up to this holder); null holds nothing.
    explicit Working(T* adopted) noexcept : CScopedEntity<T>(adopted, false) {}
    Working(Working&& other) noexcept = default;
    Working& operator=(Working&& other) noexcept
    {
        this->Take(std::move(other));
        return *this;
    }

    // The caller owns the entity from now on; the holder is empty.
    [[nodiscard]] T* Release() noexcept { return this->Drop(); }
    // For owners that keep a std::unique_ptr.
    operator std::unique_ptr<T>() && noexcept { return std::unique_ptr<T>(Release()); }
};

// A model entity made for this scope: listed at once, shown (unlocked) when the scope ends.
template <class T>
class ModelEntity : public CScopedEntity<T> {
public:
    ModelEntity() : CScopedEntity<T>(new T(), true) {}
    // Adopts a model entity the caller made and still holds locked; null holds nothing.
    explicit ModelEntity(T* adopted) noexcept : CScopedEntity<T>(adopted, true) {}

    // Model vectors: start and end; origin, direction and magnitude; double start and end.
    ModelEntity(CPoint3f start, CPoint3f end)
        requires std::same_as<T, CVector>
        : CScopedEntity<T>(new T(start, end), true)
    {
    }
    ModelEntity(CPoint3f origin, CPoint3f direction, float magnitude)
        requires std::same_as<T, CVector>
        : CScopedEntity<T>(new T(origin, direction, magnitude), true)
    {
    }
    ModelEntity(const CPoint3d& start, const CPoint3d& end)
        requires std::same_as<T, CVector>
        : CScopedEntity<T>(new T(start, end), true)
    {
    }
    // A model point set of that many sections of that many points, with the data kinds of the mask.
    ModelEntity(int sections, int pointsPerSection, uint32_t kinds)
        requires std::same_as<T, CPointSet>
        : ModelEntity()
    {
        try {
            this->Get()->CheckSpace(sections, pointsPerSection, kinds);
        } catch (...) {
            this->DeleteEntity();
            throw;
        }
    }
    // A model point set holding the one point.
    explicit ModelEntity(const CPoint3f& point)
        requires std::same_as<T, CPointSet>
        : CScopedEntity<T>(new T(1, &point), true)
    {
    }

    ModelEntity(ModelEntity&& other) noexcept = default;
    ModelEntity& operator=(ModelEntity&& other) noexcept
    {
        this->Take(std::move(other));
        return *this;
    }

    // Shows the entity now; the model lists own it and the holder is empty.
    T* Publish() noexcept
    {
        T* e = this->Drop();
        if (e)
            e->UnlockIfCreator();
        return e;
    }
    // Removes the entity from the model now (a failed step leaves nothing behind).
    void Abandon() noexcept { this->DeleteEntity(); }
    // The caller takes the entity still locked by its maker, to publish or destroy it.
    [[nodiscard]] T* Release() noexcept { return this->Drop(); }
};

} // namespace VUZ
