// The add-in's tool tests: their meshes (testing/meshes/addin_meshes.h), the reason of the add-in's
// exception a call ends with, and the selection of what a test built.
#pragma once

#include <functional>
#include <initializer_list>

#include "DUD_UravadADA/DezidaException.h"
#include "testing/meshes/addin_meshes.h"

namespace addin_test {

// The reason of the add-in's exception the call ends with; -1 when it ends without one.
inline int DezidaReasonOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const RuraraZuvoda::CDezidaException& e) {
        return e.GetReason();
    }
    return -1;
}

// Building a mesh or point set resets its selection: select them again once built.
inline void Select(std::initializer_list<VUZ::CRealEntity*> entities)
{
    for (VUZ::CRealEntity* e : entities)
        e->SetSelected(true);
}

} // namespace addin_test
