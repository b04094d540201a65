// The VUV container reader on arbitrary bytes: every object kind, every version, as the clipboard
// paste hands them over.
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"

#include <cstdint>
#include <cstring>

namespace {

void Quiet(VUZ::CZPK_String) {}

template <class T>
void Drain(T* (VUZ::CWMQParser::*pop)(), VUZ::CWMQParser& parser)
{
    while (T* e = (parser.*pop)())
        delete e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced = [] {
        VUZ::Output.InstallCallback_ShowText(&Quiet);
        VUZ::Output.InstallCallback_Warning(&Quiet);
        VUZ::Output.InstallCallback_Error(&Quiet);
        VUZ::Output.InstallCallback_Test(&Quiet);
        VUZ::Output.InstallCallback_DebugOut(&Quiet);
        return true;
    }();
    (void)silenced;
    if (size == 0 || size > (1u << 24))
        return 0;
    VUZ::CZPK_Array<char> image;
    image.CheckSpace(static_cast<int>(size));
    std::memcpy(image.GetArray(), data, size);
    VUZ::CWMQParser parser;
    try {
        parser.ReadVUV(image);
    } catch (const VUZ::CZPK_Exception&) {
        // Refused input: reported, nothing more to do.
    }
    Drain(&VUZ::CWMQParser::PopPts, parser);
    Drain(&VUZ::CWMQParser::PopTri, parser);
    Drain(&VUZ::CWMQParser::PopVec, parser);
    Drain(&VUZ::CWMQParser::PopLin, parser);
    Drain(&VUZ::CWMQParser::PopCrv, parser);
    Drain(&VUZ::CWMQParser::PopSrf, parser);
    Drain(&VUZ::CWMQParser::PopTran, parser);
    return 0;
}
