// Stand-in for the outside host program that starts the modelling application. Until the
// application's start functions exist it reports which library it runs on.
#include <cstdio>

#include "VUZ/Misc/VUZ_Library.h"

int main()
{
    const VUZ::sLibraryBuildInfo info = VUZ::GetLibraryBuildInfo();
    std::printf("%s %s (built %s)\n", info.name, info.version, info.stamp);
    return 0;
}
