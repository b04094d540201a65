// Exported instances of the keyed store; the range records instantiate theirs beside them.
#include "VUZ/VUZ_Base/Lists/XLinkRBTree.h"

namespace VUZ {

template class XLinkStore<uint32_t, int>;

} // namespace VUZ
