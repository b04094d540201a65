// Library code for fuzz/clang_link.sh: a pool of points met before its iterator, without the
// mesh header's instantiation declarations, as a built-in test of the pool uses it. The pool's
// friend declaration names the iterator first; its members must keep the library's visibility.
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/VUZ_SingleObjects.h"

VUZ_API int ClangLinkProbe()
{
    VUZ::CSingleObjects<VUZ::CPoint3f> pool(4);
    *pool.New() = VUZ::CPoint3f(1.0f, 2.0f, 3.0f);
    int n = 0;
    VUZ::CSingleObjects_Iterator<VUZ::CPoint3f> it(&pool);
    for (VUZ::CPoint3f* p = it.First(); p; p = it.Next())
        ++n;
    return n;
}
