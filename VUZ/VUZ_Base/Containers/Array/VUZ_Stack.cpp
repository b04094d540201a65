/*
 * Emits the two CZPK_Stack instantiations that the header declares extern.
 */
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Stack.h"

namespace VUZ {

template class CZPK_Stack<void*>;
template class CZPK_Stack<CZPK_String>;

} // namespace VUZ
