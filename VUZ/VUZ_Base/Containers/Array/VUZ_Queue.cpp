/*
 * Emits the CZPK_Queue<CZPK_String> code that the header's extern template declaration relies on.
 */
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Queue.h"

namespace VUZ {

template class CZPK_Queue<CZPK_String>;

} // namespace VUZ
