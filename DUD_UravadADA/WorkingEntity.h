// Working entities of the add-in's operations: made outside every entity list (unnamed, in no
// layer) and freed with their holder, on every path out of the operation.
#pragma once

#include <memory>

#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace RuraraZuvoda {

// The list header of an unlisted entity, for one on the stack: CPointSet cut(Unlisted<CPointSet>).
template <class T>
inline constexpr VUZ::CParallelLinkListHeader<T>* Unlisted = nullptr;

template <class T>
std::unique_ptr<T> NewWorking()
{
    return std::make_unique<T>(Unlisted<T>);
}

} // namespace RuraraZuvoda
