/*
 * Builds, copies and destroys two entity classes that work alike and differ in the class list they
 * join. CEntity is constructed first and sees to the list of all entities; the second base then
 * links the object to its own class's global header. The void* constructors pass a null header
 * instead, which keeps the object out of that list.
 */
#include "VUZ/Entities/VUZ_AbstractEntity.h"

#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CAbstractEntity);
VUZ_INSTANTIATE_CLASS_LIST(CSupportEntity);

CAbstractEntity::CAbstractEntity()
    : CEntity(), CParallelLinkListElement<CAbstractEntity>(
                     &CParallelLinkListElement<CAbstractEntity>::m_GlobalListHeader){VUZ_FRAME_BEGIN(
                     "VUZ::CAbstractEntity::CAbstractEntity") VUZ_FRAME_END}

      CAbstractEntity::CAbstractEntity(void* p)
    : CEntity(p), CParallelLinkListElement<CAbstractEntity>(
                      nullptr){VUZ_FRAME_BEGIN("VUZ::CAbstractEntity::CAbstractEntity") VUZ_FRAME_END}

      // The copy joins the class list even when the other entity is in none, since the header is
      // named here and not taken from other.
      CAbstractEntity::CAbstractEntity(const CAbstractEntity& other)
    : CEntity(other), CParallelLinkListElement<CAbstractEntity>(
                          &CParallelLinkListElement<CAbstractEntity>::m_GlobalListHeader)
{}

CAbstractEntity& CAbstractEntity::operator=(const CAbstractEntity& other)
{
    // Only the CEntity part is assigned. The link base is left out on purpose, so this object
    // keeps its own place in the class list.
    CEntity::operator=(other);
    return *this;
}

CAbstractEntity::~CAbstractEntity(){VUZ_FRAME_BEGIN("VUZ::CAbstractEntity::~CAbstractEntity") VUZ_FRAME_END}

CSupportEntity::CSupportEntity()
    : CEntity(), CParallelLinkListElement<CSupportEntity>(
                     &CParallelLinkListElement<CSupportEntity>::m_GlobalListHeader){VUZ_FRAME_BEGIN(
                     "VUZ::CSupportEntity::CSupportEntity") VUZ_FRAME_END}

      CSupportEntity::CSupportEntity(void* p)
    : CEntity(p), CParallelLinkListElement<CSupportEntity>(
                      nullptr){VUZ_FRAME_BEGIN("VUZ::CSupportEntity::CSupportEntity") VUZ_FRAME_END}

      CSupportEntity::CSupportEntity(const CSupportEntity& other)
    : CEntity(other), CParallelLinkListElement<CSupportEntity>(
                          &CParallelLinkListElement<CSupportEntity>::m_GlobalListHeader)
{}

CSupportEntity& CSupportEntity::operator=(const CSupportEntity& other)
{
    CEntity::operator=(other);
    return *this;
}

CSupportEntity::~CSupportEntity()
{
    VUZ_FRAME_BEGIN("VUZ::CSupportEntity::~CSupportEntity")
    VUZ_FRAME_END
}

} // namespace VUZ
