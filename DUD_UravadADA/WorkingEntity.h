// Working entities of the add-in's operations: made outside every entity list (unnamed, in no
// layer) and freed with their holder, on every path out of the operation.
#pragma once

#include <memory>

#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

namespace RuraraZuvoda {

template <class T>
std::unique_ptr<T> NewWorking()
{
    return std::make_unique<T>(static_cast<VUZ::CParallelLinkListHeader<T>*>(nullptr));
}

} // namespace RuraraZuvoda
