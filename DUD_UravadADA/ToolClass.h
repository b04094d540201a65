// The frame every tool class of the add-in shares: it is an entity (an abstract entity, entered in
// the entity lists while it lives) with a default and a copy constructor, an assignment and a
// virtual destructor, all exported so that the design core can create, copy and destroy tools.
// It also declares the entities the tools take and give by pointer.
//
//     class DUD_API CRidgeLap : public VUZ::CAbstractEntity {
//     public:
//         DUD_TOOL_CLASS_FRAME(CRidgeLap)
//         ...
//     };
//     DUD_TOOL_CLASS_BODIES(CRidgeLap)   // in its source, for a class without members
#pragma once

#include "DUD_UravadADA/DUD_Export.h"
#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {
class CTriangulation;
class CPointSet;
class CVector;
class CPlane3f;
} // namespace VUZ

#define DUD_TOOL_CLASS_FRAME(Class)                                                                \
    Class();                                                                                       \
    Class(const Class& other);                                                                     \
    Class& operator=(const Class& other);                                                          \
    ~Class() override;

#define DUD_TOOL_CLASS_BODIES(Class)                                                               \
    Class::Class() = default;                                                                      \
    Class::Class(const Class& other) : ::VUZ::CAbstractEntity(other) {}                            \
    Class& Class::operator=(const Class& other)                                                    \
    {                                                                                              \
        ::VUZ::CAbstractEntity::operator=(other);                                                  \
        return *this;                                                                              \
    }                                                                                              \
    Class::~Class() = default;
