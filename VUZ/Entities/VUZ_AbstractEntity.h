// Non-geometric entities (tools, command groups, layers, tests) and the auxiliary entities that
// algorithms create for a task; each family has a class list of its own.
#pragma once

#include "VUZ/Entities/VUZ_Entity.h"

namespace VUZ {

class CAbstractEntity;
class CSupportEntity;
VUZ_EXTERN_CLASS_LIST(CAbstractEntity);
VUZ_EXTERN_CLASS_LIST(CSupportEntity);

class VUZ_API CAbstractEntity : public CEntity, public CParallelLinkListElement<CAbstractEntity> {
public:
    // In the list of all entities and the abstract-entity list, locked by its creator.
    CAbstractEntity();
    // In neither list.
    explicit CAbstractEntity(void*);
    // Joins both lists like a new entity (see CEntity's copy).
    CAbstractEntity(const CAbstractEntity& other);
    CAbstractEntity& operator=(const CAbstractEntity& other);
    ~CAbstractEntity() override;
};

class VUZ_API CSupportEntity : public CEntity, public CParallelLinkListElement<CSupportEntity> {
public:
    CSupportEntity();
    explicit CSupportEntity(void*);
    CSupportEntity(const CSupportEntity& other);
    CSupportEntity& operator=(const CSupportEntity& other);
    ~CSupportEntity() override;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CAbstractEntity, "class VUZ::CAbstractEntity")
VUZ_DECLARE_TYPE_NAME(VUZ::CSupportEntity, "class VUZ::CSupportEntity")
