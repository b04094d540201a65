// An entity a test owns outside the model: made with the list-header constructor given no header,
// so it is in no entity list, on no layer and has no name; the test's pointer deletes it.
#pragma once

#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

#include <memory>

namespace vuz_test {

template <class T>
std::unique_ptr<T> Loose()
{
    return std::make_unique<T>(static_cast<VUZ::CParallelLinkListHeader<T>*>(nullptr));
}

} // namespace vuz_test
