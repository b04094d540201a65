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
//     // in its source, for a class without members:
//     CRidgeLap::CRidgeLap() = default;
//     CRidgeLap::CRidgeLap(const CRidgeLap& other) : ::VUZ::CAbstractEntity(other) {}
//     CRidgeLap& CRidgeLap::operator=(const CRidgeLap& other) { return AssignToolBase(*this, other); }
//     CRidgeLap::~CRidgeLap() = default;
#pragma once

#include "DUD_UravadADA/DUD_Export.h"
#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {
class CTriangulation;
class CPointSet;
class CVector;
class CPlane3f;
} // namespace VUZ

// A tool's assignment: the entity part only (the tools hold no state of their own).
template <class Tool>
Tool& AssignToolBase(Tool& self, const Tool& other)
{
    self.::VUZ::CAbstractEntity::operator=(other);
    return self;
}

#define DUD_TOOL_CLASS_FRAME(Class)       \
    Class();                              \
    Class(const Class& other);            \
    Class& operator=(const Class& other); \
    ~Class() override;
