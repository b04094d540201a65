// The steps the listed entity classes take alike in making, copying and writing themselves, in
// one place: the numbered default name, a copy into a new entity of the same class, assignment
// through the class's own Copy, a teardown step that must not throw, and the members that only
// hand over to the cache or the block parser. Each member keeps its own frame, so traces and
// location texts still name it; what a class does differently stays written out in its member.
//
// For the entity sources only (it brings the frame macros along).
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <memory>

namespace VUZ {

class CRealEntity;

namespace detail {

// The default form's name: format ("Curve-%.3d") over the class's next number.
inline CZPK_String NumberedName(const char* format, int number)
{
    CZPK_String name;
    name.Format(format, number);
    return name;
}

// A new entity of the class in its default form (listed, named) holding a copy of source; it goes
// again when the copy fails.
template <class E>
CRealEntity* CopyIntoNew(const E& source)
{
    auto copy = std::make_unique<E>();
    copy->Copy(source);
    return copy.release();
}

// Assignment through the class's Copy; assigning an entity to itself changes nothing.
template <class E>
E& AssignByCopy(E& self, const E& other)
{
    if (&other != &self)
        self.Copy(other);
    return self;
}

// A step of a destructor: whatever it throws ends here.
template <class Step>
void WithoutThrow(Step step) noexcept
{
    try {
        step();
    } catch (...) {
    }
}

} // namespace detail
} // namespace VUZ

// The copy constructor: the default form, then a copy of the other.
#define VUZ_ENTITY_COPY_CONSTRUCTOR(Class)          \
    Class::Class(const Class& other) : Class()      \
    {                                               \
        VUZ_FRAME_BEGIN("VUZ::" #Class "::" #Class) \
        Copy(other);                                \
        VUZ_FRAME_END                               \
    }

// The virtual copy: a new listed entity holding a copy of this one.
#define VUZ_ENTITY_COPY_INTO_NEW(Class)           \
    CRealEntity* Class::Copy()                    \
    {                                             \
        VUZ_FRAME_BEGIN("VUZ::" #Class "::Copy")  \
        return ::VUZ::detail::CopyIntoNew(*this); \
        VUZ_FRAME_END                             \
    }

// The centre and extent, as the cache holds them.
#define VUZ_ENTITY_CACHED_EXTENT(Class)                         \
    CPoint3f Class::GetCenMass() { return Cache.GetCenMass(); } \
    CPoint3f Class::GetMin() { return Cache.GetMin(); }         \
    CPoint3f Class::GetMax() { return Cache.GetMax(); }

// The block writer of the VUV container, handed to the class's parser; the version is not used.
#define VUZ_ENTITY_EXPORT_VUV(Class, Parser)                                          \
    void Class::ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int) \
    {                                                                                 \
        VUZ_FRAME_BEGIN("VUZ::" #Class "::ExportVUV")                                 \
        Parser(*this).WriteVUV(out, index);                                           \
        VUZ_FRAME_END                                                                 \
    }
