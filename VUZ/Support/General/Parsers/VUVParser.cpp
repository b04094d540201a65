#include "VUZ/Support/General/Parsers/VUVParser.h"

#include "VUZ/Misc/VUZ_Exception.h"

#include <cstring>

namespace VUZ {

// Stand-ins while the container engine is not linked in; its definitions replace these. No key
// text is compiled in here: the engine takes the default from the key setting.
__attribute__((weak)) CWMQ_Encryption_Key::CWMQ_Encryption_Key()
{
    std::memset(m_key, 0, sizeof(m_key));
}

__attribute__((weak)) void CWMQParser::ExportSingleEnt(const char*, CRealEntity*, CWMQ_Encryption_Key)
{
    VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CWMQParser::ExportSingleEnt");
}

__attribute__((weak)) CTriangulation* CWMQParser::ImportSingleTri(const char*)
{
    VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CWMQParser::ImportSingleTri");
}

} // namespace VUZ
