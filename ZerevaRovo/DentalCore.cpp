/*
 * Keeps the one core object in a static pointer and implements the core operations that need no
 * tools of their own. InitCore makes the object through Singleton, GetDentalCore hands it out
 * without creating it, and ReleaseDentalCore ends it, after which InitCore may run again.
 */
#include "ZerevaRovo/DentalCore.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "outside/design_element_model/CXception.h"

#include <memory>

namespace RuraraZuvoda::Dovezuze {

using Framework::CXception;
using Framework::eXception;

IDentalCore* IDentalCore::m_DC = nullptr;

IDentalCore::~IDentalCore() = default;

bool IDentalCore::InitCore()
{
    // The check has to precede Singleton, which would quietly answer the existing core.
    if (m_DC)
        throw CXception(eXception::eInvalidOperation);
    return Singleton() != nullptr;
}

IDentalCore* IDentalCore::Singleton()
{
    if (!m_DC)
        m_DC = new CDentalCore();
    return m_DC;
}

IDentalCore* IDentalCore::GetDentalCore() { return m_DC; }

void IDentalCore::ReleaseDentalCore()
{
    IDentalCore* gone = m_DC;
    // Cleared before the delete, so GetDentalCore answers null while the core is being destroyed.
    m_DC = nullptr;
    delete gone;
}

CDentalCore::CDentalCore() { Framework = Framework::IDentalFramework::GetFramework(); }

bool CDentalCore::IsValidOffsetValue(IElement*, float offset) { return offset >= -2.0f && offset <= 2.0f; }

bool CDentalCore::ReservedQuery() { return false; }

bool CDentalCore::ExtractToothUnitMesh(IElement* element)
{
    CXception::NullPtrCheckException(element);
    VUZ::CTriangulation* mesh = GetMainMesh(element);
    CXception::NullPtrCheckException(mesh);
    // Flags choose what is extracted: all are set first, then the inner and skirt triangles are
    // cleared unless the tooth is a custom wax abutment. They are all set again afterwards.
    const int n = mesh->GetNumTris();
    for (int i = 0; i < n; ++i)
        mesh->get_Tris(i).set_flag(true);
    Framework::ITooth* tooth = element->GetTooth();
    CXception::NullPtrCheckException(tooth);
    // The unit is checked before the new mesh exists, so a refusal leaves nothing behind.
    CXception::NullPtrCheckException(tooth->GetUnitElement());
    if (!tooth->IsCustomWAXAbutment())
        for (int i = 0; i < n; ++i) {
            VUZ::CTriangle& t = mesh->get_Tris(i);
            if (VUZ::IsInnerOrSkirt(t.get_type()))
                t.set_flag(false);
        }
    VUZ::Working<VUZ::CTriangulation> unit;
    mesh->Extract.FlaggedTriangles(unit.Get());
    for (int i = 0; i < n; ++i)
        mesh->get_Tris(i).set_flag(true);
    SetToothUnitMesh(element, unit.Release());
    return true;
}

} // namespace RuraraZuvoda::Dovezuze
